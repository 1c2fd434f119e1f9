#include "setup/logic/OneFileCommand.h"

#include <gtest/gtest.h>

#include <string>

// What follows the program's name is passed on as it was written: the name
// ends as the system's parser ends it, and only the blanks after it go.
TEST(OneFileCommandTest, TheArgumentsAreWhatFollowsTheProgramsName) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* arguments;
    } const cases[] = {
        {L"setup.exe", L""},
        {L"setup.exe -q", L"-q"},
        {L"\"C:\\Down loads\\Tool Setup.exe\" -q  -l \"C:\\a b\\run.log\" ", L"-q  -l \"C:\\a b\\run.log\" "},
        {L"C:\\Downloads\\Setup.exe\t \t-i", L"-i"},
        {L"\"C:\\Setup.exe\"-q", L"-q"},             // the quote ends the name
        {L"\"C:\\Setup.exe", L""},                   // a quote that never closes takes everything
        {L"C:\\a\"b c\".exe -d x", L"c\".exe -d x"}, // a quote inside the name is no quote
        {L"Setup.exe \"\" \\\"x\\\"", L"\"\" \\\"x\\\""},
        {L"", L""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(std::wstring(argumentsAfterProgramName(test.commandLine)), test.arguments) << test.commandLine;
    }
}

TEST(OneFileCommandTest, SetupIsStartedWithTheOneFileAndItsArguments) {
    const std::wstring setup = L"C:\\Temp\\setup-7-99-0\\setup.exe";
    EXPECT_EQ(setupCommandLine(setup, L"D:\\My Downloads\\Tool-Setup.exe", L""),
              L"\"C:\\Temp\\setup-7-99-0\\setup.exe\" -p \"D:\\My Downloads\\Tool-Setup.exe\"");
    EXPECT_EQ(setupCommandLine(setup, L"D:\\Tool-Setup.exe", L"-q  -l \"C:\\a b\\run.log\""),
              L"\"C:\\Temp\\setup-7-99-0\\setup.exe\" -p \"D:\\Tool-Setup.exe\" -q  -l \"C:\\a b\\run.log\"");
}
