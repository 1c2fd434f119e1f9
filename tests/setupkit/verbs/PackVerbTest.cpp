/*
 * Tests the pack verb, which turns a setup folder and a staging folder into an output folder. That
 * folder holds setup.exe, the script, its language files, what the script points to, and setup.zip
 * built from the staged files that the file lines name. The PackVerbTest fixture builds this
 * package under a random temporary root and calls runPack with a PackSurroundings whose program
 * folder, local clock offset and SOURCE_DATE_EPOCH each test sets. The tests cover the output's
 * contents, repeatable bytes, entry times, errors that leave no output folder, links and bad
 * calls, and HostSystem checks the clock and file-time helpers. SingleFileTest swaps in built test
 * programs with a launcher, so pack can also sign with a certificate made by openssl and write the
 * one-file package.
 */
#include "setupkit/inputs/HostSystem.h"
#include "setupkit/verbs/Verbs.h"

#include "base/archive/ArchiveListing.h"
#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"
#include "base/archive/ZipEntryReading.h"
#include "helpers/MemoryZip.h"
#include "helpers/TestProgram.h"
#include "setupkit/packing/ZipWriting.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/wait.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PackRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Creates missing parent folders and truncates, so rewriting the script or a staged file replaces
// all its bytes.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file yields an empty string rather than an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below the folder, "/" between folders, sorted.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    // Paths are kept relative to the folder with '/' separators as generic_string gives them, so
    // they compare with the literal lists in the tests.
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            files.push_back(item.path().lexically_relative(folder).generic_string());
        }
    }
    // Sorted, so the order of the directory walk does not matter.
    std::sort(files.begin(), files.end());
    return files;
}

// A script that names files in two sections, in a subfolder, with a slash
// and a backslash, once more with other case, and one through a text of the
// language file, so that each language names its own; the splash picture,
// the licence, the readme and a program run before the installation in the
// setup folder; the finish page's readme in the installation, and a program
// run afterwards that the system's path finds.
const char* const kScript = "[GENERAL_INFO]\r\nProductName=Tool\r\n"
                            "[SETUP_INFO]\r\nDefaultInstallationPath=%ProgramFiles%\\Tool\r\n"
                            "DefaultSetupLanguage=English\r\nSetupLanguages=English,Turkish\r\n"
                            "[DIALOGS]\r\nSplashWindow=Yes\r\nLicenseDialog=Yes\r\nReadmeDialog=Yes\r\n"
                            "FinishDialog=Yes\r\n"
                            "[SPLASH_WINDOW]\r\nBitmap_Pathname=%SetupDir%\\art\\splash.bmp\r\n"
                            "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\License.txt\r\n"
                            "[README_DIALOG]\r\nReadme_Pathname=%SourceDir%\\%ReadmeTitle%.txt\r\n"
                            "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\nReadme_Pathname=%AppDir%\\app.txt\r\n"
                            "[RUNAPPS]\r\nRunBeforeInstall=Yes\r\n"
                            "BeforeInstall=%SetupDir%\\prerequisites\\prepare.exe,/quiet\r\n"
                            "RunAfterInstall=Yes\r\nAfterInstall=notepad.exe,%AppDir%\\app.txt\r\n"
                            "[APPLICATION_FILES]\r\n"
                            "1,app.exe,%AppDir%\\app.exe,0,0\r\n"
                            "2,bin/tool.dll,%AppDir%\\bin\\tool.dll,2,0\r\n"
                            "3,APP.EXE,%AppDir%\\again.exe,0,0\r\n"
                            "4,%ReadmeTitle%.txt,%AppDir%\\app.txt,0,0\r\n"
                            "[SHARED_FILES]\r\n1,docs\\shared.txt,%CommonFiles%\\Tool\\shared.txt,4,0\r\n";

class PackVerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root = fs::temp_directory_path() / ("setupkit-pack-" + std::to_string(seed()));
        surroundings.programFolder = programFolder().string();
        makePackage();
    }
    void TearDown() override { fs::remove_all(root); }

    // The setup folder, the staging folder and setup.exe beside setupkit,
    // afresh.
    void makePackage() {
        // Removing the root first lets a test rebuild the whole package between cases, as the
        // damage loop does.
        fs::remove_all(root);
        writeFile(setupFolder() / "Setup.ini", kScript);
        // The two language files differ in their README_DIALOG title, and each title has a readme
        // of that name in the setup folder and in staging.
        writeFile(setupFolder() / "English.dat", "[README_DIALOG]\r\nDialog_Title=Read me\r\n");
        writeFile(setupFolder() / "Turkish.dat", "[README_DIALOG]\r\nDialog_Title=Beni oku\r\n");
        writeFile(setupFolder() / "License.txt", "Licence\r\n");
        writeFile(setupFolder() / "Read me.txt", "Read me\r\n");
        writeFile(setupFolder() / "Beni oku.txt", "Beni oku\r\n");
        writeFile(setupFolder() / "art/splash.bmp", "BM splash");
        writeFile(setupFolder() / "Regsvr32.exe", "MZ registration tool");
        writeFile(setupFolder() / "prerequisites/prepare.exe", "MZ prepare");
        // Named by nothing, so it stays out of the output, unlike Regsvr32.exe, which the output
        // list shows copied.
        writeFile(setupFolder() / "notes-of-the-author.txt", "not for the package");
        for (const auto& [name, bytes] : stagedFiles()) {
            writeFile(staging() / name, bytes);
        }
        // The setup program pack finds beside setupkit when no --setup is given.
        writeFile(programFolder() / "setup.exe", "MZ setup program");
    }

    static std::vector<std::pair<std::string, std::string>> stagedFiles() {
        // "unnamed.txt" is named by no file line, so pack warns of it and leaves it out of the
        // archive; app.exe's 5000 repeated bytes give it a tiny compressed size.
        return {
            {"app.exe", "MZ" + std::string(5000, 'a')},
            {"bin/tool.dll", "MZ tool"},
            {"docs/shared.txt", "shared"},
            {"Read me.txt", "read me, installed"},
            {"Beni oku.txt", "beni oku, installed"},
            {"unnamed.txt", "staged by mistake"},
        };
    }

    fs::path setupFolder() const { return root / "source"; }
    fs::path staging() const { return root / "staging"; }
    fs::path programFolder() const { return root / "tools"; }

    PackRun pack(const fs::path& out, const std::vector<std::string>& more = {}) {
        // Every call names the fixture's setup and staging folders; more appends options such as
        // --setup, --sign or --single-file.
        std::vector<std::string> arguments = {setupFolder().string(), "--files", staging().string(), "--out",
                                              out.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::ostringstream output, errors;
        int code = runPack(arguments, surroundings, output, errors);
        return {code, output.str(), errors.str()};
    }

    fs::path root;
    PackSurroundings surroundings;
};

// The archive's entries without their times, and the times apart.
std::vector<std::string> entriesWithoutTimes(const std::vector<ArchiveEntryInfo>& entries) {
    std::vector<std::string> described;
    for (const ArchiveEntryInfo& entry : entries) {
        // Name, size, compressed size and CRC only, so two archives that differ only in times
        // compare equal.
        described.push_back(entry.name + " " + std::to_string(entry.size) + " " + std::to_string(entry.compressedSize) +
                            " " + std::to_string(entry.crc));
    }
    return described;
}

} // namespace

TEST_F(PackVerbTest, TheOutputHoldsSetupTheScriptItsLanguagesWhatItPointsToAndTheArchive) {
    PackRun run = pack(root / "out");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // notes-of-the-author.txt is absent because nothing names it, and the staged files reach the
    // output only inside setup.zip.
    EXPECT_EQ(filesBelow(root / "out"),
              (std::vector<std::string>{"Beni oku.txt", "English.dat", "License.txt", "Read me.txt", "Regsvr32.exe",
                                        "Setup.ini", "Turkish.dat", "art/splash.bmp", "prerequisites/prepare.exe",
                                        "setup.exe", "setup.zip"}));
    EXPECT_EQ(readFile(root / "out/setup.exe"), "MZ setup program"); // found beside setupkit
    EXPECT_EQ(readFile(root / "out/art/splash.bmp"), "BM splash");

    std::optional<std::vector<ArchiveEntryInfo>> archive = listArchive((root / "out/setup.zip").string());
    ASSERT_TRUE(archive);
    // Byte order puts the capitalised names ahead of "app.exe"; the duplicate line "APP.EXE" adds
    // no entry, and each entry keeps the slash or backslash its line wrote.
    std::vector<std::string> names;
    for (const ArchiveEntryInfo& entry : *archive) {
        names.push_back(entry.name);
    }
    // In byte order, as the lines write them; "APP.EXE" is the entry "app.exe".
    EXPECT_EQ(names,
              (std::vector<std::string>{"Beni oku.txt", "Read me.txt", "app.exe", "bin/tool.dll", "docs\\shared.txt"}));
    // Entry 2 is app.exe: "MZ" plus 5000 'a' bytes makes 5002, and the run of one byte compresses
    // to under 100.
    EXPECT_EQ((*archive)[2].size, 5002u);
    EXPECT_LT((*archive)[2].compressedSize, 100u);

    // The staged file no line names is a warning and not an error, and the read-back step reports
    // every entry equal to its staged file.
    EXPECT_NE(
        run.out.find((staging() / "unnamed.txt").string() + ": warning: the staged file is named by no file line\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nread back: every entry whole and equal to its staged file"), std::string::npos);
    // Warnings, such as the one at Setup.ini:23 for the BeforeInstall line of kScript, appear in
    // the report without stopping the pack.
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    // The setup checked as check checks it: warnings only, shown.
    EXPECT_NE(run.out.find("Setup.ini:23: warning: BeforeInstall gives no show state"), std::string::npos) << run.out;
}

TEST_F(PackVerbTest, WhatTheCheckFindsWrongStopsThePackAndItChecksTheArchiveAboutToBeWritten) {
    // A stale archive in the setup folder that lacks every entry: the check
    // sees the archive pack writes instead, and is content.
    writeFile(setupFolder() / "setup.zip", "no archive at all");
    // The stale setup.zip in the setup folder is neither reported nor copied, since the check
    // looks at the archive being built instead.
    PackRun clean = pack(root / "clean");
    ASSERT_EQ(clean.exitCode, 0) << clean.out << clean.err;
    EXPECT_EQ(clean.out.find((setupFolder() / "setup.zip").string()), std::string::npos) << clean.out;
    EXPECT_EQ(clean.out.find("setup.zip has no entry"), std::string::npos) << clean.out;
    // The entry of the Turkish readme is named by its line too.
    EXPECT_EQ(clean.out.find("installed by no file line"), std::string::npos) << clean.out;

    // A second [DIALOGS] section with WelcomeDialog=true is something the check reports as an
    // error against Setup.ini, so pack exits 1 and creates no output folder.
    writeFile(setupFolder() / "Setup.ini", std::string(kScript) + "[DIALOGS]\r\nWelcomeDialog=true\r\n");
    PackRun broken = pack(root / "broken");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.out.find((setupFolder() / "Setup.ini").string() + ":"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find(": error: "), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("nothing packed: the check found"), std::string::npos) << broken.out;
    EXPECT_FALSE(fs::exists(root / "broken"));
}

TEST_F(PackVerbTest, PackingTwiceGivesTheSameBytesAndAnotherSourceDateEpochOnlyOtherTimes) {
    ASSERT_EQ(pack(root / "first").exitCode, 0);
    // Naming the same setup.exe with --setup must give setup.zip the same bytes as the run that
    // found it beside setupkit.
    ASSERT_EQ(pack(root / "second", {"--setup", (programFolder() / "setup.exe").string()}).exitCode, 0);
    std::string first = readFile(root / "first/setup.zip");
    // The bytes are equal because entry times come from the staged files' last writes, which did
    // not change between the runs.
    EXPECT_TRUE(first == readFile(root / "second/setup.zip"));

    // With two different epochs, the entries' names, sizes and CRCs must match, and only the time
    // bytes may differ.
    surroundings.sourceDateEpoch = "1700000000";
    ASSERT_EQ(pack(root / "2023").exitCode, 0);
    surroundings.sourceDateEpoch = "1800000000";
    ASSERT_EQ(pack(root / "2027").exitCode, 0);
    std::vector<ArchiveEntryInfo> in2023 = *listArchive((root / "2023/setup.zip").string());
    std::vector<ArchiveEntryInfo> in2027 = *listArchive((root / "2027/setup.zip").string());
    EXPECT_EQ(entriesWithoutTimes(in2023), entriesWithoutTimes(in2027));
    std::string bytes2023 = readFile(root / "2023/setup.zip");
    std::string bytes2027 = readFile(root / "2027/setup.zip");
    ASSERT_EQ(bytes2023.size(), bytes2027.size());
    // Each entry's time stands in its local header and its directory entry.
    std::size_t differing = 0;
    // Counted byte by byte; with the five entries of this archive the bound is 5 × 2 × 4 = 40
    // bytes, four bytes of DOS date and time in each of the two places.
    for (std::size_t i = 0; i < bytes2023.size(); ++i) {
        differing += bytes2023[i] != bytes2027[i];
    }
    EXPECT_GT(differing, 0u);
    EXPECT_LE(differing, in2023.size() * 2 * 4);
}

TEST_F(PackVerbTest, TimesAreTheFilesLastWritesOnTheLocalClockUnlessSourceDateEpochSetsThem) {
    const std::time_t written = 1600000000; // 2020-09-13 12:26:40 UTC
    // Every staged file gets the same last-write time, so each entry of an archive should carry
    // the same expected time.
    for (const auto& staged : stagedFiles()) {
        utimbuf times = {written, written};
        ASSERT_EQ(utime((staging() / staged.first).c_str(), &times), 0);
    }
    const struct {
        std::int64_t offset;
        std::optional<std::string> epoch;
        std::uint32_t expected;
        const char* said;
    } cases[] = {
        {0, std::nullopt, dosDateTime(2020, 9, 13, 12, 26, 40), "this machine's clock (UTC+00:00)"},
        {3 * 3600, std::nullopt, dosDateTime(2020, 9, 13, 15, 26, 40), "this machine's clock (UTC+03:00)"},
        {-(9 * 3600 + 30 * 60), std::nullopt, dosDateTime(2020, 9, 13, 2, 56, 40), "(UTC-09:30)"},
        {3 * 3600, "1700000001", dosDateTime(2023, 11, 14, 22, 13, 20), "SOURCE_DATE_EPOCH (2023-11-14 22:13:20 UTC)"},
        {0, "0", dosDateTime(1980, 1, 1, 0, 0, 0), "SOURCE_DATE_EPOCH (1980-01-01 00:00:00 UTC)"},
        {0, "", dosDateTime(2020, 9, 13, 12, 26, 40), "(UTC+00:00)"}, // set but empty: as if not set
    };
    int run = 0;
    // Each case packs into a fresh out folder. The offset moves the file's UTC time onto the local
    // clock, so −(9 h 30 min) turns 12:26:40 into 02:56:40. A set epoch overrides both the file
    // times and the offset, an epoch of 0, earlier than any DOS date, comes out as the earliest
    // one, and an empty epoch acts as unset.
    for (const auto& c : cases) {
        surroundings.localClockOffset = c.offset;
        surroundings.sourceDateEpoch = c.epoch;
        fs::path out = root / ("out" + std::to_string(++run));
        PackRun packed = pack(out);
        ASSERT_EQ(packed.exitCode, 0) << packed.out << packed.err;
        // The report must say which clock gave the times.
        EXPECT_NE(packed.out.find(c.said), std::string::npos) << packed.out;
        std::optional<std::vector<ArchiveEntryInfo>> archive = listArchive((out / "setup.zip").string());
        ASSERT_TRUE(archive);
        for (const ArchiveEntryInfo& entry : *archive) {
            // Compared as text, so a failure shows readable times.
            EXPECT_EQ(dosDateTimeText(entry.dosDateTime), dosDateTimeText(c.expected)) << entry.name << " " << c.said;
        }
    }
}

TEST_F(PackVerbTest, WhatTheScriptNamesAndThePackageLacksIsAnErrorAndNothingIsPacked) {
    const struct {
        std::function<void(const fs::path& package)> damage; // the folder of source/ and staging/
        const char* error;
    } cases[] = {
        {[](const fs::path& package) { fs::remove(package / "staging/bin/tool.dll"); },
         "Setup.ini:28: error: the file line names \"bin/tool.dll\", which the staging folder lacks\n"},
        {[](const fs::path& package) { fs::remove_all(package / "staging/docs"); },
         "Setup.ini:32: error: the file line names \"docs\\shared.txt\", which the staging folder lacks\n"},
        {[](const fs::path& package) { fs::remove(package / "staging/Beni oku.txt"); },
         "Setup.ini:30: error: the file line names \"Beni oku.txt\", which the staging folder lacks\n"},
        {[](const fs::path& package) {
             fs::rename(package / "staging/app.exe", package / "staging/App.exe");
             writeFile(package / "staging/APP.exe", "another");
         },
         "Setup.ini:27: error: the file line names \"app.exe\", which more than one staged file matches when case is "
         "set aside\n"},
        {[](const fs::path& package) {
             // "..\x.dll" climbs out of the staging folder.
             writeFile(package / "source/Setup.ini", std::string(kScript) + "[SYSTEM_FILES]\r\n1,..\\x.dll,x,0\r\n");
         },
         "Setup.ini:34: error: the file line names \"..\\x.dll\", which names no file inside the staging folder\n"},
        {[](const fs::path& package) { fs::remove(package / "source/License.txt"); },
         "error: the script names \"License.txt\", which the setup folder lacks\n"},
        {[](const fs::path& package) { fs::remove(package / "source/prerequisites/prepare.exe"); },
         "error: the script names \"prerequisites/prepare.exe\", which the setup folder lacks\n"},
        {[](const fs::path& package) {
             // The prepended section points outside the setup folder; the message shows that path
             // with forward slashes and no line number.
             writeFile(package / "source/Setup.ini",
                       "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\..\\License.txt\r\n" + std::string(kScript));
         },
         "error: the script names \"../License.txt\", which is no file inside the setup folder\n"},
        {[](const fs::path& package) { fs::remove(package / "source/Turkish.dat"); },
         "error: the script names \"Turkish.dat\", which the setup folder lacks\n"},
    };
    // The Setup.ini numbers in the messages count kScript's CRLF lines: 27 to 30 are the
    // application file lines, with 30 naming "Beni oku.txt" through %ReadmeTitle% for Turkish, 32
    // is the shared file line, and 34 the line after an appended [SYSTEM_FILES] header.
    for (const auto& c : cases) {
        // makePackage restores the package before each damage, so only one fault is present and
        // the report must count exactly one error.
        makePackage();
        c.damage(root);
        PackRun run = pack(root / "out");
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_NE(run.out.find(c.error), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("nothing packed: 1 error\n"), std::string::npos) << run.out;
        // No output folder may exist after any of these errors.
        EXPECT_FALSE(fs::exists(root / "out")) << c.error;
    }
}

// A link in the staging folder that leads out of it is never packed, and a
// link where pack writes a file is never written through.
TEST_F(PackVerbTest, LinksLeadingOutOfItsFoldersAreRefused) {
    writeFile(root / "secret.txt", "not the package's");
    // secret.txt's link leads out of staging and is an error; inside.exe's link stays inside
    // staging and is not reported as a link.
    fs::create_symlink(root / "secret.txt", staging() / "secret.txt");
    fs::create_symlink(staging() / "app.exe", staging() / "inside.exe");
    PackRun run = pack(root / "out");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find((staging() / "secret.txt").string() +
                           ": error: the staged file is a link that leads out of the staging folder\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("inside.exe\" is a link"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(root / "out"));

    fs::remove(staging() / "secret.txt");
    // The second phase puts a link where setup.zip would be written, pointing outside; pack must
    // fail on the error stream and leave the linked file's bytes untouched.
    fs::create_directories(root / "out");
    writeFile(root / "elsewhere.zip", "someone else's");
    fs::create_symlink(root / "elsewhere.zip", root / "out" / "setup.zip");
    run = pack(root / "out");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("is a link; pack writes no file through one"), std::string::npos) << run.err;
    std::ifstream kept(root / "elsewhere.zip", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
}

TEST_F(PackVerbTest, CallsThatCannotBeCarriedOut) {
    const std::string source = setupFolder().string();
    const std::string files = staging().string();
    const std::string out = (root / "out").string();
    // Each call must fail before anything is written: exit kCouldNotRun, its message on the error
    // stream, nothing on the output and no out folder. The last case passes the staging folder as
    // the setup folder, and opening the script there fails.
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> epoch;
        const char* message;
    } cases[] = {
        {{}, std::nullopt, "usage: setupkit pack DIR --files STAGING --out OUT"},
        {{source, "--files", files}, std::nullopt, "setupkit pack: --out is missing: it names the folder pack writes"},
        {{source, "--out", out}, std::nullopt, "setupkit pack: --files is missing: it names the staging folder"},
        {{"--files", files, "--out", out}, std::nullopt, "setupkit pack: the setup folder DIR is missing\nusage:"},
        {{source, "--files", files, "--out", out, "--bogus"}, std::nullopt, "unexpected argument \"--bogus\""},
        {{source + "/none", "--files", files, "--out", out}, std::nullopt, "/none\" is no folder"},
        {{source, "--files", files + "/none", "--out", out}, std::nullopt, "/none\" is no folder"},
        {{source, "--files", files, "--out", source}, std::nullopt, "must be another than the setup folder"},
        {{source, "--files", files, "--out", out, "--setup", files}, std::nullopt, "no setup program at"},
        {{source, "--files", files, "--out", out}, "soon", "SOURCE_DATE_EPOCH is no count of seconds: \"soon\""},
        {{source, "--files", files, "--out", out}, "-5", "SOURCE_DATE_EPOCH is no count of seconds"},
        {{files, "--files", files, "--out", out}, std::nullopt, "Can not open file: "},
    };
    for (const auto& c : cases) {
        // The epoch is set per case, so the cases with "soon" and "-5" can show both being
        // refused.
        surroundings.sourceDateEpoch = c.epoch;
        std::ostringstream output, errors;
        EXPECT_EQ(runPack(c.arguments, surroundings, output, errors), kCouldNotRun) << c.message;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_EQ(output.str(), "");
        EXPECT_FALSE(fs::exists(root / "out")) << c.message;
    }
    // Without --setup, setup.exe is looked for beside setupkit.
    fs::remove(programFolder() / "setup.exe");
    // Reset so no epoch from the cases stays set for this call.
    surroundings.sourceDateEpoch.reset();
    std::ostringstream output, errors;
    EXPECT_EQ(runPack({source, "--files", files, "--out", out}, surroundings, output, errors), kCouldNotRun);
    EXPECT_NE(errors.str().find("setup.exe\"; name one with --setup"), std::string::npos) << errors.str();

    // Nor beside it, then the 32-bit one of the same build: dist/native
    // beside dist/win32.
    fs::create_directories(programFolder().parent_path() / "win32");
    writeFile(programFolder().parent_path() / "win32" / "setup.exe", "MZ setup program of the build");
    std::ostringstream packed, problems;
    EXPECT_EQ(runPack({source, "--files", files, "--out", out}, surroundings, packed, problems), 0) << problems.str();
    EXPECT_EQ(readFile(root / "out" / "setup.exe"), "MZ setup program of the build");
}

TEST(HostSystem, TheLocalClockIsTheZoneOfTheMachineNowAndFileTimesAreUtc) {
    // The TZ value is saved and restored after the cases, with tzset after each change, so later
    // code sees the machine's zone again.
    const char* saved = std::getenv("TZ");
    std::string previous = saved ? saved : "";
    const struct {
        const char* zone;
        std::int64_t offset;
    } cases[] = {
        {"UTC0", 0},
        {"XST-3", 3 * 3600}, // POSIX zones count west: 3 hours east of UTC
        {"XST+9:30", -(9 * 3600 + 30 * 60)},
    };
    // Offsets are seconds east of UTC: "XST+9:30" lies west, giving −(32400 + 1800) = −34200.
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(localClockOffset(), c.offset) << c.zone;
    }
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    std::random_device seed;
    fs::path file = fs::temp_directory_path() / ("setupkit-time-" + std::to_string(seed()));
    writeFile(file, "x");
    // lastWriteTime must give back the utime value as UTC seconds, and nothing once the file is
    // gone.
    utimbuf times = {1600000001, 1600000001};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
    EXPECT_EQ(lastWriteTime(file.string()), 1600000001);
    fs::remove(file);
    EXPECT_FALSE(lastWriteTime(file.string()));
}

namespace {

int shell(const std::string& command) {
    // std::system's status is decoded to the command's exit code, or −1 when the command did not
    // exit normally, such as when a signal ended it.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& path) {
    // Single quotes keep spaces in the temporary path from splitting the shell command.
    return "'" + path.string() + "'";
}

// The program with its header's checksum cleared.
std::string withoutChecksum(std::string program) {
    const std::size_t optionalHeader = 0x40 + 24; // where TestProgram puts it
    // Four bytes at offset 64 into the optional header are zeroed, so two programs compare equal
    // whatever checksum signing wrote.
    program.replace(optionalHeader + 64, 4, std::string(4, '\0'));
    return program;
}

std::string entryOf(const std::string& archive, const char* name) {
    // Reads the entry from the archive in memory; a failure to open, find or fully read it yields
    // "", the same as an empty entry.
    MemoryZip zip(archive);
    struct Sink : EntrySink {
        bool write(const char* data, std::size_t size) override {
            bytes.append(data, size);
            return true;
        }
        std::string bytes;
    } sink;
    char buffer[4096];
    if (!zip.reader() || locateEntry(zip.reader(), name) != 0 ||
        readCurrentEntry(zip.reader(), sink, buffer, sizeof buffer).outcome != EntryReading::Whole) {
        return "";
    }
    return sink.bytes;
}

// The package of PackVerbTest with real programs for setup.exe and the
// uninstaller, which the script installs too, as a package that is signed
// and made one file needs.
class SingleFileTest : public PackVerbTest {
protected:
    void SetUp() override {
        // Builds the base package first, then replaces the script, adds the uninstaller and
        // overwrites setup.exe.
        PackVerbTest::SetUp();
        std::string script = kScript;
        const std::string lastLine = "4,%ReadmeTitle%.txt,%AppDir%\\app.txt,0,0\r\n";
        // Inserted right after the fourth application file line, so the script installs
        // Uninstall.exe as a fifth file and kScript's later lines move down by one.
        script.insert(script.find(lastLine) + lastLine.size(), "5,Uninstall.exe,%AppDir%\\uninstall.exe,0,0\r\n");
        writeFile(setupFolder() / "Setup.ini", script);
        TestProgramShape uninstaller;
        uninstaller.wide = false;
        uninstaller.sections = {"uninstaller", std::string(4000, 'u')};
        // The staged uninstaller is a real program, so pack can sign the copy it puts into
        // setup.zip.
        writeFile(staging() / "Uninstall.exe", testProgram(uninstaller));
        TestProgramShape launcher;
        launcher.sections = {"launcher code"};
        // Kept so the tests can compare the one file's opening bytes against it.
        launcherProgram = testProgram(launcher);
        TestProgramShape setup;
        setup.sections = {"setup code", std::string(9000, 's')};
        // setup.exe carries the launcher as a resource under kLauncherResourceId; a setup.exe
        // without it cannot make a one-file package.
        setup.resourceType = 10;
        setup.resourceId = kLauncherResourceId;
        setup.resourceBytes = launcherProgram;
        setupProgram = testProgram(setup);
        writeFile(programFolder() / "setup.exe", setupProgram);
    }

    // A certificate and key made for the test, in a file with a password.
    void makeCertificate() {
        // Makes a self-signed certificate with an unencrypted key, then a PKCS#12 file protected
        // by the password written to passwordFile; the certificate later serves as the CA for
        // verification.
        ASSERT_EQ(shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + quoted(root / "key.pem") + " -out " +
                        quoted(certificate()) + " -days 2 -subj /CN=Pack-Test 2>/dev/null"),
                  0);
        ASSERT_EQ(shell("openssl pkcs12 -export -inkey " + quoted(root / "key.pem") + " -in " + quoted(certificate()) +
                        " -out " + quoted(keyFile()) + " -passout pass:Secret-1"),
                  0);
        writeFile(passwordFile(), "Secret-1\n");
    }
    fs::path certificate() const { return root / "certificate.pem"; }
    fs::path keyFile() const { return root / "signing.pfx"; }
    fs::path passwordFile() const { return root / "password.txt"; }
    std::vector<std::string> signing() const {
        return {"--sign", keyFile().string(), "--password-file", passwordFile().string()};
    }

    bool verifies(const fs::path& program) const {
        // True only when the verify command, trusting the test's own certificate, exits with 0.
        return shell("osslsigncode verify -CAfile " + quoted(certificate()) + " -in " + quoted(program) +
                     " >/dev/null 2>&1") == 0;
    }

    std::string setupProgram;
    std::string launcherProgram;
};

// The parts of a one file, by name, each read whole as the launcher reads it;
// none when one is not whole.
std::map<std::string, std::string> partsOf(const std::string& file) {
    // A layout that is not Found, or a block that fails to decode, yields an empty map.
    PackageLayout layout = readPackageLayout(StringBytes(file));
    std::string decoded;
    if (layout.state != PackageLayout::Found || !decodePackageBlock(StringBytes(file), layout.block, decoded)) {
        return {};
    }
    std::map<std::string, std::string> parts;
    char buffer[4096];
    for (const PackagePart& part : layout.parts) {
        struct Sink : EntrySink {
            bool write(const char* data, std::size_t size) override {
                bytes.append(data, size);
                return true;
            }
            std::string bytes;
        } sink;
        // Solid parts are checked against the decoded block and taken as slices of it; other parts
        // are copied out and must come out whole, and any part that fails empties the whole
        // result.
        if (part.solid ? !isWholeSolidPart(part, decoded)
                       : copyPart(StringBytes(file), part, sink, buffer, sizeof buffer) != PartCopy::Whole) {
            return {};
        }
        parts[part.name] =
            part.solid ? decoded.substr(static_cast<std::size_t>(part.offset), static_cast<std::size_t>(part.size))
                       : sink.bytes;
    }
    return parts;
}

} // namespace

// The one file is the launcher setup.exe carries, carrying every file of the
// installation folder, each equal to the file in the folder but the archive,
// whose entries it holds stored, the same and of the same times, to be packed
// solid with setup.exe; the report says how much the setup adds to the
// application's own packed bytes.
TEST_F(SingleFileTest, TheSingleFileIsTheLauncherCarryingTheInstallationFolder) {
    const fs::path single = root / "download/Tool-Setup.exe";
    PackRun run = pack(root / "out", {"--single-file", single.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string file = readFile(single);
    // The one file must begin with the launcher's exact bytes.
    EXPECT_TRUE(file.compare(0, launcherProgram.size(), launcherProgram) == 0);

    std::map<std::string, std::string> parts = partsOf(file);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : parts) {
        names.push_back(name);
        // setup.zip is compared apart, since the carried archive holds its entries stored rather
        // than compressed.
        if (name != "setup.zip") {
            EXPECT_EQ(bytes, readFile(root / "out" / name)) << name;
        }
    }
    // std::map orders names like filesBelow's sort, so the parts must be exactly the output
    // folder's files.
    EXPECT_EQ(names, filesBelow(root / "out"));
    writeFile(root / "carried.zip", parts["setup.zip"]);
    std::optional<std::vector<ArchiveEntryInfo>> carried = listArchive((root / "carried.zip").string());
    std::optional<std::vector<ArchiveEntryInfo>> entries = listArchive((root / "out/setup.zip").string());
    ASSERT_TRUE(carried && entries);
    ASSERT_EQ(carried->size(), entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const ArchiveEntryInfo &inFile = (*carried)[i], &beside = (*entries)[i];
        EXPECT_EQ(inFile.name, beside.name);
        // Stored means the compressed size equals the size, while the CRC and time match the
        // compressed archive beside it.
        EXPECT_EQ(inFile.compressedSize, inFile.size) << inFile.name << " stored";
        EXPECT_EQ(inFile.crc, beside.crc) << inFile.name;
        EXPECT_EQ(inFile.dosDateTime, beside.dosDateTime) << inFile.name;
    }
    PackageLayout layout = readPackageLayout(StringBytes(file));
    // Every part is solid, inside the block that decodePackageBlock checks.
    EXPECT_TRUE(std::all_of(layout.parts.begin(), layout.parts.end(), [](const PackagePart& p) { return p.solid; }));

    std::uint64_t application = 0;
    for (const ArchiveEntryInfo& entry : *entries) {
        // The uninstaller entry is left out of the application's bytes, so it counts toward what
        // the setup adds: the one file's size minus the packed sizes of all other entries.
        application += entry.name == "Uninstall.exe" ? 0 : entry.compressedSize;
    }
    EXPECT_NE(run.out.find("single file " + single.string() + ": " + std::to_string(file.size()) + " bytes, " +
                           std::to_string(names.size()) + " parts; the setup adds " +
                           std::to_string(file.size() - application) + " bytes to the application's " +
                           std::to_string(application) + " bytes as packed\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("every part of the single file whole"), std::string::npos) << run.out;
    // Without --sign, the report has no signed line.
    EXPECT_EQ(run.out.find("signed:"), std::string::npos) << run.out;
}

// Signed: setup.exe, the uninstaller inside the archive and the one file, over
// everything it holds, so that a byte changed in the archive it carries fails
// the signature as well as the file's own check.
TEST_F(SingleFileTest, SignedProgramsVerifyAndAChangedArchiveByteFailsBothChecks) {
    makeCertificate();
    const fs::path single = root / "Tool-Setup.exe";
    std::vector<std::string> options = signing();
    options.insert(options.end(), {"--single-file", single.string()});
    PackRun run = pack(root / "out", options);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The report names each program it signed: setup.exe, the uninstaller inside the archive, and
    // the one file.
    EXPECT_NE(run.out.find("signed: setup.exe Uninstall.exe " + single.string() + "\n"), std::string::npos) << run.out;

    const std::string setup = readFile(root / "out/setup.exe");
    // Signing sets the checksum as well.
    EXPECT_TRUE(withoutChecksum(unsignedProgram(setup)) == withoutChecksum(setupProgram))
        << "the signature is added to the program as built";
    // The signed uninstaller is taken out of setup.zip into a file of its own so it can be
    // verified.
    writeFile(root / "uninstall.exe", entryOf(readFile(root / "out/setup.zip"), "Uninstall.exe"));
    for (const fs::path& program : {root / "out/setup.exe", root / "uninstall.exe", single}) {
        EXPECT_TRUE(verifies(program)) << program;
    }
    EXPECT_FALSE(verifies(staging() / "Uninstall.exe")) << "the staged file itself stays as it was";

    std::string file = readFile(single);
    PackageLayout layout = readPackageLayout(StringBytes(file));
    ASSERT_EQ(layout.state, PackageLayout::Found) << layout.problem;
    ASSERT_EQ(layout.parts.back().name, "setup.zip");
    ASSERT_TRUE(layout.parts.back().solid);
    EXPECT_EQ(partsOf(file)["setup.exe"], setup) << "the one file carries setup.exe signed";
    // Flipping one bit in the middle of the package block must break both the signature over the
    // whole file and the block's own decoding check.
    file[layout.block.offset + layout.block.size / 2] ^= 0x01;
    writeFile(root / "changed.exe", file);
    EXPECT_FALSE(verifies(root / "changed.exe"));
    std::string decoded;
    EXPECT_FALSE(decodePackageBlock(StringBytes(file), layout.block, decoded));
}

TEST_F(SingleFileTest, WhatCannotBeSignedOrMadeOneFileWritesNothing) {
    makeCertificate();
    const std::string single = (root / "One.exe").string();
    writeFile(root / "wrong-password.txt", "not it\n");
    const struct {
        std::vector<std::string> options;
        std::function<void()> before;
        int exitCode;
        const char* message; // on the error stream, else in the report
    } cases[] = {
        {{"--password-file", passwordFile().string()},
         {},
         kCouldNotRun,
         "--password-file and --timestamp go with --sign"},
        {{"--timestamp", "http://127.0.0.1:9/"}, {}, kCouldNotRun, "--password-file and --timestamp go with --sign"},
        {{"--sign", (root / "none.pfx").string()}, {}, kCouldNotRun, "none.pfx\" is no file"},
        {{"--sign", keyFile().string(), "--password-file", (root / "wrong-password.txt").string()},
         {},
         kCouldNotRun,
         "\"setup.exe\" cannot be signed: osslsigncode failed"},
        // No time-stamp authority answers there.
        {{"--sign", keyFile().string(), "--password-file", passwordFile().string(), "--timestamp",
          "http://127.0.0.1:9/", "--single-file", single},
         {},
         kCouldNotRun,
         "\"setup.exe\" cannot be signed: osslsigncode failed"},
        {{"--single-file", single},
         [this] { writeFile(programFolder() / "setup.exe", "MZ setup program"); },
         kFoundProblems,
         "error: the setup program cannot carry the installation as one file: it holds no launcher"},
        {{"--single-file", (root / "out/Setup.ini").string()}, {}, kCouldNotRun, "would overwrite a file"},
    };
    // The exit code is kFoundProblems when setup.exe holds no launcher and kCouldNotRun for the
    // rest, including a --single-file path that names a file pack writes into out.
    for (const auto& c : cases) {
        // setup.exe is restored before each case, so the launcher-less copy one case writes does
        // not carry into the next.
        writeFile(programFolder() / "setup.exe", setupProgram);
        if (c.before) {
            c.before();
        }
        PackRun run = pack(root / "out", c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.out << run.err;
        // Call errors go to the error stream and check errors to the report, so the message is
        // sought in both.
        EXPECT_NE((run.err + run.out).find(c.message), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(fs::exists(root / "out")) << c.message;
        // Neither the out folder nor the one file may exist after any of these failures.
        EXPECT_FALSE(fs::exists(single)) << c.message;
    }
}
