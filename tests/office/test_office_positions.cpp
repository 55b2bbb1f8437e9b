// Placing talker, listener, light fixture and grilles: drops on the plan with their limits,
// short moves, drops that do nothing, and the up-down buttons.
#include <gtest/gtest.h>

#include "office/EditorFixture.h"

namespace calyx::test {
namespace {

using office::PlanOrigins;

TEST(MarkerDrop, EachMarkerIsHeldByItsLimits) {
    TempDesignRecord t;
    t.TempTalkerLength = 100, t.TempListenerLength = 90, t.TempTalkerWidth = 96;
    PlanOrigins o;
    GetPlanOrigins(3, t.TempTalkerLength, o);  // rear 8, separator 108 and 112, sides 8
    using M = PlanMarker;
    struct Case {
        const char *what;
        M marker;
        double w, h, X, Y;  // grabbed at the marker's top left
        bool limitPeople;
        Integer x, y;
    };
    const Case cases[] = {
        {"talker against the separating element", M::Talker, 11, 11, 200, 50, true, 18, 47},
        {"talker above its office", M::Talker, 11, 11, 60, -40, true, 43, 17},
        {"talker below its office", M::Talker, 11, 11, 60, 300, true, 43, 96 - 18},
        {"talker beyond the rear", M::Talker, 11, 11, -50, 50, true, 100 - 12, 47},
        {"listener outside, near side", M::Listener, 11, 11, 0, -30, true, 12, 12},
        {"listener outside, far side", M::Listener, 11, 11, 400, 400, true, 90 - 12, 96 - 12},
        {"light at the listener's far end", M::Light, 48, 24, 400, 40, false, 90 - 20, 44},
        {"light at the talker's rear", M::Light, 48, 24, -100, 40, false, 24 - 100, 44},
        {"light above the offices", M::Light, 48, 24, 100, -50, false, 16, 12},
        {"talker grille past the separating element", M::TalkerGrille, 24, 24, 300, 40, false, 12, 44},
        {"talker grille past the far side", M::TalkerGrille, 24, 24, 50, 500, false, 46, 96 - 12},
        {"listener grille past its far end", M::ListenerGrille, 24, 24, 600, 40, false, 90 - 12, 44},
        {"listener grille over the separating element", M::ListenerGrille, 24, 24, 90, -9, false, 12, 12},
    };
    for (const Case &c : cases) {
        TempDesignRecord w = t;
        const MarkerPlace p = DropMarker(c.marker, c.w, c.h, c.X, c.Y, 0, 0, o, w);
        Integer x = p.x, y = p.y;
        if (c.limitPeople) {
            Integer &px = c.marker == M::Talker ? w.TempTalkerX : w.TempListenerX;
            Integer &py = c.marker == M::Talker ? w.TempTalkerY : w.TempListenerY;
            px = x, py = y;
            LimitPositions(w);
            x = px, y = py;
        }
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

TEST(MarkerDrop, PositionsComeFromTheCentreRoundedHalfToEven) {
    TempDesignRecord t;
    t.TempTalkerLength = 96, t.TempListenerLength = 96, t.TempTalkerWidth = 96;
    PlanOrigins o;
    GetPlanOrigins(1, 96, o);  // separators 100 and 104, sides 4
    // The grab offset counts: the marker's top left is the pointer less the offset.
    MarkerPlace p = DropMarker(PlanMarker::Listener, 11, 11, 150.5, 40.5, 3, 3, o, t);
    EXPECT_DOUBLE_EQ(p.left, 147.5);
    EXPECT_EQ(p.x, 48);  // centre 152.5 - 104 = 48.5: to even
    EXPECT_EQ(p.y, 38);  // centre 42.5 - 4 = 38.5: to even
    p = DropMarker(PlanMarker::Listener, 11, 11, 151.5, 41.5, 3, 3, o, t);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 40);
}

TEST(MarkerDrop, ShortMoveHoldsEveryEdgeInTurn) {
    TempDesignRecord t;
    t.TempTalkerLength = 96, t.TempListenerLength = 96, t.TempTalkerWidth = 96;
    PlanOrigins o;
    GetPlanOrigins(1, 96, o);
    // The light moved by 5 and 3 of its own inches.
    MarkerPlace p = ShortMove(PlanMarker::Light, 48, 24, 80, 30, 25, 15, 20, 12, o, t);
    EXPECT_DOUBLE_EQ(p.left, 85);
    EXPECT_DOUBLE_EQ(p.top, 33);
    EXPECT_EQ(p.x, 85 + 24 - 100);
    EXPECT_EQ(p.y, 33 + 12 - 4);
    // A talker grille pushed past the separating element stops with its right edge on it.
    p = ShortMove(PlanMarker::TalkerGrille, 24, 24, 70, 30, 20, 5, 5, 5, o, t);
    EXPECT_DOUBLE_EQ(p.left, 76);
    EXPECT_EQ(p.x, 12);
    // Only the light and the grilles move this way.
    p = ShortMove(PlanMarker::Talker, 11, 11, 70, 30, 20, 5, 5, 5, o, t);
    EXPECT_EQ(p.x, 0);
}

TEST(OfficePositions, DropsOnThePlanMoveTheMarkersAndTheWorkingCopy) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(9);
    TempDesignRecord &t = f.program.temp;
    OfficeViews &v = e.drawing.views;
    e.set(e.ChkGrille, true);

    // The talker dragged against the separating element, grabbed at its corner.
    e.MarkerMouseDown(PlanMarker::Talker, 0, 0);
    e.PicPlan_DragDrop(200, 50);
    EXPECT_EQ(t.TempTalkerX, 18);
    EXPECT_EQ(e.DatTalkX.text, "18 In.");
    EXPECT_EQ(e.UpDownTalkX.value, 18);
    // PlacePeople puts the marker where the positions say.
    EXPECT_DOUBLE_EQ(v.PicTalkPlan->Left, static_cast<double>(e.origins.separatorX - 18 - 5));
    // The buttons take it the last inches.
    for (int i = 0; i < 8; ++i) e.UpDownTalkX_Click(false);
    EXPECT_EQ(t.TempTalkerX, 12);
    EXPECT_EQ(e.DatTalkX.text, "12 In.");

    // The listener grille: only its own positions and its elevation marker change.
    const Integer listenerX = t.TempListenerX;
    e.MarkerMouseDown(PlanMarker::ListenerGrille, 12, 12);
    e.PicPlan_DragDrop(e.origins.separatorX2 + 40, 30);
    EXPECT_EQ(t.TempListenerGrilleX, 40);
    EXPECT_EQ(t.TempListenerGrilleY, 30 - e.origins.listenerSideY);
    EXPECT_DOUBLE_EQ(v.PicListGrilleVert->Left, v.PicListGrillePlan->Left);
    EXPECT_EQ(t.TempListenerX, listenerX);
}

TEST(OfficePositions, ADropAfterALengthChangeCountsFromTheMovedSeparatingElement) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    const Integer longer = static_cast<Integer>(t.TempTalkerLength + 12);
    e.set(e.HScrTalk, longer);
    ASSERT_EQ(t.TempTalkerLength, longer);
    // Type 1: the listener's office starts at the talker length + 8.
    e.MarkerMouseDown(PlanMarker::Listener, 0, 0);
    e.PicPlan_DragDrop(longer + 8 + 35, 40);
    EXPECT_EQ(t.TempListenerX, 40);
    EXPECT_DOUBLE_EQ(e.drawing.views.PicListPlan->Left, longer + 8 + 35.0) << "the marker stays where it was dropped";
}

TEST(OfficePositions, DropsOnOtherPicturesDoNothing) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    e.set(e.ChkLight, true);
    e.click(e.OptLIght, 1);
    const TempDesignRecord before = f.program.temp;
    using M = PlanMarker;
    struct Case {
        M dragged, target;
    };
    for (const Case c : {Case{M::Talker, M::Listener}, Case{M::Light, M::Talker}, Case{M::Talker, M::Talker},
                         Case{M::Listener, M::Listener}, Case{M::Listener, M::None}, Case{M::Light, M::ListenerDoor}}) {
        e.MarkerMouseDown(c.dragged, 2, 2);
        e.Marker_DragDrop(c.target, 8, 8);
        EXPECT_EQ(f.program.temp, before);
        EXPECT_EQ(e.dragging, M::None);
    }
    // Doors are placed by their bars: the talker's door does not start a drag, and nothing
    // takes the drop of the listener's.
    e.MarkerMouseDown(M::TalkerDoor, 2, 2);
    EXPECT_EQ(e.dragging, M::None);
    e.MarkerMouseDown(M::ListenerDoor, 2, 2);
    e.PicPlan_DragDrop(100, 100);
    EXPECT_EQ(f.program.temp, before);
}

TEST(OfficePositions, TheLightDroppedOnItselfMovesALittle) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    e.set(e.ChkLight, true);
    e.click(e.OptLIght, 1);
    TempDesignRecord &t = f.program.temp;
    const Integer x = t.TempLightX, y = t.TempLightY;
    e.MarkerMouseDown(PlanMarker::Light, 10, 10);
    e.Marker_DragDrop(PlanMarker::Light, 16, 12);
    EXPECT_EQ(t.TempLightX, x + 6);
    EXPECT_EQ(t.TempLightY, y + 2);
    EXPECT_DOUBLE_EQ(e.drawing.views.PicLightVert->Left, e.drawing.views.PicLightPlan->Left);
}

TEST(OfficePositions, UpDownButtonsStepWithinTheLimits) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    EXPECT_EQ(e.UpDownListX.min, 12);
    EXPECT_EQ(e.UpDownListX.max, t.TempListenerLength - 12);
    EXPECT_EQ(e.UpDownTalkY.max, t.TempTalkerWidth - 12);
    EXPECT_EQ(e.UpDownListY.value, t.TempListenerY);
    t.TempListenerX = static_cast<Integer>(t.TempListenerLength - 12);
    e.UpDownListX_Click(true);
    EXPECT_EQ(t.TempListenerX, t.TempListenerLength - 12);
    EXPECT_EQ(e.DatListX.text, std::to_string(t.TempListenerLength - 12) + " In.");
    const double top = e.drawing.views.PicListPlan->Top;
    e.UpDownListY_Click(true);
    EXPECT_EQ(e.UpDownListY.value, t.TempListenerY);
    EXPECT_DOUBLE_EQ(e.drawing.views.PicListPlan->Top, top + 1);
    e.UpDownTalkY_Click(false);
    EXPECT_EQ(e.DatTalkY.text, std::to_string(t.TempTalkerY) + " In.");
}

}  // namespace
}  // namespace calyx::test
