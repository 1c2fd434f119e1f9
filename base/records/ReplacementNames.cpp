#include "base/records/ReplacementNames.h"

#include <cstdio>

namespace {

std::string numbered(int n) {
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%03d", n);
    return digits;
}

} // namespace

std::string sideName(const std::string& target, const std::function<bool(const std::string&)>& exists) {
    constexpr int kLastNumber = 998;
    std::string::size_type marker = target.rfind("dll");
    auto candidate = [&](int n) {
        if (marker == std::string::npos) {
            return target + "." + numbered(n);
        }
        std::string name = target;
        name.replace(marker, 3, numbered(n));
        return name;
    };
    for (int n = 1; n < kLastNumber; ++n) {
        std::string name = candidate(n);
        if (!exists(name)) {
            return name;
        }
    }
    return candidate(kLastNumber);
}

std::string insertRenameLine(const std::string& content, const std::string& target, const std::string& source) {
    static const std::string header = "[Rename]\r\n";
    std::string line = target + "=" + source + "\r\n";
    std::string::size_type at = content.find(header);
    if (at == std::string::npos) {
        return content + header + line;
    }
    std::string result = content;
    result.insert(at + header.size(), line);
    return result;
}
