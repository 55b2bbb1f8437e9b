#pragma once
// The sound-attenuation window's pictures: the plan and elevation of both offices with their
// markers, and the attenuation spectrum graph. Everything here only records drawing into the
// pictures; the window shows them. Its own drawing rules (its plan origins, the ceiling shown
// in its colour only above NRC 0.8) are not the office window's.

#include <string>

#include "analyses/PlanOrigins.h"
#include "analyses/RayGeometry.h"
#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/WorkingCopy.h"
#include "metrics/Analysis.h"
#include "officedraw/BandGraph.h"
#include "officedraw/Picture.h"

namespace calyx {

// Laid-out sizes in twips.
constexpr int kAnalysisPlanTwipsW = 4600, kAnalysisPlanTwipsH = 2831;
constexpr int kAnalysisVertTwipsW = 4600, kAnalysisVertTwipsH = 2300;
constexpr int kAnalysisSpecTwipsW = 3012, kAnalysisSpecTwipsH = 1752;
constexpr int kAnalysisMarkerTwips = 150;
constexpr int kLevelBoxTwipsW = 252, kLevelBoxTwipsH = 192;

// Ray colours.
constexpr Rgb kPlanRayColor{255, 255, 255};
constexpr Rgb kVertRayColor{100, 130, 130};
constexpr Rgb kOverallColor{255, 255, 0};

struct AnalysisViews {
    AnalysisViews();
    AnalysisViews(const AnalysisViews &) = delete;
    AnalysisViews &operator=(const AnalysisViews &) = delete;

    Picture PicPlan{"PicPlan"};
    Picture PicVert{"PicVert"};
    Picture PicSpec{"PicSpec"};
    // What the spectrum picture shows: its grid and the curves drawn since it was last cleared.
    BandGraph spectrum;
    // The picture of the office type beside the views ("WSnn.bmp"); empty when none.
    std::string PicWS;

    Picture *PicTalkPlan, *PicListPlan, *PicLightPlan, *PicTalkGrillePlan, *PicListGrillePlan;
    Picture *PicTalkVert, *PicListVert, *PicLightVert, *PicTalkGrilleVert, *PicListGrilleVert;
};

// The user scales: the plan 312 x 192 in from the top left, the elevation 312 wide and
// 156 high with the floor at the bottom, the spectrum bands 22..39 across and 0..60 dB up.
void SetScales(AnalysisViews &views);

// Clears both views and draws the office of the design again without rays: floor, bounding
// and hallway walls, surfaces, markers, doors, structure, suspended ceiling, light fixture,
// grilles and book shelves. The hallway wall follows the working copy's TempHallWall.
void RedrawViews(AnalysisViews &views, const DesignRecord &design, const TempDesignRecord &temp,
                 const analyses::PlanOrigins &origins, const Palette &colors);

// The rays of a pair: plan rays in white, elevation rays 2 wide in grey-green.
void DrawPairRays(AnalysisViews &views, const PairRays &rays);

// The spectrum graph: its grid alone; the spectra of paths n and n + 1 added over it (white
// and the second path's colour, each only when its loss is below 70 dB); the overall
// spectrum added in yellow; and the graph cleared to nothing.
void DrawSpectrumGrid(AnalysisViews &views, const Palette &colors);
void DrawPairSpectra(AnalysisViews &views, int firstPath, const PathSpeechLosses &losses,
                     const BandSpectrum &first, const BandSpectrum &second, Rgb secondColor);
void DrawOverallSpectrum(AnalysisViews &views, const BandSpectrum &spectrum);
void ClearSpectrum(AnalysisViews &views);

// Picture files of the program folder.
std::string talkerFacingPicture(int facing, bool elevation);
std::string listenerFacingPicture(int facing, bool elevation);

}  // namespace calyx
