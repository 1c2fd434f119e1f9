/*
 * Holds the help text for every verb in one table, kVerbs, and builds from it the usage lines, the
 * general help and the per-verb help. Lookups go through find, which compares verb names exactly.
 * Every output ends in a newline so that callers can stream it directly.
 */
#include "setupkit/verbs/Usage.h"

namespace {

// Each text field ends in "\n" so that the pieces can be concatenated without adding separators.
struct VerbHelp {
    const char* verb;
    const char* summary; // one line in the list of verbs
    const char* usage;   // after "usage: setupkit "
    const char* options; // each option on its own lines
};

// The order here is the order in which verbs appear in the usage and help lists. Pack's usage
// spans two lines, and its second line carries its own indentation.
const VerbHelp kVerbs[] = {
    {"init", "writes a new setup to start from: script, language file, licence, readme, staging folder",
     "init DIR [--product NAME] [--company NAME]\n",
     "Writes DIR/setup, a setup folder that checks clean (Setup.ini with every section, English.dat\n"
     "with every text of every page and of the uninstaller, License.txt, Readme.txt), and DIR/files,\n"
     "its staging folder with the one program the script installs. DIR must be new or empty.\n"
     "  --product NAME   the product's name (ProductName); by default the last name of DIR\n"
     "  --company NAME   the maker's name (CompanyName); by default \"My Company\"\n"},
    {"check", "reports what setup would read otherwise than meant", "check DIR [--json] [--werror]\n",
     "Reads the setup folder DIR as setup.exe reads it and reports every problem with its file and line.\n"
     "  --json     one JSON object a finding, a line each (file, line, severity, message, hint)\n"
     "  --werror   warnings count as errors for the exit code\n"},
    {"plan", "shows the installation the setup describes, record by record",
     "plan DIR [--set Name=Value ...] [--language NAME] [--setup-log]\n",
     "Shows the pages, every record in the order it is carried out with its variables expanded, what\n"
     "runs before and after, and the setup.log a first installation on a clean machine writes.\n"
     "  --set Name=Value   a predefined folder (ProgramFiles, WinDir, Desktop, SetupDir, ...) or a\n"
     "                     variable as a page sets it (AppDir, OutputProgramGroup, SourceDir);\n"
     "                     may be given again\n"
     "  --language NAME    the language as the language page would take it\n"
     "  --setup-log        only the setup.log, byte for byte, as setup writes it\n"},
    {"pack", "writes the installation folder, and the installation as one signed program",
     "pack DIR --files STAGING --out OUT [--setup PATH] [--single-file NAME.exe]\n"
     "                    [--sign CERT.pfx [--password-file FILE] [--timestamp URL]]\n",
     "Checks the setup, then writes OUT: setup.exe, the script, its language files, what it points to\n"
     "and setup.zip with every file the file lines name. Nothing is written when the check finds errors.\n"
     "  --files STAGING         the files to install, as the file lines name them (required)\n"
     "  --out OUT               the folder to write (required; another than DIR)\n"
     "  --setup PATH            the setup program; by default setup.exe beside setupkit, else\n"
     "                          the 32-bit one of the same build (../win32/setup.exe)\n"
     "  --single-file NAME.exe  also writes the whole installation folder as one program\n"
     "  --sign CERT.pfx         signs setup.exe, the uninstaller and the one file with Authenticode\n"
     "                          (a PKCS #12 file with the certificate and its key; osslsigncode)\n"
     "  --password-file FILE    the key's password, on the first line of FILE\n"
     "  --timestamp URL         an RFC 3161 time-stamp authority for the signatures\n"},
    {"reference", "prints the reference of every section and key of the script and the language files", "reference\n",
     "Prints, in Markdown, what every key does or where its text shows, its variable, how its value\n"
     "is read and its default: the document docs/reference.md of the sources.\n"},
};

// Exact, case-sensitive match; returns nullptr for an unknown verb.
const VerbHelp* find(const std::string& verb) {
    for (const VerbHelp& help : kVerbs) {
        if (verb == help.verb) {
            return &help;
        }
    }
    return nullptr;
}

const char* const kExitCodes = "Exit codes: 0 all is well; 1 the check found errors (or warnings, with --werror);\n"
                               "2 the call could not be carried out (bad arguments, a folder that cannot be read).\n";

} // namespace

// For a known verb, returns its single usage; for any other string, including an empty one,
// returns the usage of every verb.
std::string usageLine(const std::string& verb) {
    if (const VerbHelp* help = find(verb)) {
        return std::string("usage: setupkit ") + help->usage;
    }
    std::string text;
    for (const VerbHelp& help : kVerbs) {
        // The first line gets "usage: " and the rest get seven spaces, so "setupkit" lines up in
        // one column.
        text += std::string(text.empty() ? "usage: " : "       ") + "setupkit " + help.usage;
    }
    return text + "       setupkit [VERB] --help\n";
}

std::string helpText() {
    std::string text = "setupkit checks a setup, shows the installation it describes, and packs it.\n\n"
                       "usage: setupkit VERB ARGUMENTS...\n"
                       "       setupkit VERB --help   (a verb's arguments and options)\n\n";
    for (const VerbHelp& help : kVerbs) {
        std::string name = help.verb;
        // Pads to 11 columns so the summaries align: "reference" (9 characters) gets two spaces. A
        // longer name would be cut short.
        name.resize(11, ' ');
        text += "  " + name + help.summary + "\n";
    }
    return text + "\n" + kExitCodes;
}

std::string helpText(const std::string& verb) {
    const VerbHelp* help = find(verb);
    // An empty string signals an unknown verb, so the caller must check for it rather than print
    // it.
    if (!help) {
        return "";
    }
    return usageLine(verb) + "\n" + help->options + "\n" + kExitCodes;
}

// Accepts the four usual spellings; "-help" and "--HELP" are not recognised.
bool asksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?";
}
