/*
 * Checks that FileVersionInfo reads the fixed version and the first translation from prepared
 * modules, and that files without a version resource are invalid with a zero version and code page
 * 1252. StartupMarker sets an environment variable naming a marker file, so a module whose
 * start-up code runs leaves that file behind, which shows whether reading version data ran any of
 * the module's code.
 */
#include "base/system/FileVersionInfo.h"

#include "base/system/WideText.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::string module(const char* name) {
    return fixturePath("modules", name);
}

// Points the test modules' start-up code at a marker file for the object's
// lifetime.
class StartupMarker {
public:
    StartupMarker() { SetEnvironmentVariableW(L"SETUP_TEST_MODULE_MARKER", widen(path()).c_str()); }
    ~StartupMarker() { SetEnvironmentVariableW(L"SETUP_TEST_MODULE_MARKER", nullptr); }
    std::string path() const { return folder / "started.txt"; }
    // The marker exists when its attributes can be read; a missing file gives
    // INVALID_FILE_ATTRIBUTES.
    bool left() const { return GetFileAttributesW(widen(path()).c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    TempFolder folder;
};

} // namespace

TEST(FileVersionInfo, ReadsTheFixedVersionOfADll) {
    FileVersionInfo info(module("versioned_5_1_2600.dll"));
    ASSERT_TRUE(info.valid);
    // The high part holds the major number times 65536 plus the minor, so 5.1 reads as 327681; the
    // low part 2600.0 gives 2600 times 65536.
    EXPECT_EQ(info.fileVersionHigh(), 5u * 65536 + 1);
    EXPECT_EQ(info.fileVersionLow(), 2600u * 65536);
    EXPECT_EQ(info.fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.language, 0x409);
    EXPECT_EQ(info.codePage, 1252);
}

TEST(FileVersionInfo, ReadsTheVersionAndTranslationOfAProgram) {
    FileVersionInfo info(module("versioned_app.exe"));
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.fileVersionHigh(), 1u * 65536 + 2);
    EXPECT_EQ(info.fileVersionLow(), 3u * 65536 + 4);
    EXPECT_EQ(info.language, 0x41f);
    EXPECT_EQ(info.codePage, 1200);
}

TEST(FileVersionInfo, FilesWithoutAVersionAreInvalid) {
    TempFolder temp;
    writeFile(temp / "notes.txt", "just text\r\n");
    for (const std::string& path : {module("unversioned.dll"), temp / "notes.txt", temp / "missing.dll"}) {
        FileVersionInfo info(path);
        EXPECT_FALSE(info.valid) << path;
        EXPECT_EQ(info.fileVersionHigh(), 0u) << path;
        EXPECT_EQ(info.codePage, 1252) << path;
    }
    EXPECT_FALSE(FileVersionInfo().valid);
}

TEST(FileVersionInfo, RunsNoCodeOfTheFile) {
    {
        // The marker works: loading the module as a module leaves it.
        StartupMarker marker;
        // LoadLibraryW runs the module's start-up code, proving the marker works before the second
        // block expects no marker while only version data is read.
        HMODULE loaded = LoadLibraryW(widen(module("unversioned.dll")).c_str());
        ASSERT_NE(loaded, nullptr);
        FreeLibrary(loaded);
        ASSERT_TRUE(marker.left());
    }
    StartupMarker marker;
    EXPECT_TRUE(FileVersionInfo(module("versioned_5_1_2600.dll")).valid);
    EXPECT_FALSE(FileVersionInfo(module("unversioned.dll")).valid);
    EXPECT_FALSE(marker.left());
}
