#include "base/text/CommaEscapes.h"

void unescapeCommas(std::string& text) {
    static const std::string escape = "&comma;";
    std::string::size_type at = 0;
    while ((at = text.find(escape, at)) != std::string::npos) {
        text.replace(at, escape.size(), ",");
        // Resume after the inserted comma so the output is not read again.
        ++at;
    }
}

void escapeCommas(std::string& text) {
    std::string::size_type at = 0;
    while ((at = text.find(',', at)) != std::string::npos) {
        text.replace(at, 1, "&comma;");
        at += 7;
    }
}
