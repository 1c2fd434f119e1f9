/*
 * Builds the file that readPackageLayout expects. After checking the program and the names, it
 * appends the LZMA-encoded solid block, the as-is parts, the table, zero padding and the trailer.
 * Parts keep their given order in the solid bytes, in the file and in the table. That shared order
 * is what lets the reader's running offsets land on each part.
 */
#include "base/archive/BranchFilter.h"
#include "base/archive/LzmaEncoder.h"
#include "base/archive/PackageFormat.h"
#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"

#include <stdexcept>

using namespace package_format;

std::string programWithPackage(const std::string& program, const std::vector<PartBytes>& parts) {
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(program));
    if (!layout) {
        throw std::invalid_argument("no Windows program");
    }
    if (layout->isSigned()) {
        throw std::invalid_argument("a signed program: its signature must come off first");
    }
    if (layout->imageEnd != program.size()) {
        throw std::invalid_argument("a program that carries data after its image");
    }
    std::vector<std::string> names;
    std::string solid;
    for (const PartBytes& part : parts) {
        names.push_back(part.name);
        if (part.solid) {
            solid += part.bytes;
        }
    }
    if (parts.size() > kMaxParts || !namesHoldTogether(names)) {
        throw std::invalid_argument("a name that no part can carry, or one given twice");
    }
    // The cap applies to the raw solid bytes, which is the decoded size a reader holds in memory.
    if (solid.size() > kMaxSolidBlock) {
        throw std::invalid_argument("more solid parts than a block holds");
    }

    std::string block;
    if (!solid.empty()) {
        x86BranchesToAbsolute(reinterpret_cast<unsigned char*>(solid.data()), solid.size());
        block = lzmaEncode(reinterpret_cast<const unsigned char*>(solid.data()), solid.size());
    }
    std::string table;
    // With no solid parts the block is empty: size 0, the CRC of no bytes, and a decoded size of
    // 0, which the reader accepts together.
    putLe(table, block.size(), 8);
    // The block's CRC covers its encoded bytes, while each part's CRC covers its raw bytes.
    putLe(table, crcOf(block.data(), block.size()), 4);
    putLe(table, solid.size(), 8);
    std::string file = program + block;
    for (const PartBytes& part : parts) {
        if (!part.solid) {
            file += part.bytes;
        }
        putLe(table, part.name.size(), 2);
        table += part.name;
        putLe(table, part.bytes.size(), 8);
        putLe(table, crcOf(part.bytes.data(), part.bytes.size()), 4);
        putLe(table, part.solid ? 1 : 0, 1);
    }
    const std::uint64_t tableOffset = file.size();
    file += table;
    // Aligned here, a signing tool adds no padding of its own.
    file.append(static_cast<std::size_t>((kAlignment - (file.size() + kPackageTrailerSize) % kAlignment) % kAlignment),
                '\0');
    std::string trailer(kPackageMagic, sizeof kPackageMagic);
    putLe(trailer, tableOffset, 8);
    putLe(trailer, table.size(), 4);
    putLe(trailer, parts.size(), 4);
    putLe(trailer, crcOf(table.data(), table.size()), 4);
    // The last trailer field is the CRC of the 28 bytes before it.
    putLe(trailer, crcOf(trailer.data(), trailer.size()), 4);
    return file + trailer;
}
