/*
 * Checks that FileException turns codes 0 to 6 into their own texts and any other code, above or
 * below that range, into the unknown-error text, and that it keeps its file name apart from the
 * caller's string.
 */
#include "base/failure/FileException.h"

#include <gtest/gtest.h>

TEST(FileException, DescribesEachCode) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "No error occurred"},
        {1, "File not found"},
        {2, "Can not open file"},
        {3, "There was an error in read operation"},
        {4, "There was an error trying to set the file pointer"},
        {5, "The disk is full"},
        {6, "The end of file was reached"},
        {7, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FileException("x", c.code).description(), c.text) << "code " << c.code;
    }
}

TEST(FileException, KeepsItsOwnCopyOfTheName) {
    std::string name = "Setup.ini";
    FileException e(name, FileException::CannotOpen);
    // Reassigning the caller's string after construction must leave fileName as it was given.
    name = "changed";
    EXPECT_EQ(e.fileName, "Setup.ini");
    EXPECT_EQ(e.code, 2);
}
