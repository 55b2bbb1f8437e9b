#pragma once
// The radius of distraction: for five scenarios (no panels and a standard ceiling, up to the
// designed office with its masking) how far the listener must move away from the separating
// element, in 12-in steps, before the speech that reaches them is no longer distracting.
// Plain computation over the direct and ceiling path pairs; the pairs and the articulation
// index are passed in, so tests script them.

#include <cstdint>
#include <functional>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/Ui.h"
#include "core/WorkingCopy.h"
#include "pathmodel/PathPairs.h"

namespace calyx::radius {

constexpr int kScenarioCount = 5;

// The farthest the listener is moved: 100 ft.
constexpr Long kFarthestListenerX = 1200;
// The listener's step.
constexpr Long kListenerStep = 12;
// The highest panel whose radius the two-pair model can follow.
constexpr Integer kHighestPanel = 60;

using ScenarioLevels = IndexedArray<Single, 1, kScenarioCount>;

// The articulation index, called as CalcAI is called.
using ArticulationProc =
    std::function<void(const Constants &c, const BandSpectrum &Attenuation,
                       const BandSpectrum &Speech, const BandSpectrum &Noise, float &AI,
                       int16_t &PeakBand)>;

// The two path pairs the search evaluates: paths 1 and 2 (through and over the separating
// element) and paths 3 and 4 (by way of the ceiling).
struct RadiusPairs {
    PathPairProc direct = PathLoss0102;
    PathPairProc ceiling = PathLoss0304;
};

// Runs the five scenarios on the live design, which the working copy backs up (the caller
// fills it first). Each scenario's radius goes into TempDistractionRadius and, through the
// restore that ends the scenario, into DistractionRadius. ScenarioLevel gets the A-weighted
// level of each scenario's sound in the listener's office; PanelsCapped tells whether the
// separating panel was above 60 in. A pair that reports an error text is announced and counts
// 70 dB for that step. A run-time failure is shown, the design is restored and the scenarios
// left over keep their earlier radii; the result is then false.
bool RadiusSearch(DesignRecord &design, TempDesignRecord &temp, const DefaultFactors &defaults,
                  const Constants &constants, Messages *messages, ScenarioLevels &ScenarioLevel,
                  bool &PanelsCapped, const RadiusPairs &pairs = {},
                  const ArticulationProc &articulation = {});

}  // namespace calyx::radius
