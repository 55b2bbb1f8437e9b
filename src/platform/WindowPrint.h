#pragma once
// Printing a window: capture the whole window, frame and title bar included, as a picture,
// and print the picture alone on a page, turned to its shape, fitted and centred.

#include <QString>
#include <optional>

#include "platform/Printer.h"

class QWidget;

namespace calyx {

class Messages;

// A picture of the whole window with its frame; nullopt after a failure ("Print Error").
std::optional<CapturedPicture> CaptureForm(QWidget *window, Messages &messages);
// A picture of a rectangle (pixels) of the framed window; nullopt after a failure.
std::optional<CapturedPicture> CaptureWindow(QWidget *window, long SourceLeft, long SourceTop,
                                     long SourceWidth, long SourceHeight, Messages &messages);
// A picture object owning a bitmap, its size in HiMetric at the screen's resolution.
std::optional<CapturedPicture> CreateBitmapPicture(const QImage &bitmap, Messages &messages);

// The window as it looks with its frame: a frame with the window's caption is painted around
// the client area, at the screen's resolution (its device pixel ratio is the screen's).
QImage framedWindowImage(QWidget *window);
// The frame around a picture of a window's client area, at the picture's resolution: border,
// title bar and caption.
QImage framedImage(const QImage &client, const QString &caption);
// The caption as the title bar of a window's printout shows it over a client area so wide (in
// the window's units): whole, in smaller type where it is long, and ending in "…" only where
// even the smallest type is too large. An empty caption shows "Calyx".
struct PrintedCaption {
    QString text;
    int pixels = 0;  // type size
};
PrintedCaption printedCaption(const QString &caption, qreal clientWidth);

// Paints the picture on the current page, turned, fitted to the printable page, times Scale
// and centred. Starts no page and ends no document. A missing picture is reported. True when
// the picture was printed, false when a failure was reported.
bool PrintPicture(Printer &printer, const CapturedPicture *picture, float Scale, Messages &messages);

// What a window's print button does: capture, print at the scale, end the document.
void PrintWindow(QWidget *window, Printer &printer, float Scale, Messages &messages);

}  // namespace calyx
