#pragma once
// The program: start-up over the folder of the executable, every window folder's windows
// registered, then the main window.

namespace calyx {

class CalyxApplication;

// Runs the program on the folder of its executable; returns the exit code.
int runCalyx(CalyxApplication &app);

}  // namespace calyx
