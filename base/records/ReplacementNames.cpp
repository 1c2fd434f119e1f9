/*
 * Puts a rename line into WinInit.Ini text directly after the first exact "[Rename]\r\n".
 */
#include "base/records/ReplacementNames.h"

std::string insertRenameLine(const std::string& content, const std::string& target, const std::string& source) {
    static const std::string header = "[Rename]\r\n";
    std::string line = target + "=" + source + "\r\n";
    // Case and line ending must match; "[rename]" is not found and gets a new header.
    std::string::size_type at = content.find(header);
    if (at == std::string::npos) {
        return content + header + line;
    }
    std::string result = content;
    result.insert(at + header.size(), line);
    return result;
}
