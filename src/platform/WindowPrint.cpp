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
void printError(Messages &messages, const std::string &description, const char *where) {
    messages.show(description + where, MsgButtons::Ok, MsgIcon::Critical, "Print Error");
}

constexpr int kBorder = 4;
constexpr int kTitleHeight = 24;
}  // namespace

QImage framedWindowImage(QWidget *window) {
    if (!window) raise(FaultCode::ObjectNotSet);
    const QImage client = window->grab().toImage();
    if (client.isNull()) raise(FaultCode::InvalidCall);
    QImage framed(client.width() + 2 * kBorder, client.height() + kTitleHeight + 2 * kBorder,
                  QImage::Format_RGB32);
    framed.fill(QColor(192, 192, 192));
    QPainter p(&framed);
    // Title bar with the caption, as a desktop frame shows it.
    const QRect title(kBorder, kBorder, client.width(), kTitleHeight);
    p.fillRect(title, QColor(0, 0, 128));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QString caption = window->windowTitle().isEmpty() ? QStringLiteral("Calyx") : window->windowTitle();
    p.drawText(title.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(caption, Qt::ElideRight, title.width() - 12));
    p.drawImage(kBorder, kBorder + kTitleHeight, client);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, framed.width() - 1, framed.height() - 1);
    return framed;
}

std::optional<CapturedPicture> CreateBitmapPicture(const QImage &bitmap, Messages &messages) {
    try {
        if (bitmap.isNull()) raise(FaultCode::InvalidCall);
        CapturedPicture pic;
        pic.image = bitmap;
        const double dpi = logicalDpi();
        pic.widthHiMetric = std::lround(bitmap.width() * 2540.0 / dpi);
        pic.heightHiMetric = std::lround(bitmap.height() * 2540.0 / dpi);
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
        const QImage whole = framedWindowImage(window);
        // Pixels outside the window read as black, as a screen copy of them would.
        part = QImage(static_cast<int>(SourceWidth), static_cast<int>(SourceHeight), QImage::Format_RGB32);
        part.fill(Qt::black);
        QPainter p(&part);
        p.drawImage(QPoint(0, 0), whole,
                    QRect(static_cast<int>(SourceLeft), static_cast<int>(SourceTop),
                          static_cast<int>(SourceWidth), static_cast<int>(SourceHeight)));
    } catch (const Fault &f) {
        printError(messages, f.description(), " in Capture Window.");
        return std::nullopt;
    }
    return CreateBitmapPicture(part, messages);
}

std::optional<CapturedPicture> CaptureForm(QWidget *window, Messages &messages) {
    long width = 0, height = 0;
    try {
        if (!window) raise(FaultCode::ObjectNotSet);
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
        const double pw = twipsToHiMetric(printer.scaleWidth());
        const double ph = twipsToHiMetric(printer.scaleHeight());
        const double r = checkedDiv(static_cast<double>(w), static_cast<double>(h));
        const double q = checkedDiv(pw, ph);
        double width, height;
        if (r >= q) {
            width = hiMetricToTwips(pw);
            height = hiMetricToTwips(checkedDiv(pw, r));
        } else {
            height = hiMetricToTwips(ph);
            width = hiMetricToTwips(r * ph);
        }
        width *= Scale;
        height *= Scale;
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
