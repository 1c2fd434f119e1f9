/*
 * Exercises SetupContext as built from a setup script and a language file: which script keys
 * become variables and how, the default folders expanded once at load, the silent setup type,
 * switches against run-program flags, window and page settings kept only when their switch is on,
 * record sections, missing files, predefined system folders, and the path redirection of one-file
 * setups. The fixture starts from the example Setup.ini; writeScript replaces that text before
 * load, which pairs it with the example English.dat, while loadFailure builds a context straight
 * from a given file set to catch the FileException it throws.
 */
#include "base/script/SetupContext.h"
#include "base/failure/FileException.h"
#include "base/records/InstallPlan.h"

#include "helpers/MemoryContext.h"
#include "helpers/TestCodec.h"

#include <gtest/gtest.h>

namespace {

// The example script and language file of the fixtures, or a script of the
// test's own.
class SetupContextTest : public ::testing::Test {
protected:
    // Only replaces the stored text; it takes effect at the next load, so call it first.
    void writeScript(const std::string& text) { script = text; }

    std::unique_ptr<SetupContext> load() { return makeContext(script, readFixture("script", "English.dat")); }

    // Builds a context with setup folder C:\Setup from the given files and returns the exception
    // it throws; when nothing is thrown, it records a failure and returns an exception with empty
    // name and code 0, which the caller's name check then also rejects.
    FileException loadFailure(std::map<std::string, std::string> files) {
        try {
            // The temporary is discarded at once; only whether its construction throws matters.
            SetupContext(exampleFacts(), "C:\\Setup", memoryReader(std::move(files)), testCodec());
        } catch (const FileException& e) {
            return e;
        }
        ADD_FAILURE() << "no FileException";
        return FileException("", 0);
    }

    std::string script = readFixture("script", "Setup.ini");
};

} // namespace

TEST_F(SetupContextTest, GeneralInformationIsStoredRaw) {
    auto context = load();
    EXPECT_EQ(context->productName(), "Demo");
    EXPECT_EQ(context->companyName(), "Quill Works");
    EXPECT_EQ(context->productVersion(), "2.1");
    EXPECT_EQ(context->getVariable("ProductDescription"), "A demonstration product");
    EXPECT_EQ(context->getVariable("Copyright"), "(c) Quill Works");
    EXPECT_FALSE(context->variableExists("CopyrightNotice"));
    EXPECT_EQ(context->getVariable("EnableUninstaller"), "Yes");
    EXPECT_EQ(context->getVariable("AddRemoveProgramsDescription"), "Demo 2.1");
    EXPECT_EQ(context->getVariable("SetupType"), "01");
}

TEST_F(SetupContextTest, StoredAlwaysAgainstStoredIfSet) {
    auto context = load();
    // ProductURL= is stored although empty; RequiredDiskSpace= is not stored.
    EXPECT_TRUE(context->variableExists("ProductURL"));
    EXPECT_FALSE(context->variableExists("RequiredDiskSpace"));
    EXPECT_TRUE(context->variableExists("SetupLanguages"));
    EXPECT_EQ(context->getVariable("SetupLanguages"), "English,Turkish");
    EXPECT_EQ(context->getVariable("DefaultSetupLanguage"), "English");
}

// The installation path, the directory name taken from it and the shortcut folder are expanded
// once when loaded; OutputProgramGroup starts out as the shortcut folder.
TEST_F(SetupContextTest, DefaultFoldersAreExpandedWhenLoaded) {
    auto context = load();
    EXPECT_EQ(context->getVariable("DefaultInstallationPath"), "C:\\Apps\\Demo");
    EXPECT_EQ(context->appDir(), "C:\\Apps\\Demo");
    EXPECT_EQ(context->getVariable("DefaultDirectoryName"), "Demo");
    EXPECT_EQ(context->getVariable("DefaultShortcutFolderName"), "Quill Works\\Demo");
    EXPECT_EQ(context->getVariable("OutputProgramGroup"), "Quill Works\\Demo");

    // Changing the product name later does not move the stored folder.
    context->setVariable("ProductName", "Other");
    EXPECT_EQ(context->appDir(), "C:\\Apps\\Demo");
}

// The name is what follows the last backslash: a trailing backslash gives "", and a path without
// any backslash also gives "" rather than the whole path, while appDir keeps the path unchanged.
TEST_F(SetupContextTest, DirectoryNameIsWhatFollowsTheLastBackslash) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Program Files\\My App", "My App"},
        {"C:\\Program Files\\", ""},
        {"NoBackslash", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        writeScript(std::string("[SETUP_INFO]\r\nDefaultInstallationPath=") + c.path + "\r\n");
        auto context = load();
        EXPECT_EQ(context->getVariable("DefaultDirectoryName"), c.name) << c.path;
        EXPECT_EQ(context->appDir(), c.path);
    }
}

// The value is read as a number, so "1" and "01" are silent, 2 is not, and a missing key means not
// silent.
TEST_F(SetupContextTest, SetupTypeOneMakesTheRunSilent) {
    const struct {
        const char* line;
        bool silent;
    } cases[] = {
        {"SetupType=1\r\n", true},
        {"SetupType=01\r\n", true},
        {"SetupType=2\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        writeScript(std::string("[SETUP_INFO]\r\n") + c.line);
        EXPECT_EQ(load()->isSilent(), c.silent) << c.line;
    }
}

// Switches stay text and are tested when read, so "true" counts as off and "Y" as on; run-program
// flags are judged on loading by another test, under which "true" and "YES" are on and "Y" is off.
TEST_F(SetupContextTest, SwitchesAreTextButProgramFlagsAreReadAtOnce) {
    auto context = load();
    // WelcomeDialog=true is stored and reads as off; LanguageDialog=Y reads as on.
    EXPECT_EQ(context->getVariable("DlgWelcomeDialog"), "true");
    EXPECT_FALSE(context->isVariableTrue("DlgWelcomeDialog"));
    EXPECT_TRUE(context->isVariableTrue("DlgLanguageDialog"));
    EXPECT_EQ(context->getVariable("SysReqAbortInstallation"), "Y");
    EXPECT_EQ(context->getVariable("SysReqWindowsNT4"), "Warn");

    // RunBeforeInstall=true runs, RunAfterInstall=Y does not, RunBeforeUninstall=YES does.
    ASSERT_TRUE(context->programBeforeInstall().has_value());
    // With no comma in the entry, the whole value, blank and /q included, is the program.
    EXPECT_EQ(context->programBeforeInstall()->program, "Demo\\pre.exe /q");
    EXPECT_FALSE(context->commandAfterInstall().has_value());
    ASSERT_TRUE(context->commandBeforeUninstall().has_value());
    // The uninstall command is kept unexpanded, %AppDir% and all.
    EXPECT_EQ(*context->commandBeforeUninstall(), "%AppDir%\\cleanup.exe");
}

// setup sets SourceDir once the script is read; the program run before the
// installation is named beside setup with it, so it is expanded when run.
TEST_F(SetupContextTest, TheProgramBeforeInstallationSeesTheSourceFolder) {
    // SourceDir is set only after loading, yet the program reads it, because the entry is expanded
    // each time programBeforeInstall is called; ",/q,,1" yields the arguments.
    writeScript("[RUNAPPS]\r\nRunBeforeInstall=yes\r\nBeforeInstall=%SourceDir%\\prepare.exe,/q,,1\r\n");
    auto context = load();
    context->setLiteralVariable("SourceDir", "D:\\Setup");
    ASSERT_TRUE(context->programBeforeInstall().has_value());
    EXPECT_EQ(context->programBeforeInstall()->program, "D:\\Setup\\prepare.exe");
    EXPECT_EQ(context->programBeforeInstall()->arguments, "/q");
}

TEST_F(SetupContextTest, ProgramCommandsFollowTheirFlags) {
    // RunBeforeInstall=1 counts as on; the uninstall flag is on too, but its empty command yields
    // no command.
    writeScript("[RUNAPPS]\r\nRunBeforeInstall=1\r\nRunAfterInstall=yes\r\nAfterInstall=%AppDir%\\post.exe\r\n"
                "RunBeforeUninstall=yes\r\nBeforeUninstall=\r\n");
    auto context = load();
    // The program before installation exists even with an empty command.
    ASSERT_TRUE(context->programBeforeInstall().has_value());
    EXPECT_EQ(context->programBeforeInstall()->program, "");
    ASSERT_TRUE(context->commandAfterInstall().has_value());
    // The after-install command is returned unexpanded.
    EXPECT_EQ(*context->commandAfterInstall(), "%AppDir%\\post.exe");
    EXPECT_FALSE(context->commandBeforeUninstall().has_value());
}

TEST_F(SetupContextTest, WindowSettingsOnlyWithTheirSwitch) {
    auto context = load();
    // SWColorFrom is parsed in base 16, so the stored value must read as 0xFF.
    EXPECT_FALSE(context->variableExists("SplWBitmap_Pathname")); // SplashWindow=No
    EXPECT_EQ(context->getVariable("SWWindowTitle"), "Demo Setup");
    EXPECT_EQ(context->getVariable("SWHeadingFont"), "Arial,-32,700,1,0,0");
    EXPECT_EQ(context->getVariableNumber("SWColorFrom", 16), 0xFFu);
    EXPECT_EQ(context->getVariable("SWFooter"), "(c) Quill Works");
    EXPECT_EQ(context->getVariable("SWFooter3D"), "No");
    EXPECT_TRUE(context->variableExists("CustomDlgBitmap_Pathname"));

    // The remaining window settings need only be present and non-empty.
    const char* windowKeys[] = {
        "SWGradientFill", "SWColorTo",    "SWHeading",        "SWHeadingColor",    "SWHeadingAlignment",
        "SWHeading3D",    "SWSubheading", "SWSubheadingFont", "SWSubheadingColor", "SWSubheadingAlignment",
        "SWSubheading3D", "SWFooterFont", "SWFooterColor",    "SWFooterAlignment"};
    for (const char* key : windowKeys) {
        EXPECT_FALSE(context->getVariable(key).empty()) << key;
    }
}

// The license page is on, so its file path is stored; the readme page is off, so its path is not.
TEST_F(SetupContextTest, PageSettingsOnlyForPagesThatAreOn) {
    auto context = load();
    EXPECT_TRUE(context->variableExists("License_Pathname"));
    EXPECT_FALSE(context->variableExists("Readme_Pathname")); // ReadmeDialog=0

    EXPECT_TRUE(context->viewReadmeBoxShown());
    EXPECT_TRUE(context->viewReadmeBoxTicked());
    // The finish page's readme path is expanded against the installation folder into
    // FinalReadmePathname.
    EXPECT_EQ(context->getVariable("FinalReadmePathname"), "C:\\Apps\\Demo\\readme.txt");
    EXPECT_TRUE(context->runApplicationBoxShown());
    EXPECT_FALSE(context->runApplicationBoxTicked());
    EXPECT_EQ(context->getVariable("Application_Pathname"), "C:\\Apps\\Demo\\Lintrel.exe");
    // Both report false on a freshly loaded context although the readme box is ticked.
    EXPECT_FALSE(context->viewReadmeChosen());
    EXPECT_FALSE(context->runApplicationChosen());
}

// With the finish page off, both boxes are hidden and unticked and no final readme path is stored,
// whatever [FINISH_DIALOG] says.
TEST_F(SetupContextTest, FinishBoxesNeedTheFinishPage) {
    writeScript("[DIALOGS]\r\nFinishDialog=No\r\n[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\n"
                "Readme_Pathname=r.txt\r\nShow_RunApplication_CheckBox=yes\r\nShow_RunApplication_Checked=yes\r\n");
    auto context = load();
    EXPECT_FALSE(context->viewReadmeBoxShown());
    EXPECT_FALSE(context->runApplicationBoxShown());
    EXPECT_FALSE(context->runApplicationBoxTicked());
    EXPECT_FALSE(context->variableExists("FinalReadmePathname"));
}

// Record lines are returned raw, %AppDir% included; an empty or absent section counts 0 lines.
TEST_F(SetupContextTest, RecordSectionsAreReadLineByLine) {
    auto context = load();
    EXPECT_EQ(context->sectionLineCount("APPLICATION_FILES"), 1);
    std::string line;
    ASSERT_TRUE(context->sectionLine("APPLICATION_FILES", 0, line));
    EXPECT_EQ(line, "1,Lintrel.exe,%AppDir%\\Lintrel.exe,0,5");
    EXPECT_EQ(context->sectionLineCount("SHORTCUTS"), 0);
}

// With bare LF line ends no key is read: ProductName exists but is empty, and SetupType=1 does not
// make the run silent.
TEST_F(SetupContextTest, ScriptWithLfLineEndsLoadsWithDefaults) {
    writeScript("[GENERAL_INFO]\nProductName=Foo\n[SETUP_INFO]\nSetupType=1\n");
    auto context = load();
    EXPECT_EQ(context->productName(), "");
    EXPECT_TRUE(context->variableExists("ProductName"));
    EXPECT_FALSE(context->isSilent());
}

// With no language named, DefaultSetupLanguage stays empty, but English.dat is still opened, so
// its texts can be read.
TEST_F(SetupContextTest, WithoutALanguageSettingEnglishIsOpened) {
    writeScript("[GENERAL_INFO]\r\nProductName=Foo\r\n");
    auto context = load();
    EXPECT_EQ(context->getVariable("DefaultSetupLanguage"), "");
    std::string title;
    EXPECT_TRUE(context->languageReader().getValue("LANGUAGE_DIALOG", "Dialog_Title", "", title));
    EXPECT_EQ(title, "Language");
}

// A language file named by DefaultSetupLanguage that is absent reports "Turkish.dat"; an absent
// script reports "Setup.ini"; both with CannotOpen.
TEST_F(SetupContextTest, MissingFilesAreReportedByName) {
    FileException language =
        loadFailure({{"Setup.ini", "[SETUP_INFO]\r\nDefaultSetupLanguage=Turkish\r\n"}, {"English.dat", ""}});
    EXPECT_EQ(language.fileName, "Turkish.dat");
    EXPECT_EQ(language.code, FileException::CannotOpen);

    FileException scriptFailure = loadFailure({{"English.dat", ""}});
    EXPECT_EQ(scriptFailure.fileName, "Setup.ini");
    EXPECT_EQ(scriptFailure.code, FileException::CannotOpen);
}

// SetupDir is the folder passed when the context is built; the other folders come from the system
// facts.
TEST_F(SetupContextTest, PredefinedFoldersComeFromTheFacts) {
    auto context = load();
    const SystemFolders& folders = exampleFacts().folders;
    EXPECT_EQ(context->getVariable("ProgramFiles"), folders.programFiles);
    EXPECT_EQ(context->getVariable("CommonFiles"), folders.commonFiles);
    EXPECT_EQ(context->getVariable("SetupDir"), "C:\\Setup");
    EXPECT_EQ(context->getVariable("WinDir"), folders.windows);
    EXPECT_EQ(context->getVariable("WinSysDir"), folders.system);
    EXPECT_EQ(context->getVariable("TempDir"), folders.temp);
    EXPECT_EQ(context->getVariable("CommonDesktop"), folders.commonDesktop);
    EXPECT_EQ(context->getVariable("CommonStartMenuPrograms"), folders.commonStartMenuPrograms);
    // The program folder chosen later is followed.
    context->setVariable("OutputProgramGroup", "Tools");
    // AppSCFolder and CommonAppSCFolder are worked out when read, from the current
    // OutputProgramGroup: Tools gives the start menu programs folder plus "\Tools".
    EXPECT_EQ(context->getVariable("AppSCFolder"), folders.startMenuPrograms + "\\Tools");
    EXPECT_EQ(context->getVariable("CommonAppSCFolder"), folders.commonStartMenuPrograms + "\\Tools");
}

TEST_F(SetupContextTest, Windows9xUsesTheUsersFoldersForAllUsers) {
    SystemFacts facts = exampleFacts();
    // With a 9x version and empty common folders, the all-users variables take the current user's
    // folders instead.
    facts.version = windowsVersion(WindowsVersionRecord::Windows9x, 4, 90);
    facts.folders.commonDesktop = facts.folders.commonStartUp = "";
    facts.folders.commonStartMenu = facts.folders.commonStartMenuPrograms = "";
    SetupContext context(facts, "C:\\Setup", memoryReader({{"Setup.ini", ""}, {"English.dat", ""}}), testCodec());
    EXPECT_EQ(context.getVariable("CommonDesktop"), facts.folders.desktop);
    EXPECT_EQ(context.getVariable("CommonStartUp"), facts.folders.startUp);
    EXPECT_EQ(context.getVariable("CommonStartMenu"), facts.folders.startMenu);
    EXPECT_EQ(context.getVariable("CommonStartMenuPrograms"), facts.folders.startMenuPrograms);
    context.setVariable("OutputProgramGroup", "Tools");
    EXPECT_EQ(context.getVariable("CommonAppSCFolder"), facts.folders.startMenuPrograms + "\\Tools");
}

// A setup that is one file opens the files its script names below
// %SourceDir% from its own parts; what is not a part, and every other
// variable, stays as it is.
TEST_F(SetupContextTest, OneFileSetupsOpenTheirPartsWhereTheScriptNamesTheSourceFolder) {
    // The license path, the run-application path and the after-install command all name files
    // below %SourceDir%.
    writeScript("[DIALOGS]\r\nLicenseDialog=Yes\r\nFinishDialog=Yes\r\n"
                "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\License.txt\r\n"
                "[FINISH_DIALOG]\r\nShow_RunApplication_CheckBox=yes\r\n"
                "Application_Pathname=%SourceDir%\\Readme Folder\\..\\App\\run.exe\r\n"
                "[RUNAPPS]\r\nRunAfterInstall=Yes\r\nAfterInstall=\"%SourceDir%\\tools\\After.exe\",/q\r\n");
    auto context = load();
    context->setLiteralVariable("SourceDir", "C:\\Users\\Ann\\Downloads");
    context->setVariable("Elsewhere", "%SourceDir%\\License.txt");
    // Before readPartsFrom, the path expands to a file in the source folder.
    EXPECT_EQ(context->getVariable("License_Pathname"), "C:\\Users\\Ann\\Downloads\\License.txt")
        << "a setup folder reads beside setup.exe";

    // From now on, a path below the current SourceDir that names one of these parts is opened from
    // the given folder.
    context->readPartsFrom("C:\\Temp\\setup-7", {"License.txt", "pics/side.bmp", "tools/after.exe", "App/run.exe"});
    EXPECT_EQ(context->getVariable("License_Pathname"), "C:\\Temp\\setup-7\\License.txt");
    // The path climbs with "..", so it is not matched against the parts even though App/run.exe is
    // one.
    EXPECT_EQ(context->getVariable("Application_Pathname"),
              "C:\\Users\\Ann\\Downloads\\Readme Folder\\..\\App\\run.exe")
        << "a path that climbs names no part";
    EXPECT_EQ(context->getVariable("Elsewhere"), "C:\\Users\\Ann\\Downloads\\License.txt")
        << "a value no page opens is what the script says";
    // The after-install command keeps its quotes and the script's letter case, After.exe, while
    // its folder moves to the parts folder; the bundled registration tool is expected there too.
    InstallPlan plan = planInstallation(*context);
    ASSERT_TRUE(plan.commandAfterInstall);
    EXPECT_EQ(plan.commandAfterInstall->program, "\"C:\\Temp\\setup-7\\tools\\After.exe\"");
    EXPECT_EQ(plan.registrationTools.bundled, "C:\\Temp\\setup-7\\Regsvr32.exe");

    // Matching ignores letter case but keeps the tail as given, so license.TXT stays; forward
    // slashes become backslashes and quotes stay around the path. A name that is not a part, a
    // folder, the source folder itself, a sibling folder such as Downloads2, a file one folder
    // deeper, another drive and a relative path are all left as they are.
    const struct {
        const char* path;
        const char* opened;
    } cases[] = {
        {"C:\\Users\\Ann\\Downloads\\License.txt", "C:\\Temp\\setup-7\\License.txt"},
        {"c:\\users\\ann\\DOWNLOADS\\license.TXT", "C:\\Temp\\setup-7\\license.TXT"},
        {"C:\\Users\\Ann\\Downloads\\pics/side.bmp", "C:\\Temp\\setup-7\\pics\\side.bmp"},
        {"\"C:\\Users\\Ann\\Downloads\\tools\\after.exe\"", "\"C:\\Temp\\setup-7\\tools\\after.exe\""},
        {"C:\\Users\\Ann\\Downloads\\setup.dll", "C:\\Users\\Ann\\Downloads\\setup.dll"},
        {"C:\\Users\\Ann\\Downloads\\pics", "C:\\Users\\Ann\\Downloads\\pics"},
        {"C:\\Users\\Ann\\Downloads", "C:\\Users\\Ann\\Downloads"},
        {"C:\\Users\\Ann\\Downloads2\\License.txt", "C:\\Users\\Ann\\Downloads2\\License.txt"},
        {"C:\\Users\\Ann\\Downloads\\Inner\\License.txt", "C:\\Users\\Ann\\Downloads\\Inner\\License.txt"},
        {"D:\\License.txt", "D:\\License.txt"},
        {"License.txt", "License.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(context->openedPath(c.path), c.opened) << c.path;
    }

    // Below a drive's root, and after -d names another source folder.
    context->setLiteralVariable("SourceDir", "E:\\");
    EXPECT_EQ(context->openedPath("E:\\License.txt"), "C:\\Temp\\setup-7\\License.txt");
    // A share path as source folder still redirects, because the check uses the SourceDir current
    // when the path is read.
    context->setLiteralVariable("SourceDir", "\\\\server\\share\\setup");
    EXPECT_EQ(context->getVariable("License_Pathname"), "C:\\Temp\\setup-7\\License.txt");
}
