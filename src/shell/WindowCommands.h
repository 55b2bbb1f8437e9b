#pragma once
// The menu commands that open another window: one table of command, window, size in twips
// and the mode flags set first. Windows join through a registry of factories; a command whose
// window is not registered says so plainly.

#include <QtCore/qnamespace.h>
#include <functional>
#include <map>
#include <string>

#include "core/DesignRecord.h"

class QWidget;

namespace calyx {

struct Program;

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

// Makes a window by name; the window is parented to nothing and deletes itself on close.
using WindowFactory = std::function<QWidget *(Program &)>;
class WindowRegistry {
public:
    void add(const std::string &window, WindowFactory factory) { factories_[window] = std::move(factory); }
    bool has(const std::string &window) const { return factories_.count(window) != 0; }
    QWidget *make(const std::string &window, Program &program) const;

private:
    std::map<std::string, WindowFactory> factories_;
};

// The factory of a window class built from the program; the window deletes itself on close.
template <typename Window>
WindowFactory windowOf() {
    return [](Program &p) -> QWidget * {
        auto *w = new Window(p);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
}

// The message shown for a command whose window is not part of this version yet.
std::string windowNotAvailableText(const WindowCommand &command);

}  // namespace calyx
