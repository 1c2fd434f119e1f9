#pragma once

#include <string>

// The words a reference cell has in place of a note nobody wrote: the tests
// look for them, so that a key added to a table without its note fails.
constexpr const char* kMissingNote = "MISSING NOTE";

// "Setup script and language file reference": every key of Setup.ini and of a
// language file, every record line and every variable setup sets, as
// Markdown with LF line ends. What the tables say (keys, variables, how and
// when a value is read, the order of things) comes from the tables; what
// they do, from the notes (KeyNotes.h). docs/reference.md is this text.
std::string referenceDocument();
