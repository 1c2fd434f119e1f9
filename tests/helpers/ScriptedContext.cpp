/*
 * Writes the script, the language file and a two-byte archive stub, then makes the context while
 * the archive's folder is current.
 */
#include "helpers/ScriptedContext.h"

#include "helpers/TestFiles.h"

ScriptedContext::ScriptedContext(const std::string& script, const std::string& language) {
    writeFile(program / "Setup.ini", script);
    writeFile(program / "English.dat", language);
    writeFile(current / "setup.zip", "PK");
    CurrentFolder inside(current.path());
    made = std::make_unique<SetupContext>(program.path());
}
