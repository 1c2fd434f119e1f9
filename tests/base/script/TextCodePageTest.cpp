/*
 * Checks how code pages are found and used: a language file declares its code page by a leading
 * UTF-8 byte-order mark or by a CodePage key in [LANGUAGE], the mark stays in the document text
 * but outside its lines, fonts get the character set that matches the code page, the uninstaller
 * reads the code page from the texts kept in the installed log, and the context reports the code
 * page of the current language file while storing its texts decoded as UTF-8.
 */
#include "base/log/InstalledLog.h"
#include "base/log/UninstallTexts.h"
#include "base/script/IniDocument.h"
#include "base/script/LanguageCodePage.h"

#include "base/text/Utf8.h"
#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three-byte UTF-8 byte-order mark, placed at the very start of a text in the cases below.
const std::string kMark = "\xEF\xBB\xBF";

} // namespace

// The key counts only in [LANGUAGE], wherever that section is, and only with the exact spelling
// CodePage; an empty value is no declaration; a value that is not a plain number from 1 to 65535
// is Unreadable. A full mark wins over any key and means 65001, while two of its three bytes are
// ignored. ofLanguage agrees with declared in every case, so Unreadable and None both give 0, the
// system's code page.
TEST(TextCodePage, ALanguageFileDeclaresItsCodePageByMarkOrKey) {
    using codepage::Declaration;
    const struct {
        const char* name;
        std::string text;
        Declaration how;
        unsigned codePage;
    } cases[] = {
        {"nothing: the system's, as always", "[STRINGS]\r\n1=Kurulum\r\n", Declaration::None, 0},
        {"the key", "[LANGUAGE]\r\nCodePage=1254\r\n[STRINGS]\r\n1=Kurulum\r\n", Declaration::Key, 1254},
        {"the key below other sections", "[STRINGS]\r\n1=x\r\n[LANGUAGE]\r\nCodePage=1251\r\n", Declaration::Key, 1251},
        {"a byte-order mark", kMark + "[STRINGS]\r\n1=\xCE\xA3\r\n", Declaration::ByteOrderMark, 65001},
        {"the mark wins over the key", kMark + "[LANGUAGE]\r\nCodePage=1253\r\n", Declaration::ByteOrderMark, 65001},
        {"the key in another section", "[STRINGS]\r\nCodePage=1254\r\n", Declaration::None, 0},
        {"the key in other letter case", "[LANGUAGE]\r\ncodepage=1254\r\n", Declaration::None, 0},
        {"an empty value", "[LANGUAGE]\r\nCodePage=\r\n", Declaration::None, 0},
        {"no number", "[LANGUAGE]\r\nCodePage=Turkish\r\n", Declaration::Unreadable, 0},
        {"blanks around the number", "[LANGUAGE]\r\nCodePage= 1254\r\n", Declaration::Unreadable, 0},
        {"zero", "[LANGUAGE]\r\nCodePage=0\r\n", Declaration::Unreadable, 0},
        {"past 65535", "[LANGUAGE]\r\nCodePage=65536\r\n", Declaration::Unreadable, 0},
        {"UTF-8 by number", "[LANGUAGE]\r\nCodePage=65001\r\n", Declaration::Key, 65001},
        {"half a mark is no mark", "\xEF\xBB[LANGUAGE]\r\nCodePage=1254\r\n", Declaration::Key, 1254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.text);
        codepage::Declared declared = codepage::declared(document);
        EXPECT_EQ(declared.how, c.how);
        EXPECT_EQ(declared.codePage, c.codePage);
        EXPECT_EQ(codepage::ofLanguage(document), c.codePage);
    }
}

TEST(TextCodePage, TheByteOrderMarkBelongsToNoLine) {
    IniDocument document(kMark + "[STRINGS]\r\n1=Setup\r\n[WELCOME_DIALOG]\r\nStatic1=Hi\r\n");
    std::string value;
    EXPECT_TRUE(document.getValue("STRINGS", "1", "", value));
    EXPECT_EQ(value, "Setup");
    ASSERT_EQ(document.readLines().size(), 4u);
    // Line offsets count into the text with the mark, so the first line begins at 3, just past the
    // mark's three bytes.
    EXPECT_EQ(document.text().substr(document.readLines()[0].begin, document.readLines()[0].length), "[STRINGS]");
    // The text itself keeps the mark: the declaration is read from it.
    EXPECT_TRUE(utf8::startsWithMark(document.text()));
}

// 0, 65001 and a code page with no set of its own, 437, all give 1; the others give their own
// Windows character set.
TEST(TextCodePage, FontsAreMadeWithTheCharacterSetOfTheCodePage) {
    const struct {
        unsigned codePage;
        unsigned charset;
    } cases[] = {
        {0, 1},      // the system's: DEFAULT_CHARSET, as always
        {65001, 1},  // UTF-8: any font the system links
        {1250, 238}, // EASTEUROPE_CHARSET
        {1251, 204}, // RUSSIAN_CHARSET
        {1252, 0},   // ANSI_CHARSET
        {1253, 161}, // GREEK_CHARSET
        {1254, 162}, // TURKISH_CHARSET
        {932, 128},  // SHIFTJIS_CHARSET
        {437, 1},    // no set of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(codepage::fontCharset(c.codePage), c.charset);
    }
}

// The code page is the first CodePage entry among the logged texts; with no entry, or a value that
// is not a number, it is 0.
TEST(TextCodePage, TheUninstallerLearnsTheCodePageFromTheLog) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> texts;
        unsigned codePage;
    } cases[] = {
        {"no line: the system's", {{"Dialog_Title", "Kald\xFDr"}}, 0},
        {"a line among the texts", {{"Dialog_Title", "Kald\xFDr"}, {"CodePage", "1254"}}, 1254},
        {"UTF-8", {{"CodePage", "65001"}}, 65001},
        {"the first line wins", {{"CodePage", "1251"}, {"CodePage", "1254"}}, 1251},
        {"no number: the system's", {{"CodePage", "tr"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledLog log;
        log.productName = "Tool";
        log.texts = c.texts;
        EXPECT_EQ(uninstallCodePage(log), c.codePage);
    }
}

// The English file declares nothing, so it reads 0; each switch takes the code page of the newly
// opened file, and switching back to English returns to 0 rather than keeping the last one.
TEST(TextCodePage, TheContextFollowsTheLanguageFile) {
    const std::string script = "[SETUP_INFO]\r\nSetupLanguages=English,Turkish,Greek\r\n"
                               "[DIALOGS]\r\nLanguageDialog=Yes\r\nWelcomeDialog=Yes\r\n";
    auto context =
        makeContext(script, "[WELCOME_DIALOG]\r\nStatic1=Welcome\r\n",
                    {{"Turkish.dat", "[LANGUAGE]\r\nCodePage=1254\r\n[WELCOME_DIALOG]\r\nStatic1=Ho\xFE\r\n"},
                     {"Greek.dat", kMark + "[WELCOME_DIALOG]\r\nStatic1=\xCE\xA3\r\n"}});
    EXPECT_EQ(context->languageCodePage(), 0u);
    context->switchLanguage("Turkish");
    EXPECT_EQ(context->languageCodePage(), 1254u);
    // The store holds the text decoded once, as UTF-8.
    EXPECT_EQ(context->getVariable("WelcomeText1"), "Ho\xC5\x9F");
    context->switchLanguage("Greek");
    EXPECT_EQ(context->languageCodePage(), 65001u);
    EXPECT_EQ(context->getVariable("WelcomeText1"), "\xCE\xA3");
    context->switchLanguage("English");
    EXPECT_EQ(context->languageCodePage(), 0u);
}
