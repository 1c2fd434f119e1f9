#include "setup/wizard/TextBoxFile.h"

#include "base/failure/FileException.h"
#include "base/script/SetupContext.h"
#include "base/system/WholeFile.h"
#include "base/ui/DialogControl.h"

std::string readTextFile(const std::string& path) {
    std::optional<std::string> text = readWholeFile(path);
    if (!text)
        throw FileException(path, FileException::CannotOpen);
    std::string::size_type end = text->find('\0');
    if (end != std::string::npos)
        text->resize(end);
    return std::move(*text);
}

void loadTextBox(SetupContext& context, const DialogControl& box, const char* pathVariable) {
    std::string path = context.getVariable(pathVariable);
    if (path.empty())
        return;
    try {
        box.setText(readTextFile(path));
    } catch (const FileException&) {
        // The page shows without the text rather than not at all.
    }
}
