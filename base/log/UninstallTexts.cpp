/*
 * Maps each UninstallText to its key in the language file and setup.log and to its English
 * default. A text is resolved by looking its key up among the log's texts and falling back to the
 * English one, after which only "%ProductName%" is expanded. The shared-file question and the
 * result text are built from texts resolved this way. The two messages shown when the log cannot
 * be used are fixed English.
 */
#include "base/log/UninstallTexts.h"

#include "base/text/Placeholder.h"
#include "base/text/TextCodePage.h"

namespace {

struct TextEntry {
    UninstallText text;
    const char* key;
    const char* english;
};

const TextEntry kTexts[] = {
    {UninstallText::Title, "Dialog_Title", "Uninstall %ProductName%"},
    {UninstallText::Question, "Static1", "Do you want to remove %ProductName% and all of its components?"},
    {UninstallText::Yes, "Yes", "&Yes"},
    {UninstallText::No, "No", "&No"},
    {UninstallText::Progress, "Progress", "Removing %ProductName% from your computer..."},
    {UninstallText::Done, "Done", "%ProductName% was removed from your computer."},
    {UninstallText::ItemsLeft, "ItemsLeft", "%ProductName% was removed. Some items were left:"},
    {UninstallText::SharedQuestion, "SharedQuestion",
     "No other program seems to use the shared file %1 any more. Do you want to remove it?"},
    {UninstallText::NoToAll, "NoToAll", "No to &all"},
    {UninstallText::Restart, "Restart",
     "Windows must be restarted to finish removing %ProductName%. Do you want to restart now?"},
    {UninstallText::NotEmpty, "NotEmpty", "holds other items"},
    {UninstallText::Kept, "Kept", "kept"},
    {UninstallText::Failed, "Failed", "could not be removed"},
};

// This is a linear search of kTexts. A value that is not in the table gets the first entry, the
// Title.
const TextEntry& entryOf(UninstallText text) {
    for (const TextEntry& entry : kTexts) {
        if (entry.text == text) {
            return entry;
        }
    }
    return kTexts[0];
}

std::string withProductName(std::string text, const std::string& productName) {
    static const std::string reference = "%ProductName%";
    std::string::size_type at = 0;
    // The search resumes after the inserted name, so a product name that itself holds
    // "%ProductName%" is not expanded again. For example, "Uninstall %ProductName%" with "Foo"
    // gives "Uninstall Foo", and an empty name removes the reference.
    while ((at = text.find(reference, at)) != std::string::npos) {
        text.replace(at, reference.size(), productName);
        at += productName.size();
    }
    return text;
}

} // namespace

const char* uninstallTextKey(UninstallText text) {
    return entryOf(text).key;
}

unsigned uninstallCodePage(const InstalledLog& log) {
    for (const auto& [key, value] : log.texts) {
        if (key == codepage::kKey) {
            // The first CodePage line decides the code page. A value that does not parse gives the
            // system's code page, just as a log with no such line does.
            return codepage::parse(value).value_or(codepage::kSystem);
        }
    }
    return codepage::kSystem;
}

const char* defaultUninstallText(UninstallText text) {
    return entryOf(text).english;
}

std::string uninstallText(const InstalledLog& log, UninstallText text) {
    const TextEntry& entry = entryOf(text);
    std::string value = entry.english;
    // The first line with the key wins, and even an empty value replaces the English text. Text
    // taken from the log is expanded in the same way as the English text.
    for (const auto& [key, written] : log.texts) {
        if (key == entry.key) {
            value = written;
            break;
        }
    }
    return withProductName(value, log.productName);
}

std::string sharedFileQuestion(const InstalledLog& log, const std::string& path) {
    // The product name is expanded before the placeholder is replaced, so a path that holds
    // "%ProductName%" is shown as it stands.
    return replaceFirstPlaceholder(uninstallText(log, UninstallText::SharedQuestion), path);
}

std::string uninstallResultText(const InstalledLog& log, const std::vector<LeftItem>& left) {
    if (left.empty()) {
        return uninstallText(log, UninstallText::Done);
    }
    std::string text = uninstallText(log, UninstallText::ItemsLeft);
    for (const LeftItem& item : left) {
        // Each item adds a line break and then, for example, "C:\App (holds other items)", with
        // the reason's text taken from the log.
        text += "\r\n" + item.target + " (" + uninstallText(log, item.reason) + ")";
    }
    return text;
}

std::string refusedLogText(const std::string& logPath) {
    return "The uninstall log " + logPath + " is missing or is not a log of this setup. Nothing was removed.";
}

std::string unprotectedLogText(const std::string& changeablePath) {
    return "Users who are not administrators can change " + changeablePath +
           ", so the uninstall log cannot be trusted. Nothing was removed. Let only administrators change the "
           "installation's folder and its uninstall log, then start the uninstaller again.";
}
