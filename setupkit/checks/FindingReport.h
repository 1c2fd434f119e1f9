#pragma once

#include "setupkit/checks/Finding.h"

#include <string>
#include <vector>

// The findings as a compiler writes its diagnostics, one a line:
// "folder/Setup.ini:12: error: message", the hint on a "note:" line below,
// and a count at the end. `folder` is put in front of every file name as
// the author gave it.
std::string findingsText(const std::vector<Finding>& findings, const std::string& folder);

// The same findings as JSON lines, one object a line with the members file,
// line, severity, message and hint (the empty text when there is none), for
// editors and CI.
std::string findingsJson(const std::vector<Finding>& findings, const std::string& folder);
