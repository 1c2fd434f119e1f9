/*
 * Runs every setup check over one package folder and returns the findings sorted. The script's
 * line ends, encoding and layout are checked first, as they take only its lines. The remaining
 * checks share the CheckedSetup and its Findings and need its context.
 */
#include "setupkit/checks/SetupCheck.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"
#include "setupkit/checks/InstallationFolderCheck.h"
#include "setupkit/checks/LanguageChecks.h"
#include "setupkit/checks/LayoutCheck.h"
#include "setupkit/checks/PackageChecks.h"
#include "setupkit/checks/RecordChecks.h"
#include "setupkit/checks/ReferenceChecks.h"
#include "setupkit/checks/TextChecks.h"
#include "setupkit/checks/ValueChecks.h"

#include "base/script/ScriptKeys.h"

std::vector<Finding> checkSetup(const PackageFolder& folder) {
    Findings findings;
    CheckedSetup setup(folder, findings);
    const IniLines& script = setup.script;
    checkLineEnds(CheckedSetup::kScript, script, findings);
    checkEncoding(CheckedSetup::kScript, script, setup.shownCodePage(), findings);
    checkLayout(CheckedSetup::kScript, script, scriptGrammar(), findings);
    // Without a context the later checks cannot run, since the reference check dereferences it.
    // Instead, one error is placed on the first language key's line and the findings so far are
    // returned.
    if (!setup.context) {
        const ScriptKey& key = kLanguageKeys[0];
        std::string name;
        script.document().getValue(key.section, key.key, "", name);
        findings.error(CheckedSetup::kScript, script.keyLine(key.section, key.key),
                       std::string(key.key) + " names " + quoted(name) +
                           ", a file in another folder: setup ends at once with \"Can not open file\"",
                       "write the name of a language file beside setup.exe, without .dat");
        return findings.sorted();
    }
    checkValues(setup);
    checkInstallationFolder(setup);
    checkRecords(setup);
    checkReferences(setup);
    checkLanguages(setup);
    checkPackage(setup);
    return findings.sorted();
}
