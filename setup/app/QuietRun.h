#pragma once

#include "setup/logic/RunReport.h"

class SetupContext;

// A run for deployment tools ("-q"): the installation the script describes,
// into the folders it or the command line names, without a window, a box or
// a question, and never a restart. What became of each line, and how the
// run ended, go to the report. Returns the exit code (SetupExitCode).
int runQuietly(SetupContext& context, RunReport& report);
