#pragma once

#include "base/system/Thread.h"
#include "setup/engine/Installer.h"

#include <memory>

class InstallObserver;
class SetupContext;

// The installer on a thread of its own: start() lets it begin, and its end
// asks the installer to stop and waits for the thread. The observer's calls
// come on that thread; an owner whose observer sends to its windows waits for
// the thread while it answers them (waitAnsweringSentMessages) before it
// lets the thread go.
using InstallerThread = thread::Worker<Installer>;

// Starts the installation the context describes as it stands now: plans it,
// writes the log an earlier installation of this run left, starts the
// context's uninstall log and the installer thread, which reports to the
// observer. Throws FileException when the earlier log cannot be written.
std::unique_ptr<InstallerThread> startInstallation(SetupContext& context, InstallObserver& observer);
