#pragma once

#include "base/log/InstalledLog.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/removal/Remover.h"

#include <windows.h>

#include <vector>

// Carries out the steps with the progress window up: the log's title and
// progress text over a bar that moves with each step. The removal runs on a
// thread of its own; a shared file no program counts any more is asked
// about over the window, in the log's texts (No is the default). Silent:
// the same window, and every such file is kept. Quiet: no window at all,
// the steps carried out here, every such file kept. Throws what ended the
// removal early.
void removeWithProgress(HINSTANCE instance, const InstalledLog& log, const std::vector<RemovalStep>& steps,
                        Remover& remover, bool silent, bool quiet = false);
