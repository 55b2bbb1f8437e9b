#include "platform/Printer.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "core/Fault.h"
#include "core/Ui.h"
#include "platform/NewFile.h"
#include "platform/PrimitivePainter.h"

namespace calyx {

QString renderedFontFamily(const std::string &fontName) {
    const QString name = QString::fromStdString(fontName);
    if (name.compare("Times New Roman", Qt::CaseInsensitive) == 0 ||
        name.compare("Times", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (name.compare("Arial", Qt::CaseInsensitive) == 0 ||
        name.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 ||
        name.compare("Helvetica", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare("Courier New", Qt::CaseInsensitive) == 0 ||
        name.compare("Courier", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

namespace {
QFont printerFont(const std::string &fontName, double points, bool bold) {
    QFont f(renderedFontFamily(fontName));
    f.setPointSizeF(points > 0 ? points : 1);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A paint device of 1440 dots per inch: measured in it, a text's size comes out in twips.
const QImage &twipsDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(1440.0 / 0.0254 + 0.5);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return device;
}
}  // namespace

QSizeF measureTextTwips(const std::string &fontName, double points, bool bold,
                        const std::string &text) {
    QFontMetricsF fm(printerFont(fontName, points, bold), &twipsDevice());
    return QSizeF(fm.horizontalAdvance(QString::fromStdString(text)), fm.height());
}

double Printer::textWidth(const std::string &text) const {
    return measureTextTwips(fontName_, fontSize_, fontBold_, text).width();
}

double Printer::textHeight(const std::string &text) const {
    return measureTextTwips(fontName_, fontSize_, fontBold_, text).height();
}

void Printer::breakPageBefore(double lineHeight) {
    // A line taller than the page is printed where it stands rather than breaking forever.
    if (y_ > 0 && y_ + lineHeight > scaleHeight()) {
        const double x = x_;
        newPage();
        x_ = x;
    }
}

void Printer::printText(const std::string *text, bool endLine) {
    const std::string none;
    const double height = textHeight(text ? *text : none);
    breakPageBefore(height);
    if (text) {
        Primitive step = shape(Primitive::Text, x_, y_, x_, y_, textColor_);
        step.text = *text;
        step.fontName = fontName_;
        step.fontSize = static_cast<float>(fontSize_);
        step.bold = fontBold_;
        draw(step);
    }
    if (endLine) {
        x_ = 0;
        y_ += height;
    } else if (text) {
        x_ += textWidth(*text);
    }
}

void Printer::print(const std::string &text) { printText(&text, true); }
void Printer::printOnLine(const std::string &text) { printText(&text, false); }
void Printer::printEmptyLine() { printText(nullptr, true); }

Primitive Printer::shape(Primitive::Kind kind, double x1, double y1, double x2, double y2, Rgb color) const {
    Primitive p;
    p.kind = kind;
    p.width = static_cast<uint8_t>(std::clamp(lineWidth_, 1, 255));
    p.style = lineStyle_;
    p.color = color;
    p.x1 = static_cast<float>(x1);
    p.y1 = static_cast<float>(y1);
    p.x2 = static_cast<float>(x2);
    p.y2 = static_cast<float>(y2);
    return p;
}

void Printer::line(double x1, double y1, double x2, double y2, Rgb color) {
    draw(shape(Primitive::Line, x1, y1, x2, y2, color));
    x_ = x2;
    y_ = y2;
}

void Printer::lineTo(double x, double y, Rgb color) { line(x_, y_, x, y, color); }

void Printer::box(double x1, double y1, double x2, double y2, Rgb color) {
    Primitive p = shape(Primitive::Outline, x1, y1, x2, y2, color);
    p.fill = fillStyle_;
    p.fillColor = fillColor_;
    draw(p);
    x_ = x2;
    y_ = y2;
}

void Printer::filledBox(double x1, double y1, double x2, double y2, Rgb color) {
    Primitive p = shape(Primitive::Box, x1, y1, x2, y2, color);
    p.fill = FillPattern::Solid;
    p.fillColor = color;
    draw(p);
    x_ = x2;
    y_ = y2;
}

namespace {
Primitive ellipseShape(Primitive p, double radius, double start, double end, double aspect) {
    p.radius = static_cast<float>(radius);
    p.start = static_cast<float>(start);
    p.end = static_cast<float>(end);
    p.aspect = static_cast<float>(aspect);
    return p;
}
}  // namespace

void Printer::circle(double x, double y, double radius, Rgb color, double aspect) {
    Primitive p = ellipseShape(shape(Primitive::Ellipse, x, y, x, y, color), radius, 0, 0, aspect);
    p.fill = fillStyle_;
    p.fillColor = fillColor_;
    draw(p);
    x_ = x;
    y_ = y;
}

void Printer::arc(double x, double y, double radius, double start, double end, Rgb color, double aspect) {
    draw(ellipseShape(shape(Primitive::Arc, x, y, x, y, color), radius, start, end, aspect));
    x_ = x;
    y_ = y;
}

void Printer::wedge(double x, double y, double radius, double start, double end, Rgb color, double aspect) {
    Primitive p = ellipseShape(shape(Primitive::Wedge, x, y, x, y, color), radius, start, end, aspect);
    p.fill = fillStyle_;
    p.fillColor = fillColor_;
    draw(p);
    x_ = x;
    y_ = y;
}

void Printer::newPage() {
    startPage();
    ++page_;
    x_ = y_ = 0;
}

void Printer::choosePrinter(int) { raise(FaultCode::InvalidCall); }

void Printer::endDoc() {
    try {
        sendDocument();
    } catch (...) {
        restartPages();
        throw;
    }
    restartPages();
}

void Printer::endFailedDoc() {
    try {
        sendFailedDocument();
    } catch (...) {
        restartPages();
        throw;
    }
    restartPages();
}

void Printer::restartPages() {
    page_ = 1;
    x_ = y_ = 0;
    turnBack();
}

void Printer::turnDocument(PageOrientation o) {
    if (!chosen_) chosen_ = orientation();
    setOrientation(o);
}

void Printer::turnBack() {
    if (!chosen_) return;
    const PageOrientation chosen = *chosen_;
    chosen_.reset();
    setOrientation(chosen);
}

// ---- the desktop printer ------------------------------------------------------------------

namespace {

// Where the PDF writer puts its bytes: straight into the printout's file, keeping the first
// failed write, which the PDF writer itself would not report.
class PrintoutOutput : public QIODevice {
public:
    explicit PrintoutOutput(NewFile &file) : file_(file) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override {
        return size >= 0 && file_.write(data, static_cast<std::size_t>(size)) ? size : -1;
    }

private:
    NewFile &file_;
};

}  // namespace

struct QtPrinter::Impl {
    QString pdfFolder;
    QString printerName;
    bool pdfOnly = false;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    PageOrientation orientation = PageOrientation::Portrait;
    QString lastOutput;
    Messages *announce = nullptr;
    bool failedDoc = false;  // the document being ended is one whose printing failed

    // A document going to a PDF file: the file, under a temporary name until the document has
    // ended whole, and the writer that fills it.
    std::unique_ptr<NewFile> pdfFile;
    std::unique_ptr<PrintoutOutput> pdfOutput;
    std::unique_ptr<QPdfWriter> pdfWriter;

    void makePrinter() {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QStringList names = pdfOnly ? QStringList() : QPrinterInfo::availablePrinterNames();
        if (!printerName.isEmpty() && names.contains(printerName)) {
            printer->setPrinterName(printerName);
        } else if (!pdfOnly && !QPrinterInfo::defaultPrinter().isNull()) {
            printer->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
        } else {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        }
        printer->setPageOrientation(orientation == PageOrientation::Landscape
                                        ? QPageLayout::Landscape
                                        : QPageLayout::Portrait);
    }

    bool toPdfFile() const { return printer && printer->outputFormat() == QPrinter::PdfFormat; }

    // The device the document is painted on: the PDF writer of a printout to a file, the
    // printer otherwise.
    QPagedPaintDevice *device() const {
        if (pdfWriter) return pdfWriter.get();
        return printer.get();
    }

    // Opens the temporary file of a printout to a file and the PDF writer over it, laid out
    // as the printer's page. The file's name is taken when the document ends.
    void startPdfFile() {
        const std::string folder = pdfFolder.toStdString();
        makeFolder(folder);
        const std::string stem =
            "Calyx printout " + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss").toStdString();
        pdfFile = std::make_unique<NewFile>(folder, stem, ".pdf");
        pdfOutput = std::make_unique<PrintoutOutput>(*pdfFile);
        pdfOutput->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        pdfWriter = std::make_unique<QPdfWriter>(pdfOutput.get());
        pdfWriter->setResolution(printer->resolution());
        pdfWriter->setPageLayout(printer->pageLayout());
    }

    // Lets go of a document's PDF file; its temporary file goes unless it took its name.
    void dropPdfFile() {
        pdfWriter.reset();
        pdfOutput.reset();
        pdfFile.reset();
    }

    // Starts the document on the first thing drawn.
    QPainter &active() {
        if (painter.isActive()) return painter;
        if (!printer) makePrinter();
        if (toPdfFile()) startPdfFile();
        if (!painter.begin(device())) {
            dropPdfFile();
            printer.reset();
            raise(FaultCode::PrinterError);
        }
        return painter;
    }

    // Sheets asked for and not yet started: a sheet begins with the first thing drawn on it,
    // so that a new sheet asked for just before the end of the document stays unprinted.
    int pendingPages = 0;
    void startPendingPages(int keep = 0) {
        while (pendingPages > keep) {
            --pendingPages;
            if (!device()->newPage()) raise(FaultCode::PrinterError);
        }
        pendingPages = 0;
    }
    // The painter, on the sheet the next drawing belongs to.
    QPainter &drawing() {
        QPainter &p = active();
        startPendingPages();
        return p;
    }

    // Ends the painting and, for a printout to a file, checks the file whole (every byte on
    // disk, the PDF's end mark last) and gives it its name. Raises the fault of what failed.
    void finishDocument() {
        // The sheet of a last new page, with nothing drawn on it, is left out.
        bool ok = true;
        try {
            startPendingPages(1);
        } catch (const Fault &) {
            ok = false;
        }
        ok = painter.end() && ok;
        if (!pdfFile) {
            lastOutput = printer->printerName();
            if (!ok) raise(FaultCode::PrinterError);
            return;
        }
        lastOutput.clear();
        pdfWriter.reset();
        pdfOutput.reset();
        if (!ok) raise(FaultCode::PrinterError);
        lastOutput = QString::fromStdString(pdfFile->putUnderNewName("%%EOF"));
    }

    double pixelsPerTwip() const { return printer ? printer->resolution() / 1440.0 : 1.0; }
};

QtPrinter::QtPrinter(const std::string &pdfFolder, const std::string &printerName)
    : d(std::make_unique<Impl>()) {
    d->pdfFolder = QString::fromStdString(pdfFolder);
    d->printerName = QString::fromStdString(printerName);
}

std::unique_ptr<QtPrinter> QtPrinter::pdfOnly(const std::string &pdfFolder) {
    auto printer = std::make_unique<QtPrinter>(pdfFolder);
    printer->d->pdfOnly = true;
    return printer;
}

QtPrinter::~QtPrinter() {
    if (d->painter.isActive()) d->painter.end();
    d->dropPdfFile();
}

void QtPrinter::setOrientation(PageOrientation o) {
    d->orientation = o;
    const QPageLayout::Orientation turned = o == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait;
    if (d->printer) d->printer->setPageOrientation(turned);
    if (d->pdfWriter) d->pdfWriter->setPageOrientation(turned);
}

PageOrientation QtPrinter::orientation() const { return d->orientation; }

double QtPrinter::scaleWidth() const {
    if (!d->printer) d->makePrinter();
    return d->printer->pageLayout().paintRect(QPageLayout::Inch).width() * 1440.0;
}

double QtPrinter::scaleHeight() const {
    if (!d->printer) d->makePrinter();
    return d->printer->pageLayout().paintRect(QPageLayout::Inch).height() * 1440.0;
}

void QtPrinter::draw(const Primitive &step) {
    QPainter &p = d->drawing();
    const double dpi = d->printer->resolution();
    // Twips to device pixels; a laid-out pixel is 1/96 inch.
    const DeviceMapping m(0, 0, 1440, 1440, QRectF(0, 0, dpi, dpi), dpi / 96.0);
    p.save();
    paintPrimitive(p, step, m);
    p.restore();
}

void QtPrinter::paintPicture(const CapturedPicture &picture, double x, double y, double width,
                             double height) {
    QPainter &p = d->drawing();
    const double k = d->pixelsPerTwip();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x * k, y * k, width * k, height * k), picture.image);
    p.restore();
}

void QtPrinter::paintDrawing(double x, double y, double width, double height, const PaintFunction &paint) {
    QPainter &p = d->drawing();
    const double k = d->pixelsPerTwip();
    p.save();
    paint(p, QRectF(x * k, y * k, width * k, height * k));
    p.restore();
}

void QtPrinter::startPage() {
    d->active();
    ++d->pendingPages;
}

void QtPrinter::sendDocument() {
    if (!d->painter.isActive()) return;  // nothing was printed: nothing goes out
    const bool toFile = d->pdfFile != nullptr;
    try {
        d->finishDocument();
    } catch (...) {
        forgetDocument();
        throw;
    }
    forgetDocument();
    // A file is not where a user looks for a printout: say once, at the end of the job, where
    // it went. A failed job has said what went wrong, and that is all it says.
    if (toFile && d->announce && !d->failedDoc)
        d->announce->show(pdfFileMessage(d->lastOutput.toStdString()), MsgButtons::Ok, MsgIcon::Information,
                          kPdfFileTitle);
}

void QtPrinter::forgetDocument() {
    // A printout to a file that did not take its name leaves nothing behind.
    d->dropPdfFile();
    d->pendingPages = 0;
    d->printer.reset();
}

void QtPrinter::sendFailedDocument() {
    d->failedDoc = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{d->failedDoc};
    sendDocument();
}

void QtPrinter::announceFilesTo(Messages *messages) { d->announce = messages; }

std::string QtPrinter::pdfFileMessage(const std::string &path) {
    return "No printer was found, so the printout was saved as the PDF file\n" + path;
}

std::vector<std::string> QtPrinter::installedPrinters() const {
    std::vector<std::string> names;
    if (d->pdfOnly) return names;
    for (const QString &name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

void QtPrinter::choosePrinter(int index) {
    const std::vector<std::string> names = installedPrinters();
    if (index < 0 || index >= static_cast<int>(names.size())) raise(FaultCode::InvalidCall);
    if (d->painter.isActive()) raise(FaultCode::PrinterError);  // not in the middle of a document
    d->printerName = QString::fromStdString(names[static_cast<std::size_t>(index)]);
    d->printer.reset();  // the next document starts on the chosen printer
}

PrinterProperties QtPrinter::properties() const {
    if (!d->printer) d->makePrinter();
    PrinterProperties p;
    if (d->printer->outputFormat() == QPrinter::PdfFormat) {
        p.deviceName = "PDF files in " + d->pdfFolder.toStdString();
    } else {
        p.deviceName = d->printer->printerName().toStdString();
    }
    p.colorMode = d->printer->colorMode() == QPrinter::Color ? 2 : 1;
    p.printQuality = d->printer->resolution();
    // A CUPS queue has no port of its own to report.
    return p;
}

std::string QtPrinter::lastOutput() const { return d->lastOutput.toStdString(); }

}  // namespace calyx
