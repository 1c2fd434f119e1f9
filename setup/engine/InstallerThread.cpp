#include "setup/engine/InstallerThread.h"

#include "base/failure/FailureText.h"
#include "base/records/RegistryRecords.h"
#include "base/script/SetupContext.h"
#include "base/text/Path.h"
#include "setup/engine/EarlierInstallation.h"
#include "setup/handlers/LogFiles.h"
#include "setup/logic/TargetFolderRules.h"

namespace {

// The installations of the product this one takes over: one of the same
// version it is installed over, one of another version it replaces, and one
// whose log is in the folder it installs into.
std::vector<InstallPlan::EarlierInstallationFolder> earlierInstallationsOf(SetupContext& context,
                                                                           const std::string& folder) {
    std::vector<InstallPlan::EarlierInstallationFolder> earlier;
    auto add = [&](const std::string& path, bool otherVersion) {
        for (const auto& known : earlier) {
            if (samePath(known.folder, path)) {
                return;
            }
        }
        earlier.push_back({path, otherVersion});
    };
    std::optional<EarlierInstallation> same = findEarlierInstallation(
        applicationDataKey(context.companyName(), context.productName(), context.productVersion()));
    if (same && same->appDir) {
        add(*same->appDir, false);
    }
    if (std::optional<OtherVersion> other =
            findOtherVersion(context.companyName(), context.productName(), context.productVersion())) {
        if (other->installation.appDir) {
            add(*other->installation.appDir, true);
        }
    }
    add(folder, false);
    return earlier;
}

} // namespace

std::unique_ptr<InstallerThread> startInstallation(SetupContext& context, InstallObserver& observer) {
    InstallPlan plan = planInstallation(context);
    // Before anything is changed: an installation folder that is empty (a
    // misspelt key), relative or a root would scatter the installation over
    // the current drive.
    if (!isFullFolderPath(plan.applicationFolder)) {
        throw SetupRefusal{"The installation folder \"" + plan.applicationFolder + "\" is not a full path."};
    }
    plan.earlierInstallations = earlierInstallationsOf(context, plan.applicationFolder);
    if (std::unique_ptr<UninstallLog> earlier = context.startUninstallLog(plan.uninstallLog))
        saveUninstallLog(*earlier);
    auto installer = std::make_unique<InstallerThread>(std::move(plan), *context.uninstallLog(), observer);
    installer->start();
    return installer;
}
