/*
 * Sets the per-user LogPixels value while a ScreenResolution lives, then puts back the previous
 * value or deletes the one it added. runThisProgramAt reruns this test program under such an
 * object and names the resolution in an environment variable, which resolutionUnderTest reads back
 * in the child. expectTestsPassAt checks the output of that rerun.
 */
#include "helpers/ScreenResolution.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const wchar_t* const kDesktopKey = L"Control Panel\\Desktop";
const wchar_t* const kValue = L"LogPixels";
const wchar_t* const kEnvironment = L"SETUP_TEST_RESOLUTION";

void setValue(DWORD dpi) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(),
                        nullptr) == ERROR_SUCCESS)
        RegSetValueExW(key.get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
}

} // namespace

// Reads the previous value before writing, so that the destructor knows whether to restore it or
// to delete the value it added.
ScreenResolution::ScreenResolution(int dpi) {
    DWORD size = sizeof previous;
    hadValue = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kValue, RRF_RT_REG_DWORD, nullptr, &previous, &size) ==
               ERROR_SUCCESS;
    setValue(static_cast<DWORD>(dpi));
}

ScreenResolution::~ScreenResolution() {
    if (hadValue) {
        setValue(previous);
        return;
    }
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, key.receive()) == ERROR_SUCCESS)
        RegDeleteValueW(key.get(), kValue);
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

ConsoleRun runThisProgramAt(int dpi, const std::string& filter, DWORD milliseconds) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The object lives until the child has ended, so the value stays set for the child's whole
    // run.
    ScreenResolution resolution(dpi);
    // The child inherits this variable, since runConsoleProgram passes CreateProcessW no
    // environment block of its own; it is removed again after the run.
    SetEnvironmentVariableW(kEnvironment, std::to_wstring(dpi).c_str());
    ConsoleRun run = runConsoleProgram(narrow(self), {"--gtest_filter=" + filter}, milliseconds);
    SetEnvironmentVariableW(kEnvironment, nullptr);
    return run;
}

int resolutionUnderTest() {
    wchar_t value[16] = {};
    if (!GetEnvironmentVariableW(kEnvironment, value, 16))
        return 0;
    // Text with no leading digits also gives 0, the same as an unset variable.
    return std::wcstol(value, nullptr, 10);
}

void expectTestsPassAt(int dpi, const std::string& filter, DWORD milliseconds) {
    ConsoleRun run = runThisProgramAt(dpi, filter, milliseconds);
    EXPECT_TRUE(run.ended) << "the tests at " << dpi << " DPI did not end in time:\n" << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output << run.errors;
    // A filter that matches nothing, or tests that skipped, passes too.
    EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[  SKIPPED ]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("0 tests from 0 test suites ran"), std::string::npos) << run.output;
}
