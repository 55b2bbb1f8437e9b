#pragma once
// Saving the design from any window: File / Save, File / Save As, and the question asked
// before a command ends or replaces the design in memory (Exit, Open, Review, the import of
// an older design file).

#include <string>

#include "core/Ui.h"

namespace calyx {

struct Program;
class MainWindowPort;

// A message or question of the file and save commands through the program's messages seam;
// whenSilent when the program has none.
MsgAnswer askThroughMessages(Program &program, const std::string &text, MsgButtons buttons, MsgIcon icon,
                             const std::string &title, MsgAnswer whenSilent);

// File / Save and File / Save As, telling whether the design was saved (false after a failure,
// which they report, or when the user cancelled).
bool saveDesign(Program &program, MainWindowPort &main);
bool saveDesignAs(Program &program, MainWindowPort &main);

// Before a command that ends or replaces the design in memory: when the design differs from
// the one last read, written or started afresh, asks "Save changes to the design before
// <doing>?" (Yes, No, Cancel). Yes saves as File / Save does, or as Save As for a design that
// has no file yet. True when the command may go on: nothing changed, No, or a save that
// succeeded; false on Cancel and after a save that failed or was cancelled.
bool saveChangesBefore(Program &program, MainWindowPort &main, const std::string &doing);
// The same for a window that is not the main window: the main window's caption and menus are
// updated through Program::services.mainWindow when there is one.
bool saveChangesBefore(Program &program, const std::string &doing);

// The path SaveAs writes for the name the save dialog returned: blanks trimmed, the file
// name (never the folder) in capitals, with the extension .DSG added when it has another or
// none. Empty when the dialog gave no file name.
std::string saveAsPath(const std::string &returned);

}  // namespace calyx
