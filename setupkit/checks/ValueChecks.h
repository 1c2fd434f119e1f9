#pragma once

class CheckedSetup;

// The values of Setup.ini's keys by the kind each holds: switches and flags
// (two different readings of "on"), numbers, colours, fonts and alignments.
// Files, programs, languages and the installation folder have checks of
// their own.
void checkValues(CheckedSetup& setup);
