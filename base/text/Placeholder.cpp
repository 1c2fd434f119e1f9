/*
 * Replaces only the first "%1"; the inserted value is never searched again.
 */
#include "base/text/Placeholder.h"

std::string replaceFirstPlaceholder(const std::string& text, const std::string& value) {
    std::string result = text;
    std::string::size_type at = result.find("%1");
    if (at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}
