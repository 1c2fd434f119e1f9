/*
 * Checks how the uninstaller is reached and how it is built. One test installs a product, then
 * runs setup again for the same product with the wizard and chooses Remove. It expects setup to
 * exit and the uninstaller it started to remove the earlier installation, its Add/Remove Programs
 * key and the data key, with nothing of setup's process family left running. The other tests read
 * the manifest resource of uninstall.exe and compare its execution level, supported systems and
 * resolution awareness with fixed values and with setup.exe's.
 */
#include "base/system/WideText.h"
#include "helpers/ManifestResource.h"
#include "helpers/UninstallRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Again";
const char* const kDataKey = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests";

class ReinstallRemovalTest : public UninstallRunTest {
protected:
    // Deletes both keys before the base TearDown, so a test that fails before the uninstaller
    // finishes leaves neither entry for the next run.
    void TearDown() override {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kUninstallKey).c_str());
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kDataKey).c_str());
        UninstallRunTest::TearDown();
    }
};

// Installs the application folder with app.txt and uninstall.exe, the file the earlier
// installation's entry names as its uninstaller.
const char* const kRecords = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                             "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                             "2,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n";

} // namespace

TEST_F(ReinstallRemovalTest, RemoveStartsTheUninstallerThatRemovesTheEarlierInstallation) {
    const std::string earlier = target / "Earlier";
    install(productScript("Demo Again", earlier, kRecords));
    ASSERT_TRUE(exists(earlier + "\\uninstall.exe"));

    // The same version again, with the wizard: setup asks first what to do
    // with the earlier installation, whose Add/Remove Programs entry names
    // its uninstaller.
    std::string again = productScript("Demo Again", target / "Later", kRecords);
    // Turns the script into one that shows the wizard; 11 is the length of "SetupType=1". If
    // productScript wrote no such line, find would return npos and replace would throw
    // std::out_of_range.
    again.replace(again.find("SetupType=1"), 11, "SetupType=0");
    writeRawScript(again + "[DIALOGS]\r\nTargetDirectoryDialog=Yes\r\n");
    start();
    press("Setup", "&Remove");
    EXPECT_EQ(exitCode(), 0u);

    // Setup has ended; the uninstaller it started asks its own question.
    HWND question = waitForFamilyWindow(setup->processId(), "#32770", "Uninstall Demo Again", kWindowTimeout);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(clickButton(question, "&Yes"));
    HWND result =
        waitForUninstallBox("Uninstall Demo Again", "Demo Again was removed from your computer.", setup->processId());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(clickButton(result, "OK"));
    // Waits for every descendant of setup, the uninstaller included, to end before the files and
    // keys are checked.
    EXPECT_TRUE(waitForDescendantsToEnd(setup->processId(), kExitTimeout))
        << "still running: " << describeDescendants(setup->processId());

    EXPECT_FALSE(exists(earlier));
    // The later folder must not exist either, because choosing Remove ends setup without
    // installing there.
    EXPECT_FALSE(exists(target / "Later"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kDataKey));
}

TEST(UninstallManifest, AsksForAdministratorRightsLikeSetup) {
    const std::string manifest = manifestResource(testProgramFolder() + "\\uninstall.exe");
    ASSERT_FALSE(manifest.empty()) << "uninstall.exe carries no manifest";
    EXPECT_EQ(attributeOf(manifest, "requestedExecutionLevel", "level"), "requireAdministrator");
    EXPECT_EQ(attributeOf(manifest, "requestedExecutionLevel", "uiAccess"), "false");
    const std::set<std::string> systems = supportedSystems(manifest);
    // The systems setup.exe names, no more and no fewer.
    const std::set<std::string> setupSystems = supportedSystems(manifestResource(testProgramFolder() + "\\setup.exe"));
    // Five systems, and the same set as setup.exe's, so neither program names a system the other
    // leaves out.
    EXPECT_EQ(systems.size(), 5u);
    EXPECT_EQ(systems, setupSystems);
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
}

TEST(UninstallManifest, DeclaresItselfSharpAtTheResolutionOfEachScreen) {
    const std::string manifest = manifestResource(testProgramFolder() + "\\uninstall.exe");
    ASSERT_FALSE(manifest.empty()) << "uninstall.exe carries no manifest";
    // Per-monitor awareness where Windows knows it, the system's resolution
    // on older systems, which read only the first element.
    EXPECT_EQ(elementText(manifest, "dpiAware"), "true/pm");
    EXPECT_EQ(attributeOf(manifest, "dpiAware", "xmlns"), "http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    EXPECT_EQ(elementText(manifest, "dpiAwareness"), "PerMonitorV2, PerMonitor");
    EXPECT_EQ(attributeOf(manifest, "dpiAwareness", "xmlns"), "http://schemas.microsoft.com/SMI/2016/WindowsSettings");
}
