/*
 * Unit tests of the uninstaller's logic, run on strings and plain structures. They cover reading
 * back the log that setup writes, choosing dialog texts, planning removal steps and whether each
 * step is allowed, and the path and registry-key guards behind those flags. They also cover what
 * to do with shared counts, exit codes, command-line options, which empty sub-keys may go, and the
 * report of what was left. exampleLog builds one log through UninstallLog with every kind of
 * record, and the tests of reading and ordering start from it; tests of a single rule fill an
 * InstalledLog by hand.
 */
#include "base/log/InstalledLog.h"
#include "base/log/UninstallLog.h"
#include "base/log/UninstallTexts.h"
#include "base/records/FileRecords.h"
#include "uninstall/logic/ProtectedKeys.h"
#include "uninstall/logic/RegistryTree.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/logic/RemovalResult.h"
#include "uninstall/logic/UninstallOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The log setup writes for an installation of every kind of record.
std::string exampleLog() {
    UninstallLogStart start;
    start.applicationFolder = "C:\\Program Files\\Tool";
    // Application_Name becomes the product name rather than a text, and the two empty lines are
    // dropped, which leaves Dialog_Title and Static1 as the only texts.
    start.commonLines = {"Application_Name=Tool", "Dialog_Title=Remove %ProductName%", "Static1=Really?", "", ""};
    // Program and arguments share one line; planRemoval splits it at the comma into cleanup.exe
    // and /quiet.
    start.beforeUninstall = "C:\\Program Files\\Tool\\cleanup.exe,/quiet";
    UninstallLog log(start);
    // The category set here applies to the addEntry calls that follow; addEntryIn names its
    // category explicitly for one entry.
    log.setCategory(FileCategory::Application);
    log.addEntry(CreatedFolder, "C:\\Program Files\\Tool");
    log.addEntry(InstalledFile, "C:\\Program Files\\Tool\\tool.exe");
    log.addEntry(RegisteredComponent, "C:\\Program Files\\Tool\\ctl.ocx");
    // The shortcut is read back as an application file and its folder as an application folder,
    // while the Application category's created folder becomes appDir.
    log.addEntryIn(FileCategory::ShortcutFile, InstalledFile, "C:\\Menu\\Tool\\Tool.lnk");
    log.addEntryIn(FileCategory::ShortcutFile, CreatedFolder, "C:\\Menu\\Tool");
    log.setCategory(FileCategory::Shared);
    log.addEntry(InstalledFile, "C:\\Common\\q.dll");
    log.setCategory(FileCategory::System);
    log.addEntry(InstalledFile, "C:\\WINDOWS\\system32\\s.dll");
    // Logged while the System category is current, yet read back into registryKeys.
    log.addEntry(RegistryKeyEntry, "HKCU,Software\\Tool");
    return log.text();
}

} // namespace

TEST(InstalledLog, ReadsBackWhatSetupWrites) {
    std::optional<InstalledLog> log = readInstalledLog(exampleLog());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->productName, "Tool");
    ASSERT_EQ(log->texts.size(), 2u); // empty lines carry no text
    EXPECT_EQ(log->texts[0], (std::pair<std::string, std::string>{"Dialog_Title", "Remove %ProductName%"}));
    EXPECT_EQ(log->sharedFiles, (Lines{"C:\\Common\\q.dll"}));
    EXPECT_EQ(log->systemFiles, (Lines{"C:\\WINDOWS\\system32\\s.dll"}));
    // setup.log, the log itself, appears as the last application file although no entry named it.
    EXPECT_EQ(log->appFiles, (Lines{"C:\\Menu\\Tool\\Tool.lnk", "C:\\Program Files\\Tool\\tool.exe",
                                    "C:\\Program Files\\Tool\\setup.log"}));
    EXPECT_EQ(log->appFolders, (Lines{"C:\\Menu\\Tool"}));
    EXPECT_EQ(log->appDir, (Lines{"C:\\Program Files\\Tool"}));
    EXPECT_EQ(log->registryKeys, (Lines{"HKCU,Software\\Tool"}));
    EXPECT_EQ(log->components, (Lines{"C:\\Program Files\\Tool\\ctl.ocx"}));
    EXPECT_EQ(log->beforeUninstall, std::optional<std::string>("C:\\Program Files\\Tool\\cleanup.exe,/quiet"));
}

// The nine headers, in order, are those of the LF case below: COMMON, SHAREDFILES, STDFILES,
// APPFILES, APPFOLDERS, APPDIR, REGENTRY, REGDLLS, RUNAPPS; each variant breaks one rule and must
// be refused.
TEST(InstalledLog, AnythingButTheNineHeadersInOrderIsRefused) {
    const std::string good = exampleLog();
    auto without = [&](const std::string& header) {
        std::string text = good;
        // Erases the header together with its CR LF, so the header line disappears without leaving
        // a blank line.
        text.erase(text.find(header), header.size() + 2);
        return text;
    };
    // Swaps [APPFILES] and [APPDIR] through a placeholder of the same ten characters: [APPFILES]
    // becomes [APPDIR]##, the real [APPDIR] becomes [APPFILES], then the placeholder becomes
    // [APPDIR].
    auto swapped = [&] {
        std::string text = good;
        text.replace(text.find("[APPFILES]"), 10, "[APPDIR]##");
        // The search needs the CR LF so it cannot hit the placeholder, which is followed by ##;
        // only 8 characters are replaced, so the CR LF stays.
        text.replace(text.find("[APPDIR]\r\n"), 8, "[APPFILES]");
        text.replace(text.find("[APPDIR]##"), 10, "[APPDIR]");
        return text;
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no first header", good.substr(good.find("\r\n") + 2)},
        {"a missing header", without("[REGDLLS]")},
        {"the last header missing", without("[RUNAPPS]")},
        {"two headers swapped", swapped()},
        {"text before the first header", "note\r\n" + good},
        {"an unknown header", good + "[EXTRA]\r\n"},
        {"a header twice", good + "[RUNAPPS]\r\n"},
        {"LF line ends", "[COMMON]\n[SHAREDFILES]\n[STDFILES]\n[APPFILES]\n[APPFOLDERS]\n[APPDIR]\n[REGENTRY]\n"
                         "[REGDLLS]\n[RUNAPPS]\n"},
    };
    for (const auto& c : cases) {
        // Each must give an empty optional, including the LF case, whose nine headers are right
        // but whose line ends are not CR LF.
        EXPECT_FALSE(readInstalledLog(c.text)) << c.what;
    }
    // The last line may lack its CR LF.
    EXPECT_TRUE(readInstalledLog(good.substr(0, good.size() - 2)));
}

TEST(UninstallTexts, FromTheLogOrInEnglishWithTheProductName) {
    InstalledLog log = *readInstalledLog(exampleLog());
    // %ProductName% in the log's Dialog_Title is replaced by the product name read from
    // Application_Name.
    EXPECT_EQ(uninstallText(log, UninstallText::Title), "Remove Tool");
    EXPECT_EQ(uninstallText(log, UninstallText::Question), "Really?");
    // The log holds no text for this one, so the English default is used with the product name
    // filled in.
    EXPECT_EQ(uninstallText(log, UninstallText::Done), "Tool was removed from your computer.");
    EXPECT_EQ(sharedFileQuestion(log, "C:\\Common\\q.dll"),
              "No other program seems to use the shared file C:\\Common\\q.dll any more. Do you want to remove it?");

    // Every text has a key of its own and an English default.
    std::vector<std::string> keys;
    // Walks every enum value from 0 up to Failed, which the loop treats as the last one, casting
    // each int back.
    for (int text = 0; text <= static_cast<int>(UninstallText::Failed); ++text) {
        auto which = static_cast<UninstallText>(text);
        keys.push_back(uninstallTextKey(which));
        EXPECT_NE(std::string(defaultUninstallText(which)), "") << keys.back();
    }
    std::sort(keys.begin(), keys.end());
    // After sorting, std::unique returns end only when no two neighbours are equal, that is when
    // no key repeats.
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
    EXPECT_LE(keys.size(), 13u); // setup copies thirteen lines of the language file

    EXPECT_EQ(refusedLogText("C:\\Tool\\setup.log"),
              "The uninstall log C:\\Tool\\setup.log is missing or is not a log of this setup. Nothing was removed.");

    // With nothing left, the result text is the same as the Done text.
    EXPECT_EQ(uninstallResultText(log, {}), "Tool was removed from your computer.");
    // Each left item goes on its own CR LF line in the order given, followed by the text of its
    // reason in parentheses.
    EXPECT_EQ(uninstallResultText(log, {{"C:\\Program Files\\Tool", UninstallText::NotEmpty},
                                        {"C:\\Common\\q.dll", UninstallText::Kept}}),
              "Tool was removed. Some items were left:\r\nC:\\Program Files\\Tool (holds other items)\r\n"
              "C:\\Common\\q.dll (kept)");
}

TEST(RemovalPlan, StepsInTheOrderTheyAreUndone) {
    UninstallFacts facts;
    // Program Files and Menu are protected, yet the folders below them are allowed: the guard
    // refuses the protected folders and their parents, not what lies inside them.
    facts.protectedFolders = {"C:\\WINDOWS", "C:\\Program Files", "C:\\Menu"};
    facts.registrationTool = "C:\\WINDOWS\\system32\\regsvr32.exe";
    RemovalPlan plan = planRemoval(*readInstalledLog(exampleLog()), facts);
    ASSERT_TRUE(plan.beforeUninstall);
    EXPECT_EQ(plan.beforeUninstall->program, "C:\\Program Files\\Tool\\cleanup.exe");
    EXPECT_EQ(plan.beforeUninstall->arguments, "/quiet");

    std::vector<std::pair<RemovalStep::Kind, std::string>> steps;
    for (const RemovalStep& step : plan.steps) {
        steps.emplace_back(step.kind, step.target);
        EXPECT_TRUE(step.allowed) << step.target;
    }
    using Step = std::pair<RemovalStep::Kind, std::string>;
    // Components are unregistered first, then shared and system files become SharedFile steps,
    // then application files, folders with the shortcut's before appDir, and registry keys last;
    // ctl.ocx, logged only as a component, gets no File step.
    EXPECT_EQ(steps, (std::vector<Step>{{RemovalStep::Unregister, "C:\\Program Files\\Tool\\ctl.ocx"},
                                        {RemovalStep::SharedFile, "C:\\Common\\q.dll"},
                                        {RemovalStep::SharedFile, "C:\\WINDOWS\\system32\\s.dll"},
                                        {RemovalStep::File, "C:\\Menu\\Tool\\Tool.lnk"},
                                        {RemovalStep::File, "C:\\Program Files\\Tool\\tool.exe"},
                                        {RemovalStep::File, "C:\\Program Files\\Tool\\setup.log"},
                                        {RemovalStep::Folder, "C:\\Menu\\Tool"},
                                        {RemovalStep::Folder, "C:\\Program Files\\Tool"},
                                        {RemovalStep::RegistryKey, "HKCU,Software\\Tool"}}));
    // The system's tool by its full path, the component quoted.
    EXPECT_EQ(plan.steps.front().command,
              "\"C:\\WINDOWS\\system32\\regsvr32.exe\" /u /s \"C:\\Program Files\\Tool\\ctl.ocx\"");
    // The target "HKCU,Software\Tool" is split at the comma into a root and a key path.
    EXPECT_EQ(plan.steps.back().root, RegistryRoot::CurrentUser);
    EXPECT_EQ(plan.steps.back().keyPath, "Software\\Tool");
}

TEST(RemovalPlan, ASharedComponentIsUnregisteredOnlyWithItsFile) {
    InstalledLog log;
    // The shared component is spelled in a different case from its shared file, and the match
    // ignores case.
    log.components = {"C:\\Program Files\\Tool\\own.ocx", "c:\\common\\SHARED.OCX"};
    log.sharedFiles = {"C:\\Common\\shared.ocx", "C:\\Common\\plain.dll"};
    log.appFiles = {"C:\\Program Files\\Tool\\own.ocx"};
    UninstallFacts facts;
    facts.registrationTool = "C:\\WINDOWS\\system32\\regsvr32.exe";
    std::vector<std::tuple<RemovalStep::Kind, std::string, std::string>> steps;
    for (const RemovalStep& step : planRemoval(log, facts).steps) {
        steps.emplace_back(step.kind, step.target, step.command);
    }
    const std::string tool = "\"C:\\WINDOWS\\system32\\regsvr32.exe\" /u /s ";
    using Step = std::tuple<RemovalStep::Kind, std::string, std::string>;
    // own.ocx, an application file, gets an Unregister step ahead of its File step; shared.ocx
    // gets none, because its SharedFile step carries the command in the shared list's spelling;
    // plain.dll is no component, so it has no command.
    EXPECT_EQ(steps, (std::vector<Step>{
                         {RemovalStep::Unregister, "C:\\Program Files\\Tool\\own.ocx",
                          tool + "\"C:\\Program Files\\Tool\\own.ocx\""},
                         {RemovalStep::SharedFile, "C:\\Common\\shared.ocx", tool + "\"C:\\Common\\shared.ocx\""},
                         {RemovalStep::SharedFile, "C:\\Common\\plain.dll", ""},
                         {RemovalStep::File, "C:\\Program Files\\Tool\\own.ocx", ""},
                     }));
}

TEST(RemovalPlan, OnlyAbsoluteLocalPathsAndNoProtectedFolders) {
    // Protected folders as an UninstallFacts would list them; mayRemoveFolder refuses these, any
    // parent of them and every unsafe path.
    const std::vector<std::string> guarded = {"C:\\WINDOWS", "C:\\WINDOWS\\system32", "C:\\Program Files",
                                              "C:\\Documents and Settings\\User",
                                              "C:\\Documents and Settings\\User\\Start Menu\\Programs"};
    // The cases refuse roots, relative, drive-less, UNC and drive-relative paths, and . or ..
    // parts with either slash. They also refuse names Windows alters by a trailing dot or space,
    // streams after a colon, and device names even with an extension. Names that only start like a
    // device, such as Console or COM10, stay allowed.
    const struct {
        std::string path;
        bool safe;   // may be touched at all (files)
        bool folder; // may be removed as a folder
    } cases[] = {
        {"C:\\Program Files\\Tool", true, true},
        {"c:\\program files\\tool\\", true, true},
        {"C:\\Documents and Settings\\User\\Start Menu\\Programs\\Tool", true, true},
        {"C:\\", false, false},
        {"C:", false, false},
        {"C:\\\\", false, false},
        {"C:\\Program Files", true, false},   // protected
        {"c:\\PROGRAM FILES\\", true, false}, // in any case
        {"C:\\WINDOWS", true, false},
        {"C:\\Documents and Settings", true, false}, // holds the profile
        {"C:\\Documents and Settings\\User\\Start Menu\\Programs", true, false},
        {"C:\\Program Files\\Tool\\..\\..\\WINDOWS", false, false},
        {"C:\\Program Files\\Tool/../x", false, false},
        {"C:\\Program Files\\.\\Tool", false, false},
        {"Tool", false, false},
        {"\\Tool", false, false},
        {"\\\\server\\share\\Tool", false, false},
        {"C:Tool", false, false},
        {"1:\\Tool", false, false},
        {"", false, false},
        // What Windows reads as another name, a stream or a device.
        {"C:\\WINDOWS.", false, false},
        {"C:\\WINDOWS \\system32", false, false},
        {"C:\\Program Files\\Tool\\a.txt:hidden", false, false},
        {"C:\\Program Files\\Tool\\NUL", false, false},
        {"C:\\Program Files\\Tool\\com1.txt", false, false},
        {"C:\\Program Files\\Tool\\Console", true, true},
        {"C:\\Program Files\\Tool\\COM10", true, true},
    };
    for (const auto& c : cases) {
        // Every unsafe path is also refused as a folder, while a safe path is still refused as a
        // folder when it is protected or holds a protected folder, in any letter case and with or
        // without a trailing backslash.
        EXPECT_EQ(isSafeLocalPath(c.path), c.safe) << c.path;
        EXPECT_EQ(mayRemoveFolder(c.path, guarded), c.folder) << c.path;
    }
}

// Refused entries stay in the plan with allowed false, one step each, in the log's order within
// files, folders and keys, rather than being dropped.
TEST(RemovalPlan, HostileEntriesAreRefusedStepByStep) {
    InstalledLog log;
    log.appFiles = {"..\\boot.ini", "C:\\Program Files\\Tool\\a.txt"};
    log.appDir = {"C:\\", "C:\\WINDOWS", "C:\\Menu\\Programs", "C:\\Program Files\\Tool"};
    // Keys without a path, with only a backslash, with an unknown root or with no comma at all are
    // refused; only the well-formed user key passes.
    log.registryKeys = {"HKLM,", "HKLM,\\", "HKXX,Software\\X", "HKLM", "HKCU,Software\\Tool"};
    UninstallFacts facts;
    facts.protectedFolders = {"C:\\WINDOWS", "C:\\Menu\\Programs"};
    std::vector<std::pair<std::string, bool>> allowed;
    for (const RemovalStep& step : planRemoval(log, facts).steps) {
        allowed.emplace_back(step.target, step.allowed);
    }
    using Allowed = std::pair<std::string, bool>;
    EXPECT_EQ(allowed, (std::vector<Allowed>{{"..\\boot.ini", false},
                                             {"C:\\Program Files\\Tool\\a.txt", true},
                                             {"C:\\", false},
                                             {"C:\\WINDOWS", false},
                                             {"C:\\Menu\\Programs", false},
                                             {"C:\\Program Files\\Tool", true},
                                             {"HKLM,", false},
                                             {"HKLM,\\", false},
                                             {"HKXX,Software\\X", false},
                                             {"HKLM", false},
                                             {"HKCU,Software\\Tool", true}}));
}

// An application file or component outside the installation's folders goes
// only where the product's record says the product made it.
TEST(RemovalPlan, OutsideItsFoldersOnlyWhatTheProductMade) {
    InstalledLog log;
    // C:\WINDOWS is listed among the product's folders, yet files under it stay refused because it
    // is protected.
    log.appDir = {"C:\\Program Files\\Tool", "C:\\WINDOWS"};
    log.appFiles = {"C:\\WINDOWS\\system32\\evil.dll", "C:\\Program Files\\Tool\\a.txt", "C:\\Desktop\\Tool.lnk",
                    "C:\\Tool Data\\settings.txt"};
    log.components = {"C:\\WINDOWS\\system32\\shell32.dll"};
    UninstallFacts facts;
    // Files in the log folder count as the product's even outside its folders.
    facts.logFolder = "C:\\Tool Data";
    facts.protectedFolders = {"C:\\WINDOWS"};
    auto allowedFiles = [&](const Ownership* ownership) {
        std::vector<std::pair<std::string, bool>> allowed;
        for (const RemovalStep& step : planRemoval(log, facts, ownership).steps) {
            if (step.kind == RemovalStep::File || step.kind == RemovalStep::Unregister) {
                allowed.emplace_back(step.target, step.allowed);
            }
        }
        return allowed;
    };
    using Allowed = std::vector<std::pair<std::string, bool>>;
    // Without a record the Unregister step comes first: shell32.dll and evil.dll are refused under
    // a protected folder, Tool.lnk because it lies outside every folder of the product, and
    // settings.txt is allowed only through the log folder.
    EXPECT_EQ(allowedFiles(nullptr), (Allowed{{"C:\\WINDOWS\\system32\\shell32.dll", false},
                                              {"C:\\WINDOWS\\system32\\evil.dll", false},
                                              {"C:\\Program Files\\Tool\\a.txt", true},
                                              {"C:\\Desktop\\Tool.lnk", false},
                                              {"C:\\Tool Data\\settings.txt", true}}));
    const Ownership owned(
        {{Change::FileCreated, {"C:\\Desktop\\Tool.lnk"}}, {Change::FileCreated, {"C:\\Program Files\\Tool\\a.txt"}}});
    // With a record, only the files it names remain, in the log's order, the shortcut now allowed,
    // and the record's own file setup.own in the log folder is added; evil.dll, shell32.dll and
    // settings.txt no longer appear at all.
    EXPECT_EQ(allowedFiles(&owned), (Allowed{{"C:\\Program Files\\Tool\\a.txt", true},
                                             {"C:\\Desktop\\Tool.lnk", true},
                                             {"C:\\Tool Data\\setup.own", true}}));
}

// The system's keys and the roots every program shares are never removed
// for a log, whatever it names; the product's own entries are.
TEST(RemovalPlan, TheSystemsKeysAreNeverTheLogs) {
    const struct {
        RegistryRoot root;
        const char* path;
        bool guarded;
    } cases[] = {
        {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        {RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", true},
        {RegistryRoot::LocalMachine, "system", true},
        {RegistryRoot::LocalMachine, "\\Software\\\\microsoft\\", true},
        {RegistryRoot::LocalMachine, "SOFTWARE", true},
        {RegistryRoot::LocalMachine, "SOFTWARE\\Policies\\Tool", true},
        {RegistryRoot::LocalMachine, "SOFTWARE\\Classes", true},
        {RegistryRoot::LocalMachine, "SOFTWARE\\Classes\\CLSID", true},
        {RegistryRoot::LocalMachine, "SOFTWARE\\Classes\\CLSID\\{0000}", false},
        {RegistryRoot::ClassesRoot, "CLSID", true},
        {RegistryRoot::ClassesRoot, "*", true},
        {RegistryRoot::ClassesRoot, "", true},
        {RegistryRoot::ClassesRoot, ".tool", false},
        {RegistryRoot::ClassesRoot, "Tool.Document\\shell", false},
        {RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        {RegistryRoot::CurrentUser, "Environment", true},
        {RegistryRoot::CurrentUser, "Software", true},
        {RegistryRoot::CurrentUser, "Software\\Tool", false},
        {RegistryRoot::Users, ".DEFAULT", true},
        {RegistryRoot::Users, ".DEFAULT\\Software", true},
        {RegistryRoot::Users, "S-1-5-21\\Software\\Microsoft\\Office", true},
        {RegistryRoot::Users, "S-1-5-21\\Software\\Tool", false},
        {RegistryRoot::LocalMachine, "SOFTWARE\\Quend Software\\Tool", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isProtectedKey(c.root, c.path), c.guarded) << c.path;
    }

    InstalledLog log;
    log.productName = "Tool";
    // System keys are refused although the log names them; an uninstall entry is allowed only
    // under the product's own name, and a file type's own key is allowed where CLSID is not.
    log.registryKeys = {"HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                        "HKLM,SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                        "HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool",
                        "HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other",
                        "HKCR,CLSID",
                        "HKCR,Tool.Document",
                        "HKCU,Software\\Tool"};
    std::vector<bool> allowed;
    for (const RemovalStep& step : planRemoval(log, UninstallFacts()).steps) {
        allowed.push_back(step.allowed);
    }
    // In log order: the two system keys, Tool's uninstall entry, Other's, CLSID, Tool.Document and
    // the user's Software\Tool.
    EXPECT_EQ(allowed, (std::vector<bool>{false, false, true, false, false, true, true}));

    // What the product's record says it made is its own, even there; values
    // it set in the system's keys only go, never get data back.
    Ownership owned(
        {{Change::KeyCreated, {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tool.exe"}},
         {Change::ValueSet, {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Tool", "", ""}},
         {Change::ValueSet, {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Shell", "1", "6100"}},
         {Change::ValueSet, {"HKCU", "Software\\Other", "Tool", "1", "6100"}}});
    // The log names the App Paths key, and it is allowed because the record says the product
    // created it.
    log.registryKeys = {"HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tool.exe"};
    std::vector<std::pair<RemovalStep::Kind, std::size_t>> steps;
    for (const RemovalStep& step : planRemoval(log, UninstallFacts(), &owned).steps) {
        if (step.kind == RemovalStep::RegistryKey || step.kind == RemovalStep::RestoreValues) {
            EXPECT_TRUE(step.allowed) << step.target;
            steps.emplace_back(step.kind, step.values.size());
        }
    }
    EXPECT_EQ(steps,
              (std::vector<std::pair<RemovalStep::Kind, std::size_t>>{
                  {RemovalStep::RegistryKey, 0}, {RemovalStep::RestoreValues, 1}, {RemovalStep::RestoreValues, 1}}));
}

TEST(RemovalPlan, SharedCountsAndExitCodes) {
    // With no count the file is kept uncounted; with 2 or more the count is only lowered; 1 or 0
    // leaves no other user, so the uninstaller asks.
    EXPECT_EQ(sharedFileAction(std::nullopt), SharedFileAction::KeepUncounted);
    EXPECT_EQ(sharedFileAction(3), SharedFileAction::Decrement);
    EXPECT_EQ(sharedFileAction(2), SharedFileAction::Decrement);
    EXPECT_EQ(sharedFileAction(1), SharedFileAction::AskToRemove);
    EXPECT_EQ(sharedFileAction(0), SharedFileAction::AskToRemove);
    // The application's own files are never asked about.
    EXPECT_EQ(applicationFileAction(std::nullopt), ApplicationFileAction::Remove);
    EXPECT_EQ(applicationFileAction(1), ApplicationFileAction::Remove);
    EXPECT_EQ(applicationFileAction(2), ApplicationFileAction::Release);

    EXPECT_EQ(uninstallExitCode(false, false), AllRemoved);
    EXPECT_EQ(uninstallExitCode(false, true), RestartNeeded);
    EXPECT_EQ(uninstallExitCode(true, false), ItemsLeft);
    // Items left outweighs a needed restart: both true still gives ItemsLeft.
    EXPECT_EQ(uninstallExitCode(true, true), ItemsLeft);
}

TEST(UninstallOptions, SetupsStyleWithTheWorkingCopysOwn) {
    // Either letter case and either / or - prefix is accepted; stray words and unknown options
    // such as -x are ignored.
    UninstallOptions options = parseUninstallOptions({"/S", "-L", "C:\\report.txt", "stray", "-x"});
    EXPECT_TRUE(options.silent);
    EXPECT_EQ(options.reportFile, std::optional<std::string>("C:\\report.txt"));
    EXPECT_FALSE(options.workFolder);

    UninstallOptions copy =
        parseUninstallOptions({"-s", "/_work", "C:\\Program Files\\Tool", "/_result", "1234", "/_parent", "77"});
    EXPECT_EQ(copy.workFolder, std::optional<std::string>("C:\\Program Files\\Tool"));
    EXPECT_EQ(copy.resultHandle, std::optional<std::uint64_t>(1234));
    EXPECT_EQ(copy.parentProcess, std::optional<std::uint32_t>(77));
    // A number with trailing letters is refused whole, leaving no handle.
    EXPECT_FALSE(parseUninstallOptions({"/_result", "12x"}).resultHandle);
    EXPECT_FALSE(parseUninstallOptions({"-l"}).reportFile); // no file named

    // The copy carries the original's file name; the original runs from the
    // installation's folder.
    EXPECT_EQ(originalProgramPath("C:\\Program Files\\Tool", "C:\\Temp\\uninstall-1\\Remove Tool.exe"),
              "C:\\Program Files\\Tool\\Remove Tool.exe");

    // Rebuilds the options for the copy: -s for silent, the report quoted, then the folder quoted
    // with its trailing backslash dropped, the handle and the parent id.
    EXPECT_EQ(workingCopyArguments(options, "C:\\Program Files\\Tool\\", 1234, 77),
              "-s -l \"C:\\report.txt\" /_work \"C:\\Program Files\\Tool\" /_result 1234 /_parent 77");

    // Quiet is silent without a window, and the copy is quiet too.
    UninstallOptions quiet = parseUninstallOptions({"-Q"});
    EXPECT_TRUE(quiet.quiet);
    // Quiet implies silent, yet the copy's arguments carry only -q, not -s as well.
    EXPECT_TRUE(quiet.silent);
    EXPECT_FALSE(options.quiet);
    EXPECT_EQ(workingCopyArguments(quiet, "C:\\Tool", 1, 2), "-q /_work \"C:\\Tool\" /_result 1 /_parent 2");
}

TEST(RegistryTree, AKeyGoesWithTheEmptySubKeysTheInstallationMade) {
    // leaf builds a key with no sub-keys, and withSubKeys builds one holding the given named
    // children.
    auto leaf = [](bool values) {
        KeyTree key;
        key.hasValues = values;
        return key;
    };
    auto withSubKeys = [](bool values, std::vector<std::pair<std::string, KeyTree>> subKeys) {
        KeyTree key;
        key.hasValues = values;
        key.subKeys = std::move(subKeys);
        return key;
    };
    // A file type once its listed "shell\open\command" and "DefaultIcon" are gone.
    KeyTree fileType = withSubKeys(true, {{"shell", withSubKeys(false, {{"open", leaf(false)}})}});
    const struct {
        const char* what;
        KeyTree key;
        std::optional<std::vector<std::string>> toDelete;
    } cases[] = {
        {"no sub-key", leaf(true), std::vector<std::string>{}},
        {"a file type's empty levels", fileType, std::vector<std::string>{"shell\\open", "shell"}},
        {"empty sub-keys side by side",
         withSubKeys(false, {{"a", withSubKeys(false, {{"b", leaf(false)}})}, {"c", leaf(false)}}),
         std::vector<std::string>{"a\\b", "a", "c"}},
        {"a sub-key with a value", withSubKeys(false, {{"a", leaf(true)}}), std::nullopt},
        {"a value deep below", withSubKeys(false, {{"a", withSubKeys(false, {{"b", leaf(true)}})}, {"c", leaf(false)}}),
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Sub-keys to delete come deepest first and siblings in order, a\b before a before c. A
        // key with no sub-keys gives an empty list. Any value anywhere below the top gives no list
        // at all, so nothing is deleted.
        EXPECT_EQ(emptySubKeysToDelete(c.key), c.toDelete) << c.what;
    }
    // isEmptyTree also looks at the top key's own values: fileType has values there, so it is not
    // empty, though emptySubKeysToDelete would clear everything below it.
    EXPECT_TRUE(isEmptyTree(withSubKeys(false, {{"shell", leaf(false)}})));
    EXPECT_FALSE(isEmptyTree(fileType));
}

TEST(RemovalResult, ReportExitCodeAndWhatWasLeft) {
    RemovalResult result;
    // An empty result counts as everything removed and has no report lines.
    EXPECT_EQ(result.exitCode(), AllRemoved);
    EXPECT_EQ(removalReportText(result), "");

    result.removed("C:\\Tool\\tool.exe");
    result.released("C:\\Common\\shared.dll");
    // Removing or releasing a file leaves the exit code at AllRemoved.
    EXPECT_EQ(result.exitCode(), AllRemoved);
    result.atRestart("C:\\Tool\\busy.dll");
    EXPECT_TRUE(result.restartNeeded());
    // A file removed at restart raises the code to RestartNeeded.
    EXPECT_EQ(result.exitCode(), RestartNeeded);
    result.left("C:\\Tool", UninstallText::NotEmpty);
    result.left("HKCU,Software\\Tool", UninstallText::Kept);
    // Anything left raises it to ItemsLeft, over the needed restart.
    EXPECT_EQ(result.exitCode(), ItemsLeft);

    const std::vector<LeftItem> left = result.leftItems();
    ASSERT_EQ(left.size(), 2u);
    // Left items keep the order in which they were added.
    EXPECT_EQ(left[0].target, "C:\\Tool");
    EXPECT_EQ(left[1].reason, UninstallText::Kept);
    // The report keeps to English whatever the log's language: scripts read it.
    EXPECT_EQ(removalReportText(result), "removed: C:\\Tool\\tool.exe\r\n"
                                         "still used by other programs: C:\\Common\\shared.dll\r\n"
                                         "removed at restart: C:\\Tool\\busy.dll\r\n"
                                         "left (holds other items): C:\\Tool\r\n"
                                         "left (kept): HKCU,Software\\Tool\r\n");
}

TEST(RemovalResult, AFolderGoesLaterWhenAllItHoldsGoesLater) {
    LaterRemovals later;
    later.add("C:\\Tool\\uninstall.exe", Later::AfterOriginal);
    later.add("C:\\Tool\\busy.dll", Later::AtRestart);
    later.add("C:\\Tool\\Sub", Later::AfterOriginal);
    using Entries = std::vector<std::string>;
    // whenFolderCanGo matches entries to scheduled removals ignoring case. A folder goes
    // AfterOriginal when every entry does, and AtRestart when any entry waits for a restart. It
    // gets no time at all when any entry is not scheduled; a scheduled sub-folder counts like a
    // file.
    const struct {
        Entries entries;
        std::optional<Later> when;
    } cases[] = {
        {{"c:\\tool\\UNINSTALL.EXE"}, Later::AfterOriginal},
        {{"C:\\Tool\\uninstall.exe", "C:\\Tool\\Sub"}, Later::AfterOriginal},
        {{"C:\\Tool\\uninstall.exe", "C:\\Tool\\busy.dll"}, Later::AtRestart},
        {{"C:\\Tool\\uninstall.exe", "C:\\Tool\\notes.txt"}, std::nullopt},
        {{"C:\\Tool\\notes.txt"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(later.whenFolderCanGo(c.entries), c.when) << c.entries.front();
    }
}
