// The recorded picture's shapes: what each drawing step records with the pen, fill and font
// in force, and how the one renderer shows them on the screen, in an image and on paper.

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Printer.h"
#include "support/TempFolder.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_RecordingPrinter.h"

namespace calyx::test {
namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kYellow{255, 255, 0};

bool is(const QImage &img, int x, int y, Rgb c) {
    return (img.pixel(x, y) & 0xFFFFFF) == static_cast<QRgb>((c.r << 16) | (c.g << 8) | c.b);
}
int count(const QImage &img, QRect r, Rgb c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += is(img, x, y, c);
    return n;
}

// A 200 x 200 pixel picture in units of 0 to 100 both ways, y downward; one of each shape.
struct ShapesPicture {
    Picture pic{"PicShapes"};
    ShapesPicture() {
        pic.LayoutWidthTwips = pic.LayoutHeightTwips = 3000;  // 200 pixels at 96 dpi
        pic.setScale(0, 0, 100, 100);
        pic.FillStyle = FillPattern::Solid;
        pic.FillColor = kRed;
        pic.circle(25, 25, 10, kRed);
        pic.FillColor = kBlue;
        pic.wedge(75, 25, 15, 0, kPi / 2, kBlue);  // the upper right quarter as seen
        pic.FillStyle = FillPattern::Transparent;
        pic.DrawWidth = 2;
        pic.arc(25, 75, 15, kPi, 1.5 * kPi, kGreen);  // the lower left quarter
        pic.DrawWidth = 1;
        pic.DrawStyle = LineStyle::Dot;
        pic.line(50, 50, 95, 50, kWhite);
        pic.DrawStyle = LineStyle::Solid;
        pic.FillStyle = FillPattern::UpwardDiagonal;
        pic.FillColor = kYellow;
        pic.outline(55, 60, 95, 95, kYellow);
        pic.FillStyle = FillPattern::Transparent;
        pic.ForeColor = kWhite;
        pic.FontSize = 12;
        pic.text(48, 2, "MM", TextAlign::Right);
    }
};

TEST(PictureRecord, EachStepKeepsThePenFillAndFontInForce) {
    Picture pic("PicTest");
    pic.DrawWidth = 3;
    pic.DrawStyle = LineStyle::Dash;
    pic.line(1, 2, 3, 4, kRed);
    pic.lineTo(5, 6, kBlue);  // from the end of the last line
    pic.FillStyle = FillPattern::DownwardDiagonal;
    pic.FillColor = kYellow;
    pic.outline(0, 0, 10, 10, kGreen);
    pic.box(1, 1, 2, 2, kWhite);  // a filled box is solid in its own colour
    pic.circle(50, 40, 8, kRed, 0.6f);
    pic.lineTo(60, 40, kRed);  // from the centre of the circle
    pic.arc(50, 40, 8, 0.5f, 6.0f, kBlue);
    pic.wedge(50, 40, 8, 1, 2, kGreen);
    pic.ForeColor = kBlue;
    pic.FontName = "Times New Roman";
    pic.FontSize = 10;
    pic.FontBold = true;
    pic.text(7, 8, "Frequency", TextAlign::Centre);

    const auto &r = pic.drawing();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].kind, Primitive::Line);
    EXPECT_EQ(r[0].width, 3);
    EXPECT_EQ(r[0].style, LineStyle::Dash);
    EXPECT_EQ(r[1].kind, Primitive::Line);
    EXPECT_EQ((std::array<float, 4>{r[1].x1, r[1].y1, r[1].x2, r[1].y2}), (std::array<float, 4>{3, 4, 5, 6}));
    EXPECT_EQ(r[1].color, kBlue);
    EXPECT_EQ(r[2].kind, Primitive::Outline);
    EXPECT_EQ(r[2].fill, FillPattern::DownwardDiagonal);
    EXPECT_EQ(r[2].fillColor, kYellow);
    EXPECT_EQ(r[2].color, kGreen);
    EXPECT_EQ(r[3].kind, Primitive::Box);
    EXPECT_EQ(r[3].fill, FillPattern::Solid);
    EXPECT_EQ(r[3].fillColor, kWhite);
    EXPECT_EQ(r[4].kind, Primitive::Ellipse);
    EXPECT_EQ(r[4].radius, 8);
    EXPECT_FLOAT_EQ(r[4].aspect, 0.6f);
    EXPECT_EQ(r[4].fill, FillPattern::DownwardDiagonal);
    EXPECT_EQ((std::array<float, 2>{r[5].x1, r[5].y1}), (std::array<float, 2>{50, 40}));
    EXPECT_EQ(r[6].kind, Primitive::Arc);
    EXPECT_EQ(r[6].fill, FillPattern::Transparent);  // an arc is never filled
    EXPECT_FLOAT_EQ(r[6].start, 0.5f);
    EXPECT_FLOAT_EQ(r[6].end, 6.0f);
    EXPECT_EQ(r[7].kind, Primitive::Wedge);
    EXPECT_EQ(r[7].fill, FillPattern::DownwardDiagonal);
    EXPECT_EQ(r[8].kind, Primitive::Text);
    EXPECT_EQ(r[8].text, "Frequency");
    EXPECT_EQ(r[8].fontName, "Times New Roman");
    EXPECT_EQ(r[8].fontSize, 10);
    EXPECT_TRUE(r[8].bold);
    EXPECT_EQ(r[8].color, kBlue);
    EXPECT_EQ(r[8].align, TextAlign::Centre);
    EXPECT_EQ(pic.CurrentX, 50);  // the last point drawn to: the wedge's centre
}

TEST(PictureScaleMapping, UnitsAndPixelsBothWays) {
    const PictureScale graph{22, 60, 17, -60};  // bands 22..39 across, 60 dB at the top down to 0
    EXPECT_DOUBLE_EQ(graph.unitsX(0, 170), 22);
    EXPECT_DOUBLE_EQ(graph.unitsX(170, 170), 39);
    EXPECT_DOUBLE_EQ(graph.unitsY(120, 120), 0);
    EXPECT_DOUBLE_EQ(graph.pixelsX(30.5, 170), 85);
    EXPECT_DOUBLE_EQ(graph.pixelsY(45, 120), 30);
    // An area or a window without size maps to its corner rather than dividing by zero.
    EXPECT_DOUBLE_EQ(graph.unitsX(10, 0), 22);
    EXPECT_DOUBLE_EQ((PictureScale{0, 0, 0, 0}).pixelsX(5, 100), 0);
}

TEST(PictureRendering, ShapesLandWhereTheRecordSays) {
    ShapesPicture s;
    const QImage img = renderView(s.pic, QSize(200, 200), nullptr);
    // Filled circle: red at its centre (50, 50 px) and 18 px out, not beyond its radius.
    EXPECT_TRUE(is(img, 50, 50, kRed));
    EXPECT_TRUE(is(img, 50, 68, kRed));
    EXPECT_FALSE(is(img, 50, 74, kRed));
    // Wedge from 0 to a quarter turn: the upper right quarter, not the lower left.
    EXPECT_GT(count(img, QRect(152, 30, 14, 14), kBlue), 150);
    EXPECT_EQ(count(img, QRect(135, 56, 12, 12), kBlue), 0);
    // Arc over the lower left quarter only, 2 px wide, unfilled.
    EXPECT_GT(count(img, QRect(22, 160, 10, 12), kGreen), 4);
    EXPECT_EQ(count(img, QRect(62, 120, 12, 12), kGreen), 0);
    EXPECT_FALSE(is(img, 50, 150, kGreen));
    // Dotted line: dots and gaps along y = 100 px.
    const int on = count(img, QRect(100, 100, 90, 1), kWhite);
    EXPECT_GT(on, 25);
    EXPECT_LT(on, 65);
    // Hatching rising to the right inside the outline: a lit pixel's upper-right neighbour
    // is lit far more often than its lower-right one.
    int rising = 0, falling = 0;
    for (int y = 125; y < 185; ++y)
        for (int x = 115; x < 185; ++x)
            if (is(img, x, y, kYellow)) {
                rising += is(img, x + 1, y - 1, kYellow);
                falling += is(img, x + 1, y + 1, kYellow);
            }
    EXPECT_GT(rising, 100);
    EXPECT_LT(falling, rising / 4);
    // Right-aligned text ends at its x (96 px): white to its left, none to its right.
    EXPECT_GT(count(img, QRect(60, 4, 36, 20), kWhite), 20);
    EXPECT_EQ(count(img, QRect(98, 0, 30, 24), kWhite), 0);
}

TEST(PictureRendering, ScreenAndImageDrawTheSameRecord) {
    ShapesPicture s;
    DrawingCanvas canvas(s.pic, nullptr);
    canvas.resize(200, 200);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const QImage screen = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage image = renderView(s.pic, QSize(200, 200), nullptr);
    ASSERT_EQ(screen.size(), image.size());
    EXPECT_TRUE(screen == image);
    // The pointer's read-out and label placement use the same scale.
    EXPECT_EQ(canvas.toViewUnits(QPointF(50, 150)), QPointF(25, 75));
    EXPECT_EQ(canvas.toPixels(QPointF(25, 75)), QPointF(50, 150));
}

TEST(PictureRendering, AScaleWithoutSizeOrBadNumbersDrawNothing) {
    Picture pic("PicTest");
    pic.setScale(0, 0, 0, 100);
    pic.box(0, 0, 100, 100, kRed);
    QImage img = renderView(pic, QSize(50, 50), nullptr);
    EXPECT_EQ(count(img, img.rect(), kRed), 0);
    pic.setScale(0, 0, 100, 100);
    pic.Cls();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    pic.line(0, nan, 100, 100, kRed);
    pic.circle(50, 50, std::numeric_limits<float>::infinity(), kRed);
    img = renderView(pic, QSize(50, 50), nullptr);
    EXPECT_EQ(count(img, img.rect(), kRed), 0);
}

TEST(PictureOnPaper, PrintedViewShowsTheRecordInItsRectangle) {
    ShapesPicture s;
    RecordingPrinter recorder;
    printView(recorder, s.pic, 1440, 2880, 2880, 2880);
    ASSERT_EQ(recorder.ops.size(), 1u);
    EXPECT_EQ(recorder.ops[0].kind, PrintOp::Drawing);
    EXPECT_EQ(recorder.ops[0].width, 2880);

    if (!pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    TempFolder dir;
    auto printer = QtPrinter::pdfOnly(dir.path());
    printView(*printer, s.pic, 1440, 2880, 2880, 2880);  // 2 inches square, 1 in from the left
    printer->endDoc();
    const PdfReadBack pdf(printer->lastOutput());
    ASSERT_EQ(pdf.pageCount(), 1);
    // At 100 dpi: the printable area starts a quarter inch in; the picture 1 in right and
    // 2 in down from there; its red circle's centre lies at a quarter of its size.
    const QImage page = pdf.pageImage(1, 100);
    ASSERT_FALSE(page.isNull());
    const QPoint centre(25 + 100 + 50, 25 + 200 + 50);
    EXPECT_GT(countColour(page, QRect(centre - QPoint(5, 5), QSize(11, 11)), QColor(255, 0, 0), 40), 100);
    const QPoint wedge(25 + 100 + 160, 25 + 200 + 40);  // inside the blue quarter
    EXPECT_GT(countColour(page, QRect(wedge - QPoint(4, 4), QSize(9, 9)), QColor(0, 0, 255), 40), 60);
}

}  // namespace
}  // namespace calyx::test
