#pragma once

#include <string>
#include <vector>

// The lines of one section ("[APPFILES]") of a setup.log text, in file order.
std::vector<std::string> logSection(const std::string& text, const std::string& header);
