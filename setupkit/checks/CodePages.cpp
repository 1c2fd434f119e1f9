/*
 * Maps language names to Windows code pages and single-byte code pages to the bytes above 0x7F
 * they leave without a character. codePageOfLanguage scans the names without regard to case.
 * definesByte and codePageName look a page up in the byte table, and codePageName names
 * double-byte pages and 65001 apart from it.
 */
#include "setupkit/checks/CodePages.h"

#include "setupkit/checks/CheckText.h"

#include <initializer_list>

namespace {

struct LanguageCodePage {
    const char* language;
    int codePage;
};

// Searched in order and compared without regard to case, so "turkish" gives 1254. Names not listed
// give no code page.
const LanguageCodePage kLanguages[] = {
    {"English", 1252},    {"German", 1252},     {"French", 1252},     {"Spanish", 1252},    {"Italian", 1252},
    {"Portuguese", 1252}, {"Brazilian", 1252},  {"Dutch", 1252},      {"Danish", 1252},     {"Norwegian", 1252},
    {"Swedish", 1252},    {"Finnish", 1252},    {"Icelandic", 1252},  {"Catalan", 1252},    {"Basque", 1252},
    {"Galician", 1252},   {"Indonesian", 1252}, {"Malay", 1252},      {"Afrikaans", 1252},  {"Polish", 1250},
    {"Czech", 1250},      {"Slovak", 1250},     {"Hungarian", 1250},  {"Slovenian", 1250},  {"Croatian", 1250},
    {"Romanian", 1250},   {"Albanian", 1250},   {"Russian", 1251},    {"Ukrainian", 1251},  {"Belarusian", 1251},
    {"Bulgarian", 1251},  {"Macedonian", 1251}, {"Greek", 1253},      {"Turkish", 1254},    {"Azeri", 1254},
    {"Hebrew", 1255},     {"Arabic", 1256},     {"Farsi", 1256},      {"Persian", 1256},    {"Urdu", 1256},
    {"Estonian", 1257},   {"Latvian", 1257},    {"Lithuanian", 1257}, {"Vietnamese", 1258}, {"Thai", 874},
    {"Japanese", 932},    {"Chinese", 936},     {"Korean", 949},
};

struct CodePageBytes {
    int codePage;
    const char* name;
    std::initializer_list<unsigned char> undefined;
};

// The bytes above 0x7F each single-byte code page leaves without a character.
const CodePageBytes kCodePages[] = {
    {874, "Thai", {0x81, 0x82, 0x83, 0x84, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
                   0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xDB, 0xDC, 0xDD, 0xDE, 0xFC, 0xFD, 0xFE, 0xFF}},
    {1250, "Central European", {0x81, 0x83, 0x88, 0x90, 0x98}},
    {1251, "Cyrillic", {0x98}},
    {1252, "Western European", {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
    {1253,
     "Greek",
     {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF}},
    {1254, "Turkish", {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}},
    {1255, "Hebrew", {0x81, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
                      0xCA, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFB, 0xFC, 0xFF}},
    {1256, "Arabic", {}},
    {1257, "Baltic", {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F, 0xA1, 0xA5}},
    {1258, "Vietnamese", {0x81, 0x8A, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9D, 0x9E}},
};

// A linear search that returns null for pages the byte table lacks, such as the double-byte ones
// and 65001.
const CodePageBytes* singleByte(int codePage) {
    for (const CodePageBytes& page : kCodePages) {
        if (page.codePage == codePage) {
            return &page;
        }
    }
    return nullptr;
}

} // namespace

std::optional<int> codePageOfLanguage(const std::string& language) {
    for (const LanguageCodePage& known : kLanguages) {
        if (equalsIgnoringCase(language, known.language)) {
            return known.codePage;
        }
    }
    return std::nullopt;
}

bool definesByte(int codePage, unsigned char byte) {
    const CodePageBytes* page = singleByte(codePage);
    // Bytes below 0x80, and pages outside the table, count as defined. So definesByte(1252, 0x81)
    // is false, definesByte(1252, 0x80) is true and definesByte(932, 0x81) is true. An empty list,
    // like 1256's, defines every byte.
    if (byte < 0x80 || !page) {
        return true;
    }
    for (unsigned char undefined : page->undefined) {
        if (undefined == byte) {
            return false;
        }
    }
    return true;
}

bool isDoubleByteCodePage(int codePage) {
    // 950 counts here even though no language name maps to it.
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

std::string codePageName(int codePage) {
    const CodePageBytes* page = singleByte(codePage);
    // Names from the byte table come first, then the fixed names. codePageName(1254) gives "code
    // page 1254 (Turkish)", and a page named nowhere, such as 437, gives just "code page 437".
    const char* name = page                ? page->name
                       : codePage == 932   ? "Japanese"
                       : codePage == 936   ? "Simplified Chinese"
                       : codePage == 949   ? "Korean"
                       : codePage == 950   ? "Traditional Chinese"
                       : codePage == 65001 ? "UTF-8"
                                           : nullptr;
    std::string text = "code page " + std::to_string(codePage);
    return name ? text + " (" + name + ")" : text;
}
