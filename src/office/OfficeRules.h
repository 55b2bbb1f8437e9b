#pragma once
// The office window's rules that need no window: filling the working copy from the design
// and committing it back, the per-type defaults, the position limits, the plan origins, the
// area costs of a commit and the two material checks. Plain functions of their inputs.

#include <string>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/WorkingCopy.h"

namespace calyx {

// ---- working copy ---------------------------------------------------------------------------

// The window's own geometry and element members of the working copy, from the design with the
// defaults where the design has no value yet (0 or less).
void CreateTempVariables(const DesignRecord &d, const DefaultFactors &f, TempDesignRecord &t);
// The window's material members of the working copy; a design without a carpet gets the
// wear-resistant one. CeilingDataChoice 0 (not chosen yet in this run) becomes 1.
void CreateTempMaterials(const DesignRecord &d, const DefaultFactors &f, const Constants &c,
                         Integer &CeilingDataChoice, TempDesignRecord &t);
// Commits the window's geometry and element members. The hall-wall position goes with them
// when the design has a hall wall.
void CreatePermVariables(const TempDesignRecord &t, DesignRecord &d);
// Commits the material choice, and the working copy's ceiling data type as the window's own.
void CreatePermMaterials(const TempDesignRecord &t, DesignRecord &d, Integer &CeilingDataChoice);

// The design record as it would be with the working copy committed: the geometry on which the
// costs and quantities of a commit are worked out.
DesignRecord workingGeometry(const DesignRecord &d, const TempDesignRecord &t);

// ---- office types ---------------------------------------------------------------------------

// What picking an office type writes and enables. Surfaces in the working copy's order:
// 1 talker left, 2 talker rear, 3 talker right, 4 separating, 5 listener left, 6 listener
// right, 7 listener rear.
struct OfficeTypeDefaults {
    Integer officeClass = 0;
    bool talkerOpen = false, listenerOpen = false;
    Integer boundingWalls = 0;
    // Kinds in the design's order: talker left, talker right, talker rear, separating,
    // listener left, listener right, listener rear.
    Integer kinds[7] = {};
    // Panel height of each surface (working-copy order): 60, the suspended height (-1), or
    // kept (0).
    int heights[7] = {};
    bool book = false, ceiling = false, light = false, grille = false, door = false, walls = false,
         gap = false;
    // Height bars enabled: all side panels, then surfaces 1..7.
    bool bars[8] = {};
};
constexpr int kHeightSuspended = -1, kHeightKept = 0;
// The defaults of type 1..12; an empty record for any other value.
OfficeTypeDefaults officeTypeDefaults(int officeType);

// The five plan origins of an office type (inches of the plan): the rear edge of the talker's
// office, the two faces of the separating element, the left sides of the two offices.
namespace office {
struct PlanOrigins {
    long talkerRearX = 0, separatorX = 0, separatorX2 = 0, talkerSideY = 0, listenerSideY = 0;
};
}  // namespace office
// Of type 1..12 with talker length L; another type leaves the origins as given.
void GetPlanOrigins(Integer officeType, Integer talkerLength, office::PlanOrigins &o);

// ---- limits ---------------------------------------------------------------------------------

// Holds talker and listener 12 in inside their offices: each coordinate raised to 12, then
// lowered to its extent less 12 (the upper limit wins in an office under 24 in).
void LimitPositions(TempDesignRecord &t);
// The hall-wall position for an office width: width + hallway less 4, at most 188.
Integer hallWallPosition(Integer width, Integer hallWidth);

// ---- positions on the plan ---------------------------------------------------------------------

// The markers of the plan that the designer can drag.
enum class PlanMarker { None, Talker, Listener, Light, TalkerGrille, ListenerGrille, TalkerDoor, ListenerDoor };

// Where a dropped marker lands: its left and top edge in plan inches and the two positions of
// the working copy worked out from its centre (talker, listener, light or grille x and y).
struct MarkerPlace {
    double left = 0, top = 0;
    Integer x = 0, y = 0;
};
// A marker of size w x h (plan inches) dropped on the plan at (X, Y), grabbed at (offX, offY)
// of its own inches: its edges held inside the marker's limits (for each axis the first
// limit of the marker's pair is tested first, the second only when the first did not apply),
// then the positions from its centre, rounded to whole inches with halves to even. Talker
// and listener positions still need LimitPositions.
MarkerPlace DropMarker(PlanMarker m, double w, double h, double X, double Y, double offX, double offY,
                       const office::PlanOrigins &o, const TempDesignRecord &t);
// The light fixture or a grille dropped on itself: moved by (X - offX, Y - offY) from
// (left, top), then each edge held to its bound in turn.
MarkerPlace ShortMove(PlanMarker m, double w, double h, double left, double top, double X, double Y, double offX,
                      double offY, const office::PlanOrigins &o, const TempDesignRecord &t);

// ---- commit: area costs ---------------------------------------------------------------------

struct AreaCosts {
    Single openAreaCost = 0, closedAreaCost = 0, designCost = 0;
    bool checkPanels = false;  // whether the panel-cost check runs ...
    Single panelArea = 0;      // ... over this open-office floor area
};
// The costs of the working copy; geometry is workingGeometry of the same working copy.
AreaCosts areaCosts(const TempDesignRecord &t, const DesignRecord &geometry, const DefaultFactors &f);

// ---- material checks ------------------------------------------------------------------------

// 0 and an empty message when every product the office needs is chosen and priced; else the
// first missing one (1 ceiling maker, 2 ceiling cost, 3 panel maker, 4 panel cost, 5 wall,
// 6 wall cost, 7 carpet) and its message.
void CheckMaterials(const TempDesignRecord &t, Integer &Code, std::string &Message);
// The height class of a panel used by the panel-cost check.
Integer NominalPanelHeight(Integer Height);
// Whether the panel cost spread over Area looks too low for the panel run of the office:
// the total raised by 40 % below one dollar per inch of nominal height and foot of run.
bool panelCostTooLow(const TempDesignRecord &t, const DesignRecord &geometry, Single Area);

}  // namespace calyx
