// The printer's drawing operations: texts that stay on their line or end it, the new sheet
// when a text line would pass the bottom, lines from the last point, boxes, circles, arcs
// and wedges with their pen and fill; and a test page with all of them printed to PDF and
// read back as text and as an image.

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "core/Fault.h"
#include "platform/Printer.h"
#include "support/TempFolder.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;
using calyx::test::PrintOp;
using calyx::test::RecordingPrinter;

namespace {

constexpr double kPi = std::numbers::pi;
// The image checks of the PDF test spell red, blue and green again as QColor values, so a colour
// changed here must be changed there too.
const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 160, 0};

// Every drawing operation once, then lines of text until one passes the bottom of the sheet.
void printTestPage(Printer &p) {
    // The PDF test runs these calls twice, on a recording printer and on the real one, and uses
    // the recorded positions to find each shape in the image. Positions are in twips, 1440 to the
    // inch.
    p.setFontName("Times New Roman");
    p.setFontSize(12);
    p.setCurrentX(720);
    p.setCurrentY(300);
    // The three texts run together into "Calyx test page 23 dB", which the test looks for in the
    // PDF. The blanks come from " 23 " itself, and only print() ends the line.
    p.printOnLine("Calyx test page");
    p.printOnLine(" 23 ");
    p.print("dB");
    p.printEmptyLine();
    p.filledBox(720, 1440, 2160, 2160, kRed);  // 1 x 0.5 in
    p.setLineStyle(LineStyle::Dot);
    p.line(720, 2880, 5040, 2880, kBlack);  // 3 in dotted
    p.setLineStyle(LineStyle::Solid);
    p.setLineWidth(2);
    // It starts where the dotted line ended, at (5040, 2880), and so goes half an inch straight
    // down. It is solid, and the dot check passes over it.
    p.lineTo(5040, 3600, kBlack);
    p.setFillStyle(FillPattern::DownwardDiagonal);
    p.setFillColor(kBlue);
    p.box(5760, 1440, 7200, 2880, kBlack);
    p.setFillStyle(FillPattern::Transparent);
    p.setLineWidth(3);
    // Angles run counter-clockwise from the right as seen on paper, although y grows downwards: pi
    // is the left end and 1.5 pi the bottom.
    p.arc(2160, 5040, 1080, kPi, 1.5 * kPi, kGreen);  // lower left quarter of a 1.5 in circle
    p.setLineWidth(1);
    p.setFillStyle(FillPattern::Solid);
    p.setFillColor(kBlue);
    p.wedge(6480, 5040, 1080, 0, kPi / 2, kBlack);  // upper right quarter, filled blue
    p.setFillColor(kRed);
    p.circle(4320, 7200, 360, kBlack);
    p.setFillStyle(FillPattern::Transparent);
    // The height is set once, as each print() moves down a line by itself. The column is set again
    // for every line because print() takes x back to 0. Forty lines from here run past the bottom
    // of the sheet, which the test relies on.
    p.setCurrentY(9000);
    for (int i = 1; i <= 40; ++i) {
        p.setCurrentX(720);
        p.print("Line " + std::to_string(i) + " of the listing");
    }
}

}  // namespace

TEST(PrinterText, StaysOnItsLineOrEndsIt) {
    RecordingPrinter p;
    p.setFontSize(12);
    p.setCurrentX(500);
    p.setCurrentY(1000);
    p.printOnLine("Date:");
    p.printOnLine("March-05-2009");
    // The line height and the text widths are asked of the printer itself, so the expectations
    // hold whatever the font measures.
    const double h = p.textHeight("x");
    EXPECT_DOUBLE_EQ(p.currentX(), 500 + p.textWidth("Date:") + p.textWidth("March-05-2009"));
    EXPECT_DOUBLE_EQ(p.currentY(), 1000);
    p.print(" 12 ");
    // print() starts at the current point, after the two texts that stayed on the line, and only
    // then moves to x 0, one line height down.
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_DOUBLE_EQ(p.currentY(), 1000 + h);
    p.printEmptyLine();
    EXPECT_DOUBLE_EQ(p.currentY(), 1000 + 2 * h);
    p.setTextColor(kRed);
    p.print("red");

    // Entry 0 is "Date:", 1 the date, 2 " 12 " and 3 "red". The third starts where the second
    // ends, which shows that the texts follow on without a gap, and its blanks are kept.
    const auto t = p.texts();
    ASSERT_EQ(t.size(), 4u);  // the empty line prints no text
    EXPECT_EQ(t[0].x, 500);
    EXPECT_DOUBLE_EQ(t[1].x, 500 + p.textWidth("Date:"));
    EXPECT_EQ(t[1].y, 1000);
    EXPECT_DOUBLE_EQ(t[2].x, t[1].x + p.textWidth("March-05-2009"));
    EXPECT_EQ(t[2].text, " 12 ");
    EXPECT_EQ(t[2].size, 12);
    EXPECT_DOUBLE_EQ(t[3].y, 1000 + 2 * h);
    EXPECT_EQ(t[3].color, kRed);
    // A text keeps the colour that was set when it was printed: the red chosen before the last
    // text does not reach back to the first.
    EXPECT_EQ(t[0].color, kBlack);
}

TEST(PrinterText, ALinePastTheBottomGoesToANewSheet) {
    struct Case {
        const char *what;
        double y;         // where the line would start
        double points;    // font size
        bool newSheet;
    };
    // Gives the line height at 12 points and the height of the page, from which the cases place a
    // line exactly on the bottom edge or one twip past it. The height h fits only the 12 point
    // cases.
    RecordingPrinter probe;
    probe.setFontSize(12);
    const double h = probe.textHeight("x");
    const double bottom = probe.scaleHeight();
    // A line may end on the edge itself; one twip more moves it to a new sheet. The last case
    // shows the exception: at the top of a sheet a text too tall for the page stays, since a new
    // sheet would give it no more room.
    const Case cases[] = {
        {"ends on the bottom edge", bottom - h, 12, false},
        {"passes it by a twip", bottom - h + 1, 12, true},
        {"starts below it", bottom + 500, 12, true},
        {"taller than the page, at the top", 0, 1000, false},
    };
    for (const auto &c : cases) {
        for (int kind = 0; kind < 3; ++kind) {  // ending the line, staying on it, an empty line
            RecordingPrinter p;
            p.setFontSize(c.points);
            p.setCurrentX(720);
            p.setCurrentY(c.y);
            if (kind == 0) p.print("text");
            else if (kind == 1) p.printOnLine("text");
            else p.printEmptyLine();
            EXPECT_EQ(p.pageNumber(), c.newSheet ? 2 : 1) << c.what << " kind " << kind;
            EXPECT_EQ(p.only(PrintOp::NewPage).size(), c.newSheet ? 1u : 0u) << c.what;
            // An empty line breaks the sheet by the same rule but records no text, so for kind 2
            // the page number and the recorded new page are all there is to check.
            if (kind < 2) {
                const auto t = p.texts();
                ASSERT_EQ(t.size(), 1u);
                EXPECT_EQ(t[0].page, c.newSheet ? 2 : 1) << c.what;
                EXPECT_EQ(t[0].x, 720) << c.what << ": the column stays";
                EXPECT_EQ(t[0].y, c.newSheet ? 0 : c.y) << c.what;
            }
        }
    }
    // A new sheet starts at its top-left corner; a new document on sheet 1 again.
    RecordingPrinter p;
    // The break that a text line causes keeps its column, but newPage() takes x back to 0 as well
    // as y. Starting from 99 makes both resets visible.
    p.setCurrentX(99);
    p.setCurrentY(99);
    p.newPage();
    EXPECT_EQ(p.pageNumber(), 2);
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_EQ(p.currentY(), 0);
    p.endDoc();
    EXPECT_EQ(p.pageNumber(), 1);
}

// Ending a document, however it ends (sent, or given up after a failure; the printer taking it
// or failing at its end), hands the next document sheet 1, the top-left corner and the
// orientation chosen before the document turned its sheets, whatever the printer does itself.
TEST(PrinterDocument, EveryEndHandsTheNextDocumentTheChosenOrientationAndAFirstSheet) {
    struct Case {
        const char *what;
        bool failedDocument;  // ended with endFailedDoc
        bool printerFails;    // the printer fails at the end
    } cases[] = {
        {"a document sent", false, false},
        {"a failed document given up", true, false},
        {"a document the printer fails to send", false, true},
        {"a failed document the printer fails to send", true, true},
    };
    for (const PageOrientation chosen : {PageOrientation::Portrait, PageOrientation::Landscape}) {
        // The document is turned to the other orientation, so that a printer which forgot to go
        // back would be seen in both rounds of the loop.
        const PageOrientation turned =
            chosen == PageOrientation::Portrait ? PageOrientation::Landscape : PageOrientation::Portrait;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (chosen == PageOrientation::Portrait ? ", portrait" : ", landscape") +
                         " chosen");
            std::unique_ptr<RecordingPrinter> printer = c.printerFails ? std::make_unique<test::FailingEndPrinter>()
                                                                       : std::make_unique<RecordingPrinter>();
            // The order matters: setOrientation() makes the lasting choice, and turnDocument()
            // then turns only the document, which is what its end has to undo.
            printer->setOrientation(chosen);
            printer->turnDocument(turned);
            printer->print("first sheet");
            printer->newPage();
            // Leaves the document on sheet 2 with x beyond 2000, so that the return to sheet 1 and
            // to the left edge is a real change.
            printer->setCurrentX(2000);
            printer->printOnLine("second sheet");
            // The turn must still hold on the second sheet, or the orientation check after the end
            // would pass with nothing restored.
            ASSERT_EQ(printer->orientation(), turned);
            const auto end = [&] { c.failedDocument ? printer->endFailedDoc() : printer->endDoc(); };
            // A failing end throws a Fault to the caller, yet the checks below are the same for
            // all four cases: the printer must be reset even when the exception leaves it.
            if (c.printerFails) {
                EXPECT_THROW(end(), Fault);
            } else {
                EXPECT_NO_THROW(end());
            }
            EXPECT_EQ(printer->orientation(), chosen);
            EXPECT_EQ(printer->pageNumber(), 1);
            EXPECT_EQ(printer->currentX(), 0);
            EXPECT_EQ(printer->currentY(), 0);
        }
    }
}

TEST(PrinterShapes, EachIsLoggedWithItsPenFillAndColour) {
    RecordingPrinter p;
    p.setLineWidth(2);
    p.setLineStyle(LineStyle::Dash);
    p.line(100, 200, 300, 400, kRed);
    p.lineTo(500, 600, kBlue);
    p.setFillStyle(FillPattern::UpwardDiagonal);
    p.setFillColor(kGreen);
    p.box(10, 20, 30, 40);
    // filledBox() brings its own solid fill and colour and leaves the chosen ones alone: the
    // circle and the wedge after it are still recorded with the upward diagonal.
    p.filledBox(1, 2, 3, 4, kBlue);
    p.circle(1000, 2000, 300, kRed, 0.6);
    // A circle makes its centre the current point, just as a line leaves its end there for
    // lineTo().
    EXPECT_EQ(p.currentX(), 1000);
    EXPECT_EQ(p.currentY(), 2000);
    p.arc(1000, 2000, 300, 0.25, 5.5, kBlack);
    p.wedge(1000, 2000, 300, 1, 2, kBlack);
    p.setLineWidth(0);  // less than one pixel is one
    p.line(0, 0, 1, 1);

    const auto &ops = p.ops;
    // Only drawing calls are recorded, not the setters: line, lineTo, box, filled box, circle,
    // arc, wedge and the last line. The indices below follow that order.
    ASSERT_EQ(ops.size(), 8u);
    EXPECT_EQ(ops[0].kind, PrintOp::Line);
    EXPECT_EQ(ops[0].lineWidth, 2);
    EXPECT_EQ(ops[0].style, LineStyle::Dash);
    EXPECT_EQ(ops[0].color, kRed);
    EXPECT_EQ(ops[1].kind, PrintOp::Line);
    // lineTo() is recorded as an ordinary line whose start is the end of the line before it, (300,
    // 400).
    EXPECT_EQ((std::array<double, 4>{ops[1].x, ops[1].y, ops[1].x2, ops[1].y2}),
              (std::array<double, 4>{300, 400, 500, 600}));
    EXPECT_EQ(ops[2].kind, PrintOp::Box);
    EXPECT_EQ(ops[2].fill, FillPattern::UpwardDiagonal);
    EXPECT_EQ(ops[2].fillColor, kGreen);
    // The box was drawn without a colour, so its outline is black.
    EXPECT_EQ(ops[2].color, kBlack);
    EXPECT_EQ(ops[3].kind, PrintOp::FilledBox);
    EXPECT_EQ(ops[3].fill, FillPattern::Solid);
    EXPECT_EQ(ops[3].fillColor, kBlue);
    EXPECT_EQ(ops[4].kind, PrintOp::Circle);
    EXPECT_EQ(ops[4].radius, 300);
    EXPECT_FLOAT_EQ(static_cast<float>(ops[4].aspect), 0.6f);
    EXPECT_EQ(ops[4].fill, FillPattern::UpwardDiagonal);
    EXPECT_EQ(ops[5].kind, PrintOp::Arc);
    // An arc has no inside to fill, so it is recorded as transparent although a pattern is set;
    // the wedge after it takes the pattern.
    EXPECT_EQ(ops[5].fill, FillPattern::Transparent);
    EXPECT_FLOAT_EQ(static_cast<float>(ops[5].start), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(ops[5].end), 5.5f);
    EXPECT_EQ(ops[6].kind, PrintOp::Wedge);
    EXPECT_EQ(ops[6].fill, FillPattern::UpwardDiagonal);
    EXPECT_EQ(ops[7].lineWidth, 1);
}

TEST(PdfPrinting, TestPageShowsEveryOperationWhereTheRecordSays) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    RecordingPrinter record;
    printTestPage(record);
    calyx::test::TempFolder dir;
    auto printer = QtPrinter::pdfOnly(dir.path());
    printTestPage(*printer);
    printer->endDoc();
    const test::PdfReadBack pdf(printer->lastOutput());

    // The listing runs past the bottom of the first sheet: the line that would pass it
    // starts sheet 2, as in the record.
    ASSERT_EQ(pdf.pageCount(), 2);
    int firstOnSheet2 = 0;
    for (const PrintOp &op : record.texts())
        if (op.page == 2) {
            firstOnSheet2 = std::stoi(op.text.substr(5));
            EXPECT_EQ(op.y, 0);
            break;
        }
    // Zero would mean that no text reached sheet 2, and 1 would leave no listing line before it to
    // look for on sheet 1.
    ASSERT_GT(firstOnSheet2, 1);
    const std::string sheet1 = pdf.pageText(1), sheet2 = pdf.pageText(2);
    EXPECT_NE(sheet1.find("Calyx test page 23 dB"), std::string::npos) << sheet1;
    const std::string last1 = "Line " + std::to_string(firstOnSheet2 - 1) + " of";
    const std::string first2 = "Line " + std::to_string(firstOnSheet2) + " of";
    EXPECT_NE(sheet1.find(last1), std::string::npos);
    EXPECT_EQ(sheet1.find(first2), std::string::npos);
    EXPECT_NE(sheet2.find(first2), std::string::npos) << sheet2;
    EXPECT_NE(sheet2.find("Line 40 of the listing"), std::string::npos);

    // The image of sheet 1 at 100 dpi; twips of the printable area start a quarter inch in.
    const int dpi = 100;
    const QImage page = pdf.pageImage(1, dpi);
    ASSERT_FALSE(page.isNull());
    // Turns twips of the printable area into image pixels, adding the quarter inch (360 twips) of
    // margin: 720 gives 1080 * 100 / 1440 = 75.
    const auto px = [&](double twips) { return static_cast<int>(std::lround((360 + twips) * dpi / 1440.0)); };
    // A square around a point, 2 * half + 1 pixels wide: half 3 gives 49 pixels and half 4 gives
    // 81, against which the counts below are set.
    const auto at = [&](double x, double y, int half) { return QRect(px(x) - half, px(y) - half, 2 * half + 1, 2 * half + 1); };
    for (const PrintOp &op : record.ops) {
        if (op.page != 1) continue;
        switch (op.kind) {
        case PrintOp::FilledBox: {
            // Two pixels are left off at each side to keep clear of the edges. The box covers
            // pixels 75 to 175 across and 125 to 175 down, so 96 x 46 are counted; the same area
            // moved 54 down lies wholly below it and must hold no red.
            const QRect inside(px(op.x) + 2, px(op.y) + 2, px(op.x2) - px(op.x) - 4, px(op.y2) - px(op.y) - 4);
            EXPECT_GT(test::countColour(page, inside, QColor(255, 0, 0), 40), inside.width() * inside.height() * 9 / 10);
            EXPECT_EQ(test::countColour(page, inside.translated(0, inside.height() + 8), QColor(255, 0, 0), 40), 0);
            break;
        }
        case PrintOp::Line:
            if (op.style == LineStyle::Dot) {
                // Dots and gaps along the line's row.
                int dark = 0, runs = 0;
                bool was = false;
                for (int x = px(op.x) + 2; x < px(op.x2) - 2; ++x) {
                    const bool d = qGray(page.pixel(x, px(op.y))) < 160;
                    dark += d;
                    // Counts each change from light to dark as the start of a dot. The line is 300
                    // pixels long, of which 296 are looked at: between 74 and 222 must be dark, in
                    // more than 20 runs.
                    runs += d && !was;
                    was = d;
                }
                const int length = px(op.x2) - px(op.x) - 4;
                EXPECT_GT(dark, length / 4);
                EXPECT_LT(dark, length * 3 / 4);
                EXPECT_GT(runs, 20) << "a dotted line, not a solid one";
            }
            break;
        case PrintOp::Arc: {
            // On its lower left quarter (225 degrees as seen), nowhere on the upper right.
            const double r = op.radius;
            // Image rows grow downwards, so adding the sine goes below the centre and subtracting
            // it goes above.
            const QRect on = at(op.x - r * std::cos(kPi / 4), op.y + r * std::sin(kPi / 4), 3);
            const QRect off = at(op.x + r * std::cos(kPi / 4), op.y - r * std::sin(kPi / 4), 3);
            EXPECT_GT(test::countColour(page, on, QColor(0, 160, 0), 60), 3);
            EXPECT_EQ(test::countColour(page, off, QColor(0, 160, 0), 60), 0);
            EXPECT_EQ(test::countColour(page, at(op.x, op.y, 3), QColor(0, 160, 0), 60), 0) << "unfilled";
            break;
        }
        case PrintOp::Wedge: {
            const double r = op.radius / 2;  // half way out along 45 degrees and along 225
            const QRect inside = at(op.x + r * std::cos(kPi / 4), op.y - r * std::sin(kPi / 4), 4);
            const QRect opposite = at(op.x - r * std::cos(kPi / 4), op.y + r * std::sin(kPi / 4), 4);
            // At half the radius the square lies well inside the wedge, away from its black
            // outline, so nearly all of its 81 pixels must be blue.
            EXPECT_GT(test::countColour(page, inside, QColor(0, 0, 255), 40), 70);
            EXPECT_EQ(test::countColour(page, opposite, QColor(0, 0, 255), 40), 0);
            break;
        }
        case PrintOp::Circle:
            EXPECT_GT(test::countColour(page, at(op.x, op.y, 4), QColor(255, 0, 0), 40), 70);
            break;
        case PrintOp::Box: {
            // Hatched: blue lines with paper between them inside the outline.
            const QRect inside(px(op.x) + 4, px(op.y) + 4, px(op.x2) - px(op.x) - 8, px(op.y2) - px(op.y) - 8);
            // The area is 92 x 92 pixels, 8464 in all: more than 423 blue ones show that there is
            // a hatch, fewer than 4232 that it is not a solid fill.
            const int blue = test::countColour(page, inside, QColor(0, 0, 255), 90);
            EXPECT_GT(blue, inside.width() * inside.height() / 20);
            EXPECT_LT(blue, inside.width() * inside.height() / 2);
            break;
        }
        default: break;
        }
    }
}

TEST(PdfPrinting, ANewSheetRightBeforeTheEndPrintsNoBlankSheet) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    struct Case {
        const char *what;
        int newPagesAtEnd;
        int pages;
    } cases[] = {{"no new sheet", 0, 2}, {"one new sheet at the end", 1, 2}, {"two new sheets at the end", 2, 3}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
        printer->print("first");
        printer->newPage();
        printer->print("second");
        for (int i = 0; i < c.newPagesAtEnd; ++i) printer->newPage();
        printer->endDoc();
        const test::PdfReadBack pdf(printer->lastOutput());
        EXPECT_EQ(pdf.pageCount(), c.pages) << c.what;
        EXPECT_NE(pdf.pageText(2).find("second"), std::string::npos) << c.what;
    }
}
