#pragma once

#include <string>

// Starts a program and lets it run on its own: nothing waits for it and no
// handle of it is kept. The folder is its current folder; an empty one leaves
// it the caller's (CreateProcess refuses an empty folder). True when it
// started.
bool startDetachedProcess(const std::string& commandLine, const std::string& folder);
