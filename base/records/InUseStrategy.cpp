/*
 * Works out, from the system facts, which replacement scheme applies and where WinInit.Ini lives,
 * and then what a refused copy leads to.
 */
#include "base/records/InUseStrategy.h"

ReplacementSettings replacementSettingsFor(const SystemFacts& facts) {
    // NT is tested first, so a version that reports both families counts as NT.
    Platform platform = facts.version.isNT()   ? Platform::NT
                        : facts.version.is9x() ? Platform::Windows9x
                                               : Platform::Other;
    return {platform, facts.folders.windows + "\\WinInit.Ini"};
}

InUseAction inUseAction(Platform platform, std::uint32_t copyError) {
    if (copyError != kAccessDenied && copyError != kSharingViolation) {
        return InUseAction::LeaveAlone;
    }
    switch (platform) {
    case Platform::NT:
        return InUseAction::SetAsideNt;
    case Platform::Windows9x:
        return InUseAction::WinInit9x;
    case Platform::Other:
        break;
    }
    return InUseAction::LeaveAlone;
}
