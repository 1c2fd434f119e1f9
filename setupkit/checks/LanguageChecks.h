#pragma once

class CheckedSetup;

// The language files the script names: missing files and names setup
// refuses, the first language among those offered, the text of each file,
// its sections and keys, the uninstaller's lines setup copies, and the texts
// each language lacks that the first language or the pages in use have.
void checkLanguages(CheckedSetup& setup);
