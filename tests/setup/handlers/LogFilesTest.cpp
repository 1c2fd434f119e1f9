/*
 * Tests saveUninstallLog and saveErrorList, which write an UninstallLog's text and an ErrorList's
 * lines to files in their folders. The uninstall log is written at most once per log object, and a
 * disabled log writes nothing. An error list with no entries leaves an earlier file alone, while
 * one with entries also adds error.log to the linked log's [APPFILES] section. A folder that does
 * not exist makes either save throw FileException with the DiskFull code and the full file name.
 */
#include "setup/handlers/LogFiles.h"
#include "base/failure/FileException.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Runs write and returns the FileException it throws; if nothing is thrown the test is marked
// failed and an empty exception is returned so callers can still read its fields.
template <class Write> FileException failureOf(Write write) {
    try {
        write();
    } catch (const FileException& e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return FileException("", 0);
}

} // namespace

TEST(LogFiles, UninstallLogIsWrittenOnceAsItsText) {
    TempFolder temp;
    UninstallLog log(temp.path(), "setup.log", false);
    log.addCommon("Application_Name=Tool");
    log.addEntry(InstalledFile, temp / "tool.exe");
    saveUninstallLog(log);
    EXPECT_EQ(readFile(temp / "setup.log"), log.text());

    // Written once: later entries of a finished run do not reach the file.
    log.addEntry(InstalledFile, temp / "late.txt");
    saveUninstallLog(log);
    EXPECT_EQ(readFile(temp / "setup.log").find("late.txt"), std::string::npos);
}

TEST(LogFiles, DisabledLogLeavesAnEarlierFileAlone) {
    TempFolder temp;
    writeFile(temp / "setup.log", "earlier");
    // The third argument true disables the log: entries are still added, yet the earlier file must
    // keep its contents.
    UninstallLog log(temp.path(), "setup.log", true);
    log.addCommon("x");
    log.addEntry(InstalledFile, "y");
    saveUninstallLog(log);
    EXPECT_EQ(readFile(temp / "setup.log"), "earlier");
}

TEST(LogFiles, UnwritableLogReportsTheDiskFullOnce) {
    TempFolder temp;
    UninstallLog log(temp / "missing", "setup.log", false);
    FileException failure = failureOf([&] { saveUninstallLog(log); });
    EXPECT_EQ(failure.fileName, temp / "missing\\setup.log");
    EXPECT_EQ(failure.code, FileException::DiskFull);
    // After a failed save this call must not throw again; it runs outside failureOf, so any
    // exception fails the test.
    saveUninstallLog(log); // not tried again
}

TEST(LogFiles, ErrorListIsWrittenAndRecorded) {
    TempFolder temp;
    UninstallLog log(temp / "x", "setup.log", false);
    // The log's own folder is never created; the log only collects the path of error.log, seen in
    // its text below.
    ErrorList errors(temp.path(), &log);
    errors.addError("Invalid major key:", "HKXX");
    errors.addError("Cannot create key:SOFTWARE\\A");
    saveErrorList(errors);
    // Each entry is its two parts joined with nothing between, followed by CRLF.
    EXPECT_EQ(readFile(temp / "error.log"), "Invalid major key:HKXX\r\nCannot create key:SOFTWARE\\A\r\n");
    EXPECT_NE(log.text().find("[APPFILES]\r\n" + temp.path() + "\\error.log\r\n"), std::string::npos);
}

TEST(LogFiles, NoErrorsLeaveAnEarlierFileAlone) {
    TempFolder temp;
    writeFile(temp / "error.log", "earlier");
    ErrorList errors(temp.path(), nullptr);
    saveErrorList(errors);
    EXPECT_EQ(readFile(temp / "error.log"), "earlier");
}

TEST(LogFiles, UnwritableErrorListReportsTheDiskFull) {
    TempFolder temp;
    ErrorList errors(temp / "missing", nullptr);
    errors.addError("x");
    FileException failure = failureOf([&] { saveErrorList(errors); });
    EXPECT_EQ(failure.fileName, temp / "missing\\error.log");
    EXPECT_EQ(failure.code, FileException::DiskFull);
}
