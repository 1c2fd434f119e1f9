#pragma once

class CheckedSetup;

// The values of Setup.ini's keys by the kind each holds: switches and flags
// (two different readings of "on"), numbers, colours, fonts, alignments and
// the installation folder. Files, programs and languages have checks of
// their own.
void checkValues(CheckedSetup& setup);
