/*
 * Tests planInstallation, which reads a SetupContext built from a script and a language file and
 * returns an InstallPlan with every section's records expanded. The plan groups folders and files
 * as application, shared and system, and adds the records for the list of installed programs, the
 * values kept under the product's data key, the command to run after installing and the start of
 * the uninstall log. The fixture sets the variables the pages would set, and each test changes
 * single variables to see how the plan follows them.
 */
#include "base/records/InstallPlan.h"
#include "base/script/ProgramCommand.h"
#include "base/script/SetupContext.h"

#include "helpers/LogSections.h"
#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Ten lines fall in the sections that count towards progress; the other sections give the
// product's settings and the commands to run.
const char* const kScript =
    "[GENERAL_INFO]\r\nProductName=Tool\r\nCompanyName=Quill\r\nProductVersion=1.0\r\n"
    "[SETUP_INFO]\r\nEnableUninstaller=Yes\r\nAddRemoveProgramsDescription=%ProductName% 1.0\r\n"
    "DefaultInstallationPath=%ProgramFiles%\\Tool\r\nDefaultShortcutFolderName=Quill\r\n"
    "[RUNAPPS]\r\nRunAfterInstall=yes\r\nAfterInstall=%AppDir%\\first.exe,-x,,1,,1\r\n"
    "RunBeforeUninstall=yes\r\nBeforeUninstall=%AppDir%\\cleanup.exe\r\n"
    "[APPLICATION_FOLDERS]\r\n%AppDir%\\\r\n%AppDir%\\Data\r\n"
    "[APPLICATION_FILES]\r\n1,tool.exe,%AppDir%\\tool.exe,0,5\r\n"
    "[SHARED_FILES]\r\n1,q.dll,%CommonFiles%\\Quill\\q.dll,6,1\r\n"
    "[SYSTEM_FOLDERS]\r\n%WinSysDir%\\Quill\r\n"
    "[REGISTRY_ENTRIES]\r\nkey,HKCU,Software\\Quill\r\n"
    "value,HKCU,Software\\Quill,Path,s,%AppDir%\r\n"
    "[FILE_TYPES]\r\n.qt,Quill.Tool,Tool file,%AppDir%\\tool.exe \"%1\"\r\n"
    "[SHORTCUTS]\r\ns,%AppSCFolder%\\Tool,%AppDir%\\tool.exe\r\n"
    "[INI_FILES]\r\n%WinDir%\\q.ini,Paths,Tool,%AppDir%\r\n";

// Language file whose [UNINSTALL_DIALOG] lines follow the application name in the uninstall log's
// [COMMON] block, unexpanded.
const char* const kEnglish = "[UNINSTALL_DIALOG]\r\nTitle=Remove %ProductName%\r\nQuestion=Remove it?\r\n";

class InstallPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Later variables may refer to AppDir and OutputProgramGroup, so the script's own values
        // are replaced before each test plans.
        context = makeContext(kScript, kEnglish);
        // What the pages hand on.
        context->setVariable("AppDir", "D:\\Tools\\Tool");
        context->setVariable("OutputProgramGroup", "Quill Tools");
    }

    std::unique_ptr<SetupContext> context;
};

} // namespace

TEST_F(InstallPlanTest, SectionsInOrderWithEveryVariableExpanded) {
    InstallPlan plan = planInstallation(*context);
    EXPECT_FALSE(plan.imitation);
    EXPECT_EQ(plan.progressRange, 10); // every line of the ten sections
    EXPECT_EQ(plan.applicationFolder, "D:\\Tools\\Tool");

    // Three groups in fixed order, application, shared then system, each pairing a folders section
    // with a files section.
    ASSERT_EQ(plan.fileGroups.size(), 3u);
    EXPECT_EQ(plan.fileGroups[0].category, FileCategory::Application);
    EXPECT_STREQ(plan.fileGroups[0].folders.name, "APPLICATION_FOLDERS");
    ASSERT_EQ(plan.fileGroups[0].folders.records.size(), 2u);
    // The trailing backslash of the first folder line is dropped.
    EXPECT_EQ(plan.fileGroups[0].folders.records[0].folder, "D:\\Tools\\Tool");
    EXPECT_EQ(plan.fileGroups[0].folders.records[1].folder, "D:\\Tools\\Tool\\Data");
    ASSERT_EQ(plan.fileGroups[0].files.records.size(), 1u);
    EXPECT_EQ(plan.fileGroups[0].files.records[0].target, "D:\\Tools\\Tool\\tool.exe");
    // The fourth field of a files line becomes flags and the fifth becomes mode, here 0 and 5.
    EXPECT_EQ(plan.fileGroups[0].files.records[0].mode, 5);

    EXPECT_EQ(plan.fileGroups[1].category, FileCategory::Shared);
    EXPECT_STREQ(plan.fileGroups[1].files.name, "SHARED_FILES");
    ASSERT_EQ(plan.fileGroups[1].files.records.size(), 1u);
    EXPECT_EQ(plan.fileGroups[1].files.records[0].target, "C:\\Program Files\\Common Files\\Quill\\q.dll");
    EXPECT_EQ(plan.fileGroups[1].files.records[0].flags, 6);

    EXPECT_EQ(plan.fileGroups[2].category, FileCategory::System);
    ASSERT_EQ(plan.fileGroups[2].folders.records.size(), 1u);
    EXPECT_EQ(plan.fileGroups[2].folders.records[0].folder, "C:\\WINDOWS\\system32\\Quill");
    EXPECT_TRUE(plan.fileGroups[2].files.records.empty());

    ASSERT_EQ(plan.registryEntries.records.size(), 2u);
    EXPECT_EQ(plan.registryEntries.records[1].data, "D:\\Tools\\Tool");
    ASSERT_EQ(plan.fileTypes.records.size(), 1u);
    EXPECT_EQ(plan.fileTypes.records[0].command, "D:\\Tools\\Tool\\tool.exe \"%1\"");
    ASSERT_EQ(plan.shortcuts.records.size(), 1u);
    // %AppSCFolder% uses OutputProgramGroup, not DefaultShortcutFolderName, and the shortcut gets
    // .lnk added to its name.
    EXPECT_EQ(plan.shortcuts.records[0].file,
              "C:\\Documents and Settings\\User\\Start Menu\\Programs\\Quill Tools\\Tool.lnk");
    ASSERT_EQ(plan.iniFiles.records.size(), 1u);
    EXPECT_EQ(plan.iniFiles.records[0].file, "C:\\WINDOWS\\q.ini");
    EXPECT_EQ(plan.iniFiles.records[0].value, "D:\\Tools\\Tool");

    EXPECT_EQ(plan.registrationTools.bundled, "C:\\Setup\\Regsvr32.exe");
    EXPECT_EQ(plan.registrationTools.system, "C:\\WINDOWS\\system32\\regsvr32.exe");
    EXPECT_EQ(plan.replacement.platform, Platform::NT);
}

TEST_F(InstallPlanTest, WhatFollowsTheSections) {
    InstallPlan plan = planInstallation(*context);
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool";
    // The first record creates the key; each later one is a value under it, compared as
    // name=type:data.
    ASSERT_FALSE(plan.addRemovePrograms.empty());
    EXPECT_EQ(plan.addRemovePrograms[0].kind, RegistryRecord::Key);
    EXPECT_EQ(plan.addRemovePrograms[0].path, key);
    std::vector<std::string> values;
    for (std::size_t index = 1; index < plan.addRemovePrograms.size(); ++index) {
        const RegistryRecord& value = plan.addRemovePrograms[index];
        EXPECT_EQ(value.kind, RegistryRecord::Value);
        EXPECT_EQ(value.path, key);
        values.push_back(value.name + "=" + value.valueType + ":" + value.data);
    }
    // Its name and command first, as always; then what the list of programs
    // shows, with the uninstaller's icon when the script names none.
    EXPECT_EQ(values, (std::vector<std::string>{
                          "DisplayName=S:Tool 1.0",
                          "UninstallString=S:\"D:\\Tools\\Tool\\uninstall.exe\"",
                          "DisplayVersion=S:1.0",
                          "Publisher=S:Quill",
                          "InstallLocation=S:D:\\Tools\\Tool",
                          "DisplayIcon=S:D:\\Tools\\Tool\\uninstall.exe,0",
                          "QuietUninstallString=S:\"D:\\Tools\\Tool\\uninstall.exe\" -s",
                          "NoModify=D:1",
                          "NoRepair=D:1",
                      }));
    // Set in the store as unexpanded text, the icon is still expanded when planned; index 6 is
    // DisplayIcon, after the key and five values.
    context->variableStore().setVariable("AddRemoveProgramsIcon", "%AppDir%\\tool.exe");
    plan = planInstallation(*context);
    EXPECT_EQ(plan.addRemovePrograms[6].data, "D:\\Tools\\Tool\\tool.exe,0");

    // The last key is the product's version key; its values hold the application folder, the
    // program group and the setup folder, in that order.
    EXPECT_EQ(plan.applicationData.keys.back(), "SOFTWARE\\Quend Software\\Tavrello\\UserData\\Quill\\Tool\\1.0");
    EXPECT_EQ(plan.applicationData.values[0].second, "D:\\Tools\\Tool");
    EXPECT_EQ(plan.applicationData.values[1].second, "Quill Tools");
    EXPECT_EQ(plan.applicationData.values[2].second, "C:\\Setup");

    ASSERT_TRUE(plan.commandAfterInstall);
    EXPECT_EQ(plan.commandAfterInstall->program, "D:\\Tools\\Tool\\first.exe");
    EXPECT_EQ(plan.commandAfterInstall->noWait, 1);
    // Planning leaves the script's commands as they were.
    EXPECT_EQ(*context->commandAfterInstall(), "%AppDir%\\first.exe,-x,,1,,1");

    // With the uninstaller disabled, no records for the list of installed programs are planned.
    context->setVariable("EnableUninstaller", "No");
    EXPECT_TRUE(planInstallation(*context).addRemovePrograms.empty());
}

TEST_F(InstallPlanTest, UninstallLogStartsWithFourteenCommonLines) {
    UninstallLogStart start = planInstallation(*context).uninstallLog;
    EXPECT_EQ(start.applicationFolder, "D:\\Tools\\Tool");
    EXPECT_FALSE(start.disabled);
    Lines common = {"Application_Name=Tool", "Title=Remove %ProductName%", "Question=Remove it?"};
    common.resize(14); // missing lines of the language file stay empty
    EXPECT_EQ(start.commonLines, common);
    // The before-uninstall command is expanded when planned, unlike the common lines.
    EXPECT_EQ(start.beforeUninstall, std::optional<std::string>("D:\\Tools\\Tool\\cleanup.exe"));

    UninstallLog log(start);
    // A log built from this start lists only its own file under [APPFILES].
    EXPECT_EQ(logSection(log.text(), "[APPFILES]"), (Lines{"D:\\Tools\\Tool\\setup.log"}));
    EXPECT_EQ(logSection(log.text(), "[RUNAPPS]"), (Lines{"BeforeUninstall=D:\\Tools\\Tool\\cleanup.exe"}));
}

TEST_F(InstallPlanTest, DryRunCountsEverythingAndRecordsNothing) {
    // A dry run still counts every line for progress, but its uninstall log is disabled, so it
    // never needs writing.
    context->setVariable("Imitation", "Y");
    InstallPlan plan = planInstallation(*context);
    EXPECT_TRUE(plan.imitation);
    EXPECT_EQ(plan.progressRange, 10);
    EXPECT_TRUE(plan.uninstallLog.disabled);
}

TEST_F(InstallPlanTest, EmptyScriptPlansNothing) {
    // With an empty script, [COMMON] still starts with an Application_Name line whose value is
    // empty.
    auto bare = makeContext("");
    InstallPlan plan = planInstallation(*bare);
    EXPECT_EQ(plan.progressRange, 0);
    for (const FileGroupPlan& group : plan.fileGroups) {
        EXPECT_TRUE(group.folders.records.empty());
        EXPECT_TRUE(group.files.records.empty());
    }
    EXPECT_TRUE(plan.addRemovePrograms.empty());
    EXPECT_FALSE(plan.commandAfterInstall);
    EXPECT_FALSE(plan.uninstallLog.beforeUninstall);
    EXPECT_EQ(plan.uninstallLog.commonLines.front(), "Application_Name=");
}

TEST_F(InstallPlanTest, CommasAndPercentSignsInValuesNeverShiftTheFields) {
    // What a user types is taken as it stands; what the script says is read
    // field by field, so a value's commas stay inside its field.
    context->setLiteralVariable("AppDir", "D:\\Tools,0,0\\100%Done%\\Tool");
    context->setVariable("ProductName", "Foo, Pro");
    // Done has a value, so an expansion of the folder's text would show in the results.
    context->setVariable("Done", "expanded");
    InstallPlan plan = planInstallation(*context);

    const FileRecord& file = plan.fileGroups[0].files.records[0];
    // The folder's commas did not split the line: flags and mode still come from the script's own
    // fourth and fifth fields.
    EXPECT_TRUE(file.valid);
    EXPECT_EQ(file.target, "D:\\Tools,0,0\\100%Done%\\Tool\\tool.exe");
    EXPECT_EQ(file.flags, 0);
    EXPECT_EQ(file.mode, 5);
    EXPECT_EQ(plan.fileGroups[0].folders.records[0].folder, "D:\\Tools,0,0\\100%Done%\\Tool");
    EXPECT_EQ(plan.registryEntries.records[1].data, "D:\\Tools,0,0\\100%Done%\\Tool");
    EXPECT_EQ(plan.iniFiles.records[0].value, "D:\\Tools,0,0\\100%Done%\\Tool");

    // The Add/Remove Programs entry is the product's own key, with its values.
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo, Pro";
    // The key plus nine values, all under a key named after the expanded product name, comma
    // included.
    ASSERT_EQ(plan.addRemovePrograms.size(), 10u);
    for (const RegistryRecord& record : plan.addRemovePrograms) {
        EXPECT_EQ(record.path, key);
        EXPECT_TRUE(record.root);
    }
    EXPECT_EQ(plan.addRemovePrograms[1].name, "DisplayName");
    // DisplayName is the expanded AddRemoveProgramsDescription with the new product name in it.
    EXPECT_EQ(plan.addRemovePrograms[1].data, "Foo, Pro 1.0");
    EXPECT_EQ(plan.addRemovePrograms[2].name, "UninstallString");
    // The uninstall command is uninstall.exe in the application folder, in quotes.
    EXPECT_EQ(plan.addRemovePrograms[2].data, "\"D:\\Tools,0,0\\100%Done%\\Tool\\uninstall.exe\"");
    EXPECT_EQ(plan.addRemovePrograms[5].name, "InstallLocation");
    EXPECT_EQ(plan.addRemovePrograms[5].data, "D:\\Tools,0,0\\100%Done%\\Tool");
    EXPECT_EQ(plan.addRemovePrograms[6].data, "D:\\Tools,0,0\\100%Done%\\Tool\\uninstall.exe,0");

    ASSERT_TRUE(plan.commandAfterInstall);
    EXPECT_EQ(plan.commandAfterInstall->program, "D:\\Tools,0,0\\100%Done%\\Tool\\first.exe");
    // The arguments come from the script's own second field, so the folder's commas don't spill
    // into them.
    EXPECT_EQ(plan.commandAfterInstall->arguments, "-x");
    // The command the uninstaller runs keeps the folder's commas in its
    // program's field.
    ASSERT_TRUE(plan.uninstallLog.beforeUninstall);
    // Each comma of the folder is stored as &comma;, so the line's own commas still separate its
    // fields.
    EXPECT_EQ(*plan.uninstallLog.beforeUninstall, "D:\\Tools&comma;0&comma;0\\100%Done%\\Tool\\cleanup.exe");
    const ProgramCommand beforeUninstall(*plan.uninstallLog.beforeUninstall);
    // Parsing the stored line turns &comma; back into commas, and the program comes out whole.
    EXPECT_EQ(beforeUninstall.program, "D:\\Tools,0,0\\100%Done%\\Tool\\cleanup.exe");
    // Nothing follows the program, so the arguments are empty.
    EXPECT_EQ(beforeUninstall.arguments, "");
}
