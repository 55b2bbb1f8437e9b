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

bool pairIsComputed(const DesignRecord &d, int firstPath) {
    const float H = static_cast<float>(d.SuspendedCeiling ? d.SuspendedHeight : d.StructuralHeight);
    const float S = static_cast<float>(d.ClearPanels ? d.SeparatingClearHeight : d.SeparatingPanelHeight);
    const bool cp = d.ClearPanels;
    const float hTL = cp ? d.TalkerLeftClearHeight : d.TalkerLeftPanelHeight;
    const float hTR = cp ? d.TalkerRightClearHeight : d.TalkerRightPanelHeight;
    const float hTRear = cp ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
    const float hLL = cp ? d.ListenerLeftClearHeight : d.ListenerLeftPanelHeight;
    const float hLR = cp ? d.ListenerRightClearHeight : d.ListenerRightPanelHeight;
    const float hLRear = d.ListenerRearPanelHeight;
    const float TX = d.TalkerX, TY = d.TalkerY, TH = d.TalkerHeight;
    const float LX = d.ListenerX, LY = d.ListenerY, LH = d.ListenerHeight;
    const float W = d.TalkerWidth, Tlen = d.TalkerLength, Llen = d.ListenerLength;
    const float D = TX + LX, dH = TH - LH, sH = TH + LH, E = 2 * H - TH - LH;

    auto admits = [&](int kind, float z, float h) {
        return (S < H && kind == 1 && z < h) || (S == H && kind == 1) || kind == 2 || kind == 3;
    };
    auto admitsOpenTop = [&](int kind, float z, float h) {
        return (kind == 1 && z < h) || (S == H && kind == 1) || kind == 2 || kind == 3;
    };
    auto separatingPlane = [&] {
        const float xc = D * (H - TH) / E;
        const float zs = xc >= TX ? TH + (H - TH) * TX / xc : H - (TX - xc) * (H - LH) / (D - xc);
        return zs < S || S < H;
    };
    struct Side {
        int kind;
        float h;
    };
    auto left = [&](float x) { return x <= TX ? Side{d.TalkerLeftKind, hTL} : Side{d.ListenerLeftKind, hLL}; };
    auto right = [&](float x) { return x <= TX ? Side{d.TalkerRightKind, hTR} : Side{d.ListenerRightKind, hLR}; };
    const float L = 2 * Tlen + LX - TX;
    const float M = 2 * Llen + TX - LX;

    switch (firstPath) {
    case 1: return S <= H;
    case 3: case 5: case 7: case 9: return true;
    case 11: {
        const float x = D * TY / (TY + LY), z = TH - dH * x / D;
        const Side s = left(x);
        return admitsOpenTop(s.kind, z, s.h);
    }
    case 13: {
        const float x = D * TY / (TY + LY), q = D * (2 * H - TH) / E;
        const Side s = left(x);
        return admits(s.kind, q, s.h) && separatingPlane();
    }
    case 15: {
        const float x = D * TY / (TY + LY), z = sH * x / D - TH;
        const Side s = left(x);
        return admits(s.kind, z, s.h);
    }
    case 17: case 19: case 21: {
        const float x = D * (W - TY) / (2 * W - TY - LY);
        const Side s = right(x);
        if (firstPath == 17) return admits(s.kind, TH - dH * x / D, s.h);
        if (firstPath == 19) return admits(s.kind, (2 * H - TH) - E * x / D, s.h) && separatingPlane();
        return admits(s.kind, sH * x / D - TH, s.h);
    }
    case 23: return admits(d.TalkerRearKind, TH + (Tlen - TX) * (LH - TH) / L, hTRear);
    case 25: return admits(d.TalkerRearKind, (2 * H - TH) - E * (Tlen - TX) / L, hTRear);
    case 27: return admits(d.TalkerRearKind, sH * (Tlen - TX) / L - TH, hTRear);
    case 29: case 31: {
        const float u = firstPath == 29 ? L * TY / (TY + LY) - (Tlen - TX)
                                        : L * (W - TY) / (2 * W - LY - TY) - (Tlen - TX);
        const float zr = TH + (Tlen - TX) * (LH - TH) / L;
        const float zw = TH + (Tlen + u - TX) * (LH - TH) / L;
        if (!admits(d.TalkerRearKind, zr, hTRear)) return false;
        const bool talkerSide = u <= Tlen;
        const Side s = firstPath == 29 ? (talkerSide ? Side{d.TalkerLeftKind, hTL} : Side{d.ListenerLeftKind, hLL})
                                       : (talkerSide ? Side{d.TalkerRightKind, hTR} : Side{d.ListenerRightKind, hLR});
        return admits(s.kind, zw, s.h);
    }
    case 33: return admits(d.ListenerRearKind, LH + (Llen - LX) * dH / M, hLRear);
    case 35: return admits(d.ListenerRearKind, LH + E * (Llen - LX) / M, hLRear);
    case 37: return admits(d.ListenerRearKind, LH - sH * (Llen - LX) / M, hLRear);
    case 39: return TH - dH * TX / D < S && d.LeftGapWidth >= 1;
    case 41: return TH - dH * TX / D < S && d.RightGapWidth >= 1;
    case 43: {
        const float r = std::sqrt(D * D + (LY - TY) * (LY - TY));
        const float y = r * TX / D;
        switch (d.OfficeType) {
        case 7: case 10: return y > hLR && d.TalkerDoor == kDoorOpen;
        case 8: case 11: return y > hTR && d.ListenerDoor == kDoorOpen;
        case 9: case 12: return d.TalkerDoor == kDoorOpen && d.ListenerDoor == kDoorOpen;
        default: return false;
        }
    }
    case 45:
        return S < static_cast<float>(d.StructuralHeight) && d.SuspendedCeiling &&
               H < static_cast<float>(d.StructuralHeight);
    default: return false;
    }
}

}  // namespace calyx::test
