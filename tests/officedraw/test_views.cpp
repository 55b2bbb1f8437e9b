// Views, scales and dispatch: the coordinate windows, the sketch state, the plan origins,
// the note line, the plan floor, the ceilings and the far-wall window.
#include "DrawingFixture.h"

namespace calyx::test {
namespace {

// The child pictures and the origins checked further down are in these units. The plan covers 312
// by 192 with its origin at the top left. The elevation starts at 156 and has a negative height,
// so y falls from 156 at the top edge to 0 at the floor, and a picture's Top is a height above the
// floor.
TEST(DrawingScales, PlanAndElevationShareTheirXAxisAndTheElevationCountsHeightsUpward) {
    DrawingFixture f;
    f.drawing.SetScales();
    EXPECT_EQ(f.drawing.views.PicPlan.scale(), (PictureScale{0, 0, 312, 192}));
    EXPECT_EQ(f.drawing.views.PicVert.scale(), (PictureScale{0, 156, 312, -156}));
    // The sketch window is read only after PrepareSketch. Its middle, 144 and 216, is the sketch
    // centre that the origin test expects.
    f.drawing.PrepareSketch();
    EXPECT_EQ(f.drawing.views.PicOffice.scale(), (PictureScale{0, 0, 288, 432}));
}

// SetScales alone must give these sizes and colours, as the test sets no design and draws nothing
// first. A wall or panel has only its 4 in. thickness fixed here, as width for one that runs up
// the plan and as height for one that runs across it. PicWall(4) also has a fixed length, the full
// 312 of the plan.
TEST(DrawingScales, FixedSizesAndColoursOfTheChildPictures) {
    DrawingFixture f;
    f.drawing.SetScales();
    struct Size { const char *name; double width, height; };  // -1: not fixed
    const Size sizes[] = {
        {"PicWall(1)", 4, -1}, {"PicWall(3)", 4, -1}, {"PicWall(2)", -1, 4}, {"PicWall(4)", 312, 4},
        {"PicPan(1)", -1, 4}, {"PicPan(3)", -1, 4}, {"PicPan(5)", -1, 4}, {"PicPan(6)", -1, 4},
        {"PicPan(2)", 4, -1}, {"PicPan(4)", 4, -1}, {"PicPan(7)", 4, -1},
        {"PicTalkGrillePlan", 24, 24}, {"PicListGrillePlan", 24, 24}, {"PicLightPlan", 48, 24},
        {"PicTalkDoorPlan", 36, 4}, {"PicListDoorPlan", 36, 4},
        {"PicVWall(1)", 4, -1}, {"PicVWall(3)", 4, -1}, {"PicVPan(2)", 4, -1}, {"PicVPan(4)", 4, -1},
        {"PicVPan(7)", 4, -1}, {"PicCeil", -1, 4}, {"PicLightVert", 48, 6},
        {"PicTalkGrilleVert", 24, 4}, {"PicListGrilleVert", 24, 4},
    };
    for (const auto &s : sizes) {
        const Picture &p = f.pic(s.name);
        if (s.width >= 0) {
            EXPECT_EQ(p.Width, s.width) << s.name;
        }
        if (s.height >= 0) {
            EXPECT_EQ(p.Height, s.height) << s.name;
        }
    }
    // The people and the elevation shelves keep their laid-out sizes: about 11 and 12 in.
    for (const char *name : {"PicTalkPlan", "PicListPlan", "PicTalkVert", "PicListVert"}) {
        EXPECT_NEAR(f.pic(name).Width, 11, 0.1) << name;
        EXPECT_NEAR(f.pic(name).Height, 11, 0.1) << name;
    }
    for (const char *name : {"PicTalkBook", "PicListBook"}) {
        EXPECT_NEAR(f.pic(name).Width, 12, 0.05) << name;
        EXPECT_NEAR(f.pic(name).Height, 12, 0.05) << name;
    }
    const Palette &pal = f.pal();
    struct Colour { const char *name; Rgb c; };
    // The Rgb literals are expected as fixed values, so a change to the palette must not alter
    // those pictures, while the others have to follow their palette entry.
    const Colour colours[] = {
        {"PicVWall(1)", pal.WallEdgeColor}, {"PicVWall(3)", pal.WallEdgeColor},
        {"PicVClr(1)", pal.ClearPanelColor}, {"PicVClr(5)", pal.ClearPanelColor},
        {"PicVClr(2)", pal.ClearPanelEdgeColor}, {"PicVClr(4)", pal.ClearPanelEdgeColor},
        {"PicVClr(7)", pal.ClearPanelEdgeColor}, {"PicVClr(3)", Rgb{128, 255, 255}},
        {"PicVClr(6)", Rgb{128, 255, 255}}, {"PicTalkBook", pal.BookShelfColor},
        {"PicListBook", pal.BookShelfColor}, {"PicTalkBookPlan", pal.BookShelfColor},
        {"PicListBookPlan", pal.BookShelfColor}, {"PicWall(1)", Rgb{128, 128, 128}},
        {"PicWall(4)", Rgb{128, 128, 128}},
    };
    for (const auto &c : colours) EXPECT_EQ(f.pic(c.name).BackColor, c.c) << c.name;
}

TEST(SketchState, ConstantsAndTheSketchOriginFollowTheCeilingHeight) {
    // SketchOriginY = 216 - round(175.5 + S - 108) \ 2, the rounding going to the even side.
    struct Case { Integer ceiling; Integer originY; };
    const Case cases[] = {{96, 134}, {97, 134}, {95, 135}, {108, 128}, {109, 128}, {152, 106}};
    for (const auto &c : cases) {
        DrawingFixture f;
        f.drawing.design = plainDesign(1);
        f.drawing.design.TempSuspendedHeight = c.ceiling;
        f.drawing.SetSketchConstants();
        f.drawing.PrepareSketch();
        EXPECT_EQ(f.drawing.SketchOriginX, 99) << c.ceiling;
        EXPECT_EQ(f.drawing.SketchOriginY, c.originY) << "ceiling " << c.ceiling;
        EXPECT_EQ(f.drawing.SketchCenterX, 144);
        EXPECT_EQ(f.drawing.SketchCenterY, 216);
    }
    // The second half checks the 0.75 scale from inches to sketch units. SetSketchConstants covers
    // what does not wait for the office layout: the 192 by 312 floor becomes 144 by 234, and the
    // door distances 24 and 10 become 18 and 7.5.
    DrawingFixture f;
    f.drawing.design = plainDesign(2);
    f.drawing.design.TempLeftGapWidth = 12;
    f.drawing.design.TempTalkerLength = 120;
    f.drawing.design.TempListenerLength = 100;
    f.drawing.design.TempTalkerDoorDistance = 24;
    f.drawing.design.TempListenerDoorDistance = 10;
    f.drawing.SetSketchConstants();
    EXPECT_EQ(f.drawing.SketchFloorWidth, 144.0f);
    EXPECT_EQ(f.drawing.SketchFloorLength, 234.0f);
    EXPECT_EQ(f.drawing.SketchHallWall, 45.0f);  // 0.75 x the default hall width of 60
    EXPECT_EQ(f.drawing.SketchTalkerDoorDistance, 18.0f);
    EXPECT_EQ(f.drawing.SketchListenerDoorDistance, 7.5f);
    EXPECT_EQ(f.drawing.SketchDoorWidth, 27.0f);
    // This limit stays in inches, unlike the values around it. A 4 in. ceiling strip resting on
    // 152 ends exactly at 156, the top of the elevation.
    EXPECT_EQ(f.drawing.MaxScaledCeiling, 152);
    // PrepareSketch adds the sizes taken from the offices, at the same 0.75: gap 12 to 9, width 72
    // to 54, lengths 120 and 100 to 90 and 75.
    f.drawing.PrepareSketch();
    EXPECT_EQ(f.drawing.SketchGap, 9.0f);
    EXPECT_EQ(f.drawing.SketchWidth, 54.0f);
    EXPECT_EQ(f.drawing.SketchTalkerLength, 90.0f);
    EXPECT_EQ(f.drawing.SketchListenerLength, 75.0f);
}

// The position is width + hall - 4 while width + hall is at most 188, and 188 beyond that. It is
// not a plain minimum: 128 + 60 = 188 gives 184, but 129 + 60 = 189 jumps straight to 188 instead
// of 185. At 188 a wall 4 thick still ends inside the 192 of the plan.
TEST(SketchState, HallWallPositionStopsAt188) {
    struct Case { Integer width, hall, position; };
    const Case cases[] = {{72, 60, 128}, {128, 60, 184}, {129, 60, 188}, {150, 60, 188}};
    for (const auto &c : cases) {
        DrawingFixture f;
        f.drawing.design = plainDesign(12);
        f.drawing.design.TempTalkerWidth = c.width;
        f.drawing.DefaultHallWidth = c.hall;
        f.drawing.SetSketchConstants();
        // PrepareSketch returns the position in inches, stores it in the design and replaces
        // SketchHallWall with the scaled value, so the default hallway set by SetSketchConstants
        // lasts only until this call.
        EXPECT_EQ(f.drawing.PrepareSketch(), c.position) << c.width;
        EXPECT_EQ(f.drawing.design.TempHallWallPosition, c.position);
        EXPECT_EQ(f.drawing.SketchHallWall, 0.75f * c.position);
    }
}

// Activate is the single entry point here: the test calls neither SetSketchConstants nor
// SetScales, yet expects the results of both. The return value says whether the ceiling note
// applies, and that does not depend on the type, as type 0 with a ceiling at 160 still returns
// true.
TEST(Activation, SetsTheConstantsScalesAndCeilingNoteAndDrawsAChosenType) {
    // The note shows only for a suspended ceiling above 152 in.
    struct Case { int type; bool ceiling; Integer height; bool note; };
    const Case cases[] = {{1, true, 152, false}, {1, true, 153, true}, {0, true, 160, true},
                          {7, false, 160, false}, {0, false, 96, false}};
    for (const auto &c : cases) {
        DrawingFixture f;
        DrawingDesign d = plainDesign(c.type);
        d.TempSuspendedCeiling = c.ceiling;
        d.TempSuspendedHeight = c.height;
        d.TempTalkerDoorDistance = 24;
        d.TempLightFixture = true;
        f.drawing.design = d;
        EXPECT_EQ(f.drawing.Activate(), c.note) << c.height;
        EXPECT_EQ(f.drawing.SketchFloorLength, 234.0f);
        EXPECT_EQ(f.drawing.MaxScaledCeiling, 152);
        EXPECT_EQ(f.drawing.SketchTalkerDoorDistance, 18.0f);
        EXPECT_EQ(f.drawing.views.PicVert.scale(), (PictureScale{0, 156, 312, -156}));
        // The light flag is set in each case, so the hidden light for type 0 shows that the
        // fixtures are placed by the drawing step, which is skipped without a type.
        if (c.type == 0) {
            // No type: nothing is drawn and the hall wall stays the default hallway.
            EXPECT_TRUE(f.sketch().empty());
            EXPECT_TRUE(f.drawing.views.PicPlan.drawing().empty());
            EXPECT_FALSE(f.pic("PicLightPlan").Visible);
            EXPECT_EQ(f.drawing.SketchHallWall, 45.0f);
        } else {
            EXPECT_FALSE(f.sketch().empty()) << c.type;
            EXPECT_EQ(f.drawing.TalkerOriginX, 100);
            // The fixtures follow the working copy's flags whatever the type.
            EXPECT_TRUE(f.pic("PicLightPlan").Visible) << c.type;
            // With the 72 in. office and the 60 in. hall this is 0.75 x 128 = 96, in place of the
            // 45 that remains when no type is chosen.
            EXPECT_EQ(f.drawing.SketchHallWall, 0.75f * (72 + 60 - 4));
        }
    }
}

// The talker's x is the length 96 plus 4, or plus 8 for types 3, 4, 5 and 11, and the listener's x
// is always 4 more than the talker's. The y origin is 4, or 8 for types 2, 3, 5, 10 and 11. The
// two shifts are independent: type 2 moves only y and type 4 only x. Only the design is needed, so
// no scales or constants are set first.
TEST(PlanOrigins, FollowTheWallsBehindAndBesideTheOffices) {
    struct Case { int type; Long tx, lx, ty, ly; };
    // Talker length 96.
    const Case cases[] = {
        {1, 100, 104, 4, 4}, {6, 100, 104, 4, 4},  {7, 100, 104, 4, 4},  {8, 100, 104, 4, 4},
        {9, 100, 104, 4, 4}, {12, 100, 104, 4, 4}, {2, 100, 104, 8, 8},  {10, 100, 104, 8, 8},
        {3, 104, 108, 8, 8}, {5, 104, 108, 8, 8},  {11, 104, 108, 8, 8}, {4, 104, 108, 4, 4},
    };
    for (const auto &c : cases) {
        DrawingFixture f;
        f.drawing.design = plainDesign(c.type);
        Long tx = 0, lx = 0, ty = 0, ly = 0;
        f.drawing.GetPlanOrigins(tx, lx, ty, ly);
        EXPECT_EQ(tx, c.tx) << "type " << c.type;
        EXPECT_EQ(lx, c.lx) << "type " << c.type;
        EXPECT_EQ(ty, c.ty) << "type " << c.type;
        EXPECT_EQ(ly, c.ly) << "type " << c.type;
    }
    // For a type outside 1 to 12 the reference arguments must keep what the caller put in them.
    // Four different start values make any write or mix-up visible.
    for (int type : {0, 13, -1}) {
        DrawingFixture f;
        f.drawing.design = plainDesign(type);
        Long tx = 7, lx = 8, ty = 9, ly = 10;
        f.drawing.GetPlanOrigins(tx, lx, ty, ly);
        EXPECT_EQ(tx, 7);
        EXPECT_EQ(lx, 8);
        EXPECT_EQ(ty, 9);
        EXPECT_EQ(ly, 10);
    }
}

// The whole caption is compared with the description from the constants, so the drawing and the
// constants must agree on the wording for a type.
TEST(DrawOffice, NamesTheTypeInTheNoteLine) {
    for (int type : {3, 12}) {
        DrawingFixture f;
        f.show(plainDesign(type));
        EXPECT_EQ(f.controls.caption(DrawingControls::LabNote),
                  "Choice " + std::to_string(type) + ": " + f.constants.OfficeDescription(type));
    }
    DrawingFixture f;
    f.show(plainDesign(3));
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. It
    // fixes the literal text separately from the string built above.
    EXPECT_EQ(f.controls.caption(DrawingControls::LabNote).rfind("Choice 3: ", 0), 0u);
}

TEST(DrawOffice, WithoutATypeClearsTheSketchAndLeavesTheNote) {
    DrawingFixture f;
    f.show(plainDesign(1));
    // Without this the later check for an empty sketch could pass simply because nothing had ever
    // been drawn.
    ASSERT_FALSE(f.sketch().empty());
    f.controls.setCaption(DrawingControls::LabNote, "before");
    f.drawing.design.TempOfficeType = 0;
    f.drawing.DrawOffice(f.drawing.SketchOriginX, f.drawing.SketchOriginY);
    EXPECT_TRUE(f.sketch().empty());
    EXPECT_EQ(f.controls.caption(DrawingControls::LabNote), "before");
}

// Constants and scales are set up first, so the empty pictures come from the type itself and not
// from a missing preparation. The plan must stay empty too, which means not even the floor is
// filled.
TEST(DrawOffice, ATypeOutsideTheTwelveDrawsNothing) {
    for (int type : {13, 30, 31, -2}) {
        DrawingFixture f;
        f.drawing.design = plainDesign(type);
        f.drawing.SetSketchConstants();
        f.drawing.SetScales();
        f.drawing.DrawOffice(99, 134);
        EXPECT_TRUE(f.sketch().empty()) << type;
        EXPECT_TRUE(f.drawing.views.PicPlan.drawing().empty()) << type;
    }
}

TEST(PlanFloor, IsASolidAreaOfFloorColourThatDoesNotPileUp) {
    DrawingFixture f;
    f.drawing.SetScales();
    // The height comes first and the width second. The fill is made of one horizontal line for
    // each y from 0 to 192 and one vertical line for each x from 0 to 312, both ends included,
    // hence 193 + 313 lines.
    f.drawing.FillPlanFloor(192, 312);
    // This reference is used again after the second fill, so the last check depends on it showing
    // the picture's current record and not an earlier copy.
    const auto &prims = f.drawing.views.PicPlan.drawing();
    ASSERT_EQ(prims.size(), 193u + 313u);
    EXPECT_EQ(withColor(prims, f.pal().FloorColor).size(), prims.size());
    EXPECT_TRUE(hasLine(prims, 0, 0, 312, 0, f.pal().FloorColor));
    EXPECT_TRUE(hasLine(prims, 0, 192, 312, 192, f.pal().FloorColor));
    EXPECT_TRUE(hasLine(prims, 312, 0, 312, 192, f.pal().FloorColor));
    // Every redraw covers the whole plan again: the record stays the size of one floor.
    f.drawing.FillPlanFloor(192, 312);
    EXPECT_EQ(prims.size(), 193u + 313u);
}

TEST(Ceilings, StructureBandAndSuspendedCeilingStrip) {
    struct Case { Integer structure; bool shown; double height; };
    // The band hangs from the top of the elevation at 156 down to the structural height, so its
    // height is 156 minus that value: 155 leaves 1 and 144 leaves 12. At 156 or more nothing is
    // left to show and the picture is hidden.
    const Case structure[] = {{156, false, 0}, {200, false, 0}, {155, true, 1}, {144, true, 12}};
    for (const auto &c : structure) {
        DrawingFixture f;
        f.drawing.design = plainDesign(1);
        f.drawing.design.TempStructuralHeight = c.structure;
        f.drawing.SetSketchConstants();
        f.drawing.SetScales();
        f.drawing.DrawStructuralCeiling();
        const Picture &s = f.pic("PicStruct");
        EXPECT_EQ(s.Visible, c.shown) << c.structure;
        if (c.shown) {
            EXPECT_EQ(s.Top, 156);
            EXPECT_EQ(s.Height, c.height);
            EXPECT_EQ(s.Left, 0);
            EXPECT_EQ(s.Width, 312);
            EXPECT_EQ(s.BackColor, f.pal().StructureColor);
        }
    }
    struct Ceiling { Integer height; float nrc; double top; bool grey; };
    // The strip's top is the ceiling height, held to at most 152, plus its thickness of 4: 96
    // gives 100, while 152 and 160 both give 156. An NRC below 0.8 turns it light grey, and 0.8
    // itself keeps the ceiling colour.
    const Ceiling ceilings[] = {{151, 0.8f, 155, false}, {152, 0.79f, 156, true}, {160, 0.9f, 156, false},
                                {96, 0.5f, 100, true}};
    for (const auto &c : ceilings) {
        DrawingFixture f;
        f.drawing.design = plainDesign(1);
        f.drawing.design.TempSuspendedHeight = c.height;
        f.drawing.design.TempCeilingNRC = c.nrc;
        f.drawing.SetSketchConstants();
        f.drawing.SetScales();
        f.drawing.DrawSuspendedCeiling();
        const Picture &ceil = f.pic("PicCeil");
        EXPECT_TRUE(ceil.Visible);
        EXPECT_EQ(ceil.Top, c.top) << c.height;
        EXPECT_EQ(ceil.Height, 4);
        EXPECT_EQ(ceil.Width, 312);
        EXPECT_EQ(ceil.BackColor, c.grey ? f.pal().LightGreyColor : f.pal().CeilingColor) << c.nrc;
        // The light uses the height as entered, without the limit of 152. It is 6 high, so with
        // its top at height + 6 its lower edge lies level with the underside of the ceiling.
        EXPECT_EQ(f.pic("PicLightVert").Top, c.height + 6);
    }
    // One drawing is used twice, so the strip is already visible when the flag is cleared. The
    // second call has to hide it actively; merely skipping the draw would leave it on screen.
    DrawingFixture f;
    f.drawing.design = plainDesign(1);
    f.drawing.SetSketchConstants();
    f.drawing.SetScales();
    f.drawing.DrawSuspendedCeiling();
    f.drawing.design.TempSuspendedCeiling = false;
    f.drawing.DrawSuspendedCeiling();
    EXPECT_FALSE(f.pic("PicCeil").Visible);
}

// Six mullions divide the span into five equal parts, with the positions cut to whole numbers, not
// rounded. From 4 to 308 the step is 60.8, so 64.8 becomes 64 and 125.6 becomes 125. From 0 to 312
// the step is 62.4, so 124.8 becomes 124.
TEST(FarWallElevation, WindowWithSillHeadAndSixMullions) {
    struct Case { Integer left, right; std::vector<float> mullions; };
    const Case cases[] = {{4, 308, {4, 64, 125, 186, 247, 308}}, {0, 312, {0, 62, 124, 187, 249, 312}}};
    for (const auto &c : cases) {
        DrawingFixture f;
        f.drawing.design = plainDesign(2);
        f.drawing.design.TempSuspendedHeight = 96;
        f.drawing.DrawFarWallElevation(c.left, c.right);
        const auto &prims = f.pic("PicVWall(2)").drawing();
        std::vector<float> xs;
        for (const auto &p : prims) {
            if (p.kind != Primitive::Line) continue;
            EXPECT_EQ(p.width, 3);
            EXPECT_EQ(p.color, f.pal().WallEdgeColor);
            EXPECT_EQ(p.y1, 36);
            EXPECT_EQ(p.y2, 96);
            EXPECT_EQ(p.x1, p.x2);
            xs.push_back(p.x1);
        }
        EXPECT_EQ(xs, c.mullions);
        ASSERT_EQ(prims.size(), 10u);  // two faces, six mullions, sill and head
        // These indexes rely on the drawing order: wall face, glass, the mullions at 2 to 7, then
        // sill and head. A primitive added or moved before the head shifts them, even if the
        // picture looks the same.
        const Primitive &wall = prims[0], &glass = prims[1], &sill = prims[8], &head = prims[9];
        EXPECT_EQ(wall.kind, Primitive::Box);
        EXPECT_EQ(wall.color, f.pal().WallColor);
        EXPECT_EQ(wall.y2, 36);
        EXPECT_EQ(glass.color, f.pal().WindowColor);
        EXPECT_EQ(glass.y2, 96);
        EXPECT_EQ(sill.y1, 36);
        EXPECT_EQ(sill.y2, 38);
        EXPECT_EQ(head.y1, 96);
        EXPECT_EQ(head.y2, 98);
        // The mullions are drawn 3 wide, so the pen width must be put back to 1 afterwards or
        // later lines in this picture would come out thick.
        EXPECT_EQ(f.pic("PicVWall(2)").DrawWidth, 1);
    }
    // With TempStructureHigh set, one more wall-coloured box fills the space above the ceiling,
    // from 96 + 4 = 100 up to the structural height of 140. It is read with back(), so it must be
    // the last thing drawn.
    DrawingFixture f;
    f.drawing.design = plainDesign(2);
    f.drawing.design.TempSuspendedHeight = 96;
    f.drawing.design.TempStructureHigh = true;
    f.drawing.design.TempStructuralHeight = 140;
    f.drawing.DrawFarWallElevation(0, 312);
    const Primitive &above = f.pic("PicVWall(2)").drawing().back();
    EXPECT_EQ(above.kind, Primitive::Box);
    EXPECT_EQ(above.color, f.pal().WallColor);
    EXPECT_EQ(above.y1, 100);
    EXPECT_EQ(above.y2, 140);
}

TEST(WorkingCopy, DrawnMembersAreCopiedUnderTheirOwnNames) {
    // A separate type stands in for the working copy, so readWorkingCopy must accept a source that
    // is not exactly DrawingDesign and find the members by name.
    struct FakeCopy : DrawingDesign {};
    FakeCopy t;
    t.TempOfficeType = 11;
    // The numbers all differ, so a value copied into the wrong member shows up. For the indexed
    // members the same index must be used on both sides.
    t.TempPanelHeights(7) = 42;
    t.TempClearHeights(3) = 77;
    t.TempWindowWalls(3) = true;
    t.TempLightX = -30;
    t.TempCeilingNRC = 0.65f;
    t.TempHallWallPosition = 150;
    const DrawingDesign d = readWorkingCopy(t);
    EXPECT_EQ(d.TempOfficeType, 11);
    EXPECT_EQ(d.TempPanelHeights(7), 42);
    EXPECT_EQ(d.TempClearHeights(3), 77);
    EXPECT_TRUE(d.TempWindowWalls(3));
    EXPECT_EQ(d.TempLightX, -30);
    EXPECT_EQ(d.TempCeilingNRC, 0.65f);
    EXPECT_EQ(d.TempHallWallPosition, 150);
}

}  // namespace
}  // namespace calyx::test
