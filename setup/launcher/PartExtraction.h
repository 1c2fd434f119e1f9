#pragma once

#include "base/archive/PackageOverlay.h"

#include <windows.h>

#include <string>

// How the extraction of a one file's parts ended.
struct Extraction {
    enum Outcome {
        Whole,       // every part written, each checked
        Damaged,     // a part's bytes are not what was packed; `problem` says which
        WriteFailed, // a folder or file could not be made or written; `error` is the system's
    };
    Outcome outcome = Whole;
    std::string problem;
    DWORD error = 0;
};

// Decodes the solid block and writes every part of the layout into the
// folder under its name, subfolders made for the "/" in it. What was written
// stays when this fails: the folder's owner removes it.
Extraction extractParts(const ByteSource& file, const PackageLayout& layout, const std::wstring& folder);
