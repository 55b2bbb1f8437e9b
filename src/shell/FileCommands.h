#pragma once
// The File menu's design-file commands (New, Open, Save, SaveAs, Delete) and the Documents
// menu's User Manual command. Saving itself, and the question that offers to save a changed
// design before it is left, are shared with the other windows (windowkit/DesignSave.h).

#include <QStringList>
#include <string>

#include "windowkit/DesignSave.h"  // Save, Save As and the question before the design is left

namespace calyx {

struct Program;
class MainWindowPort;

void PickNew(Program &program, MainWindowPort &main);
void PickGetFile(Program &program, MainWindowPort &main);
void PickDelFile(Program &program, MainWindowPort &main);
void PickSaveFile(Program &program, MainWindowPort &main);
void PickSaveAs(Program &program, MainWindowPort &main);
void PickUserManual(Program &program);

// True when two paths name the same file (compared as canonical paths, so that different
// spellings of one file agree).
bool sameFile(const std::string &a, const std::string &b);

// The design files (*.DSG, any case) in a folder, sorted by name without regard to case.
QStringList designFileNames(const std::string &folder);

}  // namespace calyx
