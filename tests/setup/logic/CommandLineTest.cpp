#include "setup/logic/CommandLine.h"
#include "setup/logic/FinalActions.h"

#include <gtest/gtest.h>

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
        ASSERT_EQ(options.sourceDir.has_value(), test.sourceDir != nullptr);
        if (test.sourceDir) {
            EXPECT_EQ(*options.sourceDir, test.sourceDir);
        }
    }
}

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
