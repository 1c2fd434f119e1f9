/*
 * Checks the key tables of the setup script against the context that reads them: each section and
 * key pair is listed once, each key that names a variable is loaded into exactly that variable,
 * the accessors that read keys directly see the listed keys, run-time variables come from no file,
 * and the dialog-text groups and uninstall texts are listed once. valueFor and everyKeySet build
 * one script that sets every listed key, with a value chosen by the key's kind, so a single
 * context covers all tables.
 */
#include "base/script/ScriptKeys.h"
#include "base/log/UninstallTexts.h"
#include "base/records/InstallPlan.h"
#include "base/script/DialogTexts.h"

#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// The value a test script gives a key: what its kind makes setup read.
std::string valueFor(const ScriptKey& key) {
    // Switches get "Yes" and flags "yes", so every feature reads as on; a language gets English so
    // the file the context opens is one it has; any other kind gets "v-" plus the key, so key
    // BeforeInstall stores "v-BeforeInstall" and each stored value points back to its key.
    switch (key.kind) {
    case ValueKind::Switch:
        return "Yes";
    case ValueKind::Flag:
        return "yes";
    case ValueKind::Language:
        return "English";
    default:
        return std::string("v-") + key.key;
    }
}

// A script that sets every key of the tables, every switch on.
std::string everyKeySet() {
    // Grouping the lines by section in a map writes each section header once, with sections in
    // sorted name order.
    std::map<std::string, std::string> sections;
    for (const ScriptKey& key : allScriptKeys()) {
        sections[key.section] += std::string(key.key) + "=" + valueFor(key) + "\r\n";
    }
    std::string script;
    for (const auto& [name, lines] : sections) {
        script += "[" + name + "]\r\n" + lines;
    }
    return script;
}

} // namespace

TEST(ScriptKeys, EveryKeyIsListedOnce) {
    std::set<std::pair<std::string, std::string>> seen;
    std::set<std::string> variables;
    for (const ScriptKey& key : allScriptKeys()) {
        // insert reports false for a section and key pair seen before, which fails the check and
        // names the duplicate.
        EXPECT_TRUE(seen.insert({key.section, key.key}).second) << key.section << " " << key.key;
        if (key.variable) {
            EXPECT_TRUE(variables.insert(key.variable).second) << key.variable;
        }
    }
    // No record section, which is read line by line, may share its name with a section of key
    // tables.
    for (const RecordSection& records : kRecordSections) {
        for (const ScriptKey& key : allScriptKeys()) {
            EXPECT_STRNE(records.name, key.section);
        }
    }
}

TEST(ScriptKeys, EveryKeyWithAVariableIsWhatTheContextLoads) {
    // The language file holds only string 1, enough for the context to load.
    auto context = makeContext(everyKeySet(), "[STRINGS]\r\n1=Setup\r\n");
    for (const ScriptKey& key : allScriptKeys()) {
        if (key.variable) {
            EXPECT_TRUE(context->variableExists(key.variable)) << key.key;
            EXPECT_EQ(context->getVariable(key.variable), valueFor(key)) << key.key;
        }
    }
}

TEST(ScriptKeys, TheKeysReadWhereTheyAreUsedAreTheOnesListed) {
    auto context = makeContext(everyKeySet(), "[STRINGS]\r\n1=Setup\r\n");
    // Each accessor's value carries its key's name, so these checks fail if an accessor reads a
    // key that is not in the tables.
    ASSERT_TRUE(context->programBeforeInstall().has_value());
    EXPECT_EQ(context->programBeforeInstall()->program, "v-BeforeInstall");
    EXPECT_EQ(context->commandAfterInstall(), std::optional<std::string>("v-AfterInstall"));
    EXPECT_EQ(context->commandBeforeUninstall(), std::optional<std::string>("v-BeforeUninstall"));
    EXPECT_TRUE(context->viewReadmeBoxShown());
    EXPECT_TRUE(context->viewReadmeBoxTicked());
    EXPECT_TRUE(context->runApplicationBoxShown());
    EXPECT_TRUE(context->runApplicationBoxTicked());
}

TEST(ScriptKeys, RunTimeVariablesComeFromNoFile) {
    // With an empty script and language file, none of these names may exist until setup sets them
    // while running.
    auto context = makeContext("", "");
    for (const char* name : kRunTimeVariables) {
        EXPECT_FALSE(context->variableExists(name)) << name;
    }
}

TEST(LanguageKeys, EveryGroupAndEveryUninstallTextIsListedOnce) {
    std::set<std::pair<std::string, std::string>> seen;
    for (DialogTexts group : kAllDialogTexts) {
        for (const DialogText& text : dialogTexts(group)) {
            EXPECT_TRUE(seen.insert({text.section, text.key}).second) << text.section << " " << text.key;
        }
    }
    // The array's length must equal ExitSetup's value plus one, so adding a group after ExitSetup
    // without listing it fails here.
    EXPECT_EQ(std::size(kAllDialogTexts), static_cast<std::size_t>(DialogTexts::ExitSetup) + 1);

    std::set<std::string> keys;
    for (UninstallText text : kAllUninstallTexts) {
        EXPECT_TRUE(keys.insert(uninstallTextKey(text)).second) << uninstallTextKey(text);
    }
    // Each text has its line in [COMMON], and no line goes unused.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kUninstallDialogLines));
}
