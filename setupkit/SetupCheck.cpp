/*
 * Runs every check on a setup folder and returns the findings sorted by file and line. The
 * script's line ends, encoding and layout are checked from its lines alone, so they run even when
 * setup would stop early. When CheckedSetup could build no context, one error about the first
 * language key takes the place of the remaining checks, which all work on the context.
 */
#include "setupkit/SetupCheck.h"

#include "setupkit/CheckText.h"
#include "setupkit/CheckedSetup.h"
#include "setupkit/LanguageChecks.h"
#include "setupkit/LayoutCheck.h"
#include "setupkit/PackageChecks.h"
#include "setupkit/RecordChecks.h"
#include "setupkit/ReferenceChecks.h"
#include "setupkit/TextChecks.h"
#include "setupkit/ValueChecks.h"

#include "logic/ScriptKeys.h"

std::vector<Finding> checkSetup(const PackageFolder& folder) {
    Findings findings;
    CheckedSetup setup(folder, findings);
    const IniLines& script = setup.script;
    checkLineEnds(CheckedSetup::kScript, script, findings);
    checkEncoding(CheckedSetup::kScript, script, setup.shownCodePage(), findings);
    checkLayout(CheckedSetup::kScript, script, scriptGrammar(), findings);
    // The context is missing only when SetupContext threw FileException while opening the first
    // language. The value is read raw from the script so that the message quotes what was written,
    // even when it is empty.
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
    checkRecords(setup);
    checkReferences(setup);
    checkLanguages(setup);
    checkPackage(setup);
    return findings.sorted();
}
