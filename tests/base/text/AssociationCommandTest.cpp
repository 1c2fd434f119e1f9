/*
 * Checks associationCommandLine. It fills a file type's command with a file and parameters the way
 * the shell does. It returns std::nullopt when the command holds something only the shell can
 * fill. The first test checks a table of expected lines, and the second lists commands that must
 * give no line.
 */
#include "base/text/AssociationCommand.h"

#include <gtest/gtest.h>

TEST(AssociationCommand, FilledInAsTheShellFillsIt) {
    const std::string readme = "C:\\Program Files\\Tool\\readme.txt";
    const struct {
        const char* command;
        const char* parameters;
        const char* line;
    } cases[] = {
        {"\"C:\\Windows\\notepad.exe\" \"%1\"", "",
         "\"C:\\Windows\\notepad.exe\" \"C:\\Program Files\\Tool\\readme.txt\""},
        // The file goes in as it is: the association decides about quotes.
        {"C:\\Windows\\notepad.exe %1", "", "C:\\Windows\\notepad.exe C:\\Program Files\\Tool\\readme.txt"},
        {"viewer.exe /view \"%L\"", "", "viewer.exe /view \"C:\\Program Files\\Tool\\readme.txt\""},
        {"viewer.exe %l", "", "viewer.exe C:\\Program Files\\Tool\\readme.txt"},
        // A program started through its file type gets the parameters.
        {"\"%1\" %*", "-a \"b c\"", "\"C:\\Program Files\\Tool\\readme.txt\" -a \"b c\""},
        {"\"%1\" %*", "", "\"C:\\Program Files\\Tool\\readme.txt\" "},
        {"v.exe %1 %3 %2 %4", "-a \"b c\"  -d", "v.exe C:\\Program Files\\Tool\\readme.txt \"b c\" -a -d"},
        {"v.exe \"%1\" %5", "-a", "v.exe \"C:\\Program Files\\Tool\\readme.txt\" "},
        {"v.exe 100%% \"%1\"", "", "v.exe 100% \"C:\\Program Files\\Tool\\readme.txt\""},
        {"v.exe \"%1\" 5%", "", "v.exe \"C:\\Program Files\\Tool\\readme.txt\" 5%"},
        // No place for the file: it goes at the end, in quotes for its blank.
        {"viewer.exe", "", "viewer.exe \"C:\\Program Files\\Tool\\readme.txt\""},
        {"viewer.exe /p %*", "-x", "viewer.exe /p -x \"C:\\Program Files\\Tool\\readme.txt\""},
    };
    // A worked case: in "v.exe %1 %3 %2 %4" with parameters -a "b c"  -d, %2 is -a, %3 is "b c"
    // with its quotes, and %4 is -d. The line therefore reads the file, then "b c", then -a, then
    // -d, and the double blank is not kept.
    for (const auto& c : cases) {
        EXPECT_EQ(associationCommandLine(c.command, readme, c.parameters), std::optional<std::string>(c.line))
            << c.command << " | " << c.parameters;
    }
    // A file with no blank is appended without quotes, unlike the readme under Program Files.
    EXPECT_EQ(associationCommandLine("viewer.exe", "C:\\Tool\\readme.txt", ""),
              std::optional<std::string>("viewer.exe C:\\Tool\\readme.txt"));
}

// %I, %S, %~, an environment variable written between % signs, and %0 each make the result
// std::nullopt.
TEST(AssociationCommand, WhatOnlyTheShellCanFillIsLeftToIt) {
    for (const char* command : {"explorer.exe /idlist,%I,%L", "viewer.exe %1 %S", "viewer.exe %~ %1",
                                "\"%ProgramFiles%\\v.exe\" %1", "v.exe %0"}) {
        EXPECT_EQ(associationCommandLine(command, "C:\\Tool\\readme.txt", ""), std::nullopt) << command;
    }
}
