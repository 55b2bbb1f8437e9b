// What every reflected pair (paths 3 to 22) owes its caller: faults reported with the pair's
// name, only its own bands and texts written, nothing above 70 dB and nothing non-finite for
// the designs the office types make.

#include <cmath>
#include <string>
#include <vector>

#include "PairRun.h"

namespace calyx::test {
namespace {

// Ties a procedure to the module name its fault message must carry and to the odd path of its
// pair. The even path isn't stored: the tests take it as oddPath + 1, so PathLoss0304 with 3
// stands for paths 3 and 4.
struct Pair {
    PathPairProc proc;
    const char *name;
    int oddPath;
};
// The tests loop over this table, so a pair added here comes under the shared write, fault and 70
// dB checks without further code.
const Pair kPairs[] = {
    {PathLoss0304, "PathLoss0304", 3}, {PathLoss0506, "PathLoss0506", 5},
    {PathLoss0708, "PathLoss0708", 7}, {PathLoss0910, "PathLoss0910", 9},
    {PathLoss1112, "PathLoss1112", 11}, {PathLoss1314, "PathLoss1314", 13},
    {PathLoss1516, "PathLoss1516", 15}, {PathLoss1718, "PathLoss1718", 17},
    {PathLoss1920, "PathLoss1920", 19}, {PathLoss2122, "PathLoss2122", 21},
};

// Baseline design from which each test departs. Both persons stand off the element's plane at x =
// 0 and off the wing planes at y = 0 and y = 96, so the plain design must run without a fault and
// a test can provoke one by moving a single person or surface.
class ReflectedContract : public PathFixture {
protected:
    ReflectedContract() {
        design.TalkerX = 40; design.TalkerY = 30; design.TalkerHeight = 48;
        design.ListenerX = 56; design.ListenerY = 70; design.ListenerHeight = 46;
        design.TalkerFacing = 2;
        design.TalkerOpen = true;
        design.OfficeType = 1;
        design.TalkerWidth = 96;
        for (Integer *k : {&design.TalkerLeftKind, &design.TalkerRightKind,
                           &design.ListenerLeftKind, &design.ListenerRightKind})
            *k = kFurniturePanel;
    }
};

TEST_F(ReflectedContract, WritesOnlyItsOwnBandsAndTextsAndForgetsWhatTheArraysHeld) {
    for (const Pair &p : kPairs) {
        // The same design runs twice over different starting contents. The first fill is also the
        // marker for entries that were never written; the second is far from any real loss, so a
        // band that added to its old content instead of replacing it would differ between the
        // runs.
        const PairRun a = runPair(p.proc, env, kUntouched);
        const PairRun b = runPair(p.proc, env, -5000.0f);
        ASSERT_EQ(a.error, "") << p.name;
        expectOutsideUntouched(a.first, p.name);
        expectOutsideUntouched(a.second, p.name);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            // Exact equality is intended here, without a tolerance: both runs have identical
            // input, so a difference can only come from what the arrays held before.
            EXPECT_EQ(a.first(n), b.first(n)) << p.name << " band " << n;
            EXPECT_EQ(a.second(n), b.second(n)) << p.name << " band " << n;
        }
        for (int path = 1; path <= 46; ++path) {
            if (path == p.oddPath || path == p.oddPath + 1) {
                // Both descriptions of the pair must be assigned even when a path has nothing to
                // describe; an empty text counts as written, the marker does not.
                EXPECT_NE(a.text(path), kUntouchedText) << p.name << " path " << path;
                EXPECT_EQ(a.text(path), b.text(path)) << p.name;
            } else {
                EXPECT_EQ(a.text(path), kUntouchedText) << p.name << " path " << path;
            }
        }
    }
}

TEST_F(ReflectedContract, BothPersonsInTheElementsPlaneDivideByZero) {
    // The horizontal run from talker to listener is the sum of the two x distances, as in 24 + 96
    // = 120, so two zeros leave no length to divide by.
    design.TalkerX = design.ListenerX = 0;
    for (const Pair &p : kPairs)
        EXPECT_EQ(runPair(p.proc, env).error, std::string("Division by zero occurred in Module ") + p.name);
}

// Each case bends the baseline just far enough to raise one fault. The overflow cases exceed
// 2147483647: a ceiling of 1200000000 doubles to 2400000000, and 2147483647 + 10 is already too
// large as a sum of distances.
TEST_F(ReflectedContract, DegenerateGeometryIsAFaultOfThePair) {
    struct Case {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; they change only
        // the record passed to them.
        void (*set)(DesignRecord &);
        PathPairProc proc;
        const char *error;
    } cases[] = {
        {"mouth at the ceiling", [](DesignRecord &d) { d.TalkerHeight = 108; d.TalkerX = 96; d.ListenerX = 0; },
         PathLoss0304, "Division by zero occurred in Module PathLoss0304"},
        {"mouth and ear on the floor", [](DesignRecord &d) { d.TalkerHeight = d.ListenerHeight = 0; },
         PathLoss0506, "Division by zero occurred in Module PathLoss0506"},
        {"ear at the ceiling, crossing on the last leg",
         [](DesignRecord &d) { d.ListenerHeight = 108; d.TalkerX = 90; d.ListenerX = 0; },
         PathLoss0708, "Division by zero occurred in Module PathLoss0708"},
        {"ear on the floor, crossing on the last leg",
         [](DesignRecord &d) { d.ListenerHeight = 0; d.TalkerX = 90; d.ListenerX = -6; },
         PathLoss0910, "Division by zero occurred in Module PathLoss0910"},
        {"both in the left wing plane", [](DesignRecord &d) { d.TalkerY = d.ListenerY = 0; },
         PathLoss1112, "Division by zero occurred in Module PathLoss1112"},
        {"both in the right wing plane", [](DesignRecord &d) { d.TalkerY = d.ListenerY = 96; },
         PathLoss1718, "Division by zero occurred in Module PathLoss1718"},
        {"image at the element and on the wing", [](DesignRecord &d) { d.TalkerX = 0; d.TalkerY = 0; },
         PathLoss1112, "Division by zero occurred in Module PathLoss1112"},
        {"ceiling beyond 32-bit doubling", [](DesignRecord &d) { d.SuspendedHeight = 1200000000; },
         PathLoss0304, "Overflow occurred in Module PathLoss0304"},
        {"persons a world apart", [](DesignRecord &d) { d.TalkerX = 2147483647; d.ListenerX = 10; },
         PathLoss0506, "Overflow occurred in Module PathLoss0506"},
    };
    for (const auto &c : cases) {
        // The cases are independent, so the record is put back after each one. The check in
        // between is an EXPECT, which lets the restore run even when a message differs.
        DesignRecord saved = design;
        c.set(design);
        EXPECT_EQ(runPair(c.proc, env).error, c.error) << c.what;
        design = saved;
    }
}

// ---- designs of the twelve office types ------------------------------------------------------

struct OfficeKinds {
    Integer tl, tr, trear, sep, ll, lr, lrear;
    bool talkerOpen;
    bool closedTalker, closedListener;  // walls to the suspended ceiling
};
// Surface kinds and open flags that picking each office type sets.
const OfficeKinds kOfficeTypes[13] = {
    {},
    {1, 1, 1, 1, 1, 1, 1, true, false, false},  {3, 1, 1, 1, 3, 1, 1, true, false, false},
    {3, 1, 3, 1, 3, 1, 1, true, false, false},  {1, 1, 3, 1, 1, 1, 1, true, false, false},
    {3, 1, 3, 1, 3, 1, 3, true, false, false},  {1, 1, 1, 1, 1, 1, 1, false, false, false},
    {2, 2, 2, 2, 1, 1, 1, false, true, false},  {1, 1, 1, 2, 2, 2, 2, true, false, true},
    {2, 2, 2, 2, 2, 2, 2, false, true, true},   {2, 2, 2, 2, 3, 1, 1, false, true, false},
    {3, 1, 3, 2, 2, 2, 2, true, false, true},   {2, 2, 2, 2, 2, 2, 2, false, true, true},
};

// Fills the surfaces, heights, doors and shelves for office types 1 to 12, which index the table
// directly because row 0 is an empty placeholder. Persons, gap, fixture and grilles are left to
// the caller.
void makeOffice(DesignRecord &d, int type, int ceiling, bool suspended) {
    const OfficeKinds &k = kOfficeTypes[type];
    d.OfficeType = static_cast<Integer>(type);
    d.TalkerOpen = k.talkerOpen;
    d.TalkerLeftKind = k.tl; d.TalkerRightKind = k.tr; d.TalkerRearKind = k.trear;
    d.SeparatingKind = k.sep;
    d.ListenerLeftKind = k.ll; d.ListenerRightKind = k.lr; d.ListenerRearKind = k.lrear;
    d.SuspendedCeiling = suspended;
    d.SuspendedHeight = ceiling;
    d.StructuralHeight = ceiling + 24;
    // Full-height walls end at whichever ceiling is in use: with a ceiling of 108 they are 108
    // high under a suspended one and 132 under a structural one.
    const Integer wall = static_cast<Integer>(suspended ? ceiling : ceiling + 24);
    const Integer talkerPanel = k.closedTalker ? wall : Integer{60};
    const Integer listenerPanel = k.closedListener ? wall : Integer{60};
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = talkerPanel;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = listenerPanel;
    // The element is shared by both offices, so one closed side is enough to raise it to wall
    // height.
    d.SeparatingPanelHeight = (k.closedTalker || k.closedListener) ? wall : Integer{60};
    d.ClearPanels = type == 6;
    const Integer clear = d.ClearPanels ? static_cast<Integer>(ceiling) : Integer{1};
    d.TalkerLeftClearHeight = d.TalkerRightClearHeight = d.TalkerRearClearHeight = clear;
    d.SeparatingClearHeight = clear;
    d.ListenerLeftClearHeight = d.ListenerRightClearHeight = d.ListenerRearClearHeight = clear;
    // Types 7 to 12 are the rows with at least one closed side; both doors are set even when only
    // one side is closed.
    d.TalkerDoor = d.ListenerDoor = type >= 7 ? kDoorOpen : kNoDoor;
    d.TalkerDoorDistance = d.ListenerDoorDistance = 12;
    d.BookShelves = type <= 5;
}

TEST_F(ReflectedContract, OfficeTypeDesignsStayFiniteAndAtMostSeventy) {
    // Spectra as the material tables give them, plus a few large reflection losses so that
    // the cap is reached.
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        design.PanelTL(n) = 10.0f + 0.8f * (n - 22);
        design.WallTL(n) = 30.0f + 1.5f * (n - 22);
        design.ClearPanelTL(kClearSeparating)(n) = 15.0f + n - 22;
        design.FloorReflLoss(n) = n < 30 ? 0.5f : 12.0f;
        // At band 39 the wall gives 55.5, the ceiling 37 and the floor 12, together 104.5, so a
        // path meeting all three passes 70 unless it is capped.
        design.CeilingReflLoss(n) = 20.0f + n - 22;
    }
    const int facings[] = {1, 3, 5, 6, 8};
    for (int type = 1; type <= 12; ++type) {
        for (bool suspended : {true, false}) {
            for (bool light : {false, true}) {
                makeOffice(design, type, 108, suspended);
                design.LightFixture = light;
                design.LightType = 3;
                design.LightX = -12;
                design.LightY = 40;
                design.Grilles = !light;
                design.TalkerGrilleX = 30; design.TalkerGrilleY = 48;
                design.ListenerGrilleX = 30; design.ListenerGrilleY = 48;
                design.TalkerWidth = 96;
                // These loops give 540 layouts for each of the 48 office variants. Every position
                // keeps clear of the element, the wings, the floor and the ceiling, so no fault is
                // acceptable.
                for (int tx : {12, 36, 84}) for (int ty : {10, 48, 85}) for (int lx : {18, 60})
                for (int ly : {6, 50, 90}) for (int th : {44, 64}) for (int facing : facings) {
                    design.TalkerX = tx; design.TalkerY = ty; design.TalkerHeight = th;
                    design.ListenerX = lx; design.ListenerY = ly; design.ListenerHeight = 48;
                    design.TalkerFacing = static_cast<Integer>(facing);
                    // Assigned on every pass, so the 12-inch gap of the ty = 10 layouts doesn't
                    // carry over to the others.
                    design.LeftGapWidth = ty == 10 ? 12 : 0;
                    for (const Pair &p : kPairs) {
                        const PairRun r = runPair(p.proc, env);
                        ASSERT_EQ(r.error, "") << p.name << " type " << type;
                        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
                            // Needed beside the upper limit, since negative infinity would satisfy
                            // a check for at most 70.
                            ASSERT_TRUE(std::isfinite(r.first(n)) && std::isfinite(r.second(n)))
                                << p.name << " type " << type;
                            ASSERT_LE(r.first(n), 70.0f) << p.name << " type " << type;
                            ASSERT_LE(r.second(n), 70.0f) << p.name << " type " << type;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace calyx::test
