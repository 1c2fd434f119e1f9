/*
 * Checks the package that programWithPackage appends after a program's image: solid parts go into
 * one encoded block, and carried parts are stored after it. readPackageLayout, decodePackageBlock,
 * isWholeSolidPart and copyPart read them back the way setup reads them. signedLike appends a
 * certificate table the way a signing tool does, so most checks run on both signed and unsigned
 * files. Further cases tell a bare program from a damaged package, refuse every cut or changed
 * byte, and cover part names, inputs that cannot be packed, resource lookup and taking a signature
 * off.
 */
#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"

#include "helpers/TestProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps every byte a part copy writes and never refuses, so a failed copy comes from the reader,
// not the sink.
struct StringSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

// Solid and carried parts in turn, so that each kind's places add up apart.
const std::vector<PartBytes> kParts = {
    {"Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\r\n", true},
    {"English.dat", "[STRINGS]\r\n1=Demo\r\n", false},
    {"pictures/side.bmp", std::string(700, 'B'), true},
    {"empty.txt", "", false},
    {"setup.exe", "MZ\xE8\x10\x00\x00\x00 calls \xE8\x10\x00\x00\x00", true},
    {"setup.zip", "PK\x03\x04 archive bytes", false},
};

// Makes every part solid, or every part carried, so each kind is tested alone as well as mixed.
std::vector<PartBytes> allCarriedAs(bool solid) {
    std::vector<PartBytes> parts = kParts;
    for (PartBytes& part : parts) {
        part.solid = solid;
    }
    return parts;
}

// What a signing tool does to a program's file: zeros up to a multiple of
// eight, then the certificate table, named by the security directory.
std::string signedLike(const std::string& program, const std::string& table = std::string(40, 'S')) {
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(program));
    std::string bytes = program;
    // Pads to a multiple of eight before the table: a 1005-byte file gets 3 zeros and its table
    // starts at 1008.
    bytes.append((8 - bytes.size() % 8) % 8, '\0');
    const std::uint64_t offset = bytes.size();
    for (int i = 0; i < 4; ++i) {
        // The table's offset and size go into the security entry as two 4-byte little-endian
        // values, offset first; the file must be one readProgramLayout accepts.
        bytes[layout->securityEntryOffset + i] = static_cast<char>(offset >> (8 * i) & 0xFF);
        bytes[layout->securityEntryOffset + 4 + i] = static_cast<char>(table.size() >> (8 * i) & 0xFF);
    }
    return bytes + table;
}

// The bytes of every part, read as setup reads them; empty when one of them
// is not whole.
std::vector<std::string> partsRead(const std::string& file, const PackageLayout& layout) {
    std::vector<std::string> parts;
    std::string decoded;
    if (!decodePackageBlock(StringBytes(file), layout.block, decoded)) {
        return {};
    }
    char buffer[64]; // smaller than a part, so that parts are read in steps
    for (const PackagePart& part : layout.parts) {
        if (part.solid) {
            // A solid part is cut from the decoded block at its offset, and only when
            // isWholeSolidPart accepts it; a carried part is copied from the file through the
            // 64-byte buffer.
            if (!isWholeSolidPart(part, decoded)) {
                return {};
            }
            parts.push_back(decoded.substr(static_cast<std::size_t>(part.offset), static_cast<std::size_t>(part.size)));
            continue;
        }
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
    // Two program shapes, three part mixes and a signed and an unsigned file make 12 layouts, each
    // of which must give back its parts.
    for (bool wide : {true, false}) {
        TestProgramShape shape;
        shape.wide = wide;
        shape.sections = {"code", std::string(3000, 'D')};
        const std::string program = testProgram(shape);
        for (const std::vector<PartBytes>& parts : {kParts, allCarriedAs(true), allCarriedAs(false)}) {
            const std::string packed = programWithPackage(program, parts);
            EXPECT_EQ(packed.compare(0, program.size(), program), 0) << "the program's own bytes stay as they were";
            EXPECT_EQ(packed.size() % 8, 0u) << "a signing tool finds nothing to pad";

            for (const std::string& file : {packed, signedLike(packed)}) {
                PackageLayout layout = readPackageLayout(StringBytes(file));
                ASSERT_EQ(layout.state, PackageLayout::Found) << layout.problem;
                ASSERT_EQ(layout.parts.size(), parts.size());
                EXPECT_EQ(layout.block.offset, program.size());
                // Carried parts follow the block in the file, in order; solid offsets count from 0
                // inside the decoded block. With kParts, Setup.ini is at 0, side.bmp at 34 and
                // setup.exe at 734; English.dat starts at the block's end, and empty.txt and
                // setup.zip both start 19 bytes later, since an empty part takes no room.
                std::uint64_t carriedAt = layout.block.offset + layout.block.size, solidAt = 0;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    EXPECT_EQ(layout.parts[i].name, parts[i].name);
                    EXPECT_EQ(layout.parts[i].size, parts[i].bytes.size());
                    EXPECT_EQ(layout.parts[i].solid, parts[i].solid);
                    std::uint64_t& at = parts[i].solid ? solidAt : carriedAt;
                    EXPECT_EQ(layout.parts[i].offset, at) << parts[i].name;
                    at += parts[i].bytes.size();
                }
                // The decoded size equals the sum of the solid parts, so no byte of the block lies
                // outside a part.
                EXPECT_EQ(layout.block.decodedSize, solidAt);
                EXPECT_EQ(partsRead(file, layout), bytesOf(parts));
            }
        }
    }
}

// A solid part is read only from the decoded block, and the block only when
// its bytes are the ones packed.
TEST(PackageOverlay, SolidPartsAreReadOnlyFromTheirBlock) {
    const std::string program = testProgram();
    const std::string packed = programWithPackage(program, kParts);
    PackageLayout layout = readPackageLayout(StringBytes(packed));
    ASSERT_EQ(layout.state, PackageLayout::Found) << layout.problem;
    StringSink sink;
    char buffer[64];
    // Setup.ini is solid, so copyPart must answer Damaged rather than copy file bytes.
    EXPECT_EQ(copyPart(StringBytes(packed), layout.parts[0], sink, buffer, sizeof buffer), PartCopy::Damaged);

    std::string decoded;
    ASSERT_TRUE(decodePackageBlock(StringBytes(packed), layout.block, decoded));
    EXPECT_FALSE(isWholeSolidPart(layout.parts[1], decoded)) << "a carried part";
    PackageBlock otherCrc = layout.block;
    otherCrc.crc ^= 1;
    // One flipped bit of the expected crc, or 4000 more decoded bytes than the stream holds, must
    // make decoding fail.
    EXPECT_FALSE(decodePackageBlock(StringBytes(packed), otherCrc, decoded));
    PackageBlock longer = layout.block;
    longer.decodedSize += 4000;
    EXPECT_FALSE(decodePackageBlock(StringBytes(packed), longer, decoded)) << "more than the stream holds";
}

TEST(PackageOverlay, AProgramWithoutPackageIsToldFromADamagedOne) {
    const std::string program = testProgram();
    const std::string packed = programWithPackage(program, kParts);
    // Up to seven zeros after the image, as a signing tool pads, still mean no package; eight
    // zeros, or any other byte, mean a damaged one.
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
    // The problem text is set exactly when the state is Damaged.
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
        // Every length from one byte past the program to one byte short of the file must be
        // Damaged, signed file included.
        for (std::size_t size = program.size() + 1; size < packed.size(); ++size) {
            const std::string cut = packed.substr(0, size);
            PackageLayout layout = readPackageLayout(StringBytes(cut));
            EXPECT_EQ(layout.state, PackageLayout::Damaged) << "cut to " << size << " bytes";
        }
        std::optional<ProgramLayout> signature = readProgramLayout(StringBytes(packed));
        // In the signed file the certificate table itself is not changed; every byte from the
        // program's end up to it is flipped by 0x20.
        const std::size_t signatureStart =
            signature->isSigned() ? static_cast<std::size_t>(signature->certificateOffset) : packed.size();
        for (std::size_t at = program.size(); at < signatureStart; ++at) {
            std::string changed = packed;
            changed[at] = static_cast<char>(changed[at] ^ 0x20);
            PackageLayout layout = readPackageLayout(StringBytes(changed));
            // A changed file may still report Found; it passes only if some part then fails to
            // read.
            bool whole = layout.state == PackageLayout::Found && !partsRead(changed, layout).empty();
            EXPECT_FALSE(whole) << "byte " << at << " changed";
        }
    }
}

TEST(PackageOverlay, PartNames) {
    // Refused: empty or absolute names, empty, dot or dot-dot segments, backslashes, a drive
    // colon, a trailing dot or space, device names with or without an extension, a question mark
    // or tab, and a broken UTF-8 sequence; CON1 and COMX pass.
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
    // Refused: a file that is not a program, a signed one, one that already carries a package, a
    // bad part name, and names that clash when case is ignored, whether as two files, a file and a
    // folder, or a solid and a carried part.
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
        {"a name twice, one solid", program, {{"Setup.ini", "a", true}, {"setup.ini", "b"}}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(programWithPackage(c.program, c.parts), std::invalid_argument) << c.what;
    }
}

TEST(PortableExecutable, AResourceIsFoundByItsNumbers) {
    for (bool wide : {true, false}) {
        TestProgramShape shape;
        shape.wide = wide;
        shape.resourceType = 10;
        shape.resourceId = kLauncherResourceId;
        shape.resourceBytes = "MZ the launcher " + std::string(1000, 'L');
        const std::string program = testProgram(shape);
        // Found by type and id in the plain and in the signed program; a wrong id, a wrong type or
        // a program without resources finds nothing.
        EXPECT_EQ(programResource(program, 10, kLauncherResourceId), shape.resourceBytes);
        EXPECT_EQ(programResource(signedLike(program), 10, kLauncherResourceId), shape.resourceBytes);
        EXPECT_FALSE(programResource(program, 10, kLauncherResourceId + 1));
        EXPECT_FALSE(programResource(program, 3, kLauncherResourceId));
        EXPECT_FALSE(programResource(testProgram(), 10, kLauncherResourceId)) << "no resources";
        // Cut inside the resource's bytes, or any byte of its directory
        // pointing elsewhere: never read out of place.
        EXPECT_FALSE(programResource(program.substr(0, program.size() - 1), 10, kLauncherResourceId));
        // The resource section is taken as the last one, padded to a multiple of 0x200, with its
        // 88-byte directory first: for 1016 bytes of resource, 88 + 1016 rounds up to 1536, so the
        // directory starts 1536 bytes before the end.
        const std::size_t directory = program.size() - ((88 + shape.resourceBytes.size() + 0x1FF) / 0x200 * 0x200);
        for (std::size_t at = directory; at < directory + 88; ++at) {
            std::string changed = program;
            changed[at] = static_cast<char>(changed[at] ^ 0x81);
            std::optional<std::string> found = programResource(changed, 10, kLauncherResourceId);
            // A changed directory byte may still find a resource, but never one with more bytes
            // than were put in.
            EXPECT_TRUE(!found || found->size() <= shape.resourceBytes.size()) << "byte " << at;
        }
    }
}

TEST(PortableExecutable, TheSignatureComesOffAsItWentOn) {
    for (bool wide : {true, false}) {
        TestProgramShape shape;
        shape.wide = wide;
        const std::string program = testProgram(shape);
        // When the program's size is a multiple of eight, 13 more bytes need 3 zeros of padding,
        // which unsignedProgram must drop along with the table.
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
        // Bytes after the certificate table, or bytes that are no program, make unsignedProgram
        // throw.
        EXPECT_THROW(unsignedProgram(signedLike(program) + "tail"), std::invalid_argument);
        EXPECT_THROW(unsignedProgram("not a program"), std::invalid_argument);
    }
}
