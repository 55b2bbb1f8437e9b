/*
 * Carries a design between its stored record and the editable working copy, and applies the rules
 * that hold while it is edited: type defaults, position limits, area costs, material checks and
 * the placing of plan markers. CreateTempVariables and CreateTempMaterials fill the copy, putting
 * defaults where the record has no value, and CreatePermVariables and CreatePermMaterials write it
 * back. The functions keep no state between calls; they work on the records handed to them.
 * DropMarker and ShortMove rely on the origins from GetPlanOrigins, which depend on office type
 * and talker length, so these must be worked out again when either changes.
 */
#include "office/OfficeRules.h"

#include <cmath>

#include "core/Fault.h"
#include "core/SurfaceSpectra.h"
#include "metrics/Costs.h"

namespace calyx {

using office::PlanOrigins;

namespace {

// A record value with its default when the record has none (0 or less).
template <typename T>
Integer orDefault(T value, Integer fallback) {
    // Zero and negative both count as missing, so this must not be used for a field where they are
    // real values, such as LightX. Only the record's value goes through int16Checked; the fallback
    // is returned as given.
    return value > 0 ? int16Checked(value) : fallback;
}

// The record's seven panel (or clear) heights in the working copy's surface order.
struct SurfaceHeights {
    // Pointers to members let one table serve both directions: CreateTempVariables reads through
    // them and CreatePermVariables writes through them.
    Integer DesignRecord::*panel;
    Integer DesignRecord::*clear;
};
// Entry 0 is empty because surfaces count from 1; its null pointers must not be followed, so loops
// run from 1 to 7. Surface 4 is the separating one, with the talker's three before it and the
// listener's three after. Changing the order would change which record field each working height
// belongs to.
constexpr SurfaceHeights kSurfaces[8] = {
    {nullptr, nullptr},
    {&DesignRecord::TalkerLeftPanelHeight, &DesignRecord::TalkerLeftClearHeight},
    {&DesignRecord::TalkerRearPanelHeight, &DesignRecord::TalkerRearClearHeight},
    {&DesignRecord::TalkerRightPanelHeight, &DesignRecord::TalkerRightClearHeight},
    {&DesignRecord::SeparatingPanelHeight, &DesignRecord::SeparatingClearHeight},
    {&DesignRecord::ListenerLeftPanelHeight, &DesignRecord::ListenerLeftClearHeight},
    {&DesignRecord::ListenerRightPanelHeight, &DesignRecord::ListenerRightClearHeight},
    {&DesignRecord::ListenerRearPanelHeight, &DesignRecord::ListenerRearClearHeight},
};

// Only bands 22 to 39 are copied; whatever the target holds outside that range stays.
void copyBands(const BandSpectrum &from, BandSpectrum &to) {
    for (int b = 22; b <= 39; ++b) to(b) = from(b);
}

}  // namespace

// ---- working copy ---------------------------------------------------------------------------

void CreateTempVariables(const DesignRecord &d, const DefaultFactors &f, TempDesignRecord &t) {
    // The sizes come first because later defaults are worked out from them: the light's Y and both
    // grilles' places use the working width and lengths, not the record's, which may be missing.
    // There is no separate listener width; CreatePermVariables writes this one to both offices.
    t.TempTalkerWidth = orDefault(d.TalkerWidth, f.DefaultTalkerWidth);
    t.TempTalkerLength = orDefault(d.TalkerLength, f.DefaultTalkerLength);
    t.TempListenerLength = orDefault(d.ListenerLength, f.DefaultListenerLength);
    t.TempLeftGapWidth = orDefault(d.LeftGapWidth, 0);
    t.TempRightGapWidth = orDefault(d.RightGapWidth, 0);
    // Copied without a default because the light's X is measured from the separator and is zero or
    // negative on the talker's side, as positionsFromCentre works it out.
    t.TempLightX = d.LightX;
    // With no recorded place the light goes 4 past the middle of the width: a width of 96 gives
    // 52.
    t.TempLightY = orDefault(d.LightY, int16Checked(t.TempTalkerWidth / 2 + 4));
    t.TempTalkerGrilleX = orDefault(d.TalkerGrilleX, int16Checked(t.TempTalkerLength / 2));
    t.TempTalkerGrilleY = orDefault(d.TalkerGrilleY, int16Checked(t.TempTalkerWidth / 2));
    t.TempListenerGrilleX = orDefault(d.ListenerGrilleX, int16Checked(t.TempListenerLength / 2));
    t.TempListenerGrilleY = orDefault(d.ListenerGrilleY, int16Checked(t.TempTalkerWidth / 2));
    t.TempTalkerX = orDefault(d.TalkerX, f.DefaultTalkerX);
    t.TempTalkerY = orDefault(d.TalkerY, f.DefaultTalkerY);
    t.TempTalkerHeight = orDefault(d.TalkerHeight, f.DefaultTalkerHeight);
    t.TempListenerX = orDefault(d.ListenerX, f.DefaultListenerX);
    t.TempListenerY = orDefault(d.ListenerY, f.DefaultListenerY);
    t.TempListenerHeight = orDefault(d.ListenerHeight, f.DefaultListenerHeight);
    t.TempTalkerFacing = orDefault(d.TalkerFacing, f.DefaultTalkerFacing);
    t.TempListenerFacing = orDefault(d.ListenerFacing, 1);
    // Has to run before the clear heights, whose default is built on these panel heights.
    for (int k = 1; k <= 7; ++k) t.TempPanelHeights(k) = orDefault(d.*kSurfaces[k].panel, f.DefaultPanelHeight);
    t.TempStructuralHeight = orDefault(d.StructuralHeight, f.DefaultStructuralHeight);
    t.TempSuspendedHeight = orDefault(d.SuspendedHeight, f.DefaultSuspendedHeight);
    // The suspended ceiling stays at least 4 below the structure: with a structural height of 120,
    // a suspended height of 118 becomes 116. This comes before the clear heights because their
    // default is capped by the corrected value.
    if (t.TempSuspendedHeight > t.TempStructuralHeight - 4)
        t.TempSuspendedHeight = int16Checked(t.TempStructuralHeight - 4);
    // Without clear panels each clear height is 1, whatever the record says. With them a recorded
    // height is kept as it is, and only a missing one is derived.
    for (int k = 1; k <= 7; ++k) {
        if (!d.ClearPanels) {
            t.TempClearHeights(k) = 1;
            continue;
        }
        Integer h = d.*kSurfaces[k].clear;
        if (h <= 0) {
            // A missing clear height is the panel height plus 6, but not above the suspended
            // ceiling: a panel of 60 gives 66, or 64 under a ceiling at 64.
            h = int16Checked(t.TempPanelHeights(k) + 6);
            if (h > t.TempSuspendedHeight) h = t.TempSuspendedHeight;
        }
        t.TempClearHeights(k) = h;
    }
    // Without clear panels the spectra are not touched, so the working copy keeps what it held
    // before.
    if (d.ClearPanels)
        for (int k = 1; k <= 7; ++k) {
            copyBands(d.ClearPanelTL(k), t.TempClearPanelTL(k));
            copyBands(d.ClearPanelReflLoss(k), t.TempClearPanelReflLoss(k));
        }
    t.TempTalkerDoorDistance = orDefault(d.TalkerDoorDistance, f.DefaultTalkerDoorDistance);
    t.TempListenerDoorDistance = orDefault(d.ListenerDoorDistance, f.DefaultListenerDoorDistance);

    // From here on values are copied without a default, since zero or false may be a real setting
    // here.
    t.TempOfficeType = d.OfficeType;
    t.TempLightType = d.LightType;
    t.TempOpenAreaCost = d.OpenAreaCost;
    t.TempClosedAreaCost = d.ClosedAreaCost;
    t.TempDesignCost = d.DesignCost;
    t.TempBookShelves = d.BookShelves;
    t.TempLightFixture = d.LightFixture;
    t.TempGrilles = d.Grilles;
    t.TempSuspendedCeiling = d.SuspendedCeiling;
    t.TempLeftSideGap = d.LeftSideGap;
    t.TempRightSideGap = d.RightSideGap;
    t.TempBoundingWalls = d.BoundingWalls;
    t.TempStructureHigh = d.StructureHigh;
    t.TempOfficeClass = d.OfficeClass;
    t.TempListenerOpen = d.ListenerOpen;
    t.TempTalkerOpen = d.TalkerOpen;
    t.TempClearPanels = d.ClearPanels;
    t.TempTalkerDoor = d.TalkerDoor;
    t.TempListenerDoor = d.ListenerDoor;
    t.TempWindowWalls = d.WindowWalls;
    t.TempTalkerLeftKind = d.TalkerLeftKind;
    t.TempTalkerRightKind = d.TalkerRightKind;
    t.TempTalkerRearKind = d.TalkerRearKind;
    t.TempSeparatingKind = d.SeparatingKind;
    t.TempListenerLeftKind = d.ListenerLeftKind;
    t.TempListenerRightKind = d.ListenerRightKind;
    t.TempListenerRearKind = d.ListenerRearKind;
    t.TempHallWall = d.HallWall;
}

void CreateTempMaterials(const DesignRecord &d, const DefaultFactors &f, const Constants &c,
                         Integer &CeilingDataChoice, TempDesignRecord &t) {
    // CeilingDataChoice is a reference, so the caller's own value also changes from 0 to 1.
    if (CeilingDataChoice == 0) CeilingDataChoice = 1;
    t.TempCeilingDataType = CeilingDataChoice;

    // An index above 0 means a product was chosen. Otherwise all its fields are cleared, so
    // nothing from an earlier design stays in the working copy. The empty maker is what
    // CheckMaterials later reports as code 1; panel and wall below follow the same pattern, with
    // codes 3 and 5.
    const bool ceiling = d.CeilingIndex > 0;
    t.TempCeilingIndex = ceiling ? d.CeilingIndex : Integer{0};
    t.TempCeilingMaker = ceiling ? d.CeilingMaker : std::string();
    t.TempCeilingProduct = ceiling ? d.CeilingProduct : std::string();
    t.TempCeilingCost = ceiling ? d.CeilingCost : 0.0f;
    t.TempCeilingNRC = ceiling ? d.CeilingNRC : 0.0f;
    t.TempCeilingCAC = ceiling ? d.CeilingCAC : Integer{0};
    copyBands(ceiling ? d.CeilingReflLoss : BandSpectrum{}, t.TempCeilingReflLoss);
    copyBands(ceiling ? d.CeilingTL : BandSpectrum{}, t.TempCeilingTL);

    const bool panel = d.PanelIndex > 0;
    t.TempPanelIndex = panel ? d.PanelIndex : Integer{0};
    t.TempPanelMaker = panel ? d.PanelMaker : std::string();
    t.TempPanelProduct = panel ? d.PanelProduct : std::string();
    t.TempPanelCost = panel ? d.PanelCost : 0.0f;
    t.TempPanelNRC = panel ? d.PanelNRC : 0.0f;
    t.TempPanelSTC = panel ? d.PanelSTC : Integer{0};
    copyBands(panel ? d.PanelReflLoss : BandSpectrum{}, t.TempPanelReflLoss);
    copyBands(panel ? d.PanelTL : BandSpectrum{}, t.TempPanelTL);

    const bool wall = d.WallIndex > 0;
    t.TempWallIndex = wall ? d.WallIndex : Integer{0};
    t.TempWallMaker = wall ? d.WallMaker : std::string();
    t.TempWallProduct = wall ? d.WallProduct : std::string();
    t.TempWallCost = wall ? d.WallCost : 0.0f;
    t.TempWallNRC = wall ? d.WallNRC : 0.0f;
    t.TempWallSTC = wall ? d.WallSTC : Integer{0};
    copyBands(wall ? d.WallReflLoss : BandSpectrum{}, t.TempWallReflLoss);
    copyBands(wall ? d.WallTL : BandSpectrum{}, t.TempWallTL);

    // Unlike the other materials, a missing carpet is replaced by type 2 instead of being left
    // empty, so this step does not lead to code 7 in CheckMaterials.
    if (d.CarpetType > 0) {
        t.TempCarpetType = d.CarpetType;
        t.TempCarpetCost = d.CarpetCost;
        t.TempCarpetNRC = d.CarpetNRC;
        copyBands(d.FloorReflLoss, t.TempFloorReflLoss);
    } else {
        t.TempCarpetType = 2;
        // Reflection loss and NRC are worked out from the type just set, so the type must be
        // assigned before this call.
        CarpetReflectionLoss(c, t.TempCarpetType, t.TempFloorReflLoss, t.TempCarpetNRC);
        // The default cost is a ninth of the first carpet price, rounded to two decimals: a price
        // of 20 gives 2.22.
        t.TempCarpetCost = toSingle(roundHalfEven(f.CarpetPrices(1) / 9.0f, 2));
    }
}

// The way back from CreateTempVariables. Values are written as they stand, with no defaults or
// limits applied, so LimitPositions and similar corrections have to be done on the working copy
// beforehand. A field added to one of the two functions normally needs its line in the other, or
// edits to it are lost.
void CreatePermVariables(const TempDesignRecord &t, DesignRecord &d) {
    d.TalkerWidth = t.TempTalkerWidth;
    // Both offices get the same width, so a record whose listener width differed loses that
    // difference here.
    d.ListenerWidth = t.TempTalkerWidth;
    d.TalkerLength = t.TempTalkerLength;
    d.ListenerLength = t.TempListenerLength;
    d.LeftGapWidth = t.TempLeftGapWidth;
    d.RightGapWidth = t.TempRightGapWidth;
    d.LightX = t.TempLightX;
    d.LightY = t.TempLightY;
    d.TalkerGrilleX = t.TempTalkerGrilleX;
    d.TalkerGrilleY = t.TempTalkerGrilleY;
    d.ListenerGrilleX = t.TempListenerGrilleX;
    d.ListenerGrilleY = t.TempListenerGrilleY;
    d.TalkerX = t.TempTalkerX;
    d.TalkerY = t.TempTalkerY;
    d.TalkerHeight = t.TempTalkerHeight;
    d.ListenerX = t.TempListenerX;
    d.ListenerY = t.TempListenerY;
    d.ListenerHeight = t.TempListenerHeight;
    // The heights go through the same table that read them, so each returns to the field it came
    // from. Clear heights are written even without clear panels, and are then the 1 set by
    // CreateTempVariables unless changed since.
    for (int k = 1; k <= 7; ++k) {
        d.*kSurfaces[k].panel = t.TempPanelHeights(k);
        d.*kSurfaces[k].clear = t.TempClearHeights(k);
    }
    d.StructuralHeight = t.TempStructuralHeight;
    d.SuspendedHeight = t.TempSuspendedHeight;
    d.TalkerDoorDistance = t.TempTalkerDoorDistance;
    d.ListenerDoorDistance = t.TempListenerDoorDistance;
    d.LightType = t.TempLightType;
    d.OfficeType = t.TempOfficeType;
    d.OpenAreaCost = t.TempOpenAreaCost;
    d.ClosedAreaCost = t.TempClosedAreaCost;
    d.DesignCost = t.TempDesignCost;
    d.TalkerFacing = t.TempTalkerFacing;
    d.ListenerFacing = t.TempListenerFacing;
    d.BookShelves = t.TempBookShelves;
    d.LightFixture = t.TempLightFixture;
    d.Grilles = t.TempGrilles;
    d.SuspendedCeiling = t.TempSuspendedCeiling;
    d.LeftSideGap = t.TempLeftSideGap;
    d.RightSideGap = t.TempRightSideGap;
    d.BoundingWalls = t.TempBoundingWalls;
    d.StructureHigh = t.TempStructureHigh;
    d.OfficeClass = t.TempOfficeClass;
    d.ListenerOpen = t.TempListenerOpen;
    d.TalkerOpen = t.TempTalkerOpen;
    d.ClearPanels = t.TempClearPanels;
    d.TalkerDoor = t.TempTalkerDoor;
    d.ListenerDoor = t.TempListenerDoor;
    d.WindowWalls = t.TempWindowWalls;
    // Written whether or not clear panels are in use, unlike the reading side, which copies these
    // spectra only when they are.
    for (int k = 1; k <= 7; ++k) {
        copyBands(t.TempClearPanelTL(k), d.ClearPanelTL(k));
        copyBands(t.TempClearPanelReflLoss(k), d.ClearPanelReflLoss(k));
    }
    d.TalkerLeftKind = t.TempTalkerLeftKind;
    d.TalkerRightKind = t.TempTalkerRightKind;
    d.TalkerRearKind = t.TempTalkerRearKind;
    d.SeparatingKind = t.TempSeparatingKind;
    d.ListenerLeftKind = t.TempListenerLeftKind;
    d.ListenerRightKind = t.TempListenerRightKind;
    d.ListenerRearKind = t.TempListenerRearKind;
    d.HallWall = t.TempHallWall;
    // The hallway wall's place is part of the committed design whenever there is one, so a
    // design saved right away holds it.
    if (t.TempHallWall == 1) d.HallWallPosition = t.TempHallWallPosition;
}

// Hands the ceiling data type back through the reference and writes the materials without checking
// them. A product that was not chosen is written with index 0, which CreateTempMaterials later
// reads as none.
void CreatePermMaterials(const TempDesignRecord &t, DesignRecord &d, Integer &CeilingDataChoice) {
    CeilingDataChoice = t.TempCeilingDataType;
    d.CeilingIndex = t.TempCeilingIndex;
    d.CeilingMaker = t.TempCeilingMaker;
    d.CeilingProduct = t.TempCeilingProduct;
    d.CeilingCost = t.TempCeilingCost;
    d.CeilingNRC = t.TempCeilingNRC;
    d.CeilingCAC = t.TempCeilingCAC;
    copyBands(t.TempCeilingReflLoss, d.CeilingReflLoss);
    copyBands(t.TempCeilingTL, d.CeilingTL);
    d.PanelIndex = t.TempPanelIndex;
    d.PanelMaker = t.TempPanelMaker;
    d.PanelProduct = t.TempPanelProduct;
    d.PanelCost = t.TempPanelCost;
    d.PanelNRC = t.TempPanelNRC;
    d.PanelSTC = t.TempPanelSTC;
    copyBands(t.TempPanelReflLoss, d.PanelReflLoss);
    copyBands(t.TempPanelTL, d.PanelTL);
    d.WallIndex = t.TempWallIndex;
    d.WallMaker = t.TempWallMaker;
    d.WallProduct = t.TempWallProduct;
    d.WallCost = t.TempWallCost;
    d.WallNRC = t.TempWallNRC;
    d.WallSTC = t.TempWallSTC;
    copyBands(t.TempWallReflLoss, d.WallReflLoss);
    copyBands(t.TempWallTL, d.WallTL);
    d.CarpetType = t.TempCarpetType;
    d.CarpetNRC = t.TempCarpetNRC;
    d.CarpetCost = t.TempCarpetCost;
    copyBands(t.TempFloorReflLoss, d.FloorReflLoss);
}

// Works on a copy, so costs and areas can be computed for the edited design while the committed
// record stays unchanged.
DesignRecord workingGeometry(const DesignRecord &d, const TempDesignRecord &t) {
    DesignRecord g = d;
    RestoreDesign(t, g);
    return g;
}

// ---- office types ---------------------------------------------------------------------------

OfficeTypeDefaults officeTypeDefaults(int type) {
    OfficeTypeDefaults o;
    // A type outside 1 to 12 returns the result's initial values; the check also keeps the table
    // index below in range.
    if (type < 1 || type > 12) return o;
    struct Row {
        // One line of the table: class, open flags, bounding walls, then kinds and heights for
        // seven surfaces.
        Integer cls;
        bool talkerOpen, listenerOpen;
        Integer bounding;
        Integer kinds[7];
        int heights[7];
    };
    // S and K are not measured heights. They go into the result as they are, since no design is at
    // hand here to take a real height from, so whoever uses the heights must test for both before
    // treating one as inches.
    constexpr int S = kHeightSuspended, K = kHeightKept;
    static const Row rows[13] = {
        {},
        {1, true, true, 0, {1, 1, 1, 1, 1, 1, 1}, {60, 60, 60, 60, 60, 60, 60}},
        {1, true, true, 2, {3, 1, 1, 1, 3, 1, 1}, {60, 60, 60, 60, 60, 60, 60}},
        {1, true, true, 3, {3, 1, 3, 1, 3, 1, 1}, {60, 60, 60, 60, 60, 60, 60}},
        {1, true, true, 1, {1, 1, 3, 1, 1, 1, 1}, {60, 60, 60, 60, 60, 60, 60}},
        {1, true, true, 4, {3, 1, 3, 1, 3, 1, 3}, {60, 60, 60, 60, 60, 60, 60}},
        {4, false, false, 0, {1, 1, 1, 1, 1, 1, 1}, {60, 60, 60, 60, 60, 60, 60}},
        {5, false, true, 0, {2, 2, 2, 2, 1, 1, 1}, {S, S, S, S, 60, 60, 60}},
        {5, true, false, 0, {1, 1, 1, 2, 2, 2, 2}, {K, K, K, S, S, S, S}},
        {6, false, false, 0, {2, 2, 2, 2, 2, 2, 2}, {S, S, S, S, S, S, S}},
        {5, false, true, 2, {2, 2, 2, 2, 3, 1, 1}, {S, S, S, S, K, K, K}},
        {5, true, false, 3, {3, 1, 3, 2, 2, 2, 2}, {K, K, K, S, S, S, S}},
        {6, false, false, 0, {2, 2, 2, 2, 2, 2, 2}, {S, S, S, S, S, S, S}},
    };
    // Row 0 is a filler so that the type indexes the table directly.
    const Row &r = rows[type];
    o.officeClass = r.cls;
    o.talkerOpen = r.talkerOpen;
    o.listenerOpen = r.listenerOpen;
    o.boundingWalls = r.bounding;
    for (int i = 0; i < 7; ++i) {
        o.kinds[i] = r.kinds[i];
        o.heights[i] = r.heights[i];
    }
    // Types 1 to 5 are the ones with both offices open in the table and class 1.
    const bool open = type <= 5;
    o.book = open;
    o.ceiling = type == 1;
    o.light = open;
    o.grille = type >= 6;
    o.door = type >= 7;
    // Types 1 and 6 are the rows whose kinds are all 1; every other row has a kind of 2 or 3
    // somewhere.
    o.walls = type != 1 && type != 6;
    o.gap = type == 2 || type == 3 || type == 5;
    // An office's height bars are offered only where its heights are not fixed to S by the table.
    // Type 8 has the talker open and the listener closed, so bars 1 to 3 are on and 4 to 7 off;
    // type 7 is the reverse, with only 5 to 7 on.
    const bool talkerBars = open || type == 6 || type == 8 || type == 11;
    const bool separatingBar = open || type == 6;
    const bool listenerBars = open || type == 6 || type == 7 || type == 10;
    // bars has eight entries: 0 is a bar of its own and 1 to 7 follow the surface numbers, while
    // kinds and heights start at 0.
    o.bars[0] = open;
    for (int k = 1; k <= 3; ++k) o.bars[k] = talkerBars;
    o.bars[4] = separatingBar;
    for (int k = 5; k <= 7; ++k) o.bars[k] = listenerBars;
    return o;
}

// Lays out the plan along X: the talker's rear, then the separator one talker length further, then
// the listener's side 4 beyond that. For type 1 and a length of 120 these are 4, 124 and 128; type
// 3 begins at 8 and gives 8, 128 and 132. The last two values are where the offices begin in Y. An
// unknown type leaves o as it was.
void GetPlanOrigins(Integer type, Integer talkerLength, PlanOrigins &o) {
    const long L = talkerLength;
    switch (type) {
    case 2: case 10: o = {4, L + 4, L + 8, 8, 8}; break;
    case 3: case 5: case 11: o = {8, L + 8, L + 12, 8, 8}; break;
    case 4: o = {8, L + 8, L + 12, 4, 4}; break;
    case 1: case 6: case 7: case 8: case 9: case 12: o = {4, L + 4, L + 8, 4, 4}; break;
    default: break;
    }
}

// ---- limits ---------------------------------------------------------------------------------

void LimitPositions(TempDesignRecord &t) {
    // The upper limit is tested last and so decides when an extent is below 24: with an extent of
    // 20, a value of 5 first becomes 12 and then 8.
    auto limit = [](Integer &v, Integer extent) {
        if (v < 12) v = 12;
        if (v > extent - 12) v = int16Checked(extent - 12);
    };
    limit(t.TempTalkerX, t.TempTalkerLength);
    limit(t.TempTalkerY, t.TempTalkerWidth);
    limit(t.TempListenerX, t.TempListenerLength);
    // The offices share one width, so the listener's Y is limited by the talker's width.
    limit(t.TempListenerY, t.TempTalkerWidth);
}

// Up to a sum of 188 the wall sits 4 before the far side of the hallway: a width of 120 and a
// hallway of 60 give 176. Larger sums are held at 188.
Integer hallWallPosition(Integer width, Integer hallWidth) {
    const long h = static_cast<long>(width) + hallWidth;
    return h <= 188 ? int16Checked(h - 4) : Integer{188};
}

// ---- commit: area costs ---------------------------------------------------------------------

AreaCosts areaCosts(const TempDesignRecord &t, const DesignRecord &geometry, const DefaultFactors &f) {
    AreaCosts a;
    const Integer type = t.TempOfficeType;
    const Single w = t.TempWallCost * f.WallMultiplier;
    const Single c = t.TempCeilingCost * f.CeilingMultiplier;
    // Lengths are in inches, and dividing by 144 gives square feet: 120 by 96 is 80.
    const Single areaT = static_cast<Single>(t.TempTalkerLength) * static_cast<Single>(t.TempTalkerWidth) / 144.0f;
    const Single areaL = static_cast<Single>(t.TempListenerLength) * static_cast<Single>(t.TempTalkerWidth) / 144.0f;
    // Cost per unit of open area. The ceiling's share counts only with a suspended ceiling.
    const Single p = t.TempSuspendedCeiling ? t.TempPanelCost + c + t.TempCarpetCost : t.TempCarpetCost + t.TempPanelCost;
    Single q = 0, units = 0;
    PanelWidthQuantities(geometry, type, q, units);
    const Single open = p * t.TempOpenArea;
    // Spreads the wall cost over the enclosed floor, adds ceiling and carpet, and multiplies by
    // the closed area. With q 400, w 5 and a floor of 100 the walls come to 20; with 2 for the
    // ceiling and 3 for carpet that is 25, and a closed area of 1000 costs 25000.
    auto closed = [&](Single floor) {
        return toSingle((checkedDiv(q * w, floor) + c + t.TempCarpetCost) * t.TempClosedArea);
    };
    // Decides which floor carries walls and which carries panels. panelArea covers only the
    // offices priced with panels, so it is both floors for types 1 to 6, one floor for the mixed
    // types, and not set for types 9 and 12.
    switch (type) {
    case 1: case 2: case 3: case 4: case 5:
        a.openAreaCost = open;
        a.checkPanels = true, a.panelArea = areaT + areaL;
        break;
    case 6: {
        a.openAreaCost = open;
        // Clear panels are added as a finished sum, not per unit of area, and only under a
        // suspended ceiling.
        if (t.TempSuspendedCeiling) {
            Single clearArea = 0, clearCost = 0;
            ClearPanelCostType6(geometry, f, clearArea, clearCost);
            a.openAreaCost += clearCost;
        }
        a.checkPanels = true, a.panelArea = areaT + areaL;
        break;
    }
    case 7: case 10:
        // The talker's office is the closed one here, so its floor carries the walls and the
        // listener's the panels; types 8 and 11 swap the two.
        a.openAreaCost = open;
        a.closedAreaCost = closed(areaT);
        a.checkPanels = true, a.panelArea = areaL;
        break;
    case 8: case 11:
        a.openAreaCost = open;
        a.closedAreaCost = closed(areaL);
        a.checkPanels = true, a.panelArea = areaT;
        break;
    case 9: case 12:
        a.closedAreaCost = closed(areaT + areaL);
        break;
    default:
        break;
    }
    // The floor of 100 applies to the total only: parts of 40 and 30 give 100, while the two parts
    // keep their values. An unknown type also ends up at 100.
    a.designCost = a.closedAreaCost + a.openAreaCost;
    if (a.designCost < 100) a.designCost = 100;
    return a;
}

// ---- material checks ------------------------------------------------------------------------

void CheckMaterials(const TempDesignRecord &t, Integer &Code, std::string &Message) {
    // Cleared first, so code 0 with an empty message means everything passed. The first failure
    // ends the check, so the order below decides which message the user sees.
    Code = 0;
    Message.clear();
    auto fail = [&](Integer code, const char *message) {
        Code = code;
        Message = message;
    };
    if (t.TempSuspendedCeiling && t.TempCeilingMaker.empty()) return fail(1, "Ceiling manufacturer not chosen.");
    if (t.TempSuspendedCeiling && t.TempCeilingCost == 0) return fail(2, "You must enter a ceiling cost.");
    // Classes below 6 need panels, and 5 and 6 need walls, so class 5 has to pass both pairs of
    // tests. In each pair the maker is tested before the cost, because an unchosen product has a
    // cost of 0 as well and would otherwise get the wrong message.
    if (t.TempOfficeClass < 6 && t.TempPanelMaker.empty()) return fail(3, "Panel manufacturer not chosen.");
    if (t.TempOfficeClass < 6 && t.TempPanelCost == 0) return fail(4, "You must enter a panel cost.");
    const bool walls = t.TempOfficeClass == 5 || t.TempOfficeClass == 6;
    if (walls && t.TempWallMaker.empty()) return fail(5, "Wall type not chosen.");
    if (walls && t.TempWallCost == 0) return fail(6, "You must enter a wall cost.");
    if (t.TempCarpetType == 0) return fail(7, "You must choose a carpet type.");
}

// Maps a height to one of five nominal sizes. Each limit belongs to the band above it: 47 gives
// 42, 48 and 59 give 48, 60 gives 65, 68 gives 70, and 76 or more gives 75.
Integer NominalPanelHeight(Integer h) {
    if (h < 48) return 42;
    if (h < 60) return 48;
    if (h < 68) return 65;
    if (h < 76) return 70;
    return 75;
}

// Compares the panel cost over the floor, raised by 1.4, with the nominal height of the separating
// panel times the panel run. A cost of 10 over an Area of 160 gives 1600, raised to 2240; a height
// of 60 counts as 65, and a run of 40 expects 2600, so the cost is too low. Equal amounts pass.
bool panelCostTooLow(const TempDesignRecord &t, const DesignRecord &geometry, Single Area) {
    const Single total = t.TempPanelCost * Area;
    // This area is an output of SurfaceAreas and differs from the parameter Area only in its
    // capital; only run is used afterwards.
    Single area = 0, run = 0;
    SurfaceAreas(geometry, t.TempOfficeType, area, run);
    const Single expected = static_cast<Single>(NominalPanelHeight(t.TempPanelHeights(4))) * run;
    const Single raised = total * 1.4f;
    return raised < expected;
}

}  // namespace calyx

// ---- positions on the plan ---------------------------------------------------------------------

namespace calyx {

namespace {

// The centre of a marker: its size rounded to whole inches (halves to even) and halved
// without remainder.
long half(double size) { return toLong(size) / 2; }

// Keeps the picture's corner and derives the position in the office from its centre. The talker's
// X counts back from the separator and the listener's forward from its other face, so both grow
// away from it. With a separator at 124 and 128, a talker centred at 104 is at 20 and a listener
// centred at 148 is also at 20.
MarkerPlace positionsFromCentre(PlanMarker m, double w, double h, double left, double top, const PlanOrigins &o) {
    MarkerPlace p;
    p.left = left;
    p.top = top;
    const double cx = left + static_cast<double>(half(w)), cy = top + static_cast<double>(half(h));
    auto whole = [](double v) { return toInteger(v); };
    const double sx = static_cast<double>(o.separatorX), sx2 = static_cast<double>(o.separatorX2);
    const double ty = static_cast<double>(o.talkerSideY), ly = static_cast<double>(o.listenerSideY);
    switch (m) {
    case PlanMarker::Talker:
    case PlanMarker::TalkerGrille: p.x = whole(sx - cx), p.y = whole(cy - ty); break;
    case PlanMarker::Listener:
    case PlanMarker::ListenerGrille: p.x = whole(cx - sx2), p.y = whole(cy - ly); break;
    // The light can hang over either office, so its X is signed: with the separator at 124, a
    // centre at 64 gives -60 and one at 150 gives 26.
    case PlanMarker::Light: p.x = whole(cx - sx), p.y = whole(cy - ty); break;
    default: break;
    }
    return p;
}

// The bounds of the light fixture and the grilles: lowest left, highest right, lowest top,
// highest bottom.
struct Bounds {
    // Edges in plan coordinates for the whole picture, not for its centre.
    double left, right, top, bottom;
};
// The light may range from the talker's rear to the listener's far end, across the separator,
// while a grille stays in its own office. With type 1 and both lengths 120 that is 4 to 248 for
// the light, 4 to 124 for the talker's grille and 128 to 248 for the listener's.
Bounds fixtureBounds(PlanMarker m, const PlanOrigins &o, const TempDesignRecord &t) {
    const double width = t.TempTalkerWidth, listenerEnd = static_cast<double>(o.separatorX2) + t.TempListenerLength;
    switch (m) {
    case PlanMarker::Light:
        return {static_cast<double>(o.talkerRearX), listenerEnd, static_cast<double>(o.talkerSideY),
                static_cast<double>(o.talkerSideY) + width};
    case PlanMarker::TalkerGrille:
        return {static_cast<double>(o.talkerRearX), static_cast<double>(o.separatorX),
                static_cast<double>(o.talkerSideY), static_cast<double>(o.talkerSideY) + width};
    default:
        return {static_cast<double>(o.separatorX2), listenerEnd, static_cast<double>(o.listenerSideY),
                static_cast<double>(o.listenerSideY) + width};
    }
}

}  // namespace

// Bounds the picture first and only then derives the position, so the picture and the returned
// place agree. It does not change the working copy; the caller stores the place.
MarkerPlace DropMarker(PlanMarker m, double w, double h, double X, double Y, double offX, double offY,
                       const PlanOrigins &o, const TempDesignRecord &t) {
    double l = X - offX, top = Y - offY;
    const double width = t.TempTalkerWidth;
    switch (m) {
    case PlanMarker::Talker: {
        const double sx = static_cast<double>(o.separatorX), ty = static_cast<double>(o.talkerSideY);
        // Keeps the picture's right edge 12 short of the separator. With the separator at 124, a
        // picture 12 wide and a left of 106, the edge at 118 is past 112, so left becomes 100 and
        // X is 18. There is no limit towards the rear here; LimitPositions applies that to the
        // stored value.
        if (l + w > sx - 12) l = sx - w - 12;
        if (top < ty + 12)
            top = ty + 12;
        else if (top + h > ty + width - 12)
            top = ty + width - 12 - h;
        break;
    }
    case PlanMarker::Listener: {
        const double sx2 = static_cast<double>(o.separatorX2), ly = static_cast<double>(o.listenerSideY);
        // The listener's picture may touch the separator, so the derived X can be below 12 until
        // LimitPositions raises it.
        if (l < sx2)
            l = sx2;
        else if (l + w > sx2 + t.TempListenerLength)
            l = sx2 + t.TempListenerLength - w;
        if (top < ly)
            top = ly;
        else if (top > ly + width - 12)
            top = ly + width - 12;
        break;
    }
    case PlanMarker::Light:
    case PlanMarker::TalkerGrille:
    case PlanMarker::ListenerGrille: {
        const Bounds b = fixtureBounds(m, o, t);
        if (l < b.left)
            l = b.left;
        else if (l + w > b.right)
            l = b.right - w;
        if (top < b.top)
            top = b.top;
        else if (top + h > b.bottom)
            top = b.bottom - h;
        break;
    }
    default:
        // Doors and None get an empty place, which must not be taken for a real position.
        return {};
    }
    return positionsFromCentre(m, w, h, l, top, o);
}

MarkerPlace ShortMove(PlanMarker m, double w, double h, double left, double top, double X, double Y, double offX,
                      double offY, const PlanOrigins &o, const TempDesignRecord &t) {
    if (m != PlanMarker::Light && m != PlanMarker::TalkerGrille && m != PlanMarker::ListenerGrille) return {};
    // The pointer's travel since the grab is added to the old corner: a picture at 60, grabbed at
    // 3 and released at 8, moves to 65. The bounds are the same as in DropMarker, so both ways of
    // moving a fixture reach the same limits.
    double l = left + (X - offX), tp = top + (Y - offY);
    const Bounds b = fixtureBounds(m, o, t);
    if (l < b.left) l = b.left;
    if (l + w > b.right) l = b.right - w;
    if (tp < b.top) tp = b.top;
    if (tp + h > b.bottom) tp = b.bottom - h;
    return positionsFromCentre(m, w, h, l, tp, o);
}

}  // namespace calyx
