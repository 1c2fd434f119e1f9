#pragma once

#include <windows.h>

#include <functional>
#include <string>

class SetupContext;
class WindowsVersion;

// How a box is shown; the system's MessageBoxA unless a test looks on.
using MessageBoxFunction = std::function<int(HWND, const char*, const char*, UINT)>;

// Whether the script allows the running Windows: silent, with a warning, or
// refused with an error box. False when the run must end.
bool checkSystemRequirements();
bool checkSystemRequirements(SetupContext& context, const WindowsVersion& version, const MessageBoxFunction& showBox);

// The text with its first "%1" replaced by the value; later ones stay.
std::string replaceFirstPlaceholder(const std::string& text, const std::string& value);
