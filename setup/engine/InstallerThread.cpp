#include "setup/engine/InstallerThread.h"

#include "base/script/SetupContext.h"
#include "setup/handlers/LogFiles.h"

std::unique_ptr<InstallerThread> startInstallation(SetupContext& context, InstallObserver& observer) {
    InstallPlan plan = planInstallation(context);
    if (std::unique_ptr<UninstallLog> earlier = context.startUninstallLog(plan.uninstallLog))
        saveUninstallLog(*earlier);
    auto installer = std::make_unique<InstallerThread>(std::move(plan), *context.uninstallLog(), observer);
    installer->start();
    return installer;
}
