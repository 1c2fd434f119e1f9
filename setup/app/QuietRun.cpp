#include "setup/app/QuietRun.h"

#include "base/script/SetupContext.h"
#include "base/system/FailureReport.h"
#include "base/system/Process.h"
#include "setup/engine/InstallObserver.h"
#include "setup/engine/InstallerThread.h"
#include "setup/logic/CommandLine.h"

#include <mutex>

namespace {

// Hears the installer thread, which calls while the run waits for it: the
// report is the run's only output. The lines reach it through the process's
// line recorder, as in every run with a log.
class ReportingObserver : public InstallObserver {
public:
    explicit ReportingObserver(RunReport& report) : report(report) {}

    void progressRange(int) override {}
    void stepDone() override {}
    void showStatus(const std::string&) override {}
    void undoStarted(int steps) override {
        std::lock_guard<std::mutex> lock(guard);
        report.note("undoing the changes made so far (" + std::to_string(steps) + " steps)");
    }
    void stepUndone() override {}
    void recordsDone() override {}
    void finished() override {}

private:
    RunReport& report;
    std::mutex guard;
};

} // namespace

int runQuietly(SetupContext& context, RunReport& report) {
    if (std::optional<ProgramCommand> before = context.programBeforeInstall()) {
        runProgramCommand(*before);
    }
    ReportingObserver observer(report);
    std::unique_ptr<InstallerThread> installer = startInstallation(context, observer);
    installer->join();
    const bool restart = installer->work().restartNeeded();
    const bool linesFailed = installer->work().linesFailed();
    const bool undone = installer->work().undone();
    std::exception_ptr failure = installer->work().failure();
    installer.reset();
    if (failure) {
        std::rethrow_exception(failure); // reported as every failure of the run is
    }
    if (undone) {
        return SetupFailed; // the report says so, told by the run's recorder
    }
    if (restart) {
        report.note("files in use are replaced at the next restart; Windows was not restarted");
    }
    return installedExitCode(linesFailed, restart);
}
