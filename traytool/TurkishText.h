#pragma once

// The program's texts are kept in code page 1254 and shown through the
// Unicode calls, so that they read right whatever the system's code page.
// The texts are the program's own and short, so a fixed buffer holds any of
// them; the code page has one byte a character, so a text keeps as many
// characters as it has bytes.
class TurkishText {
public:
    // Room for the longest text with plenty to spare, the end included; a
    // longer text would be cut to it.
    static constexpr int kCapacity = 128;

    explicit TurkishText(const char* text);

    const wchar_t* c_str() const { return wide; }

private:
    wchar_t wide[kCapacity];
};
