/*
 * Starts a poppler tool for each question about a PDF and picks the answer out of its output with
 * a pattern, or loads the image it wrote. Nothing is cached, so each call reads the file as it
 * then is. A tool that fails to start or runs too long gives empty output, which the callers turn
 * into zero, an empty size or list, empty text or a null image.
 */
#include "support/qt_PdfReadBack.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

namespace calyx::test {

namespace {
// Waits up to 30 seconds. After a kill it waits again, so that the process has ended before its
// object is destroyed. The exit code is not looked at.
QString run(const QString &tool, const QStringList &args) {
    QProcess proc;
    proc.start(tool, args);
    if (!proc.waitForFinished(30000)) {
        proc.kill();
        proc.waitForFinished();
        return {};
    }
    return QString::fromUtf8(proc.readAllStandardOutput());
}
}  // namespace

bool pdfToolsPresent() {
    for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
    return true;
}

int PdfReadBack::pageCount() const {
    const QString info = run("pdfinfo", {QString::fromStdString(path_)});
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QSizeF PdfReadBack::pageSizePoints(int page) const {
    const QString p = QString::number(page);
    const QString info = run("pdfinfo", {"-f", p, "-l", p, QString::fromStdString(path_)});
    // Finds the size both in a "Page size:" line and in a numbered "Page 1 size:" line.
    const auto m = QRegularExpression("size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

std::vector<QSizeF> PdfReadBack::pageSizesPoints() const {
    const int pages = pageCount();
    std::vector<QSizeF> sizes;
    if (pages <= 0) return sizes;
    // pdfinfo lists sizes page by page when given a range, hence the page count first.
    const QString info = run("pdfinfo", {"-f", "1", "-l", QString::number(pages), QString::fromStdString(path_)});
    auto it = QRegularExpression("Page\\s+\\d+\\s+size:\\s+([\\d.]+) x ([\\d.]+) pts").globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

std::string PdfReadBack::pageText(int page) const {
    const QString p = QString::number(page);
    // The final dash sends the text to standard output, where run() collects it.
    return run("pdftotext", {"-layout", "-f", p, "-l", p, QString::fromStdString(path_), "-"}).toStdString();
}

std::string PdfReadBack::text() const {
    return run("pdftotext", {"-layout", QString::fromStdString(path_), "-"}).toStdString();
}

QImage PdfReadBack::pageImage(int page, int dpi) const {
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString stem = dir.filePath("page");
    const QString p = QString::number(page);
    // With -singlefile the tool adds no page number, so the result is exactly the stem plus
    // ".png". At 144 dpi a page 612 points wide becomes 1224 pixels.
    run("pdftoppm", {"-r", QString::number(dpi), "-f", p, "-l", p, "-png", "-singlefile",
                     QString::fromStdString(path_), stem});
    return QImage(stem + ".png");
}

int countColour(const QImage &image, const QRect &area, QColor colour, int tolerance) {
    int n = 0;
    // Clipping to the image keeps the pixel reads in range; an area wholly outside counts 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The tolerance is inclusive: at 60, a red of 195 still matches 255. Alpha is ignored.
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

}  // namespace calyx::test
