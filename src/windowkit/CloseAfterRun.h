#pragma once
// A window that cannot close while its run goes on puts a close request off until the run has
// ended, and closes then, through its own close handling (its questions included). While the
// request waits, the window says so (closeIsPutOff), so that a watcher (the main window, while
// its exit waits for the run) can wait for the window to close instead of taking the request
// as refused.
//
//     void W::closeEvent(QCloseEvent *event) {
//         if (running) { closeAfterRun_.putOff(event); return; }
//         ...
//     }
//     // where the run has ended:
//     closeAfterRun_.runEnded();
//
// The mark is the window's bool property kCloseAfterRun; setting and clearing it sends the
// window a dynamic-property-change event, which a watcher can filter.

#include <QPointer>

class QCloseEvent;
class QWidget;

namespace calyx {

inline constexpr const char *kCloseAfterRun = "calyxCloseAfterRun";

class CloseAfterRun {
public:
    explicit CloseAfterRun(QWidget *window) : window_(window) {}

    // Refuses the close for now and marks the window.
    void putOff(QCloseEvent *event);
    bool pending() const;
    // When a close was put off, the window closes now; the mark goes once the window has
    // answered, closed or (through its own question) left open.
    void runEnded();

private:
    QWidget *window_;
};

// Whether the window holds a close request until its run has ended.
bool closeIsPutOff(const QWidget *window);

// A window's handler at work (a download, a fit, an analysis, an import: anything that lets
// window events run before it returns) marks the window busy for as long as it runs, so that
// the main window's Exit waits for the run to end instead of closing the window under it.
//
//     void W::run(const std::function<void()> &handler) {
//         const RunUnderway underway(this);
//         handler();
//     }
//
// Marks nest; the window is busy until the outermost has gone. The mark is the window's int
// property kRunUnderway; its change to 0 sends the window a dynamic-property-change event.
inline constexpr const char *kRunUnderway = "calyxRunUnderway";

class RunUnderway {
public:
    explicit RunUnderway(QWidget *window);
    ~RunUnderway();
    RunUnderway(const RunUnderway &) = delete;
    RunUnderway &operator=(const RunUnderway &) = delete;

private:
    QPointer<QWidget> window_;
};

// Whether a handler of the window is at work.
bool runUnderway(const QWidget *window);

}  // namespace calyx
