/*
 * Checks the decoders that turn comma-separated script lines into folder, file, registry,
 * file-type, shortcut and INI records, and the error texts built from those records. It also
 * covers the application-data keys and values, the facts and wording of each overwrite mode, how a
 * file in use is replaced on each platform, and the component registration command. Most tests
 * decode a literal line and compare fields. Shortcut decoding also reads variables from a
 * VariableStore.
 */
#include "base/records/FileRecords.h"
#include "base/records/InUseStrategy.h"
#include "base/records/IniRecord.h"
#include "base/records/OverwriteRule.h"
#include "base/records/RegistryRecords.h"
#include "base/records/ShortcutRecord.h"
#include "base/script/VariableStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RecordDecoding, FolderLines) {
    // Each row gives a line, the folder it should yield and whether that folder is accepted. The
    // last two rows put the length limit between 259 characters, which pass, and 260, which fail.
    const struct {
        std::string line;
        std::string folder;
        bool valid;
    } cases[] = {
        {"C:\\App", "C:\\App", true},
        {"C:\\App\\", "C:\\App", true},             // one trailing backslash goes
        {"C:\\App\\\\", "C:\\App\\", true},         // only one
        {"C:\\A&comma;B,ignored", "C:\\A,B", true}, // the first field, unescaped
        {"", "", true},
        {"C:\\" + std::string(256, 'f'), "C:\\" + std::string(256, 'f'), true}, // 259 characters
        {"C:\\" + std::string(257, 'f'), "C:\\" + std::string(257, 'f'), false},
    };
    for (const auto& c : cases) {
        // The raw line is kept unchanged in record.line whether or not decoding succeeds.
        FolderRecord record = decodeFolderLine(c.line);
        EXPECT_EQ(record.line, c.line);
        EXPECT_EQ(record.folder, c.folder) << c.line;
        EXPECT_EQ(record.valid, c.valid) << c.line;
    }
}

TEST(RecordDecoding, FileLines) {
    // Fields are type, entry, target, flags and mode, and the first field is not checked. Blank or
    // missing numbers read as 0, and a number is read from its leading digits with spaces around
    // it allowed, so " 14 " gives 14 and "3x" gives 3.
    const struct {
        std::string line;
        bool valid;
        std::string entry, target;
        int flags, mode;
        std::string folder;
    } cases[] = {
        {"1,app.exe,C:\\App\\app.exe", true, "app.exe", "C:\\App\\app.exe", 0, 0, "C:\\App"},
        {"1,app.exe,C:\\App\\app.exe,6,5", true, "app.exe", "C:\\App\\app.exe", 6, 5, "C:\\App"},
        {"x,a&comma;b.txt,C:\\A\\a&comma;b.txt, 14 ,3x", true, "a,b.txt", "C:\\A\\a,b.txt", 14, 3, "C:\\A"},
        {"1,app.exe,app.exe,,", true, "app.exe", "app.exe", 0, 0, ""}, // no folder to make
        {"1,app.exe", false, "", "", 0, 0, ""},
        {"1,app.exe,C:\\" + std::string(257, 'f'), false, "app.exe", "C:\\" + std::string(257, 'f'), 0, 0, "C:"},
    };
    // A record that fails only its length check still carries its entry and target, while a line
    // with fewer than three fields leaves both empty. targetFolder is the target up to its last
    // backslash, or empty when the target has none.
    for (const auto& c : cases) {
        FileRecord record = decodeFileLine(c.line);
        EXPECT_EQ(record.valid, c.valid) << c.line;
        EXPECT_EQ(record.entry, c.entry) << c.line;
        EXPECT_EQ(record.target, c.target) << c.line;
        EXPECT_EQ(record.flags, c.flags) << c.line;
        EXPECT_EQ(record.mode, c.mode) << c.line;
        EXPECT_EQ(record.targetFolder(), c.folder) << c.line;
    }
}

TEST(RecordDecoding, RegistryLines) {
    // A key line is kind, root and path; a value line adds name, type letter and data. &comma; in
    // the path becomes a comma.
    RegistryRecord key = decodeRegistryLine("key,HKLM,SOFTWARE\\Quill&comma; Inc");
    EXPECT_EQ(key.kind, RegistryRecord::Key);
    EXPECT_EQ(key.root, RegistryRoot::LocalMachine);
    EXPECT_EQ(key.path, "SOFTWARE\\Quill, Inc");
    // logEntry writes the root by its short name, followed by the unescaped path.
    EXPECT_EQ(key.logEntry(), "HKLM,SOFTWARE\\Quill, Inc");

    RegistryRecord value = decodeRegistryLine("value,HKCU,Software\\Q,(Default),b,01 ff");
    EXPECT_EQ(value.kind, RegistryRecord::Value);
    EXPECT_EQ(value.root, RegistryRoot::CurrentUser);
    EXPECT_EQ(value.name, "(Default)");
    EXPECT_EQ(value.valueType, "b");
    EXPECT_EQ(value.data, "01 ff");
    EXPECT_EQ(cannotCreateValueError(value),
              "Cannot create value:key='Software\\Q' value name='(Default)' value type='b' value='01 ff");

    const struct {
        const char* root;
        std::optional<RegistryRoot> expected;
    } roots[] = {
        {"HKCR", RegistryRoot::ClassesRoot},
        {"HKCU", RegistryRoot::CurrentUser},
        {"HKLM", RegistryRoot::LocalMachine},
        {"HKU", RegistryRoot::Users},
        {"hklm", std::nullopt},
        {"HKEY_LOCAL_MACHINE", std::nullopt},
        {"", std::nullopt},
    };
    // Only the four upper-case short names give a root; lower case, long names and empty text give
    // none.
    for (const auto& r : roots) {
        EXPECT_EQ(registryRootOf(r.root), r.expected) << r.root;
    }

    // An unknown kind and an unknown root are both kept, so the error texts can quote them as
    // written.
    RegistryRecord odd = decodeRegistryLine("Key,HKXX,path");
    EXPECT_EQ(odd.kind, RegistryRecord::UnknownKind); // the kind is case-sensitive
    EXPECT_FALSE(odd.root);
    EXPECT_EQ(invalidRootError(odd), "Invalid major key:HKXX");
    EXPECT_EQ(invalidKindError(odd), "Invalid record type(need key or value):Key");
    EXPECT_EQ(cannotCreateKeyError("A\\B"), "Cannot create key:A\\B");
}

TEST(RecordDecoding, FileTypeKeys) {
    FileTypeRecord record =
        decodeFileTypeLine(".qdoc,Quill.Document,Quill document,\"C:\\Q\\q.exe\" \"%1\",C:\\Q\\q.exe,2");
    // One record becomes default values for the extension, the type name, its open command and its
    // icon. The icon value is the icon file and its index joined by a comma.
    std::vector<ClassesKey> keys = fileTypeKeys(record);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].path, ".qdoc");
    EXPECT_EQ(keys[0].value, "Quill.Document");
    EXPECT_EQ(keys[1].path, "Quill.Document");
    EXPECT_EQ(keys[1].value, "Quill document");
    EXPECT_EQ(keys[2].path, "Quill.Document\\shell\\open\\command");
    EXPECT_EQ(keys[2].value, "\"C:\\Q\\q.exe\" \"%1\"");
    EXPECT_EQ(keys[3].path, "Quill.Document\\DefaultIcon");
    EXPECT_EQ(keys[3].value, "C:\\Q\\q.exe,2");

    // Without an index the icon value is the file alone; without a file the icon key is left out,
    // whatever the index.
    EXPECT_EQ(fileTypeKeys(decodeFileTypeLine(".q,Q,d,c,icon.ico")).back().value, "icon.ico");
    EXPECT_EQ(fileTypeKeys(decodeFileTypeLine(".q,Q,d,c,,3")).size(), 3u); // no icon file, no icon key
}

// Only an empty extension or an empty type name makes a record invalid.
TEST(RecordDecoding, FileTypesNeedAnExtensionAndAType) {
    const struct {
        const char* line;
        bool valid;
    } cases[] = {
        {".q,Q,d,c,icon.ico,1", true},
        {".q,Q", true}, // description and command may be empty
        {",Q,d,c", false},
        {".q,,d,c", false},
        {".q", false},
        {",,d,c", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeFileTypeLine(c.line).valid, c.valid) << '"' << c.line << '"';
    }
    EXPECT_EQ(invalidFileTypeError(decodeFileTypeLine(".q,,d,c")), "Invalid file type record:.q,,d,c");
}

TEST(RecordDecoding, ShortcutLines) {
    VariableStore variables;
    variables.setVariable("AppDir", "C:\\App");
    // Group refers to Programs, which is set after it, yet the link path below resolves both.
    // References are therefore resolved when the line is decoded, including a reference inside a
    // variable's own value.
    variables.setVariable("Group", "%Programs%\\Quill");
    variables.setVariable("Programs", "C:\\Menu");

    // The link path and the target are expanded; the other fields stay as
    // they are, commas unescaped nowhere.
    ShortcutRecord link =
        decodeShortcutLine("s,%Group%\\Quill,%AppDir%\\q.exe,-x %AppDir%,%AppDir%\\q.ico,2,3,C:\\Work", variables);
    // folder is the link path up to its last backslash, and file is the link path with .lnk
    // appended.
    EXPECT_EQ(link.kind, ShortcutRecord::ShellLink);
    EXPECT_EQ(link.linkPath, "C:\\Menu\\Quill\\Quill");
    EXPECT_EQ(link.folder, "C:\\Menu\\Quill");
    EXPECT_EQ(link.file, "C:\\Menu\\Quill\\Quill.lnk");
    EXPECT_EQ(link.target, "C:\\App\\q.exe");
    EXPECT_EQ(link.arguments, "-x %AppDir%");
    EXPECT_EQ(link.iconFile, "%AppDir%\\q.ico");
    EXPECT_EQ(link.iconIndex, 2);
    EXPECT_EQ(link.showCommand, 3);
    EXPECT_EQ(link.workingFolder, "C:\\Work");

    ShortcutRecord bare = decodeShortcutLine("s,C:\\Menu\\Q,C:\\q.exe", variables);
    // Without the optional fields the show command is unset and the arguments are empty.
    EXPECT_FALSE(bare.showCommand);
    EXPECT_TRUE(bare.arguments.empty());

    // All three spellings give an internet shortcut, saved with .url appended and keeping its
    // target text as written.
    for (const char* kind : {"i", "w", "internet"}) {
        ShortcutRecord address =
            decodeShortcutLine(std::string(kind) + ",C:\\Menu\\Site,http://q.example/%AppDir%", variables);
        EXPECT_EQ(address.kind, ShortcutRecord::InternetShortcut) << kind;
        EXPECT_EQ(address.file, "C:\\Menu\\Site.url") << kind;
        EXPECT_EQ(address.target, "http://q.example/%AppDir%") << kind; // an address is not expanded again
    }

    ShortcutRecord unknown = decodeShortcutLine("S,C:\\Menu\\Q,C:\\q.exe", variables);
    EXPECT_EQ(unknown.kind, ShortcutRecord::UnknownKind); // the type is case-sensitive
    EXPECT_EQ(unknownShortcutKindError(unknown), "Unknown link type:S");
    // The folder error quotes the folder part of the link path, even for a record of unknown kind.
    EXPECT_EQ(shortcutFolderError(unknown), "can't make dir for shortcut:C:\\Menu");

    ShortcutRecord empty = decodeShortcutLine("s,,C:\\q.exe", variables);
    EXPECT_TRUE(empty.linkPath.empty());
    EXPECT_STREQ(kEmptyLinkPathError, "bad format Shortcut record:link path is empty");
    EXPECT_EQ(cannotSaveShortcutError(link), "can't save shortcut:C:\\Menu\\Quill\\Quill.lnk");
}

TEST(RecordDecoding, IniLines) {
    // An INI line is file, section, key and value. Missing key and value fields are empty, and
    // only an empty file name makes the line invalid.
    IniRecord record = decodeIniLine("C:\\App\\q.ini,Options,Path,C:\\A&comma;B");
    EXPECT_TRUE(record.valid);
    EXPECT_EQ(record.file, "C:\\App\\q.ini");
    EXPECT_EQ(record.section, "Options");
    EXPECT_EQ(record.key, "Path");
    EXPECT_EQ(record.value, "C:\\A&comma;B"); // no escape in INI lines

    IniRecord shortLine = decodeIniLine("q.ini,Options");
    EXPECT_TRUE(shortLine.valid);
    EXPECT_EQ(shortLine.key, "");
    EXPECT_EQ(shortLine.value, "");
    EXPECT_FALSE(decodeIniLine(",Options,Key,Value").valid);
}

TEST(RecordDecoding, ApplicationDataKeysAndValues) {
    // keys is a chain of three nested keys, each one level deeper, ending at applicationDataKey
    // for the same three names. values pairs the remaining arguments with fixed names, plus an
    // installer version that no argument supplies.
    ApplicationData data = applicationData("Quill", "Tool", "1.0", "C:\\Tool", "Quill\\Tool", "D:\\Setup");
    EXPECT_EQ(data.keys, (std::vector<std::string>{"SOFTWARE\\Quend Software\\Tavrello\\UserData\\Quill",
                                                   "SOFTWARE\\Quend Software\\Tavrello\\UserData\\Quill\\Tool",
                                                   "SOFTWARE\\Quend Software\\Tavrello\\UserData\\Quill\\Tool\\1.0"}));
    EXPECT_EQ(data.keys.back(), applicationDataKey("Quill", "Tool", "1.0"));
    using Value = std::pair<std::string, std::string>;
    EXPECT_EQ(data.values, (std::vector<Value>{{"AppDir", "C:\\Tool"},
                                               {"AppShortcutFolder", "Quill\\Tool"},
                                               {"InstallSource", "D:\\Setup"},
                                               {"InstallerVersion", "1.5.2"}}));
}

TEST(RecordDecoding, ModesNeedTheirFactsAndHaveWords) {
    const struct {
        int mode;
        bool version, lastWrite;
        const char* words;
    } cases[] = {
        {0, false, false, "always"},
        {1, true, false, "same or newer version"},
        {2, true, false, "newer version"},
        {3, false, true, "same or later time"},
        {4, false, true, "later time"},
        {5, true, true, "same or newer version, else same or later time"},
        {6, true, true, "newer version, else later time"},
        {7, false, false, "never"},
        {-1, false, false, "never"},
    };
    for (const auto& c : cases) {
        // factsNeededBy tells whether deciding in a mode needs the files' versions, their
        // last-write times or both, so facts a mode never reads need not be gathered.
        FactsNeeded needed = factsNeededBy(c.mode);
        EXPECT_EQ(needed.version, c.version) << c.mode;
        EXPECT_EQ(needed.lastWrite, c.lastWrite) << c.mode;
        EXPECT_STREQ(overwriteModeText(c.mode), c.words) << c.mode;
    }
}

TEST(RecordDecoding, FilesInUseAreReplacedByTheSystemsMeans) {
    const struct {
        Platform platform;
        std::uint32_t error;
        InUseAction action;
    } cases[] = {
        {Platform::NT, kSharingViolation, InUseAction::SetAsideNt},
        {Platform::NT, kAccessDenied, InUseAction::SetAsideNt},
        {Platform::NT, 112, InUseAction::LeaveAlone}, // a full disk is not a file in use
        {Platform::Windows9x, kSharingViolation, InUseAction::WinInit9x},
        {Platform::Windows9x, 2, InUseAction::LeaveAlone},
        {Platform::Other, kAccessDenied, InUseAction::LeaveAlone},
    };
    // On NT a sharing violation or an access denial sets the file aside. On Windows 9x a sharing
    // violation goes through WinInit. Any other error, or any other platform, leaves the file
    // alone.
    for (const auto& c : cases) {
        EXPECT_EQ(inUseAction(c.platform, c.error), c.action) << c.error;
    }

    SystemFacts facts;
    facts.folders.windows = "C:\\WINDOWS";
    WindowsVersionRecord me;
    me.platformId = WindowsVersionRecord::Windows9x;
    facts.version = WindowsVersion(me);
    // The platform comes from the version record's platform id, and winInitPath is the Windows
    // folder joined with WinInit.Ini. A Win32s platform id gives Platform::Other.
    ReplacementSettings settings = replacementSettingsFor(facts);
    EXPECT_EQ(settings.platform, Platform::Windows9x);
    EXPECT_EQ(settings.winInitPath, "C:\\WINDOWS\\WinInit.Ini");
    me.platformId = WindowsVersionRecord::Win32s;
    facts.version = WindowsVersion(me);
    EXPECT_EQ(replacementSettingsFor(facts).platform, Platform::Other);
}

TEST(RecordDecoding, RegistrationAndFailureTexts) {
    // Both paths are quoted, so spaces in either survive, and /s sits between them.
    EXPECT_EQ(registrationCommand("C:\\Program Files\\Setup\\Regsvr32.exe", "C:\\App\\ctl.ocx"),
              "\"C:\\Program Files\\Setup\\Regsvr32.exe\" /s \"C:\\App\\ctl.ocx\"");
    EXPECT_EQ(cannotInstallFileError(decodeFileLine("1,a.exe,C:\\App\\a.exe")), "can't install file:C:\\App\\a.exe");
    // For a line too short to hold a target, the error quotes the whole raw line instead.
    EXPECT_EQ(cannotInstallFileError(decodeFileLine("1,a.exe")), "can't install file:1,a.exe");
    EXPECT_EQ(cannotRegisterError("C:\\App\\ctl.ocx"), "can't register component:C:\\App\\ctl.ocx");
}
