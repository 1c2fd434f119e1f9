/*
 * Runs the planned installation of one script on a simulated machine and checks what setup would
 * record in its log and report as errors. The fixture builds a SetupContext from kScript for each
 * test. simulate plans from that context and simulates a first installation on the given
 * MachineState, so a test changes the context or the machine before calling it.
 */
#include "setupkit/preview/FirstInstallationSimulation.h"
#include "base/records/InstallPlan.h"
#include "base/script/SetupContext.h"

#include "helpers/LogSections.h"
#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The entries cover folders, files with and without trailing fields, a system file, registry keys,
// a value under a key the script never makes, file types, and a shortcut in a subfolder.
const char* const kScript =
    "[GENERAL_INFO]\r\nProductName=Tool\r\nCompanyName=Quill\r\nProductVersion=1.0\r\n"
    "[SETUP_INFO]\r\nEnableUninstaller=Yes\r\nDefaultInstallationPath=%ProgramFiles%\\Quill\\Tool\r\n"
    "DefaultShortcutFolderName=Quill\r\n"
    "[APPLICATION_FOLDERS]\r\n%AppDir%\\Data\r\n"
    "[APPLICATION_FILES]\r\n1,tool.exe,%AppDir%\\tool.exe\r\n"
    "2,ctl.ocx,%AppDir%\\Bin\\ctl.ocx,2\r\n3,hidden.txt,%AppDir%\\hidden.txt,8\r\n"
    "[SYSTEM_FILES]\r\n1,q.dll,%WinSysDir%\\q.dll,4\r\n"
    "[REGISTRY_ENTRIES]\r\nkey,HKCU,Software\\Quill\r\nkey,HKCU,Software\r\n"
    "value,HKCU,Software\\Quill,Path,s,%AppDir%\r\nvalue,HKCU,Software\\Missing,X,s,y\r\n"
    "[FILE_TYPES]\r\n.qt,Quill.Tool,Tool file,open\r\n.txt,txtfile,Text,notepad\r\n"
    "[SHORTCUTS]\r\ns,%AppSCFolder%\\Sub\\Tool,%AppDir%\\tool.exe\r\n";

class FirstInstallationTest : public ::testing::Test {
protected:
    SimulatedInstallation simulate(MachineState machine) {
        InstallPlan plan = planInstallation(*context);
        return simulateFirstInstallation(plan, machine);
    }

    std::unique_ptr<SetupContext> context = makeContext(kScript);
    // Where %AppDir% and the shortcut folder resolve on the simulated machine; the expected log
    // lines are built from these.
    const std::string app = "C:\\Program Files\\Quill\\Tool";
    const std::string menu = "C:\\Documents and Settings\\User\\Start Menu\\Programs\\Quill";
};

} // namespace

TEST_F(FirstInstallationTest, WhatACleanMachineRecords) {
    SimulatedInstallation first = simulate(cleanMachine(exampleFacts()));
    std::string log = first.log->text();
    // Every level made, newest first; for a file only its own folder.
    EXPECT_EQ(logSection(log, "[APPDIR]"), (Lines{app + "\\Bin", app + "\\Data", app, "C:\\Program Files\\Quill"}));
    EXPECT_EQ(logSection(log, "[APPFOLDERS]"), (Lines{menu + "\\Sub", menu}));
    // hidden.txt is absent, while setup.log and error.log are listed although no script line names
    // them.
    EXPECT_EQ(logSection(log, "[APPFILES]"),
              (Lines{"C:\\Program Files\\Quill\\Tool\\error.log", menu + "\\Sub\\Tool.lnk", app + "\\Bin\\ctl.ocx",
                     app + "\\tool.exe", app + "\\setup.log"}));
    EXPECT_EQ(logSection(log, "[STDFILES]"), (Lines{"C:\\WINDOWS\\system32\\q.dll"}));
    EXPECT_EQ(logSection(log, "[REGDLLS]"), (Lines{app + "\\Bin\\ctl.ocx"}));
    // Keys made by the script; not Software, which every Windows has; not
    // .txt, which is there already.
    Lines keys = logSection(log, "[REGENTRY]");
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[3], "HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool"); // logged although there
    EXPECT_EQ(Lines(keys.begin() + 4, keys.end()),
              (Lines{"HKCR,Quill.Tool\\shell\\open\\command", "HKCR,Quill.Tool", "HKCR,.qt", "HKCU,Software\\Quill"}))
        << log;
    // The value into a key nobody made would fail.
    EXPECT_EQ(first.errors,
              (Lines{"Cannot create value:key='Software\\Missing' value name='X' value type='s' value='y"}));
}

TEST_F(FirstInstallationTest, EntriesTheArchiveLacksFail) {
    MachineState machine = cleanMachine(exampleFacts());
    // Every entry but ctl.ocx is in the archive, so copying it fails, and, not being installed, it
    // is not registered either.
    machine.entryInArchive = [](const std::string& entry) { return entry != "ctl.ocx"; };
    SimulatedInstallation first = simulate(machine);
    EXPECT_EQ(first.errors.front(), "can't install file:" + app + "\\Bin\\ctl.ocx");
    EXPECT_TRUE(logSection(first.log->text(), "[REGDLLS]").empty());
}

TEST_F(FirstInstallationTest, ADryRunRecordsNothing) {
    // With Imitation set to Y, the log ends up disabled, not merely empty.
    context->setVariable("Imitation", "Y");
    SimulatedInstallation first = simulate(cleanMachine(exampleFacts()));
    EXPECT_TRUE(first.log->isDisabled());
}
