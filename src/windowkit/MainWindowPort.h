#pragma once
// How a window speaks to the main window: only through its port, Program::services.mainWindow
// (the interface is in core/MainWindowPort.h because New Design in the core sets the caption
// through it). No window looks another up by its object name: to open one, ask the port.
//     setMainWindowEnabled(program_, false);              // on Activate
//     if (auto *main = program_.services.mainWindow) main->openWindow("GetFile");

#include "core/MainWindowPort.h"

namespace calyx {

struct Program;

// A design window disables the main window while it is open and enables it again when it
// closes; nothing happens when there is no main window.
void setMainWindowEnabled(const Program &program, bool on);

}  // namespace calyx
