/*
 * Checks that the installation folder resolved from the script is one isFullFolderPath accepts. If
 * it is not, the check writes a single error that says why the folder fails, what setup then does
 * and what to write instead. The folder is judged on the setup context's variable, and the raw
 * script value is read only for the message. The line of the finding is looked up in the script
 * text: the key itself, a misspelling of it, or its section's header.
 */
#include "setupkit/checks/InstallationFolderCheck.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"
#include "setupkit/checks/NearestName.h"

#include "base/script/ScriptKeys.h"
#include "base/text/Path.h"

namespace {

// The section, key and variable of the folder all come from the first entry of kDefaultFolders.
const ScriptKey& folderKey() {
    return kDefaultFolders[0];
}

// A key of the folder's section that is a slip of the folder's key.
int misspeltKeyLine(const CheckedSetup& setup) {
    const ScriptKey& key = folderKey();
    for (const IniLines::ReadLine& line : setup.script.sectionLines(key.section)) {
        // Only lines that contain '=' count. The text before the first '=' is matched against the
        // single known key, so a line is taken as the misspelling when closeName maps its key to
        // the folder's key.
        const std::string written = line.text.substr(0, line.text.find('='));
        if (line.text.find('=') != std::string::npos && closeName(written, {key.key}) == key.key) {
            return line.number;
        }
    }
    return 0;
}

} // namespace

int installationFolderLine(const CheckedSetup& setup) {
    const ScriptKey& key = folderKey();
    // The key that setup reads wins. A misspelt key comes next, because it explains why the real
    // key is absent. The header is the last resort, and 0 names the script as a whole.
    if (int line = setup.script.keyLine(key.section, key.key)) {
        return line;
    }
    if (int line = misspeltKeyLine(setup)) {
        return line;
    }
    return setup.script.headerLine(key.section);
}

void checkInstallationFolder(CheckedSetup& setup) {
    const ScriptKey& key = folderKey();
    const std::string folder = setup.context->getVariable(key.variable);
    if (isFullFolderPath(folder)) {
        return;
    }
    const bool written = setup.script.keyLine(key.section, key.key) != 0;
    std::string raw;
    setup.script.document().getValue(key.section, key.key, "", raw);

    // Three cases: no key at all, a key whose value gives an empty folder, and a key that gives a
    // folder isFullFolderPath rejects.
    std::string what;
    if (!written) {
        what = std::string("[") + key.section + "] has no " + key.key + ", so the installation folder is empty";
    } else if (folder.empty()) {
        what = std::string(key.key) + "=" + raw + " gives no installation folder";
    } else {
        what = std::string(key.key) + "=" + raw + " gives " + quoted(folder) +
               ", which is no full folder below a drive or a share";
    }
    // The consequence depends on whether the destination page is on, which is read from the
    // DlgTargetDirectoryDialog variable.
    const std::string outcome =
        setup.context->isVariableTrue("DlgTargetDirectoryDialog")
            ? "the destination page shows it and waits until the user types a full folder; a silent or quiet run "
              "refuses to install"
            : "setup refuses to install, before it changes anything";
    const std::string product = setup.context->productName();
    // Example: with product name "Foo" the hint is "write <key>=%ProgramFiles%\Foo"; with no
    // product name it falls back to "Product".
    setup.findings.error(CheckedSetup::kScript, installationFolderLine(setup), what + ": " + outcome,
                         std::string("write ") + key.key + "=%ProgramFiles%\\" +
                             (product.empty() ? "Product" : product));
}
