#pragma once
class QApplication;
namespace calyx {
// Runs the program on the folder of its executable; returns the exit code.
int runCalyx(QApplication &app);
}  // namespace calyx
