// The sound-attenuation window's pictures as recorded: the office redrawn for a design, the
// rays of a pair and the spectrum graph.

#include <gtest/gtest.h>

#include <algorithm>

#include "analyses/AnalysisViews.h"
#include "core/Utilities.h"
#include "pathmodel/Designs.h"

namespace calyx::test {
namespace {

using analyses::PlanOrigins;

// Holds one set of views with the design, working copy and plan origins they are drawn from. A
// test changes the inputs, calls redraw and then inspects the recorded primitives, so nothing is
// shown on a screen.
struct ViewsTest : ::testing::Test {
    AnalysisViews v;
    DesignRecord d = officeTypeDesign(1);
    TempDesignRecord temp;
    PlanOrigins o;
    const Palette &colors = fixtureConstants().Colors;

    // The origins depend on the office type and the talker's length, so they are worked out again
    // before drawing. Tests that use them in expected positions must read them after this call.
    void redraw() {
        GetPlanOrigins(d.OfficeType, d.TalkerLength, o);
        RedrawViews(v, d, temp, o, colors);
    }
    // Coordinates are narrowed to float so they can be compared exactly with the recorded ones.
    // The corners must also come in the order drawn: the same box given from its opposite corner
    // is not found.
    static bool hasBox(const Picture &p, double x1, double y1, double x2, double y2, Rgb c) {
        return std::any_of(p.drawing().begin(), p.drawing().end(), [&](const Primitive &q) {
            return q.kind == Primitive::Box && q.color == c && q.x1 == float(x1) && q.y1 == float(y1) &&
                   q.x2 == float(x2) && q.y2 == float(y2);
        });
    }
    // Counts by kind and colour alone, wherever the primitives lie.
    static int count(const Picture &p, Primitive::Kind kind, Rgb c) {
        return static_cast<int>(std::count_if(p.drawing().begin(), p.drawing().end(), [&](const Primitive &q) {
            return q.kind == kind && q.color == c;
        }));
    }
};

// A scale is given as left, top, width and height. The negative heights make y grow upwards: the
// elevation runs from 156 at the top to 0, and the graph from 60 to 0 over bands 22 to 39.
TEST_F(ViewsTest, ScalesOfTheThreePictures) {
    EXPECT_EQ(v.PicPlan.scale(), (PictureScale{0, 0, 312, 192}));
    EXPECT_EQ(v.PicVert.scale(), (PictureScale{0, 156, 312, -156}));
    EXPECT_EQ(v.PicSpec.scale(), (PictureScale{22, 60, 17, -60}));
}

TEST_F(ViewsTest, HallWallFollowsTheWorkingCopy) {
    d = officeTypeDesign(12);
    d.HallWallPosition = 120;
    // The wall's position comes from the design, but whether it is drawn comes from the working
    // copy. Only this flag changes between the two redraws.
    temp.TempHallWall = 1;
    redraw();
    EXPECT_TRUE(hasBox(v.PicPlan, 0, 124, 312, 128, colors.WallEdgeColor));
    temp.TempHallWall = 0;
    redraw();
    // The box from the first redraw must be gone, so a redraw has to start the plan afresh instead
    // of adding to it.
    EXPECT_FALSE(hasBox(v.PicPlan, 0, 124, 312, 128, colors.WallEdgeColor));
}

TEST_F(ViewsTest, SuspendedCeilingByHeightAndNRC) {
    struct Case {
        long suspended, structural;
        float nrc;
        bool drawn;
        double y1, y2;
        bool ceilingColour;
    };
    // The ceiling is a band 4 thick. At 130 it would reach 134, past the structure at 132, so it
    // is moved down to 128 to 132. At 152 it would end at 156, the top of the view, and is left
    // out.
    const Case cases[] = {
        {108, 132, 0.85f, true, 108, 112, true},
        {108, 132, 0.8f, true, 108, 112, false},   // exactly 0.8 stays grey
        {130, 132, 0.9f, true, 128, 132, true},    // less than 4 in under the structure
        {152, 160, 0.9f, false, 0, 0, true},       // at the top of the view
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suspended);
        d.SuspendedHeight = c.suspended;
        d.StructuralHeight = c.structural;
        d.CeilingNRC = c.nrc;
        redraw();
        const Rgb colour = c.ceilingColour ? colors.CeilingColor : colors.LightGreyColor;
        EXPECT_EQ(count(v.PicVert, Primitive::Box, colour) == 1, c.drawn);
        if (c.drawn) {
            EXPECT_TRUE(hasBox(v.PicVert, 0, c.y1, 312, c.y2, colour));
        }
        // The structure fills the space from its height to the top of the view. For a height of
        // 160 the box still runs between 160 and 156, with its first corner beyond the view.
        EXPECT_TRUE(hasBox(v.PicVert, 0, c.structural, 312, 156, colors.StructureColor));
    }
}

TEST_F(ViewsTest, BookShelvesOnTallSeparatingPanelsOnly) {
    d = officeTypeDesign(3);  // book shelves, right panels 60
    struct Case {
        Integer separating;
        int shelves;
        double top;
    };
    // No shelves are drawn at 50, and the top follows the panel at 56 and 66 but stops at 70 for a
    // panel of 90.
    for (const Case &c : {Case{50, 0, 0}, Case{56, 2, 56}, Case{66, 2, 66}, Case{90, 2, 70}}) {
        SCOPED_TRACE(c.separating);
        d.SeparatingPanelHeight = c.separating;
        redraw();
        EXPECT_EQ(count(v.PicVert, Primitive::Box, colors.BookShelfColor), c.shelves);
        EXPECT_EQ(count(v.PicPlan, Primitive::Box, colors.BookShelfColor), c.shelves);
        if (c.shelves) {
            // The shelf reaches down to the right panels' 60, at most 12. A top of 66 gives 6 and
            // a top of 70 gives 10, while 56 gives a box of no height that is still drawn and
            // counted.
            const double h = std::clamp(c.top - 60.0, 0.0, 12.0);
            EXPECT_TRUE(hasBox(v.PicVert, o.SeparatorX - 12, c.top, o.SeparatorX, c.top - h,
                               colors.BookShelfColor));
        }
    }
}

TEST_F(ViewsTest, ElevationMarkerShowsOnlyAboveTheNearPanel) {
    struct Case {
        long mouth;
        double visible;
    };
    // Near panel 60: the marker spans the mouth +- 6 in.
    for (const Case &c : {Case{54, 0}, Case{53, 0}, Case{58, 4}, Case{66, 12}, Case{70, 12}}) {
        d.TalkerHeight = c.mouth;
        d.TalkerRightPanelHeight = 60;
        redraw();
        EXPECT_EQ(v.PicTalkVert->Height, c.visible) << c.mouth;
        // The top stays at the mouth plus 6 even when nothing of the marker is visible. Only the
        // height is cut.
        EXPECT_EQ(v.PicTalkVert->Top, c.mouth + 6);
    }
}

TEST_F(ViewsTest, MarkersFixtureAndGrillesArePlaced) {
    d = officeTypeDesign(9);  // grilles at (48, 24) and (48, 72)
    d.LightFixture = true;
    d.LightType = 3;
    d.LightX = -20;
    d.LightY = 48;
    d.TalkerFacing = 3;
    d.ListenerFacing = 5;
    redraw();
    // Plan markers centred on the people, 10 in across.
    EXPECT_EQ(v.PicTalkPlan->Left, o.SeparatorX - d.TalkerX - 5);
    EXPECT_EQ(v.PicTalkPlan->Top, o.TalkerSideY + d.TalkerY - 5);
    EXPECT_EQ(v.PicTalkPlan->PictureFile, "T90.bmp");
    EXPECT_EQ(v.PicTalkVert->PictureFile, "Vertaway.bmp");
    EXPECT_EQ(v.PicListPlan->PictureFile, "T00.bmp");
    EXPECT_EQ(v.PicListVert->PictureFile, "Vertrgt.bmp");
    // A pendant fixture is 6 high.
    EXPECT_EQ(v.PicLightPlan->PictureFile, "lgtpend.bmp");
    // The light's x is added to the separator's, so -20 lies on the talker's side. The talker's
    // own x is a distance and is subtracted.
    EXPECT_EQ(v.PicLightPlan->Left, o.SeparatorX - 20 - 24);
    EXPECT_EQ(v.PicLightPlan->Top, o.TalkerSideY + 48 - 3 - 6);
    EXPECT_EQ(v.PicLightPlan->Height, 6);
    EXPECT_EQ(v.PicLightVert->Top, d.SuspendedHeight + 6);
    EXPECT_TRUE(v.PicLightVert->Visible);
    EXPECT_EQ(v.PicTalkGrillePlan->Left, o.SeparatorX - 48 - 6);
    EXPECT_EQ(v.PicListGrillePlan->Left, o.SeparatorX2 + 48 - 12);
    EXPECT_EQ(v.PicListGrillePlan->Top, o.ListenerSideY + 72 - 12);
    EXPECT_EQ(v.PicTalkGrilleVert->Top, d.SuspendedHeight + 4);
    EXPECT_EQ(v.PicTalkGrillePlan->PictureFile, "Grille.bmp");
    EXPECT_EQ(v.PicWS, "WS09.bmp");

    // The markers were visible after the first redraw, so this one has to hide them and not merely
    // skip placing them.
    d.LightFixture = false;
    d.Grilles = false;
    redraw();
    EXPECT_FALSE(v.PicLightPlan->Visible || v.PicLightVert->Visible);
    EXPECT_FALSE(v.PicTalkGrillePlan->Visible || v.PicListGrilleVert->Visible);
}

// The flag chooses between the plan picture and the elevation picture. The codes 0 and 9 and
// office type 13 lie outside the tables and give an empty name instead of an error.
TEST_F(ViewsTest, FacingPicturesByCode) {
    EXPECT_EQ(talkerFacingPicture(1, false), "T00.bmp");
    EXPECT_EQ(talkerFacingPicture(8, true), "Vertrgt.bmp");
    EXPECT_EQ(listenerFacingPicture(1, false), "T180.bmp");
    EXPECT_EQ(listenerFacingPicture(4, true), "Vertrgt.bmp");
    EXPECT_EQ(talkerFacingPicture(0, false), "");
    EXPECT_EQ(listenerFacingPicture(9, true), "");
    EXPECT_EQ(OfficeTypePicture(13), "");
}

TEST_F(ViewsTest, BoundingWallsAndDoors) {
    d = officeTypeDesign(5);  // walls on three sides
    d.BoundingWalls = 4;
    redraw();
    // The rear wall starts 4 beyond the end of the listener's office, so its position follows from
    // the listener's length.
    const double rear = o.SeparatorX2 + d.ListenerLength;
    EXPECT_TRUE(hasBox(v.PicPlan, 0, 0, 312, 4, colors.WallEdgeColor));
    EXPECT_TRUE(hasBox(v.PicPlan, 0, 0, 4, 192, colors.WallEdgeColor));
    EXPECT_TRUE(hasBox(v.PicPlan, rear + 4, 0, rear + 8, 192, colors.WallEdgeColor));

    d = officeTypeDesign(9);
    d.TalkerDoor = kDoorClosed;
    d.ListenerDoor = kDoorOpen;
    redraw();
    const double y = o.TalkerSideY + d.TalkerWidth;
    // Both doors are 36 wide and lie on the office's side line. A closed door takes the panel
    // colour, while an open one is painted in the floor colour and so appears as a gap.
    EXPECT_TRUE(hasBox(v.PicPlan, o.SeparatorX - 12 - 36, y, o.SeparatorX - 12, y + 4, colors.PanelEdgeColor));
    EXPECT_TRUE(hasBox(v.PicPlan, o.SeparatorX2 + 24, y, o.SeparatorX2 + 60, y + 4, colors.FloorColor));
}

TEST_F(ViewsTest, RaysAndSpectrumGraph) {
    PairRays rays;
    // A ray of n points is drawn as n - 1 lines, so the three plan points give two lines and the
    // two elevation points give one.
    rays.addPlan({{1, 2}, {3, 4}, {5, 6}});
    rays.addVert({{7, 8}, {9, 10}});
    DrawPairRays(v, rays);
    EXPECT_EQ(count(v.PicPlan, Primitive::Line, {255, 255, 255}), 2);
    ASSERT_EQ(count(v.PicVert, Primitive::Line, {100, 130, 130}), 1);
    EXPECT_EQ(v.PicVert.drawing().back().width, 2);
    // The rays are drawn 2 wide, but the picture's own pen width must be back at 1 for whatever is
    // drawn next.
    EXPECT_EQ(v.PicVert.DrawWidth, 1);

    DrawSpectrumGrid(v, colors);
    // This is a copy, taken before the spectra are added to the same picture.
    const auto grid = v.PicSpec.drawing();
    // Five level lines and one line for each of the 18 bands from 22 to 39.
    ASSERT_EQ(grid.size(), 5u + 18u);
    for (const Primitive &q : grid) {
        if (q.x1 != q.x2) continue;  // the level lines
        // Bands divisible by 3 get the heavier line: 24 is 2 wide and 22 is 1 wide.
        EXPECT_EQ(q.width, int(q.x1) % 3 == 0 ? 2 : 1) << q.x1;
        EXPECT_EQ(q.color, colors.GridColor);
    }
    PathSpeechLosses losses;
    losses(5) = 40;
    losses(6) = 70;  // not drawn
    BandSpectrum a, b;
    a.fill(40);
    b.fill(70);
    DrawPairSpectra(v, 5, losses, a, b, {0, 255, 255});
    // The 18 band levels are joined by 17 lines. The second spectrum, at 70, lies above the
    // graph's upper edge of 60 and adds none.
    EXPECT_EQ(count(v.PicSpec, Primitive::Line, {255, 255, 255}), 17);
    EXPECT_EQ(count(v.PicSpec, Primitive::Line, {0, 255, 255}), 0);
    DrawOverallSpectrum(v, a);
    EXPECT_EQ(count(v.PicSpec, Primitive::Line, {255, 255, 0}), 17);
}

}  // namespace
}  // namespace calyx::test
