/*
 * Builds the run's context from this machine's facts and a reader over the program folder, then
 * requires the archive to exist.
 */
#include "setup/engine/ContextLoading.h"

#include "base/failure/FileException.h"
#include "base/records/InstallPlan.h"
#include "base/system/FileSystem.h"
#include "base/system/IniReader.h"
#include "base/system/SystemDetection.h"
#include "base/system/WideText.h"

DocumentReader diskReader(const std::string& folder) {
    // The folder is captured by value, so the reader stays usable after the caller's string is
    // gone.
    return [folder](const std::string& fileName) { return IniDocument(IniReader(folder, fileName)); };
}

std::unique_ptr<SetupContext> loadSetupContext(const std::string& programFolder) {
    auto context =
        std::make_unique<SetupContext>(detectSystemFacts(), programFolder, diskReader(programFolder), systemCodec());
    // The archive is looked for in the current folder, not beside the program.
    if (!fileExists(kArchiveName)) {
        throw FileException(kArchiveName, FileException::NotFound);
    }
    return context;
}
