// The radius-of-distraction window offscreen: opened through the registry, the radii, levels,
// notes and area it shows, the layout it draws, the details, Prt Form, and its three ways out.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "CostRadiusWindowFixtures.h"
#include "analyses/AnalysesWindows.h"
#include "analyses/RadiusD.h"
#include "analyses/RadiusLayout.h"
#include "officedraw/PictureRenderer.h"
#include "core/BandUtils.h"
#include "core/Formats.h"
#include "platform/Twips.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::costradius {
namespace {

// A missing child records a failure of its own, so a misspelt name cannot pass as a hidden widget.
// Qt reports a child as visible only while its parents are shown too, so the window has to be
// open.
bool shown(QWidget *w, const char *name) {
    auto *c = w->findChild<QWidget *>(name);
    EXPECT_NE(c, nullptr) << name;
    return c && c->isVisible();
}

TEST(RadiusWindow, ShowsRadiiLevelsNotesAndArea) {
    RadiusFixture f;
    RadiusD *w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "RADIUS OF DISTRACTION ANALYSIS");
    // Opening the window disables the main window once; it is enabled again only when this one
    // closes.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // A reference to the program's own design: the search that runs on opening has already written
    // its radii there, and the labels are checked against them.
    const auto &R = f.program.design.DistractionRadius;
    for (int k = 1; k <= 5; ++k) {
        // Even a search that stops at its first step returns 36 + 12 = 48, so a radius above the
        // starting position shows that the search ran.
        EXPECT_GT(R(k), 36) << k;
        EXPECT_EQ(text(w, ("DatRadius" + std::to_string(k)).c_str()),
                  formatNumber(radius::radiusFeet(R(k)), "##0"));
    }
    const DesignRecord &d = f.program.design;
    // Scenarios 1 and 3 are heard against the background and 4 and 5 against the masking, so each
    // level appears under two scenarios.
    const std::string background =
        formatNumber(CalcDBA(f.program.constants, 22, 39, d.ModelBackground), "#0");
    const std::string masking = formatNumber(CalcDBA(f.program.constants, 22, 39, d.ModelMasking), "#0");
    EXPECT_EQ(text(w, "datdB1"), background);
    EXPECT_EQ(text(w, "datdB3"), background);
    EXPECT_EQ(text(w, "datdB4"), masking);
    EXPECT_EQ(text(w, "datdB5"), masking);
    EXPECT_EQ(text(w, "LabRadius3"), "Design Panels,    Design Ceiling,  No Masking ");

    EXPECT_EQ(text(w, "LabNote"), "Click on picture for details.");
    EXPECT_TRUE(shown(w, "LabArea"));
    // The divisor 1 fits the open layout this fixture opens with, where the circles are whole. The
    // label is shown because both radii stay below 100 ft.
    EXPECT_EQ(text(w, "DatArea"),
              formatNumber(radius::AreaReduction(R(3), R(4), 1), "##0"));
    EXPECT_TRUE(shown(w, "LabOver"));
    // The note quotes the design's own 72 in, although the search worked with panels cut to 60.
    EXPECT_EQ(text(w, "LabOver"), radius::overSixtyNote(72));
    // The design is as it was, but for the radii.
    EXPECT_EQ(d.SeparatingPanelHeight, 72);
    EXPECT_EQ(d.ListenerX, 36);
}

TEST(RadiusWindow, LayoutWithItsCircles) {
    // The circles column includes the arcs, so type 5 has four in all, three of them arcs and one
    // closed. The wall boxes match the number of walls that the layout gives for each type.
    struct Case { int type; size_t circles; size_t arcs; size_t wallBoxes; } cases[] = {
        {1, 5, 0, 0}, {2, 5, 0, 1}, {3, 5, 0, 2}, {4, 5, 0, 1}, {5, 4, 3, 4},
    };
    for (const auto &c : cases) {
        RadiusFixture f(c.type);
        RadiusD *w = f.open();
        const auto &steps = w->layout().drawing();
        std::vector<Primitive> ellipses, arcs, boxes;
        for (const Primitive &p : steps) {
            if (p.kind == Primitive::Ellipse) ellipses.push_back(p);
            if (p.kind == Primitive::Arc) arcs.push_back(p);
            if (p.kind == Primitive::Box) boxes.push_back(p);
        }
        // The talker's dot, then the circles in their order; the arcs of the enclosed pair.
        ASSERT_EQ(ellipses.size() + arcs.size(), 1 + c.circles) << c.type;
        EXPECT_EQ(arcs.size(), c.arcs) << c.type;
        EXPECT_EQ(boxes.size(), c.wallBoxes) << c.type;
        if (c.wallBoxes > 0) {
            // The enclosed pair's walls lie under the circles; the other walls over them.
            const auto firstWall = std::find_if(steps.begin(), steps.end(),
                                                [](const Primitive &p) { return p.kind == Primitive::Box; });
            // The pen width of 2 tells the circles from the talker's dot, which would otherwise be
            // found first.
            const auto firstCircle = std::find_if(steps.begin(), steps.end(), [](const Primitive &p) {
                return (p.kind == Primitive::Ellipse || p.kind == Primitive::Arc) && p.width == 2;
            });
            EXPECT_EQ(firstWall < firstCircle, c.type == 5) << c.type;
        }
        EXPECT_FLOAT_EQ(ellipses[0].radius, 15) << "the talker";
        EXPECT_EQ(ellipses[0].fill, FillPattern::Solid);
        // The layout is worked out again from the design as the window left it, with the new
        // radii, so the drawn dot can be compared with the calculated one.
        const auto L = radius::layoutFor(f.program.design, f.program.constants.Colors);
        ASSERT_TRUE(L.has_value());
        EXPECT_EQ(ellipses[0].x1, L->talkerX);
        EXPECT_EQ(ellipses[0].y1, L->talkerY);
        if (c.type == 1) {
            const Rgb colours[5] = {{0, 255, 255}, {255, 255, 255}, f.program.constants.Colors.LightRedColor,
                                    {255, 255, 0}, f.program.constants.Colors.LightGreenColor};
            const FillPattern fills[5] = {FillPattern::Transparent, FillPattern::Transparent,
                                          FillPattern::Transparent, FillPattern::DownwardDiagonal,
                                          FillPattern::UpwardDiagonal};
            // The scenarios in drawing order, used to look up the radius that each ellipse must
            // have: the first circle after the dot is scenario 5, the next is scenario 1.
            const int scenarios[5] = {5, 1, 2, 3, 4};
            for (size_t k = 0; k < 5; ++k) {
                const Primitive &circle = ellipses[k + 1];
                EXPECT_EQ(circle.color, colours[k]) << k;
                EXPECT_EQ(circle.fill, fills[k]) << k;
                EXPECT_EQ(circle.width, 2) << k;
                EXPECT_FLOAT_EQ(circle.radius, f.program.design.DistractionRadius(scenarios[k])) << k;
            }
            EXPECT_EQ(w->layout().scale().left, -600);
        }
    }
}

TEST(RadiusWindow, RadiiBeyondOneHundredFeet) {
    // At -40 dB there is next to no sound to cover the talker, so no step becomes private and the
    // search runs past 1200 in. The first case keeps the masking at 30 dB, so only the background
    // note appears; in the second both radii pass the limit.
    struct Case { const char *name; float background, masking; std::string note; } cases[] = {
        {"background radius", -40, 30, "The Background Radius of Distraction was greater than 100 feet."},
        {"both radii", -40, -40,
         "The Background Radius of Distraction was greater than 100 feet.\n"
         "The Masking Radius of Distraction was greater than 100 feet."},
    };
    for (const auto &c : cases) {
        RadiusFixture f;
        f.program.design.ModelBackground.fill(22, 39, c.background);
        f.program.design.ModelMasking.fill(22, 39, c.masking);
        RadiusD *w = f.open();
        EXPECT_GE(f.program.design.DistractionRadius(3), 1200) << c.name;
        // The note about the limit takes the place of the hint to click on the picture, and the
        // freed area is hidden along with its label.
        EXPECT_EQ(text(w, "LabNote"), c.note) << c.name;
        EXPECT_FALSE(shown(w, "LabArea")) << c.name;
        EXPECT_FALSE(shown(w, "DatArea")) << c.name;
    }
}

TEST(RadiusWindow, ClosedOfficesShowOnlyTheFirstNote) {
    RadiusFixture f;
    // Type 9 has no open-plan layout, so the window opens without a drawing and its radius and
    // level labels stay empty.
    f.program.design.OfficeType = 9;
    f.program.design.OfficeClass = 6;
    // Filled with a known value so that the last check can show that no search ran and the
    // design's radii were left alone.
    f.program.design.DistractionRadius.fill(240);
    RadiusD *w = f.open();
    EXPECT_EQ(text(w, "LabNote"), "Radius is distance at which listeners are not distracted by talker.");
    EXPECT_TRUE(w->layout().drawing().empty());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(text(w, ("DatRadius" + std::to_string(k)).c_str()), "");
        EXPECT_EQ(text(w, ("datdB" + std::to_string(k)).c_str()), "");
    }
    EXPECT_EQ(f.program.design.DistractionRadius(1), 240);
}

TEST(RadiusWindow, DetailsOnAClickOfThePicture) {
    RadiusFixture f;
    RadiusD *w = f.open();
    auto *frame = w->findChild<QGroupBox *>("FramInfo");
    EXPECT_FALSE(frame->isVisible());
    // The frame opens with a click on the picture and closes with a click on itself. Its height
    // follows the length of the text, while its width is fixed at 4600 twips.
    QTest::mouseClick(w->findChild<QWidget *>("PicPriv"), Qt::LeftButton);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->title(), "Radius of Distraction");
    const std::string details = radius::detailsText(f.program.design.DistractionRadius);
    EXPECT_EQ(text(w, "LabInfo"), details);
    EXPECT_EQ(frame->height(), twipsToPixels(radius::detailsFrameHeight(details)));
    EXPECT_EQ(frame->width(), twipsToPixels(4600));
    QTest::mouseClick(frame, Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
}

TEST(RadiusWindow, DoneAndTheCloseBoxCommitTheStepAndOfferToSave) {
    // Done and the close box ask the same question. Yes saves and closes, No closes without a
    // file, and Cancel keeps the window open and the main window disabled.
    struct Case { const char *name; bool byDone; MsgAnswer answer; bool closes, saved; } cases[] = {
        {"Done, Yes", true, MsgAnswer::Yes, true, true},
        {"close box, No", false, MsgAnswer::No, true, false},
        {"Done, Cancel", true, MsgAnswer::Cancel, false, false},
    };
    for (const auto &c : cases) {
        RadiusFixture f;
        RadiusD *w = f.open();
        // This must be a copy, because it is compared with the live design after the window has
        // acted.
        const auto radii = f.program.design.DistractionRadius;
        // The answer has to be queued before the click, since the question is asked while the
        // click is being handled.
        f.ui.messages.answers = {c.answer};
        if (c.byDone)
            w->findChild<QPushButton *>("CmdDone")->click();
        else
            w->close();
        // Lets the closing finish before the test looks for the window.
        QApplication::processEvents();
        ASSERT_EQ(f.ui.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(f.ui.messages.shown[0].text, "Save results to PAIR.DSG?");
        EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
        EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
        // The step is set before the question is answered, so it is 6 even after No or Cancel.
        // Only the file depends on the answer.
        EXPECT_EQ(f.program.design.ModelingStep, 6) << c.name;
        EXPECT_EQ(f.program.design.DistractionRadius, radii) << c.name;
        EXPECT_EQ(f.folder.exists("PAIR.DSG"), c.saved) << c.name;
        EXPECT_EQ(openWindow("RadiusD") == nullptr, c.closes) << c.name;
        EXPECT_EQ(f.ui.mainWindow.enabled, c.closes) << c.name;
    }
}

TEST(RadiusWindow, CancelAsksAndKeepsTheRadiiWithoutTheStep) {
    RadiusFixture f;
    RadiusD *w = f.open();
    const auto radii = f.program.design.DistractionRadius;
    // The answers are used in order: Cancel for the first click, which leaves the window open, and
    // Ok for the second, which closes it.
    f.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    w->findChild<QPushButton *>("CmdCancel")->click();
    QApplication::processEvents();
    ASSERT_NE(openWindow("RadiusD"), nullptr) << "Cancel in the question keeps the window";
    w->findChild<QPushButton *>("CmdCancel")->click();
    QApplication::processEvents();
    EXPECT_EQ(openWindow("RadiusD"), nullptr);
    ASSERT_EQ(f.ui.messages.shown.size(), 2u);
    for (const auto &box : f.ui.messages.shown) {
        EXPECT_EQ(box.text, "Ok to exit without saving changes?");
        EXPECT_EQ(box.title, "No Change");
        EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    }
    // Unlike Done, Cancel leaves the step as it was. The radii stay all the same, because they
    // were written when the window opened and this way out does not take them back.
    EXPECT_EQ(f.program.design.ModelingStep, 8);
    EXPECT_EQ(f.program.design.DistractionRadius, radii);
    EXPECT_FALSE(f.folder.exists("PAIR.DSG"));
    // One call on opening and one on closing: the question answered with Cancel must not enable
    // the main window in between.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(RadiusWindow, PrtFormPrintsTheWindowAndEmptiesTheNote) {
    RadiusFixture f;
    RadiusD *w = f.open();
    w->findChild<QPushButton *>("CmdPrtScr")->click();
    // The whole window goes out as a single picture, and the document must be ended after it. The
    // note is empty afterwards and stays so.
    EXPECT_EQ(f.printer.only(PrintOp::Picture).size(), 1u);
    EXPECT_EQ(f.printer.ops.back().kind, PrintOp::EndDoc);
    EXPECT_EQ(text(w, "LabNote"), "");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

// The share of an image's pixels of a colour.
double shareOf(const QImage &img, Rgb colour) {
    // The mask drops the alpha byte on both sides, so pixels are compared by colour alone. The
    // image must not be empty, because the count is divided by its area.
    const QRgb c = qRgb(colour.r, colour.g, colour.b) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == c;
    return static_cast<double>(n) / (img.width() * img.height());
}

// The floor under the layout, lines 5 in apart, keeps its dotted texture on a screen scaled by
// 1.25, 1.5 or 2: as large a share of it shows the black between its lines as at its laid-out
// size.
TEST(RadiusWindow, TheFloorKeepsItsTextureAtEveryScreenScale) {
    RadiusFixture f;
    RadiusD *w = f.open();
    ASSERT_NE(w, nullptr);
    const Picture &layout = w->layout();
    const Rgb floorColour = f.program.constants.Colors.FloorColor;
    // The floor alone, as the window draws it.
    Picture floor("PicFloor");
    // The copy takes over the laid-out size and the texture setting, because the rendering depends
    // on them; otherwise the test would measure a different floor from the one the window shows.
    floor.LayoutWidthTwips = layout.LayoutWidthTwips;
    floor.LayoutHeightTwips = layout.LayoutHeightTwips;
    floor.LinesMakeTexture = layout.LinesMakeTexture;
    const PictureScale &s = layout.scale();
    // The scale is kept as a corner with width and height, but setScale takes two opposite
    // corners, so the far corner is added up here.
    floor.setScale(s.left, s.top, s.left + s.width, s.top + s.height);
    // Only lines in the floor colour are copied. Panels, dots and circles would cover part of the
    // floor and change the share of black.
    for (const Primitive &p : layout.drawing())
        if (p.kind == Primitive::Line && p.color == floorColour) floor.line(p.x1, p.y1, p.x2, p.y2, floorColour);
    ASSERT_FALSE(floor.drawing().empty());

    const QSize laidOut(twipsToPixels(5000), twipsToPixels(5000));
    const double dots = shareOf(renderView(floor, laidOut, nullptr), Rgb{0, 0, 0});
    // Guards the loop below: if the floor had no black at all, every scale would compare zero with
    // zero and pass.
    ASSERT_GT(dots, 0.02) << "a dotted floor";
    for (const double scale : {1.25, 1.5, 2.0}) {
        const QImage shown = renderView(floor, (QSizeF(laidOut) * scale).toSize(), nullptr);
        // The shares may differ by one hundredth of the image, which leaves room for lines falling
        // on different pixels but not for a texture that closes up or opens out.
        EXPECT_NEAR(shareOf(shown, Rgb{0, 0, 0}), dots, 0.01) << scale;
    }
}

}  // namespace
}  // namespace calyx::test::costradius
