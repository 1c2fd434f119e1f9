#pragma once

#include <string>
#include <vector>

// The known name an author most likely meant by a name setup does not know:
// the closest by a small edit distance (letter case, a letter left out, added,
// changed or two swapped), or the empty text when none is close.
std::string nearestName(const std::string& name, const std::vector<std::string>& known);

// The known name a name is a slip of: one a small edit away, letter case
// aside (not merely one that starts the same). A name so close is almost
// surely a typing mistake, which silently changes what setup does.
std::string closeName(const std::string& name, const std::vector<std::string>& known);
