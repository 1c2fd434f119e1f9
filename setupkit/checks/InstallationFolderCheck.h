#pragma once

class CheckedSetup;

// The installation folder the script gives: setup refuses one that is empty
// (a missing or misspelt key), relative or a drive root before it changes
// anything, as it would scatter the installation over the current drive.
void checkInstallationFolder(CheckedSetup& setup);

// The line a finding about the installation folder names: the key that gives
// it, else a misspelling of that key, else the header of its section; 0 when
// the script has none of them.
int installationFolderLine(const CheckedSetup& setup);
