#pragma once
// A printer that records what is put on its pages, in twips, for exact checks: every text,
// line, box and circle with its position, size, pen, fill, font and colour, and the sheet it
// went on. Its page is US Letter with quarter-inch margins (8 x 10.5 inches printable,
// turned for landscape).
// A document's end is recorded as an EndDoc, marked failed when the document ended as one whose
// printing failed. FailingEndPrinter fails when its document is ended.

#include <ostream>
#include <string>
#include <vector>

#include "core/Fault.h"
#include "platform/Printer.h"

namespace calyx {
// An orientation as a failed check shows it.
inline void PrintTo(PageOrientation o, std::ostream *os) {
    *os << (o == PageOrientation::Portrait ? "portrait" : o == PageOrientation::Landscape ? "landscape" : "?");
}
}  // namespace calyx

namespace calyx::test {

struct PrintOp {
    enum Kind { Text, Line, Box, FilledBox, Circle, Arc, Wedge, Picture, Drawing, NewPage, EndDoc } kind = Text;
    // Text: top-left corner. Line: from (x, y) to (x2, y2). Boxes: corners (x, y), (x2, y2).
    // Circles, arcs, wedges: centre. Picture and drawing: top-left corner and size.
    double x = 0, y = 0, x2 = 0, y2 = 0, width = 0, height = 0;
    double radius = 0, aspect = 1, start = 0, end = 0;
    std::string text;
    std::string font;
    double size = 0;
    bool bold = false;
    Rgb color, fillColor;
    int lineWidth = 1;
    LineStyle style = LineStyle::Solid;
    FillPattern fill = FillPattern::Transparent;
    int page = 1;
    PageOrientation orientation = PageOrientation::Portrait;
    // EndDoc: the end of a document whose printing failed (endFailedDoc), said nothing more of.
    bool failed = false;
};

class RecordingPrinter : public Printer {
public:
    void setOrientation(PageOrientation o) override { orientation_ = o; }
    PageOrientation orientation() const override { return orientation_; }
    double scaleWidth() const override { return orientation_ == PageOrientation::Portrait ? 11520 : 15120; }
    double scaleHeight() const override { return orientation_ == PageOrientation::Portrait ? 15120 : 11520; }
    void paintPicture(const calyx::CapturedPicture &, double x, double y, double w, double h) override {
        PrintOp op = plain(PrintOp::Picture);
        op.x = x;
        op.y = y;
        op.width = w;
        op.height = h;
        ops.push_back(op);
    }
    void paintDrawing(double x, double y, double w, double h, const PaintFunction &) override {
        PrintOp op = plain(PrintOp::Drawing);
        op.x = x;
        op.y = y;
        op.width = w;
        op.height = h;
        ops.push_back(op);
    }

    // A scripted list of installed printers; before a choice the standard printer is current.
    std::vector<PrinterProperties> installed;
    PrinterProperties standard{"Recording printer", 2, 600, {}};
    int chosen = -1;  // index into installed
    std::vector<std::string> installedPrinters() const override {
        std::vector<std::string> names;
        for (const auto &p : installed) names.push_back(p.deviceName.value_or(""));
        return names;
    }
    void choosePrinter(int index) override {
        if (index < 0 || index >= static_cast<int>(installed.size())) raise(FaultCode::InvalidCall);
        chosen = index;
    }
    PrinterProperties properties() const override {
        return chosen < 0 ? standard : installed[static_cast<std::size_t>(chosen)];
    }

    std::vector<PrintOp> ops;
    // The operations of one kind only.
    std::vector<PrintOp> only(PrintOp::Kind kind) const {
        std::vector<PrintOp> out;
        for (const auto &op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    std::vector<PrintOp> texts() const { return only(PrintOp::Text); }

protected:
    void sendDocument() override { ops.push_back(plain(PrintOp::EndDoc)); }
    void sendFailedDocument() override {
        PrintOp op = plain(PrintOp::EndDoc);
        op.failed = true;
        ops.push_back(op);
    }
    void startPage() override { ops.push_back(plain(PrintOp::NewPage)); }
    void draw(const Primitive &s) override {
        static const PrintOp::Kind kinds[] = {PrintOp::Line,   PrintOp::FilledBox, PrintOp::Box, PrintOp::Circle,
                                              PrintOp::Arc,    PrintOp::Wedge,     PrintOp::Text};
        PrintOp op = plain(kinds[s.kind]);
        op.x = s.x1;
        op.y = s.y1;
        op.x2 = s.x2;
        op.y2 = s.y2;
        op.radius = s.radius;
        op.aspect = s.aspect;
        op.start = s.start;
        op.end = s.end;
        op.text = s.text;
        op.font = s.fontName;
        op.size = s.fontSize;
        op.bold = s.bold;
        op.color = s.color;
        op.fillColor = s.fillColor;
        op.lineWidth = s.width;
        op.style = s.style;
        op.fill = s.fill;
        ops.push_back(op);
    }

private:
    PrintOp plain(PrintOp::Kind kind) const {
        PrintOp op;
        op.kind = kind;
        op.page = pageNumber();
        op.orientation = orientation_;
        return op;
    }
    PageOrientation orientation_ = PageOrientation::Portrait;
};

// The first recorded text that reads exactly `text`, or none.
inline const PrintOp *textAt(const std::vector<PrintOp> &texts, const std::string &text) {
    for (const auto &t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// A printer that fails when its document is ended, as one switched off at the end does.
class FailingEndPrinter : public RecordingPrinter {
protected:
    void sendDocument() override { raise(FaultCode::PrinterError); }
    void sendFailedDocument() override { sendDocument(); }
};

}  // namespace calyx::test
