#pragma once
// A printer that records what is put on its pages, in twips, for exact checks. Its page is
// US Letter with quarter-inch margins (8 x 10.5 inches printable, turned for landscape).
// FailingEndPrinter fails when its document is ended.

#include <string>
#include <vector>

#include "core/Fault.h"
#include "platform/Printer.h"

namespace calyx::test {

struct PrintOp {
    enum Kind { Text, Rect, Picture, NewPage, EndDoc } kind;
    double x = 0, y = 0, width = 0, height = 0;  // text: position; rect: corners x,y - width,height
    std::string text;
    std::string font;
    double size = 0;
    bool bold = false;
    PageOrientation orientation = PageOrientation::Portrait;
};

class RecordingPrinter : public Printer {
public:
    void setOrientation(PageOrientation o) override { orientation_ = o; }
    PageOrientation orientation() const override { return orientation_; }
    double scaleWidth() const override { return orientation_ == PageOrientation::Portrait ? 11520 : 15120; }
    double scaleHeight() const override { return orientation_ == PageOrientation::Portrait ? 15120 : 11520; }
    void drawRect(double x1, double y1, double x2, double y2) override {
        ops.push_back({PrintOp::Rect, x1, y1, x2, y2, {}, fontName(), fontSize(), fontBold(), orientation_});
    }
    void paintPicture(const calyx::Picture &, double x, double y, double w, double h) override {
        ops.push_back({PrintOp::Picture, x, y, w, h, {}, {}, 0, false, orientation_});
    }
    void newPage() override { ops.push_back({PrintOp::NewPage, 0, 0, 0, 0, {}, {}, 0, false, orientation_}); }
    void endDoc() override { ops.push_back({PrintOp::EndDoc, 0, 0, 0, 0, {}, {}, 0, false, orientation_}); }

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
    // The text operations only.
    std::vector<PrintOp> texts() const {
        std::vector<PrintOp> out;
        for (const auto &op : ops)
            if (op.kind == PrintOp::Text) out.push_back(op);
        return out;
    }

protected:
    void drawText(const std::string &text, double x, double y) override {
        ops.push_back({PrintOp::Text, x, y, 0, 0, text, fontName(), fontSize(), fontBold(), orientation_});
    }

private:
    PageOrientation orientation_ = PageOrientation::Portrait;
};

// A printer that fails when its document is ended, as one switched off at the end does.
class FailingEndPrinter : public RecordingPrinter {
public:
    void endDoc() override { raise(FaultCode::PrinterError); }
};

}  // namespace calyx::test
