#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"

#include "helpers/TestProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StringSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

const std::vector<PartBytes> kParts = {
    {"Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\r\n"},
    {"English.dat", "[STRINGS]\r\n1=Demo\r\n"},
    {"pictures/side.bmp", std::string(700, 'B')},
    {"empty.txt", ""},
    {"setup.zip", "PK\x03\x04 archive bytes"},
};

// What a signing tool does to a program's file: zeros up to a multiple of
// eight, then the certificate table, named by the security directory.
std::string signedLike(const std::string& program, const std::string& table = std::string(40, 'S')) {
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(program));
    std::string bytes = program;
    bytes.append((8 - bytes.size() % 8) % 8, '\0');
    const std::uint64_t offset = bytes.size();
    for (int i = 0; i < 4; ++i) {
        bytes[layout->securityEntryOffset + i] = static_cast<char>(offset >> (8 * i) & 0xFF);
        bytes[layout->securityEntryOffset + 4 + i] = static_cast<char>(table.size() >> (8 * i) & 0xFF);
    }
    return bytes + table;
}

// The bytes of every part, read as setup reads them; empty when one of them
// is not whole.
std::vector<std::string> partsRead(const std::string& file, const PackageLayout& layout) {
    std::vector<std::string> parts;
    char buffer[64]; // smaller than a part, so that parts are read in steps
    for (const PackagePart& part : layout.parts) {
        StringSink sink;
        if (copyPart(StringBytes(file), part, sink, buffer, sizeof buffer) != PartCopy::Whole) {
            return {};
        }
        parts.push_back(sink.bytes);
    }
    return parts;
}

std::vector<std::string> bytesOf(const std::vector<PartBytes>& parts) {
    std::vector<std::string> bytes;
    for (const PartBytes& part : parts) {
        bytes.push_back(part.bytes);
    }
    return bytes;
}

} // namespace

TEST(PackageOverlay, PartsComeBackFromBothKindsOfProgramSignedOrNot) {
    for (bool wide : {true, false}) {
        TestProgramShape shape;
        shape.wide = wide;
        shape.sections = {"code", std::string(3000, 'D')};
        const std::string program = testProgram(shape);
        const std::string packed = programWithPackage(program, kParts);
        EXPECT_EQ(packed.compare(0, program.size(), program), 0) << "the program's own bytes stay as they were";
        EXPECT_EQ(packed.size() % 8, 0u) << "a signing tool finds nothing to pad";

        for (const std::string& file : {packed, signedLike(packed)}) {
            PackageLayout layout = readPackageLayout(StringBytes(file));
            ASSERT_EQ(layout.state, PackageLayout::Found) << layout.problem;
            ASSERT_EQ(layout.parts.size(), kParts.size());
            EXPECT_EQ(layout.parts.front().offset, program.size());
            for (std::size_t i = 0; i < kParts.size(); ++i) {
                EXPECT_EQ(layout.parts[i].name, kParts[i].name);
                EXPECT_EQ(layout.parts[i].size, kParts[i].bytes.size());
            }
            EXPECT_EQ(partsRead(file, layout), bytesOf(kParts));
        }
    }
}

TEST(PackageOverlay, AProgramWithoutPackageIsToldFromADamagedOne) {
    const std::string program = testProgram();
    const std::string packed = programWithPackage(program, kParts);
    const struct {
        const char* what;
        std::string file;
        PackageLayout::State state;
    } cases[] = {
        {"a program alone", program, PackageLayout::NoPackage},
        {"a program padded by a signing tool", program + std::string(7, '\0'), PackageLayout::NoPackage},
        {"a signed program", signedLike(program + "12345"), PackageLayout::Damaged},
        {"a signed program alone", signedLike(program), PackageLayout::NoPackage},
        {"eight zeros after a program", program + std::string(8, '\0'), PackageLayout::Damaged},
        {"a byte after a program", program + "x", PackageLayout::Damaged},
        {"a program cut inside its sections", program.substr(0, program.size() - 1), PackageLayout::Damaged},
        {"no program", "PK\x03\x04" + packed.substr(4), PackageLayout::Damaged},
        {"a signature cut short", signedLike(packed).substr(0, signedLike(packed).size() - 1), PackageLayout::Damaged},
        {"bytes added after the signature", signedLike(packed) + "tail", PackageLayout::Damaged},
        {"a package signed twice over", signedLike(packed + "x"), PackageLayout::Damaged},
    };
    for (const auto& c : cases) {
        PackageLayout layout = readPackageLayout(StringBytes(c.file));
        EXPECT_EQ(layout.state, c.state) << c.what << ": " << layout.problem;
        EXPECT_EQ(layout.problem.empty(), c.state != PackageLayout::Damaged) << c.what;
    }
}

// Every byte after the program's image belongs to something that is checked:
// a file cut anywhere, or with any one byte changed, never reads as whole.
TEST(PackageOverlay, EveryCutAndEveryChangedByteIsFound) {
    const std::string program = testProgram();
    for (const std::string& packed :
         {programWithPackage(program, kParts), signedLike(programWithPackage(program, kParts))}) {
        for (std::size_t size = program.size() + 1; size < packed.size(); ++size) {
            const std::string cut = packed.substr(0, size);
            PackageLayout layout = readPackageLayout(StringBytes(cut));
            EXPECT_EQ(layout.state, PackageLayout::Damaged) << "cut to " << size << " bytes";
        }
        std::optional<ProgramLayout> signature = readProgramLayout(StringBytes(packed));
        const std::size_t signatureStart =
            signature->isSigned() ? static_cast<std::size_t>(signature->certificateOffset) : packed.size();
        for (std::size_t at = program.size(); at < signatureStart; ++at) {
            std::string changed = packed;
            changed[at] = static_cast<char>(changed[at] ^ 0x20);
            PackageLayout layout = readPackageLayout(StringBytes(changed));
            bool whole = layout.state == PackageLayout::Found && !partsRead(changed, layout).empty();
            EXPECT_FALSE(whole) << "byte " << at << " changed";
        }
    }
}

TEST(PackageOverlay, PartNames) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"Setup.ini", true},
        {"pictures/side.bmp", true},
        {"Türkçe.dat", true},
        {"a b/c d.txt", true},
        {"", false},
        {"/Setup.ini", false},
        {"pictures//side.bmp", false},
        {"pictures/", false},
        {"pictures\\side.bmp", false},
        {"C:Setup.ini", false},
        {"../Setup.ini", false},
        {"pictures/../../x", false},
        {"./Setup.ini", false},
        {"Setup.ini.", false},
        {"Setup.ini ", false},
        {"NUL", false},
        {"nul.txt", false},
        {"docs/COM1.txt", false},
        {"LPT9", false},
        {"CONOUT$", false},
        {"NUL .txt", false},
        {"CON1", true},
        {"COMX", true},
        {"a?b", false},
        {"a\tb", false},
        {"\xC3(", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPartName(c.name), c.accepted) << "\"" << c.name << "\"";
    }
    EXPECT_TRUE(isPartName(std::string(kMaxPartName, 'a')));
    EXPECT_FALSE(isPartName(std::string(kMaxPartName + 1, 'a')));
}

TEST(PackageOverlay, WhatCannotBePackedIsRefused) {
    const std::string program = testProgram();
    const struct {
        const char* what;
        std::string program;
        std::vector<PartBytes> parts;
    } cases[] = {
        {"no program", "MZ", kParts},
        {"a signed program", signedLike(program), kParts},
        {"a program that carries a package", programWithPackage(program, kParts), kParts},
        {"a bad name", program, {{"../evil.dll", "x"}}},
        {"a name twice, in other case", program, {{"Setup.ini", "a"}, {"SETUP.INI", "b"}}},
        {"a file where a folder goes", program, {{"pictures", "a"}, {"Pictures/side.bmp", "b"}}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(programWithPackage(c.program, c.parts), std::invalid_argument) << c.what;
    }
}

TEST(PortableExecutable, TheSignatureComesOffAsItWentOn) {
    for (bool wide : {true, false}) {
        TestProgramShape shape;
        shape.wide = wide;
        const std::string program = testProgram(shape);
        const std::string packedOdd = program + std::string(13, 'x'); // padded by the signature
        for (const std::string& unsignedBytes : {program, packedOdd}) {
            const std::string signedBytes = signedLike(unsignedBytes);
            std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(signedBytes));
            ASSERT_TRUE(layout);
            EXPECT_TRUE(layout->isSigned());
            EXPECT_EQ(layout->imageEnd, program.size());
            EXPECT_EQ(layout->certificateOffset + layout->certificateSize, signedBytes.size());
            EXPECT_EQ(unsignedProgram(signedBytes), unsignedBytes);
            EXPECT_EQ(unsignedProgram(unsignedBytes), unsignedBytes);
        }
        EXPECT_THROW(unsignedProgram(signedLike(program) + "tail"), std::invalid_argument);
        EXPECT_THROW(unsignedProgram("not a program"), std::invalid_argument);
    }
}
