/*
 * Tests the plan verb by calling runPlan with argument lists and catching both its streams as
 * strings, then checking the exit code and text. The demo folder's plan must match a stored
 * fixture, and settings, the language and the setup log must show in the output. Calls that cannot
 * be carried out must return kCouldNotRun, name the problem and write nothing to standard output.
 * A Zip64 archive with one entry above 4 GiB is built in a temporary folder to check that sizes
 * are printed in full.
 */
#include "setupkit/verbs/Verbs.h"

#include "helpers/MemoryContext.h"
#include "helpers/Zip64Writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The result of one run: the exit code and everything written to each stream.
struct PlanRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Fresh streams for each call mean a test sees only its own run, and the error text is kept even
// on success so assertions can print it.
PlanRun plan(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    int code = runPlan(arguments, out, err);
    return {code, out.str(), err.str()};
}

// The demo folder's path, given by the build as SETUP_DEMO_FOLDER.
const std::string kDemo = SETUP_DEMO_FOLDER;

} // namespace

TEST(PlanVerb, TheDemoAsItsAuthorReadsIt) {
    PlanRun run = plan({kDemo});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, readFixture("setupkit", "demo-plan.txt"));
}

TEST(PlanVerb, SettingsAndTheLanguageChangeWhatTheInstallationDoes) {
    PlanRun run = plan({kDemo, "--set", "ProgramFiles=D:\\Apps", "--set", "AppDir=E:\\Tray,vik", "--language",
                        "Turkish", "--setup-log"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The chosen folder as it stands, commas and all.
    EXPECT_NE(run.out.find("[APPDIR]\r\nE:\\Tray,vik\r\n"), std::string::npos) << run.out;
    // The installed program's path is the chosen folder joined with the file name, with the comma
    // left in.
    EXPECT_NE(run.out.find("\r\nE:\\Tray,vik\\Lintrel.exe\r\n"), std::string::npos);
    // The uninstaller's texts of the language chosen, bytes as the file has them.
    EXPECT_NE(run.out.find("Yes=&Evet\r\n"), std::string::npos);
    // Because rfind starts its search at position 0, it matches only at the very start, so this
    // asserts the output begins with the [COMMON] header.
    EXPECT_EQ(run.out.rfind("[COMMON]\r\n", 0), 0u); // only the log
}

TEST(PlanVerb, CallsThatCannotBeCarriedOut) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "usage: setupkit plan DIR"},
        {{kDemo, "--set", "NoEquals"}, "--set wants Name=Value"},
        {{kDemo, "--bogus"}, "unexpected argument \"--bogus\""},
        {{kDemo + "/no-such-folder"}, "Can not open file: "},
        {{kDemo, "--language", "Klingon"}, "Klingon.dat"},
    };
    for (const auto& c : cases) {
        PlanRun run = plan(c.arguments);
        EXPECT_EQ(run.exitCode, kCouldNotRun) << c.message;
        // find only checks containment, so a message such as "Can not open file: " matches
        // whatever path follows it.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// An entry of 4.5 GiB, stored: its zeros are a hole in the file, so the
// archive costs nothing to write, and its directory lies beyond 4 GiB.
TEST(PlanVerb, EntriesOf4GiBAndMoreShowTheirWholeSize) {
    namespace fs = std::filesystem;
    // The destructor deletes the folder when the test ends, even after an exception, and the
    // random number keeps concurrent runs apart.
    struct Scratch {
        ~Scratch() { fs::remove_all(path); }
        fs::path path;
    } scratch{fs::temp_directory_path() / ("setupkit-plan-" + std::to_string(std::random_device()()))};
    const fs::path& folder = scratch.path;
    fs::create_directories(folder);
    // Everything except setup.zip is copied from the demo, so only the archive differs from the
    // demo's own.
    for (const char* name : {"Setup.ini", "English.dat", "Turkish.dat", "License.txt", "Readme.txt"}) {
        fs::copy_file(fs::path(kDemo) / name, folder / name);
    }
    // The first entry is given a size of 4831838208 and no content; the other two hold short
    // texts.
    writeZip64((folder / "setup.zip").string(),
               {{"Lintrel.exe", "", 4831838208, false}, {"readme.txt", "read me"}, {"uninstall.exe", "uninstall"}});
    PlanRun run = plan({folder.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 4831838208 is more than 4294967296, so a size cut to 32 bits would print as 536870912.
    EXPECT_NE(run.out.find("  Lintrel.exe -> C:\\Program Files\\Trayvik\\Lintrel.exe\n"
                           "    4831838208 bytes of 2002-03-04 10:20:30; "),
              std::string::npos)
        << run.out;
    // "read me" is 7 bytes, so a small entry read after the large one must still show its own
    // size.
    EXPECT_NE(run.out.find("    7 bytes of 2002-03-04 10:20:30; "), std::string::npos) << run.out;
}
