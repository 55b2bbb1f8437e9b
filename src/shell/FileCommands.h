#pragma once
// The File menu's design-file commands (New, Open, Save, SaveAs, Delete) and the Documents
// menu's User Manual command.

#include <QStringList>
#include <string>

namespace calyx {

struct Program;
class MainWindowPort;

void PickNew(Program &program, MainWindowPort &main);
void PickGetFile(Program &program, MainWindowPort &main);
void PickDelFile(Program &program, MainWindowPort &main);
void PickSaveFile(Program &program, MainWindowPort &main);
void PickSaveAs(Program &program, MainWindowPort &main);
void PickUserManual(Program &program);

// The path SaveAs writes for the name the save dialog returned: blanks trimmed, the file
// name (never the folder) in capitals, with the extension .DSG added when it has another or
// none. Empty when the dialog gave no file name.
std::string saveAsPath(const std::string &returned);

// True when two paths name the same file (compared as canonical paths, so that different
// spellings of one file agree).
bool sameFile(const std::string &a, const std::string &b);

// The design files (*.DSG, any case) in a folder, sorted by name without regard to case.
QStringList designFileNames(const std::string &folder);

}  // namespace calyx
