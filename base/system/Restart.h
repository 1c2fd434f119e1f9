#pragma once

class WindowsVersion;

// Asks Windows to restart. On NT systems the process first enables its
// shutdown privilege, without which the request is refused.
void requestRestart(const WindowsVersion& version);
