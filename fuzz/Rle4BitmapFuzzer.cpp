#include "FuzzSupport.h"
#include "base/display/Rle4Bitmap.h"

// The input is a bitmap resource as the programs carry it. A bitmap that
// decodes has a pixel for every place and only colours of its palette, and
// what follows its end of bitmap changes nothing; one that does not leaves
// nothing behind. The sanitizers catch any read or write out of bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IndexedPicture picture;
    const Rle4Result result = readRle4Bitmap(data, size, picture);
    if (result != Rle4Result::Decoded) {
        require(picture.indices.empty() && picture.width == 0 && picture.palette.empty(),
                "a refused bitmap leaves nothing behind");
        return 0;
    }
    require(picture.width > 0 && picture.height > 0, "a decoded bitmap has a size");
    require(picture.indices.size() == static_cast<std::size_t>(picture.width) * picture.height,
            "a decoded bitmap has a pixel for every place");
    for (std::uint8_t index : picture.indices)
        require(index < picture.palette.size(), "every pixel is a colour of the palette");

    std::vector<std::uint8_t> longer(data, data + size);
    longer.insert(longer.end(), {5, 0xff, 0, 0, 0, 2, 255, 255});
    IndexedPicture again;
    require(readRle4Bitmap(longer.data(), longer.size(), again) == Rle4Result::Decoded &&
                again.indices == picture.indices,
            "what follows the end of the bitmap changes nothing");
    return 0;
}
