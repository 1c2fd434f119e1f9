/*
 * Registers a file type for the whole machine under HKEY_LOCAL_MACHINE's Software\Classes while
 * the object lives: the extension's default value names the type, and the type's
 * shell\open\command holds the command. The destructor deletes both keys with all beneath them.
 */
#include "DocumentType.h"

#include "RegistryValues.h"
#include "base/system/WideText.h"

#include <shlwapi.h>

namespace {

const std::string kClasses = "Software\\Classes\\";

std::string typeName(const std::string& extension) {
    // The type's name is the extension with a fixed prefix, so ".abc" gives "SetupTest.abc".
    return "SetupTest" + extension;
}

} // namespace

DocumentType::DocumentType(const std::string& extension, const std::string& openCommand) : extension(extension) {
    writeRegistryText(HKEY_LOCAL_MACHINE, kClasses + extension, nullptr, typeName(extension));
    writeRegistryText(HKEY_LOCAL_MACHINE, kClasses + typeName(extension) + "\\shell\\open\\command", nullptr,
                      openCommand);
}

DocumentType::~DocumentType() {
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kClasses + extension).c_str());
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kClasses + typeName(extension)).c_str());
}
