/*
 * Finds and checks the package appended to a launching program, and decodes and checks its parts.
 * readPackageLayout bounds the package by the program's headers and signature, then finds the
 * trailer behind its zero padding. It walks the table with two running offsets: one in the file
 * for parts carried as they are, one in the decoded block for solid parts. The layout is accepted
 * only when each offset reaches exactly the end of its region. decodePackageBlock with
 * isWholeSolidPart, and copyPart, then check the parts' bytes against the CRCs in the layout.
 */
#include "base/archive/PackageOverlay.h"

#include "base/archive/BranchFilter.h"
#include "base/archive/LzmaDecoder.h"
#include "base/archive/PackageFormat.h"
#include "base/archive/PortableExecutable.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace package_format;

struct Trailer {
    std::uint64_t start = 0;
    std::uint64_t tableOffset = 0;
    std::uint32_t tableSize = 0;
    std::uint32_t partCount = 0;
    std::uint32_t tableCrc = 0;
};

// The trailer before `end`, where fewer than eight zeros may follow it.
bool findTrailer(const ByteSource& file, std::uint64_t imageEnd, std::uint64_t end, Trailer& trailer) {
    // Tries padding of 0 to 7 bytes. It takes the first case where the 32 bytes ending that far
    // before end carry the magic and their own CRC, and only zeros follow them.
    for (std::uint64_t zeros = 0; zeros < kAlignment; ++zeros) {
        // Stops once the trailer would reach back into the image: with imageEnd 4096, end 4130 and
        // 3 zeros, its start would be 4095.
        if (end < imageEnd + kPackageTrailerSize + zeros) {
            return false;
        }
        const std::uint64_t start = end - zeros - kPackageTrailerSize;
        unsigned char bytes[kPackageTrailerSize];
        if (!file.read(start, bytes, sizeof bytes) || !allZero(file, start + kPackageTrailerSize, end)) {
            continue;
        }
        // The last four trailer bytes hold the CRC of the 28 before them; the other fields sit at
        // 8 (table offset), 16, 20 and 24.
        if (std::memcmp(bytes, kPackageMagic, sizeof kPackageMagic) != 0 ||
            crcOf(bytes, kPackageTrailerSize - 4) != le(bytes + 28, 4)) {
            continue;
        }
        trailer.start = start;
        trailer.tableOffset = le(bytes + 8, 8);
        trailer.tableSize = static_cast<std::uint32_t>(le(bytes + 16, 4));
        trailer.partCount = static_cast<std::uint32_t>(le(bytes + 20, 4));
        trailer.tableCrc = static_cast<std::uint32_t>(le(bytes + 24, 4));
        return true;
    }
    return false;
}

PackageLayout damaged(const char* problem) {
    PackageLayout layout;
    layout.state = PackageLayout::Damaged;
    layout.problem = problem;
    return layout;
}

} // namespace

PackageLayout readPackageLayout(const ByteSource& file) {
    std::optional<ProgramLayout> program = readProgramLayout(file);
    if (!program) {
        return damaged("it is no whole Windows program");
    }
    // readProgramLayout keeps imageEnd within the file, and a signature is accepted only from
    // imageEnd on, so end - imageEnd below cannot wrap.
    std::uint64_t end = file.size();
    if (program->isSigned()) {
        if (program->certificateOffset < program->imageEnd ||
            program->certificateOffset + program->certificateSize > file.size()) {
            return damaged("its signature is cut short");
        }
        if (program->certificateOffset + program->certificateSize < file.size()) {
            return damaged("something was added after its signature");
        }
        end = program->certificateOffset;
    }
    // A program alone; a signing tool may have padded it with zeros.
    if (end - program->imageEnd < kAlignment && allZero(file, program->imageEnd, end)) {
        return PackageLayout();
    }

    Trailer trailer;
    if (!findTrailer(file, program->imageEnd, end, trailer)) {
        return damaged("the end of its package is missing or changed");
    }
    // The table must lie between the image and the trailer, with fewer than eight bytes after it,
    // all zeros. The size and count limits bound what is read and allocated: kMaxTableSize comes
    // to 880660 bytes.
    if (trailer.tableSize > kMaxTableSize || trailer.partCount > kMaxParts || trailer.tableOffset < program->imageEnd ||
        trailer.tableOffset > trailer.start || trailer.start - trailer.tableOffset < trailer.tableSize ||
        trailer.start - trailer.tableOffset - trailer.tableSize >= kAlignment ||
        !allZero(file, trailer.tableOffset + trailer.tableSize, trailer.start)) {
        return damaged("the table of its package is out of place");
    }
    std::string table(trailer.tableSize, '\0');
    if (!file.read(trailer.tableOffset, table.data(), table.size()) ||
        crcOf(table.data(), table.size()) != trailer.tableCrc) {
        return damaged("the table of its package was changed");
    }

    PackageLayout layout;
    layout.state = PackageLayout::Found;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(table.data());
    if (table.size() < kBlockEntrySize) {
        return damaged("the table of its package is out of place");
    }
    PackageBlock& block = layout.block;
    // The block always starts right at the image's end, so the table holds no offset for it.
    block.offset = program->imageEnd;
    block.size = le(bytes, 8);
    block.crc = static_cast<std::uint32_t>(le(bytes + 8, 4));
    block.decodedSize = le(bytes + 12, 8);
    // The block must fit before the table, and an empty block must decode to nothing while a
    // non-empty one decodes to something.
    if (block.size > trailer.tableOffset - block.offset || block.decodedSize > kMaxSolidBlock ||
        (block.size == 0) != (block.decodedSize == 0)) {
        return damaged("the table of its package is out of place");
    }
    std::uint64_t offset = block.offset + block.size;
    std::uint64_t solidOffset = 0;
    std::size_t at = kBlockEntrySize;
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < trailer.partCount; ++i) {
        // Each test compares what is left of the table with what the entry needs, so at never
        // passes table.size() and nothing wraps.
        if (table.size() - at < 2) {
            return damaged("the table of its package is out of place");
        }
        const std::size_t nameSize = static_cast<std::size_t>(le(bytes + at, 2));
        if (table.size() - at < kEntryFixedSize + nameSize) {
            return damaged("the table of its package is out of place");
        }
        PackagePart part;
        part.name = table.substr(at + 2, nameSize);
        part.size = le(bytes + at + 2 + nameSize, 8);
        part.crc = static_cast<std::uint32_t>(le(bytes + at + 2 + nameSize + 8, 4));
        const unsigned carried = bytes[at + 2 + nameSize + 12];
        at += kEntryFixedSize + nameSize;
        if (carried > 1) {
            return damaged("the table of its package is out of place");
        }
        part.solid = carried == 1;
        // next refers to the running offset of the region this part lies in, and end is that
        // region's limit.
        std::uint64_t& next = part.solid ? solidOffset : offset;
        const std::uint64_t end = part.solid ? block.decodedSize : trailer.tableOffset;
        // next never exceeds end, so end - next cannot wrap: a 10-byte solid part at solidOffset
        // 95 of a block decoding to 100 is refused.
        if (part.size > end - next) {
            return damaged("the table of its package is out of place");
        }
        part.offset = next;
        next += part.size;
        names.push_back(part.name);
        layout.parts.push_back(std::move(part));
    }
    // Every table byte must be used, the as-is parts must end right at the table, and the solid
    // parts must fill the decoded block. For example, with a 100-byte block at 4096 and as-is
    // parts of 10 and 20 bytes, the table must start at 4226.
    if (at != table.size() || offset != trailer.tableOffset || solidOffset != block.decodedSize) {
        return damaged("the table of its package is out of place");
    }
    if (!namesHoldTogether(names)) {
        return damaged("its package names a file it cannot hold");
    }
    return layout;
}

bool decodePackageBlock(const ByteSource& file, const PackageBlock& block, std::string& decoded) {
    // The caps are checked before any allocation, whatever size the table gave.
    if (block.decodedSize > kMaxSolidBlock || block.size > kMaxSolidBlock * 2) {
        return false;
    }
    std::string encoded(static_cast<std::size_t>(block.size), '\0');
    if (!file.read(block.offset, encoded.data(), encoded.size()) ||
        crcOf(encoded.data(), encoded.size()) != block.crc) {
        return false;
    }
    decoded.assign(static_cast<std::size_t>(block.decodedSize), '\0');
    // An empty block still had its CRC checked, against the CRC of no bytes, and decodes to an
    // empty string.
    if (block.size == 0) {
        return true;
    }
    unsigned char* out = reinterpret_cast<unsigned char*>(decoded.data());
    if (!lzmaDecode(reinterpret_cast<const unsigned char*>(encoded.data()), encoded.size(), out, decoded.size())) {
        return false;
    }
    // Turns back the branch conversion the writer applied before encoding.
    x86BranchesToRelative(out, decoded.size());
    return true;
}

bool isWholeSolidPart(const PackagePart& part, const std::string& decoded) {
    // The offset is checked first so that decoded.size() - part.offset cannot wrap.
    return part.solid && part.offset <= decoded.size() && part.size <= decoded.size() - part.offset &&
           crcOf(decoded.data() + part.offset, static_cast<std::size_t>(part.size)) == part.crc;
}

PartCopy copyPart(const ByteSource& file, const PackagePart& part, EntrySink& sink, char* buffer,
                  std::size_t bufferSize) {
    if (part.solid) {
        return PartCopy::Damaged;
    }
    std::uint32_t crc = 0;
    // Each step reads at most bufferSize bytes and hands them to the sink once their CRC is taken;
    // a refused write ends the copy at once.
    for (std::uint64_t done = 0; done < part.size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, part.size - done));
        if (!file.read(part.offset + done, buffer, count)) {
            return PartCopy::Damaged;
        }
        crc = crcOf(buffer, count, crc);
        if (!sink.write(buffer, count)) {
            return PartCopy::SinkFailed;
        }
        done += count;
    }
    // A part of no bytes is Whole only when its CRC is 0, the CRC of nothing.
    return crc == part.crc ? PartCopy::Whole : PartCopy::Damaged;
}
