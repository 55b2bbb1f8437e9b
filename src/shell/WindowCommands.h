#pragma once
// The menu commands that open another window: one table of command, window, size in twips
// and the mode flags set first. Windows join through the registry (windowkit/WindowRegistry.h);
// a command whose window is not registered says so plainly.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

struct WindowCommand {
    const char *item;     // menu item name
    const char *caption;  // its caption
    const char *window;   // the window's name
    int width, height;    // twips
    void (*setFlags)(DesignRecord &);  // may be null
};

extern const WindowCommand kWindowCommands[];
extern const int kWindowCommandCount;

// The command of a menu item, or null.
const WindowCommand *findWindowCommand(const std::string &item);

// The message shown for a command whose window is not part of this version yet, and for a
// window asked for by name that is not there.
std::string windowNotAvailableText(const WindowCommand &command);
std::string windowNotAvailableText(const std::string &window);

}  // namespace calyx
