#pragma once
// The windows and menu handlers of every window folder, by name. Each folder adds its own in
// one registerXWindows(WindowRegistry &, Program &) function; src/app calls them all before
// the main window is built. The main window opens a window by asking the registry to make it,
// and runs a menu item's handler from here.

#include <QtCore/qnamespace.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace calyx {

struct Program;

// Makes a window by name; the window is parented to nothing and deletes itself on close.
using WindowFactory = std::function<QWidget *(Program &)>;
// What a menu item does when it opens no window (File New, Save, User Manual, ...).
using MenuHandler = std::function<void()>;

// A window's size in twips.
struct TwipsSize {
    int width = 0;
    int height = 0;
};

class WindowRegistry {
public:
    // size: where no menu command opens the window, the size the main window's openWindow
    // shows it at (a command's own size holds where one opens it).
    void add(const std::string &window, WindowFactory factory, TwipsSize size = {});
    bool has(const std::string &window) const { return windows_.count(window) != 0; }
    // A new window, or null when none of that name is registered.
    QWidget *make(const std::string &window, Program &program) const;
    TwipsSize size(const std::string &window) const;
    // The names of the registered windows, in order of name.
    std::vector<std::string> names() const;

    void addHandler(const std::string &item, MenuHandler handler);
    bool hasHandler(const std::string &item) const { return handlers_.count(item) != 0; }
    // Runs the handler of a menu item; false when it has none.
    bool runHandler(const std::string &item) const;

private:
    struct Entry {
        WindowFactory factory;
        TwipsSize size;
    };
    std::map<std::string, Entry> windows_;
    std::map<std::string, MenuHandler> handlers_;
};

// The factory of a window class whose constructor is Window(Program &, QWidget *parent =
// nullptr); the window deletes itself on close.
template <typename Window>
WindowFactory windowOf() {
    return [](Program &p) -> QWidget * {
        auto *w = new Window(p);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
}

}  // namespace calyx
