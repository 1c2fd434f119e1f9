#pragma once

#include "base/log/UninstallLog.h"
#include "base/records/InstallPlan.h"
#include "base/script/SystemFacts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a machine has before anything is installed, as far as what an
// installation records depends on it.
struct MachineState {
    std::function<bool(const std::string& folder)> folderExists;
    std::function<bool(RegistryRoot root, const std::string& key)> keyExists;
    // Whether setup.zip holds the entry; always, when no archive is known.
    std::function<bool(const std::string& entry)> entryInArchive;
};

// A Windows machine on which nothing has been installed yet: the facts'
// folders and the folders above them exist, and so do the registry keys and
// the file types every Windows has; no other.
MachineState cleanMachine(const SystemFacts& facts);

// What a first installation of the plan records, worked out without
// touching anything: every folder it creates, every file and component, every
// key, and error.log when a line would fail. The folder, key and file-type
// rules are the installer's own; everything that could be done is assumed
// to succeed.
struct SimulatedInstallation {
    std::unique_ptr<UninstallLog> log;
    std::vector<std::string> errors; // the lines of error.log
};

SimulatedInstallation simulateFirstInstallation(const InstallPlan& plan, const MachineState& machine);
