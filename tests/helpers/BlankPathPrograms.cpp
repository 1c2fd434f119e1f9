/*
 * Creates and removes the two recorder copies: a folder under Program Files with app.exe inside
 * it, and the marker at the drive root. The constructor copies the recorder to both places, and
 * remove deletes both files and then the folder. The destructor and a failing constructor both run
 * remove.
 */
#include "BlankPathPrograms.h"

#include "CommandRecord.h"
#include "TestFiles.h"
#include "WaitUntil.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <stdexcept>

namespace {

const char* const kFolder = "C:\\Program Files\\SetupTests";

// A copy that was started may still be ending, and cannot be deleted until
// it has.
void deleteWhenFree(const std::string& path) {
    // The delete is retried for up to 10 seconds. A missing file or path counts as done, so remove
    // also works after a setup that stopped partway.
    waitUntil(
        [&] {
            return DeleteFileW(widen(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
                   GetLastError() == ERROR_PATH_NOT_FOUND;
        },
        10000);
}

} // namespace

std::string BlankPathPrograms::program() {
    return std::string(kFolder) + "\\app.exe";
}

std::string BlankPathPrograms::marker() {
    return "C:\\Program.exe";
}

BlankPathPrograms::BlankPathPrograms() {
    try {
        // A folder that already exists is accepted.
        if (!CreateDirectoryW(widen(kFolder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error(std::string("cannot create ") + kFolder);
        copyFileOrThrow(CommandRecord::recorderPath(), program());
        copyFileOrThrow(CommandRecord::recorderPath(), marker());
    } catch (...) {
        // A constructor that throws gets no destructor call, so partial copies are removed here
        // before the exception goes on.
        remove();
        throw;
    }
}

BlankPathPrograms::~BlankPathPrograms() {
    remove();
}

void BlankPathPrograms::remove() {
    deleteWhenFree(marker());
    deleteWhenFree(program());
    // The folder goes last, after its file; the call's failure, for example on a folder that is
    // not empty, is ignored.
    RemoveDirectoryW(widen(kFolder).c_str());
}
