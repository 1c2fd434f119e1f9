#pragma once

#include <string>

// Folder and name joined with one backslash: none is added when the folder is
// empty or already ends with one, and an empty name gives the folder alone.
std::string joinPath(const std::string& folder, const char* name);

// Cuts a path at its last backslash. Without a backslash the folder is empty
// and the whole text is the file name.
void splitPath(const std::string& path, std::string& folder, std::string& fileName);

// A path in the form Windows compares: ASCII letters in lower case, "/" as
// "\", and a trailing separator left out (a drive root keeps its own).
std::string comparablePath(const std::string& path);

// Whether two paths name the same file or folder as Windows compares names.
bool samePath(const std::string& first, const std::string& second);

// Whether `inner` is the folder `outer` itself or lies anywhere below it.
bool isWithinFolder(const std::string& inner, const std::string& outer);

// Whether a folder can take an installation: a full path below a drive's
// root ("C:\\Tool") or a share ("\\\\server\\share\\Tool"), without "." or
// ".." parts. An empty folder, a relative one or a root could scatter the
// installation over the current drive.
bool isFullFolderPath(const std::string& folder);
