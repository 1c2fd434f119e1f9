#pragma once

#include "base/archive/ArchiveListing.h"
#include "base/records/InstallPlan.h"
#include "base/script/SetupContext.h"
#include "setupkit/preview/FirstInstallationSimulation.h"

#include <optional>
#include <string>
#include <vector>

// The installation a script describes, as a text for its author: the pages,
// every record in the order setup carries it out with its variables
// expanded, what runs before and after, and the setup.log a first
// installation writes. Entries of the archive, when there is one, are shown
// with their sizes and times.
std::string planReport(SetupContext& context, const InstallPlan& plan, const SimulatedInstallation& first,
                       const std::optional<std::vector<ArchiveEntryInfo>>& archive);
