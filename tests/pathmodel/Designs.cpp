#include "pathmodel/Designs.h"

#include <cmath>

namespace calyx::test {

namespace {

// Surface kinds in the order talker left, talker right, talker rear, separating, listener
// left, listener right, listener rear.
struct Kinds {
    Integer tl, tr, trear, sep, ll, lr, lrear;
};

void setKinds(DesignRecord &d, const Kinds &k) {
    d.TalkerLeftKind = k.tl;
    d.TalkerRightKind = k.tr;
    d.TalkerRearKind = k.trear;
    d.SeparatingKind = k.sep;
    d.ListenerLeftKind = k.ll;
    d.ListenerRightKind = k.lr;
    d.ListenerRearKind = k.lrear;
}

void setTalkerPanels(DesignRecord &d, Integer h) {
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = h;
}
void setListenerPanels(DesignRecord &d, Integer h) {
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = h;
}

void setClearHeights(DesignRecord &d, Integer h) {
    d.TalkerLeftClearHeight = d.TalkerRightClearHeight = d.TalkerRearClearHeight = h;
    d.SeparatingClearHeight = h;
    d.ListenerLeftClearHeight = d.ListenerRightClearHeight = d.ListenerRearClearHeight = h;
}

void setGrilles(DesignRecord &d) {
    d.Grilles = true;
    d.TalkerGrilleX = 48;
    d.TalkerGrilleY = 24;
    d.ListenerGrilleX = 48;
    d.ListenerGrilleY = 72;
}

}  // namespace

void setFixtureMaterials(DesignRecord &d) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        const float i = static_cast<float>(n - kFirstAnalysisBand);
        d.PanelTL(n) = 12.0f + 0.75f * i;
        d.PanelReflLoss(n) = 2.0f + 0.25f * i;
        d.WallTL(n) = 28.0f + 1.5f * i;
        d.WallReflLoss(n) = 0.5f + 0.05f * i;
        d.CeilingTL(n) = 18.0f + 1.25f * i;
        d.CeilingReflLoss(n) = 3.0f + 0.5f * i;
        d.FloorReflLoss(n) = 0.25f + 0.125f * i;
        d.LightReflLoss(n) = 1.0f + 0.1f * i;
        for (int k = 1; k <= 7; ++k) {
            d.ClearPanelTL(k)(n) = 20.0f + 0.5f * i + static_cast<float>(k);
            d.ClearPanelReflLoss(k)(n) = 0.5f + 0.1f * static_cast<float>(k);
        }
    }
}

DesignRecord officeTypeDesign(int officeType) {
    DesignRecord d;
    d.OfficeType = static_cast<Integer>(officeType);
    d.TalkerX = 30;
    d.TalkerY = 40;
    d.TalkerHeight = 48;
    d.ListenerX = 36;
    d.ListenerY = 56;
    d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    d.ListenerFacing = 1;
    d.TalkerWidth = d.ListenerWidth = 96;
    d.TalkerLength = 84;
    d.ListenerLength = 90;
    setTalkerPanels(d, 60);
    setListenerPanels(d, 60);
    d.SeparatingPanelHeight = 60;
    setClearHeights(d, 1);
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 132;
    d.TalkerDoor = d.ListenerDoor = kNoDoor;
    d.TalkerDoorDistance = d.ListenerDoorDistance = 12;
    setFixtureMaterials(d);

    const Integer S = static_cast<Integer>(d.SuspendedHeight);
    switch (officeType) {
    case 1:  // no bounding walls; a flat light fixture over the talker's side
        d.OfficeClass = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        setKinds(d, {1, 1, 1, 1, 1, 1, 1});
        d.TalkerFacing = 2;
        d.LightFixture = true;
        d.LightType = 1;
        d.LightX = -20;
        d.LightY = 48;
        break;
    case 2:  // a wall along the workstations; a narrow gap at the left end
        d.OfficeClass = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        d.BoundingWalls = 2;
        setKinds(d, {3, 1, 1, 1, 3, 1, 1});
        d.LeftGapWidth = 6;
        d.LeftSideGap = true;
        break;
    case 3:  // walls along and behind the talker; a wide gap; the talker faces away
        d.OfficeClass = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        d.BoundingWalls = 3;
        setKinds(d, {3, 1, 3, 1, 3, 1, 1});
        d.LeftGapWidth = 24;
        d.LeftSideGap = true;
        d.TalkerFacing = 5;
        d.BookShelves = true;
        break;
    case 4:  // a wall behind the talker; low right panels and a gap at the right end
        d.OfficeClass = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        d.BoundingWalls = 1;
        setKinds(d, {1, 1, 3, 1, 1, 1, 1});
        d.TalkerRightPanelHeight = 42;
        d.ListenerRightPanelHeight = 42;
        d.RightGapWidth = 12;
        d.RightSideGap = true;
        d.TalkerFacing = 3;
        break;
    case 5:  // walls on three sides; under the structural ceiling, a pendant fixture
        d.OfficeClass = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        d.BoundingWalls = 4;
        setKinds(d, {3, 1, 3, 1, 3, 1, 3});
        d.SuspendedCeiling = false;
        d.LightFixture = true;
        d.LightType = 3;
        d.LightX = 10;
        d.LightY = 50;
        d.TalkerFacing = 8;
        break;
    case 6:  // clear panels above the furniture panels; grilles
        d.OfficeClass = 4;
        d.TalkerOpen = d.ListenerOpen = false;
        setKinds(d, {1, 1, 1, 1, 1, 1, 1});
        d.ClearPanels = true;
        setClearHeights(d, 84);
        setGrilles(d);
        break;
    case 7:  // talker in a closed office with its door open; both standing
        d.OfficeClass = 5;
        d.TalkerOpen = false;
        d.ListenerOpen = true;
        setKinds(d, {2, 2, 2, 2, 1, 1, 1});
        setTalkerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.TalkerX = 72;
        d.TalkerLength = 120;
        d.TalkerHeight = d.ListenerHeight = 66;
        d.TalkerDoor = kDoorOpen;
        break;
    case 8:  // listener in a closed office with its door open; both standing
        d.OfficeClass = 5;
        d.TalkerOpen = true;
        d.ListenerOpen = false;
        setKinds(d, {1, 1, 1, 2, 2, 2, 2});
        setListenerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.TalkerX = 72;
        d.TalkerLength = 120;
        d.TalkerHeight = d.ListenerHeight = 66;
        d.ListenerDoor = kDoorOpen;
        d.ListenerDoorDistance = 24;
        break;
    case 9:  // two closed offices, both doors open, grilles
        d.OfficeClass = 6;
        setKinds(d, {2, 2, 2, 2, 2, 2, 2});
        setTalkerPanels(d, S);
        setListenerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.TalkerDoor = d.ListenerDoor = kDoorOpen;
        d.ListenerDoorDistance = 24;
        setGrilles(d);
        break;
    case 10:  // talker in a closed office with a closed door; a wall beside the listener
        d.OfficeClass = 5;
        d.TalkerOpen = false;
        d.ListenerOpen = true;
        d.BoundingWalls = 2;
        setKinds(d, {2, 2, 2, 2, 3, 1, 1});
        setTalkerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.TalkerDoor = kDoorClosed;
        break;
    case 11:  // listener in a closed office; two walls by the talker, who faces right
        d.OfficeClass = 5;
        d.TalkerOpen = true;
        d.ListenerOpen = false;
        d.BoundingWalls = 3;
        setKinds(d, {3, 1, 3, 2, 2, 2, 2});
        setListenerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.ListenerDoor = kDoorOpen;
        d.TalkerFacing = 3;
        break;
    case 12:  // two closed offices across a hallway wall, doors open, grilles
        d.OfficeClass = 6;
        setKinds(d, {2, 2, 2, 2, 2, 2, 2});
        setTalkerPanels(d, S);
        setListenerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.HallWall = 1;
        d.HallWallPosition = static_cast<Integer>(d.TalkerWidth + 60 - 4);
        d.TalkerDoor = d.ListenerDoor = kDoorOpen;
        d.TalkerDoorDistance = 6;
        d.ListenerDoorDistance = 6;
        setGrilles(d);
        break;
    default:
        break;
    }
    return d;
}

DesignRecord straightAcrossLayout(Integer panelHeight, Integer listenerLength) {
    DesignRecord d;
    d.OfficeType = 1;
    d.TalkerX = d.ListenerX = 36;
    d.TalkerY = d.ListenerY = 48;
    d.TalkerHeight = d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    d.TalkerWidth = d.ListenerWidth = 96;
    d.TalkerLength = 72;
    d.ListenerLength = listenerLength;
    d.SeparatingKind = kFurniturePanel;
    d.SeparatingPanelHeight = panelHeight;
    d.SeparatingClearHeight = 1;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 132;
    setFixtureMaterials(d);
    return d;
}

DesignRecord closedOfficesWithDoorsPlenumGrilles() {
    DesignRecord d = officeTypeDesign(12);
    // Doors placed so that the hall-wall reflection must bend round both door edges.
    d.TalkerDoorDistance = 40;
    d.ListenerDoorDistance = 50;
    return d;
}

const DefaultFactors &fixtureDefaults() {
    static const DefaultFactors f = [] {
        DefaultFactors k;
        k.STCDegradation = 3;
        k.CACDegradation = 2;
        return k;
    }();
    return f;
}

const Constants &fixtureConstants() {
    static const Constants c = [] {
        Constants k;
        InitConstants(k);
        return k;
    }();
    return c;
}

}  // namespace calyx::test
