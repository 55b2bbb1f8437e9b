#pragma once
// Reads a printed PDF back for checks, with the poppler tools (pdfinfo, pdftotext, pdftoppm):
// how many pages it has, a page's size and text, and a page as an image. A printout test
// skips itself when the tools are missing:
//     if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";

#include <QImage>
#include <QSizeF>
#include <ostream>
#include <string>
#include <vector>

namespace calyx::test {

bool pdfToolsPresent();

class PdfReadBack {
public:
    explicit PdfReadBack(std::string path) : path_(std::move(path)) {}

    const std::string &path() const { return path_; }
    // Pages of the document; 0 when it cannot be read.
    int pageCount() const;
    // Size of a page in points (1/72 inch), as pdfinfo gives it ("612 x 792" for US Letter).
    QSizeF pageSizePoints(int page = 1) const;
    // The size of every page in order, in points.
    std::vector<QSizeF> pageSizesPoints() const;
    // The text of one page (1-based), laid out as on the page (pdftotext -layout).
    std::string pageText(int page) const;
    // The text of every page; pages are separated by form feeds.
    std::string text() const;
    // One page rendered at the given dots per inch.
    QImage pageImage(int page, int dpi) const;

private:
    std::string path_;
};

// Pixels of an image within the rectangle (device pixels) that match a colour within a
// tolerance per channel.
int countColour(const QImage &image, const QRect &area, QColor colour, int tolerance = 60);

}  // namespace calyx::test

// A page size as a failed check shows it.
inline void PrintTo(const QSizeF &size, std::ostream *os) { *os << size.width() << " x " << size.height(); }
