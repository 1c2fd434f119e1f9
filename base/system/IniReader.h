#pragma once

#include "base/script/IniDocument.h"

#include <string>

// A setup script or language file, read whole from disk when it is made.
class IniReader : public IniDocument {
public:
    // Throws FileException (the file name as given, "Can not open file") when
    // the file cannot be opened.
    IniReader(const std::string& folder, const std::string& fileName);

private:
    static std::string readFile(const std::string& folder, const std::string& fileName);
};
