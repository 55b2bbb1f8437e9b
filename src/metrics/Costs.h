#pragma once
// Quantities and costs of a design: panel areas and run lengths, clear panels, closed-office
// walls, the material cost split between open-plan and closed-office floor, and the cost of
// acoustical panels on the bounding walls. They read the design and the default factors only.
// Areas are in square feet, lengths in feet, costs in dollars; nothing is rounded.

#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx {

// Area and run length of the panel surfaces that OfficeType counts.
void SurfaceAreas(const DesignRecord &d, Integer OfficeType, Single &Area, Single &Length);

// Area and cost of the clear panels that fill office type 6 from the panel tops to the
// suspended ceiling; 0 and 0 for every other type.
void ClearPanelCostType6(const DesignRecord &d, const DefaultFactors &f, Single &Area,
                         Single &Cost);

// Wall area and wall length of the closed offices of OfficeType.
void PanelWidthQuantities(const DesignRecord &d, Integer OfficeType, Single &Area,
                          Single &Length);

// Material cost of the design and its open-plan and closed-office floor areas. For an office
// type outside 1..12 the cost is 0 and both areas are left as they were.
void DesignMaterialCost(const DesignRecord &d, const DefaultFactors &f, Single &Cost,
                        Single &OpenArea, Single &ClosedArea);

// Cost of acoustical panels on the bounding walls (treatment 2); 0 for any other treatment.
void WallPanelCost(const DesignRecord &d, const DefaultFactors &f, Integer Treatment,
                   Single &Cost);

}  // namespace calyx
