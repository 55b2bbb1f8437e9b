// What the radius-of-distraction window shows, without a screen: the middle of a count, the
// layout of each office type (cells, the talker's cell and dot, walls, circles and arcs), the
// area the masking frees, the radii in feet and the texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CostRadiusFixtures.h"
#include "analyses/RadiusLayout.h"
#include "core/Fault.h"

namespace calyx::test::costradius {
namespace {

using namespace calyx::radius;

// Only the two colours that the circles take from the palette are set. The cyan, white and yellow
// expected further down do not appear here, so the layout has to supply them itself.
Palette palette() {
    Palette p;
    p.LightRedColor = Rgb{255, 140, 140};
    p.LightGreenColor = Rgb{140, 255, 140};
    return p;
}

// Writes the five radii straight into the design, so the layout is tested without running the
// search. The arguments follow the scenario numbers 1 to 5, which is not the order in which the
// circles are drawn.
DesignRecord withRadii(int type, Integer r1, Integer r2, Integer r3, Integer r4, Integer r5) {
    DesignRecord d = openPlanPair(type);
    d.DistractionRadius(1) = r1;
    d.DistractionRadius(2) = r2;
    d.DistractionRadius(3) = r3;
    d.DistractionRadius(4) = r4;
    d.DistractionRadius(5) = r5;
    return d;
}

// The count is first rounded to a whole number, a half going to the even neighbour, and then
// halved, an odd count giving the upper half. So 9.5 becomes 10 and gives 5, 9 also gives 5, and
// 12.5 becomes 12 and gives 6, where rounding it up to 13 would give 7.
TEST(RadiusLayoutMiddle, MiddlePositionOfACount) {
    struct Case { double q; int middle; } cases[] = {
        {10, 5}, {9, 5}, {9.5, 5},  // 9.5 rounds to 10
        {8.5, 4},                   // 8.5 rounds to 8
        {8.33, 4}, {6.25, 3}, {1, 1}, {0.4, 0}, {12.5, 6},
    };
    for (const auto &c : cases) EXPECT_EQ(MiddleOf(c.q), c.middle) << c.q;
}

TEST(RadiusLayoutCells, TalkersCellOfEachType) {
    // Sc is the two lengths together, 60 + 60 or 96 + 96. The talker's corner is the box's corner
    // plus the whole cells before it: -600 + 4 x 120 = -120 across and -600 + 3 x 144 = -168 down.
    // The grid takes one column or row more than the whole ones that fit, so 6.25 gives 7 columns
    // and 8.33 gives 9 rows. The divisor is the share of a full circle the office leaves open: 1
    // whole, 2 half, 4 a quarter.
    struct Case {
        int type;
        Integer talkerLength, listenerLength;
        double x1, y1, x2, y2;
        int cellX, cellY;
        size_t cells;
        int divisor;
    } cases[] = {
        // Sc = 120: 1200 / 120 = 10 gives the fifth cell of the row; Sr = 144: 8.33 gives row 4.
        {1, 60, 60, -600, -600, 600, 600, -120, -168, 11 * 9, 1},
        // Sc = 192: 6.25 gives the third cell.
        {1, 96, 96, -600, -600, 600, 600, -216, -168, 7 * 9, 1},
        {2, 96, 96, -600, 0, 600, 1200, -216, 0, 7 * 9, 2},
        {3, 96, 96, 0, 0, 1200, 1200, 0, 0, 7 * 9, 4},
        {4, 96, 96, 0, -600, 1200, 600, 0, -168, 7 * 9, 2},
        // The enclosed pair stands alone in its row.
        {5, 96, 96, 0, 0, 1200, 1200, 0, 0, 1 + 7 * 8, 4},
    };
    for (const auto &c : cases) {
        DesignRecord d = withRadii(c.type, 600, 400, 300, 100, 200);
        d.TalkerLength = c.talkerLength;
        d.ListenerLength = c.listenerLength;
        const auto L = layoutFor(d, palette());
        ASSERT_TRUE(L.has_value()) << c.type;
        EXPECT_EQ(L->x1, c.x1);
        EXPECT_EQ(L->y1, c.y1);
        EXPECT_EQ(L->x2, c.x2);
        EXPECT_EQ(L->y2, c.y2);
        EXPECT_EQ(L->talkerCell.first, c.cellX) << "type " << c.type << " Sc " << L->Sc;
        EXPECT_EQ(L->talkerCell.second, c.cellY) << "type " << c.type;
        EXPECT_EQ(L->cells.size(), c.cells) << "type " << c.type;
        EXPECT_EQ(L->circleDivisor, c.divisor);
        // The dot: the talker's distance from the separating element and from the left side.
        EXPECT_EQ(L->talkerX, c.cellX + c.talkerLength - d.TalkerX);
        // In the second case the cell starts at -216 and is 96 long, so the separating element
        // stands at x = -120 and the dot lies TalkerX to the left of it. Down the picture the
        // offset is counted from the cell's own top.
        EXPECT_EQ(L->talkerY, c.cellY + d.TalkerY);
    }
    DesignRecord closed = withRadii(1, 1, 1, 1, 1, 1);
    // Everything but the type is still a valid open-plan design, so the type alone makes the
    // result empty. Callers must test the optional before they use it.
    closed.OfficeType = 9;
    EXPECT_FALSE(layoutFor(closed, palette()).has_value());
}

TEST(RadiusLayoutWalls, WallsOfEachType) {
    // The last column tells whoever draws the layout when to paint the walls: before the circles
    // for the enclosed pair, after them for the other types.
    struct Case { int type; size_t walls; bool first; } cases[] = {
        {1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 1, false}, {5, 4, true},
    };
    for (const auto &c : cases) {
        const auto L = layoutFor(withRadii(c.type, 600, 400, 300, 100, 200), palette());
        ASSERT_EQ(L->walls.size(), c.walls) << c.type;
        EXPECT_EQ(L->wallsBeforeCircles, c.first) << c.type;
    }
    // Type 5: top, left, and round the talker's pair (Sc = 192, W = 96).
    const auto L = layoutFor(withRadii(5, 600, 400, 300, 100, 200), palette());
    // Each wall is a box 4 in thick. The third starts at x = Sc, the end of the pair, and runs
    // down to y = W; the fourth goes on from that corner to the right side of the box.
    const Rect expected[4] = {
        {0, 0, 1200, 4}, {0, 0, 4, 1200}, {192, 0, 196, 96}, {192, 96, 1200, 100}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(L->walls[k].x1, expected[k].x1) << k;
        EXPECT_EQ(L->walls[k].y1, expected[k].y1) << k;
        EXPECT_EQ(L->walls[k].x2, expected[k].x2) << k;
        EXPECT_EQ(L->walls[k].y2, expected[k].y2) << k;
    }
    // The box of type 4 runs from -600 to 600 down the picture, so its left wall must start at
    // -600 and not at 0 as in type 5.
    const auto T4 = layoutFor(withRadii(4, 600, 400, 300, 100, 200), palette());
    EXPECT_EQ(T4->walls[0].x2, 4);
    EXPECT_EQ(T4->walls[0].y1, -600);
    EXPECT_EQ(T4->walls[0].y2, 600);
}

TEST(RadiusLayoutCircles, OrderColoursAndHatching) {
    const auto L = layoutFor(withRadii(1, 600, 400, 300, 100, 200), palette());
    ASSERT_EQ(L->circles.size(), 5u);
    // The order of the vector is the drawing order: scenario 5 comes first and 1 to 4 follow,
    // whatever their radii. Only the yellow and the green circle are hatched, in opposite
    // directions.
    struct Expect { int scenario; double radius; Rgb colour; Hatch hatch; } expect[] = {
        {5, 200, {0, 255, 255}, Hatch::None},
        {1, 600, {255, 255, 255}, Hatch::None},
        {2, 400, {255, 140, 140}, Hatch::None},
        {3, 300, {255, 255, 0}, Hatch::DownwardDiagonal},
        {4, 100, {140, 255, 140}, Hatch::UpwardDiagonal},
    };
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(L->circles[k].scenario, expect[k].scenario) << k;
        EXPECT_EQ(L->circles[k].radius, expect[k].radius) << k;
        EXPECT_EQ(L->circles[k].colour, expect[k].colour) << k;
        EXPECT_EQ(L->circles[k].hatch, expect[k].hatch) << k;
        EXPECT_FALSE(L->circles[k].arc);
    }
}

// In the enclosed layout there is no line of sight, and a circle that reaches past the end of
// the pair (ListenerLength + TalkerX = 132 in) is an open arc, not hatched.
TEST(RadiusLayoutCircles, EnclosedPairDrawsArcsPastItsEnd) {
    const auto L = layoutFor(withRadii(5, 600, 400, 300, 100, 200), palette());
    // Scenario 5, the line-of-sight circle, is left out, which is why four remain and the list
    // starts with scenario 1.
    ASSERT_EQ(L->circles.size(), 4u);
    EXPECT_EQ(L->circles[0].scenario, 1);
    // Radii 600, 400 and 300 reach 132 in and become arcs, while 100 stays a closed circle.
    // Scenario 3 loses the hatching it has in the open layouts because it is an arc here.
    struct Expect { int scenario; bool arc; Hatch hatch; } expect[] = {
        {1, true, Hatch::None}, {2, true, Hatch::None}, {3, true, Hatch::None},
        {4, false, Hatch::UpwardDiagonal},
    };
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(L->circles[k].scenario, expect[k].scenario);
        EXPECT_EQ(L->circles[k].arc, expect[k].arc) << k;
        EXPECT_EQ(L->circles[k].hatch, expect[k].hatch) << k;
    }
    // TalkerY 48, TalkerWidth 96: from atan(48 / R) to 6.28318 - atan(52 / R).
    EXPECT_DOUBLE_EQ(L->circles[2].start, std::atan(48.0 / 300));
    // The lower wall ends at y = 100, which is 52 below the talker at 48. For R = 300 the arc runs
    // from about 0.1587 to 6.1116 radians. The constant 6.28318 has to be the one the layout uses,
    // since a fuller value of two pi would differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(L->circles[2].end, 6.28318 - std::atan(52.0 / 300));

    const auto exact = layoutFor(withRadii(5, 132, 131, 100, 100, 100), palette());
    EXPECT_TRUE(exact->circles[0].arc) << "a radius of exactly 132 in is an arc";
    EXPECT_FALSE(exact->circles[1].arc);
}

TEST(RadiusLayoutArea, AreaFreedByTheMasking) {
    // The radii are turned into feet, squared and subtracted, then multiplied by 3.14159, divided
    // by the divisor and rounded. The result is signed: a masking radius larger than the
    // background radius gives a negative area, not zero.
    struct Case { Integer R3, R4; int divisor; Integer area; } cases[] = {
        {360, 120, 1, 2513},  // (900 - 100) x 3.14159 = 2513.27
        {360, 120, 2, 1257},  // 1256.64
        {360, 120, 4, 628},   // 628.32
        {120, 120, 1, 0},
        {120, 360, 1, -2513},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AreaReduction(c.R3, c.R4, c.divisor), c.area) << c.R3 << " " << c.divisor;
    try {
        // 3000 in is 250 ft, and 62500 x 3.14159 is about 196349, more than the Integer result can
        // hold. The function must raise the fault and not return a wrapped number.
        AreaReduction(3000, 0, 1);
        FAIL() << "no overflow";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::Overflow);
    }
}

TEST(RadiusTexts, FeetDetailsAndNotes) {
    // Halves go to the even foot: 318 / 12 = 26.5 gives 26, while 330 / 12 = 27.5 gives 28.
    struct Case { Integer inches; int feet; } feet[] = {
        {318, 26}, {330, 28}, {312, 26}, {324, 27}, {1212, 101}, {0, 0},
    };
    for (const auto &c : feet) EXPECT_EQ(radiusFeet(c.inches), c.feet) << c.inches;

    IndexedArray<Integer, 1, 5> r;
    // In feet these are 76, 30, 26, 4 and 15. The text quotes them in scenario order and is
    // compared character by character, spacing included.
    r(1) = 912; r(2) = 360; r(3) = 318; r(4) = 48; r(5) = 180;
    const std::string text = detailsText(r);
    EXPECT_EQ(text,
              "The Radius of Distraction defines the area within which occupants are distracted by "
              "the conversation of the person talking in the center of the circles. The Radius of  "
              "Distraction is 76 Feet for an office with no panels, standard ceiling and no "
              "masking (white circle). The Radius of Distraction is 30 Feet when panels are added "
              "(Red Circle). The Radius of Distraction is 26 Feet with panels and the design "
              "ceiling (Yellow Circle). The Radius of Distraction is 4 Feet with panels,the design "
              "ceiling and masking (Green Circle). The Radius of Distraction is for line-of-sight "
              "situations is 15 Feet (Cyan Circle). The people within the yellow hatched area are "
              "freed from distractions when masking is added.");
    // One line is allowed for every 50 characters, plus one, at 280 twips a line and 200 over. A
    // text of 120 characters would get 120 / 50 + 1 = 3 lines, so 1040 twips.
    EXPECT_EQ(detailsFrameHeight(text),
              (static_cast<int>(text.size()) / 50 + 1) * 280 + 200);

    // The limit is met at exactly 1200 in, and 1199 gives no note. When both radii reach it, the
    // background line comes first and a line break joins the two.
    struct Note { Integer R3, R4; const char *text; } notes[] = {
        {1199, 1199, ""},
        {1200, 100, "The Background Radius of Distraction was greater than 100 feet."},
        {100, 1212, "The Masking Radius of Distraction was greater than 100 feet."},
        {1212, 1200,
         "The Background Radius of Distraction was greater than 100 feet.\n"
         "The Masking Radius of Distraction was greater than 100 feet."},
    };
    for (const auto &n : notes) EXPECT_EQ(beyondNote(n.R3, n.R4), n.text) << n.R3 << " " << n.R4;

    EXPECT_EQ(overSixtyNote(72),
              "NOTE: It is not possible to accurately calculate the Radius of Distraction for "
              "panels over 60 inches. The results shown are for a 60 inch high panel.  The actual "
              "results for the 72 inch high panel will be much better.");
}

}  // namespace
}  // namespace calyx::test::costradius
