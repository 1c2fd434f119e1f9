#include "FuzzSupport.h"
#include "base/archive/BranchFilter.h"
#include "base/archive/LzmaDecoder.h"
#include "base/archive/LzmaEncoder.h"

#include <string>
#include <vector>

// The input twice. As a stream, its first two bytes the size asked for:
// decoding never reads or writes out of place (the sanitizers watch), and
// a stream that decodes does so again to the same bytes. As bytes: encoded
// and decoded they come back, and so do they through the branch filter both
// ways.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 2) {
        const std::size_t asked = static_cast<std::size_t>(data[0] | data[1] << 8);
        std::vector<unsigned char> out(asked), again(asked);
        if (lzmaDecode(data + 2, size - 2, out.data(), out.size())) {
            require(lzmaDecode(data + 2, size - 2, again.data(), again.size()) && again == out,
                    "a stream decodes the same every time");
        }
    }
    const std::string stream = lzmaEncode(data, size);
    std::vector<unsigned char> out(size);
    require(lzmaDecode(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), out.data(), size) &&
                std::equal(out.begin(), out.end(), data),
            "encoded bytes decode to themselves");
    std::vector<unsigned char> filtered(data, data + size);
    x86BranchesToAbsolute(filtered.data(), filtered.size());
    x86BranchesToRelative(filtered.data(), filtered.size());
    require(std::equal(filtered.begin(), filtered.end(), data), "the branch filter undoes itself");
    return 0;
}
