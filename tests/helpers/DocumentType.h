#pragma once

#include <string>

// A file type whose files open with the command (the registry's
// "shell\open\command", "%1" standing for the file), registered for the
// machine while the object lives.
class DocumentType {
public:
    DocumentType(const std::string& extension, const std::string& openCommand);
    ~DocumentType();
    DocumentType(const DocumentType&) = delete;
    DocumentType& operator=(const DocumentType&) = delete;

private:
    std::string extension;
};
