#pragma once

#include <string>
#include <vector>

enum class Severity { Warning, Error };

// A problem of a setup where its author finds it: a file of the setup folder
// by its name there, and a line counted from 1 (0: the file as a whole).
struct Finding {
    Finding() = default;
    Finding(std::string file, int line, Severity severity, std::string message, std::string hint = "")
        : file(std::move(file)), line(line), severity(severity), message(std::move(message)), hint(std::move(hint)) {}

    std::string file;
    int line = 0;
    Severity severity = Severity::Error;
    std::string message;
    std::string hint; // what to write instead; empty where nothing helps

    bool operator==(const Finding& other) const {
        return file == other.file && line == other.line && severity == other.severity && message == other.message &&
               hint == other.hint;
    }
};

// The findings of a check as they are made.
class Findings {
public:
    void error(const std::string& file, int line, const std::string& message, const std::string& hint = "");
    void warning(const std::string& file, int line, const std::string& message, const std::string& hint = "");
    void add(Finding finding);

    // Grouped by file, in the order the files were first named, then by line;
    // findings of one line keep the order they were made in.
    std::vector<Finding> sorted() const;
    std::size_t count(Severity severity) const;

private:
    std::vector<Finding> all;
};
