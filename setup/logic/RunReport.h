#pragma once

#include <string>
#include <vector>

// The log a deployment tool asks for with "-l": one line for each record
// line with what became of it, each failure with its reason, and how the run
// ended with its exit code. English whatever the language of the run, so
// that a script can read it; the record line comes last on its line, as it
// may hold anything.
class RunReport {
public:
    void lineDone(const char* section, const std::string& line, bool carriedOut,
                  const std::vector<std::string>& reasons);
    // A line of its own about the run: a refusal, a failure, the undoing.
    void note(const std::string& text);
    // The last line: the exit code and what it means.
    void ended(int exitCode);

    const std::string& text() const { return report; }

private:
    std::string report;
};

// What an exit code of setup means, in a few words.
const char* exitCodeMeaning(int exitCode);
