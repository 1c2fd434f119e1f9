#include "FuzzSupport.h"
#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"
#include "helpers/TestProgram.h"

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

// Two readings of the input. As a file: whatever the reader makes of it, the
// solid block lies at the image's end and the parts carried as they are one
// after the other from the block's end, within the file, the solid parts one
// after the other within the decoded block, all under names a folder can
// hold, and a part read as whole has exactly its size and CRC. As a list of
// parts ("name\0bytes\0" pairs, every other one solid): packed after a
// program, they read back exactly, plain and signed; a list that cannot be
// packed names something no part can carry.
namespace {

struct CountingSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        written += size;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
        return true;
    }
    std::uint64_t written = 0;
    uLong crc = crc32(0, nullptr, 0);
};

void checkReading(const std::string& file) {
    StringBytes bytes(file);
    PackageLayout layout = readPackageLayout(bytes);
    require(layout.state == PackageLayout::Damaged || layout.problem.empty(), "only a damaged file has a problem");
    require(layout.state != PackageLayout::Damaged || !layout.problem.empty(), "a damaged file says what is wrong");
    if (layout.state != PackageLayout::Found) {
        require(layout.parts.empty(), "no parts without a package");
        return;
    }
    std::optional<ProgramLayout> program = readProgramLayout(bytes);
    require(program.has_value(), "a package follows a program");
    require(layout.block.offset == program->imageEnd, "the block lies at the image's end");
    require(layout.block.size <= file.size() - layout.block.offset, "the block lies within the file");
    std::string decoded;
    const bool decodes = decodePackageBlock(bytes, layout.block, decoded);
    require(!decodes || decoded.size() == layout.block.decodedSize, "a block decodes to its size");
    std::uint64_t next = layout.block.offset + layout.block.size, nextSolid = 0;
    char buffer[512];
    for (const PackagePart& part : layout.parts) {
        require(isPartName(part.name), "a part's name is one a folder can hold");
        if (part.solid) {
            require(part.offset == nextSolid, "solid parts lie one after the other in the block");
            require(part.size <= layout.block.decodedSize - part.offset, "a solid part lies within the block");
            nextSolid = part.offset + part.size;
            if (decodes && isWholeSolidPart(part, decoded)) {
                require(crc32(0, reinterpret_cast<const Bytef*>(decoded.data() + part.offset),
                              static_cast<uInt>(part.size)) == part.crc,
                        "a whole solid part has its CRC");
            }
            continue;
        }
        require(part.offset == next, "carried parts lie one after the other from the block's end");
        require(part.size <= file.size() - part.offset, "a part lies within the file");
        next = part.offset + part.size;
        CountingSink sink;
        if (copyPart(bytes, part, sink, buffer, sizeof buffer) == PartCopy::Whole) {
            require(sink.written == part.size && sink.crc == part.crc, "a whole part has its size and CRC");
        }
    }
}

std::string signedLike(const std::string& program) {
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(program));
    std::string bytes = program + std::string((8 - program.size() % 8) % 8, '\0');
    const std::string table(24, 'S');
    for (int i = 0; i < 4; ++i) {
        bytes[layout->securityEntryOffset + i] = static_cast<char>(bytes.size() >> (8 * i) & 0xFF);
        bytes[layout->securityEntryOffset + 4 + i] = static_cast<char>(table.size() >> (8 * i) & 0xFF);
    }
    return bytes + table;
}

std::string folded(std::string name) {
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name;
}

// Names clash when Windows takes them for the same file, or one for the
// folder of the other.
bool packable(const std::vector<PartBytes>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!isPartName(parts[i].name)) {
            return false;
        }
        for (std::size_t j = 0; j < parts.size(); ++j) {
            const std::string a = folded(parts[i].name), b = folded(parts[j].name);
            if ((i != j && a == b) || startsWith(b, a + "/")) {
                return false;
            }
        }
    }
    return true;
}

void checkRoundTrip(const std::string& input) {
    std::vector<std::string> fields = splitAt(input, '\0');
    std::vector<PartBytes> parts;
    for (std::size_t i = 0; i + 1 < fields.size() && parts.size() < 64; i += 2) {
        parts.push_back({fields[i], fields[i + 1], parts.size() % 2 == 0});
    }
    static const std::string program = testProgram();
    std::string packed;
    try {
        packed = programWithPackage(program, parts);
    } catch (const std::invalid_argument&) {
        require(!packable(parts), "only a bad name or a clash of names is refused");
        return;
    }
    require(packable(parts), "a bad name or a clash of names is refused");
    for (const std::string& file : {packed, signedLike(packed)}) {
        StringBytes bytes(file);
        PackageLayout layout = readPackageLayout(bytes);
        require(layout.state == PackageLayout::Found, "a packed program reads as one");
        require(layout.parts.size() == parts.size(), "every part comes back");
        char buffer[512];
        std::string decoded;
        require(decodePackageBlock(bytes, layout.block, decoded), "the packed block decodes");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            require(layout.parts[i].name == parts[i].name, "a part keeps its name");
            if (parts[i].solid) {
                require(isWholeSolidPart(layout.parts[i], decoded) &&
                            decoded.compare(static_cast<std::size_t>(layout.parts[i].offset),
                                            static_cast<std::size_t>(layout.parts[i].size), parts[i].bytes) == 0,
                        "a solid part comes back as it was");
                continue;
            }
            CountingSink sink;
            require(copyPart(bytes, layout.parts[i], sink, buffer, sizeof buffer) == PartCopy::Whole,
                    "a packed part reads whole");
            require(sink.written == parts[i].bytes.size(), "a part keeps its size");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input = inputText(data, size);
    checkReading(input);
    checkRoundTrip(input);
    return 0;
}
