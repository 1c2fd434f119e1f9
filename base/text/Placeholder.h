#pragma once

#include <string>

// The text with its first "%1" replaced by the value; later ones stay.
std::string replaceFirstPlaceholder(const std::string& text, const std::string& value);
