#include "platform/PageFrame.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

namespace {
// A measured size taken to the nearest whole twip, halves to even.
long wholeTwips(double v) { return static_cast<long>(std::nearbyint(v)); }

// Texts are UTF-8: the wrapping counts characters, not bytes, and never splits one.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
std::size_t characterCount(const std::string &text) {
    std::size_t n = 0;
    for (char c : text) n += continuationByte(c) ? 0 : 1;
    return n;
}
// Byte offset of the character with 0-based number index (the size when there is none).
std::size_t characterOffset(const std::string &text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuationByte(text[i])) continue;
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}
}  // namespace

void PrintPageFrame(Printer &printer, const OwnerRecord &OwnerInfo, int16_t PageNumber) {
    printer.box(500, 720, 11100, 14000, Rgb{0, 0, 0});

    printer.setFontName("Times New Roman");
    printer.setFontSize(14);
    printer.setFontBold(true);
    const std::string &company = OwnerInfo(1);
    printer.setCurrentX(6120 - wholeTwips(printer.textWidth(company)) / 2);
    printer.setCurrentY(640 - wholeTwips(printer.textHeight(company)) / 2);
    printer.print(company);

    printer.setFontBold(false);
    printer.setFontSize(10);
    if (PageNumber > 0) {
        printer.setCurrentX(11000);
        printer.setCurrentY(500);
        printer.print("B-" + std::to_string(PageNumber));
    }

    printer.setFontSize(8);
    const std::string footer = OwnerInfo(1) + ", " + OwnerInfo(2) + ", " + OwnerInfo(3) + ", " +
                               OwnerInfo(4) + " " + OwnerInfo(5) + " Tel:" + OwnerInfo(6) +
                               " Fax:" + OwnerInfo(7) + " Email:" + OwnerInfo(8);
    printer.setCurrentX(6120 - wholeTwips(printer.textWidth(footer)) / 2);
    printer.setCurrentY(13950 - printer.textHeight(footer));
    printer.print(footer);
}

void NextPrintLine(Printer &printer, int16_t &LineNumber, int16_t LineHeight) {
    LineNumber = int16Checked(static_cast<long long>(LineNumber) + 1);
    printer.setCurrentY(int16Checked(static_cast<long long>(LineNumber) * LineHeight));
}

void SetPrintLine(Printer &printer, int16_t LineNumber, int16_t LineHeight) {
    printer.setCurrentY(int16Checked(static_cast<long long>(LineNumber) * LineHeight));
}

void PrintWrappedText(Printer &printer, std::string &Text, int16_t LeftMargin, int16_t CharWidth,
                      int16_t &LineCount) {
    LineCount = 1;
    if (characterCount(Text) <= 90) {
        printer.setCurrentX(LeftMargin);
        printer.print(Text);
        return;
    }
    // Later lines are indented by five characters; the margin is worked out where it is used.
    auto indent = [&] {
        return int16Checked(static_cast<long long>(LeftMargin) + 5LL * CharWidth);
    };
    bool first = true;
    while (characterCount(Text) > 90) {
        // The line runs up to and including the first blank at or after the 90th character.
        // A text with no such blank is cut at 90 characters so that nothing is lost.
        const std::size_t blank = Text.find(' ', characterOffset(Text, 89));
        const std::size_t length = blank == std::string::npos ? characterOffset(Text, 90) : blank + 1;
        printer.setCurrentX(first ? LeftMargin : indent());
        printer.print(Text.substr(0, length));
        Text.erase(0, length);
        LineCount = int16Checked(static_cast<long long>(LineCount) + 1);
        first = false;
    }
    printer.setCurrentX(indent());
    printer.print(Text);
}

}  // namespace calyx
