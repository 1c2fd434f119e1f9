#include "base/log/LogEncoding.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <optional>
#include <vector>

namespace {

// The lines of a text with the CR LF that ends each (the last may have
// none), so that joining them gives the text back.
std::vector<std::string> splitKeepingEnds(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find("\r\n", start);
        end = end == std::string::npos ? text.size() : end + 2;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string withoutEnd(const std::string& line) {
    return line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0 ? line.substr(0, line.size() - 2) : line;
}

bool isHeader(const std::string& line) {
    return !line.empty() && line[0] == '[';
}

// The code page of each line: in setup.log the [COMMON] section's lines take
// the one its "CodePage=" line names; every other line the system's. The
// key and its number are ASCII, so they read the same in either form.
std::vector<unsigned> codePagesOf(const std::vector<std::string>& lines, LogFormat format) {
    std::vector<unsigned> pages(lines.size(), codepage::kSystem);
    if (format != LogFormat::Sections) {
        return pages;
    }
    const std::string declaration = std::string(codepage::kKey) + "=";
    bool inCommon = false;
    std::vector<std::size_t> common;
    unsigned commonPage = codepage::kSystem;
    bool declared = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = withoutEnd(lines[i]);
        if (isHeader(line)) {
            inCommon = line == "[COMMON]";
            continue;
        }
        if (!inCommon) {
            continue;
        }
        common.push_back(i);
        if (!declared && line.compare(0, declaration.size(), declaration) == 0) {
            declared = true;
            commonPage = codepage::parse(line.substr(declaration.size())).value_or(codepage::kSystem);
        }
    }
    for (std::size_t i : common) {
        pages[i] = commonPage;
    }
    return pages;
}

} // namespace

std::string encodeLog(const std::string& text, LogFormat format, const TextCodec& codec) {
    const std::vector<std::string> lines = splitKeepingEnds(text);
    const std::vector<unsigned> pages = codePagesOf(lines, format);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string> encoded =
            utf8::isAscii(lines[i]) ? std::optional<std::string>(lines[i]) : codec.encode(lines[i], pages[i]);
        if (!encoded) {
            return std::string(utf8::kMark) + text;
        }
        bytes += *encoded;
    }
    return bytes;
}

std::string decodeLog(const std::string& bytes, LogFormat format, const TextCodec& codec) {
    if (utf8::startsWithMark(bytes)) {
        return utf8::replaceInvalid(bytes.substr(utf8::kMarkSize));
    }
    const std::vector<std::string> lines = splitKeepingEnds(bytes);
    const std::vector<unsigned> pages = codePagesOf(lines, format);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += utf8::isAscii(lines[i]) ? lines[i] : codec.decode(lines[i], pages[i]);
    }
    return text;
}
