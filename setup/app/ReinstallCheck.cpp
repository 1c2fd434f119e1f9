/*
 * Both checks look for an installation under the application data key of this company, product and
 * version. checkReinstall asks the user about it, and useOtherVersionFolders takes another
 * version's folders only when this version is not found.
 */
#include "setup/app/ReinstallCheck.h"

#include "base/records/RegistryRecords.h"
#include "base/script/SetupContext.h"
#include "base/system/WideText.h"
#include "setup/engine/EarlierInstallation.h"
#include "setup/wizard/ReinstallDialog.h"

bool checkReinstall(SetupContext& context, HINSTANCE instance) {
    std::optional<EarlierInstallation> earlier = findEarlierInstallation(
        applicationDataKey(context.companyName(), context.productName(), context.productVersion()));
    if (!earlier)
        return true;

    // Asked before the main window exists: the question has no owner.
    switch (reinstallAction(askReinstall(instance, nullptr, context))) {
    case ReinstallAction::StartUninstaller: {
        // When the uninstaller starts, this setup ends (false). When it cannot start, the user is
        // warned and the setup goes on with its own folders.
        if (startEarlierUninstaller(context.productName(), earlier->appDir))
            return false;
        messageBox(nullptr, context.getVariable("ReinstallDialogError1"), "Setup", MB_ICONWARNING);
        return true;
    }
    case ReinstallAction::InstallOver:
        useEarlierFolders(context, *earlier);
        return true;
    case ReinstallAction::Stop:
        break;
    }
    // Stop, or an action outside the three cases, ends the setup.
    return false;
}

void useOtherVersionFolders(SetupContext& context) {
    if (findEarlierInstallation(
            applicationDataKey(context.companyName(), context.productName(), context.productVersion())))
        return;
    if (std::optional<OtherVersion> other =
            findOtherVersion(context.companyName(), context.productName(), context.productVersion()))
        useEarlierFolders(context, other->installation);
}
