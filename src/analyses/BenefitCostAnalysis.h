#pragma once
// The benefit/cost comparison of an open-plan office pair: the design evaluated under five
// conditions, each adding one treatment to the one before ("Open", "Add Panels", "Add Carpet",
// "Add Ceiling", "Add Masking"), with the privacy index each leaves at the listener and the
// cumulative installed cost of the treatments so far. Plain computation: the path pairs and the
// masking design are passed in, so tests script them.

#include <cstdint>
#include <functional>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/Ui.h"
#include "core/WorkingCopy.h"
#include "pathmodel/PathPairs.h"

namespace calyx::cost {

constexpr int kConditionCount = 5;
enum Condition : int { kOpen = 1, kAddPanels = 2, kAddCarpet = 3, kAddCeiling = 4, kAddMasking = 5 };

// The price per square foot of the treatment that each condition adds (0 for "Open").
using ConditionPrices = IndexedArray<Single, 1, kConditionCount>;

// The masking design of a condition, called as MaskingTune is called.
using MaskingDesignProc = std::function<bool(
    const Constants &c, Messages *messages, int16_t GoalKind, float AIGoal, int16_t LevelGoal,
    int16_t ShapeChoice, float &MaskingLevel, int16_t &PrivacyIndex, const BandSpectrum &Speech,
    BandSpectrum &Masking, const BandSpectrum &Background, const BandSpectrum &Attenuation)>;

// The floor area of the office pair in whole square feet: TalkerWidth / 144 x (TalkerLength +
// ListenerLength), halves to even. Raises "Overflow" beyond the 16-bit range.
Integer PairArea(const DesignRecord &design);

// The comparison's own pass over the 46 paths: the overall attenuation of the live design into
// ModelAttenuation (bands 22..39) and the controlling path into CriticalPath. A furniture panel
// reflects only where the ray meets it below its top. A pair the office lacks counts 70 dB; a
// pair that reports an error text is announced and counts 70 dB. A run-time failure is shown
// and ends the pass, leaving ModelAttenuation as far as it got; the result is then false.
bool Analysis(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
              Messages *messages, const PathPairProc (&Pairs)[23] = kPathPairs);

// Evaluates the five conditions on the live design, which the working copy backs up (the
// caller fills it first). Each condition changes the live design, analyses it, designs its
// masking, writes its privacy index and cumulative cost into TempConditionPI and
// TempConditionCost and restores the design from the working copy; CostPerSqFt gets the
// prices. A fault that escapes (an area or cost out of range) restores the design before it
// is passed on.
void AnalyzeConditions(DesignRecord &design, TempDesignRecord &temp,
                       const DefaultFactors &defaults, const Constants &constants,
                       Messages *messages, ConditionPrices &CostPerSqFt,
                       const PathPairProc (&Pairs)[23] = kPathPairs,
                       const MaskingDesignProc &masking = {});

}  // namespace calyx::cost
