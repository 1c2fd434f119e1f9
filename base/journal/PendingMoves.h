#pragma once

#include <string>
#include <vector>

// The system's list of moves at the next restart (PendingFileRenameOperations,
// a list of UTF-16 strings): pairs of a source, "\??\" before its path, and
// a target, "!\??\" before it to replace a file that exists, or empty to
// delete the source.
std::vector<std::u16string> pendingMoveStrings(const std::u16string& multiString);
std::u16string pendingMoveMultiString(const std::vector<std::u16string>& strings);

// The list without the pairs whose source is the path (its letters compared
// without regard to ASCII case, as the file system does); the number of
// pairs taken out.
std::size_t withdrawPendingMove(std::vector<std::u16string>& strings, const std::u16string& source);
