// The ray geometry of the path pairs: which paths exist and the rays drawn, as tables of
// designs worked out by hand on one plain layout.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "analyses/RayGeometry.h"
#include "metrics/AnalysisFixtures.h"

namespace calyx::test {
namespace {

using analyses::PlanOrigins;

using Points = std::vector<RayPoint>;
using Rays = std::vector<Points>;

// The analysis tests' open-plan pair: talker and listener 36 in either side of the separating
// panel, 48 in from the left side, mouth and ear 48 in high; 96-in offices; a suspended
// ceiling at 108 under a structure at 144; every surface a 60-in furniture panel. In the plan
// (office type 1) the talker stands at (64, 52), the listener at (140, 52), the separating
// element's faces at x = 100 and 104.
DesignRecord plainLayout() { return analysis::openPlanDesign(); }

// One row of a table. pair is the odd path number, and the expected through and over flags answer
// for the odd and the even path of that pair. change edits the plain layout, and a null one leaves
// it alone. plan and vert list the rays in drawing order, each from talker to listener, and an
// empty list means that nothing may be drawn in that view.
struct RayCase {
    const char *name;
    int pair;
    std::function<void(DesignRecord &)> change;
    bool openPlan;
    bool through, over;
    Rays plan, vert;
};

// Rays are compared as text, so a failed check prints both complete lists of coordinates. The
// brackets keep the division into rays part of the comparison: the same points split differently
// do not match, nor do the same rays in another order.
std::string show(const Rays &rays) {
    std::ostringstream s;
    for (const Points &ray : rays) {
        s << "[";
        for (const RayPoint &p : ray) s << "(" << p.x << "," << p.y << ")";
        s << "] ";
    }
    return s.str();
}

// The result holds its rays in an array of four with a separate count. Only the first count
// entries are copied, so whatever the remaining slots hold cannot affect a comparison. The loop
// does no bounds check, so count must not exceed 4.
Rays rays(const std::array<Ray, 4> &list, int count) {
    Rays out;
    for (int i = 0; i < count; ++i) out.emplace_back(list[size_t(i)].begin(), list[size_t(i)].end());
    return out;
}

// Runs one row from design to rays. The change has to come before GetPlanOrigins, because that
// call reads the office type and the talker's length, and the door rows change the type. The
// checks are EXPECT rather than ASSERT, so a row with a wrong flag still reports its rays, and the
// trace puts the row's name in the message.
void check(const RayCase &c) {
    SCOPED_TRACE(c.name);
    DesignRecord d = plainLayout();
    // Rows for the plain layout pass nullptr, which makes an empty std::function; calling that
    // would throw.
    if (c.change) c.change(d);
    PlanOrigins o;
    GetPlanOrigins(d.OfficeType, d.TalkerLength, o);
    const PairRays r = PairGeometry(c.pair, d, o, c.openPlan);
    EXPECT_EQ(r.through, c.through);
    EXPECT_EQ(r.over, c.over);
    EXPECT_EQ(show(rays(r.plan, r.planCount)), show(c.plan));
    EXPECT_EQ(show(rays(r.vert, r.vertCount)), show(c.vert));
}

// The direct ray of the plain layout in plan and in elevation. The x values follow from the faces
// of the element: 100 - 36 = 64 for the talker and 104 + 36 = 140 for the listener. Changing a
// distance in the shared open-plan design shifts these and most literal points below.
const Points kPlanTL = {{64, 52}, {140, 52}};
const Points kVertTL = {{64, 48}, {140, 48}};
constexpr bool kOpen = true, kClosed = false;

// The returned lambda captures by value because it runs later, inside check, when the parameters
// of this function are gone.
auto heights(long ht, long hl) {
    return [=](DesignRecord &d) {
        d.TalkerHeight = ht;
        d.ListenerHeight = hl;
    };
}
// Distances from the separating element, not plan coordinates: a TalkerX of 0 puts the talker on
// the face at x = 100, and a ListenerX of 0 puts the listener on the face at 104.
auto positions(long tx, long lx) {
    return [=](DesignRecord &d) {
        d.TalkerX = tx;
        d.ListenerX = lx;
    };
}

// The element is 60 in high in the plain layout. A level ray at 48 is below its top, so the odd
// path exists and a second ray bends over (100, 60). Raised to 66, the ray clears the top and only
// the over flag remains. The closed-office row shows that the flags can be set while the elevation
// stays empty.
TEST(RayGeometryTest, DirectPath) {
    const RayCase cases[] = {
        {"below the top: through, and the diffraction ray drawn", 1, nullptr, kOpen, true, false,
         {kPlanTL}, {kVertTL, {{64, 48}, {100, 60}, {140, 48}}}},
        {"above the top: analysed by its over flag alone", 1, heights(66, 66), kOpen, false, true,
         {kPlanTL}, {{{64, 66}, {140, 66}}}},
        {"above the top in a closed office: no elevation ray", 1, heights(66, 66), kClosed,
         false, true, {kPlanTL}, {}},
        {"element up to the ceiling: through only", 1,
         [](DesignRecord &d) { d.SeparatingPanelHeight = 108; }, kOpen, true, false, {kPlanTL},
         {kVertTL}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, CeilingAndFloorReflections) {
    // Moves the talker to x = 100 - 60 = 40 and sets the element's height S. The reflection
    // distance r is taken over TalkerX + ListenerX = 96, without the element's 4 in: for the
    // ceiling, r = 96 * 60 / 120 = 48, so the point is drawn at 40 + 48 = 88. That is 12 in short
    // of the element, hence on the talker's side.
    auto farTalker = [](long S) {
        return [=](DesignRecord &d) {
            d.TalkerX = 60;
            d.SeparatingPanelHeight = static_cast<Integer>(S);
        };
    };
    // H is the height of the reflected ray at the element, and comparing it with S picks the case.
    // For the ceiling with TalkerX 60 the ray falls 60 in over 48, so 12 in past its point H = 108
    // - 15 = 93. S = 100 blocks it and adds a ray bent over the top; S = 60 lets it pass, leaving
    // the over flag and one ray. x2 is the reflection point of the ray that runs by way of the
    // element's top.
    const RayCase cases[] = {
        // r = 36 = TalkerX: not on the talker's side; H = 108.
        {"ceiling point at TalkerX counts as the listener's side", 3, nullptr, kOpen, false, true,
         {kPlanTL}, {{{64, 48}, {100, 108}, {140, 48}}}},
        // TalkerX 60: r = 48, H = 93, x2 = round(40 + 3600/68) = 93.
        {"ceiling point on the talker's side, ray below the top", 3, farTalker(100), kOpen, true,
         true, {{{40, 52}, {140, 52}}},
         {{{40, 48}, {88, 108}, {140, 48}}, {{40, 48}, {93, 108}, {100, 100}, {140, 48}}}},
        {"ceiling point on the talker's side, ray over the top", 3, farTalker(60), kOpen, false,
         true, {{{40, 52}, {140, 52}}}, {{{40, 48}, {88, 108}, {140, 48}}}},
        // r = 36: H = 0; x2 = 100 + 36*60/108 = 120.
        {"floor point on the listener's side", 5, nullptr, kOpen, true, true, {kPlanTL},
         {{{64, 48}, {100, 0}, {140, 48}}, {{64, 48}, {100, 60}, {120, 0}, {140, 48}}}},
        // TalkerX 60: r = 48, H = 12; x2 = round(40 + 2880/108) = 67.
        {"floor point on the talker's side, ray below the top", 5, farTalker(60), kOpen, true,
         true, {{{40, 52}, {140, 52}}},
         {{{40, 48}, {88, 0}, {140, 48}}, {{40, 48}, {67, 0}, {100, 60}, {140, 48}}}},
        // S = 10: H = 12 >= S; the open ray runs through x2 = round(40 + 2880/58) = 90, not R.
        {"floor point on the talker's side, open ray through x2", 5, farTalker(10), kOpen, false,
         true, {{{40, 52}, {140, 52}}}, {{{40, 48}, {90, 0}, {140, 48}}}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, DoubleReflectionsInTheirThreeCases) {
    // All three settings keep the sum of the two distances at 72, so r1 and r2 are the same in
    // every row and only the element moves relative to the two points. With 60 and 12 both points
    // fall before it, with 12 and 60 both fall after it, and with the plain 36 and 36 it stands
    // between them.
    auto wide = [](long tx, long lx, long S) {
        return [=](DesignRecord &d) {
            d.TalkerX = tx;
            d.ListenerX = lx;
            d.SeparatingPanelHeight = static_cast<Integer>(S);
        };
    };
    // The path is unfolded: floor first, the ray covers 48 + 108 + 60 = 216 in of height over 72
    // in, so r1 = 72 * 48 / 216 = 16 and r2 = 72 * 156 / 216 = 52. The slope is 3, so in the plain
    // rows H = 3 * 20 = 60 for 7/8 and 108 - 3 * 16 = 60 for 9/10. Both equal S, and a ray exactly
    // at the top counts as passing over.
    const RayCase cases[] = {
        // Floor then ceiling: r1 = 16, r2 = 52.
        {"7/8 floor point only on the talker's side", 7, nullptr, kOpen, false, true, {kPlanTL},
         {{{64, 48}, {80, 0}, {116, 108}, {140, 48}}}},
        {"7/8 both points on the talker's side", 7, wide(60, 12, 100), kOpen, true, true,
         {{{40, 52}, {116, 52}}},
         {{{40, 48}, {56, 0}, {92, 108}, {116, 48}},
          {{40, 48}, {58, 0}, {97, 108}, {100, 100}, {116, 48}}}},
        {"7/8 both points on the talker's side, closed: flags but no elevation ray", 7,
         wide(60, 12, 100), kClosed, true, true, {{{40, 52}, {116, 52}}}, {}},
        {"7/8 neither point on the talker's side", 7, wide(12, 60, 60), kOpen, true, true,
         {{{88, 52}, {164, 52}}},
         {{{88, 48}, {104, 0}, {140, 108}, {164, 48}},
          {{88, 48}, {100, 60}, {116, 0}, {144, 108}, {164, 48}}}},
        // Ceiling then floor: r1 = 20, r2 = 56.
        {"9/10 ceiling point only on the talker's side", 9, nullptr, kOpen, false, true, {kPlanTL},
         {{{64, 48}, {84, 108}, {120, 0}, {140, 48}}}},
        {"9/10 both points on the talker's side", 9, wide(60, 12, 60), kOpen, true, true,
         {{{40, 52}, {116, 52}}},
         {{{40, 48}, {60, 108}, {96, 0}, {116, 48}},
          {{40, 48}, {56, 108}, {84, 0}, {100, 60}, {116, 48}}}},
        {"9/10 neither point on the talker's side", 9, wide(12, 60, 60), kOpen, false, true,
         {{{88, 52}, {164, 52}}}, {{{88, 48}, {114, 108}, {146, 0}, {164, 48}}}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, SideSurfaces) {
    auto leftTop = [](Integer top) { return [=](DesignRecord &d) { d.TalkerLeftPanelHeight = top; }; };
    // Mouth 36, ear 60: the ceiling point lies at 43, beyond TalkerX; H = 96.28.
    auto tallSide = [](bool left, Integer S) {
        // The ceiling distance is 72 * 72 / 120 = 43.2, rounded to 43, and H uses the rounded
        // value: 36 + 72 * 36 / 43 = 96.28. The chosen panel is raised to 130 to stand above that
        // height. S then decides: 60 lets the ray over the element, 100 blocks it.
        return [=](DesignRecord &d) {
            d.TalkerHeight = 36;
            d.ListenerHeight = 60;
            (left ? d.TalkerLeftPanelHeight : d.TalkerRightPanelHeight) = 130;
            d.SeparatingPanelHeight = S;
        };
    };
    // The side lines lie at y = 4 and y = 100, 96 in apart. Talker and listener both stand 48 in
    // from either line, so the reflection falls halfway along the 72 in, at x = 64 + 36 = 100.
    const Points leftPlan = {{64, 52}, {100, 4}, {140, 52}};
    const Points rightPlan = {{64, 52}, {100, 100}, {140, 52}};
    // The left and right pairs differ in more than their side. When the ray misses the panel,
    // 11/12 keeps its over flag and 17/18 has none. When the ray bends over the element, 13/14
    // moves the ceiling point from 107 to 105, while 19/20 leaves it at 107. Code that treats the
    // sides as mirror images would fail these rows.
    const RayCase cases[] = {
        // rs = 36 = TalkerX: the talker's surface; RH = 48 below its top.
        {"11/12 struck panel", 11, nullptr, kOpen, true, true, {leftPlan},
         {kVertTL, {{64, 48}, {100, 60}, {140, 48}}}},
        {"11/12 ray above the panel: over flag without a drawing", 11, leftTop(40), kOpen, false,
         true, {}, {}},
        {"17/18 ray above the panel: nothing", 17,
         [](DesignRecord &d) { d.TalkerRightPanelHeight = 40; }, kOpen, false, false, {}, {}},
        {"11/12 no surface of height 0: still analysed over the element", 11,
         [](DesignRecord &d) {
             // With a height of 0 the ray at 48 passes above the missing surface just as it passes
             // above a 40-in panel, so the expected result equals that of the row with the lowered
             // panel.
             d.TalkerLeftKind = kNoSurface;
             d.TalkerLeftPanelHeight = 0;
         },
         kOpen, false, true, {}, {}},
        {"17/18 no surface: nothing", 17, [](DesignRecord &d) { d.TalkerRightKind = kNoSurface; },
         kOpen, false, false, {}, {}},
        {"11/12 panel below the ray reflects when the element reaches the ceiling", 11,
         [](DesignRecord &d) {
             // The same 40-in panel as in the earlier row, but with the element at the ceiling
             // height of 108 the pair gets both flags and a plan ray. The elevation shows the
             // direct ray only, with none bent over the top.
             d.TalkerLeftPanelHeight = 40;
             d.SeparatingPanelHeight = 108;
         },
         kOpen, true, true, {leftPlan}, {kVertTL}},
        {"13/14 panel below the ceiling ray: nothing", 13, nullptr, kOpen, false, false, {}, {}},
        {"13/14 talker's struck panel, open ray through the ceiling point", 13, tallSide(true, 60),
         kOpen, false, true, {leftPlan}, {{{64, 36}, {107, 108}, {140, 60}}}},
        {"13/14 talker's struck panel below the top: ordinary diffraction", 13,
         tallSide(true, 100), kOpen, true, true, {leftPlan},
         {{{64, 36}, {107, 108}, {140, 60}}, {{64, 36}, {100, 100}, {105, 108}, {140, 60}}}},
        {"19/20 talker's struck panel over the top: no flags", 19, tallSide(false, 60), kOpen,
         false, false, {rightPlan}, {}},
        {"19/20 talker's struck panel below the top", 19, tallSide(false, 100), kOpen, true, true,
         {rightPlan},
         {{{64, 36}, {107, 108}, {140, 60}}, {{64, 36}, {100, 100}, {107, 108}, {140, 60}}}},
        // Listener 24 in further right: rs = 48, the listener's surface; floor point at 36.
        {"21/22 listener's struck panel: rays through the floor point", 21,
         [](DesignRecord &d) { d.ListenerY = 72; }, kOpen, true, true,
         {{{64, 52}, {112, 100}, {140, 76}}},
         {{{64, 48}, {100, 0}, {140, 48}}, {{64, 48}, {100, 60}, {100, 0}, {140, 48}}}},
        // Mouth 60, ear 36: floor point at 45, H = 12; S = 10 lets the ray pass over.
        {"21/22 talker's struck panel, ray over the top: no flags", 21,
         [](DesignRecord &d) {
             // The floor distance is 72 * 60 / 96 = 45, so at the element, 36 in out, the ray is
             // still at 60 - 60 * 36 / 45 = 12. That is above S = 10, which gives the over case,
             // and the right-hand pair then reports nothing.
             d.TalkerHeight = 60;
             d.ListenerHeight = 36;
             d.SeparatingPanelHeight = 10;
         },
         kOpen, false, false, {rightPlan}, {}},
        {"15/16 the same on the left: the over part as usual", 15,
         [](DesignRecord &d) {
             // The floor point is drawn at 108, not at 64 + 45 = 109, because it is worked out
             // from the element's top: 100 + 36 * 10 / (10 + 36) = 107.8.
             d.TalkerHeight = 60;
             d.ListenerHeight = 36;
             d.SeparatingPanelHeight = 10;
         },
         kOpen, false, true, {leftPlan}, {{{64, 60}, {108, 0}, {140, 36}}}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, TalkerRearSurface) {
    auto rearWall = [](DesignRecord &d) { d.TalkerRearKind = kOfficeWall; };
    // Mouth at 100 under a 108-in ceiling, so the ray climbs only 8 in and meets the ceiling
    // before the rear surface. S = 80 is above the 60.75 in at which the reflected ray reaches the
    // element, so both paths are expected. With a wall as the rear kind a panel height of 0 does
    // not matter.
    auto highMouth = [](Integer rearKind, Integer rearTop) {
        return [=](DesignRecord &d) {
            d.TalkerHeight = 100;
            d.SeparatingPanelHeight = 80;
            d.TalkerRearKind = rearKind;
            d.TalkerRearPanelHeight = rearTop;
        };
    };
    // The ray runs back 60 in to the rear line at x = 4 and then straight to the listener.
    // Unfolded, it is 60 + 96 + 36 = 192 in to the listener and 156 in to the element. The rear
    // heights in these rows come from those lengths: 48 + 12 * 60 / 156 = 52.6 gives the 53 of the
    // ray bent over the top.
    const Points plan23 = {{64, 52}, {4, 52}, {140, 52}};
    const RayCase cases[] = {
        {"23/24 reflection from the rear panel", 23, nullptr, kOpen, true, true, {plan23},
         {{{64, 48}, {4, 48}, {140, 48}}, {{64, 48}, {4, 53}, {100, 60}, {140, 48}}}},
        {"23/24 rear panel not above the reflection: nothing", 23,
         [](DesignRecord &d) { d.TalkerRearPanelHeight = 48; }, kOpen, false, false, {}, {}},
        {"23/24 a wall behind the talker reflects at that height", 23,
         [](DesignRecord &d) {
             // A 48-in panel would stop this pair, as the row before shows. Changing only the kind
             // to a wall brings back the rays of the plain layout, so the height test applies to
             // panels and not to walls.
             d.TalkerRearPanelHeight = 48;
             d.TalkerRearKind = kOfficeWall;
         },
         kOpen, true, true, {plan23},
         {{{64, 48}, {4, 48}, {140, 48}}, {{64, 48}, {4, 53}, {100, 60}, {140, 48}}}},
        {"23/24 no rear surface: nothing", 23,
         [](DesignRecord &d) { d.TalkerRearKind = kNoSurface; }, kOpen, false, false, {}, {}},
        // Ear 86: the rear height 59.875 rounds to 60, not below a 60-in panel.
        {"23/24 the gate reads the rounded height", 23, heights(48, 86), kOpen, false, false, {},
         {}},
        {"23/24 the same under a 61-in panel", 23,
         [](DesignRecord &d) {
             // One inch more lets the rounded 60 pass the test. The ray reaches the element at
             // about 79, above its 60-in top, so only the over flag is set. The drawn rear height
             // is 53, taken from the ray to the element's top, and not the 60 used for the test.
             d.ListenerHeight = 86;
             d.TalkerRearPanelHeight = 61;
         },
         kOpen, false, true, {{{64, 52}, {4, 52}, {140, 52}}},
         {{{64, 48}, {4, 53}, {140, 86}}}},
        {"23/24 element up to the ceiling: only the odd path", 23,
         [](DesignRecord &d) { d.SeparatingPanelHeight = 108; }, kOpen, true, false, {plan23},
         {{{64, 48}, {4, 48}, {140, 48}}}},
        {"23/24 closed office: no ray over the element", 23, nullptr, kClosed, true, true,
         {plan23}, {{{64, 48}, {4, 48}, {140, 48}}}},
        // uc = 36: rear first, hr = 216 - round(130.5) = 86; ucd = 27, hrd = 90.
        {"25/26 rear point first", 25, rearWall, kOpen, false, true, {plan23},
         {{{64, 48}, {4, 90}, {31, 108}, {140, 48}}}},
        // S = 10: ucd = -1 but path 26 keeps path 25's order.
        {"25/26 the even path follows the odd path's order", 25,
         [](DesignRecord &d) {
             // Toward a top at 10 the ray would meet the ceiling 60 * 156 / 158 = 59.2 in from the
             // mouth, just before the rear surface at 60. Choosing the order again for path 26
             // would therefore swap the two points; the row expects the rear point first, with the
             // ceiling point at x = 5.
             d.TalkerRearKind = kOfficeWall;
             d.SeparatingPanelHeight = 10;
         },
         kOpen, false, true, {plan23}, {{{64, 48}, {4, 107}, {5, 108}, {140, 48}}}},
        // Mouth 100: uc = -37, the ceiling first.
        {"25/26 ceiling point first", 25, highMouth(kOfficeWall, 0), kOpen, true, true,
         {{{64, 52}, {4, 52}, {140, 52}}},
         {{{64, 100}, {41, 108}, {4, 95}, {140, 48}},
          {{64, 100}, {29, 108}, {4, 102}, {100, 80}, {140, 48}}}},
        {"25/26 a rear panel moves the even path's ceiling point 4 in", 25,
         highMouth(kFurniturePanel, 100), kOpen, true, true, {{{64, 52}, {4, 52}, {140, 52}}},
         {{{64, 100}, {41, 108}, {4, 95}, {140, 48}},
          {{64, 100}, {33, 108}, {4, 102}, {100, 80}, {140, 48}}}},
        {"27/28 rear point drawn before the floor point", 27, nullptr, kOpen, true, true, {plan23},
         {{{64, 48}, {4, 18}, {40, 0}, {140, 48}},
          {{64, 48}, {4, 6}, {13, 0}, {100, 60}, {140, 48}}}},
        {"29/30 rear and left side", 29, nullptr, kOpen, true, true,
         {{{64, 52}, {4, 22}, {40, 4}, {140, 52}}},
         {{{64, 48}, {4, 48}, {140, 48}}, {{64, 48}, {4, 53}, {100, 60}, {140, 48}}}},
        {"29/30 side panel below the even path's height", 29,
         [](DesignRecord &d) { d.TalkerLeftPanelHeight = 55; }, kOpen, true, false,
         {{{64, 52}, {4, 22}, {40, 4}, {140, 52}}}, {{{64, 48}, {4, 48}, {140, 48}}}},
        {"29/30 side panel below the reflection: nothing", 29,
         [](DesignRecord &d) { d.TalkerLeftPanelHeight = 48; }, kOpen, false, false, {}, {}},
        {"31/32 rear and right side", 31, nullptr, kOpen, true, true,
         {{{64, 52}, {4, 82}, {40, 100}, {140, 52}}},
         {{{64, 48}, {4, 48}, {140, 48}}, {{64, 48}, {4, 53}, {100, 60}, {140, 48}}}},
        {"31/32 rear panel below the even path's height", 31,
         [](DesignRecord &d) { d.TalkerRearPanelHeight = 53; }, kOpen, true, false,
         {{{64, 52}, {4, 82}, {40, 100}, {140, 52}}}, {{{64, 48}, {4, 48}, {140, 48}}}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, ListenerRearSurface) {
    // A wall is needed for the ceiling rays to exist here: they reach the rear line at 82 to 90
    // in, above the plain 60-in panel. The reflected ray crosses the element at 48 + 120 * 36 /
    // 192 = 70.5, so S = 60 gives the over case and S = 80 the blocked one.
    auto rearWall = [](Integer S) {
        return [=](DesignRecord &d) {
            d.ListenerRearKind = kOfficeWall;
            d.SeparatingPanelHeight = S;
        };
    };
    // The listener's rear line is at x = 104 + 96 = 200. Points beyond the element are counted
    // from the face at 104: with S = 60 the ceiling point lies 48 * 156 / 108 = 69.3 in past it,
    // drawn at 173.
    const Points plan33 = {{64, 52}, {200, 52}, {140, 52}};
    const RayCase cases[] = {
        {"33/34 reflection from the listener's rear panel", 33, nullptr, kOpen, true, true,
         {plan33}, {{{64, 48}, {200, 48}, {140, 48}}, {{64, 48}, {100, 60}, {200, 53}, {140, 48}}}},
        {"33/34 no rear surface: nothing", 33,
         [](DesignRecord &d) { d.ListenerRearKind = kNoSurface; }, kOpen, false, false, {}, {}},
        {"35/36 ceiling first, over the top", 35, rearWall(60), kOpen, false, true, {plan33},
         {{{64, 48}, {173, 108}, {200, 90}, {140, 48}}}},
        {"35/36 ceiling first, below the top", 35, rearWall(80), kOpen, true, true, {plan33},
         {{{64, 48}, {164, 108}, {200, 86}, {140, 48}},
          {{64, 48}, {100, 80}, {154, 108}, {200, 82}, {140, 48}}}},
        {"35/36 rear panel below the unfolded height: nothing", 35, nullptr, kOpen, false, false,
         {}, {}},
        {"37/38 floor point drawn before the rear point", 37, nullptr, kOpen, true, true, {plan33},
         {{{64, 48}, {164, 0}, {200, 18}, {140, 48}},
          {{64, 48}, {100, 60}, {191, 0}, {200, 6}, {140, 48}}}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, GapsAtTheEndsOfTheSeparatingElement) {
    // The gap takes both a flag and a width. A 48-in gap reaches exactly as far as the talker's
    // and listener's 48 in from the left side, and that already counts as letting the direct ray
    // through. At 12 in the ray has to go around the end of the element.
    auto leftGap = [](long width) {
        return [=](DesignRecord &d) {
            d.LeftSideGap = true;
            d.LeftGapWidth = width;
        };
    };
    const RayCase cases[] = {
        {"39/40 gap: around the end and off the left side", 39, leftGap(12), kOpen, false, true,
         {{{64, 52}, {100, 12}, {140, 52}}, {{64, 52}, {100, 4}, {140, 52}}}, {kVertTL, kVertTL}},
        {"39/40 the direct ray passes through a wide gap", 39, leftGap(48), kOpen, false, true,
         {kPlanTL, {{64, 52}, {100, 4}, {140, 52}}}, {kVertTL, kVertTL}},
        {"39/40 no gap, ray blocked by the left panels: nothing", 39, nullptr, kOpen, false, false,
         {}, {}},
        {"39/40 no gap, ray over both left panels", 39,
         [](DesignRecord &d) { d.TalkerLeftPanelHeight = d.ListenerLeftPanelHeight = 40; }, kOpen,
         false, true, {{{64, 52}, {100, 0}, {140, 52}}}, {kVertTL}},
        {"41/42 reflection off the right side decides alone", 41, nullptr, kOpen, true, false,
         {{{64, 52}, {100, 100}, {140, 52}}}, {}},
        {"41/42 gap at the right end", 41,
         [](DesignRecord &d) {
             d.RightSideGap = true;
             d.RightGapWidth = 12;
         },
         kOpen, true, true, {{{64, 52}, {100, 100}, {140, 52}}, {{64, 52}, {100, 100}, {140, 52}}},
         {kVertTL}},
        {"41/42 no right surface and no gap: nothing", 41,
         [](DesignRecord &d) { d.TalkerRightKind = kNoSurface; }, kOpen, false, false, {}, {}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, DoorsAndHallwayByOfficeType) {
    // Builds a door layout for one office type. Each door is 24 in from the element, which puts
    // them at x = 100 - 24 = 76 and 104 + 24 = 128. The hallway wall at 120 is drawn at y = 4 +
    // 120 = 124. HallWall is 0 or 1, and the position is set in either case, so the row without a
    // wall also shows that the position alone creates no hallway path.
    auto offices = [](Integer type, Integer talkerDoor, Integer listenerDoor, Integer hall) {
        return [=](DesignRecord &d) {
            d.OfficeType = type;
            d.TalkerDoor = talkerDoor;
            d.ListenerDoor = listenerDoor;
            d.TalkerDoorDistance = d.ListenerDoorDistance = 24;
            d.HallWall = hall;
            d.HallWallPosition = 120;
            d.TalkerRightPanelHeight = d.ListenerRightPanelHeight = 30;
        };
    };
    // Straight from door to door, at y = 102, which is 2 in beyond the right side line at 100. It
    // is the even path's ray, and the row without a hallway wall expects it alone.
    const Points doorRay = {{64, 52}, {76, 102}, {128, 102}, {140, 52}};
    const RayCase cases[] = {
        {"open plan: ray blocked by the right panels", 43, nullptr, kOpen, false, false, {}, {}},
        {"open plan: ray over the right panels, below the element", 43,
         [](DesignRecord &d) { d.TalkerRightPanelHeight = d.ListenerRightPanelHeight = 30; },
         kOpen, false, true, {{{64, 52}, {100, 100}, {140, 52}}}, {kVertTL}},
        {"type 6: never", 43, offices(6, kDoorOpen, kDoorOpen, 1), kOpen, false, false, {}, {}},
        {"type 9 with one door open: nothing", 43, offices(9, kDoorOpen, kDoorClosed, 1), kClosed,
         false, false, {}, {}},
        {"type 9, both doors open, no hallway wall: only path 44", 43,
         offices(9, kDoorOpen, kDoorOpen, 0), kClosed, false, true, {doorRay}, {kVertTL}},
        // Hallway point (100, 124); xh1 = 131, xh2 = 112.
        {"type 9 with a hallway wall", 43, offices(9, kDoorOpen, kDoorOpen, 1), kClosed, true, true,
         {{{64, 52}, {76, 100}, {100, 124}, {140, 52}}, doorRay}, {kVertTL}},
        {"type 7, talker's door open", 43, offices(7, kDoorOpen, kNoDoor, 1), kClosed, true, true,
         {{{64, 52}, {76, 100}, {100, 124}, {140, 52}},
          {{64, 52}, {76, 102}, {104, 102}, {140, 52}}},
         {kVertTL}},
        {"type 8, listener's door open", 43, offices(8, kNoDoor, kDoorOpen, 1), kClosed, true, true,
         {{{64, 52}, {100, 100}, {100, 124}, {128, 100}, {140, 52}},
          {{64, 52}, {100, 102}, {128, 102}, {140, 52}}},
         {kVertTL}},
    };
    for (const RayCase &c : cases) check(c);
}

TEST(RayGeometryTest, PlenumAndGrilles) {
    // The distances are to the centres of the grilles: 14 puts them at x = 86 and 118, exactly on
    // the two rounded ceiling points, so path 46 replaces path 45. With 26 the listener's centre
    // is at 130, 12 in from 118, and that point misses. The even ray is drawn through 100 + 14 =
    // 114 or 100 + 26 = 126, with its point on the structure halfway between the grilles.
    auto grilles = [](Integer listenerGrilleX) {
        return [=](DesignRecord &d) {
            d.Grilles = true;
            d.TalkerGrilleX = 14;
            d.TalkerGrilleY = 48;
            d.ListenerGrilleX = listenerGrilleX;
            d.ListenerGrilleY = 48;
        };
    };
    // The ray to the top of the element passes the ceiling at x = round(86.5) = 86 and, coming
    // down, at round(117.5) = 118: halves to even.
    const RayCase cases[] = {
        {"plenum without grilles", 45, nullptr, kOpen, true, false, {kPlanTL},
         {{{64, 48}, {100, 144}, {140, 48}}}},
        {"both ceiling points on grilles: only path 46", 45, grilles(14), kOpen, false, true,
         {{{64, 52}, {86, 52}, {114, 52}, {140, 52}}, kPlanTL},
         {{{64, 48}, {86, 108}, {100, 144}, {114, 108}, {140, 48}}}},
        {"a point exactly 12 in from the grille's centre misses it", 45, grilles(26), kOpen, true,
         true, {{{64, 52}, {86, 52}, {126, 52}, {140, 52}}, kPlanTL},
         {{{64, 48}, {100, 144}, {140, 48}},
          {{64, 48}, {86, 108}, {106, 144}, {126, 108}, {140, 48}}}},
        {"structure high: nothing", 45, [](DesignRecord &d) { d.StructureHigh = true; }, kOpen,
         false, false, {}, {}},
        {"no suspended ceiling: nothing", 45, [](DesignRecord &d) { d.SuspendedCeiling = false; },
         kOpen, false, false, {}, {}},
        {"element up to the structure: nothing", 45,
         [](DesignRecord &d) { d.SeparatingPanelHeight = 144; }, kOpen, false, false, {}, {}},
    };
    for (const RayCase &c : cases) check(c);
}

// A layout on which a divisor of the geometry is zero: the pair does not exist and nothing
// is drawn, whatever the rest of the design says.
TEST(RayGeometryTest, ZeroDivisorMeansThePairDoesNotExist) {
    // Each row takes a different divisor to zero. D is TalkerX + ListenerX without the element's
    // thickness, so 0 and 0 suffice even though the two are still 4 in apart in plan. The last row
    // has 30000 + 30000 = 60000, beyond the 32767 of a signed 16-bit number, and is expected to
    // end like a zero divisor: no flags and no rays.
    const RayCase cases[] = {
        {"talker and listener on the element (D = 0)", 1, positions(0, 0), kOpen, false, false,
         {}, {}},
        {"D = 0, ceiling reflection", 3, positions(0, 0), kOpen, false, false, {}, {}},
        {"D = 0, side reflection", 11, positions(0, 0), kOpen, false, false, {}, {}},
        {"D = 0, gap", 39, positions(0, 0), kOpen, false, false, {}, {}},
        {"talker and listener on the left side line", 29,
         [](DesignRecord &d) { d.TalkerY = d.ListenerY = 0; }, kOpen, false, false, {}, {}},
        {"both on the right side line", 31,
         [](DesignRecord &d) { d.TalkerY = d.ListenerY = 96; }, kOpen, false, false, {}, {}},
        {"hallway wall on the talker's line", 43,
         [](DesignRecord &d) {
             // The type, both open doors and the wall are all needed to bring the hallway
             // reflection into play. A wall position of 48 then equals the talker's and listener's
             // distance from the left side.
             d.OfficeType = 9;
             d.TalkerDoor = d.ListenerDoor = kDoorOpen;
             d.HallWall = 1;
             d.HallWallPosition = 48;
         },
         kClosed, false, false, {}, {}},
        {"a 16-bit overflow of D", 1, positions(30000, 30000), kOpen, false, false, {}, {}},
    };
    for (const RayCase &c : cases) check(c);
    // The hallway wall's position does not matter where there is no hallway.
    DesignRecord d = plainLayout();
    // The same position that removed the pair above, now in an open plan. The right panels are
    // lowered to 30 as well, because the plain 60-in ones block the ray of pair 43 and over would
    // be false for that reason.
    d.HallWallPosition = 48;
    d.TalkerRightPanelHeight = d.ListenerRightPanelHeight = 30;
    PlanOrigins o;
    GetPlanOrigins(1, 96, o);
    EXPECT_TRUE(PairGeometry(43, d, o, true).over);
}

TEST(PlanOriginsTest, ByOfficeType) {
    // The second expected value is the first plus the 96-in talker length, and the third is 4 more
    // for the element's thickness. A type with a first value of 8 therefore shifts both faces by 4
    // in.
    struct Case {
        int type;
        PlanOrigins expected;
    };
    const Case cases[] = {
        {1, {4, 100, 104, 4, 4}},  {6, {4, 100, 104, 4, 4}},   {12, {4, 100, 104, 4, 4}},
        {2, {4, 100, 104, 8, 8}},  {10, {4, 100, 104, 8, 8}},  {3, {8, 104, 108, 8, 8}},
        {5, {8, 104, 108, 8, 8}},  {11, {8, 104, 108, 8, 8}},  {4, {8, 104, 108, 4, 4}},
    };
    for (const Case &c : cases) {
        PlanOrigins o;
        GetPlanOrigins(c.type, 96, o);
        EXPECT_EQ(o, c.expected) << c.type;
    }
    // Any other type keeps the previous origins.
    PlanOrigins o{1, 2, 3, 5, 6};
    // 13 and 0 lie just outside the types 1 to 12. The starting values match none of the rows
    // above, so a call that wrote defaults would show. The object is not reset between the two
    // calls, so the second check also relies on the first having left it alone.
    GetPlanOrigins(13, 96, o);
    EXPECT_EQ(o, (PlanOrigins{1, 2, 3, 5, 6}));
    GetPlanOrigins(0, 96, o);
    EXPECT_EQ(o, (PlanOrigins{1, 2, 3, 5, 6}));
}

}  // namespace
}  // namespace calyx::test
