#pragma once
// The File menu's design-file commands (New, Open, Save, SaveAs, Delete), the question that
// offers to save a changed design before it is left, and the Documents menu's User Manual
// command.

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

// File / Save and File / Save As, telling whether the design was saved (false after a failure,
// which they report, or when the user cancelled).
bool saveDesign(Program &program, MainWindowPort &main);
bool saveDesignAs(Program &program, MainWindowPort &main);

// Before a command that ends the design in memory (Exit, Open): when the design differs from
// the one last read, written or started afresh, asks "Save changes to the design before
// <doing>?" (Yes, No, Cancel). Yes saves as File / Save does, or as Save As for a design that
// has no file yet. True when the command may go on: nothing changed, No, or a save that
// succeeded; false on Cancel and after a save that failed or was cancelled.
bool saveChangesBefore(Program &program, MainWindowPort &main, const std::string &doing);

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
