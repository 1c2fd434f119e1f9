/*
 * Tests how setup's arguments become CommandLineOptions, which exit code an installation's outcome
 * gives, how the application to start is launched, and the lines a RunReport writes. Each table
 * case is parsed or reported on its own, with a fresh result.
 */
#include "setup/logic/CommandLine.h"
#include "setup/logic/FinalActions.h"
#include "setup/logic/RunReport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

// Options are single-dash letters in either case. /s, --i, bare words and unknown letters are
// ignored.
TEST(CommandLineTest, OptionsInAnyCase) {
    struct Case {
        std::vector<std::string> arguments;
        bool imitation;
        const char* sourceDir; // null: not given
    } const cases[] = {
        {{}, false, nullptr},
        {{"-i"}, true, nullptr},
        {{"-I"}, true, nullptr},
        {{"-s", "/s", "-x", "i", "--i"}, false, nullptr},
        {{"-d"}, false, nullptr},
        {{"-d", "D:\\src", "-i"}, true, "D:\\src"},
        {{"-D", "-i"}, false, "-i"}, // the folder is taken as written
        {{"-d", "A", "-d", "B"}, false, "B"},
    };
    for (const Case& test : cases) {
        CommandLineOptions options = parseCommandLine(test.arguments);
        EXPECT_EQ(options.imitation, test.imitation);
        EXPECT_FALSE(options.quiet);
        ASSERT_EQ(options.sourceDir.has_value(), test.sourceDir != nullptr);
        if (test.sourceDir) {
            EXPECT_EQ(*options.sourceDir, test.sourceDir);
        }
    }
}

TEST(CommandLineTest, TheSwitchesOfDeploymentTools) {
    // Shows a value in quotes and an absent value as none, so each case compares as a single line.
    auto text = [](const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "none"; };
    struct Case {
        std::vector<std::string> arguments;
        const char* expected; // quiet, folder, program folder, log
    } const cases[] = {
        {{"-q"}, "quiet none none none"},
        {{"-Q", "-t", "C:\\Program Files\\Tool", "-g", "Tool", "-l", "C:\\setup.txt"},
         "quiet \"C:\\Program Files\\Tool\" \"Tool\" \"C:\\setup.txt\""},
        {{"-T", "-q", "-G", "-l"}, "not \"-q\" \"-l\" none"}, // values are taken as written
        {{"-t"}, "not none none none"},
        {{"-s", "-t", "D:\\A"}, "not \"D:\\A\" none none"},
        {{"-qq", "/q", "q"}, "not none none none"},
    };
    for (const Case& test : cases) {
        CommandLineOptions options = parseCommandLine(test.arguments);
        std::string seen = std::string(options.quiet ? "quiet" : "not") + " " + text(options.targetFolder) + " " +
                           text(options.programFolder) + " " + text(options.logFile);
        EXPECT_EQ(seen, test.expected);
    }
}

// The launcher of a one file starts setup with "-p" and the one file's
// path, then the one file's own arguments.
TEST(CommandLineTest, TheOneFileComesAfterP) {
    struct Case {
        std::vector<std::string> arguments;
        const char* oneFile; // null: not given
        bool quiet;
    } const cases[] = {
        {{"-p", "C:\\Downloads\\Tool-Setup.exe"}, "C:\\Downloads\\Tool-Setup.exe", false},
        {{"-P", "D:\\a b\\S.exe", "-q"}, "D:\\a b\\S.exe", true},
        {{"-p", "-q"}, "-q", false}, // the path is taken as written
        {{"-p"}, nullptr, false},
        {{"-q", "-d", "-p", "C:\\x.exe"}, nullptr, true},
        {{"-pp", "C:\\x.exe", "/p"}, nullptr, false},
    };
    for (const Case& test : cases) {
        CommandLineOptions options = parseCommandLine(test.arguments);
        ASSERT_EQ(options.oneFile.has_value(), test.oneFile != nullptr) << test.arguments.size();
        if (test.oneFile) {
            EXPECT_EQ(*options.oneFile, test.oneFile);
        }
        EXPECT_EQ(options.quiet, test.quiet);
    }
}

// The first flag is failed lines and the second a needed restart; failed lines outrank a restart.
TEST(CommandLineTest, OnlyAnInstallationWithoutFailedLinesIsWhole) {
    EXPECT_EQ(installedExitCode(false, false), SetupInstalled);
    EXPECT_EQ(installedExitCode(false, true), SetupRestartNeeded);
    EXPECT_EQ(installedExitCode(true, false), SetupLinesFailed);
    EXPECT_EQ(installedExitCode(true, true), SetupLinesFailed);
}

// The choice is case-sensitive: APP.EXE goes through the shell, while C:\Tools.exe\run.bat starts
// as a program. The folder is the text before the last backslash, or empty when there is none.
TEST(CommandLineTest, ApplicationStartsByProgramOrThroughTheShell) {
    struct Case {
        const char* path;
        const char* folder;
        bool throughShell;
    } const cases[] = {
        {"C:\\App\\app.exe", "C:\\App", false},
        {"C:\\App\\manual.pdf", "C:\\App", true},
        {"app.exe", "", false},
        {"C:\\App\\APP.EXE", "C:\\App", true},
        {"C:\\Tools.exe\\run.bat", "C:\\Tools.exe", false},
    };
    for (const Case& test : cases) {
        ApplicationStart start = applicationStart(test.path);
        EXPECT_EQ(start.folder, test.folder) << test.path;
        EXPECT_EQ(start.throughShell, test.throughShell) << test.path;
    }
}

TEST(CommandLineTest, TheRunReportTellsWhatBecameOfEveryLine) {
    // A failed line gets one output line for each of its errors, with the error in parentheses. A
    // line without errors gets a single done or failed line. Notes follow in the order given, and
    // ended adds the code's meaning.
    RunReport report;
    report.lineDone("APPLICATION_FILES", "1,app.exe,C:\\Tool\\app.exe,0,5", true, {});
    report.lineDone("APPLICATION_FOLDERS", "C:\\Tool\\Data", false, {});
    report.lineDone("REGISTRY_ENTRIES", "value,HKXX,Software\\Tool,a,s,b", false,
                    {"Invalid major key:HKXX", "Cannot create key:Software\\Tool"});
    report.note("Windows must restart.");
    report.ended(SetupLinesFailed);
    EXPECT_EQ(report.text(), "done [APPLICATION_FILES]: 1,app.exe,C:\\Tool\\app.exe,0,5\r\n"
                             "failed [APPLICATION_FOLDERS]: C:\\Tool\\Data\r\n"
                             "failed (Invalid major key:HKXX) [REGISTRY_ENTRIES]: value,HKXX,Software\\Tool,a,s,b\r\n"
                             "failed (Cannot create key:Software\\Tool) [REGISTRY_ENTRIES]: "
                             "value,HKXX,Software\\Tool,a,s,b\r\n"
                             "Windows must restart.\r\n"
                             "exit code 2: installed, but lines could not be carried out (error.log lists them)\r\n");
    // Each of these codes, -1 included, has a meaning text other than just ended.
    for (int code : {0, 2, 3010, 1618, -1}) {
        EXPECT_STRNE(exitCodeMeaning(code), "ended") << code;
    }
}

// A run with windows ends with 0 whatever became of the installation: its
// last line says what did.
TEST(CommandLineTest, TheReportOfARunWithWindowsEndsWithTheInstallationsOutcome) {
    struct Case {
        std::optional<std::array<bool, 3>> ended; // undone, lines failed, restart needed
        int exitCode;
        const char* last;
    } cases[] = {
        {std::nullopt, 0, "exit code 0: setup ended; nothing was installed\r\n"},
        {std::array<bool, 3>{false, false, false}, 0, "exit code 0: setup ended; installed\r\n"},
        {std::array<bool, 3>{false, false, true}, 0,
         "exit code 0: setup ended; installed; Windows must restart to replace files in use\r\n"},
        {std::array<bool, 3>{true, false, false}, 0,
         "the installation was stopped and undone\r\nexit code 0: setup ended; not installed: nothing of the "
         "installation stays\r\n"},
        {std::array<bool, 3>{false, false, false}, -1,
         "exit code -1: not installed: nothing of the installation "
         "stays\r\n"},
    };
    for (const Case& test : cases) {
        RunReport report;
        report.showsWindows();
        // Without installationEnded, the report says nothing was installed. When the run was
        // undone, one more line comes first.
        if (test.ended)
            report.installationEnded((*test.ended)[0], (*test.ended)[1], (*test.ended)[2]);
        // A code other than 0 is given with its own meaning: -1 reads not installed even though
        // the installation ended installed.
        report.ended(test.exitCode);
        EXPECT_EQ(report.text(), test.last);
    }
}
