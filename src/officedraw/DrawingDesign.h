#pragma once
// The part of the design's working copy that the office drawings read, under the working
// copy's own member names. The office window hands the drawings a fresh copy before it
// redraws (readWorkingCopy), so the views always show the edits not yet committed; the
// drawings never write the design.

#include "core/Bands.h"
#include "core/DesignRecord.h"

namespace calyx {

struct DrawingDesign {
    Integer TempOfficeType = 0;  // 0 no type chosen yet, 1..12
    Integer TempTalkerX = 0, TempTalkerY = 0, TempTalkerHeight = 0;
    Integer TempListenerX = 0, TempListenerY = 0, TempListenerHeight = 0;
    Integer TempTalkerFacing = 0, TempListenerFacing = 0;  // 1..8, 45 degrees apart
    Integer TempTalkerWidth = 0;                           // both offices
    Integer TempTalkerLength = 0, TempListenerLength = 0;
    Integer TempLeftGapWidth = 0;
    // 1 talker left, 2 talker rear, 3 talker right, 4 separating, 5 listener left,
    // 6 listener right, 7 listener rear.
    IndexedArray<Integer, 1, 7> TempPanelHeights;
    IndexedArray<Integer, 1, 7> TempClearHeights;
    bool TempSuspendedCeiling = false;
    Integer TempSuspendedHeight = 0, TempStructuralHeight = 0;
    bool TempStructureHigh = false;
    Single TempCeilingNRC = 0;
    IndexedArray<bool, 1, 3> TempWindowWalls;  // 1 left, 2 far, 3 right wall is a window
    bool TempBookShelves = false;
    Integer TempTalkerDoor = 0, TempListenerDoor = 0;  // 1 none, 2 closed, 3 open
    Integer TempTalkerDoorDistance = 0, TempListenerDoorDistance = 0;
    Integer TempHallWallPosition = 0;
    bool TempGrilles = false;
    Integer TempTalkerGrilleX = 0, TempTalkerGrilleY = 0;
    Integer TempListenerGrilleX = 0, TempListenerGrilleY = 0;
    bool TempLightFixture = false;
    Integer TempLightType = 0;  // 1 flat lensed, 2 parabolic, 3 pendant
    Integer TempLightX = 0;     // signed: negative toward the talker's rear
    Integer TempLightY = 0;
};

// Copies the drawn members out of any record that carries them under the working copy's
// names (the program's TempDesignRecord).
template <typename WorkingCopy>
DrawingDesign readWorkingCopy(const WorkingCopy &t) {
    DrawingDesign d;
    d.TempOfficeType = t.TempOfficeType;
    d.TempTalkerX = t.TempTalkerX;
    d.TempTalkerY = t.TempTalkerY;
    d.TempTalkerHeight = t.TempTalkerHeight;
    d.TempListenerX = t.TempListenerX;
    d.TempListenerY = t.TempListenerY;
    d.TempListenerHeight = t.TempListenerHeight;
    d.TempTalkerFacing = t.TempTalkerFacing;
    d.TempListenerFacing = t.TempListenerFacing;
    d.TempTalkerWidth = t.TempTalkerWidth;
    d.TempTalkerLength = t.TempTalkerLength;
    d.TempListenerLength = t.TempListenerLength;
    d.TempLeftGapWidth = t.TempLeftGapWidth;
    for (int k = 1; k <= 7; ++k) {
        d.TempPanelHeights(k) = t.TempPanelHeights(k);
        d.TempClearHeights(k) = t.TempClearHeights(k);
    }
    d.TempSuspendedCeiling = t.TempSuspendedCeiling;
    d.TempSuspendedHeight = t.TempSuspendedHeight;
    d.TempStructuralHeight = t.TempStructuralHeight;
    d.TempStructureHigh = t.TempStructureHigh;
    d.TempCeilingNRC = t.TempCeilingNRC;
    for (int k = 1; k <= 3; ++k) d.TempWindowWalls(k) = t.TempWindowWalls(k);
    d.TempBookShelves = t.TempBookShelves;
    d.TempTalkerDoor = t.TempTalkerDoor;
    d.TempListenerDoor = t.TempListenerDoor;
    d.TempTalkerDoorDistance = t.TempTalkerDoorDistance;
    d.TempListenerDoorDistance = t.TempListenerDoorDistance;
    d.TempHallWallPosition = t.TempHallWallPosition;
    d.TempGrilles = t.TempGrilles;
    d.TempTalkerGrilleX = t.TempTalkerGrilleX;
    d.TempTalkerGrilleY = t.TempTalkerGrilleY;
    d.TempListenerGrilleX = t.TempListenerGrilleX;
    d.TempListenerGrilleY = t.TempListenerGrilleY;
    d.TempLightFixture = t.TempLightFixture;
    d.TempLightType = t.TempLightType;
    d.TempLightX = t.TempLightX;
    d.TempLightY = t.TempLightY;
    return d;
}

}  // namespace calyx
