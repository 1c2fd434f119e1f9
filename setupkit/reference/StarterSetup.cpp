/*
 * Builds the files of a starter setup as strings. starterSetup puts the script, the English
 * language file, a licence and a readme into the setup folder, and a placeholder readme into the
 * staging folder. crlfLines joins each text, so every line ends in CR LF. The script's first file
 * line names Readme.txt, which the staging folder holds, and its second names the uninstaller,
 * which the caller adds. starterNameProblem screens a product or company name before it is written
 * into the script.
 */
#include "setupkit/reference/StarterSetup.h"

#include "setupkit/reference/KeyNotes.h"

#include "base/text/TextCodePage.h"

#include <cstring>
#include <initializer_list>

namespace {

// Ends every line with CR LF, the last one too. So {"a", ""} gives "a\r\n\r\n", an empty string in
// the list leaves a blank line, and an empty list gives an empty text.
std::string crlfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Every text of every page and of the uninstaller, in English, in the order
// a language file lists them. In ASCII the file needs no code page (check
// asks for one once it holds other letters), and setup.log takes only 13
// lines of UNINSTALL_DIALOG, which its 13 texts fill: no CodePage lines.
std::string englishFile() {
    std::string text;
    std::string section;
    // Walks the language notes in their own order and writes a header whenever the section
    // changes. The notes of one section must therefore lie next to each other, or its header is
    // written again. The first header has no blank line before it and each later one has one.
    for (const KeyNote& note : languageKeyNotes()) {
        // Skipping the code page key is what leaves the file without CodePage lines; every other
        // key is written with its fallback text as value.
        if (std::strcmp(note.key, codepage::kKey) == 0) {
            continue;
        }
        if (section != note.section) {
            text += (section.empty() ? "[" : "\r\n[") + std::string(note.section) + "]\r\n";
            section = note.section;
        }
        text += std::string(note.key) + "=" + note.fallback + "\r\n";
    }
    return text;
}

std::string script(const std::string& product, const std::string& company, int year) {
    return crlfLines({
        "[GENERAL_INFO]",
        "ProductName=" + product,
        "CompanyName=" + company,
        "ProductVersion=1.0",
        "ProductDescription=" + product + " for Windows",
        "ProductURL=https://www.example.com/",
        "CopyrightNotice=Copyright (C) " + std::to_string(year) + " %CompanyName%",
        "",
        "[SETUP_INFO]",
        "EnableUninstaller=Yes",
        "AddRemoveProgramsDescription=%ProductName% %ProductVersion%",
        "AddRemoveProgramsIcon=%AppDir%\\uninstall.exe",
        "SetupType=0",
        "DefaultInstallationPath=%ProgramFiles%\\%ProductName%",
        "DefaultShortcutFolderName=%ProductName%",
        "DefaultSetupLanguage=English",
        "SetupLanguages=English",
        "RequiredDiskSpace=1024",
        "",
        "[SYSTEM_REQUIREMENTS]",
        "AnyWindows=Yes",
        "Windows95=No",
        "Windows98=No",
        "WindowsME=No",
        "WindowsNT4=No",
        "Windows2000=No",
        "WindowsXP=No",
        "AbortInstallation=Yes",
        "",
        "[DIALOGS]",
        "SplashWindow=No",
        "SetupWindow=Yes",
        "CustomDialogImage=No",
        "CustomDialogBitmap_Pathname=",
        "LanguageDialog=No",
        "WelcomeDialog=Yes",
        "LicenseDialog=Yes",
        "ReadmeDialog=Yes",
        "UserInfoDialog=No",
        "TargetDirectoryDialog=Yes",
        "ProgramGroupDialog=Yes",
        "StartDialog=Yes",
        "FinishDialog=Yes",
        "",
        "[SPLASH_WINDOW]",
        "Bitmap_Pathname=",
        "",
        "[SETUP_WINDOW]",
        "WindowTitle=%ProductName% Setup",
        "GradientFill=Yes",
        "ColorFrom=800000",
        "ColorTo=000000",
        "Heading=%ProductName% %ProductVersion%",
        "HeadingFont=Arial,-36,700,1,0,0",
        "HeadingColor=FFFFFF",
        "HeadingAlignment=0",
        "Heading3D=Yes",
        "Subheading=%ProductDescription%",
        "SubheadingFont=Arial,-20,700,0,0,0",
        "SubheadingColor=C0C0FF",
        "SubheadingAlignment=0",
        "Subheading3D=No",
        "Footer=%Copyright%",
        "FooterFont=Arial,-14,400,0,0,0",
        "FooterColor=C0C0C0",
        "FooterAlignment=2",
        "Footer3D=No",
        "",
        "[LICENSE_DIALOG]",
        "License_Pathname=%SourceDir%\\License.txt",
        "",
        "[README_DIALOG]",
        "Readme_Pathname=%SourceDir%\\Readme.txt",
        "",
        "[FINISH_DIALOG]",
        "Show_ViewReadme_CheckBox=yes",
        "Show_ViewReadme_Checked=no",
        "Readme_Pathname=%AppDir%\\Readme.txt",
        "Show_RunApplication_CheckBox=no",
        "Show_RunApplication_Checked=no",
        "Application_Pathname=%AppDir%\\Readme.txt",
        "",
        "[RUNAPPS]",
        "RunBeforeInstall=no",
        "BeforeInstall=",
        "RunAfterInstall=no",
        "AfterInstall=",
        "RunBeforeUninstall=no",
        "BeforeUninstall=",
        "",
        "[APPLICATION_FOLDERS]",
        "%AppDir%",
        "",
        "[SHARED_FOLDERS]",
        "",
        "[SYSTEM_FOLDERS]",
        "",
        "[APPLICATION_FILES]",
        "1,Readme.txt,%AppDir%\\Readme.txt,0,5",
        std::string("2,") + kStarterUninstaller + ",%AppDir%\\" + kStarterUninstaller + ",0,5",
        "",
        "[SHARED_FILES]",
        "",
        "[SYSTEM_FILES]",
        "",
        "[REGISTRY_ENTRIES]",
        "key,HKLM,SOFTWARE\\%CompanyName%\\%ProductName%",
        "value,HKLM,SOFTWARE\\%CompanyName%\\%ProductName%,InstallDir,s,%AppDir%",
        "",
        "[FILE_TYPES]",
        "",
        "[SHORTCUTS]",
        "s,%AppSCFolder%\\Read me,%AppDir%\\Readme.txt,,,,1,%AppDir%",
        std::string("s,%AppSCFolder%\\Uninstall %ProductName%,%AppDir%\\") + kStarterUninstaller + ",,,,1,%AppDir%",
        "",
        "[INI_FILES]",
    });
}

// Licence, readme and placeholder texts each open with the product's name. License.txt and
// Readme.txt are the files the script's licence and readme pages name under %SourceDir%.
std::string licence(const std::string& product, const std::string& company, int year) {
    return crlfLines({product + " - licence agreement", "",
                      "Copyright (C) " + std::to_string(year) + " " + company + ". All rights reserved.", "",
                      "Write the terms under which " + product + " may be used here. Setup shows this file as it",
                      "stands on its licence page, and ends when the user does not accept it."});
}

std::string readme(const std::string& product) {
    return crlfLines({product, "", "Write here what the user should know before installing " + product + ".",
                      "Setup shows this file as it stands on its readme page."});
}

std::string placeholder(const std::string& product) {
    return crlfLines({product, "", "This file stands for the application: put its files into this staging folder",
                      "and name each one in a line of [APPLICATION_FILES] of Setup.ini."});
}

} // namespace

StarterSetup starterSetup(const std::string& product, const std::string& company, int year) {
    StarterSetup setup;
    setup.setupFolder = {
        {"Setup.ini", script(product, company, year)},
        {"English.dat", englishFile()},
        {"License.txt", licence(product, company, year)},
        {"Readme.txt", readme(product)},
    };
    // Holds only the readme that the script's first file line installs; the uninstaller of its
    // second line is left to the caller.
    setup.staging = {{"Readme.txt", placeholder(product)}};
    return setup;
}

// The checks run in order and the first failing one answers, so "a,b " is refused for its comma
// before its trailing blank. The listed characters cannot stand in Windows file names. A % would
// begin a variable reference, and a comma would split the comma-separated file, registry and
// shortcut lines the name goes into.
std::string starterNameProblem(const std::string& name) {
    if (name.empty()) {
        return "a name cannot be empty";
    }
    if (name.find_first_of("\\/:*?\"<>|%,") != std::string::npos) {
        return "a name cannot hold any of \\ / : * ? \" < > | % ,";
    }
    // Refuses bytes below 0x20 and from 0x7F up, so DEL fails here, and so does every byte of a
    // UTF-8 letter outside ASCII.
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            return "a name holds letters of ASCII only here; write others into Setup.ini itself";
        }
    }
    // This runs after the empty case, so front() and back() have a character to read. "My App." is
    // refused for its final dot.
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') {
        return "a name cannot start or end with a blank or end with a dot";
    }
    // An empty text means the name passed every check.
    return "";
}
