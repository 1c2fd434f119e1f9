/*
 * Tests the init verb and the tool's help and usage handling by calling runSetupkit in memory,
 * with output and error captured in string streams. Each test gets a fresh temporary root whose
 * tools folder stands as the program folder beside setupkit, where init looks for an uninstaller
 * to copy. The first tests check that init writes a setup folder that passes checkSetup, holds
 * every script section and language text, and has a files folder next to it. The rest check
 * refusals that write nothing, and the exact exit codes and streams of help and usage calls.
 */
#include "setupkit/checks/IniLines.h"
#include "setupkit/checks/LayoutCheck.h"
#include "setupkit/checks/SetupCheck.h"
#include "setupkit/inputs/FileBytes.h"
#include "setupkit/inputs/PackageFolder.h"
#include "setupkit/verbs/Verbs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An unreadable or missing file reads as empty, so it fails an equality check instead of throwing.
std::string readFile(const fs::path& path) {
    return readFileBytes(path.string()).value_or("");
}

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

class InitVerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // A random suffix keeps separate runs apart; TearDown removes the whole tree, including
        // whatever init wrote there.
        root = fs::temp_directory_path() / ("setupkit-init-" + std::to_string(seed()));
        fs::create_directories(root / "tools");
        init.programFolder = (root / "tools").string();
        init.year = 2031;
    }
    void TearDown() override { fs::remove_all(root); }

    ToolRun run(const std::vector<std::string>& arguments) const {
        std::ostringstream out, err;
        // Init needs no pack settings, so an empty PackSurroundings is passed; the exit code comes
        // back beside both captured streams.
        const int code = runSetupkit(arguments, PackSurroundings{}, init, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path root;
    InitSurroundings init;
};

// Every key a file of the grammar can hold, as "[SECTION] Key".
std::vector<std::string> missingKeys(const FileGrammar& grammar, const IniLines& lines) {
    std::vector<std::string> missing;
    for (const auto& [section, keys] : grammar.sections) {
        // A line number of 0 means absent, so a missing header is listed as "[SECTION]" and each
        // missing key as "[SECTION] Key"; an empty result means the text holds all of them.
        if (lines.headerLine(section) == 0) {
            missing.push_back("[" + section + "]");
        }
        for (const std::string& key : keys.keys) {
            if (lines.keyLine(section, key) == 0) {
                missing.push_back("[" + section + "] " + key);
            }
        }
    }
    return missing;
}

} // namespace

TEST_F(InitVerbTest, WritesASetupWithEverySectionAndEveryTextThatChecksClean) {
    // An uninstaller beside setupkit, which init must copy byte for byte into the new files
    // folder.
    std::ofstream(root / "tools" / "uninstall.exe", std::ios::binary) << "MZ uninstaller of the build";
    ToolRun init = run({"init", (root / "quill").string(), "--company", "Quill Works"});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_NE(init.out.find("wrote the setup of quill to"), std::string::npos) << init.out;
    EXPECT_NE(init.out.find("setupkit check"), std::string::npos) << init.out;

    const fs::path setup = root / "quill" / "setup";
    EXPECT_EQ(checkSetup(PackageFolder(setup.string())), std::vector<Finding>{});
    const std::string script = readFile(setup / "Setup.ini");
    EXPECT_NE(script.find("ProductName=quill\r\nCompanyName=Quill Works\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("CopyrightNotice=Copyright (C) 2031 %CompanyName%\r\n"), std::string::npos);
    // Every section of the script and every key of a language file, so that
    // an author edits rather than looks up what to add.
    EXPECT_EQ(missingKeys(FileGrammar{[] {
                              // A copy of the script grammar with every key list emptied, so that
                              // missingKeys reports only absent section headers of Setup.ini.
                              FileGrammar sections = scriptGrammar();
                              for (auto& section : sections.sections) {
                                  section.second.keys.clear();
                              }
                              return sections;
                          }()},
                          IniLines(script)),
              std::vector<std::string>{});
    // Every text but the code page, which a file in ASCII needs not declare.
    EXPECT_EQ(missingKeys(languageGrammar(), IniLines(readFile(setup / "English.dat"))),
              (std::vector<std::string>{"[LANGUAGE]", "[LANGUAGE] CodePage", "[UNINSTALL_DIALOG] CodePage"}));
    // Init also writes the licence and readme the script points to, beside the script in the setup
    // folder.
    for (const char* file : {"License.txt", "Readme.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(setup / file)) << file;
    }
    // The readme installed with the product goes to the files folder, apart from the setup
    // folder's own copy.
    EXPECT_TRUE(fs::is_regular_file(root / "quill" / "files" / "Readme.txt"));
    EXPECT_EQ(readFile(root / "quill" / "files" / "uninstall.exe"), "MZ uninstaller of the build");
}

TEST_F(InitVerbTest, SaysWhereTheUninstallerComesFromWhenItsBuildHasNone) {
    // With no uninstaller beside setupkit, init still succeeds, but it prints where to copy one
    // and leaves the files folder without it.
    ToolRun init = run({"init", (root / "new").string(), "--product", "Quill Pad"});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_NE(init.out.find("copy uninstall.exe of the build of your setup.exe into"), std::string::npos) << init.out;
    EXPECT_FALSE(fs::exists(root / "new" / "files" / "uninstall.exe"));
    EXPECT_NE(readFile(root / "new" / "setup" / "Setup.ini").find("ProductName=Quill Pad\r\n"), std::string::npos);
}

TEST_F(InitVerbTest, RefusesWhatWouldOverwriteOrBreakTheSetup) {
    // Makes the tools folder non-empty, so the first case is refused as a target folder.
    std::ofstream(root / "tools" / "notes.txt") << "an author's file";
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"init", (root / "tools").string()}, "is not empty; init writes only into a new or empty folder"},
        {{"init", (root / "a").string(), "--product", "Quill\\Pad"}, "--product \"Quill\\Pad\": a name cannot hold"},
        {{"init", (root / "a").string(), "--company", "Quill, Inc"}, "--company \"Quill, Inc\": a name cannot hold"},
        {{"init", (root / "a").string(), "--product", "%AppDir%"}, "a name cannot hold"},
        {{"init", (root / "a").string(), "--product", "Quill."}, "cannot start or end with a blank or end with a dot"},
        {{"init"}, "setupkit init: the folder DIR is missing\nusage: setupkit init DIR"},
        {{"init", (root / "a").string(), "--bogus"}, "unexpected argument \"--bogus\""},
    };
    // Every case must end with kCouldNotRun and its message on the error stream; the checks after
    // the loop show that no refusal touches an existing file or creates the folder it was given,
    // even when only a name was wrong.
    for (const auto& c : cases) {
        ToolRun init = run(c.arguments);
        EXPECT_EQ(init.exitCode, kCouldNotRun) << c.error;
        EXPECT_NE(init.err.find(c.error), std::string::npos) << init.err;
    }
    EXPECT_EQ(readFile(root / "tools" / "notes.txt"), "an author's file");
    EXPECT_FALSE(fs::exists(root / "a"));
}

// --help anywhere, or the verb help, prints the whole usage to standard
// output and ends with 0; a call that goes wrong names what is wrong.
TEST_F(InitVerbTest, HelpAndUsage) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<const char*> out;
        const char* err;
    } cases[] = {
        {{"--help"},
         0,
         {"usage: setupkit VERB", "  init", "  check", "  plan", "  pack", "  reference", "Exit codes"},
         ""},
        {{"-h"}, 0, {"usage: setupkit VERB"}, ""},
        {{"help"}, 0, {"usage: setupkit VERB"}, ""},
        {{"help", "pack"},
         0,
         {"usage: setupkit pack DIR --files STAGING --out OUT", "--single-file", "--sign", "--password-file",
          "--timestamp", "--setup PATH"},
         ""},
        {{"plan", "--help"}, 0, {"usage: setupkit plan DIR", "--set Name=Value", "--language", "--setup-log"}, ""},
        {{"check", "demo", "--help"}, 0, {"usage: setupkit check DIR [--json] [--werror]", "--json", "--werror"}, ""},
        {{"init", "-h"}, 0, {"usage: setupkit init DIR", "--product", "--company"}, ""},
        {{}, kCouldNotRun, {}, "usage: setupkit init DIR"},
        {{"--bogus"}, kCouldNotRun, {}, "setupkit: unknown verb \"--bogus\"\nusage: setupkit init"},
        {{"plan"},
         kCouldNotRun,
         {},
         "setupkit plan: the setup folder DIR is missing\nusage: setupkit plan DIR [--set "
         "Name=Value ...] [--language NAME] [--setup-log]\n"},
        {{"check"}, kCouldNotRun, {}, "setupkit check: the setup folder DIR is missing\nusage: setupkit check DIR"},
        {{"reference", "extra"}, kCouldNotRun, {}, "setupkit reference: unexpected argument \"extra\""},
    };
    for (const auto& c : cases) {
        ToolRun tool = run(c.arguments);
        // Failures are labelled with the first argument, or "(nothing)" for the empty call.
        const std::string call = c.arguments.empty() ? "(nothing)" : c.arguments.front();
        EXPECT_EQ(tool.exitCode, c.exitCode) << call;
        for (const char* text : c.out) {
            EXPECT_NE(tool.out.find(text), std::string::npos) << call << ": " << text << " in\n" << tool.out;
        }
        // The expected error must be a prefix of the error stream; an empty expectation matches
        // any error text, so the successful calls check only their output.
        EXPECT_EQ(tool.err.substr(0, std::string(c.err).size()), c.err) << call;
        // A failing call must print nothing to standard output.
        if (c.exitCode != 0) {
            EXPECT_EQ(tool.out, "") << call;
        }
    }
}
