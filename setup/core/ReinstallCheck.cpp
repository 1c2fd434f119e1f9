/*
 * Decides, before the main window exists, what to do about an earlier installation of the same
 * company, product and version. The choices are to start its uninstaller, to install over it, or
 * to stop. True means the run goes on.
 */
#include "core/ReinstallCheck.h"

#include "engine/EarlierInstallation.h"
#include "logic/RegistryRecords.h"
#include "logic/SetupContext.h"
#include "support/WideText.h"
#include "wizard/ReinstallDialog.h"

bool checkReinstall(SetupContext& context, HINSTANCE instance) {
    std::optional<EarlierInstallation> earlier = findEarlierInstallation(
        applicationDataKey(context.companyName(), context.productName(), context.productVersion()));
    if (!earlier)
        return true;

    // Asked before the main window exists: the question has no owner.
    switch (reinstallAction(askReinstall(instance, nullptr, context))) {
    case ReinstallAction::StartUninstaller: {
        // A started uninstaller ends this run. If it cannot be started, a warning is shown and the
        // run continues as a fresh installation.
        if (startEarlierUninstaller(context.productName()))
            return false;
        messageBox(nullptr, context.getVariable("ReinstallDialogError1"), "Setup", MB_ICONWARNING,
                   context.languageCodePage());
        return true;
    }
    case ReinstallAction::InstallOver:
        useEarlierFolders(context, *earlier);
        return true;
    case ReinstallAction::Stop:
        break;
    }
    return false;
}
