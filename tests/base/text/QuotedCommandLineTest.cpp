#include "base/text/QuotedCommandLine.h"

#include <gtest/gtest.h>

TEST(QuotedCommandLine, TheProgramInQuotesThenItsArguments) {
    const struct {
        const char* program;
        const char* arguments;
        const char* line;
    } cases[] = {
        // A blank in the folder does not end the program.
        {"C:\\Program Files\\App\\app.exe", "", "\"C:\\Program Files\\App\\app.exe\""},
        {"C:\\Program Files\\App\\app.exe", "/s \"C:\\x y.dll\"",
         "\"C:\\Program Files\\App\\app.exe\" /s \"C:\\x y.dll\""},
        {"C:\\App\\tool.exe", "-a -b", "\"C:\\App\\tool.exe\" -a -b"},
        // Without a folder, still looked for along the path.
        {"notepad.exe", "readme.txt", "\"notepad.exe\" readme.txt"},
        // The author's quotes are kept as written, with whatever follows them.
        {"\"C:\\Program Files\\App\\app.exe\"", "-x", "\"C:\\Program Files\\App\\app.exe\" -x"},
        {"\"C:\\App\\app.exe\" -q", "", "\"C:\\App\\app.exe\" -q"},
        // Arguments are passed on as they stand, blanks and all.
        {"a.exe", " x ", "\"a.exe\"  x "},
        // No program: still nothing that could start.
        {"", "", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotedCommandLine(c.program, c.arguments), c.line) << c.program << " | " << c.arguments;
    }
}
