#pragma once

#include <string>

#include "setup/wizard/SidePicturePage.h"

// The three pages that only inform: a greeting, the licence to accept and
// the readme.

class WelcomePage : public SidePicturePage {
public:
    WelcomePage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1, text2, text3, text4;
    DialogControl backButton, nextButton, cancelButton;
};

class LicensePage : public DialogPage {
public:
    LicensePage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1, text2, licence;
    DialogControl backButton, yesButton, noButton;
};

class ReadmePage : public DialogPage {
public:
    ReadmePage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1, readme;
    DialogControl backButton, nextButton, cancelButton;
};

using WelcomePageFactory = PageFactory<WelcomePage>;
using LicensePageFactory = PageFactory<LicensePage>;
using ReadmePageFactory = PageFactory<ReadmePage>;

// The bytes of a text file as they are, up to the first NUL, which ends the
// text a box can show. Throws FileException "Can not open file" when the file
// cannot be opened.
std::string readTextFile(const std::string& path);
