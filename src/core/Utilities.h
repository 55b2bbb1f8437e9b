#pragma once
// Small shared procedures: the typed-character test, the file name of a path, timed waits.

#include <cstdint>
#include <string>

namespace calyx {

class Clock;

// 1 when the last character of Text, in capitals, is one of Allowed; 0 when it is not or
// when Text is empty.
void CheckCharacters(const std::string &Text, const std::string &Allowed, int16_t &Result);

// The upper-cased last component of a path; both '\' and '/' separate components.
void StripPath(const std::string &Path, std::string &Name);

// A text with its letters a to z in capitals (file names and codes; what the user types into
// a text field is put in capitals with toCapitals of windowkit, which knows every alphabet).
std::string upperCase(std::string s);

// A text without its surrounding blanks.
std::string trimBlanks(const std::string &s);

// The picture of an office type in the program folder: "WS01.bmp" .. "WS12.bmp"; empty for a
// type outside 1 to 12.
std::string OfficeTypePicture(int officeType);

// The main window's caption: "ACOUSTICAL DESIGN BY <company>  Current File: <title or NONE>".
std::string MainCaption(const std::string &company, const std::string &designTitle);

// Waits the given number of seconds on the clock; a wait across midnight still ends.
void Pause(Clock &clock, float Seconds);

}  // namespace calyx
