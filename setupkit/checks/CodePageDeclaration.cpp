/*
 * Finds the code page a language file's texts are shown in and reports problems with how the file
 * declares it. Both public functions start from codepage::declared on the file's document: a
 * byte-order mark or a key counts as a declaration, and otherwise the language's name suggests a
 * page. An unreadable key value is an error, and bytes beyond ASCII without a declaration are a
 * warning. For a declared page, the first kUninstallDialogLines lines of [UNINSTALL_DIALOG] must
 * carry the same key line, since only those reach setup.log.
 */
#include "setupkit/checks/CodePageDeclaration.h"

#include "setupkit/checks/CodePages.h"

#include "base/records/InstallPlan.h"
#include "base/script/LanguageCodePage.h"

#include <vector>

namespace {

const std::string kUninstallSection = "UNINSTALL_DIALOG";

// For 1254 this gives the key name, "=", and 1254, the exact text the uninstaller section must
// hold.
std::string declarationLine(unsigned codePage) {
    return std::string(codepage::kKey) + "=" + std::to_string(codePage);
}

// "NNNN" stands in the hint when the language's name suggests no page.
std::string suggestedCodePage(const std::string& language) {
    std::optional<int> known = codePageOfLanguage(language);
    return known ? std::to_string(*known) : "NNNN";
}

// Returns 0 when every byte is ASCII, which the caller's if reads as nothing to report.
int firstLineBeyondAscii(const IniLines& lines) {
    const std::string& text = lines.text();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) > 0x7F) {
            return lines.lineNumberAt(i);
        }
    }
    return 0;
}

// The CodePage= line among those of [UNINSTALL_DIALOG] that setup copies
// into setup.log; none when they hold none.
std::optional<IniLines::ReadLine> uninstallDeclaration(const std::vector<IniLines::ReadLine>& section) {
    const std::string prefix = std::string(codepage::kKey) + "=";
    // Only the first kUninstallDialogLines lines are searched, and a line matches by its key
    // prefix alone. Whatever value follows is left to the caller's exact comparison, and a
    // declaration further down the section is not found.
    for (std::size_t i = 0; i < section.size() && i < static_cast<std::size_t>(kUninstallDialogLines); ++i) {
        if (section[i].text.compare(0, prefix.size(), prefix) == 0) {
            return section[i];
        }
    }
    return std::nullopt;
}

// With no section there is nothing to warn about. Otherwise a missing line gives one warning, and
// a line whose whole text differs from the wanted one gives the other.
void checkUninstallerLearnsIt(const std::string& file, const IniLines& lines, unsigned codePage, Findings& findings) {
    std::vector<IniLines::ReadLine> section = lines.sectionLines(kUninstallSection);
    if (section.empty()) {
        return; // the uninstaller shows its English texts, which any code page shows
    }
    const std::string wanted = declarationLine(codePage);
    std::optional<IniLines::ReadLine> given = uninstallDeclaration(section);
    if (!given) {
        findings.warning(file, lines.headerLine(kUninstallSection),
                         "[" + kUninstallSection + "] has no " + wanted + " among the first " +
                             std::to_string(kUninstallDialogLines) +
                             " lines that setup copies into setup.log: the uninstaller shows its texts in the code "
                             "page of the system",
                         "put " + wanted + " among the first " + std::to_string(kUninstallDialogLines) + " lines of [" +
                             kUninstallSection + "]");
        return;
    }
    if (given->text != wanted) {
        findings.warning(file, given->number,
                         given->text + " differs from the code page of the file's texts: the uninstaller shows its "
                                       "texts in another code page than setup",
                         "write " + wanted);
    }
}

} // namespace

std::optional<int> textCodePage(const std::string& language, const IniLines& lines) {
    const codepage::Declared declared = codepage::declared(lines.document());
    // An unreadable value or no declaration falls back to the language's name, as setup does with
    // no usable page.
    if (declared.how == codepage::Declaration::ByteOrderMark || declared.how == codepage::Declaration::Key) {
        return static_cast<int>(declared.codePage);
    }
    return codePageOfLanguage(language);
}

void checkCodePageDeclaration(const std::string& file, const std::string& language, const IniLines& lines,
                              Findings& findings) {
    const codepage::Declared declared = codepage::declared(lines.document());
    // Each of the four Declaration values has its own case.
    switch (declared.how) {
    case codepage::Declaration::Unreadable: {
        std::string value;
        lines.document().getValue(codepage::kSection, codepage::kKey, "", value);
        findings.error(file, lines.keyLine(codepage::kSection, codepage::kKey),
                       std::string(codepage::kKey) + "=" + value +
                           " is no code page number: setup shows the texts in the code page of the system",
                       "write the number of the Windows code page the file is saved in, such as " +
                           std::string(codepage::kKey) + "=" + suggestedCodePage(language));
        return;
    }
    case codepage::Declaration::None: {
        if (int line = firstLineBeyondAscii(lines)) {
            findings.warning(file, line,
                             "the file holds letters beyond ASCII but declares no code page: setup shows them in the "
                             "code page of the system, and on a system of another code page they show as other "
                             "letters",
                             "add [" + std::string(codepage::kSection) + "] with " + codepage::kKey + "=" +
                                 suggestedCodePage(language) +
                                 " (the code page the file is saved in), or save it as UTF-8 with a byte-order mark");
        }
        return;
    }
    // A byte-order mark is checked like a key, because the uninstaller still learns the page only
    // from the copied lines.
    case codepage::Declaration::ByteOrderMark:
    case codepage::Declaration::Key:
        checkUninstallerLearnsIt(file, lines, declared.codePage, findings);
        return;
    }
}
