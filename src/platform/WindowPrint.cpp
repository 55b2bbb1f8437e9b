/*
 * Turns a window into a picture on a printed page. PrintWindow drives the whole path: CaptureForm
 * measures the framed window and passes its full rectangle to CaptureWindow, which copies the
 * pixels and lets CreateBitmapPicture attach the physical size; PrintPicture then fits the result
 * to the page. The image helpers signal trouble by raising a Fault, which the capture and print
 * functions catch and show as a message. The device pixel ratio travels with each image, because
 * both drawing and physical size depend on it.
 */
#include "platform/WindowPrint.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "core/Fault.h"
#include "core/Ui.h"
#include "platform/Twips.h"

namespace calyx {

namespace {
// where is joined straight to the description, so callers begin it with a space.
void printError(Messages &messages, const std::string &description, const char *where) {
    messages.show(description + where, MsgButtons::Ok, MsgIcon::Critical, "Print Error");
}

// Counted in the window's own units, not in picture pixels: the border runs along all four sides,
// the title bar lies between the top border and the client area.
constexpr int kBorder = 4;
constexpr int kTitleHeight = 24;
constexpr int kCaptionPixels = 13, kSmallestCaptionPixels = 9, kCaptionMargin = 6;

// Serves both measuring and drawing, so a caption found to fit in printedCaption also fits when
// framedImage paints it.
QFont captionFont(int pixels) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(true);
    // Unhinted, a caption is as wide at every screen scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
}  // namespace

// Tries 13 pixels, then one less at a time down to 9, until the text fits the width left between
// the margins (188 for a client 200 wide). The loop stops at 9 without measuring it; elidedText
// then shortens the text only if it is still too wide.
PrintedCaption printedCaption(const QString &caption, qreal clientWidth) {
    const QString text = caption.isEmpty() ? QStringLiteral("Calyx") : caption;
    const qreal room = clientWidth - 2 * kCaptionMargin;
    int pixels = kCaptionPixels;
    while (pixels > kSmallestCaptionPixels && QFontMetricsF(captionFont(pixels)).horizontalAdvance(text) > room)
        --pixels;
    return {QFontMetricsF(captionFont(pixels)).elidedText(text, Qt::ElideRight, room), pixels};
}

QImage framedImage(const QImage &client, const QString &caption) {
    if (client.isNull()) raise(FaultCode::InvalidCall);
    // The frame is laid out in the window's own units and drawn at the picture's resolution:
    // on a screen scaled by 1.5 the picture has 1.5 pixels for each, frame and caption too.
    const qreal ratio = client.devicePixelRatio() > 0 ? client.devicePixelRatio() : 1.0;
    // A client picture of 300 x 150 pixels at ratio 1.5 is 200 x 100 units, the frame makes it 208
    // x 132, and the image gets 312 x 198 pixels.
    const QSizeF inner = QSizeF(client.size()) / ratio;
    const QSizeF outer(inner.width() + 2 * kBorder, inner.height() + kTitleHeight + 2 * kBorder);
    QImage framed(static_cast<int>(std::lround(outer.width() * ratio)),
                  static_cast<int>(std::lround(outer.height() * ratio)), QImage::Format_RGB32);
    // Set before the painter opens, so that all drawing below can use window units.
    framed.setDevicePixelRatio(ratio);
    framed.fill(QColor(192, 192, 192));
    {
        QPainter p(&framed);
        // Title bar with the caption, as a desktop frame shows it.
        const QRectF title(kBorder, kBorder, inner.width(), kTitleHeight);
        p.fillRect(title, QColor(0, 0, 128));
        const PrintedCaption shown = printedCaption(caption, inner.width());
        p.setFont(captionFont(shown.pixels));
        p.setPen(Qt::white);
        p.drawText(title.adjusted(kCaptionMargin, 0, -kCaptionMargin, 0), Qt::AlignVCenter | Qt::AlignLeft, shown.text);
        p.drawImage(QPointF(kBorder, kBorder + kTitleHeight), client);
        const QColor edge(64, 64, 64);
        p.fillRect(QRectF(0, 0, outer.width(), 1), edge);
        p.fillRect(QRectF(0, outer.height() - 1, outer.width(), 1), edge);
        p.fillRect(QRectF(0, 0, 1, outer.height()), edge);
        p.fillRect(QRectF(outer.width() - 1, 0, 1, outer.height()), edge);
    }
    return framed;
}

QImage framedWindowImage(QWidget *window) {
    if (!window) raise(FaultCode::ObjectNotSet);
    // grab renders the widget itself rather than copying the screen, so windows lying over it do
    // not show.
    return framedImage(window->grab().toImage(), window->windowTitle());
}

std::optional<CapturedPicture> CreateBitmapPicture(const QImage &bitmap, Messages &messages) {
    try {
        if (bitmap.isNull()) raise(FaultCode::InvalidCall);
        CapturedPicture pic;
        pic.image = bitmap;
        // Its size as the screen shows it: a screen scaled by 1.5 has 1.5 pixels to each of its
        // units.
        const double dpi = logicalDpi();
        const QSizeF shown = bitmap.deviceIndependentSize();
        // For example, 300 pixels at ratio 1.5 are 200 units, which at 96 dpi give 5292 HiMetric.
        pic.widthHiMetric = std::lround(shown.width() * 2540.0 / dpi);
        pic.heightHiMetric = std::lround(shown.height() * 2540.0 / dpi);
        return pic;
    } catch (const Fault &f) {
        printError(messages, f.description(), " in CreateBitmap Picture.");
        return std::nullopt;
    }
}

std::optional<CapturedPicture> CaptureWindow(QWidget *window, long SourceLeft, long SourceTop,
                                     long SourceWidth, long SourceHeight, Messages &messages) {
    QImage part;
    try {
        if (SourceWidth <= 0 || SourceHeight <= 0) raise(FaultCode::InvalidCall);
        QImage whole = framedWindowImage(window);
        // The rectangle counts the screen's own pixels, and is copied pixel for pixel. Pixels
        // outside the window read as black, as a screen copy of them would.
        const qreal ratio = whole.devicePixelRatio();
        // With the ratio at 1, one painter unit is one pixel of both images; the real ratio goes
        // back on the copy afterwards, since CreateBitmapPicture derives the physical size from
        // it.
        whole.setDevicePixelRatio(1);
        part = QImage(static_cast<int>(SourceWidth), static_cast<int>(SourceHeight), QImage::Format_RGB32);
        part.fill(Qt::black);
        {
            QPainter p(&part);
            p.drawImage(QPoint(0, 0), whole,
                        QRect(static_cast<int>(SourceLeft), static_cast<int>(SourceTop),
                              static_cast<int>(SourceWidth), static_cast<int>(SourceHeight)));
        }
        part.setDevicePixelRatio(ratio);
    } catch (const Fault &f) {
        printError(messages, f.description(), " in Capture Window.");
        return std::nullopt;
    }
    // Outside the try because CreateBitmapPicture reports its own failures.
    return CreateBitmapPicture(part, messages);
}

std::optional<CapturedPicture> CaptureForm(QWidget *window, Messages &messages) {
    long width = 0, height = 0;
    try {
        if (!window) raise(FaultCode::ObjectNotSet);
        // This picture serves only for its size in pixels; CaptureWindow grabs the window again
        // for the one that is printed.
        const QImage framed = framedWindowImage(window);
        width = framed.width();
        height = framed.height();
    } catch (const Fault &f) {
        printError(messages, f.description(), " in CaptureForm.");
        return std::nullopt;
    }
    return CaptureWindow(window, 0, 0, width, height, messages);
}

bool PrintPicture(Printer &printer, const CapturedPicture *picture, float Scale, Messages &messages) {
    try {
        if (!picture) {
            // A failed capture leaves nothing to print: say so plainly rather than fail on
            // the missing picture.
            messages.show("The window could not be captured, so nothing was printed.",
                          MsgButtons::Ok, MsgIcon::Critical, "Print Error");
            return false;
        }
        const long w = picture->widthHiMetric;
        const long h = picture->heightHiMetric;
        // The sheet of this printout only: the next printout is in the chosen orientation again.
        printer.turnDocument(h < w ? PageOrientation::Landscape : PageOrientation::Portrait);
        // The page is measured after the turn, so that the fit is to the turned sheet.
        const double pw = twipsToHiMetric(printer.scaleWidth());
        const double ph = twipsToHiMetric(printer.scaleHeight());
        const double r = checkedDiv(static_cast<double>(w), static_cast<double>(h));
        const double q = checkedDiv(pw, ph);
        double width, height;
        // A picture wider in shape than the page fills its width, else its height. On a page of
        // 10000 x 8000, a picture of 8000 x 4000 has r = 2 against q = 1.25 and becomes 10000 x
        // 5000; small pictures are enlarged the same way.
        if (r >= q) {
            width = hiMetricToTwips(pw);
            height = hiMetricToTwips(checkedDiv(pw, r));
        } else {
            height = hiMetricToTwips(ph);
            width = hiMetricToTwips(r * ph);
        }
        width *= Scale;
        height *= Scale;
        // Scale applies after the fit, so above 1 the offset on the fitted side turns negative and
        // the picture runs past both edges equally.
        printer.paintPicture(*picture, (printer.scaleWidth() - width) / 2,
                             (printer.scaleHeight() - height) / 2, width, height);
        return true;
    } catch (const Fault &f) {
        printError(messages, f.description(),
                   " occurred in PrintPicture module. Most likely the printer was off or not found.");
        return false;
    }
}

void PrintWindow(QWidget *window, Printer &printer, float Scale, Messages &messages) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failed capture passes on as null, so PrintPicture's message follows the capture's own and
    // the document ends as failed.
    const std::optional<CapturedPicture> picture = CaptureForm(window, messages);
    const bool printed = PrintPicture(printer, picture ? &*picture : nullptr, Scale, messages);
    try {
        if (printed)
            printer.endDoc();
        else
            printer.endFailedDoc();
    } catch (const Fault &f) {
        printError(messages, f.description(),
                   " occurred in PrintPicture module. Most likely the printer was off or not found.");
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace calyx
