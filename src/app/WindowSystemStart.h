#pragma once
// The application object starts the window system: a platform plugin, its display and the
// display's screen. Where none of the platforms Qt tries can start, Qt says why in messages and
// then aborts the program (with a core where cores are kept); a display that takes the
// connection and never answers (an X server that is stopped) keeps it waiting for ever. While
// the application object is made, the program listens instead: Qt's last word and what it said
// before it become one line on standard error and the program ends with status 1; a display
// that keeps the start waiting is told of in one line after 10 s, and the program ends with
// status 1 when it still has not answered after 30 s. Which platform, display and screen are
// tried, and how Qt's own options name them, stay Qt's choice: the program only passes on what
// Qt says.

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace calyx {

// The one line (without its line end) that says why the window system could not start: what
// Qt said while it tried (the display with its screen, the platform), then its last word (which
// names the installed platforms), as Qt said them and in their order. Qt's advice to reinstall
// the application, which a display or a platform name that is wrong does not call for, is left
// out.
std::string windowSystemFailureLine(const std::vector<std::string> &saidBefore, const std::string &lastWord);

// What the program does while the window system keeps its start waiting.
struct StartWaits {
    std::chrono::milliseconds tellAfter;
    std::chrono::milliseconds endAfter;
    std::function<void()> tell;  // says that the display has not answered yet
    std::function<void()> end;   // ends the program
};

// The line told while the display keeps the start waiting, without its line end.
extern const char *const kDisplayWaitLine;

// On this machine: the line on standard error after 10 s; status 1 after 30 s.
StartWaits machineStartWaits();

// Held while the application object is made, from just before its construction until that
// has returned. Messages that Qt gives meanwhile (but debug messages, which are asked for and
// pass at once) are held back: Qt's last word (a fatal message) ends the program with the one
// line of windowSystemFailureLine and status 1 before Qt can abort it; once the window system
// has started, they go on, in their order, to the message handler there was before, which is
// back in place.
class WindowSystemStart {
public:
    explicit WindowSystemStart(StartWaits waits = machineStartWaits());
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;

private:
    class Watch;
    std::unique_ptr<Watch> watch_;
    QtMessageHandler previous_;
};

}  // namespace calyx
