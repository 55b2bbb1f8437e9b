#pragma once
// The printer seam. Pages are measured in twips from the top-left corner of the printable
// area. The printer keeps a current position, a current font and a pen and fill; printing a
// text places it at the position and moves the position on, along the line or to the start
// of the next one. Lines, boxes, circles and texts are drawn by the same painter as the
// pictures on the screen.

#include <QImage>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Primitive.h"

class QPainter;
class QRectF;

namespace calyx {

class Messages;

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// A captured picture: a bitmap with its size in HiMetric (hundredths of a millimetre).
struct CapturedPicture {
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

    // The orientation chosen for the printer (Printer Settings): every document prints in it
    // unless it turns its own sheets.
    virtual void setOrientation(PageOrientation o) = 0;
    virtual PageOrientation orientation() const = 0;
    // Turns the sheets of one document only: the document about to be printed, or the one
    // being printed. Once it has ended, however it ended, the printer is in the orientation
    // chosen before it again; a document given up before anything was printed on it hands it
    // back with turnBack.
    void turnDocument(PageOrientation o);
    void turnBack();
    // Printable width and height of the current page, in twips.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    // The sheet being printed: 1 until the first new page.
    int pageNumber() const { return page_; }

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
    // Colour of the texts.
    Rgb textColor() const { return textColor_; }
    void setTextColor(Rgb c) { textColor_ = c; }

    // Pen and fill of the lines, boxes and circles that follow. The line width counts
    // pixels of a 96 dots-per-inch picture (1 is 1/96 inch, 15 twips).
    int lineWidth() const { return lineWidth_; }
    LineStyle lineStyle() const { return lineStyle_; }
    FillPattern fillStyle() const { return fillStyle_; }
    Rgb fillColor() const { return fillColor_; }
    void setLineWidth(int pixels) { lineWidth_ = pixels < 1 ? 1 : pixels; }
    void setLineStyle(LineStyle s) { lineStyle_ = s; }
    void setFillStyle(FillPattern f) { fillStyle_ = f; }
    void setFillColor(Rgb c) { fillColor_ = c; }

    // Printed size of a text in the current font, in twips.
    double textWidth(const std::string &text) const;
    double textHeight(const std::string &text) const;

    // Texts at the current position. A text line that would pass the bottom of the printable
    // area goes to the top of a new sheet first, at the same x.
    // Prints a text and ends the line: the position moves to the left edge, one line lower.
    void print(const std::string &text);
    // Prints a text and stays on the line: the position moves to the end of the text.
    void printOnLine(const std::string &text);
    // An empty line: the position moves one line of the current font lower, to the left edge.
    void printEmptyLine();

    // Lines, boxes and circles in twips, with the pen and fill above; each leaves the
    // current position at its end point (a circle at its centre).
    void line(double x1, double y1, double x2, double y2, Rgb color = {});
    // A line from the current position.
    void lineTo(double x, double y, Rgb color = {});
    // A box outline with the given corners, filled by the fill style.
    void box(double x1, double y1, double x2, double y2, Rgb color = {});
    // A box filled solid in the colour.
    void filledBox(double x1, double y1, double x2, double y2, Rgb color = {});
    // A circle of the given radius round (x, y), filled by the fill style; aspect is the
    // vertical to horizontal radius. Arcs and wedges run counter-clockwise from start to end
    // (radians from the +x direction as seen); an arc is never filled.
    void circle(double x, double y, double radius, Rgb color = {}, double aspect = 1);
    void arc(double x, double y, double radius, double start, double end, Rgb color = {}, double aspect = 1);
    void wedge(double x, double y, double radius, double start, double end, Rgb color = {}, double aspect = 1);

    // Paints a captured picture into a rectangle.
    virtual void paintPicture(const CapturedPicture &picture, double x, double y, double width,
                              double height) = 0;
    // Lets paint draw into the rectangle at (x, y) of the given size (twips), handing it
    // the painter and the rectangle in device pixels: how recorded pictures reach paper.
    using PaintFunction = std::function<void(QPainter &, const QRectF &)>;
    virtual void paintDrawing(double x, double y, double width, double height, const PaintFunction &paint) = 0;

    // Starts a new sheet; the position goes to its top-left corner. A new sheet that nothing is
    // printed on before the document ends is not printed (no blank last sheet).
    void newPage();
    // Ends the document and sends it to the printer; raises a Fault when that fails. However
    // it ended, the next document starts on sheet 1 at the top-left corner, in the orientation
    // chosen before this one turned its sheets.
    void endDoc();
    // Ends a document whose printing failed and was reported: what was printed goes out as
    // endDoc sends it (and the end can fail the same way), but nothing more is said of it.
    void endFailedDoc();

    // The printer of the run. The installed printers in the system's order (none: printouts go
    // to PDF files); choosing one makes it current for every later printout of the run, its
    // orientation kept. An index outside the list raises "Invalid procedure call or argument".
    virtual std::vector<std::string> installedPrinters() const { return {}; }
    virtual void choosePrinter(int index);
    virtual PrinterProperties properties() const { return {}; }

protected:
    // One text, line, box or circle in twips of the current page.
    virtual void draw(const Primitive &step) = 0;
    virtual void startPage() = 0;
    // What a printer does to end a document (endDoc, endFailedDoc): send it; raise a Fault when
    // that fails.
    virtual void sendDocument() = 0;
    virtual void sendFailedDocument() { sendDocument(); }

private:
    // After a document, however it ended: sheet 1, the top-left corner, the chosen orientation.
    void restartPages();
    Primitive shape(Primitive::Kind kind, double x1, double y1, double x2, double y2, Rgb color) const;
    void printText(const std::string *text, bool endLine);  // no text: an empty line
    void breakPageBefore(double lineHeight);

    double x_ = 0, y_ = 0;
    int page_ = 1;
    std::optional<PageOrientation> chosen_;  // while a document turns its sheets
    std::string fontName_ = "Times New Roman";
    double fontSize_ = 10;
    bool fontBold_ = false;
    Rgb textColor_{0, 0, 0};
    int lineWidth_ = 1;
    LineStyle lineStyle_ = LineStyle::Solid;
    FillPattern fillStyle_ = FillPattern::Transparent;
    Rgb fillColor_{0, 0, 0};
};

// The installed font that renders a font name with the same metrics ("Times New Roman" is
// drawn with Liberation Serif, the sans-serif fonts with Liberation Sans).
QString renderedFontFamily(const std::string &fontName);
// Size of a text in twips for a font name, point size and boldness.
QSizeF measureTextTwips(const std::string &fontName, double points, bool bold,
                        const std::string &text);

// The printer of the desktop: the named system printer, or the default one, or, when the
// machine has no printer, a PDF file per document in pdfFolder, named "Calyx printout
// <date>-<time>.pdf" (with " (2)", " (3)", ... when anything holds that name). The PDF is
// written under a hidden temporary name and takes its name only once it is whole on disk;
// when it cannot be written (a full disk, a folder that may not be written or made), the
// document raises the reason ("Disk full", "Permission denied", "Device I/O error") and no
// file is left. What killed printouts left in the folder over an hour ago goes.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(const std::string &pdfFolder, const std::string &printerName = {});
    // Always writes PDF files into pdfFolder, whatever printers the machine has.
    static std::unique_ptr<QtPrinter> pdfOnly(const std::string &pdfFolder);
    ~QtPrinter() override;

    // Where a document that went to a PDF file is announced: once it has ended well and its
    // file is in place, one information message names the file. Without messages (the
    // default) nothing is said.
    void announceFilesTo(Messages *messages);

    void setOrientation(PageOrientation o) override;
    PageOrientation orientation() const override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    void paintPicture(const CapturedPicture &picture, double x, double y, double width,
                      double height) override;
    void paintDrawing(double x, double y, double width, double height, const PaintFunction &paint) override;
    std::vector<std::string> installedPrinters() const override;
    void choosePrinter(int index) override;
    PrinterProperties properties() const override;

    // Where the last document went: the printer's name or the PDF file's path; empty when its
    // PDF file could not be written.
    std::string lastOutput() const;

    // The message that announces a document written to the PDF file at path.
    static std::string pdfFileMessage(const std::string &path);
    static constexpr const char *kPdfFileTitle = "Printout Saved";

protected:
    void draw(const Primitive &step) override;
    void startPage() override;
    void sendDocument() override;
    void sendFailedDocument() override;

private:
    // After the end of a document, however it ended: the next one starts afresh.
    void forgetDocument();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace calyx
