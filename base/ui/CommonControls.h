#pragma once

class WindowsVersion;

// Registers the common control classes the programs' dialogs use (progress
// bars, lists, trees, tabs), with comctl32.dll loaded from the system folder.
void initCommonControls(const WindowsVersion& version);
