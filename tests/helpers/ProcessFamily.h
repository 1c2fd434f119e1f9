#pragma once

#include "helpers/ProgramDriver.h"

#include <windows.h>

#include <string>
#include <vector>

// The processes a program started, and those they started in turn, found by
// the parent each process names. A program that hands its work to another
// (the uninstaller to its working copy, setup to an uninstaller) is driven
// through the windows of its family.

// The ids of the running processes below the process; the process itself
// is not among them. A process found below it once stays linked to it after
// it ends, so the processes it started are still found.
std::vector<DWORD> descendantsOf(DWORD process);

// The running processes below the process, each with its program's name,
// its id and the id of the process that started it, for a failure's
// message; "none" when there are none.
std::string describeDescendants(DWORD process);

// The first top-level window of the process or of one below it in the
// wanted state with the class (any when null) and the caption (any when
// null); null when none appeared within the time limit.
HWND waitForFamilyWindow(DWORD process, const char* className, const char* caption, DWORD milliseconds,
                         Wanted wanted = Wanted::Usable);
// The same with the caption compared as UTF-16.
HWND waitForFamilyWindow(DWORD process, const char* className, const std::wstring& caption, DWORD milliseconds,
                         Wanted wanted = Wanted::Usable);

// Waits until no process below the process runs any more; false when one
// still runs after the time limit.
bool waitForDescendantsToEnd(DWORD process, DWORD milliseconds);

// Ends every process below the process at once.
void endDescendants(DWORD process);
