#pragma once
// How the windows and the program core speak to the main window. Plain C++, so that the core
// can set the caption at New Design and a test can record what was asked. The main window
// implements it and sets Program::services.mainWindow to itself while it exists; the pointer
// is null before start-up shows it and in tests that run without one.

#include <string>

namespace calyx {

class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // A design window disables the main window while it is open and enables it again when it
    // closes; being enabled again runs the main window's GotFocus steps.
    virtual void enableMainWindow(bool on) = 0;
    // The caption as given, or as the owner's company and the current design title make it.
    virtual void setMainCaption(const std::string &caption) = 0;
    virtual void updateCaption() = 0;
    virtual void hideStatusBars() = 0;
    virtual void showStatusBars() = 0;
    // Menus and status bars recomputed from the workflow state.
    virtual void SetMenus() = 0;
    // One menu item on or off until the menus are next recomputed ("PickSaveFile", ...).
    virtual void setMenuItemEnabled(const std::string &item, bool on) = 0;
    // What the main window does when it gets the focus back: caption, menus and status bars.
    virtual void GotFocus() = 0;
    // Opens a registered window by name. A window that a menu command opens is opened as that
    // command does (status bars hidden, the command's mode flags set, its size; the first
    // command when several open it); any other at the size it was registered with. False,
    // after the "not available yet" message, when no window of that name is registered.
    virtual bool openWindow(const std::string &window) = 0;
};

}  // namespace calyx
