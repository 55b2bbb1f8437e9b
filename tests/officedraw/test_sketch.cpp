// The oblique workstation sketch: projection, floor, hatched surfaces, doors, bounding walls
// and windows, book shelves.
#include "DrawingFixture.h"

namespace calyx::test {
namespace {

// Checks what single OfficeDrawing calls record into PicOffice, so no pixels are involved. SetUp
// brings the drawing to a known state, a test then calls drawing steps with explicit sizes, and
// the helpers turn sketch coordinates (length l, width w, height z) into the picture points to
// look for. Lengths and widths are inches times 0.75, so 120 in is passed as 90, while heights
// stay in inches.
struct Sketch : ::testing::Test {
    DrawingFixture f;
    // The same origin goes into the drawing calls and into P(), so drawn and expected points share
    // it. A bare 99 or 134 in a test is this origin.
    const Integer x0 = 99, y0 = 134;
    void SetUp() override {
        f.drawing.design = plainDesign(1);
        // Set before the three preparing calls, so whatever they derive uses this ceiling. The
        // door tests depend on it: a wall 96 in high reaches the ceiling and can take a door, one
        // of 95 cannot.
        f.drawing.design.TempSuspendedHeight = 96;
        f.drawing.SetSketchConstants();
        f.drawing.SetScales();
        f.drawing.PrepareSketch();
        // The exact line counts below need an empty record to start from.
        f.drawing.views.PicOffice.Cls();
    }
    DrawingDesign &d() { return f.drawing.design; }
    OfficeDrawing::Point P(float l, float w, float z) const { return OfficeDrawing::SketchPoint(x0, y0, l, w, z); }
    bool has(float l1, float w1, float z1, float l2, float w2, float z2, Rgb c) const {
        const auto a = P(l1, w1, z1), b = P(l2, w2, z2);
        return hasLine(f.sketch(), a.x, a.y, b.x, b.y, c);
    }
    // Heights of the lines of one colour that run between two sketch ends.
    std::vector<float> hatchHeights(float l1, float w1, float l2, float w2, Rgb c) const {
        std::vector<float> zs;
        for (const auto &p : f.sketch()) {
            if (!(p.color == c)) continue;
            const auto a = P(l1, w1, 0), b = P(l2, w2, 0);
            // Same ends lifted by z: equal x, and y shifted by the same amount.
            const float z = a.y - p.y1;
            if (near(p.x1, a.x) && near(p.x2, b.x) && near(b.y - p.y2, z)) zs.push_back(z);
        }
        return zs;
    }
};

// The four points fix x = x0 + l - w and y = y0 + 0.75 (l + w) - z, with y growing downward. For l
// = 0, w = 144 that gives 99 - 144 = -45 and 134 + 108 = 242. The last point shows that height is
// subtracted unscaled.
TEST_F(Sketch, ProjectionPutsLengthDownRightWidthDownLeftAndHeightUp) {
    EXPECT_TRUE(near(P(0, 0, 0).x, 99) && near(P(0, 0, 0).y, 134));
    EXPECT_TRUE(near(P(0, 144, 0).x, -45) && near(P(0, 144, 0).y, 242));
    EXPECT_TRUE(near(P(234, 0, 0).x, 333) && near(P(234, 0, 0).y, 309.5f));
    EXPECT_TRUE(near(P(10, 0, 30).y, 134 + 7.5f - 30));
}

TEST_F(Sketch, FloorIsTheWholePlanAreaHatchedOneUnitApart) {
    f.drawing.DrawSketchFloor(x0, y0);
    const auto floor = withColor(f.sketch(), f.pal().FloorColor);
    // Both ends are drawn: widths 0 to 144 in steps of one make 145 lines. The full floor is 312
    // by 192 in, or 234 by 144 sketch units.
    ASSERT_EQ(floor.size(), 145u);
    EXPECT_TRUE(has(0, 0, 0, 234, 0, 0, f.pal().FloorColor));      // far corner (99, 134)
    EXPECT_TRUE(has(0, 144, 0, 234, 144, 0, f.pal().FloorColor));  // left corner (-45, 242)
    EXPECT_EQ(floor.size(), f.sketch().size());
}

TEST_F(Sketch, PanelIsHatchedEvery075InchAndEdgedAtItsTop) {
    // Talker left panel, 60 in high, talker length 120 in (90 sketch units).
    f.drawing.DrawSketchPanel(1, x0, y0, 0, 60, 60, 60, 90, 72, 54, 0, f.pal().PanelColor, f.pal().LineColor);
    const auto zs = hatchHeights(0, 0, 90, 0, f.pal().PanelColor);
    // 60 / 0.75 = 80 steps, and one more line for the floor itself.
    ASSERT_EQ(zs.size(), 81u);
    for (size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(zs[i], 0.75f * i, 1e-3) << i;
    // The far end of the edge is P(90, 0, 60): x is 99 + 90 and y is 134 + 67.5 - 60, that is 134
    // + 7.5. This one line brings the total to 82.
    EXPECT_TRUE(hasLine(f.sketch(), 99, 134 - 60, 99 + 90, 134 + 7.5f, f.pal().LineColor));
    EXPECT_EQ(f.sketch().size(), 82u);
}

TEST_F(Sketch, SurfaceBelowTwoInchesIsAbsent) {
    // The other two heights stay at 60, so surface 5 is also shown to leave out its corner and gap
    // lines when its own top is below 2.
    for (Integer top : {0, 1})
        for (Integer surface = 1; surface <= 7; ++surface)
            f.drawing.DrawSketchPanel(surface, x0, y0, 0, top, 60, 60, 72, 72, 54, 0, f.pal().PanelColor,
                                      f.pal().LineColor);
    EXPECT_TRUE(f.sketch().empty());
}

TEST_F(Sketch, SurfaceEndsAndTheSeparatingPanelStopsAtTheGap) {
    const float tl = 72, ll = 60, wd = 54, g = 9;
    struct Case { Integer surface; float l1, w1, l2, w2; };
    // Surfaces 1 to 3 enclose the talker's side, 5 to 7 the listener's, and 4 separates them at l
    // = tl. Surface 4 ends at w = g, not at 0, which leaves the gap on the left open.
    const Case cases[] = {{1, 0, 0, tl, 0},      {2, 0, wd, 0, 0},         {3, 0, wd, tl, wd},
                          {4, tl, wd, tl, g},    {5, tl, 0, tl + ll, 0},   {6, tl, wd, tl + ll, wd},
                          {7, tl + ll, wd, tl + ll, 0}};
    for (const auto &c : cases) {
        f.drawing.views.PicOffice.Cls();
        f.drawing.DrawSketchPanel(c.surface, x0, y0, 0, 40, 40, 40, tl, ll, wd, g, f.pal().PanelColor,
                                  f.pal().LineColor);
        EXPECT_TRUE(has(c.l1, c.w1, 40, c.l2, c.w2, 40, f.pal().LineColor)) << c.surface;
        // 40 is not a multiple of 0.75, so the hatching stops at 53 x 0.75 = 39.75 with 54 lines,
        // while the edge line checked above lies at exactly 40.
        EXPECT_EQ(hatchHeights(c.l1, c.w1, c.l2, c.w2, f.pal().PanelColor).size(), 54u) << c.surface;
    }
    // Surface 5 also draws the corner at the separating line and the separating end at the gap.
    EXPECT_FALSE(f.sketch().empty());
    f.drawing.views.PicOffice.Cls();
    // Three different heights show which argument each line takes: the surface itself is 40 high,
    // the separating panel's end at the gap rises to 50 and the corner at the separating line to
    // 45.
    f.drawing.DrawSketchPanel(5, x0, y0, 0, 40, 50, 45, tl, ll, wd, g, f.pal().PanelColor, f.pal().LineColor);
    EXPECT_TRUE(has(tl, 0, 0, tl, 0, 45, f.pal().LineColor));
    EXPECT_TRUE(has(tl, g, 0, tl, g, 50, f.pal().LineColor));
}

TEST_F(Sketch, ClosedDoorLeafIsPaintedOverTheWall) {
    d().TempTalkerDoor = 2;
    d().TempTalkerDoorDistance = 24;
    f.drawing.SetSketchConstants();  // door distance 18 sketch units
    f.drawing.DrawSketchPanel(3, x0, y0, 0, 96, 96, 96, 90, 72, 54, 0, f.pal().WallColor, f.pal().LineColor);
    const auto wall = hatchHeights(0, 54, 90, 54, f.pal().WallColor);
    EXPECT_EQ(wall.size(), 129u);  // 0 to 96
    // The talker's door is measured back from the separating line: 90 - 18 = 72 is its near jamb,
    // and a leaf 27 units (36 in) wide puts the other at 45.
    const auto leaf = hatchHeights(45, 54, 72, 54, f.pal().DoorColor);
    // The leaf's hatching starts at the floor and takes the last multiple of 0.75 below the 86 in
    // head: 114 x 0.75 = 85.5, hence 115 lines.
    ASSERT_EQ(leaf.size(), 115u);  // 0 to 85.5
    EXPECT_EQ(leaf.back(), 85.5f);
    // The leaf comes after the wall's hatching, so it lies over it.
    size_t lastWall = 0, firstLeaf = f.sketch().size();
    // Later primitives paint over earlier ones, so comparing the last wall index with the first
    // leaf index proves that no wall line crosses the door.
    for (size_t i = 0; i < f.sketch().size(); ++i) {
        if (f.sketch()[i].color == f.pal().WallColor) lastWall = i;
        if (f.sketch()[i].color == f.pal().DoorColor) firstLeaf = std::min(firstLeaf, i);
    }
    EXPECT_LT(lastWall, firstLeaf);
    // The frame: two jambs and the head at 86 in.
    EXPECT_TRUE(has(45, 54, 0, 45, 54, 86, f.pal().LineColor));
    EXPECT_TRUE(has(72, 54, 0, 72, 54, 86, f.pal().LineColor));
    EXPECT_TRUE(has(45, 54, 86, 72, 54, 86, f.pal().LineColor));
    EXPECT_TRUE(has(0, 54, 96, 90, 54, 96, f.pal().LineColor));
}

TEST_F(Sketch, OpenDoorLeavesTheOpeningUnhatched) {
    d().TempTalkerDoor = 3;
    d().TempTalkerDoorDistance = 24;
    f.drawing.SetSketchConstants();
    f.drawing.DrawSketchPanel(3, x0, y0, 0, 96, 96, 96, 90, 72, 54, 0, f.pal().WallColor, f.pal().LineColor);
    // With an open door the wall is hatched in three pieces: full height on both sides of the
    // opening, and only above the head between the jambs.
    EXPECT_EQ(hatchHeights(0, 54, 45, 54, f.pal().WallColor).size(), 129u);
    EXPECT_EQ(hatchHeights(72, 54, 90, 54, f.pal().WallColor).size(), 129u);
    const auto above = hatchHeights(45, 54, 72, 54, f.pal().WallColor);
    ASSERT_FALSE(above.empty());
    // The piece over the door starts at the head itself, although 86 is not a multiple of 0.75 and
    // so not one of the heights hatched beside it.
    EXPECT_EQ(above.front(), 86.0f);
    EXPECT_TRUE(withColor(f.sketch(), f.pal().DoorColor).empty());
    EXPECT_TRUE(hatchHeights(0, 54, 90, 54, f.pal().WallColor).empty()) << "no line across the opening";
    EXPECT_TRUE(has(45, 54, 86, 72, 54, 86, f.pal().LineColor));
}

TEST_F(Sketch, ListenerDoorStandsBeyondTheSeparatingLine) {
    d().TempListenerDoor = 2;
    d().TempListenerDoorDistance = 12;
    f.drawing.SetSketchConstants();  // 9 sketch units
    f.drawing.DrawSketchPanel(6, x0, y0, 0, 96, 96, 96, 90, 72, 54, 0, f.pal().WallColor, f.pal().LineColor);
    // The listener's door is measured forward from the separating line: 90 + 9 = 99, and 27 units
    // of width end at 126.
    EXPECT_EQ(hatchHeights(99, 54, 126, 54, f.pal().DoorColor).size(), 115u);
    EXPECT_TRUE(has(99, 54, 0, 99, 54, 86, f.pal().LineColor));
    EXPECT_TRUE(has(126, 54, 0, 126, 54, 86, f.pal().LineColor));
}

TEST_F(Sketch, NoDoorInAWallBelowTheCeilingOrWithoutADoorCode) {
    d().TempTalkerDoor = 2;
    // One inch short of the ceiling is enough to suppress the door, even with the door code set.
    f.drawing.DrawSketchPanel(3, x0, y0, 0, 95, 95, 95, 90, 72, 54, 0, f.pal().WallColor, f.pal().LineColor);
    EXPECT_TRUE(withColor(f.sketch(), f.pal().DoorColor).empty());
    d().TempTalkerDoor = 1;
    f.drawing.DrawSketchPanel(3, x0, y0, 0, 96, 96, 96, 90, 72, 54, 0, f.pal().WallColor, f.pal().LineColor);
    EXPECT_TRUE(withColor(f.sketch(), f.pal().DoorColor).empty());
    // The record is not cleared between the two calls, so both walls count: 95 in gives 126 full
    // steps and 127 lines, 96 in gives 129.
    EXPECT_EQ(hatchHeights(0, 54, 90, 54, f.pal().WallColor).size(), 127u + 129u);
}

TEST_F(Sketch, FarWallWindowWithSillHeadAndMullions) {
    d().TempWindowWalls(2) = true;
    f.drawing.DrawSketchWall(2, x0, y0, 72, 72, 45);
    // Wall and window hatching both include the sill line at 36: 36 / 0.75 + 1 = 49 lines below
    // and 60 / 0.75 + 1 = 81 above.
    EXPECT_EQ(hatchHeights(0, 0, 234, 0, f.pal().WallColor).size(), 49u);     // 0 to 36
    EXPECT_EQ(hatchHeights(0, 0, 234, 0, f.pal().WindowColor).size(), 81u);   // 36 to 96
    std::vector<float> mullions;
    for (const auto &p : f.sketch()) {
        if (!(p.color == f.pal().WallEdgeColor)) continue;
        EXPECT_EQ(p.width, 3);
        if (near(p.x1, p.x2)) mullions.push_back(p.x1 - 99);  // l - w with w = 0
    }
    // Five equal panes over the 234 units of the far wall are 46.8 wide each, and both ends have
    // an upright, which makes six.
    const std::vector<float> want = {0, 46.8f, 93.6f, 140.4f, 187.2f, 234};
    ASSERT_EQ(mullions.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(mullions[i], want[i], 1e-3) << i;
    EXPECT_TRUE(has(0, 0, 36, 234, 0, 36, f.pal().WallEdgeColor));
    EXPECT_TRUE(has(0, 0, 96, 234, 0, 96, f.pal().WallEdgeColor));
    // The wide pen must be put back, because each later drawing step records the width in force at
    // that moment.
    EXPECT_EQ(f.drawing.views.PicOffice.DrawWidth, 1);
}

TEST_F(Sketch, BoundingWallsRunTheFullFloor) {
    struct Case { Integer wall; float l1, w1, l2, w2; };
    // The third wall stands at the end of both offices, 72 + 78 = 150, and the fourth at the width
    // given as the last argument, 45. Each wall is hatching only, without edge lines, so the
    // record holds exactly its 129 lines.
    const Case cases[] = {{1, 0, 0, 0, 144}, {2, 0, 0, 234, 0}, {3, 150, 0, 150, 144}, {4, 0, 45, 234, 45}};
    for (const auto &c : cases) {
        f.drawing.views.PicOffice.Cls();
        f.drawing.DrawSketchWall(c.wall, x0, y0, 72, 78, 45);
        EXPECT_EQ(hatchHeights(c.l1, c.w1, c.l2, c.w2, f.pal().WallColor).size(), 129u) << c.wall;
        EXPECT_EQ(f.sketch().size(), 129u) << c.wall;
    }
    f.drawing.views.PicOffice.Cls();
    // Numbers outside 1 to 4 draw nothing.
    f.drawing.DrawSketchWall(5, x0, y0, 72, 78, 45);
    f.drawing.DrawSketchWall(0, x0, y0, 72, 78, 45);
    EXPECT_TRUE(f.sketch().empty());
}

TEST_F(Sketch, BookShelvesTopAt70OrThePanelHeight) {
    d().TempBookShelves = true;
    struct Case { Integer wallHeight, panel; float top; };  // top -1: no shelf
    // The shelf top is the height passed in, capped at 70. The first case keeps the panel in the
    // design at 40 while passing 96, which shows that the argument decides. At 56 there is still a
    // shelf, at 50 none.
    const Case cases[] = {{96, 40, 70}, {71, 71, 70}, {70, 70, 70}, {64, 64, 64}, {56, 56, 56}, {50, 50, -1}};
    for (const auto &c : cases) {
        d().TempPanelHeights(4) = c.panel;
        for (int side = 0; side < 2; ++side) {
            f.drawing.views.PicOffice.Cls();
            if (side == 0) f.drawing.DrawTalkerBookShelf(true, x0, y0, c.wallHeight, 72, 54, 9);
            else f.drawing.DrawListenerBookShelf(true, x0, y0, c.wallHeight, 72, 54, 9);
            if (c.top < 0) {
                EXPECT_TRUE(f.sketch().empty()) << c.wallHeight;
                continue;
            }
            // The first line of the top face runs along the separating panel's top edge.
            ASSERT_FALSE(f.sketch().empty());
            const auto a = P(72, 54, c.top), g = P(72, 9, c.top);
            const Primitive &first = f.sketch().front();
            EXPECT_TRUE(near(first.x1, a.x) && near(first.y1, a.y)) << c.wallHeight << " side " << side;
            EXPECT_TRUE(near(first.x2, g.x) && near(first.y2, g.y)) << c.wallHeight;
            EXPECT_EQ(first.color, f.pal().BookShelfColor);
        }
    }
    f.drawing.views.PicOffice.Cls();
    // The flag passed in decides here too: the design still asks for shelves, yet false draws
    // nothing.
    f.drawing.DrawTalkerBookShelf(false, x0, y0, 96, 72, 54, 9);
    f.drawing.DrawListenerBookShelf(false, x0, y0, 96, 72, 54, 9);
    EXPECT_TRUE(f.sketch().empty());
}

TEST_F(Sketch, ShelfFacesAndEdges) {
    d().TempPanelHeights(4) = 64;
    f.drawing.DrawTalkerBookShelf(true, x0, y0, 64, 72, 54, 9);
    const auto a = P(72, 54, 64), g = P(72, 9, 64);
    EXPECT_EQ(withColor(f.sketch(), f.pal().BookShelfColor).size(), 37u + 49u);
    // The talker's shelf goes up and to the left of the panel's top edge, by 9 each way.
    EXPECT_TRUE(hasLine(f.sketch(), a.x - 9, a.y - 9, g.x - 9, g.y - 9, f.pal().LineColor));
    // This edge lies 12 below the shelf's outer top corner, at -9 + 12 = 3, and runs back to the
    // panel with the sketch's slope of 0.75: 9 units across lower it by 6.75, to 9.75.
    EXPECT_TRUE(hasLine(f.sketch(), a.x - 9, a.y + 3, a.x, a.y + 9.75f, f.pal().BookShelfColor));
    f.drawing.views.PicOffice.Cls();
    f.drawing.DrawListenerBookShelf(true, x0, y0, 64, 72, 54, 9);
    EXPECT_EQ(withColor(f.sketch(), f.pal().BookShelfColor).size(), 19u + 25u + 49u);
    const Rgb k = f.pal().LineColor;
    EXPECT_TRUE(hasLine(f.sketch(), a.x, a.y, g.x, g.y, k));
    EXPECT_TRUE(hasLine(f.sketch(), a.x + 9, a.y + 9, g.x + 9, g.y + 9, k));
    // The listener's shelf comes down and to the right instead. Its front face hangs 12 below the
    // outer top edge, which takes the offset from 9 to 21.
    EXPECT_TRUE(hasLine(f.sketch(), a.x + 9, a.y + 21, g.x + 9, g.y + 21, k));
    EXPECT_TRUE(hasLine(f.sketch(), g.x + 9, g.y + 9, g.x + 9, g.y + 21, k));
    EXPECT_TRUE(hasLine(f.sketch(), g.x, g.y, g.x + 9, g.y + 9, k));
}

TEST_F(Sketch, TalkerShelfLiesUnderTheSeparatingPanelAndListenerShelfOverIt) {
    d().TempBookShelves = true;
    d().TempPanelHeights(4) = 64;
    const Rgb fill = f.pal().PanelColor, edge = f.pal().LineColor;
    // The surfaces go in ascending order, and DrawSketchPanel adds the shelves itself because the
    // design asks for them. That order gives the sketch its depth.
    for (Integer k = 1; k <= 7; ++k)
        f.drawing.DrawSketchPanel(k, x0, y0, 0, d().TempPanelHeights(k), 64, 60, 72, 72, 54, 9, fill, edge);
    size_t talkerShelf = 0, separating = 0, listenerShelf = 0;
    const auto sepBottom = P(72, 54, 0);
    for (size_t i = 0; i < f.sketch().size(); ++i) {
        const Primitive &p = f.sketch()[i];
        // Index 0 means not found yet. The first shelf line is taken as the talker's. Shelf lines
        // met once the separating panel has begun move listenerShelf on, so it ends at the last of
        // them.
        if (p.color == f.pal().BookShelfColor && !talkerShelf) talkerShelf = i;
        else if (p.color == f.pal().BookShelfColor && separating) listenerShelf = i;
        // Surface 6 starts at the same floor corner as surface 4, so only the first match is kept.
        if (p.color == fill && !separating && near(p.x1, sepBottom.x) && near(p.y1, sepBottom.y)) separating = i;
    }
    EXPECT_LT(talkerShelf, separating);
    EXPECT_LT(separating, listenerShelf);
}

}  // namespace
}  // namespace calyx::test
