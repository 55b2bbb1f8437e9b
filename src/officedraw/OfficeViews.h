#pragma once
// The three picture areas of the office-design window and their child pictures, as the
// window lays them out: the plan PicPlan, the elevation PicVert and the workstation sketch
// PicOffice. Children are named as the window names them ("PicPan(4)", "PicTalkPlan") and
// can be looked up by that name.

#include <string>

#include "core/Bands.h"
#include "officedraw/Picture.h"

namespace calyx {

// Laid-out sizes in twips.
constexpr int kPlanWidthTwips = 3302, kPlanHeightTwips = 2032;
constexpr int kVertWidthTwips = 3302, kVertHeightTwips = 1651;
constexpr int kOfficeWidthTwips = 4200, kOfficeHeightTwips = 4140;
constexpr int kPersonTwips = 116;     // PicTalkPlan, PicListPlan, PicTalkVert, PicListVert
constexpr int kBookVertTwips = 127;   // PicTalkBook, PicListBook

struct OfficeViews {
    OfficeViews();
    OfficeViews(const OfficeViews &) = delete;
    OfficeViews &operator=(const OfficeViews &) = delete;

    Picture PicPlan{"PicPlan"};
    Picture PicVert{"PicVert"};
    Picture PicOffice{"PicOffice"};

    // Plan children.
    IndexedArray<Picture *, 1, 4> PicWall;
    IndexedArray<Picture *, 1, 7> PicPan;
    Picture *PicTalkPlan, *PicListPlan, *PicTalkBookPlan, *PicListBookPlan, *PicTalkGrillePlan,
        *PicListGrillePlan, *PicLightPlan, *PicTalkDoorPlan, *PicListDoorPlan;
    // Elevation children.
    IndexedArray<Picture *, 1, 3> PicVWall;
    IndexedArray<Picture *, 1, 7> PicVPan;
    IndexedArray<Picture *, 1, 7> PicVClr;
    Picture *PicStruct, *PicCeil, *PicLightVert, *PicTalkVert, *PicListVert, *PicTalkBook,
        *PicListBook, *PicTalkGrilleVert, *PicListGrilleVert;

    // A child of any of the three views by its name; nullptr when there is none.
    Picture *find(const std::string &name);
    const Picture *find(const std::string &name) const;
};

}  // namespace calyx
