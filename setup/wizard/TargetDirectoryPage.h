#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/SidePicturePage.h"

// The installation folder: typed, or chosen in the shell's folder browser,
// with the space the installation needs and the space the volume has.
class TargetDirectoryPage : public SidePicturePage {
public:
    explicit TargetDirectoryPage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    void updateSpace(HWND window, const std::string& folder);
    void browse(HWND window);

    std::uint32_t requiredKB = 0;
};

// The kilobytes the current user may still use on the volume of the path; 0
// when that cannot be told, the largest 32-bit number when more are free.
std::uint32_t freeDiskSpaceKB(const std::string& path);

// The shell's folder browser over the page; the chosen folder's path, or
// empty when nothing with a path was chosen.
std::string browseForFolder(HWND owner, SetupContext& context);
