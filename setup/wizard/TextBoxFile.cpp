/*
 * Reads a text file for a page's text box and returns it as UTF-8, cut at the first NUL. The first
 * bytes choose the decoding: FF FE means UTF-16 little-endian, a UTF-8 mark means UTF-8, and
 * anything else goes through the codec in the given code page. loadTextBox takes the path from a
 * script variable and swallows FileException, so a file that cannot be read leaves the box as it
 * was.
 */
#include "setup/wizard/TextBoxFile.h"

#include "base/failure/FileException.h"
#include "base/script/SetupContext.h"
#include "base/system/WholeFile.h"
#include "base/text/Utf8.h"
#include "base/ui/DialogControl.h"

namespace {

// Starts at byte 2 to skip the FF FE mark and pairs bytes low byte first. An odd last byte is
// dropped, and text that fromUtf16 refuses gives an empty string. For example, FF FE 41 00 42 00
// 00 00 43 00 gives "AB".
std::string utf16Text(const std::string& bytes) {
    std::u16string wide;
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
        if (unit == u'\0') {
            break;
        }
        wide += unit;
    }
    if (std::optional<std::string> text = utf8::fromUtf16(wide)) {
        return *text;
    }
    return std::string();
}

std::string upToNul(const std::string& bytes, std::size_t from) {
    const std::string::size_type end = bytes.find('\0', from);
    return bytes.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

} // namespace

std::string readTextFile(const std::string& path, const TextCodec& codec, unsigned codePage) {
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes)
        throw FileException(path, FileException::CannotOpen);
    // Tried before the UTF-8 mark. A file shorter than two bytes fails this comparison and goes on
    // to the other cases.
    if (bytes->compare(0, 2, "\xFF\xFE") == 0)
        return utf16Text(*bytes);
    if (utf8::startsWithMark(*bytes))
        return utf8::replaceInvalid(upToNul(*bytes, utf8::kMarkSize));
    return codec.decode(upToNul(*bytes, 0), codePage);
}

void loadTextBox(SetupContext& context, const DialogControl& box, const char* pathVariable) {
    std::string path = context.getVariable(pathVariable);
    if (path.empty())
        return;
    try {
        box.setText(readTextFile(path, context.textCodec(), context.languageCodePage()));
    } catch (const FileException&) {
        // The page shows without the text rather than not at all.
    }
}
