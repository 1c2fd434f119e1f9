#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/SidePicturePage.h"

// The installation folder: typed, or chosen in the shell's folder browser,
// with the space the installation needs and the space the volume has.
class TargetDirectoryPage : public SidePicturePage {
public:
    TargetDirectoryPage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    void updateSpace(const std::string& folder);
    void browse(HWND window);

    DialogControl text1, text2, text3, text4;
    DialogControl requiredLabel, requiredSpace, availableLabel, availableSpace;
    DialogControl folder;
    DialogControl browseButton, backButton, nextButton, cancelButton;
    std::uint32_t requiredKB = 0;
};

using TargetDirectoryPageFactory = PageFactory<TargetDirectoryPage>;

// The kilobytes the current user may still use on the volume of the path; 0
// when that cannot be told, the largest 32-bit number when more are free.
std::uint32_t freeDiskSpaceKB(const std::string& path);

// The shell's folder browser over the page; the chosen folder's path, or
// empty when nothing with a path was chosen.
std::string browseForFolder(HWND owner, SetupContext& context);
