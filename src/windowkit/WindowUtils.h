#pragma once
// What every window shares: its frame, its font, Prt Form, the masking-spectrum names, the
// hourglass, and (MainWindowPort.h) the way to the main window.

#include <QtCore/qnamespace.h>
#include <string>

#include "platform/ShowForm.h"
#include "windowkit/MainWindowPort.h"

class QFont;
class QLabel;
class QPixmap;
class QWidget;

namespace calyx {

struct Program;

// The frame of a fixed-size window with a title bar and a close box only.
inline constexpr Qt::WindowFlags kFixedWindowFlags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint |
                                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                     Qt::CustomizeWindowHint;
// The windows' font: Liberation Sans at 8.25 points, bold when asked.
QFont windowFont(bool bold = false);
// A picture file of a folder (the name matched as data files are), as it is stored; an empty
// picture for an empty name or a file that is missing or cannot be read, which leaves its
// place empty.
QPixmap folderPicture(const std::string &folder, const std::string &name);
// Name of fixed masking spectrum 0..20 of the masking-spectra table; empty out of range.
std::string fixedSpectrumName(const Program &program, int choice);
// What Note says while printForm prints its window.
inline constexpr const char *kFormPrintingNote = "Form being printed....";
// What a window's Prt Form does: the hourglass and "Form being printed...." in Note, the
// window captured (each label cut to fit showing its whole text, see WholeLabelTexts) and
// printed at the print scale; then, also after an error, the normal pointer, an empty Note and
// the end of the print document. The capture and the printing report their own failures; any
// other error shows " occurred during printing." once.
void printForm(QWidget *window, QLabel *note, Program &program);

// The hourglass pointer while it lives; the pointer before it comes back however the scope
// is left, an exception included.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

}  // namespace calyx
