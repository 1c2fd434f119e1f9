/*
 * Checks convertRegistryData, which turns the type and data texts of a registry value line into a
 * registry type and the bytes to store. Only the first letter of the type counts, in either case.
 * "s" gives UTF-16LE text with a two-byte terminator, "d" a little-endian 32-bit number read as
 * hex, and "b" one byte for each hex token, with tokens split on any whitespace.
 */
#include "base/records/RegistryValueData.h"

#include <gtest/gtest.h>

using Bytes = std::vector<std::uint8_t>;

TEST(RegistryValueData, ConvertsByTheFirstLetterOfTheType) {
    const struct {
        const char* type;
        const char* data;
        RegistryData::Type registryType;
        Bytes bytes;
    } cases[] = {
        // Strings as UTF-16LE with their terminator, whatever their letters.
        {"s", "x", RegistryData::String, {'x', 0, 0, 0}},
        {"String", "ab", RegistryData::String, {'a', 0, 'b', 0, 0, 0}},
        {"s",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         RegistryData::String,
         {0x41, 0x01, 0xF3, 0, 'd', 0, 0x7A, 0x01, 0, 0}},
        {"s", "\xF0\x9F\x98\x80", RegistryData::String, {0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
        {"s", "", RegistryData::String, {0, 0}},
        {"d", "ff", RegistryData::Dword, {0xFF, 0, 0, 0}},
        {"D", "10", RegistryData::Dword, {0x10, 0, 0, 0}},
        {"dword", " 0x12345678", RegistryData::Dword, {0x78, 0x56, 0x34, 0x12}},
        {"d", "123456789ab", RegistryData::Dword, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"d", "zz", RegistryData::Dword, {0, 0, 0, 0}},
        {"b", "01 2 fff", RegistryData::Binary, {0x01, 0x02, 0xFF}},
        {"B", "4d 5a\t90\r\n00", RegistryData::Binary, {0x4D, 0x5A, 0x90, 0x00}},
        {"b", "   ", RegistryData::Binary, {}},
    };
    // The dword rows show that a leading space and a 0x prefix are accepted, that too many digits
    // give 0xFFFFFFFF, and that text without hex digits gives 0. The token "fff" gives the byte
    // 0xFF.
    for (const auto& c : cases) {
        RegistryData data;
        ASSERT_TRUE(convertRegistryData(c.type, c.data, data)) << c.type << " " << c.data;
        EXPECT_EQ(data.type, c.registryType) << c.type << " " << c.data;
        EXPECT_EQ(data.bytes, c.bytes) << c.type << " " << c.data;
    }
}

TEST(RegistryValueData, LongBinaryTokensAreReadWhole) {
    RegistryData data;
    // The 300 leading zeros and 7f form one token read as a single number, 0x7F.
    ASSERT_TRUE(convertRegistryData("b", std::string(300, '0') + "7f 01", data));
    EXPECT_EQ(data.bytes, (Bytes{0x7F, 0x01}));
}

TEST(RegistryValueData, OtherTypesFail) {
    RegistryData data;
    // An unknown first letter or an empty type makes the conversion fail.
    EXPECT_FALSE(convertRegistryData("x", "1", data));
    EXPECT_FALSE(convertRegistryData("", "1", data));
}
