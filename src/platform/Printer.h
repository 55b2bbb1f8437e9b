#pragma once
// The printer seam. Pages are measured in twips from the top-left corner of the printable
// area. The printer keeps a current position and a current font; printing a text places it
// at the position and moves the position to the start of the next line.

#include <QImage>
#include <QSizeF>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calyx {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// A picture: a bitmap with its size in HiMetric (hundredths of a millimetre).
struct Picture {
    QImage image;
    long widthHiMetric = 0;
    long heightHiMetric = 0;
};

// What the current printer tells of itself; a property it does not give stays empty.
struct PrinterProperties {
    std::optional<std::string> deviceName;
    std::optional<int> colorMode;     // 1 monochrome, 2 colour
    std::optional<int> printQuality;  // dots per inch; a negative value is a quality code
    std::optional<std::string> port;
};

class Printer {
public:
    virtual ~Printer() = default;

    virtual void setOrientation(PageOrientation o) = 0;
    virtual PageOrientation orientation() const = 0;
    // Printable width and height of the current page, in twips.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    const std::string &fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }
    void setFontName(const std::string &name) { fontName_ = name; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFontBold(bool bold) { fontBold_ = bold; }

    // Printed size of a text in the current font, in twips.
    double textWidth(const std::string &text) const;
    double textHeight(const std::string &text) const;

    // Prints a text at the current position; the position moves to the next line.
    void print(const std::string &text);
    // A black rectangle outline with the given corners.
    virtual void drawRect(double x1, double y1, double x2, double y2) = 0;
    // Paints a picture into a rectangle.
    virtual void paintPicture(const Picture &picture, double x, double y, double width,
                              double height) = 0;
    virtual void newPage() = 0;
    // Ends the document and sends it to the printer; raises a Fault when that fails.
    virtual void endDoc() = 0;

    // The printer of the run. The installed printers in the system's order (none: printouts go
    // to PDF files); choosing one makes it current for every later printout of the run, its
    // orientation kept. An index outside the list raises "Invalid procedure call or argument".
    virtual std::vector<std::string> installedPrinters() const { return {}; }
    virtual void choosePrinter(int index);
    virtual PrinterProperties properties() const { return {}; }

protected:
    virtual void drawText(const std::string &text, double x, double y) = 0;

private:
    double x_ = 0, y_ = 0;
    std::string fontName_ = "Times New Roman";
    double fontSize_ = 10;
    bool fontBold_ = false;
};

// The installed font that renders a font name with the same metrics ("Times New Roman" is
// drawn with Liberation Serif, the sans-serif fonts with Liberation Sans).
QString renderedFontFamily(const std::string &fontName);
// Size of a text in twips for a font name, point size and boldness.
QSizeF measureTextTwips(const std::string &fontName, double points, bool bold,
                        const std::string &text);

// The printer of the desktop: the named system printer, or the default one, or, when the
// machine has no printer, a PDF file per document in pdfFolder.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(const std::string &pdfFolder, const std::string &printerName = {});
    // Always writes PDF files into pdfFolder, whatever printers the machine has.
    static std::unique_ptr<QtPrinter> pdfOnly(const std::string &pdfFolder);
    ~QtPrinter() override;

    void setOrientation(PageOrientation o) override;
    PageOrientation orientation() const override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    void drawRect(double x1, double y1, double x2, double y2) override;
    void paintPicture(const Picture &picture, double x, double y, double width,
                      double height) override;
    void newPage() override;
    void endDoc() override;
    std::vector<std::string> installedPrinters() const override;
    void choosePrinter(int index) override;
    PrinterProperties properties() const override;

    // Where the last document went: the printer's name or the PDF file's path.
    std::string lastOutput() const;

protected:
    void drawText(const std::string &text, double x, double y) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace calyx
