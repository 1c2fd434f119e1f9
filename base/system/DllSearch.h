#pragma once

// Restricts the DLL search of the process to the system folder, where the
// system can; call it before anything else. A program is often started from
// a download folder, which may hold DLLs nobody checked. Written without
// exceptions: the one file's launcher calls it too.
void restrictDllSearch();

// Whether restrictDllSearch restricted it: a DLL then loaded by its name
// alone comes from the system folder.
bool dllSearchRestricted();
