#pragma once

class CheckedSetup;

// The lines of the record sections, split and expanded as setup does and
// decoded by its own decoders: too few fields, unknown kinds, roots and value
// kinds, numbers that do not parse, the comma escape, paths that will pass 259
// characters with the usual folders, and what a first installation on a clean
// machine could not do.
void checkRecords(CheckedSetup& setup);
