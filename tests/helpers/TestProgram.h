#pragma once

#include <string>
#include <vector>

// A small Windows program made byte by byte, for the readers of program
// layouts and packages and for the signing tool: headers, one section of
// raw data a section, each padded to the file alignment (0x200). It is never
// run, but it is a well-formed image that signing tools accept.
struct TestProgramShape {
    bool wide = true; // PE32+ (x86_64); PE32 (i686) otherwise
    std::vector<std::string> sections = {"code"};
    // A resource of these numbers in a section of its own after the others,
    // when the type is not 0.
    unsigned resourceType = 0;
    unsigned resourceId = 0;
    std::string resourceBytes;
};
std::string testProgram(const TestProgramShape& shape = {});
