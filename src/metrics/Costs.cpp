/*
 * Works out areas, running lengths and material costs of an office from its dimensions, panel
 * heights and unit prices, choosing the surfaces that count by office type. Dimensions are in
 * inches: an area product divided by 144 gives square feet, and a length divided by 12 gives feet.
 * DesignMaterialCost is the one function that builds on others here, taking its wall area from
 * PanelWidthQuantities and its clear panel cost from ClearPanelCostType6. SurfaceAreas and
 * WallPanelCost each work from the design alone. The functions share no state and hand their
 * results back through reference parameters.
 */
#include "metrics/Costs.h"

#include <cstdint>

namespace calyx {

namespace {

// Products of two dimensions are exact whole numbers before they are divided.
int64_t mul(int64_t a, int64_t b) { return a * b; }

}  // namespace

// Totals the panel area and running length of the surfaces that OfficeType selects. The type is a
// parameter of its own, and d.OfficeType is not consulted.
void SurfaceAreas(const DesignRecord &d, Integer OfficeType, Single &Area, Single &Length) {
    Area = 0;
    Length = 0;
    double area = 0.0, length = 0.0;
    // Adds one surface. The length used for area and the length used for the run are separate
    // because one case below passes different values. A panel 60 high and 120 long adds 7200 / 144
    // = 50 square feet and 10 feet. Sums stay in double and are rounded to Single once, at the
    // end.
    auto add = [&](int64_t height, int64_t areaLength, int64_t runLength) {
        area += static_cast<double>(mul(height, areaLength)) / 144.0;
        length += static_cast<double>(runLength) / 12.0;
    };
    const auto talkerSides = [&] {
        add(d.TalkerLeftPanelHeight, d.TalkerLength, d.TalkerLength);
        add(d.TalkerRightPanelHeight, d.TalkerLength, d.TalkerLength);
    };
    const auto listenerSides = [&] {
        add(d.ListenerLeftPanelHeight, d.ListenerLength, d.ListenerLength);
        add(d.ListenerRightPanelHeight, d.ListenerLength, d.ListenerLength);
    };
    switch (OfficeType) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 9: case 17:
        talkerSides();
        add(d.TalkerRearPanelHeight, d.TalkerWidth, d.TalkerWidth);
        add(d.SeparatingPanelHeight, d.TalkerWidth, d.TalkerWidth);
        listenerSides();
        add(d.ListenerRearPanelHeight, d.ListenerWidth, d.ListenerWidth);
        break;
    // For these types the separating panel is the sole surface counted.
    case 7: case 8: case 16:
        add(d.SeparatingPanelHeight, d.TalkerWidth, d.TalkerWidth);
        break;
    case 10: case 13:
        listenerSides();
        // The listener's rear surface is priced over the talker's width.
        add(d.ListenerRearPanelHeight, d.TalkerWidth, d.ListenerWidth);
        break;
    case 11: case 14:
        talkerSides();
        add(d.TalkerRearPanelHeight, d.TalkerWidth, d.TalkerWidth);
        break;
    // Any other type leaves both results at the zero set on entry.
    default:
        return;
    }
    Area = static_cast<Single>(area);
    Length = static_cast<Single>(length);
}

// Prices the clear panels that fill the gap between the panel tops and the suspended height on
// every side of both workplaces, with the separating side counted once. Types other than 6 give
// zero.
void ClearPanelCostType6(const DesignRecord &d, const DefaultFactors &f, Single &Area,
                         Single &Cost) {
    Area = 0;
    Cost = 0;
    if (d.OfficeType != 6) return;
    const int64_t S = d.SuspendedHeight;
    // With S = 108, a talker length of 120 and side panels 72 and 60 high, the first term is 120 *
    // (36 + 48) / 144 = 70 square feet.
    const double area =
        static_cast<double>(mul(d.TalkerLength, (S - d.TalkerRightPanelHeight) +
                                                    (S - d.TalkerLeftPanelHeight))) / 144.0 +
        static_cast<double>(mul(d.TalkerWidth, S - d.TalkerRearPanelHeight)) / 144.0 +
        static_cast<double>(mul(d.TalkerWidth, S - d.SeparatingPanelHeight)) / 144.0 +
        static_cast<double>(mul(d.ListenerLength, (S - d.ListenerRightPanelHeight) +
                                                      (S - d.ListenerLeftPanelHeight))) / 144.0 +
        static_cast<double>(mul(d.ListenerWidth, S - d.ListenerRearPanelHeight)) / 144.0;
    Area = static_cast<Single>(area);
    Cost = Area * f.ClearPanelPrice;
}

// Gives wall area and length for the types with enclosed rooms, and zero for the rest.
void PanelWidthQuantities(const DesignRecord &d, Integer OfficeType, Single &Area,
                          Single &Length) {
    Area = 0;
    Length = 0;
    // Walls run to the structural height when StructureHigh is set, otherwise they stop at the
    // suspended height.
    const int64_t H = d.StructureHigh ? d.StructuralHeight : d.SuspendedHeight;
    // Half a room's perimeter, which is why the divisors below are 72 and 6 instead of 144 and 12.
    // A 120 by 96 room with H = 108 gives 216 * 108 / 72 = 324 square feet and 216 / 6 = 36 feet.
    const int64_t Pt = static_cast<int64_t>(d.TalkerWidth) + d.TalkerLength;
    const int64_t Pl = static_cast<int64_t>(d.ListenerWidth) + d.ListenerLength;
    switch (OfficeType) {
    case 10: case 13: case 15:
        Area = static_cast<Single>(static_cast<double>(mul(Pt, H)) / 72.0);
        Length = static_cast<Single>(static_cast<double>(Pt) / 6.0);
        break;
    case 11: case 14:
        Area = static_cast<Single>(static_cast<double>(mul(Pl, H)) / 72.0);
        Length = static_cast<Single>(static_cast<double>(Pl) / 6.0);
        break;
    case 12: case 18:
        Area = static_cast<Single>(static_cast<double>(mul(Pl, H)) / 72.0 +
                                   static_cast<double>(mul(Pt, H)) / 72.0 -
                                   static_cast<double>(mul(d.TalkerWidth, H)) / 72.0);
        Length = static_cast<Single>(static_cast<double>(Pl) / 6.0 +
                                     static_cast<double>(Pt) / 6.0 -
                                     static_cast<double>(d.TalkerWidth) / 6.0);
        break;
    default:
        break;
    }
}

// Splits the floor area into open and closed parts by type and prices each. For a type outside
// 1..12 only Cost is written, so OpenArea and ClosedArea keep the caller's values.
void DesignMaterialCost(const DesignRecord &d, const DefaultFactors &f, Single &Cost,
                        Single &OpenArea, Single &ClosedArea) {
    const Integer type = d.OfficeType;
    Cost = 0;
    if (type < 1 || type > 12) return;

    const Single At =
        static_cast<Single>(static_cast<double>(mul(d.TalkerWidth, d.TalkerLength)) / 144.0);
    const Single Al =
        static_cast<Single>(static_cast<double>(mul(d.ListenerWidth, d.ListenerLength)) / 144.0);
    const Single Wc = d.WallCost * f.WallMultiplier;
    const Single Cc = d.CeilingCost * f.CeilingMultiplier;
    Single wallArea = 0, wallLength = 0;
    PanelWidthQuantities(d, type, wallArea, wallLength);

    // Unit prices apply per square foot of floor, and the ceiling price joins in only when there
    // is a suspended ceiling.
    const auto openCost = [&](Single area) {
        return d.SuspendedCeiling ? (d.PanelCost + Cc + d.CarpetCost) * area
                                  : (d.CarpetCost + d.PanelCost) * area;
    };
    // Walls are charged by their own area, not by floor area. That area is zero for types 7, 8 and
    // 9, so their closed part costs carpet and ceiling only.
    const auto closedCost = [&](Single area) {
        return d.SuspendedCeiling ? (d.CarpetCost + Cc) * area + wallArea * Wc
                                  : d.CarpetCost * area + wallArea * Wc;
    };

    Single open = 0, closed = 0;
    if (type <= 6) {
        OpenArea = At + Al;
        ClosedArea = 0;
        open = openCost(OpenArea);
        // Clear panels reach up to the suspended height, so their cost is added only when that
        // ceiling is present.
        if (type == 6 && d.SuspendedCeiling) {
            Single clearArea = 0, clearCost = 0;
            ClearPanelCostType6(d, f, clearArea, clearCost);
            open += clearCost;
        }
    } else if (type == 7 || type == 10) {
        OpenArea = Al;
        ClosedArea = At;
        open = openCost(OpenArea);
        closed = closedCost(ClosedArea);
    } else if (type == 8 || type == 11) {
        OpenArea = At;
        ClosedArea = Al;
        open = openCost(OpenArea);
        closed = closedCost(ClosedArea);
    } else {  // 9, 12
        OpenArea = 0;
        ClosedArea = At + Al;
        closed = closedCost(ClosedArea);
    }
    Cost = open + closed;
}

// Prices wall panels for Treatment 2; any other treatment costs nothing. Except in type 12, a wall
// whose WindowWalls flag is set gets none, and the others are covered from the panel top to the
// suspended height.
void WallPanelCost(const DesignRecord &d, const DefaultFactors &f, Integer Treatment,
                   Single &Cost) {
    Cost = 0;
    if (Treatment != 2) return;
    const int64_t S = d.SuspendedHeight;
    const bool left = !d.WindowWalls(1), far = !d.WindowWalls(2), right = !d.WindowWalls(3);
    const int64_t behindTalker = mul(S - d.TalkerRearPanelHeight, d.TalkerWidth);
    const int64_t farTalker = mul(S - d.TalkerLeftPanelHeight, d.TalkerLength);
    const int64_t farListener = mul(S - d.ListenerLeftPanelHeight, d.ListenerLength);
    const int64_t behindListener = mul(S - d.ListenerRearPanelHeight, d.ListenerWidth);
    int64_t area = 0;  // square inches
    switch (d.OfficeType) {
    case 2:
        if (far) area = farListener + farTalker;
        break;
    case 3:
    case 5:
        if (left) area += behindTalker;
        if (far) area += farTalker + farListener;
        // Types 3 and 5 share the talker's rear wall and the far wall; only type 5 adds the wall
        // behind the listener.
        if (d.OfficeType == 5 && right) area += behindListener;
        break;
    case 4:
        if (left) area = behindTalker;
        break;
    case 10:
        if (far) area = farListener;
        break;
    case 11:
        if (left) area += behindTalker;
        if (far) area += farTalker;
        break;
    case 12:  // the hallway wall, whatever the windows
        // Covers the full suspended height. Door distances of 40 and 50 with S = 108 give 162 *
        // 108 = 17496 square inches, or 121.5 square feet.
        area = mul(static_cast<int64_t>(d.ListenerDoorDistance) + d.TalkerDoorDistance + 72, S);
        break;
    default:
        break;
    }
    Cost = static_cast<Single>(static_cast<double>(area) / 144.0 * f.WallPanelPrice);
}

}  // namespace calyx
