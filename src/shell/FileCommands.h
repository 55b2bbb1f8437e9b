#pragma once
// The File menu's design-file commands (New, Open, Save, SaveAs, Delete) and the Documents
// menu's User Manual command.

#include <string>

namespace calyx {

struct Program;
class MainMenu;

void PickNew(Program &program, MainMenu &main);
void PickGetFile(Program &program, MainMenu &main);
void PickDelFile(Program &program, MainMenu &main);
void PickSaveFile(Program &program, MainMenu &main);
void PickSaveAs(Program &program, MainMenu &main);
void PickUserManual(Program &program);

// The path SaveAs writes for the name the save dialog returned: blanks trimmed, the file
// name (never the folder) in capitals, with the extension .DSG added when it has another or
// none. Empty when the dialog gave no file name.
std::string saveAsPath(const std::string &returned);

// True when two paths name the same file (compared as canonical paths, so that different
// spellings of one file agree).
bool sameFile(const std::string &a, const std::string &b);

}  // namespace calyx
