#pragma once
// The program: start-up over the folder of the executable, every window folder's windows
// registered, then the main window.

class QApplication;

namespace calyx {

// Runs the program on the folder of its executable; returns the exit code.
int runCalyx(QApplication &app);

}  // namespace calyx
