/*
 * Carries events from Qt widgets to the window models and the models' requests back. Keys and
 * focus changes in the two file boxes become calls on the download panel, with key presses passed
 * through the window's own runner. The models name a control and an index when they want the
 * focus, and that request becomes a real focus change here.
 */
#include "measurement/MeasurementControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/Fault.h"
#include "core/Program.h"
#include "measurement/InstrumentDownload.h"

namespace calyx {

void runShowingFaults(Program &program, const std::function<void()> &handler) {
    try {
        handler();
    } catch (const Fault &e) {
        program.services.messages->show(e.description(), MsgButtons::Ok, MsgIcon::Critical, "Program Error");
    }
}

// All three are emptied even when just one is used, so a request that lost cannot move the focus
// after some later event.
FocusRequest takeFocusRequest(FocusRequest &grid, FocusRequest &window, FocusRequest &download) {
    FocusRequest request = grid;
    if (request.control.empty()) request = window;
    if (request.control.empty()) request = download;
    grid = {};
    window = {};
    download = {};
    return request;
}

void focusControl(QWidget *window, QLineEdit *const (&fileBoxes)[2], const FocusRequest &request) {
    QWidget *target = nullptr;
    if (request.control == "DatFile")
        target = fileBoxes[request.index == 1 ? 1 : 0];
    else
        target = window->findChild<QWidget *>(QString::fromStdString(request.control));
    if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

bool fileBoxEvent(QLineEdit *const (&boxes)[2], DownloadPanel &download, QObject *watched, QEvent *event,
                  const RunHandler &run) {
    for (int i = 0; i < 2; ++i) {
        if (watched != boxes[i]) continue;
        if (event->type() == QEvent::FocusOut) {
            // The text goes to the panel first, because the lost-focus handler is given just the
            // index. The event is not used up, so the line edit still does its own focus handling.
            download.datFileChanged(i, boxes[i]->text().toStdString());
            download.datFileLostFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                run([&download, i] { download.datFileEnter(i); });
                return true;
            }
            if (key == Qt::Key_Down || key == Qt::Key_Home) {
                run([&download, i, key] {
                    download.datFileKeyDown(i, key == Qt::Key_Down ? MeasurementGrid::kKeyDown
                                                                   : MeasurementGrid::kKeyHome);
                });
                return true;
            }
        }
    }
    return false;
}

void keepFocusOffStop(QWidget *window, QPushButton *stop, bool downloadRunning) {
    if (downloadRunning && window->focusWidget() == stop) window->setFocus(Qt::OtherFocusReason);
}

void showFileBoxes(QLineEdit *const (&boxes)[2], const DownloadPanel &download) {
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(boxes[i]);
        const QString text = QString::fromStdString(download.DatFile[i]);
        // Setting a text moves the cursor to its end, so an unchanged box is left alone.
        if (boxes[i]->text() != text) boxes[i]->setText(text);
    }
}

// Qt stacks override cursors for the whole application, so each set needs its own restore; two
// requests on and one off still show the hourglass.
WaitCursors::~WaitCursors() {
    while (count_ > 0) {
        QApplication::restoreOverrideCursor();
        --count_;
    }
}

void WaitCursors::set(bool wait) {
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++count_;
    } else if (count_ > 0) {
        QApplication::restoreOverrideCursor();
        --count_;
    }
}

}  // namespace calyx
