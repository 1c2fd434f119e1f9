#pragma once

#include <string>

// Carries out one expanded line of a record section of the setup script.
class RecordHandler {
public:
    virtual ~RecordHandler() = default;
    // The result tells whether the line was carried out; the install sequence
    // goes on either way.
    virtual bool install(const std::string& line) = 0;
};
