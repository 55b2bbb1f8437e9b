#pragma once
// What the measurement windows share: the keys and focus of the two "Files to Extract"
// boxes, their numbers shown from the model, and the hourglass a model asks for while a
// download, an import or a long calculation runs.

#include <functional>

class QEvent;
class QLineEdit;
class QObject;

namespace calyx {

class DownloadPanel;

// A window's way of running a handler of its model (faults reported, the state shown after).
using RunHandler = std::function<void(const std::function<void()> &)>;

// An event of one of the file-number boxes: leaving a box takes its number; Enter starts the
// download as Start Download does; Down and Home move between the boxes. True when the event
// was used up; any other event, and any other watched object, is left to the window.
bool fileBoxEvent(QLineEdit *const (&boxes)[2], DownloadPanel &download, QObject *watched, QEvent *event,
                  const RunHandler &run);

// Shows the panel's file numbers in the boxes, without the boxes' signals.
void showFileBoxes(QLineEdit *const (&boxes)[2], const DownloadPanel &download);

// The hourglass requests of a window, counted so that each one it set is taken back when
// the window goes, also in the middle of a run.
class WaitCursors {
public:
    WaitCursors() = default;
    ~WaitCursors();
    WaitCursors(const WaitCursors &) = delete;
    WaitCursors &operator=(const WaitCursors &) = delete;
    // The hourglass on, or one request taken back (none when none is left).
    void set(bool wait);

private:
    int count_ = 0;
};

}  // namespace calyx
