/*
 * Decides whether a registry key is one no removal may touch. isProtectedKey first puts the path
 * in a normal form with normalKey, then sends it to a check for its root. HKCR is checked as HKLM
 * under software\classes, and an HKU path is checked as HKCU once its first segment is dropped.
 * The keys in the tree lists are protected with everything below them, while the class roots are
 * protected only as themselves.
 */
#include "uninstall/logic/ProtectedKeys.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Lower case, single separators, none at either end.
std::string normalKey(const std::string& path) {
    std::string out;
    for (char c : path) {
        // A separator is kept only after a character that is not one, so leading and repeated
        // backslashes vanish. For example, "\SOFTWARE\\Foo\" becomes "software\foo" once the
        // trailing one is dropped below.
        if (c == '\\') {
            if (!out.empty() && out.back() != '\\') {
                out += '\\';
            }
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!out.empty() && out.back() == '\\') {
        out.pop_back();
    }
    return out;
}

bool isWithin(const std::string& key, const std::string& top) {
    // The test on key[top.size()] keeps "systemx" from counting as inside "system": only the tree
    // itself, or a path that goes on after a backslash, matches.
    return key == top || (key.size() > top.size() && key.compare(0, top.size(), top) == 0 && key[top.size()] == '\\');
}

// Below every machine and user: the configuration no installation owns.
const char* const kMachineTrees[] = {"system",
                                     "software\\microsoft",
                                     "software\\policies",
                                     "hardware",
                                     "sam",
                                     "security",
                                     "software\\wow6432node\\microsoft",
                                     "software\\wow6432node\\policies"};
const char* const kUserTrees[] = {"software\\microsoft", "software\\policies", "environment", "control panel",
                                  "keyboard layout"};
// The keys that hold every program's keys: themselves only.
const char* const kClassesRoots[] = {"clsid", "interface",           "typelib", "appid", "*", "directory", "folder",
                                     "drive", "allfilesystemobjects"};

bool protectedClasses(const std::string& classes, const std::string& key) {
    if (key == classes) {
        return true;
    }
    for (const char* root : kClassesRoots) {
        // This is an exact match only, so a single entry below CLSID is not protected here.
        if (key == classes + "\\" + root) {
            return true;
        }
    }
    return false;
}

bool protectedMachine(const std::string& key) {
    for (const char* tree : kMachineTrees) {
        if (isWithin(key, tree)) {
            return true;
        }
    }
    // The empty key is the root itself.
    return key.empty() || key == "software" || key == "software\\wow6432node" ||
           protectedClasses("software\\classes", key) || protectedClasses("software\\wow6432node\\classes", key);
}

bool protectedUser(const std::string& key) {
    for (const char* tree : kUserTrees) {
        if (isWithin(key, tree)) {
            return true;
        }
    }
    return key.empty() || key == "software" || protectedClasses("software\\classes", key);
}

} // namespace

bool isProtectedKey(RegistryRoot root, const std::string& path) {
    const std::string key = normalKey(path);
    switch (root) {
    case RegistryRoot::LocalMachine:
        return protectedMachine(key);
    case RegistryRoot::ClassesRoot:
        // An empty HKCR path maps to software\classes, which protectedClasses guards as itself.
        return protectedMachine(key.empty() ? "software\\classes" : "software\\classes\\" + key);
    case RegistryRoot::CurrentUser:
        return protectedUser(key);
    case RegistryRoot::Users: {
        // A user's own keys, read as HKCU's.
        const std::string::size_type slash = key.find('\\');
        // A key with no backslash is the HKU root or a user's own key. For example,
        // "u1\software\microsoft\x" is checked as "software\microsoft\x", which is protected.
        return slash == std::string::npos || protectedUser(key.substr(slash + 1));
    }
    }
    // A root that none of the cases handles counts as protected.
    return true;
}

bool isAddRemoveProgramsKey(RegistryRoot root, const std::string& path, const std::string& productName) {
    // Both sides are normalized, so case and extra backslashes do not matter, and an empty product
    // name never matches.
    return root == RegistryRoot::LocalMachine && !productName.empty() &&
           normalKey(path) == normalKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productName);
}
