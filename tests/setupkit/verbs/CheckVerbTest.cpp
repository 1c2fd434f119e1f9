/*
 * Tests the check verb in two ways: a table of broken setup scripts run through checkSetup, and
 * whole runs of runCheck for its text output, JSON output and exit codes. Each table row is
 * written out as a throwaway SetupFolder, with English.dat and Setup.ini filled in when the row
 * gives none. The row's findings are compared, in order and word for word, with the row's expected
 * list. The missing-installation-folder finding is dropped first unless the row is about that
 * folder. runCheck is driven in memory through string streams, so tests match the exact text it
 * writes to out and err.
 */
#include "setupkit/checks/SetupCheck.h"
#include "setupkit/verbs/Verbs.h"

#include "helpers/MemoryContext.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The demo folder from the SETUP_DEMO_FOLDER macro serves two purposes: a folder expected to check
// clean (TheDemoChecksClean, ExitCodes), and the source of complete language files through
// demoFile.
const std::string kDemo = SETUP_DEMO_FOLDER;

// Lines joined with CR LF, each ended by one, as setup wants them.
std::string lines(std::initializer_list<const char*> all) {
    // Every line, the last one included, gets CR LF appended. For example lines({"[A]", "k=v"})
    // gives "[A]\r\nk=v\r\n", and an empty list gives an empty string. The ending on the last line
    // matters, because a file without it draws its own finding (LastLineWithoutCrLf).
    std::string text;
    for (const char* line : all) {
        text += std::string(line) + "\r\n";
    }
    return text;
}

// A language file with the texts every run shows: the numbered texts and
// the progress page.
const std::string kEnglish =
    lines({"[STRINGS]", "1=Setup", "10=Restart", "11=Restart now?", "21=%1 is not supported", "22=%1 may not work",
           "[PROCESS_DIALOG]", "Dialog_Title=Installing", "Cancel=Cancel"});

// Reads the named demo file whole, in binary mode, so its CR LF line ends and any non-ASCII bytes
// reach the test unchanged. Streaming rdbuf into an ostringstream copies every byte up to end of
// file.
std::string demoFile(const std::string& name) {
    std::ifstream in(kDemo + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A setup folder of the test's own, removed when the test ends.
class SetupFolder {
public:
    // Builds a fresh folder below the system temp folder, then writes each map entry to it as a
    // file. Names with a slash, such as "docs/Readme.txt", get their subfolders made first.
    explicit SetupFolder(const std::map<std::string, std::string>& files) {
        // The counter is shared by every SetupFolder in the process and is incremented before use,
        // so the first folder gets suffix 1. Folders alive at the same time, like warningsOnly and
        // noScript in ExitCodes, get different names.
        static int serial = 0;
        // Example: with seed 42, the third folder made is "<temp>/setupkit-check-42-3". The seed
        // is the same for every test in one run, so within a run only the serial tells folders
        // apart.
        path = std::filesystem::temp_directory_path() /
               ("setupkit-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(++serial));
        // Clears anything left at this path by an earlier run with the same seed and serial.
        // Without this, stale files could add findings the row does not expect. These overloads
        // throw on failure, which fails the test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        for (const auto& [name, bytes] : files) {
            // For "docs/Readme.txt" this makes "<folder>/docs". For a plain name the parent is the
            // folder itself, which already exists and is accepted as is.
            std::filesystem::create_directories((path / name).parent_path());
            // Binary mode keeps "\r\n", lone "\n" and embedded NUL bytes exactly as the row spells
            // them. The temporary stream is closed at the end of the statement, so each file is
            // complete before the check reads it.
            std::ofstream(path / name, std::ios::binary) << bytes;
        }
    }
    // Uses the error_code overload, so a folder that cannot be removed stays behind instead of
    // throwing from a destructor.
    ~SetupFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Copying is deleted because every copy's destructor would remove the same folder, leaving the
    // others pointing at nothing.
    SetupFolder(const SetupFolder&) = delete;
    SetupFolder& operator=(const SetupFolder&) = delete;

    // The native path string. It is what the tests pass to PackageFolder and runCheck, and what
    // they build the expected output prefixes from.
    std::string name() const { return path.string(); }

private:
    std::filesystem::path path;
};

// Everything one in-memory runCheck call produced: its return code and the full text written to
// each stream.
struct CheckRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the verb with string streams in place of the console, so a test can compare exit code, out
// and err exactly. An empty arguments vector stands for a bare "setupkit check".
CheckRun check(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    int code = runCheck(arguments, out, err);
    return {code, out.str(), err.str()};
}

// Renders findings one per line in the form file:line: error|warning: message [hint]. Any severity
// other than Error prints as warning, and an empty hint drops the brackets. For example
// {"Setup.ini", 2, E, "m", "h"} gives "Setup.ini:2: error: m [h]\n". It is used only to make a
// failed comparison readable.
std::string describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) {
        text += f.file + ":" + std::to_string(f.line) + ": " + (f.severity == Severity::Error ? "error" : "warning") +
                ": " + f.message + (f.hint.empty() ? "" : " [" + f.hint + "]") + "\n";
    }
    return text;
}

// One-letter aliases keep the rows of kCases narrow. E marks findings expected as errors and W
// those expected as warnings.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

const char* const kNoCodePage =
    "the file holds letters beyond ASCII but declares no code page: setup shows them in the "
    "code page of the system, and on a system of another code page they show as other "
    "letters";
// The hint both of those Turkish.dat rows expect next to kNoCodePage. The code page number in it
// is part of the expected text.
const char* const kNoCodePageHint =
    "add [LANGUAGE] with CodePage=1254 (the code page the file is saved in), or save it as UTF-8 with a byte-order "
    "mark";

// One table row. name is both the row's test-name suffix and what PrintTo shows. files are written
// into the folder. expected must equal checkSetup's result in the same order.
struct CheckCase {
    const char* name;
    std::map<std::string, std::string> files; // English.dat is kEnglish unless given
    // Compared with EXPECT_EQ, so file, line, severity, message and hint must all match exactly,
    // and the vector order matters as well as its length. An empty list means the row must check
    // clean.
    std::vector<Finding> expected;
    // Most scripts are cut to the lines of their rule and give no
    // installation folder; the cases about that folder keep its finding.
    bool aboutTheInstallationFolder = false;
};

// Only the start of the missing-installation-folder message. It is matched as a prefix because the
// full message and hint go on to name the product; InstallationFolderMissing, for example, ends
// its hint with %ProgramFiles%\Demo.
const std::string kNoInstallationFolder = "[SETUP_INFO] has no DefaultInstallationPath";

// The eight-byte PNG file signature padded with 24 NUL bytes, 32 bytes in all. That is enough for
// the file to be recognised as a PNG picture without being a complete image.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(24, '\0');

// Each case breaks one rule and expects exactly the findings it causes.
const CheckCase kCases[] = {
    // Line ends and text.
    {"LfLineEnds",
     {{"Setup.ini", "[GENERAL_INFO]\nProductName=Demo\n"}},
     {{"Setup.ini", 1, E,
       "the lines end with LF alone: setup ends lines only at CR LF, so it finds no line in this file",
       "save the file with CR LF (Windows) line ends"}}},
    {"SomeLfLineEnds",
     {{"Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\nCompanyName=Quill\r\n"}},
     {{"Setup.ini", 2, E,
       "this line ends with LF alone: setup ends lines only at CR LF and joins it with the next, reading 2 lines "
       "where an editor shows 3",
       "save the file with CR LF (Windows) line ends"}}},
    {"LoneCr",
     {{"Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\rCompanyName=Quill\r\n\r\n"}},
     {{"Setup.ini", 2, E,
       "this line ends with a CR alone: setup ends lines only at CR LF and joins it with the next, reading 3 lines "
       "where an editor shows 4",
       "save the file with CR LF (Windows) line ends"}}},
    {"LastLineWithoutCrLf",
     {{"Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo"}},
     {{"Setup.ini", 2, E, "the last line has no CR LF at its end: setup never reads it", "end the line with CR LF"}}},
    {"Utf8ByteOrderMark",
     {{"Setup.ini", "\xEF\xBB\xBF" + lines({"[GENERAL_INFO]", "ProductName=Demo"})}},
     {{"Setup.ini", 1, W,
       "the file starts with a UTF-8 byte-order mark, but setup shows its texts in code page 1252 (Western "
       "European), not as UTF-8",
       "save the file in code page 1252 (Western European), without a byte-order mark"}}},
    {"Utf8Text",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductName=Caf\xC3\xA9"})}},
     {{"Setup.ini", 2, E,
       "this line holds UTF-8 text: setup shows each of its bytes as a character of code page 1252 (Western "
       "European)",
       "save the file in code page 1252 (Western European)"}}},
    {"Utf16Text",
     {{"Setup.ini", std::string("\xFF\xFE[\0G\0]\0\r\0\n\0", 12)}},
     {{"Setup.ini", 1, E, "the file is UTF-16 text: setup reads one byte a character and finds none of its lines",
       "save the file in code page 1252 (Western European)"}}},
    {"ByteTheCodePageLacks",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Turkish"})},
      {"Turkish.dat", kEnglish + lines({"[EXIT_SETUP_DIALOG]", "Static1=Kurulum \x8E"})}},
     {{"Turkish.dat", 11, E,
       "byte 0x8E is no character of code page 1254 (Turkish): setup shows something else in its place",
       "the file may be in another code page; save the file in code page 1254 (Turkish)"},
      {"Turkish.dat", 11, W, kNoCodePage, kNoCodePageHint}}},

    // The code page a language file declares.
    {"LettersWithoutCodePage",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Turkish"})},
      {"Turkish.dat", kEnglish + lines({"[EXIT_SETUP_DIALOG]", "Static1=Kurulum \xFD"})}},
     {{"Turkish.dat", 11, W, kNoCodePage, kNoCodePageHint}}},
    {"CodePageNoNumber",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Turkish"})},
      {"Turkish.dat", lines({"[LANGUAGE]", "CodePage=tr"}) + kEnglish}},
     {{"Turkish.dat", 2, E, "CodePage=tr is no code page number: setup shows the texts in the code page of the system",
       "write the number of the Windows code page the file is saved in, such as CodePage=1254"}}},
    {"CodePageTheUninstallerLacks",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Turkish"})},
      {"Turkish.dat",
       lines({"[LANGUAGE]", "CodePage=1254"}) + kEnglish + lines({"[UNINSTALL_DIALOG]", "Dialog_Title=Kald\xFDr"})}},
     {{"Turkish.dat", 12, W,
       "[UNINSTALL_DIALOG] has no CodePage=1254 among the first 13 lines that setup copies into setup.log: the "
       "uninstaller shows its texts in the code page of the system",
       "put CodePage=1254 among the first 13 lines of [UNINSTALL_DIALOG]"}}},
    {"CodePageTheUninstallerGetsOtherwise",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Turkish"})},
      {"Turkish.dat", lines({"[LANGUAGE]", "CodePage=1254"}) + kEnglish +
                          lines({"[UNINSTALL_DIALOG]", "CodePage=1252", "Dialog_Title=Kald\xFDr"})}},
     {{"Turkish.dat", 13, W,
       "CodePage=1252 differs from the code page of the file's texts: the uninstaller shows its texts in another "
       "code page than setup",
       "write CodePage=1254"}}},
    {"Utf8LanguageFileWithItsUninstallerLine",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Greek"})},
      {"Greek.dat", "\xEF\xBB\xBF" + kEnglish +
                        lines({"[EXIT_SETUP_DIALOG]", "Static1=\xCE\x88\xCE\xBE\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
                               "[UNINSTALL_DIALOG]", "CodePage=65001"})}},
     {}},
    {"ByteOfAnotherCodePageInUtf8",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Greek"})},
      {"Greek.dat", "\xEF\xBB\xBF" + kEnglish + lines({"[EXIT_SETUP_DIALOG]", "Static1=\xC5\xEE\xEF\xE4\xEF\xF2"})}},
     {{"Greek.dat", 11, E, "byte 0xC5 starts no UTF-8 character: setup shows something else in its place",
       "the file may be in another code page; save the file in code page 65001 (UTF-8)"}}},

    // Sections and keys.
    // A name a slip away from a known one is an error, as what it meant
    // silently keeps its default; one far from any is a warning.
    {"MisspeltSection",
     {{"Setup.ini", lines({"[DIALOG]", "WelcomeDialog=No"})}},
     {{"Setup.ini", 1, E,
       "unknown section [DIALOG]: setup reads no section of that name, and none of the lines below it",
       "did you mean [DIALOGS]?"}}},
    {"MisspeltRecordSection",
     {{"Setup.ini", lines({"[SHORTCUT]", "s,%AppSCFolder%\\Demo,%AppDir%\\demo.exe,,,0,1,%AppDir%"})}},
     {{"Setup.ini", 1, E,
       "unknown section [SHORTCUT]: setup reads no section of that name, and none of the lines below it",
       "did you mean [SHORTCUTS]?"}}},
    {"UnknownSection",
     {{"Setup.ini", lines({"[EXTRAS]", "Colour=Blue"})}},
     {{"Setup.ini", 1, W, "unknown section [EXTRAS]: setup reads no section of that name"}}},
    {"KeyInAnotherCase",
     {{"Setup.ini", lines({"[DIALOGS]", "Welcomedialog=Yes"})}},
     {{"Setup.ini", 2, E,
       "unknown key \"Welcomedialog\" in [DIALOGS]: setup does not read it, so WelcomeDialog is not set",
       "did you mean WelcomeDialog? Setup compares keys with their letter case"}}},
    {"MisspeltKey",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductVerison=2.0"})}},
     {{"Setup.ini", 2, E,
       "unknown key \"ProductVerison\" in [GENERAL_INFO]: setup does not read it, so ProductVersion is not set",
       "did you mean ProductVersion?"}}},
    {"KeyCutShort",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "Copyright=(c) Quill"})}},
     {{"Setup.ini", 2, W, "unknown key \"Copyright\" in [GENERAL_INFO]: setup does not read it",
       "did you mean CopyrightNotice?"}}},
    {"UnknownKey",
     {{"Setup.ini", lines({"[DIALOGS]", "Colour=Blue"})}},
     {{"Setup.ini", 2, W, "unknown key \"Colour\" in [DIALOGS]: setup does not read it"}}},

    // The installation folder, and the lines it leaves empty.
    {"InstallationFolderKeyMisspelt",
     {{"Setup.ini",
       lines({"[SETUP_INFO]", "DefaultInstalationPath=%ProgramFiles%\\Demo", "[APPLICATION_FOLDERS]", "%AppDir%"})}},
     {{"Setup.ini", 2, E,
       "unknown key \"DefaultInstalationPath\" in [SETUP_INFO]: setup does not read it, so DefaultInstallationPath "
       "is not set",
       "did you mean DefaultInstallationPath?"},
      {"Setup.ini", 2, E,
       "[SETUP_INFO] has no DefaultInstallationPath, so the installation folder is empty: setup refuses to install, "
       "before it changes anything",
       "write DefaultInstallationPath=%ProgramFiles%\\Product"},
      {"Setup.ini", 4, E,
       "the folder line names no folder: setup makes none, as %AppDir%, the installation folder, is empty (see line "
       "2)"}},
     true},
    {"InstallationFolderMissing",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductName=Demo", "[SETUP_INFO]", "SetupType=1"})}},
     {{"Setup.ini", 3, E,
       "[SETUP_INFO] has no DefaultInstallationPath, so the installation folder is empty: setup refuses to install, "
       "before it changes anything",
       "write DefaultInstallationPath=%ProgramFiles%\\Demo"}},
     true},
    {"InstallationFolderEmptyWithItsPage",
     {{"Setup.ini",
       lines({"[SETUP_INFO]", "DefaultInstallationPath=%NoSuchFolder%", "[DIALOGS]", "TargetDirectoryDialog=Yes"})},
      {"English.dat", demoFile("English.dat")}},
     {{"Setup.ini", 2, E,
       "DefaultInstallationPath=%NoSuchFolder% gives \"%NoSuchFolder%\", which is no full folder below a drive or a "
       "share: the destination page shows it and waits until the user types a full folder; a silent or quiet run "
       "refuses to install",
       "write DefaultInstallationPath=%ProgramFiles%\\Product"},
      {"Setup.ini", 2, E, "%NoSuchFolder% is never defined: setup leaves it as written"}},
     true},
    {"InstallationFolderRelativeOrRoot",
     {{"Setup.ini", lines({"[SETUP_INFO]", "DefaultInstallationPath=Demo"})}},
     {{"Setup.ini", 2, E,
       "DefaultInstallationPath=Demo gives \"Demo\", which is no full folder below a drive or a share: setup refuses "
       "to install, before it changes anything",
       "write DefaultInstallationPath=%ProgramFiles%\\Product"}},
     true},
    {"InstallationFolderDriveRoot",
     {{"Setup.ini", lines({"[SETUP_INFO]", "DefaultInstallationPath=C:\\"})}},
     {{"Setup.ini", 2, E,
       "DefaultInstallationPath=C:\\ gives \"C:\\\", which is no full folder below a drive or a share: setup "
       "refuses to install, before it changes anything",
       "write DefaultInstallationPath=%ProgramFiles%\\Product"}},
     true},
    {"InstallationFolderEmpty",
     {{"Setup.ini", lines({"[SETUP_INFO]", "DefaultInstallationPath="})}},
     {{"Setup.ini", 2, E,
       "DefaultInstallationPath= gives no installation folder: setup refuses to install, before it changes anything",
       "write DefaultInstallationPath=%ProgramFiles%\\Product"}},
     true},
    {"NoKeyValueLine",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductName Demo"})}},
     {{"Setup.ini", 2, W, "\"ProductName Demo\" is no Key=Value line: setup passes it over in [GENERAL_INFO]"}}},
    {"SectionTwice",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductName=Demo", "[GENERAL_INFO]", "CompanyName=Quill"})}},
     {{"Setup.ini", 3, E,
       "[GENERAL_INFO] again: setup reads only the section of line 1, and never the lines below this header",
       "move these lines into the first [GENERAL_INFO]"}}},
    {"KeyTwice",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductName=Demo", "ProductName=Demo 2"})}},
     {{"Setup.ini", 3, E,
       "ProductName again in [GENERAL_INFO] with another value: setup uses the first, on line 2 (\"Demo\"), never "
       "this one",
       "keep one of the two lines"}}},
    {"LineInNoSection",
     {{"Setup.ini", lines({"ProductName=Demo", "[GENERAL_INFO]"})}},
     {{"Setup.ini", 1, W, "this line stands in no section: setup never reads it",
       "put it below the header of its section"}}},

    // The two readings of "on".
    {"PageSwitchWrittenTrue",
     {{"Setup.ini", lines({"[DIALOGS]", "WelcomeDialog=true"})}},
     {{"Setup.ini", 2, E,
       "WelcomeDialog=true is off: setup takes a switch as on only when its value starts with Y, y or 1",
       "true switches this page off; write Yes"}}},
    {"ProgramFlagWrittenY",
     {{"Setup.ini", lines({"[RUNAPPS]", "RunBeforeInstall=Y", "BeforeInstall=notepad.exe,,,1"})}},
     {{"Setup.ini", 2, E,
       "RunBeforeInstall=Y runs nothing: here setup takes only yes or true, in any case, or a value starting with 1 "
       "as on",
       "write Yes"}}},

    // Numbers.
    {"ColourWithHash",
     {{"Setup.ini", lines({"[SETUP_WINDOW]", "ColorFrom=#800000"})}},
     {{"Setup.ini", 2, E, "ColorFrom=#800000 is no hexadecimal number: setup reads 0, black",
       "write 800000, without #"}}},
    {"FontFieldsWithoutComma",
     {{"Setup.ini", lines({"[SETUP_WINDOW]", "HeadingFont=Tahoma,-11,700"})}},
     {{"Setup.ini", 2, E,
       "HeadingFont=Tahoma,-11,700: setup reads only the face and the height, as a field counts only when a comma "
       "follows it",
       "write all six fields: Tahoma,-11,700,0,0,0"}}},
    {"FontFieldNoNumber",
     {{"Setup.ini", lines({"[SETUP_WINDOW]", "FooterFont=Arial,-14,bold,0,0,0"})}},
     {{"Setup.ini", 2, E, "the weight \"bold\" of FooterFont is no number: setup reads 0",
       "write 400 for normal, 700 for bold"}}},
    {"DiskSpaceNoNumber",
     {{"Setup.ini", lines({"[SETUP_INFO]", "RequiredDiskSpace=about 2 MB"})}},
     {{"Setup.ini", 2, E, "RequiredDiskSpace=about 2 MB is no number: setup reads 0",
       "write the number of kilobytes alone"}}},
    {"DiskSpaceWithUnit",
     {{"Setup.ini", lines({"[SETUP_INFO]", "RequiredDiskSpace=2048 KB"})}},
     {{"Setup.ini", 2, W, "RequiredDiskSpace=2048 KB: setup reads 2048 and passes over \" KB\"",
       "write the number of kilobytes alone"}}},
    {"AlignmentInWords",
     {{"Setup.ini", lines({"[SETUP_WINDOW]", "HeadingAlignment=center"})}},
     {{"Setup.ini", 2, E,
       "HeadingAlignment=center is left: setup takes 1 as centred, 2 as right and anything else as left", "write 1"}}},
    {"ShowStateNoNumber",
     {{"Setup.ini", lines({"[RUNAPPS]", "RunAfterInstall=Yes", "AfterInstall=notepad.exe,,,max"})}},
     {{"Setup.ini", 3, E,
       "the show state \"max\" of AfterInstall is no number: setup starts the program with 0, hidden",
       "write 1 (normal), 3 (maximised), 7 (minimised) or 0 (hidden)"}}},

    // References.
    {"NameNeverDefined",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductDescription=%ProductNme% tools"})}},
     {{"Setup.ini", 2, E, "%ProductNme% is never defined: setup leaves it as written", "did you mean %ProductName%?"}}},
    {"KeyReferredToByItsKeyName",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "CopyrightNotice=(c) Quill", "ProductDescription=%CopyrightNotice%"})}},
     {{"Setup.ini", 3, E, "%CopyrightNotice% is never defined: setup leaves it as written",
       "setup keeps CopyrightNotice as %Copyright%"}}},
    {"ReferenceCircle",
     {{"Setup.ini", lines({"[GENERAL_INFO]", "ProductName=%CompanyName% Tools", "CompanyName=%ProductName% Soft"})}},
     {{"Setup.ini", 2, E,
       "a reference circle, %ProductName% -> %CompanyName% -> %ProductName%: setup leaves %ProductName% as written",
       "a value cannot refer to itself, neither directly nor through others"}}},
    {"UninstallerReference",
     {{"English.dat", kEnglish + lines({"[UNINSTALL_DIALOG]", "Dialog_Title=Remove %ProductName% from %AppDir%"})}},
     {{"English.dat", 11, W, "the uninstaller puts in only %ProductName%: %AppDir% stays as it is"}}},

    // Record lines.
    {"FileLineTooShort",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "1,app.exe"})}},
     {{"Setup.ini", 2, E, "a file line is id,entry,target,flags,mode: with 2 fields setup passes it over"}}},
    {"CommentInRecordSection",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "; the program"})}},
     {{"Setup.ini", 2, E, "a file line is id,entry,target,flags,mode: with 1 field setup passes it over",
       "setup knows no comments: every line of [APPLICATION_FILES] is a record"}}},
    {"OverwriteModeNoNumber",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "1,app.exe,%AppDir%\\app.exe,0,newer"})}},
     {{"Setup.ini", 2, E, "the overwrite mode \"newer\" is no number: setup reads 0 and always replaces the file",
       "modes are 0 always, 1/2 same or newer/newer version, 3/4 same or later/later time, 5/6 version then time"}}},
    {"OverwriteModeOutsideTheTable",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "1,app.exe,%AppDir%\\app.exe,0,9"})}},
     {{"Setup.ini", 2, W, "the overwrite mode 9 is none of 0 to 6: setup never replaces a file that is there",
       "modes are 0 always, 1/2 same or newer/newer version, 3/4 same or later/later time, 5/6 version then time"}}},
    {"FlagOutsideTheTable",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "1,app.exe,%AppDir%\\app.exe,3,0"})}},
     {{"Setup.ini", 2, W, "the flags 3 hold 1, which means nothing to setup",
       "flags are the sum of 2 (register), 4 (shared count) and 8 (not in setup.log)"}}},
    {"RegistryKindInCapitals",
     {{"Setup.ini", lines({"[REGISTRY_ENTRIES]", "Key,HKCU,Software\\Demo"})}},
     {{"Setup.ini", 2, E, "the kind \"Key\" is neither key nor value: setup refuses the line",
       "write key, in lower case"}}},
    {"RegistryRootWrittenOut",
     {{"Setup.ini", lines({"[REGISTRY_ENTRIES]", "key,HKEY_CURRENT_USER,Software\\Demo"})}},
     {{"Setup.ini", 2, E, "the root \"HKEY_CURRENT_USER\" is none of HKCR, HKCU, HKLM and HKU: setup refuses the line",
       "write HKCU"}}},
    {"RegistryValueKind",
     {{"Setup.ini",
       lines({"[REGISTRY_ENTRIES]", "key,HKCU,Software\\Demo", "value,HKCU,Software\\Demo,Name,REG_SZ,x"})}},
     {{"Setup.ini", 3, E, "the value kind \"REG_SZ\" is none of s, d and b: setup writes nothing", "write s"}}},
    {"NumberDataNotHexadecimal",
     {{"Setup.ini", lines({"[REGISTRY_ENTRIES]", "key,HKCU,Software\\Demo", "value,HKCU,Software\\Demo,Size,d,12zz"})}},
     {{"Setup.ini", 3, E, "the number \"12zz\" is not hexadecimal: setup writes 12 and passes over \"zz\"",
       "write d data in hexadecimal: 1A for 26"}}},
    {"ByteDataNotHexadecimal",
     {{"Setup.ini",
       lines({"[REGISTRY_ENTRIES]", "key,HKCU,Software\\Demo", "value,HKCU,Software\\Demo,Bytes,b,01 zz"})}},
     {{"Setup.ini", 3, E, "the byte \"zz\" is not hexadecimal: setup writes 0",
       "write b data as hexadecimal bytes separated by blanks: 01 A0 FF"}}},
    {"ByteDataSeparatedByCommas",
     {{"Setup.ini",
       lines({"[REGISTRY_ENTRIES]", "key,HKCU,Software\\Demo", "value,HKCU,Software\\Demo,Bytes,b,01,02"})}},
     {{"Setup.ini", 3, E, "a value line has six fields: setup writes \"01\" and passes over \"02\"",
       "separate the bytes with blanks"}}},
    {"ValueIntoAKeyNoLineMakes",
     {{"Setup.ini", lines({"[REGISTRY_ENTRIES]", "value,HKCU,Software\\Demo,Name,s,x"})}},
     {{"Setup.ini", 2, E,
       "setup writes a value only into a key that is there, and neither Windows nor a line above makes "
       "HKCU\\Software\\Demo",
       "put key,HKCU,Software\\Demo above this line"}}},
    {"CommaEscapeInCapitals",
     {{"Setup.ini",
       lines({"[REGISTRY_ENTRIES]", "key,HKCU,Software\\Demo", "value,HKCU,Software\\Demo,List,s,a&COMMA;b"})}},
     {{"Setup.ini", 3, E, "\"&COMMA;\" is not the comma escape: setup writes it as it stands",
       "write &comma; in lower case, with its semicolon"}}},
    {"CommaEscapeWithoutSemicolon",
     {{"Setup.ini",
       lines({"[REGISTRY_ENTRIES]", "key,HKCU,Software\\Demo", "value,HKCU,Software\\Demo,List,s,a&comma b"})}},
     {{"Setup.ini", 3, E, "\"&comma\" is not the comma escape: setup writes it as it stands",
       "write &comma; in lower case, with its semicolon"}}},
    {"CommaEscapeWhereThereIsNone",
     {{"Setup.ini", lines({"[INI_FILES]", "%AppDir%\\demo.ini,Main,List,a&comma;b"})}},
     {{"Setup.ini", 2, W,
       "&comma; stands for a comma only in folder, file, registry and file-type lines: in [INI_FILES] setup writes "
       "\"&comma;\" as it stands",
       "no field of this line can hold a comma"}}},
    {"ShortcutKindInCapitals",
     {{"Setup.ini", lines({"[SHORTCUTS]", "S,%AppSCFolder%\\Demo,%AppDir%\\app.exe"})}},
     {{"Setup.ini", 2, E, "the shortcut kind \"S\" is none of s, i and w: setup refuses the line",
       "write s, in lower case"}}},
    {"FileTypeWithoutType",
     {{"Setup.ini", lines({"[FILE_TYPES]", ".dem,,Demo file,notepad.exe %1"})}},
     {{"Setup.ini", 2, E,
       "a file type needs its extension and its type: this line has no type, and setup refuses it"}}},
    {"FileTypeWithoutCommand",
     {{"Setup.ini", lines({"[FILE_TYPES]", ".dem,Demo.File,Demo file,"})}},
     {{"Setup.ini", 2, W, "the file type Demo.File has no open command: opening such a file starts nothing"}}},
    {"IniLineWithoutFile",
     {{"Setup.ini", lines({"[INI_FILES]", ",Main,Key,Value"})}},
     {{"Setup.ini", 2, E, "an INI line needs its file first: setup writes nothing"}}},
    {"FolderPastTheLongestPath",
     {{"Setup.ini",
       lines({"[APPLICATION_FOLDERS]",
              "%ProgramFiles%\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
              "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
              "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})}},
     {{"Setup.ini", 2, E,
       "the folder is 269 characters long with the usual folders (\"C:\\Program "
       "Files\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\"): setup makes none longer than 259"}}},

    // The archive.
    {"EntryMissingFromTheArchive",
     {{"Setup.ini",
       lines({"[APPLICATION_FILES]", "1,app.exe,%AppDir%\\app.exe,0,0", "2,tool.exe,%AppDir%\\tool.exe,0,0"})},
      {"setup.zip", zipBytes({{"app.exe", "program"}})}},
     {{"Setup.ini", 3, E, "setup.zip has no entry \"tool.exe\": setup cannot install this file"}}},
    {"EntryInAnotherCase",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "1,App.exe,%AppDir%\\app.exe,0,0"})},
      {"setup.zip", zipBytes({{"app.exe", "program"}})}},
     {{"Setup.ini", 2, W,
       "setup.zip holds \"app.exe\", not \"App.exe\": setup finds it, as it compares names without regard to case, "
       "but other zip tools may not",
       "write app.exe"}}},
    {"EntryNoLineNames",
     {{"Setup.ini", lines({"[APPLICATION_FILES]", "1,app.exe,%AppDir%\\app.exe,0,0"})},
      {"setup.zip", zipBytes({{"app.exe", "program"}, {"extra.dll", "library"}})}},
     {{"setup.zip", 0, W, "the entry \"extra.dll\" is installed by no file line of Setup.ini"}}},

    // Languages.
    {"LanguageFileMissing",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Klingon", "[DIALOGS]", "LanguageDialog=Yes"})},
      {"English.dat", demoFile("English.dat")}},
     {{"Setup.ini", 2, E,
       "SetupLanguages offers \"Klingon\", but the folder has no \"Klingon.dat\": choosing it ends setup with \"Can "
       "not open file\""}}},
    {"FirstLanguageFileMissing",
     {{"Setup.ini", lines({"[SETUP_INFO]", "DefaultSetupLanguage=Englsh"})}},
     {{"Setup.ini", 2, E,
       "DefaultSetupLanguage names \"Englsh\", but the folder has no \"Englsh.dat\": setup ends at once with \"Can "
       "not open file\"",
       "did you mean English?"}}},
    {"FirstLanguageNotOffered",
     {{"Setup.ini", lines({"[SETUP_INFO]", "DefaultSetupLanguage=English", "SetupLanguages=Turkish", "[DIALOGS]",
                           "LanguageDialog=Yes"})},
      {"English.dat", demoFile("English.dat")},
      {"Turkish.dat", demoFile("English.dat")}},
     {{"Setup.ini", 2, W,
       "the first language English is not among those SetupLanguages offers: the language page preselects none",
       "add English to SetupLanguages"}}},
    {"TranslationMissing",
     {{"Setup.ini", lines({"[SETUP_INFO]", "SetupLanguages=English,Turkish"})},
      {"English.dat", kEnglish + lines({"[WELCOME_DIALOG]", "Dialog_Title=Welcome", "Static1=Hello"})},
      {"Turkish.dat", kEnglish + lines({"[WELCOME_DIALOG]", "Dialog_Title=Hos geldiniz"})}},
     {{"Turkish.dat", 10, W,
       "[WELCOME_DIALOG] lacks Static1, which English.dat has: after a switch to this language the page keeps the "
       "text of the language before"}}},
    {"TextsOfAPageInUse",
     {{"Setup.ini", lines({"[DIALOGS]", "StartDialog=Yes"})},
      {"English.dat",
       kEnglish + lines({"[START_DIALOG]", "Dialog_Title=Ready", "Static1=Ready to install", "Static2=Click Next",
                         "String1=Folder:", "String2=Group:", "Back=Back", "Next=Next", "[EXIT_SETUP_DIALOG]",
                         "Dialog_Title=Exit", "Static1=Leave?", "Static2=", "Static3=", "Resume=Resume"})}},
     {{"English.dat", 10, W, "[START_DIALOG] lacks Cancel: the page shows an empty text there"},
      {"English.dat", 18, W, "[EXIT_SETUP_DIALOG] lacks Exit: the page shows an empty text there"}}},
    {"UninstallerLinesPastTheCopy",
     {{"English.dat", kEnglish + lines({"[UNINSTALL_DIALOG]", "Dialog_Title=Remove", "Static1=Remove?", "Yes=Yes",
                                        "No=No", "Progress=Removing", "Done=Done", "ItemsLeft=Left:",
                                        "SharedQuestion=Remove %1?", "NoToAll=No to all", "Restart=Restart?",
                                        "NotEmpty=not empty", "Kept=kept", "; translated by Ann", "Failed=failed"})}},
     {{"English.dat", 24, W,
       "[UNINSTALL_DIALOG] has 14 lines: setup copies the first 13 into setup.log, and the uninstaller never sees "
       "this one or any below it",
       "keep only the uninstaller's texts in [UNINSTALL_DIALOG]"}}},

    // Files the pages show and programs setup starts.
    {"LicenceFileMissing",
     {{"Setup.ini",
       lines({"[DIALOGS]", "LicenseDialog=Yes", "[LICENSE_DIALOG]", "License_Pathname=%SourceDir%\\Licence.txt"})},
      {"English.dat", demoFile("English.dat")},
      {"License.txt", "Use it.\r\n"}},
     {{"Setup.ini", 4, E, "License_Pathname names \"Licence.txt\" in the setup folder, which has no such file",
       "did you mean License.txt?"}}},
    {"LicenceWithLfLineEnds",
     {{"Setup.ini",
       lines({"[DIALOGS]", "LicenseDialog=Yes", "[LICENSE_DIALOG]", "License_Pathname=%SourceDir%\\License.txt"})},
      {"English.dat", demoFile("English.dat")},
      {"License.txt", "Use it.\nShare it.\n"}},
     {{"License.txt", 1, W,
       "this line ends with LF alone: the page's text box breaks lines only at CR LF and shows it as one with the "
       "next",
       "save the file with CR LF (Windows) line ends"}}},
    {"ReadmeInASubfolderWithNulByte",
     {{"Setup.ini",
       lines({"[DIALOGS]", "ReadmeDialog=Yes", "[README_DIALOG]", "Readme_Pathname=%SourceDir%\\docs\\Readme.txt"})},
      {"English.dat", demoFile("English.dat")},
      {"docs/Readme.txt", std::string("Read me.\r\nThen\0 more.\r\n", 24)}},
     {{"docs/Readme.txt", 2, E, "this line holds a NUL byte: the page shows the text only up to it"}}},
    {"SplashPictureIsPng",
     {{"Setup.ini",
       lines({"[DIALOGS]", "SplashWindow=Yes", "[SPLASH_WINDOW]", "Bitmap_Pathname=%SourceDir%\\splash.png"})},
      {"splash.png", kPng}},
     {{"splash.png", 0, E, "the file is a PNG picture: setup shows BMP, JPEG, GIF, ICO, WMF and EMF pictures",
       "save it as a BMP picture"}}},
    {"ProgramNoLineInstalls",
     {{"Setup.ini", lines({"[SETUP_INFO]", "DefaultInstallationPath=%ProgramFiles%\\Demo", "[RUNAPPS]",
                           "RunAfterInstall=Yes", "AfterInstall=%AppDir%\\tool.exe,,,1"})}},
     {{"Setup.ini", 5, E,
       "AfterInstall starts \"C:\\Program Files\\Demo\\tool.exe\" in the installation folder, but no file line "
       "installs "
       "it"}}},
    {"ProgramRunBeforeItIsInstalled",
     {{"Setup.ini",
       lines({"[SETUP_INFO]", "DefaultInstallationPath=%ProgramFiles%\\Demo", "[RUNAPPS]", "RunBeforeInstall=Yes",
              "BeforeInstall=%AppDir%\\app.exe,,,1", "[APPLICATION_FILES]", "1,app.exe,%AppDir%\\app.exe,0,0"})}},
     {{"Setup.ini", 5, E,
       "BeforeInstall starts \"C:\\Program Files\\Demo\\app.exe\", which the installation makes: it runs before the "
       "installation, when the file is not there yet"}}},
    {"ProgramsOfTheSystemAndTheFolder",
     {{"Setup.ini", lines({"[RUNAPPS]", "RunBeforeInstall=yes", "BeforeInstall=%SourceDir%\\prepare.exe,/q,,1",
                           "RunAfterInstall=TRUE", "AfterInstall=%WinSysDir%\\notepad.exe,,,1", "RunBeforeUninstall=1",
                           "BeforeUninstall=regedit.exe,,,0"})},
      {"prepare.exe", "MZ"}},
     {}},
    {"FinishPageProgramNoLineInstalls",
     {{"Setup.ini",
       lines({"[SETUP_INFO]", "DefaultInstallationPath=%ProgramFiles%\\Demo", "[DIALOGS]", "FinishDialog=Yes",
              "[FINISH_DIALOG]", "Show_RunApplication_CheckBox=yes", "Application_Pathname=%AppDir%\\Demo.exe"})},
      {"English.dat", demoFile("English.dat")}},
     {{"Setup.ini", 7, E,
       "Application_Pathname names \"C:\\Program Files\\Demo\\Demo.exe\" in the installation folder, but no file line "
       "installs it",
       "add a file line with that target, or name a file setup installs"}}},
};

// gtest looks this up by argument-dependent lookup, since it sits in the same namespace as
// CheckCase. Printing only the name keeps failure reports from dumping every file's bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

// An empty parameterised fixture. INSTANTIATE_TEST_SUITE_P below turns each kCases row into its
// own test.
class CheckCaseTest : public ::testing::TestWithParam<CheckCase> {};

} // namespace

TEST_P(CheckCaseTest, FindsExactlyWhatTheScriptBreaks) {
    const CheckCase& c = GetParam();
    // A copy, so the defaults added next never touch the shared kCases table.
    std::map<std::string, std::string> files = c.files;
    // emplace inserts only when the key is absent, so a row's own English.dat or Setup.ini wins. A
    // row without one gets kEnglish, or an empty Setup.ini. UninstallerReference, for example,
    // gives only English.dat and is checked against an empty script.
    files.emplace("English.dat", kEnglish);
    files.emplace("Setup.ini", "");
    SetupFolder folder(files);
    std::vector<Finding> found = checkSetup(PackageFolder(folder.name()));
    if (!c.aboutTheInstallationFolder) {
        // The erase-remove idiom. rfind with position 0 can only match at the start, so this is a
        // starts-with test on the message.
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const Finding& f) { return f.message.rfind(kNoInstallationFolder, 0) == 0; }),
                    found.end());
    }
    // On a mismatch, both lists are printed with describe, so the differing line or text can be
    // read off directly.
    EXPECT_EQ(found, c.expected) << "found:\n" << describe(found) << "expected:\n" << describe(c.expected);
}

// Test names come from each row's name, such as
// BrokenScripts/CheckCaseTest.FindsExactlyWhatTheScriptBreaks/LfLineEnds. gtest requires these
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BrokenScripts, CheckCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// A clean folder gives exit code 0, exactly one summary line naming the folder as it was passed,
// and nothing on err. The stream texts are added to a failed exit-code check to show what was
// found.
TEST(CheckVerb, TheDemoChecksClean) {
    CheckRun run = check({kDemo});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, kDemo + ": no problems found\n");
    EXPECT_EQ(run.err, "");
}

TEST(CheckVerb, JsonLinesForEditors) {
    SetupFolder folder({{"Setup.ini", lines({"[DIALOGS]", "WelcomeDialog=true", "Colour=Blue", "[SETUP_INFO]",
                                             "DefaultInstallationPath=C:\\Demo"})},
                        {"English.dat", kEnglish}});
    CheckRun run = check({folder.name(), "--json"});
    // The expected file field is the folder path joined to Setup.ini through
    // std::filesystem::path, so its separator is the platform's own.
    const std::string file = (std::filesystem::path(folder.name()) / "Setup.ini").string();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "{\"file\":\"" + file +
                  "\",\"line\":2,\"severity\":\"error\",\"message\":\"WelcomeDialog=true is off: setup takes a switch "
                  "as on only when its value starts with Y, y or 1\",\"hint\":\"true switches this page off; write "
                  "Yes\"}\n"
                  "{\"file\":\"" +
                  file +
                  "\",\"line\":3,\"severity\":\"warning\",\"message\":\"unknown key \\\"Colour\\\" in "
                  "[DIALOGS]: setup does not read it\",\"hint\":\"\"}\n");
}

TEST(CheckVerb, TextLikeACompiler) {
    SetupFolder folder({{"Setup.ini", lines({"[DIALOGS]", "WelcomeDialog=true", "Welcomedialog=Yes", "[SETUP_INFO]",
                                             "DefaultInstallationPath=C:\\Demo"})},
                        {"English.dat", kEnglish}});
    CheckRun run = check({folder.name()});
    const std::string file = (std::filesystem::path(folder.name()) / "Setup.ini").string();
    EXPECT_EQ(run.out, file +
                           ":2: error: WelcomeDialog=true is off: setup takes a switch as on only when its value "
                           "starts with Y, y or 1\n" +
                           file + ":2: note: true switches this page off; write Yes\n" + file +
                           ":3: error: unknown key \"Welcomedialog\" in [DIALOGS]: setup does not read it, so "
                           "WelcomeDialog is not set\n" +
                           file + ":3: note: did you mean WelcomeDialog? Setup compares keys with their letter case\n" +
                           folder.name() + ": 2 errors, 0 warnings\n");
}

// Exit codes across argument forms. A warning alone leaves 0, unless --werror turns it into 1
// (with or without --json). Argument and folder problems give kCouldNotRun. The demo with --werror
// stays 0 because it has no warnings.
TEST(CheckVerb, ExitCodes) {
    SetupFolder warningsOnly(
        {{"Setup.ini", lines({"[DIALOGS]", "Colour=Blue", "[SETUP_INFO]", "DefaultInstallationPath=C:\\Demo"})},
         {"English.dat", kEnglish}});
    // A folder with a language file but no Setup.ini, used to reach the "Can not open file"
    // failure rather than the missing-folder one.
    SetupFolder noScript({{"English.dat", kEnglish}});
    // err is the expected start of the error stream. Messages that go on to name a path end at the
    // opening quote, because the path differs from run to run.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* err;
    } cases[] = {
        {{kDemo}, 0, ""},
        {{kDemo, "--werror"}, 0, ""},
        {{warningsOnly.name()}, 0, ""},
        {{warningsOnly.name(), "--werror"}, 1, ""},
        {{warningsOnly.name(), "--json", "--werror"}, 1, ""},
        {{},
         kCouldNotRun,
         "setupkit check: the setup folder DIR is missing\nusage: setupkit check DIR [--json] [--werror]\n"},
        {{kDemo, "--bogus"}, kCouldNotRun, "setupkit check: unexpected argument \"--bogus\"\n"},
        {{kDemo + "/no-such-folder"}, kCouldNotRun, "setupkit check: no such folder: \""},
        {{noScript.name()}, kCouldNotRun, "setupkit check: Can not open file: \""},
    };
    // Each case is a separate in-memory run. Both folders above live until the loop ends, so every
    // path stays valid.
    for (const auto& c : cases) {
        CheckRun run = check(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        // Only the first size(err) characters are compared. That is how the two path-bearing
        // messages are matched without spelling out the temp or demo path.
        EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
        // When the run could not check at all, nothing may appear on out, not even a summary line.
        // Runs that did check may print findings or a summary there, so their out is left
        // unchecked.
        if (c.exitCode == kCouldNotRun) {
            EXPECT_EQ(run.out, "");
        }
    }
}
