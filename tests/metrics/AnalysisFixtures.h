#pragma once
// Shared by the analysis and masking tests: flat spectra, the constant tables and office
// designs whose pair decisions are worked out by hand.

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "support/SharedConstants.h"

namespace calyx::test::analysis {

// The same level in every band.
inline BandSpectrum flat(float v) {
    BandSpectrum s;
    s.fill(v);
    return s;
}

// An open-plan pair of workstations: talker and listener 36 in from a 60 in separating panel,
// 48 in from the left, mouth and ear 48 in high, 96 in wide and long, a suspended ceiling at
// 108 in under a 144 in structure, every surface a 60 in furniture panel, no gaps, no doors.
inline DesignRecord openPlanDesign() {
    DesignRecord d;
    d.OfficeType = 1;
    d.OfficeClass = 1;
    d.TalkerX = 36;
    d.ListenerX = 36;
    d.TalkerY = 48;
    d.ListenerY = 48;
    d.TalkerHeight = 48;
    d.ListenerHeight = 48;
    d.TalkerWidth = 96;
    d.ListenerWidth = 96;
    d.TalkerLength = 96;
    d.ListenerLength = 96;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 144;
    d.SeparatingPanelHeight = 60;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = 60;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = 60;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kFurniturePanel;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kFurniturePanel;
    d.SeparatingKind = kFurniturePanel;
    d.TalkerDoor = d.ListenerDoor = kNoDoor;
    d.TalkerFacing = d.ListenerFacing = 1;
    return d;
}

// Two closed offices: walls on every side reaching the suspended ceiling, both doors open.
inline DesignRecord closedOfficeDesign() {
    DesignRecord d = openPlanDesign();
    d.OfficeType = 9;
    d.OfficeClass = 6;
    d.SeparatingPanelHeight = 108;
    d.SeparatingKind = kOfficeWall;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kOfficeWall;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kOfficeWall;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = 108;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = 108;
    d.TalkerDoor = d.ListenerDoor = kDoorOpen;
    return d;
}

// A design in which every one of the 23 pairs is computed: bounding walls on every side, a
// separating panel below the ceiling, gaps at both ends of it, both doors open.
inline DesignRecord everyPairDesign() {
    DesignRecord d = openPlanDesign();
    d.OfficeType = 9;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kBoundingWall;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kBoundingWall;
    d.LeftGapWidth = 2;
    d.RightGapWidth = 2;
    d.TalkerDoor = d.ListenerDoor = kDoorOpen;
    return d;
}

// Fills the material spectra and the fixtures the path pairs read, with values typical of
// office products (a CAC 40 ceiling, STC 45 walls, STC 20 panels), and the default factors'
// installation degradations.
inline void addMaterials(DesignRecord &d, DefaultFactors &defaults) {
    auto slope = [](BandSpectrum &s, float at22, float perBand) {
        for (int n = kFirstBand; n <= kLastBand; ++n)
            s(n) = at22 + perBand * static_cast<float>(n - 22);
    };
    slope(d.CeilingTL, 28.0f, 1.0f);
    slope(d.CeilingReflLoss, 2.0f, 0.8f);
    slope(d.PanelTL, 10.0f, 0.9f);
    slope(d.PanelReflLoss, 1.0f, 0.9f);
    slope(d.WallTL, 30.0f, 1.6f);
    slope(d.WallReflLoss, 0.5f, 0.1f);
    slope(d.FloorReflLoss, 0.5f, 0.2f);
    slope(d.LightReflLoss, 1.0f, 0.0f);
    for (int i = 1; i <= 7; ++i) {
        slope(d.ClearPanelTL(i), 20.0f, 0.5f);
        slope(d.ClearPanelReflLoss(i), 0.2f, 0.0f);
    }
    d.CeilingCAC = 40;
    d.PanelSTC = 20;
    d.WallSTC = 45;
    d.LightFixture = true;
    d.LightType = 1;
    d.LightX = -12;
    d.LightY = 48;
    d.Grilles = true;
    d.TalkerGrilleX = 60;
    d.TalkerGrilleY = 24;
    d.ListenerGrilleX = 60;
    d.ListenerGrilleY = 24;
    d.TalkerDoorDistance = 24;
    d.ListenerDoorDistance = 24;
    d.HallWallPosition = 60;
    defaults.CACDegradation = 3;
    defaults.STCDegradation = 5;
    defaults.DefaultSittingHeight = 48;
    defaults.DefaultHallWidth = 60;
}

}  // namespace calyx::test::analysis
