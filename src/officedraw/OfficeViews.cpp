#include "officedraw/OfficeViews.h"

namespace calyx {

namespace {

std::string indexed(const char *base, int i) { return std::string(base) + "(" + std::to_string(i) + ")"; }

Picture *add(Picture &parent, const std::string &name, Rgb back, bool opaque = true) {
    Picture &p = parent.addChild(name);
    p.BackColor = back;
    p.Visible = false;
    p.Opaque = opaque;
    return &p;
}

constexpr Rgb kWallBarGrey{128, 128, 128};
constexpr Rgb kNearClearCyan{128, 255, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSilver{192, 192, 192};

}  // namespace

OfficeViews::OfficeViews() {
    PicPlan.LayoutWidthTwips = kPlanWidthTwips;
    PicPlan.LayoutHeightTwips = kPlanHeightTwips;
    PicVert.LayoutWidthTwips = kVertWidthTwips;
    PicVert.LayoutHeightTwips = kVertHeightTwips;
    PicOffice.LayoutWidthTwips = kOfficeWidthTwips;
    PicOffice.LayoutHeightTwips = kOfficeHeightTwips;
    // Until the window sets the scales, a view counts in twips as laid out.
    PicPlan.setScale(0, 0, kPlanWidthTwips, kPlanHeightTwips);
    PicVert.setScale(0, 0, kVertWidthTwips, kVertHeightTwips);
    PicOffice.setScale(0, 0, kOfficeWidthTwips, kOfficeHeightTwips);
    // Floors and faces are drawn as close lines.
    for (Picture *view : {&PicPlan, &PicVert, &PicOffice}) view->LinesMakeTexture = true;

    // Plan, back to front: walls and surface bars, then the shelves and doors on them, the
    // ceiling fixtures, and the two people on top.
    for (int i = 1; i <= 4; ++i) PicWall(i) = add(PicPlan, indexed("PicWall", i), kWallBarGrey);
    for (int i = 1; i <= 7; ++i) PicPan(i) = add(PicPlan, indexed("PicPan", i), kWallBarGrey);
    PicTalkBookPlan = add(PicPlan, "PicTalkBookPlan", kWallBarGrey);
    PicListBookPlan = add(PicPlan, "PicListBookPlan", kWallBarGrey);
    PicTalkDoorPlan = add(PicPlan, "PicTalkDoorPlan", kWallBarGrey);
    PicListDoorPlan = add(PicPlan, "PicListDoorPlan", kWallBarGrey);
    PicTalkGrillePlan = add(PicPlan, "PicTalkGrillePlan", kSilver);
    PicListGrillePlan = add(PicPlan, "PicListGrillePlan", kSilver);
    PicLightPlan = add(PicPlan, "PicLightPlan", kWhite);
    PicTalkPlan = add(PicPlan, "PicTalkPlan", kWhite, false);
    PicListPlan = add(PicPlan, "PicListPlan", kWhite, false);

    // Elevation, back to front: structure, far wall, ceiling and its fixtures, the side
    // walls, the surfaces with their clear panels, shelves and people.
    PicStruct = add(PicVert, "PicStruct", kSilver);
    PicVWall(2) = add(PicVert, indexed("PicVWall", 2), kWallBarGrey);
    PicCeil = add(PicVert, "PicCeil", kSilver);
    PicLightVert = add(PicVert, "PicLightVert", kWhite);
    PicTalkGrilleVert = add(PicVert, "PicTalkGrilleVert", kSilver);
    PicListGrilleVert = add(PicVert, "PicListGrilleVert", kSilver);
    PicVWall(1) = add(PicVert, indexed("PicVWall", 1), kWallBarGrey);
    PicVWall(3) = add(PicVert, indexed("PicVWall", 3), kWallBarGrey);
    for (int i : {1, 5, 2, 4, 7, 3, 6}) PicVPan(i) = add(PicVert, indexed("PicVPan", i), kWallBarGrey);
    for (int i : {1, 5, 2, 4, 7}) PicVClr(i) = add(PicVert, indexed("PicVClr", i), kWallBarGrey);
    for (int i : {3, 6}) PicVClr(i) = add(PicVert, indexed("PicVClr", i), kNearClearCyan);
    PicTalkBook = add(PicVert, "PicTalkBook", kWallBarGrey);
    PicListBook = add(PicVert, "PicListBook", kWallBarGrey);
    PicTalkVert = add(PicVert, "PicTalkVert", kWhite, false);
    PicListVert = add(PicVert, "PicListVert", kWhite, false);
}

Picture *OfficeViews::find(const std::string &name) {
    for (Picture *view : {&PicPlan, &PicVert, &PicOffice}) {
        if (view->name() == name) return view;
        if (Picture *c = view->child(name)) return c;
    }
    return nullptr;
}

const Picture *OfficeViews::find(const std::string &name) const {
    return const_cast<OfficeViews *>(this)->find(name);
}

}  // namespace calyx
