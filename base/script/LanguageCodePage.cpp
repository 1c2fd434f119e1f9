/*
 * Reads which code page a language file declares. The byte-order mark is checked first, then the
 * CodePage key, whose value parse either turns into a number or rejects, in which case kSystem is
 * used.
 */
#include "base/script/LanguageCodePage.h"
#include "base/text/Utf8.h"

namespace codepage {

Declared declared(const IniDocument& language) {
    if (utf8::startsWithMark(language.text())) {
        return {Declaration::ByteOrderMark, kUtf8};
    }
    std::string value;
    if (!language.getValue(kSection, kKey, "", value)) {
        return {Declaration::None, kSystem};
    }
    if (std::optional<unsigned> number = parse(value)) {
        return {Declaration::Key, *number};
    }
    return {Declaration::Unreadable, kSystem};
}

unsigned ofLanguage(const IniDocument& language) {
    return declared(language).codePage;
}

} // namespace codepage
