/*
 * Splits out the lines of one bracketed section of a text with CRLF line ends.
 */
#include "LogSections.h"

std::vector<std::string> logSection(const std::string& text, const std::string& header) {
    std::vector<std::string> lines;
    std::string::size_type at = text.find(header + "\r\n");
    if (at == std::string::npos) {
        return lines;
    }
    at += header.size() + 2;
    // Lines are taken until one begins with '[' (the next header) or the text ends:
    // "[A]\r\nx\r\ny\r\n[B]" gives x and y for "[A]".
    while (at < text.size() && text[at] != '[') {
        std::string::size_type end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}
