/*
 * Builds a ProgramCommand either from a script's comma-separated text or from fields already
 * split, then supplies its quoted command line and whether it starts as a process.
 */
#include "base/script/ProgramCommand.h"
#include "base/text/Numbers.h"

#include "base/script/RecordFields.h"
#include "base/text/CommaEscapes.h"
#include "base/text/QuotedCommandLine.h"

// Commas here have no escape: the fields are taken as they stand.
ProgramCommand::ProgramCommand(const std::string& commandText)
    : ProgramCommand([&commandText] {
          std::vector<std::string> fields = splitFields(commandText);
          for (std::string& field : fields) {
              unescapeCommas(field);
          }
          return fields;
      }()) {}

// Fields 2 and 4 are never read. Each later member is read only when the list is long enough, so a
// short list leaves the rest at 0 or empty.
ProgramCommand::ProgramCommand(const std::vector<std::string>& fields) {
    if (fields.empty()) {
        return;
    }
    program = fields[0];
    if (fields.size() < 2) {
        return;
    }
    arguments = fields[1];
    if (fields.size() < 4) {
        return;
    }
    showCommand = parseInt(fields[3]);
    if (fields.size() < 6) {
        return;
    }
    noWait = parseInt(fields[5]);
}

std::string ProgramCommand::commandLine() const {
    return quotedCommandLine(program, arguments);
}

bool ProgramCommand::startsAsProcess() const {
    // A case-sensitive substring test anywhere in the text, so "setup.exe.txt" counts and
    // "SETUP.EXE" does not.
    return program.find(".exe") != std::string::npos || program.find(".bat") != std::string::npos;
}
