#pragma once
// The frame that every what-if option runs in, and the options themselves. Each option
// evaluates the design condition, changes the live record variant by variant, writes its
// sentences and puts back what it changed.

#include <string>

#include "core/Program.h"
#include "improvement/WhatIf.h"
#include "metrics/MaskingTune.h"

namespace calyx {

class WhatIfRun {
public:
    WhatIfRun(Program &program, VariantEvaluator &evaluator, WhatIfResults &results);

    Program &program;
    DesignRecord &d;
    const TempDesignRecord &t;
    WhatIfResults &r;
    VariantEvaluator &evaluator;
    MaskingLimits limits;
    Single OfficeFloorArea = 0;

    // Whether the design's masking was designed for a privacy goal (goals other than 4 and 5).
    bool privacyGoal() const;

    // Evaluates the unchanged design as condition 1 (tip: the box's own text, when not the text).
    void designCondition(const std::string &text, const std::string &tip = {});
    // Evaluates the live record as condition k with its text and cost change.
    void variant(int k, const std::string &text, Single costChange, const std::string &tip = {});

    // The common put-back: ModelAttenuation (bands 22..39), ModelMaskingLevel, PrivacyIndex and
    // CriticalPath from the working copy.
    void putBackResults();
    static void putBackBands(BandSpectrum &live, const BandSpectrum &copy);
    void putBackPanelHeights();

private:
    void evaluateInto(int k);
};

// Single changes.
void OptionWallPanels(WhatIfRun &run);       // 1
void OptionPanelAbsorption(WhatIfRun &run);  // 2
void OptionDoors(WhatIfRun &run);            // 3
void OptionLightFixture(WhatIfRun &run);     // 11
void OptionCarpet(WhatIfRun &run);           // 14
// Sweeps.
void OptionWallSTC(WhatIfRun &run);          // 4
void OptionPanelHeight(WhatIfRun &run);      // 5
void OptionPanelWidth(WhatIfRun &run);       // 7
void OptionCeilingNRC(WhatIfRun &run);       // 8
void OptionCeilingCAC(WhatIfRun &run);       // 9
void OptionGrilles(WhatIfRun &run);          // 10
// Lowest-cost ceiling and panel height.
void OptionLowestCost(WhatIfRun &run);       // 13

}  // namespace calyx
