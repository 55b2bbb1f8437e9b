#pragma once
// What the measurement windows share: a model's handler run with its faults shown, the
// focus a model asks for, the keys and focus of the two "Files to Extract" boxes, their
// numbers shown from the model, the download buttons' clicks, and the hourglass a model asks
// for while a download, an import or a long calculation runs.

#include <QPushButton>
#include <functional>

#include "measurement/MeasurementGrid.h"
#include "windowkit/CloseAfterRun.h"

class QEvent;
class QLineEdit;
class QObject;

namespace calyx {

class DownloadPanel;
struct Program;

// A window's way of running a handler of its model (faults reported, the state shown after).
using RunHandler = std::function<void(const std::function<void()> &)>;

// Runs a handler of a window's model; a run-time fault shows its description as a "Program
// Error" in place of ending the program.
void runShowingFaults(Program &program, const std::function<void()> &handler);

// The focus asked for by the grid, else by the window's model, else by the download panel;
// all three requests are emptied.
FocusRequest takeFocusRequest(FocusRequest &grid, FocusRequest &window, FocusRequest &download);
// Gives the focus to the control of the request (a file box by its index, any other control
// by its name) when it is shown and enabled.
void focusControl(QWidget *window, QLineEdit *const (&fileBoxes)[2], const FocusRequest &request);

// Connects the download buttons (LD824, Excel, IE-45, DSP30, BK2250), Start Download and
// Abort to the model's handlers. A close asked for while the download ran (the window's close
// handling put it off, see CloseAfterRun.h) closes the window once the LD824 button's or
// Start Download's handler has ended it.
template <class Model>
void connectDownloadButtons(QWidget *window, QPushButton *const (&download)[5], QPushButton *startDownload,
                            QPushButton *abort, Model &model, const RunHandler &run) {
    const auto closeIfWaiting = [window, &model] {
        if (model.closeAfterDownload && !model.downloadRunning()) {
            model.closeAfterDownload = false;
            CloseAfterRun(window).runEnded();
        }
    };
    QObject::connect(download[0], &QPushButton::clicked, window, [&model, run, closeIfWaiting] {
        run([&model] { model.CmdDownload_Click(); });
        closeIfWaiting();
    });
    QObject::connect(download[1], &QPushButton::clicked, window, [&model, run] { run([&model] { model.CmdDownload1_Click(); }); });
    QObject::connect(download[2], &QPushButton::clicked, window, [&model, run] { run([&model] { model.CmdDownload2_Click(); }); });
    QObject::connect(download[3], &QPushButton::clicked, window, [&model, run] { run([&model] { model.CmdDownload3_Click(); }); });
    QObject::connect(download[4], &QPushButton::clicked, window, [&model, run] { run([&model] { model.CmdDownload4_Click(); }); });
    QObject::connect(abort, &QPushButton::clicked, window, [&model, run] { run([&model] { model.CmdAbort_Click(); }); });
    QObject::connect(startDownload, &QPushButton::clicked, window, [&model, run, closeIfWaiting] {
        run([&model] { model.CmdFile_Click(); });
        closeIfWaiting();
    });
}

// An event of one of the file-number boxes: leaving a box takes its number; Enter starts the
// download as Start Download does; Down and Home move between the boxes. True when the event
// was used up; any other event, and any other watched object, is left to the window.
bool fileBoxEvent(QLineEdit *const (&boxes)[2], DownloadPanel &download, QObject *watched, QEvent *event,
                  const RunHandler &run);

// While a download runs, its button (then captioned "Stop") does not keep the keyboard focus
// that starting the download gave it, nor take it from a control disabled for the run: the
// window itself takes it, so that the next Enter cannot stop the download it just started.
// A click on the button still stops it. Call it after the window's controls are enabled or
// disabled for the run.
void keepFocusOffStop(QWidget *window, QPushButton *stop, bool downloadRunning);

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
