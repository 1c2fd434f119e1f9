/*
 * Builds the text of the run report line by line as events come in; installationEnded keeps the
 * outcome that ended reads later when a run with windows exits.
 */
#include "setup/logic/RunReport.h"

#include "setup/logic/CommandLine.h"

void RunReport::lineDone(const char* section, const std::string& line, bool carriedOut,
                         const std::vector<std::string>& reasons) {
    if (carriedOut) {
        report += std::string("done [") + section + "]: " + line + "\r\n";
        return;
    }
    // A failure without reasons still gets one line; one with several reasons gets a line for
    // each, repeating section and record line.
    if (reasons.empty()) {
        report += std::string("failed [") + section + "]: " + line + "\r\n";
        return;
    }
    for (const std::string& reason : reasons) {
        report += std::string("failed (") + reason + ") [" + section + "]: " + line + "\r\n";
    }
}

void RunReport::note(const std::string& text) {
    report += text + "\r\n";
}

void RunReport::installationEnded(bool undone, bool linesFailed, bool restartNeeded) {
    if (undone) {
        note("the installation was stopped and undone");
        installation = SetupFailed;
        return;
    }
    // The quiet run's exit code for this outcome is kept for ended.
    installation = installedExitCode(linesFailed, restartNeeded);
}

void RunReport::ended(int exitCode) {
    std::string meaning = exitCodeMeaning(exitCode);
    // A windowed run that exits with SetupInstalled reports the kept outcome instead, or that
    // nothing was installed when none was kept.
    if (withWindows && exitCode == SetupInstalled) {
        meaning =
            "setup ended; " + std::string(installation ? exitCodeMeaning(*installation) : "nothing was installed");
    }
    report += "exit code " + std::to_string(exitCode) + ": " + meaning + "\r\n";
}

const char* exitCodeMeaning(int exitCode) {
    switch (exitCode) {
    case SetupInstalled:
        return "installed";
    case SetupLinesFailed:
        return "installed, but lines could not be carried out (error.log lists them)";
    case SetupRestartNeeded:
        return "installed; Windows must restart to replace files in use";
    case SetupAnotherRunning:
        return "another installation is running: nothing was changed";
    case SetupFailed:
        return "not installed: nothing of the installation stays";
    default:
        return "ended";
    }
}
