/*
 * Tests the uninstaller's removal side. They check the facts detected from the system, such as the
 * registration tool and the folders that must stay. They check how each planned path is judged
 * once Windows has resolved it, and that a run through Remover unregisters a component before
 * deleting its file. They also check that registry keys go together with the empty keys below
 * them. Each test builds its input in a TempFolder or a test key and plans with planRemoval where
 * a plan is needed. It then checks the files, registry keys, recorded commands or left items that
 * remain.
 */
#include "uninstall/removal/Remover.h"
#include "base/system/FileSystem.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "helpers/CommandRecord.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/UninstallRun.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/removal/RegistryRemoval.h"
#include "uninstall/removal/SharedCounts.h"
#include "uninstall/removal/UninstallFactsDetection.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Answers for the removal as a silent run does, and counts the steps.
class QuietObserver : public RemovalObserver {
public:
    // Each step the Remover reports adds one; the component test expects 2 for a log that lists
    // one component that is also its one application file.
    void stepDone() override { ++steps; }
    // Keep is returned for every shared file, so no question stops the run.
    SharedFileAnswer askAboutSharedFile(const std::string&) override { return SharedFileAnswer::Keep; }
    void finished() override {}
    int steps = 0;
};

// These are the settings every Remover in these tests is built with; only the restart platform is
// set.
RemoverSettings ntSettings() {
    RemoverSettings settings;
    settings.restart.platform = Platform::NT;
    return settings;
}

// A missing path makes GetFileAttributesW return INVALID_FILE_ATTRIBUTES, so any existing file or
// folder reads as present.
bool present(const std::string& path) {
    return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

TEST(UninstallFacts, TheSystemsToolAndTheFoldersThatNeverGo) {
    TempFolder installation;
    UninstallFacts facts = detectUninstallFacts(detectSystemFacts(), installation.path());
    EXPECT_EQ(facts.registrationTool, systemFolder() + "\\regsvr32.exe");
    EXPECT_EQ(facts.logFolder, installation.path());
    std::string temporary = tempFolder();
    // The last character of tempFolder() is dropped before the lookup, because the list is
    // expected to hold this folder without it.
    temporary.pop_back();
    for (const std::string& folder :
         {windowsFolder(), systemFolder(), temporary, programFilesFolder(), commonFilesFolder(),
          shellFolderPath(CSIDL_PROFILE), shellFolderPath(CSIDL_PROGRAMS), shellFolderPath(CSIDL_COMMON_PROGRAMS),
          shellFolderPath(CSIDL_STARTUP), shellFolderPath(CSIDL_DESKTOPDIRECTORY), shellFolderPath(CSIDL_APPDATA)}) {
        EXPECT_NE(std::find(facts.protectedFolders.begin(), facts.protectedFolders.end(), folder),
                  facts.protectedFolders.end())
            << folder;
    }
    // Whatever folders exist on this machine, no empty string may be among the protected folders.
    EXPECT_EQ(std::count(facts.protectedFolders.begin(), facts.protectedFolders.end(), ""), 0);
}

// A protected folder named in its short form, with a trailing dot, or
// through "..", is still the protected folder; the installation's own
// folders, in any form, are not.
TEST(UninstallFacts, APathIsJudgedAsWindowsResolvesIt) {
    TempFolder machine;
    const std::string guarded = machine / "Program Files Long";
    const std::string own = machine / "Tool Folder Long";
    CreateDirectoryW(widen(guarded).c_str(), nullptr);
    CreateDirectoryW(widen(own).c_str(), nullptr);
    wchar_t shortName[MAX_PATH] = {};
    // The short form must exist and must differ from the long one. Otherwise the test would prove
    // nothing about short names, so it stops here on a volume without them.
    ASSERT_GT(GetShortPathNameW(widen(guarded).c_str(), shortName, MAX_PATH), 0u);
    const std::string shortGuarded = narrow(shortName);
    ASSERT_NE(shortGuarded, guarded);
    ASSERT_GT(GetShortPathNameW(widen(own).c_str(), shortName, MAX_PATH), 0u);
    const std::string shortOwn = narrow(shortName);

    UninstallFacts facts;
    facts.protectedFolders = {guarded};
    InstalledLog log;
    // There are four planned folders, in this order: the protected folder by its short name, the
    // protected folder reached through "Tool\..", and the installation's own folder in its long
    // and short forms.
    log.appDir = {shortGuarded, guarded + "\\Tool\\..", own, shortOwn};
    std::vector<RemovalStep> steps = planRemoval(log, facts).steps;
    // The allowed flags are read only after checkResolvedPaths has judged the resolved paths.
    checkResolvedPaths(steps, facts);
    std::vector<bool> allowed;
    for (const RemovalStep& step : steps) {
        allowed.push_back(step.allowed);
    }
    // Both forms of the protected folder are refused and both forms of the own folder are allowed.
    // The short name is printed on failure to show what was compared.
    EXPECT_EQ(allowed, (std::vector<bool>{false, false, true, true})) << shortGuarded;
    // The short name is expanded even though the last part, New.txt, does not exist.
    EXPECT_EQ(canonicalPath(shortGuarded + "\\New.txt"), guarded + "\\New.txt");
    EXPECT_EQ(canonicalPath(guarded + "."), guarded);
}

TEST(Remover, AComponentIsUnregisteredBeforeItsFileGoesAndKeptWhenThatFails) {
    const struct {
        const char* what;
        bool toolSucceeds; // the stand-in records and ends with 0, or ends with 1
        std::optional<std::uint32_t> count;
        bool unregistered;
        bool fileLeft;
    } cases[] = {
        {"unregistered", true, std::nullopt, true, false},
        {"the tool fails", false, std::nullopt, true, true},
        {"counted by another program too", true, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string component = folder / "control.ocx";
        writeFile(component, "component");
        // A count set beforehand marks the file as shared. With a count of 2, the run only lowers
        // it to 1 and neither unregisters nor deletes the file.
        if (c.count) {
            ASSERT_TRUE(SharedCounts().setCount(component, *c.count));
        }
        std::unique_ptr<CommandRecord> record;
        // A record exists only in the cases where the tool is to succeed, and its lines are
        // checked only then.
        if (c.toolSucceeds) {
            record = std::make_unique<CommandRecord>();
        }
        InstalledLog log;
        log.components = {component};
        log.appFiles = {component};
        UninstallFacts facts;
        facts.logFolder = folder.path();
        // The stand-in in place of the system folder's tool.
        facts.registrationTool = CommandRecord::recorderPath();
        RemovalPlan plan = planRemoval(log, facts);

        Remover remover(ntSettings());
        QuietObserver observer;
        remover.run(plan.steps, observer);
        EXPECT_EQ(observer.steps, 2);
        if (record) {
            std::vector<std::string> expected;
            if (c.unregistered) {
                // The expected line holds the quoted recorder path, /u to unregister, /s to show
                // no message, the quoted component, then "|0" for the exit code.
                expected.push_back("\"" + CommandRecord::recorderPath() + "\" /u /s \"" + component + "\"|0");
            }
            EXPECT_EQ(record->lines(), expected);
        }
        EXPECT_EQ(present(component), c.fileLeft);
        std::vector<LeftItem> left = remover.result().leftItems();
        // Only a failed unregistration leaves an item, with the file kept. A file kept because of
        // its count is not reported as left.
        EXPECT_EQ(left.size(), c.toolSucceeds ? 0u : 1u);
        if (c.count) {
            EXPECT_EQ(SharedCounts().count(component), *c.count - 1);
            // The count is cleared so that later cases and tests start with none.
            SharedCounts().removeCount(component);
        }
    }
}

TEST(RegistryRemoval, AKeyGoesWithTheEmptyKeysTheInstallationMadeBelowIt) {
    const std::string base = "Software\\SetupTests Remover";
    TestKey cleanup(HKEY_CURRENT_USER, base);
    // make creates base\path together with any missing parent keys. Only the last key gets a
    // default value, and only when withValue is set, so parents created on the way stay empty.
    auto make = [&](const std::string& path, bool withValue) {
        RegistryKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, widen(base + "\\" + path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, key.receive(), nullptr),
                  ERROR_SUCCESS);
        if (withValue) {
            RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 2);
        }
    };
    // A file type whose command the log listed and removed before: its
    // "shell" and "shell\open" are left empty.
    make("Type\\shell\\open", false);
    // Type itself holds a value, but it is still expected to go, together with its empty
    // shell\open chain.
    make("Type", true);
    // A key another program put something into.
    make("Shared\\Other\\Deep", true);
    make("Shared\\Empty", false);

    EXPECT_EQ(removeInstalledKey(HKEY_CURRENT_USER, base + "\\Type").result, RemovalAttempt::Removed);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, base + "\\Type"));
    // Shared has a valued key below it, so nothing under Shared is deleted, not even the empty
    // one.
    EXPECT_EQ(removeInstalledKey(HKEY_CURRENT_USER, base + "\\Shared").result, RemovalAttempt::NotEmpty);
    // Left whole, its empty sub-key too.
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, base + "\\Shared\\Empty"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, base + "\\Shared\\Other\\Deep"));
    // A key that was never made reads as Missing, not as a failure.
    EXPECT_EQ(removeInstalledKey(HKEY_CURRENT_USER, base + "\\Missing").result, RemovalAttempt::Missing);
}
