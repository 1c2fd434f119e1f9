#pragma once

#include "base/system/SystemDetection.h"

#include <string>
#include <vector>

// The arguments of `setupkit plan` that make its preview this machine: a
// --set for every predefined folder, and for the folder the package is
// started from.
std::vector<std::string> planSettingsOf(const SystemFacts& facts, const std::string& packageFolder);
