#pragma once

#include <windows.h>

class SetupContext;

// Values every part of the program reaches. The instance and the context are
// set on the user interface thread before any other thread exists.
HINSTANCE instanceHandle();
void setInstanceHandle(HINSTANCE instance);

SetupContext* setupContext();
void setSetupContext(SetupContext* context);

// Written once by the installer thread, read by the user interface thread
// after the installation is over.
bool rebootNeeded();
void setRebootNeeded(bool needed);

constexpr const char* kInstallerVersion = "1.5.2";
constexpr const char* kMainWindowClass = "Pellwick";
constexpr const char* kSplashWindowClass = "PellwickSplash";
