/*
 * Fills the store with the predefined folder variables from the gathered system facts, choosing
 * where the all-users folders come from by platform.
 */
#include "base/script/SystemFacts.h"

#include "base/script/VariableStore.h"

void setPredefinedFolders(VariableStore& variables, const SystemFacts& facts, const std::string& setupDir) {
    const SystemFolders& folders = facts.folders;
    // Only the NT platform identifier counts here, so Win32s as well as 9x get the user's own
    // folders.
    const bool nt = facts.version.isNT();

    variables.setVariable("SetupDir", setupDir);
    variables.setVariable("WinDir", folders.windows);
    variables.setVariable("WinSysDir", folders.system);
    variables.setVariable("Desktop", folders.desktop);
    variables.setVariable("StartUp", folders.startUp);
    variables.setVariable("StartMenu", folders.startMenu);
    variables.setVariable("StartMenuPrograms", folders.startMenuPrograms);
    // Stored with setVariable, not setLiteralVariable, so the reference is expanded on every read;
    // stored literally, its percent signs would read back as plain characters.
    variables.setVariable("AppSCFolder", folders.startMenuPrograms + "\\%OutputProgramGroup%");
    variables.setVariable("CommonDesktop", nt ? folders.commonDesktop : folders.desktop);
    variables.setVariable("CommonStartUp", nt ? folders.commonStartUp : folders.startUp);
    variables.setVariable("CommonStartMenu", nt ? folders.commonStartMenu : folders.startMenu);
    // Bound once, so that CommonStartMenuPrograms and CommonAppSCFolder always rest on the same
    // choice of folder.
    const std::string& commonPrograms = nt ? folders.commonStartMenuPrograms : folders.startMenuPrograms;
    variables.setVariable("CommonStartMenuPrograms", commonPrograms);
    variables.setVariable("CommonAppSCFolder", commonPrograms + "\\%OutputProgramGroup%");
    variables.setVariable("TempDir", folders.temp);
}
