#pragma once

#include "base/script/IniDocument.h"

#include <string>

// A setup script or language file, read whole from disk when it is made.
class IniReader : public IniDocument {
public:
    // Throws FileException (the file name as given, "Can not open file") when
    // the file cannot be opened. A short read is not reported: the text read
    // so far is what the file holds.
    IniReader(const std::string& folder, const std::string& fileName);
};
