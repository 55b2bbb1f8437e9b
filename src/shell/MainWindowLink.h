#pragma once
// How the small windows of the shell reach the main window: a design window disables it
// while it is open and enables it again when it closes.

class QWidget;

namespace calyx {

// The main window (the top-level window named "MainMenu"), or null when there is none.
QWidget *mainWindowWidget();
void setMainWindowEnabled(bool on);

}  // namespace calyx
