#pragma once

#include <set>
#include <string>

// The text of the manifest a program carries for its own process (resource
// type 24, id 1), read without running the program; empty when it has none.
std::string manifestResource(const std::string& programPath);

// The value of an attribute of the first element of that name in a manifest:
// attributeOf(text, "requestedExecutionLevel", "level"). Empty when missing.
std::string attributeOf(const std::string& manifest, const std::string& element, const std::string& attribute);

// The text inside the first element of that name: elementText(text,
// "dpiAwareness"). Empty when missing.
std::string elementText(const std::string& manifest, const std::string& element);

// The Id of every supportedOS element of a manifest.
std::set<std::string> supportedSystems(const std::string& manifest);
