/*
 * Holds the helpers that windows share, from font and picture loading to printing a window. The
 * printing runs in two stages: capture and output under the hourglass, then, with the note
 * cleared, the closing of the print document. A failure in the first stage decides how the second
 * one closes the document.
 */
#include "windowkit/WindowUtils.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <optional>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "platform/WindowPrint.h"
#include "windowkit/TextFit.h"

namespace calyx {

QFont windowFont(bool bold) {
    QFont f("Liberation Sans");
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

QPixmap folderPicture(const std::string &folder, const std::string &name) {
    QPixmap picture;
    if (!name.empty())
        if (const auto path = findFile(folder, name)) picture.load(QString::fromStdString(*path));
    return picture;
}

std::string fixedSpectrumName(const Program &program, int choice) {
    if (choice < 0 || choice > 20) return {};
    return program.maskingSpectra.SpecName(choice);
}

void printForm(QWidget *window, QLabel *note, Program &program) {
    Messages *messages = program.services.messages;
    Printer *printer = program.services.printer;
    bool reported = false, failed = false;
    // Each error marks the run as failed, but only the first opens a message box; the flag
    // outlives both try blocks, so an error while closing the document stays silent after an
    // earlier one.
    auto report = [&](const std::string &description) {
        failed = true;
        if (!reported && messages)
            messages->show(description + " occurred during printing.", MsgButtons::Ok, MsgIcon::Critical,
                           "Print Error");
        reported = true;
    };
    {
        const Hourglass busy;
        note->setText(kFormPrintingNote);
        try {
            if (printer && messages) {
                std::optional<CapturedPicture> picture;
                {
                    // A cut name's whole text is only a tool tip on the screen; the paper shows it.
                    const WholeLabelTexts whole(window);
                    // The picture is declared outside this block so that it outlives the whole
                    // label texts, which are needed only during the capture.
                    picture = CaptureForm(window, *messages);
                }
                if (!PrintPicture(*printer, picture ? &*picture : nullptr, program.defaults.PrintScale, *messages))
                    failed = true;
            }
        } catch (const std::exception &e) {
            report(e.what());
        }
    }
    note->clear();
    try {
        if (printer && failed)
            printer->endFailedDoc();
        else if (printer)
            printer->endDoc();
    } catch (const std::exception &e) {
        report(e.what());
    }
}

// Qt stacks override cursors, so hourglasses may nest: each pushes one here and pops one when
// destroyed.
Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

}  // namespace calyx
