// The views on the screen and in images: the stand-in window renders every type's three
// views offscreen, the backing image follows the recorded drawing, and a missing bitmap
// draws nothing.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTest>

#include "DrawingFixture.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/StandInWindow.h"
#include "support/TempFolder.h"

namespace calyx::test {
namespace {

QRgb rgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

int countPixels(const QImage &img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) ++n;
    return n;
}

TEST(Rendering, StandInWindowRendersEveryTypeInAllThreeViews) {
    TempFolder folder;
    folder.copyShippedData();
    Constants constants;
    InitConstants(constants);
    DrawingStandIn window(constants, folder.path());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString out = QDir::current().filePath("officedraw-images");
    QDir().mkpath(out);
    const Palette &pal = constants.Colors;
    for (int type = 1; type <= 12; ++type) {
        window.showDesign(sampleDrawingDesign(type));
        const QImage plan = window.plan()->renderImage();
        const QImage vert = window.elevation()->renderImage();
        const QImage sketch = window.sketch()->renderImage();
        ASSERT_FALSE(plan.isNull());
        EXPECT_EQ(plan.size(), window.plan()->size());
        // The plan is mostly floor with the surface bars on it.
        EXPECT_GT(countPixels(plan, rgb(pal.FloorColor)), plan.width() * plan.height() / 2) << type;
        EXPECT_GT(countPixels(plan, rgb(type >= 7 ? pal.WallEdgeColor : pal.PanelEdgeColor)), 50) << type;
        // The elevation shows its surfaces face-on and the ceiling strip.
        EXPECT_GT(countPixels(vert, rgb(type == 9 || type == 12 ? pal.WallColor : pal.PanelColor)), 500) << type;
        EXPECT_GT(countPixels(vert, rgb(pal.CeilingColor)), 100) << type;
        // The sketch has its floor and hatched faces.
        EXPECT_GT(countPixels(sketch, rgb(pal.FloorColor)), 5000) << type;
        EXPECT_GT(countPixels(sketch, rgb(type == 9 || type == 12 ? pal.WallColor : pal.PanelColor)), 2000) << type;
        const QString stem = out + QStringLiteral("/type%1_").arg(type, 2, 10, QChar('0'));
        EXPECT_TRUE(plan.save(stem + "plan.png"));
        EXPECT_TRUE(vert.save(stem + "elevation.png"));
        EXPECT_TRUE(sketch.save(stem + "sketch.png"));
        // The window as the screen shows it.
        EXPECT_TRUE(window.grab().save(stem + "window.png"));
        const QLabel *note = window.findChild<QLabel *>("LabNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text().toStdString(),
                  "Choice " + std::to_string(type) + ": " + constants.OfficeDescription(type));
    }
}

TEST(Rendering, BackingImageKeepsTheDrawingUntilCleared) {
    Picture view("PicTest");
    view.LayoutWidthTwips = 1500;
    view.LayoutHeightTwips = 1500;
    view.setScale(0, 0, 100, 100);
    DrawingCanvas canvas(view, nullptr);
    canvas.resize(100, 100);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    auto pixel = [&](int x, int y) { return canvas.grab().toImage().pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(pixel(50, 50), 0x000000u);
    view.box(40, 40, 60, 60, Rgb{255, 0, 0});
    canvas.update();
    EXPECT_EQ(pixel(50, 50), 0xFF0000u);
    view.line(0, 10, 100, 10, Rgb{0, 255, 0});
    canvas.update();
    EXPECT_EQ(pixel(50, 50), 0xFF0000u) << "earlier drawing persists";
    EXPECT_EQ(pixel(30, 10), 0x00FF00u);
    view.Cls();
    canvas.update();
    EXPECT_EQ(pixel(50, 50), 0x000000u);
    EXPECT_EQ(pixel(30, 10), 0x000000u);
    // A rescaled view is drawn afresh in its new units.
    view.box(0, 0, 10, 10, Rgb{0, 0, 255});
    view.setScale(0, 0, 20, 20);
    canvas.update();
    EXPECT_EQ(pixel(40, 40), 0x0000FFu);
    EXPECT_EQ(canvas.toViewUnits(QPointF(50, 50)), QPointF(10, 10));
}

TEST(Rendering, ElevationCountsUpwardOnTheScreen) {
    DrawingFixture f;
    f.show(plainDesign(1));
    const QImage img = renderView(f.drawing.views.PicVert, QSize(312, 156), nullptr);
    // A 60 in panel stands on the floor: its colour at the bottom, black above it.
    const Picture &panel = f.pic("PicVPan(1)");
    const int x = static_cast<int>(panel.Left + panel.Width / 2);
    EXPECT_EQ(img.pixel(x, 150) & 0xFFFFFF, rgb(f.pal().PanelColor) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(x, 156 - 80) & 0xFFFFFF, 0u);
    // The ceiling strip from 108 to 112.
    EXPECT_EQ(img.pixel(x, 156 - 110) & 0xFFFFFF, rgb(f.pal().CeilingColor) & 0xFFFFFF);
}

TEST(Rendering, MissingBitmapDrawsNothingAndBreaksNothing) {
    TempFolder empty;
    TempFolder shipped;
    shipped.copyShippedData();
    DrawingFixture f;
    DrawingDesign d = plainDesign(1);
    d.TempGrilles = true;
    f.show(d);
    f.drawing.ShowGrilles(true);
    const Picture &talker = f.pic("PicTalkPlan");
    const QSize size(624, 384);  // two pixels to the inch
    const int cx = static_cast<int>((talker.Left + talker.Width / 2) * 2);
    const int cy = static_cast<int>((talker.Top + talker.Height / 2) * 2);
    BitmapStore none(empty.path()), bitmaps(shipped.path());
    const QImage without = renderView(f.drawing.views.PicPlan, size, &none);
    const QImage with = renderView(f.drawing.views.PicPlan, size, &bitmaps);
    EXPECT_EQ(without.pixel(cx, cy) & 0xFFFFFF, rgb(f.pal().FloorColor) & 0xFFFFFF);
    EXPECT_NE(with.pixel(cx, cy) & 0xFFFFFF, rgb(f.pal().FloorColor) & 0xFFFFFF);
    // A file that is not a picture is no picture either.
    shipped.write("Grille.bmp", "not a bitmap");
    BitmapStore broken(shipped.path());
    EXPECT_TRUE(broken.image("Grille.bmp").isNull());
    EXPECT_TRUE(broken.image("").isNull());
    EXPECT_FALSE(renderView(f.drawing.views.PicPlan, size, &broken).isNull());
}

// The share of an image's pixels of a colour, within its middle (two pixels in from each edge).
double shareOf(const QImage &img, QRgb c) {
    const QRect middle = img.rect().adjusted(2, 2, -2, -2);
    int n = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return static_cast<double>(n) / (middle.width() * middle.height());
}

// A floor drawn as close lines across and down has the texture of the pixels they leave
// uncovered. On a screen scaled by 1.25, 1.5, 1.75 or 2 such a drawing shows the same texture
// as at its laid-out size: as large a share of it stays uncovered, and none where the lines
// cover it whole.
TEST(Rendering, AFloorOfCloseLinesLooksAlikeAtEveryScreenScale) {
    const Rgb floor{160, 180, 150};
    // Lines as far apart as a repeat of a few pixels (2 apart: at 1.5 every three device pixels
    // split as one and two) cannot keep their share crisply; floors are not drawn so.
    struct Case {
        const char *what;
        double pixelsApart;  // at the laid-out size
    } cases[] = {
        {"covered whole", 0.7}, {"nearly covered", 1.1}, {"close dots", 1.3},
        {"dots", 1.7},          {"sparse dots", 2.1},    {"open grid", 2.6},
    };
    for (const Case &c : cases) {
        Picture view("PicFloor");
        view.LayoutWidthTwips = view.LayoutHeightTwips = 3300;  // 220 pixels
        view.LinesMakeTexture = true;
        const double units = 220 / c.pixelsApart;
        view.setScale(0, 0, units, units);
        for (double v = 0; v <= units; v += 1) {
            view.line(0, static_cast<float>(v), static_cast<float>(units), static_cast<float>(v), floor);
            view.line(static_cast<float>(v), 0, static_cast<float>(v), static_cast<float>(units), floor);
        }
        const double laidOut = shareOf(renderView(view, QSize(220, 220), nullptr), qRgb(0, 0, 0));
        if (c.pixelsApart < 1) EXPECT_EQ(laidOut, 0) << c.what;
        else EXPECT_GT(laidOut, 0) << c.what;
        for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
            const QSize size = (QSizeF(220, 220) * scale).toSize();
            const double shown = shareOf(renderView(view, size, nullptr), qRgb(0, 0, 0));
            EXPECT_NEAR(shown, laidOut, 0.01) << c.what << " at " << scale;
            if (laidOut == 0) {
                EXPECT_EQ(shown, 0) << c.what << " at " << scale;
            }
        }
    }
}

// The office plan's floor, lines a unit apart, stays whole at a screen scale of 1.5: no dots
// of the black behind it show through, as none do at its laid-out size.
TEST(Rendering, TheOfficePlanFloorStaysWholeAtEveryScreenScale) {
    DrawingFixture f;
    f.show(plainDesign(3));
    const Picture &plan = f.drawing.views.PicPlan;
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
        // As a canvas of the laid-out size in whole pixels shows it on such a screen.
        const QSize size = (QSizeF(220, 135) * scale).toSize();
        const QImage img = renderView(plan, size, nullptr);
        EXPECT_EQ(countPixels(img, qRgb(0, 0, 0)), 0) << "black dots over the floor at " << scale;
        EXPECT_GT(countPixels(img, rgb(f.pal().FloorColor)), img.width() * img.height() / 2) << scale;
    }
}

TEST(Rendering, EveryNamedBitmapIsShipped) {
    BitmapStore store(shippedDataFolder());
    for (const char *name : {"T00.bmp", "T45.bmp", "T90.bmp", "T135.bmp", "T180.bmp", "T225.bmp", "T270.bmp",
                             "T315.bmp", "Vertrgt.bmp", "Vertlft.bmp", "Vertaway.bmp", "Grille.bmp", "lgtflat.bmp",
                             "lgtpara.bmp", "lgtpend.bmp"}) {
        const QImage &img = store.image(name);
        EXPECT_FALSE(img.isNull()) << name;
    }
    // The facings are one picture turned: T90 is T00 turned a quarter clockwise.
    const QImage t00 = store.image("T00.bmp"), t90 = store.image("T90.bmp");
    ASSERT_EQ(t00.size(), t90.size());
    const int n = t00.width();
    int same = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) same += t00.pixel(x, y) == t90.pixel(n - 1 - y, x);
    EXPECT_GT(same, n * n * 9 / 10);
}

}  // namespace
}  // namespace calyx::test
