#include "platform/Printer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/Fault.h"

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
QFont makeFont(const std::string &fontName, double points, bool bold) {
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
    QFontMetricsF fm(makeFont(fontName, points, bold), &twipsDevice());
    return QSizeF(fm.horizontalAdvance(QString::fromStdString(text)), fm.height());
}

double Printer::textWidth(const std::string &text) const {
    return measureTextTwips(fontName_, fontSize_, fontBold_, text).width();
}

double Printer::textHeight(const std::string &text) const {
    return measureTextTwips(fontName_, fontSize_, fontBold_, text).height();
}

void Printer::print(const std::string &text) {
    drawText(text, x_, y_);
    x_ = 0;
    y_ += textHeight(text);
}

void Printer::choosePrinter(int) { raise(FaultCode::InvalidCall); }

// ---- the desktop printer ------------------------------------------------------------------

struct QtPrinter::Impl {
    QString pdfFolder;
    QString printerName;
    bool pdfOnly = false;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    PageOrientation orientation = PageOrientation::Portrait;
    QString lastOutput;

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

    QString nextPdfPath() const {
        QDir().mkpath(pdfFolder);
        const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
        QString path = QDir(pdfFolder).filePath("Calyx printout " + stamp + ".pdf");
        for (int i = 2; QFileInfo::exists(path); ++i)
            path = QDir(pdfFolder).filePath(QString("Calyx printout %1 (%2).pdf").arg(stamp).arg(i));
        return path;
    }

    // Starts the document on the first thing drawn.
    QPainter &active() {
        if (painter.isActive()) return painter;
        if (!printer) makePrinter();
        if (printer->outputFormat() == QPrinter::PdfFormat) printer->setOutputFileName(nextPdfPath());
        if (!painter.begin(printer.get())) {
            printer.reset();
            raise(FaultCode::PrinterError);
        }
        return painter;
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
}

void QtPrinter::setOrientation(PageOrientation o) {
    d->orientation = o;
    if (d->printer)
        d->printer->setPageOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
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

void QtPrinter::drawText(const std::string &text, double x, double y) {
    QPainter &p = d->active();
    const double k = d->pixelsPerTwip();
    QFont f(renderedFontFamily(fontName()));
    f.setPointSizeF(fontSize() > 0 ? fontSize() : 1);
    f.setBold(fontBold());
    f.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetricsF fm(f, d->printer.get());
    p.drawText(QPointF(x * k, y * k + fm.ascent()), QString::fromStdString(text));
}

void QtPrinter::drawRect(double x1, double y1, double x2, double y2) {
    QPainter &p = d->active();
    const double k = d->pixelsPerTwip();
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k)).normalized());
}

void QtPrinter::paintPicture(const Picture &picture, double x, double y, double width,
                             double height) {
    QPainter &p = d->active();
    const double k = d->pixelsPerTwip();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x * k, y * k, width * k, height * k), picture.image);
}

void QtPrinter::newPage() {
    d->active();
    if (!d->printer->newPage()) raise(FaultCode::PrinterError);
}

void QtPrinter::endDoc() {
    if (!d->painter.isActive()) return;
    const bool ok = d->painter.end();
    d->lastOutput = d->printer->outputFormat() == QPrinter::PdfFormat ? d->printer->outputFileName()
                                                                      : d->printer->printerName();
    d->printer.reset();
    if (!ok) raise(FaultCode::PrinterError);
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
