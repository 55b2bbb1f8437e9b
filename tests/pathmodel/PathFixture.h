#pragma once
// A design whose material spectra differ band by band and from each other, so a test can tell
// which spectrum a kernel procedure copied.

#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "pathmodel/Kernel.h"
#include "pathmodel/PathPairs.h"

namespace calyx::test {

// Spectrum base + n / 100 in bands 22..39 and a marker outside them.
inline BandSpectrum ramp(float base) {
    BandSpectrum s;
    s.fill(-999.0f);
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        s(n) = base + static_cast<float>(n) / 100.0f;
    return s;
}

class PathFixture : public ::testing::Test {
protected:
    PathFixture() {
        InitConstants(constants, defaults);
        DesignRecord &d = design;
        d.PanelTL = ramp(20);
        d.WallTL = ramp(40);
        d.ClearPanelTL(kClearSeparating) = ramp(15);
        d.PanelReflLoss = ramp(3);
        d.WallReflLoss = ramp(1);
        d.ClearPanelReflLoss(kClearSeparating) = ramp(0.5f);
        d.CeilingReflLoss = ramp(8);
        d.LightReflLoss = ramp(2);
        d.FloorReflLoss = ramp(4);
        d.SeparatingKind = kFurniturePanel;
        d.SeparatingPanelHeight = 60;
        d.SuspendedCeiling = true;
        d.SuspendedHeight = 108;
        d.StructuralHeight = 144;
        defaults.STCDegradation = 5;
    }

    DesignRecord design;
    DefaultFactors defaults;
    Constants constants;
    PathEnv env = makePathEnv(design, defaults, constants);
};

}  // namespace calyx::test
