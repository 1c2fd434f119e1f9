#pragma once

#include <string>

// The bytes of a text file as a page's text box shows them: as they are, up
// to the first NUL, which ends the text a box can show. Throws FileException
// "Can not open file" when the file cannot be read.
std::string readTextFile(const std::string& path);

class DialogControl;
class SetupContext;

// Fills a text box with the file a variable names. A missing or unreadable
// file leaves the box empty, without a word.
void loadTextBox(SetupContext& context, const DialogControl& box, const char* pathVariable);
