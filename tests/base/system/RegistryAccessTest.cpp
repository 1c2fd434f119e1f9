/*
 * Tests RegistryAccess::getString against a real key under HKEY_LOCAL_MACHINE\Software that the
 * fixture makes for each test. Values of several types are written with the raw registry functions
 * and read back through getString, checking both its result and what it leaves in the output text:
 * converted strings and numbers, fixed messages for types it cannot convert, untouched text for
 * missing keys, values and overlong data, and names whose backslashes move into the key path.
 */
#include "base/system/RegistryAccess.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <gtest/gtest.h>

#include <shlwapi.h>
#include <windows.h>

namespace {

// A key of its own below HKEY_LOCAL_MACHINE\Software, removed afterwards.
class RegistryAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key name carries the process id so separate runs do not share a key; a fatal failure
        // here keeps gtest from running the test body.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, widen("Software\\" + keyName).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, key.receive(), nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // The handle is closed first so the key is no longer held open through it when
        // SHDeleteKeyW removes it with its subkeys.
        key.reset();
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen("Software\\" + keyName).c_str());
    }

    void setValue(const char* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExW(key.get(), widen(name).c_str(), 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
    // The text as the wide-character functions store it.
    void setText(const char* name, DWORD type, const std::string& text) {
        // Widening byte by byte is right only for ASCII text, which is all these tests write; the
        // size counts the wide terminator, so n characters take (n + 1) * 2 bytes.
        const std::wstring wide(text.begin(), text.end());
        setValue(name, type, wide.c_str(), static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }

    std::string keyName = "SetupTests\\Registry" + std::to_string(GetCurrentProcessId());
    RegistryKey key;
};

} // namespace

TEST_F(RegistryAccessTest, ConvertsEachTypeToText) {
    setText("Plain", REG_SZ, "C:\\Program Files");
    setText("Expandable", REG_EXPAND_SZ, "%SystemDrive%\\Programs");
    // 4294967295 has every bit set, and getString gives it as -1, so the number is read as a
    // signed 32-bit value.
    DWORD all = 4294967295u;
    setValue("Number", REG_DWORD, &all, sizeof(all));
    DWORD small = 42;
    setValue("Small", REG_DWORD, &small, sizeof(small));
    const BYTE bytes[] = {1, 2, 3};
    setValue("Bytes", REG_BINARY, bytes, sizeof(bytes));
    // Four bytes, a, null, b, null; setText adds one more wide null, giving the double terminator
    // a multi-string ends with.
    setText("Many", REG_MULTI_SZ, std::string("a\0b\0", 4));

    const struct {
        const char* name;
        bool result;
        const char* text;
    } cases[] = {
        {"Plain", true, "C:\\Program Files"},
        {"Expandable", true, "%SystemDrive%\\Programs"},
        {"Number", true, "-1"},
        {"Small", true, "42"},
        {"Bytes", false, "Binary data"},
        {"Many", false, "Can't convert to string"},
    };
    for (const auto& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(RegistryAccess().getString(keyName, c.name, text), c.result) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(RegistryAccessTest, MissingKeyOrValueLeavesTheTextAsItWas) {
    std::string text = "untouched";
    EXPECT_FALSE(RegistryAccess().getString(keyName, "Missing", text));
    EXPECT_FALSE(RegistryAccess().getString(keyName + "\\Missing", "Value", text));
    EXPECT_EQ(text, "untouched");
}

TEST_F(RegistryAccessTest, BackslashesInTheNameMoveIntoTheKeyPath) {
    RegistryKey sub;
    ASSERT_EQ(RegCreateKeyExW(key.get(), L"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, sub.receive(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(sub.get(), L"Inner", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"deep"), sizeof L"deep");
    RegSetValueExW(sub.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"default"), sizeof L"default");

    std::string text;
    EXPECT_TRUE(RegistryAccess().getString(keyName, "Sub\\Inner", text));
    EXPECT_EQ(text, "deep");
    EXPECT_TRUE(RegistryAccess().getString(keyName, "Sub\\", text));
    EXPECT_EQ(text, "default");
}

TEST_F(RegistryAccessTest, ValuesLargerThanTheBufferFail) {
    // 300 wide characters plus the terminator make 602 bytes, more than getString can take, so it
    // fails and leaves the text as it was.
    setText("Long", REG_SZ, std::string(300, 'x'));
    std::string text = "untouched";
    EXPECT_FALSE(RegistryAccess().getString(keyName, "Long", text));
    EXPECT_EQ(text, "untouched");
}
