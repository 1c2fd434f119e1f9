#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "helpers/ProgramDriver.h"

// Wine gives every program one resolution, read when the program starts from
// LogPixels of the user's desktop settings (HKCU\Control Panel\Desktop),
// which comes before the machine's (HKEY_CURRENT_CONFIG\Software\Fonts).
// The object sets it for the programs started while it lives and puts back
// what was there, whatever the test did.
class ScreenResolution {
public:
    explicit ScreenResolution(int dpi);
    ~ScreenResolution();
    ScreenResolution(const ScreenResolution&) = delete;
    ScreenResolution& operator=(const ScreenResolution&) = delete;

private:
    bool hadValue = false;
    DWORD previous = 0;
};

// The resolution of this process's screen.
int screenDpi();

// This test program run again at the resolution, with only the tests of the
// filter, which see the resolution through resolutionUnderTest(); a GUI test
// that must measure in the fonts of programs at that resolution makes its
// own fonts there.
ConsoleRun runThisProgramAt(int dpi, const std::string& filter, DWORD milliseconds);

// The resolution this program was started at by runThisProgramAt; 0 when it
// was started otherwise.
int resolutionUnderTest();

// Runs the tests of the filter at the resolution (runThisProgramAt) and
// expects them all to run and pass within the time limit; their output goes
// into the failure message.
void expectTestsPassAt(int dpi, const std::string& filter, DWORD milliseconds = 120000);

// The resolutions a test runs its programs at: 100, 150 and 200 %.
inline const int kTestedResolutions[] = {96, 144, 192};
