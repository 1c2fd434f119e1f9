/*
 * Tests RegistryEntryHandler, which takes decoded script lines for keys, values and file types,
 * writes them to the registry, logs what it created in the uninstall log's [REGENTRY] section and
 * reports refused or failed lines to the ErrorList. The fixture gives each test a key under
 * HKEY_CURRENT_USER named with the process id, deletes it before and after, and removes the
 * HKEY_CLASSES_ROOT keys the file-type tests make. Handler, log and error list share one temp
 * folder, so saveErrorList writes error.log there. readValue reads results back through the
 * registry API, apart from the handler.
 */
#include "setup/handlers/RegistryEntryHandler.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/system/UniqueHandle.h"
#include "setup/handlers/LogFiles.h"

#include "base/system/WideText.h"
#include "helpers/LogSections.h"
#include "helpers/RecordedChanges.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

namespace {

using Lines = std::vector<std::string>;

// A handler with its own key below HKEY_CURRENT_USER\Software\SetupTests.
class RegistryEntryHandlerTest : public ::testing::Test {
protected:
    // Removes a key left behind by an earlier run that stopped before TearDown.
    void SetUp() override { SHDeleteKeyW(HKEY_CURRENT_USER, widen(base).c_str()); }
    void TearDown() override {
        SHDeleteKeyW(HKEY_CURRENT_USER, widen(base).c_str());
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".setuptestext");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".setuptestext2");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"SetupTest.Type");
    }

    // The lines of the log's [REGENTRY] section, in the order the handler added them.
    Lines registryLog() const { return logSection(log.text(), "[REGENTRY]"); }
    bool install(const std::string& line) { return registry.install(decodeRegistryLine(line)); }
    bool registerFileType(const std::string& line) { return registry.registerFileType(decodeFileTypeLine(line)); }

    // Returns the value's bytes, or the markers <no key> and <no value>, so tests compare all
    // three outcomes as strings; a null name reads the key's default value.
    std::string readValue(const std::string& path, const char* name, DWORD* type = nullptr) const {
        RegistryKey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, widen(path).c_str(), 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
            return "<no key>";
        }
        char data[512];
        DWORD size = sizeof(data);
        DWORD stored = REG_NONE;
        const std::wstring wideName = name ? widen(name) : std::wstring();
        if (RegQueryValueExW(key.get(), name ? wideName.c_str() : nullptr, nullptr, &stored,
                             reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) {
            return "<no value>";
        }
        if (type) {
            *type = stored;
        }
        // A string as UTF-8, with the terminator the registry holds.
        if (stored == REG_SZ) {
            // size counts bytes including the stored NUL, so the result ends in a NUL character,
            // which is why the expected strings below end in \0.
            return narrow(std::wstring(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t)));
        }
        return std::string(data, size);
    }

    std::string base = "Software\\SetupTests\\Registry" + std::to_string(GetCurrentProcessId());
    TempFolder temp;
    UninstallLog log{temp.path(), "setup.log", false};
    ErrorList errors{temp.path(), &log};
    RecordedChanges changes;
    RegistryEntryHandler registry{changes, log, errors};
};

} // namespace

// A second handler with a fresh log finds the key already there: install returns false and by
// default logs nothing; only in LogAllKeys mode is the existing key logged too. Neither case
// counts as an error.
TEST_F(RegistryEntryHandlerTest, ExistingKeysAreLoggedOnlyWhenAllKeysAreLogged) {
    EXPECT_TRUE(install("key,HKCU," + base));
    EXPECT_EQ(registryLog(), (Lines{"HKCU," + base}));

    UninstallLog second(temp.path(), "setup.log", false);
    RegistryEntryHandler again(changes, second, errors);
    EXPECT_FALSE(again.install(decodeRegistryLine("key,HKCU," + base)));
    EXPECT_TRUE(logSection(second.text(), "[REGENTRY]").empty());
    again.setLogMode(LogMode::LogAllKeys);
    EXPECT_FALSE(again.install(decodeRegistryLine("key,HKCU," + base)));
    EXPECT_EQ(logSection(second.text(), "[REGENTRY]"), (Lines{"HKCU," + base}));
    EXPECT_TRUE(errors.lines().empty());
}

TEST_F(RegistryEntryHandlerTest, ValuesOfEachType) {
    install("key,HKCU," + base);
    // Type d reads hexadecimal, so ff is stored as the DWORD 255, whose bytes are FF 00 00 00.
    install("value,HKCU," + base + ",Number,d,ff");
    install("value,HKCU," + base + ",(Default),s,x");
    install("value,HKCU," + base + ",Text,S,hello");
    // Type b reads space-separated hex bytes: 01 and 2 give 01 02, and fff keeps only its low
    // byte, FF.
    install("value,HKCU," + base + ",Bytes,b,01 2 fff");
    // An empty string is not written at all; readValue gives <no value> for it.
    install("value,HKCU," + base + ",Empty,s,");
    // &comma; in the data is stored as a real comma: a,b.
    install("value,HKCU," + base + ",Comma,s,a&comma;b");
    install("value,HKCU," + base +
            ",Folder,s,C:\\Programy\\\xC5\x81\xC3\xB3"
            "d\xC5\xBA \xE5\xB7\xA5");

    DWORD type = 0;
    EXPECT_EQ(readValue(base, "Number", &type), std::string("\xFF\0\0\0", 4));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(readValue(base, nullptr), std::string("x\0", 2));
    EXPECT_EQ(readValue(base, "Text", &type), std::string("hello\0", 6));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(readValue(base, "Bytes", &type), "\x01\x02\xFF");
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(readValue(base, "Empty"), "<no value>");
    EXPECT_EQ(readValue(base, "Comma"), std::string("a,b\0", 4));
    // Letters of any script, as the script gave them.
    EXPECT_EQ(readValue(base, "Folder"), std::string("C:\\Programy\\\xC5\x81\xC3\xB3"
                                                     "d\xC5\xBA \xE5\xB7\xA5") +
                                             '\0');
    EXPECT_TRUE(errors.lines().empty());
}

TEST_F(RegistryEntryHandlerTest, KeyNamesMayHoldEscapedCommas) {
    install("key,HKCU," + base + "\\A&comma;B");
    // Any name under the unescaped key A,B tells whether it exists, since a missing value gives
    // <no value> and not <no key>.
    EXPECT_NE(readValue(base + "\\A,B", "x"), "<no key>");
    EXPECT_EQ(registryLog(), (Lines{"HKCU," + base + "\\A,B"}));
}

TEST_F(RegistryEntryHandlerTest, FailuresGoToTheErrorLog) {
    // A value line does not create a missing key: this one fails, and the last check shows the key
    // is still absent.
    install("value,HKCU," + base + "\\Missing,Name,s,data");
    // Major key names are matched with case, so hklm is refused.
    install("key,hklm,SOFTWARE\\X");
    // The record type is matched with case as well; Key is neither key nor value.
    install("Key,HKCU," + base);
    // With no commas the line is reported as an empty major key.
    install("no comma at all");
    install("key,HKCU," + base);
    // Unknown type q is reported as a value that could not be created, with the type as it was
    // given.
    install("value,HKCU," + base + ",Name,q,data");
    saveErrorList(errors);
    // Only the five failing lines appear; the line at 347 succeeds and adds nothing. The value
    // text is followed directly by CRLF, with no closing quote.
    EXPECT_EQ(readFile(temp / "error.log"),
              "Cannot create value:key='" + base + "\\Missing' value name='Name' value type='s' value='data\r\n" +
                  "Invalid major key:hklm\r\n" + "Invalid record type(need key or value):Key\r\n" +
                  "Invalid major key:\r\n" + "Cannot create value:key='" + base +
                  "' value name='Name' value type='q' value='data\r\n");
    EXPECT_EQ(readValue(base + "\\Missing", "Name"), "<no key>");
}

TEST_F(RegistryEntryHandlerTest, KeysThatCannotBeCreatedAreReported) {
    // Key names are limited to 255 characters.
    std::string tooLong = base + "\\" + std::string(300, 'k');
    install("key,HKCU," + tooLong);
    saveErrorList(errors);
    EXPECT_EQ(readFile(temp / "error.log"), "Cannot create key:" + tooLong + "\r\n");
    EXPECT_TRUE(registryLog().empty());
}

TEST_F(RegistryEntryHandlerTest, ApplicationDataRecordsTheInstallation) {
    // The data goes under kUserDataKey plus the company name, then product and version, in
    // HKEY_LOCAL_MACHINE.
    const std::string company = std::string(kUserDataKey) + "RegTestCompany";
    registry.writeApplicationData(
        applicationData("RegTestCompany", "RegTestProduct", "2.5", "C:\\Apps\\Reg", "Reg Group", "D:\\Source"));

    RegistryKey key;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(company + "\\RegTestProduct\\2.5").c_str(), 0, KEY_READ, key.receive()),
        ERROR_SUCCESS);
    auto value = [&](const char* name) {
        wchar_t data[MAX_PATH] = {};
        DWORD size = sizeof(data) - sizeof(data[0]);
        RegQueryValueExW(key.get(), widen(name).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
        return narrow(data);
    };
    EXPECT_EQ(value("AppDir"), "C:\\Apps\\Reg");
    EXPECT_EQ(value("AppShortcutFolder"), "Reg Group");
    EXPECT_EQ(value("InstallSource"), "D:\\Source");
    // InstallerVersion is not an argument of applicationData; the handler supplies it.
    EXPECT_EQ(value("InstallerVersion"), "1.5.2");
    key.reset();
    // TearDown cleans only HKEY_CURRENT_USER and HKEY_CLASSES_ROOT keys, so this key is removed
    // here.
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(company).c_str());

    // The three created keys are logged deepest first: version, product, company.
    EXPECT_EQ(registryLog(), (Lines{"HKLM," + company + "\\RegTestProduct\\2.5", "HKLM," + company + "\\RegTestProduct",
                                    "HKLM," + company}));
}

TEST_F(RegistryEntryHandlerTest, FileTypesRegisterOnceAndLogTheLeafKeys) {
    // Fields are extension, type name, description, open command with &comma; for a comma, icon
    // file and icon index.
    EXPECT_TRUE(registerFileType(".setuptestext,SetupTest.Type,Test document,notepad.exe \"%1\"&comma; x,"
                                 "C:\\App\\app.exe,2"));
    // size is one character short of the zero-filled buffer, so the text read back always stays
    // terminated.
    auto defaultValue = [](const char* path) {
        wchar_t data[MAX_PATH] = {};
        DWORD size = sizeof(data) - sizeof(data[0]);
        RegistryKey key;
        RegOpenKeyExW(HKEY_CLASSES_ROOT, widen(path).c_str(), 0, KEY_READ, key.receive());
        RegQueryValueExW(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
        return std::make_pair(narrow(data), size);
    };
    // The handler passes the text without its NUL; Wine's registry adds one
    // to every string it converts, so the length cannot be seen here.
    EXPECT_EQ(defaultValue(".setuptestext").first, "SetupTest.Type");
    EXPECT_EQ(defaultValue("SetupTest.Type").first, "Test document");
    EXPECT_EQ(defaultValue("SetupTest.Type\\shell\\open\\command").first, "notepad.exe \"%1\", x");
    EXPECT_EQ(defaultValue("SetupTest.Type\\DefaultIcon").first, "C:\\App\\app.exe,2");
    // Four keys are logged, leaves first: icon, command, type, then extension.
    EXPECT_EQ(registryLog(), (Lines{"HKCR,SetupTest.Type\\DefaultIcon", "HKCR,SetupTest.Type\\shell\\open\\command",
                                    "HKCR,SetupTest.Type", "HKCR,.setuptestext"}));

    // An extension that exists already is left as it is.
    EXPECT_FALSE(registerFileType(".setuptestext,Other.Type,Other,other.exe"));
    EXPECT_EQ(defaultValue(".setuptestext").first, "SetupTest.Type");
    EXPECT_EQ(registryLog().size(), 4u);

    // A second extension of the same type; without an icon index the icon has
    // no comma; without an icon file there is no icon key.
    SHDeleteKeyW(HKEY_CLASSES_ROOT, L"SetupTest.Type\\DefaultIcon");
    // With an empty index field the icon value is the file name alone.
    EXPECT_TRUE(registerFileType(".setuptestext2,SetupTest.Type,Test document,notepad.exe,C:\\App\\doc.ico,"));
    EXPECT_EQ(defaultValue("SetupTest.Type\\DefaultIcon").first, "C:\\App\\doc.ico");
    SHDeleteKeyW(HKEY_CLASSES_ROOT, L".setuptestext2");
    SHDeleteKeyW(HKEY_CLASSES_ROOT, L"SetupTest.Type\\DefaultIcon");
    // With no icon fields at all the DefaultIcon key is not created.
    EXPECT_TRUE(registerFileType(".setuptestext2,SetupTest.Type,Test document,notepad.exe"));
    RegistryKey icon;
    EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"SetupTest.Type\\DefaultIcon", 0, KEY_READ, icon.receive()),
              ERROR_SUCCESS);
    EXPECT_TRUE(errors.lines().empty());
}

TEST_F(RegistryEntryHandlerTest, FileTypesWithoutExtensionOrTypeAreRefused) {
    // The default value of HKEY_CLASSES_ROOT itself, which an empty key name
    // would reach.
    auto rootDefault = [] {
        wchar_t data[MAX_PATH] = {};
        DWORD size = sizeof(data) - sizeof(data[0]);
        LONG status =
            RegQueryValueExW(HKEY_CLASSES_ROOT, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
        return status == ERROR_SUCCESS ? narrow(data) : "<no value>";
    };
    const std::string before = rootDefault();
    const Lines lines = {",SetupTest.Type,Test document,notepad.exe", ".setuptestext,,Test document,notepad.exe"};
    for (const std::string& line : lines) {
        EXPECT_FALSE(registerFileType(line)) << line;
    }
    const std::string after = rootDefault();
    // If the root had no default value and a refused line created one, it is deleted again so the
    // failing check leaves no change behind.
    if (after != before && before == "<no value>") {
        RegDeleteValueW(HKEY_CLASSES_ROOT, nullptr);
    }
    EXPECT_EQ(after, before);
    RegistryKey extension;
    const bool extensionMade =
        RegOpenKeyExW(HKEY_CLASSES_ROOT, L".setuptestext", 0, KEY_READ, extension.receive()) == ERROR_SUCCESS;
    EXPECT_FALSE(extensionMade);
    EXPECT_TRUE(registryLog().empty());
    // Each refused line is reported in full after Invalid file type record:, and nothing is
    // logged.
    EXPECT_EQ(errors.lines(), (Lines{"Invalid file type record:" + lines[0], "Invalid file type record:" + lines[1]}));
}
