#pragma once

#include "engine/RecordHandler.h"

#include <string>

// Carries out the lines of INI_FILES: "file,section,key,value" sets one key.
// Fields hold no escaped commas; empty fields are written as empty texts, so a
// line never deletes a key or a section. Nothing is logged or reported.
class IniFileHandler : public RecordHandler {
public:
    bool install(const std::string& line) override;
};
