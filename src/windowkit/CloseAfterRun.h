#pragma once
// A window that cannot close while its run goes on puts a close request off until the run has
// ended, and closes then, through its own close handling (its questions included). While the
// request waits, the window says so (closeIsPutOff), so that whoever asked for the close (the
// main window's Exit) can wait for the window to close instead of taking the request as refused.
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

}  // namespace calyx
