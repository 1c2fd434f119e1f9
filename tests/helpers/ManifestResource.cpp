/*
 * Reads a program's manifest resource by loading the file as data. It then picks values out of the
 * manifest text with plain string searches: the first element of a name, a double-quoted attribute
 * in its opening tag, the text up to its closing tag, and every supportedOS Id.
 */
#include "ManifestResource.h"
#include "base/system/WideText.h"

#include <windows.h>

std::string manifestResource(const std::string& programPath) {
    // Loading as a data file maps the resources without running any of the program's code.
    HMODULE module = LoadLibraryExW(widen(programPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return "";
    std::string text;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        HGLOBAL loaded = LoadResource(module, found);
        const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        if (bytes)
            text.assign(bytes, SizeofResource(module, found));
    }
    // The text is copied before FreeLibrary, since the resource bytes lie in the module's memory.
    FreeLibrary(module);
    return text;
}

namespace {

// Where the first element of that name starts; a longer name that begins
// with it (dpiAwareness for dpiAware) is another element.
std::string::size_type elementStart(const std::string& manifest, const std::string& element) {
    for (std::string::size_type at = manifest.find("<" + element); at != std::string::npos;
         at = manifest.find("<" + element, at + 1)) {
        // At the very end of the text the next character counts as '\0', which does not match. For
        // "dpiAware" in "<dpiAwareness>" the next character is 'n', so the search moves on.
        const char next = at + 1 + element.size() < manifest.size() ? manifest[at + 1 + element.size()] : '\0';
        if (next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\r' || next == '\n')
            return at;
    }
    return std::string::npos;
}

} // namespace

std::string attributeOf(const std::string& manifest, const std::string& element, const std::string& attribute) {
    std::string::size_type start = elementStart(manifest, element);
    if (start == std::string::npos)
        return "";
    std::string::size_type end = manifest.find('>', start);
    std::string tag = manifest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The attribute must follow a space and open with a double quote. In `<x level="asInvoker"`,
    // adding the name's length plus three steps over the space, the name, '=' and '"', leaving the
    // start at asInvoker.
    std::string::size_type at = tag.find(" " + attribute + "=\"");
    if (at == std::string::npos)
        return "";
    at += attribute.size() + 3;
    std::string::size_type close = tag.find('"', at);
    return close == std::string::npos ? "" : tag.substr(at, close - at);
}

std::string elementText(const std::string& manifest, const std::string& element) {
    std::string::size_type start = elementStart(manifest, element);
    if (start == std::string::npos)
        return "";
    std::string::size_type open = manifest.find('>', start);
    std::string::size_type close = manifest.find("</" + element + ">", start);
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "";
    // "<dpiAwareness>PerMonitorV2</dpiAwareness>" gives PerMonitorV2.
    return manifest.substr(open + 1, close - open - 1);
}

std::set<std::string> supportedSystems(const std::string& manifest) {
    std::set<std::string> systems;
    for (std::string::size_type at = manifest.find("<supportedOS"); at != std::string::npos;
         at = manifest.find("<supportedOS", at + 1)) {
        // Each search starts at this element, so attributeOf sees it as the first one. Equal Ids
        // collapse in the set, and an element with no Id adds "".
        systems.insert(attributeOf(manifest.substr(at), "supportedOS", "Id"));
    }
    return systems;
}
