// The drawings of the twelve office types: plan bars, elevation rectangles, walls, wall
// options, sketch corners, and switching from one type to another.
#include <map>
#include <sstream>

#include "DrawingFixture.h"

namespace calyx::test {
namespace {

// Expected placement of a child picture in the units of its view. A negative field is not
// compared, whereas 0 is a real expected value, as in the walls that start at the view's corner.
struct Geometry { double left, top, width, height; };

void expectGeometry(DrawingFixture &f, const char *name, Geometry g) {
    // A hidden picture fails here even if its placement is right, so a listed geometry also states
    // that the picture shows.
    const Picture &p = f.pic(name);
    EXPECT_TRUE(p.Visible) << name;
    if (g.left >= 0) {
        EXPECT_EQ(p.Left, g.left) << name;
    }
    if (g.top >= 0) {
        EXPECT_EQ(p.Top, g.top) << name;
    }
    if (g.width >= 0) {
        EXPECT_EQ(p.Width, g.width) << name;
    }
    if (g.height >= 0) {
        EXPECT_EQ(p.Height, g.height) << name;
    }
}

TEST(OfficeTypes, Type3PlanBarsAndElevationRectangles) {
    DrawingFixture f;
    DrawingDesign d = plainDesign(3);
    // The expected numbers follow from these inches and from bars 4 thick. Across: left wall 0 to
    // 4, rear bar to 8, talker's side to 8 + 96 = 104, separating bar to 108, listener's side to
    // 204, last bar to 208.
    d.TempTalkerLength = 96, d.TempListenerLength = 96, d.TempTalkerWidth = 72, d.TempLeftGapWidth = 12;
    f.show(d);
    expectGeometry(f, "PicPan(1)", {8, 4, 96, 4});
    // Across the width the far wall takes 0 to 4 and the far bars 4 to 8. The clear width of 72
    // then ends at 80, where the near bars begin, so this bar is 4 + 72 + 4 = 80 long.
    expectGeometry(f, "PicPan(2)", {4, 4, 4, 80});
    expectGeometry(f, "PicPan(3)", {8, 80, 96, 4});
    // The gap of 12 comes off the far end: the bar starts at 4 + 12 = 16 and is 80 - 12 = 68 long,
    // so it still ends at 84.
    expectGeometry(f, "PicPan(4)", {104, 16, 4, 68});
    expectGeometry(f, "PicPan(5)", {108, 4, 96, 4});
    expectGeometry(f, "PicPan(6)", {108, 80, 96, 4});
    expectGeometry(f, "PicPan(7)", {204, 4, 4, 80});
    expectGeometry(f, "PicWall(1)", {0, 0, 4, 192});
    // The left wall already covers the corner, so the far wall starts at 4 and is 312 - 4 = 308
    // long.
    expectGeometry(f, "PicWall(2)", {4, 0, 308, 4});
    EXPECT_FALSE(f.pic("PicWall(3)").Visible);
    EXPECT_FALSE(f.pic("PicWall(4)").Visible);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(f.pic("PicPan(" + std::to_string(k) + ")").BackColor, f.pal().PanelEdgeColor);
    // In the elevation Top is the height above the floor, since its scale runs upward. A panel 60
    // in high therefore has Top 60 and Height 60.
    expectGeometry(f, "PicVPan(1)", {8, 60, 96, 60});
    expectGeometry(f, "PicVPan(3)", {8, 60, 96, 60});
    expectGeometry(f, "PicVPan(2)", {4, 60, 4, 60});
    expectGeometry(f, "PicVPan(4)", {104, 60, 4, 60});
    expectGeometry(f, "PicVPan(5)", {108, 60, 96, 60});
    expectGeometry(f, "PicVPan(7)", {204, 60, 4, 60});
    EXPECT_EQ(f.pic("PicVPan(1)").BackColor, f.pal().PanelColor);
    // Panels seen face-on take the panel colour, those seen edge-on the edge colour.
    EXPECT_EQ(f.pic("PicVPan(4)").BackColor, f.pal().PanelEdgeColor);
    // Walls to the ceiling: the left wall edge-on, the far wall face-on.
    expectGeometry(f, "PicVWall(1)", {0, 108, 4, 108});
    expectGeometry(f, "PicVWall(2)", {4, 108, 308, 108});
    EXPECT_FALSE(f.pic("PicVWall(3)").Visible);
    // The negative height turns the axis round: 108 at the top of the wall picture and 0 at the
    // floor.
    EXPECT_EQ(f.pic("PicVWall(2)").scale(), (PictureScale{4, 108, 304, -108}));
}

TEST(OfficeTypes, Type11ClosedListenerOffice) {
    DrawingFixture f;
    DrawingDesign d = plainDesign(11);
    d.TempTalkerLength = 96, d.TempListenerLength = 120, d.TempTalkerWidth = 72;
    d.TempSuspendedHeight = 108;
    // Only the listener's side is closed in this type, so this code has to bring up the listener's
    // door and leave the talker's hidden.
    d.TempListenerDoor = 2;
    f.show(d);
    for (const char *name : {"PicPan(1)", "PicPan(2)", "PicPan(3)"})
        EXPECT_EQ(f.pic(name).BackColor, f.pal().PanelEdgeColor) << name;
    EXPECT_EQ(f.pic("PicPan(1)").Left, 8);
    EXPECT_EQ(f.pic("PicPan(2)").Left, 4);
    EXPECT_EQ(f.pic("PicPan(3)").Left, 8);
    // Surfaces 4 to 7 enclose the closed office and are walls; surfaces 1 to 3 remain furniture
    // panels.
    for (const char *name : {"PicPan(4)", "PicPan(5)", "PicPan(6)", "PicPan(7)"})
        EXPECT_EQ(f.pic(name).BackColor, f.pal().WallEdgeColor) << name;
    // The separating wall has no gap. It keeps the full 80 from the far wall's inner face at 4.
    expectGeometry(f, "PicPan(4)", {104, 4, 4, 80});
    expectGeometry(f, "PicPan(5)", {108, 4, 120, 4});
    expectGeometry(f, "PicPan(6)", {108, 80, 120, 4});
    expectGeometry(f, "PicPan(7)", {228, 4, 4, 80});
    // The office walls take the ceiling height of 108, not the height of the panels on the
    // talker's side.
    expectGeometry(f, "PicVPan(5)", {108, 108, 120, 108});
    expectGeometry(f, "PicVPan(6)", {108, 108, 120, 108});
    EXPECT_EQ(f.pic("PicVPan(5)").BackColor, f.pal().WallColor);
    EXPECT_EQ(f.pic("PicVPan(6)").BackColor, f.pal().WallColor);
    expectGeometry(f, "PicVPan(7)", {228, 108, 4, 108});
    EXPECT_EQ(f.pic("PicVPan(7)").BackColor, f.pal().WallEdgeColor);
    EXPECT_EQ(f.pic("PicVPan(1)").BackColor, f.pal().PanelColor);
    EXPECT_TRUE(f.pic("PicListDoorPlan").Visible);
    EXPECT_FALSE(f.pic("PicTalkDoorPlan").Visible);
}

TEST(OfficeTypes, WallOptionsEachTypeEnables) {
    // Rows are types and columns options 1 to 4; row 0 only lets the type number serve as index.
    // For options 1 to 3 a row agrees with the walls the type draws in the test after this one.
    const bool table[13][4] = {
        {},
        {false, false, false, false}, {false, true, false, true}, {true, true, false, true},
        {true, false, false, true},   {true, true, true, true},   {false, false, false, false},
        {false, false, false, true},  {false, false, false, true}, {false, false, false, true},
        {false, true, false, true},   {true, true, false, true},  {false, false, false, true},
    };
    for (int type = 1; type <= 12; ++type) {
        DrawingFixture f;
        // Each option starts as the opposite of what is expected, so a type that leaves an option
        // alone fails, whether it should enable or disable it.
        for (int i = 1; i <= 4; ++i) f.controls.setWallOptionEnabled(i, !table[type][i - 1]);
        f.show(plainDesign(type));
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(f.controls.wallOptionEnabled(i), table[type][i - 1]) << "type " << type << " ChkWall(" << i << ")";
    }
}

TEST(OfficeTypes, WallBarsAndWallPicturesOfEachType) {
    // Which of PicWall(1..4) and PicVWall(1..3) each type shows.
    const char *plan[13] = {"", "", "2", "12", "1", "123", "", "", "", "", "2", "12", "4"};
    // This differs from the plan only for type 12, whose wall 4 has no elevation picture.
    const char *elevation[13] = {"", "", "2", "12", "1", "123", "", "", "", "", "2", "12", ""};
    for (int type = 1; type <= 12; ++type) {
        DrawingFixture f;
        f.show(plainDesign(type));
        // The digits of the visible walls are collected in ascending order, so one string
        // comparison catches both a missing and a surplus wall.
        std::string shownPlan, shownVert;
        for (int i = 1; i <= 4; ++i)
            if (f.pic("PicWall(" + std::to_string(i) + ")").Visible) shownPlan += std::to_string(i);
        for (int i = 1; i <= 3; ++i)
            if (f.pic("PicVWall(" + std::to_string(i) + ")").Visible) shownVert += std::to_string(i);
        EXPECT_EQ(shownPlan, plan[type]) << "type " << type;
        EXPECT_EQ(shownVert, elevation[type]) << "type " << type;
    }
}

TEST(OfficeTypes, SeparatingBarIsShortenedByTheGapOnlyInTypes2To5WithAFarWall) {
    struct Case { int type; double top, height; };
    // W = 72, G = 12.
    const Case cases[] = {{1, 0, 80}, {2, 16, 68}, {3, 16, 68}, {4, 0, 80},  {5, 16, 68},
                          {6, 0, 80}, {7, 0, 80},  {10, 4, 80}, {11, 4, 80}, {12, 0, 80}};
    for (const auto &c : cases) {
        DrawingFixture f;
        DrawingDesign d = plainDesign(c.type);
        d.TempLeftGapWidth = 12;
        f.show(d);
        EXPECT_EQ(f.pic("PicPan(4)").Top, c.top) << "type " << c.type;
        EXPECT_EQ(f.pic("PicPan(4)").Height, c.height) << "type " << c.type;
    }
    // With no gap the bar has the full length.
    DrawingFixture f;
    DrawingDesign d = plainDesign(2);
    d.TempLeftGapWidth = 0;
    f.show(d);
    EXPECT_EQ(f.pic("PicPan(4)").Top, 4);
    EXPECT_EQ(f.pic("PicPan(4)").Height, 80);
}

TEST(OfficeTypes, PlanBarsShownByHeightExceptInTypes6_9And12) {
    for (int type = 1; type <= 12; ++type) {
        DrawingFixture f;
        DrawingDesign d = plainDesign(type);
        // A height of 1 means no panel, as the limit is 2. Surface 2 lacks only the furniture
        // panel, surface 3 only the clear panel and surface 6 both, so the types that go by
        // different heights give different results.
        d.TempPanelHeights(2) = 1;
        d.TempPanelHeights(6) = 1;
        d.TempClearHeights(6) = 1;
        d.TempClearHeights(3) = 1;
        f.show(d);
        for (int k = 1; k <= 7; ++k) {
            bool want;
            // Type 6 goes by the clear panels. In types 9 and 12 both offices are closed, so the
            // bars are walls and show whatever the panel heights say.
            if (type == 6) want = d.TempClearHeights(k) >= 2;
            else if (type == 9 || type == 12) want = true;
            else want = d.TempPanelHeights(k) >= 2;
            EXPECT_EQ(f.pic("PicPan(" + std::to_string(k) + ")").Visible, want) << "type " << type << " bar " << k;
            // Every elevation rectangle shows, 1 in high on the floor when there is no panel.
            EXPECT_TRUE(f.pic("PicVPan(" + std::to_string(k) + ")").Visible) << "type " << type << " " << k;
        }
        // Limited to the types without a closed office, because in later types surface 2 can be an
        // office wall that does not take the panel height.
        if (type <= 6) {
            EXPECT_EQ(f.pic("PicVPan(2)").Top, 1);
            EXPECT_EQ(f.pic("PicVPan(2)").Height, 1);
        }
    }
}

TEST(OfficeTypes, OfficeWallsReachTheWallTopInTheElevationAndTheCeilingInTheSketch) {
    DrawingFixture f;
    DrawingDesign d = plainDesign(7);
    // A panel height far below the wall shows that the closed office ignores it: surface 1 must
    // still reach 140.
    d.TempPanelHeights(1) = 40;
    d.TempStructureHigh = true;
    d.TempStructuralHeight = 140;
    f.show(d);
    // Type 7 has no left wall, so the rear bar takes 0 to 4 and this wall starts at 4. The
    // listener's side follows at 4 + 96 + 4 = 104 with its own 60 in panels.
    expectGeometry(f, "PicVPan(1)", {4, 140, 96, 140});
    EXPECT_EQ(f.pic("PicVPan(1)").BackColor, f.pal().WallColor);
    EXPECT_EQ(f.pic("PicVPan(2)").BackColor, f.pal().WallEdgeColor);
    expectGeometry(f, "PicVPan(5)", {104, 60, 96, 60});
    // In the sketch the wall stops at the ceiling: its top edge at S = 108.
    const float tl = 72;
    const auto a = OfficeDrawing::SketchPoint(f.drawing.SketchOriginX, f.drawing.SketchOriginY, 0, 0, 108);
    const auto b = OfficeDrawing::SketchPoint(f.drawing.SketchOriginX, f.drawing.SketchOriginY, tl, 0, 108);
    EXPECT_TRUE(hasLine(f.sketch(), a.x, a.y, b.x, b.y, f.pal().LineColor));
    for (const auto &p : f.sketch()) {
        if (!(p.color == f.pal().WallColor)) continue;
        // y grows downward and also with length and width, so the far left corner at the ceiling
        // is the highest point a wall may reach. A smaller y would mean hatching above 108.
        EXPECT_GE(p.y1, a.y - 1e-3) << "wall hatch above the ceiling";
    }
}

TEST(OfficeTypes, StructureHighWallsReachTheStructureInTheElevationOnly) {
    DrawingFixture f;
    DrawingDesign d = plainDesign(5);
    d.TempStructureHigh = true;
    d.TempStructuralHeight = 140;
    f.show(d);
    // Two different tops are at work: the elevation uses the structural height of 140, the sketch
    // the suspended ceiling at 108.
    expectGeometry(f, "PicVWall(1)", {0, 140, 4, 140});
    expectGeometry(f, "PicVWall(2)", {4, 140, 308, 140});
    // The front wall stands behind both offices: 4 + 4 + 96 + 4 + 96 + 4 = 208.
    expectGeometry(f, "PicVWall(3)", {208, 140, 4, 140});
    // The sketch's walls stop at the suspended ceiling.
    const float top = OfficeDrawing::SketchPoint(f.drawing.SketchOriginX, f.drawing.SketchOriginY, 0, 0, 108).y;
    // Left wall, from (0, 0) to (0, 144): its highest hatch line starts at P(0, 0, 108).
    bool reachesCeiling = false, aboveCeiling = false;
    for (const auto &p : f.sketch()) {
        // The x test keeps lines that start where l equals w, which includes the corner at (0, 0)
        // shared by the left and far walls.
        if (!(p.color == f.pal().WallColor) || !near(p.x1, f.drawing.SketchOriginX)) continue;
        // Without this flag the check for lines above the ceiling would also pass if no wall were
        // drawn at all.
        if (near(p.y1, top)) reachesCeiling = true;
        if (p.y1 < top - 1e-3f) aboveCeiling = true;
    }
    EXPECT_TRUE(reachesCeiling);
    EXPECT_FALSE(aboveCeiling);
}

TEST(OfficeTypes, FarWallIsAWindowOrAPlainFace) {
    struct Case { int type; Integer drawLeft; float scaleLeft, scaleRight; };
    // Types with a left wall scale the far wall from 4 to 308, the others from 0 to 312. Type 3
    // needs the separate drawLeft: its window starts drawing at 0 although its scale begins at 4.
    const Case cases[] = {{2, 0, 0, 312}, {3, 0, 4, 308}, {5, 4, 4, 308}, {10, 0, 0, 312}, {11, 4, 4, 308}};
    for (const auto &c : cases) {
        for (bool window : {false, true}) {
            DrawingFixture f;
            DrawingDesign d = plainDesign(c.type);
            d.TempWindowWalls(2) = window;
            f.show(d);
            const Picture &w = f.pic("PicVWall(2)");
            EXPECT_EQ(w.scale().left, c.scaleLeft);
            EXPECT_EQ(w.scale().left + w.scale().width, c.scaleRight);
            const auto &prims = w.drawing();
            ASSERT_FALSE(prims.empty());
            if (!window) {
                // A plain wall is a single filled shape over the whole scale, from the floor to
                // the ceiling at 108.
                ASSERT_EQ(prims.size(), 1u) << c.type;
                EXPECT_EQ(prims[0].color, f.pal().WallColor);
                EXPECT_EQ(prims[0].x1, c.scaleLeft);
                EXPECT_EQ(prims[0].x2, c.scaleRight);
                EXPECT_EQ(prims[0].y2, 108);
            } else {
                // With a window the first primitive shows where the drawing starts, and the
                // window's colour comes second in the record.
                EXPECT_EQ(prims[0].x1, c.drawLeft) << "type " << c.type;
                EXPECT_EQ(prims[1].color, f.pal().WindowColor);
            }
        }
    }
}

TEST(OfficeTypes, Type6ClearPanelsSitOnTheFurniturePanels) {
    DrawingFixture f;
    DrawingDesign d = plainDesign(6);
    for (int k = 1; k <= 7; ++k) {
        d.TempPanelHeights(k) = 60;
        d.TempClearHeights(k) = 108;
    }
    // The two exceptions pull apart the heights: in type 6 the plan bar follows the clear panel,
    // not the furniture panel.
    d.TempPanelHeights(3) = 1;  // no furniture panel, still a clear panel: the bar shows
    d.TempClearHeights(5) = 1;  // no clear panel: the bar hides
    f.show(d);
    for (int k = 1; k <= 7; ++k) {
        const Picture &clr = f.pic("PicVClr(" + std::to_string(k) + ")");
        const Picture &pan = f.pic("PicVPan(" + std::to_string(k) + ")");
        EXPECT_TRUE(clr.Visible) << k;
        EXPECT_EQ(clr.Left, pan.Left) << k;
        EXPECT_EQ(clr.Width, pan.Width) << k;
        // Top is again a height above the floor, so the clear panel hangs from its own top down to
        // the furniture panel.
        EXPECT_EQ(clr.Top, d.TempClearHeights(k)) << k;
        // A full pair gives 108 - 60 = 48 and surface 3 gives 108 - 1 = 107. Surface 5 would give
        // 1 - 60, so it is held at 0; its picture stays visible but has no height.
        EXPECT_EQ(clr.Height, std::max(0, d.TempClearHeights(k) - d.TempPanelHeights(k))) << k;
    }
    EXPECT_TRUE(f.pic("PicPan(3)").Visible);
    EXPECT_FALSE(f.pic("PicPan(5)").Visible);
    // Surface 3 has its own fixed colour, unlike surface 1, which is also seen face-on but takes
    // the palette's clear panel colour.
    EXPECT_EQ(f.pic("PicVClr(3)").BackColor, (Rgb{128, 255, 255}));
    EXPECT_EQ(f.pic("PicVClr(1)").BackColor, f.pal().ClearPanelColor);
    EXPECT_EQ(f.pic("PicVClr(4)").BackColor, f.pal().ClearPanelEdgeColor);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.pic("PicVWall(" + std::to_string(i) + ")").Visible);
    // The clear panels are hatched in the sketch from the panel top up to the clear top.
    EXPECT_FALSE(withColor(f.sketch(), f.pal().ClearPanelColor).empty());
}

// An upright line at a corner of the offices: l and w in sketch units, from and to as heights
// above the floor in the order the line was drawn.
struct Corner { float l, w, from, to; };

// Collects the upright lines of one colour that stand at one of the six office corners, and turns
// their y back into heights. Only x identifies the corner, so corners with equal l - w each get an
// entry, with heights measured from their own floor point.
std::vector<Corner> verticals(DrawingFixture &f, Rgb color) {
    std::vector<Corner> out;
    const Integer x0 = f.drawing.SketchOriginX, y0 = f.drawing.SketchOriginY;
    const float tl = f.drawing.SketchTalkerLength, ll = f.drawing.SketchListenerLength, wd = f.drawing.SketchWidth;
    const std::pair<float, float> corners[] = {{0, 0}, {0, wd}, {tl, 0}, {tl, wd}, {tl + ll, 0}, {tl + ll, wd}};
    for (const auto &p : f.sketch()) {
        // Hatching and top edges run along a surface and change x, so equal x at both ends leaves
        // the uprights.
        if (!(p.color == color) || !near(p.x1, p.x2) || p.kind != Primitive::Line) continue;
        for (auto [l, w] : corners) {
            const auto base = OfficeDrawing::SketchPoint(x0, y0, l, w, 0);
            if (near(p.x1, base.x)) out.push_back({l, w, base.y - p.y1, base.y - p.y2});
        }
    }
    return out;
}

// A single matching entry is enough, so further lines at the same corner do no harm. Direction
// counts: a line drawn from the top down has from and to swapped and does not match one given from
// the floor up.
bool hasCorner(const std::vector<Corner> &cs, float l, float w, float from, float to) {
    for (const auto &c : cs)
        if (near(c.l, l) && near(c.w, w) && near(c.from, from) && near(c.to, to)) return true;
    return false;
}

TEST(OfficeTypes, SketchCornerLinesPerType) {
    // h1..h7 differ so that every maximum shows which heights it took.
    const Integer h[8] = {0, 50, 44, 62, 66, 54, 58, 48};
    for (int type : {1, 3, 7, 8, 9, 11}) {
        DrawingFixture f;
        DrawingDesign d = plainDesign(type);
        for (int k = 1; k <= 7; ++k) d.TempPanelHeights(k) = h[k];
        f.show(d);
        const auto cs = verticals(f, f.pal().LineColor);
        const float tl = f.drawing.SketchTalkerLength, ll = f.drawing.SketchListenerLength, wd = f.drawing.SketchWidth;
        const float S = 108;
        switch (type) {
        // At the far left corner the line runs to the ceiling at 108 although no panel does. At
        // the other corners it stops at the highest surface that meets there, for example max(62,
        // 66, 58) = 66 where surfaces 3, 4 and 6 join.
        case 1: case 3:
            EXPECT_TRUE(hasCorner(cs, 0, 0, 0, S)) << type;
            EXPECT_TRUE(hasCorner(cs, 0, wd, 0, 62)) << type;          // B max(h2, h3)
            EXPECT_TRUE(hasCorner(cs, tl, wd, 0, 66)) << type;         // D max(h3, h4, h6)
            EXPECT_TRUE(hasCorner(cs, tl + ll, 0, 0, 54)) << type;     // E max(h5, h7)
            EXPECT_TRUE(hasCorner(cs, tl + ll, wd, 0, 58)) << type;    // F max(h6, h7)
            EXPECT_TRUE(hasCorner(cs, tl, 0, 0, 54)) << type;          // the left join, max(h1, h5)
            break;
        // The four corners of the closed talker office reach the ceiling. The listener's outer
        // corners still follow the panels: max(54, 48) = 54 and max(58, 48) = 58.
        case 7:
            for (auto [l, w] : {std::pair{0.f, 0.f}, {0.f, wd}, {tl, 0.f}, {tl, wd}})
                EXPECT_TRUE(hasCorner(cs, l, w, 0, S)) << l << "," << w;
            EXPECT_TRUE(hasCorner(cs, tl + ll, 0, 0, 54));
            EXPECT_TRUE(hasCorner(cs, tl + ll, wd, 0, 58));
            break;
        // Mirror image of type 7 with one exception: the left join stays at panel height, max(50,
        // 54) = 54, and does not go up to the ceiling. At the first corner the line takes h2 = 44
        // even though h1 = 50 is higher.
        case 8:
            EXPECT_TRUE(hasCorner(cs, 0, 0, 0, 44));  // A stops at the talker rear panel
            EXPECT_TRUE(hasCorner(cs, 0, wd, 0, 62));
            EXPECT_TRUE(hasCorner(cs, tl, 0, 0, 54));  // the left join, max(h1, h5)
            for (auto [l, w] : {std::pair{tl, wd}, {tl + ll, 0.f}, {tl + ll, wd}}) EXPECT_TRUE(hasCorner(cs, l, w, 0, S));
            break;
        // Both offices are closed, so panel heights play no part in these five corners.
        case 9:
            for (auto [l, w] : {std::pair{0.f, 0.f}, {0.f, wd}, {tl, wd}, {tl + ll, 0.f}, {tl + ll, wd}})
                EXPECT_TRUE(hasCorner(cs, l, w, 0, S)) << l << "," << w;
            break;
        // The first corner consists of two separate lines: one to the rear panel's top at 44, the
        // other from max(50, 44) = 50 to the ceiling, where the left and far walls meet above the
        // panels.
        case 11:
            EXPECT_TRUE(hasCorner(cs, 0, 0, 0, 44));
            EXPECT_TRUE(hasCorner(cs, 0, 0, 50, S));  // from max(h1, h2) up to where the walls meet
            EXPECT_TRUE(hasCorner(cs, 0, wd, 0, 62));
            break;
        }
    }
}

TEST(OfficeTypes, Type6CornerLinesInTwoParts) {
    DrawingFixture f;
    DrawingDesign d = plainDesign(6);
    const Integer h[8] = {0, 50, 44, 62, 66, 54, 58, 48};
    // Each clear height exceeds its panel height, so the corners have a lower part in the line
    // colour up to the panels and an upper part in the clear edge colour. The values differ so
    // that a wrong maximum shows.
    const Integer c[8] = {0, 90, 100, 96, 108, 92, 98, 94};
    for (int k = 1; k <= 7; ++k) d.TempPanelHeights(k) = h[k], d.TempClearHeights(k) = c[k];
    f.show(d);
    const auto line = verticals(f, f.pal().LineColor);
    const auto clear = verticals(f, f.pal().ClearPanelEdgeColor);
    const float tl = f.drawing.SketchTalkerLength, ll = f.drawing.SketchListenerLength, wd = f.drawing.SketchWidth;
    EXPECT_TRUE(hasCorner(line, 0, 0, 0, 100));       // right after surface 2, to c2
    EXPECT_TRUE(hasCorner(line, tl, 0, 0, 54));       // right after surface 5, to h5
    EXPECT_TRUE(hasCorner(clear, 0, 0, 50, 100));     // A: max(h1, h2) to max(c1, c2)
    EXPECT_TRUE(hasCorner(line, 0, wd, 0, 62));
    EXPECT_TRUE(hasCorner(clear, 0, wd, 62, 100));
    EXPECT_TRUE(hasCorner(line, tl, wd, 0, 66));
    // The upper part takes the maximum over the same three surfaces as the lower: 66 from 62, 66
    // and 58, then 108 from 96, 108 and 98.
    EXPECT_TRUE(hasCorner(clear, tl, wd, 66, 108));
    EXPECT_TRUE(hasCorner(line, tl + ll, 0, 0, 54));
    EXPECT_TRUE(hasCorner(clear, tl + ll, 0, 54, 94));
    EXPECT_TRUE(hasCorner(line, tl + ll, wd, 0, 58));
    EXPECT_TRUE(hasCorner(clear, tl + ll, wd, 58, 98));
}

TEST(OfficeTypes, FrontWallsOfTypes5And12AreClosedAtTheCeiling) {
    {
        DrawingFixture f;
        f.show(plainDesign(5));
        // The front wall stands where the listener's side ends, so its sketch position moves with
        // both lengths.
        const float end = f.drawing.SketchTalkerLength + f.drawing.SketchListenerLength;
        const auto cs = verticals(f, f.pal().LineColor);
        EXPECT_TRUE(hasCorner(cs, end, 0, 0, 108));
        const auto a = OfficeDrawing::SketchPoint(f.drawing.SketchOriginX, f.drawing.SketchOriginY, end, 144, 108);
        const auto b = OfficeDrawing::SketchPoint(f.drawing.SketchOriginX, f.drawing.SketchOriginY, end, 0, 108);
        // The top edge runs across the whole floor width of 144 units and not just across the
        // office.
        EXPECT_TRUE(hasLine(f.sketch(), a.x, a.y, b.x, b.y, f.pal().LineColor));
        // Two bays of 96 and four thicknesses of 4 put the wall at 208. It begins below the far
        // wall at 4 and so is 192 - 4 = 188 long.
        expectGeometry(f, "PicWall(3)", {96 + 96 + 16, 4, 4, 188});
        expectGeometry(f, "PicVWall(3)", {208, 108, 4, 108});
    }
    {
        DrawingFixture f;
        DrawingDesign d = plainDesign(12);
        d.TempTalkerWidth = 150;  // the hall wall at its largest position
        f.show(d);
        // 188 is the last position at which a wall 4 thick still fits on the 192 in floor.
        EXPECT_EQ(f.drawing.design.TempHallWallPosition, 188);
        expectGeometry(f, "PicWall(4)", {0, 188, 312, 4});
        const Integer x0 = f.drawing.SketchOriginX, y0 = f.drawing.SketchOriginY;
        const float hw = f.drawing.SketchHallWall;
        // The four corners of the hall wall's face, going up at the left end, along the ceiling
        // and down at the right end.
        const auto p0 = OfficeDrawing::SketchPoint(x0, y0, 0, hw, 0), p1 = OfficeDrawing::SketchPoint(x0, y0, 0, hw, 108);
        const auto p2 = OfficeDrawing::SketchPoint(x0, y0, 234, hw, 108), p3 = OfficeDrawing::SketchPoint(x0, y0, 234, hw, 0);
        EXPECT_TRUE(hasLine(f.sketch(), p0.x, p0.y, p1.x, p1.y, f.pal().LineColor));
        EXPECT_TRUE(hasLine(f.sketch(), p1.x, p1.y, p2.x, p2.y, f.pal().LineColor));
        EXPECT_TRUE(hasLine(f.sketch(), p3.x, p3.y, p2.x, p2.y, f.pal().LineColor));
        // The line along the floor has the wall colour because it is the lowest line of the
        // hatching; the outline covers just the two ends and the top.
        EXPECT_TRUE(hasLine(f.sketch(), p0.x, p0.y, p3.x, p3.y, f.pal().WallColor));
    }
}

TEST(OfficeTypes, FinishingShowsDoorsOfClosedOfficesAndFixturesByKind) {
    for (int type = 1; type <= 12; ++type) {
        DrawingFixture f;
        DrawingDesign d = plainDesign(type);
        // All types get door codes, grilles, light and shelves, including those that should not
        // show them, so the result depends on the type alone.
        d.TempTalkerDoor = 2, d.TempListenerDoor = 3;
        d.TempGrilles = true, d.TempLightFixture = true, d.TempBookShelves = true;
        // The steps are called one by one instead of through show(). The order matters: the
        // constants and scales come from the design, and the plan origins must be filled in before
        // DrawOffice places anything by them.
        f.drawing.design = d;
        f.drawing.SetSketchConstants();
        f.drawing.SetScales();
        f.drawing.PrepareSketch();
        f.drawing.GetPlanOrigins(f.drawing.TalkerOriginX, f.drawing.ListenerOriginX, f.drawing.TalkerOriginY,
                                 f.drawing.ListenerOriginY);
        f.drawing.DrawOffice(f.drawing.SketchOriginX, f.drawing.SketchOriginY);  // the drawer alone
        // The talker is closed in 7, 9, 10 and 12, the listener in 8, 9, 11 and 12. The two lists
        // overlap in 9 and 12, where both doors show.
        const bool talkerClosed = type == 7 || type == 9 || type == 10 || type == 12;
        const bool listenerClosed = type == 8 || type == 9 || type == 11 || type == 12;
        EXPECT_EQ(f.pic("PicTalkDoorPlan").Visible, talkerClosed) << type;
        EXPECT_EQ(f.pic("PicListDoorPlan").Visible, listenerClosed) << type;
        EXPECT_EQ(f.pic("PicLightPlan").Visible, type <= 5) << type;
        EXPECT_EQ(f.pic("PicTalkBookPlan").Visible, type <= 5) << type;
        EXPECT_EQ(f.pic("PicTalkGrillePlan").Visible, type >= 6) << type;
        EXPECT_TRUE(f.pic("PicTalkPlan").Visible) << type;
        EXPECT_TRUE(f.pic("PicListVert").Visible) << type;
        // Closed offices show their doors in the sketch too: a closed talker door is a leaf.
        // Any right-hand surface that reaches the ceiling takes the door code, so the clear
        // panels of type 6 (up to the ceiling here) would show one as well; the office
        // window offers doors to closed offices only.
        EXPECT_EQ(withColor(f.sketch(), f.pal().DoorColor).empty(), !talkerClosed && type != 6) << type;
    }
}

// Everything a view shows: the visible children with their placement, look and drawing, and
// the view's own drawing.
std::string snapshot(const Picture &view) {
    // Text makes a mismatch readable, as the failure prints both versions. The stream writes
    // numbers with six significant digits, so smaller rounding differences do not count as a
    // change.
    std::ostringstream s;
    s << view.name() << " " << view.Visible << " drawing " << view.drawing().size() << "\n";
    for (const auto &p : view.drawing())
        s << int(p.kind) << int(p.width) << p.color.r << p.color.g << p.color.b << " " << p.x1 << " " << p.y1 << " "
          << p.x2 << " " << p.y2 << "\n";
    for (const auto &c : view.children()) {
        // Hidden children are skipped: old placement or drawing left in them cannot be seen and is
        // allowed to differ.
        if (!c->Visible) continue;
        s << c->name() << " " << c->Left << " " << c->Top << " " << c->Width << " " << c->Height << " "
          << c->BackColor.r << "," << c->BackColor.g << "," << c->BackColor.b << " " << c->BorderSingle << " "
          << c->PictureFile << " drawing " << c->drawing().size() << "\n";
        for (const auto &p : c->drawing()) s << "  " << p.color.r << " " << p.x1 << " " << p.y1 << " " << p.x2 << " " << p.y2 << "\n";
    }
    return s.str();
}

DrawingDesign fullDesign(int type) {
    DrawingDesign d = plainDesign(type);
    // These are the types in which the gap shortens the separating bar, so a switch to another
    // type must undo it.
    d.TempLeftGapWidth = (type == 2 || type == 3 || type == 5) ? 12 : 0;
    d.TempWindowWalls(2) = true;
    // Alternates with the type, so a switch between an odd and an even type also changes the wall
    // tops.
    d.TempStructureHigh = type % 2 == 0;
    const bool talkerClosed = type == 7 || type == 9 || type == 10 || type == 12;
    const bool listenerClosed = type == 8 || type == 9 || type == 11 || type == 12;
    // The office window offers doors only to closed offices, the light and the shelves only
    // to the open types 1 to 5, and grilles to types 6 to 12.
    d.TempTalkerDoor = talkerClosed ? 2 : 1;
    d.TempListenerDoor = listenerClosed ? 3 : 1;
    d.TempBookShelves = type <= 5;
    d.TempLightFixture = type <= 5;
    d.TempGrilles = type >= 6;
    if (type == 6)
        for (int k = 1; k <= 7; ++k) d.TempClearHeights(k) = 100;
    return d;
}

TEST(OfficeTypes, SwitchingTypesLeavesNothingOfTheFirstBehind) {
    // All ordered pairs of different types, 12 x 11 = 132, are tried, because what is left over
    // depends on the direction: hiding a wall is another matter than showing it.
    for (int from = 1; from <= 12; ++from) {
        for (int to = 1; to <= 12; ++to) {
            if (from == to) continue;
            // New fixtures for each pair keep earlier pairs out of the result. The fresh one draws
            // only the second type and is the reference for the switched one.
            DrawingFixture switched, fresh;
            switched.show(fullDesign(from));
            switched.show(fullDesign(to));
            fresh.show(fullDesign(to));
            // Pointers to members let one comparison serve the plan, the elevation and the sketch
            // in both fixtures.
            for (auto view : {&OfficeViews::PicPlan, &OfficeViews::PicVert, &OfficeViews::PicOffice})
                EXPECT_EQ(snapshot(switched.drawing.views.*view), snapshot(fresh.drawing.views.*view))
                    << "from type " << from << " to type " << to;
            for (int i = 1; i <= 4; ++i)
                EXPECT_EQ(switched.controls.wallOptionEnabled(i), fresh.controls.wallOptionEnabled(i));
            EXPECT_EQ(switched.controls.caption(DrawingControls::LabNote), fresh.controls.caption(DrawingControls::LabNote));
        }
    }
}

TEST(OfficeTypes, FromType5ToType1HidesEveryWall) {
    DrawingFixture f;
    f.show(fullDesign(5));
    // An assertion, because the checks after the switch prove nothing unless the walls were
    // showing before it.
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(f.pic("PicWall(" + std::to_string(i) + ")").Visible);
    f.show(fullDesign(1));
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(f.pic("PicWall(" + std::to_string(i) + ")").Visible) << i;
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.pic("PicVWall(" + std::to_string(i) + ")").Visible) << i;
    // Type 6 is drawn in between so that its clear panels exist in the elevation; the return to
    // type 1 must then hide all seven.
    f.show(fullDesign(6));
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.pic("PicVWall(" + std::to_string(i) + ")").Visible) << i;
    f.show(fullDesign(1));
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(f.pic("PicVClr(" + std::to_string(k) + ")").Visible) << k;
}

TEST(OfficeTypes, DisabledWallOptionsKeepTheirValuesAndDoNotDraw) {
    // Type 1 disables "Structure High" and draws no wall: its value changes nothing.
    DrawingFixture a, b;
    DrawingDesign d = plainDesign(1);
    a.show(d);
    // From here on the design differs only in options that type 1 disables. The second fixture
    // must still come out identical to the first, which was drawn before the change.
    d.TempStructureHigh = true;
    d.TempWindowWalls(1) = d.TempWindowWalls(2) = d.TempWindowWalls(3) = true;
    b.show(d);
    for (auto view : {&OfficeViews::PicPlan, &OfficeViews::PicVert, &OfficeViews::PicOffice})
        EXPECT_EQ(snapshot(a.drawing.views.*view), snapshot(b.drawing.views.*view));
}

}  // namespace
}  // namespace calyx::test
