/*
 * Checks readTextFile against a table of byte contents. Each case is written to the same file in a
 * temporary folder, read back with the system codec and a code page, and compared with the
 * expected UTF-8 text. The cases cover bytes after a NUL being dropped, a byte-order mark
 * overriding the given code page, and an empty file.
 */
#include "setup/wizard/TextBoxFile.h"
#include "base/failure/FileException.h"
#include "base/system/WideText.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

TEST(TextBoxFile, TextFilesAreDecodedUpToTheFirstNul) {
    TempFolder folder;
    const TextCodec& codec = systemCodec();
    const struct {
        const char* name;
        std::string bytes;
        unsigned codePage;
        std::string text;
    } cases[] = {
        {"system", std::string("caf\xe9\r\nline\n\x01\x00hidden", 16), 0, "caf\xC3\xA9\r\nline\n\x01"},
        {"language", "Ho\xFE geldiniz", 1254, "Ho\xC5\x9F geldiniz"},
        {"utf-8 mark",
         std::string("\xEF\xBB\xBF\xC5\x81\xC3\xB3"
                     "d\xC5\xBA\0x",
                     12),
         1254,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {"utf-16 mark", std::string("\xFF\xFE\x41\x01\xE5\x5D\0\0x\0", 10), 0, "\xC5\x81\xE5\xB7\xA5"},
        {"empty", "", 0, ""},
    };
    for (const auto& c : cases) {
        writeFile(folder / "text.txt", c.bytes);
        EXPECT_EQ(readTextFile(folder / "text.txt", codec, c.codePage), c.text) << c.name;
    }
    // A file that does not exist must throw FileException with CannotOpen instead of returning
    // empty text.
    try {
        readTextFile(folder / "missing.txt", codec, 0);
        FAIL() << "no exception";
    } catch (const FileException& error) {
        EXPECT_EQ(error.code, FileException::CannotOpen);
    }
}
