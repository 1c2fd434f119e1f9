#pragma once

#include <windows.h>

class SetupContext;

// Looks for an installation of the same company, product and version and
// asks what to do with it. False when the setup must end: the earlier
// installation's uninstaller was started, or the user cancelled.
bool checkReinstall(SetupContext& context, HINSTANCE instance);

// An upgrade: when another version of the product is installed (and this one
// is not), its folders become the defaults of the destination and program
// folder pages and of a silent run.
void useOtherVersionFolders(SetupContext& context);
