#pragma once

#include <optional>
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
    // The installation ended: undone (stopped, or failed before its commit),
    // or installed with lines that failed or files left for the restart.
    void installationEnded(bool undone, bool linesFailed, bool restartNeeded);
    // The run shows windows: it ends with 0 whatever became of the
    // installation, so its last line says that too.
    void showsWindows() { withWindows = true; }
    // The last line: the exit code and what it means.
    void ended(int exitCode);

    const std::string& text() const { return report; }

private:
    std::string report;
    bool withWindows = false;
    // The outcome of the installation as a quiet run's exit code; none
    // while no installation has ended.
    std::optional<int> installation;
};

// What an exit code of setup means, in a few words.
const char* exitCodeMeaning(int exitCode);
