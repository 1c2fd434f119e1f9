#pragma once

class CheckedSetup;

// The "%Name%" references of the values setup expands, found as the
// variable store finds them: names no script key, language text,
// predefined folder or run sets, references the uninstaller and the
// numbered texts leave as written, and values that refer back to
// themselves.
void checkReferences(CheckedSetup& setup);
