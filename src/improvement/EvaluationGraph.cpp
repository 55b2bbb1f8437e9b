/*
 * Sorts privacy indexes and masking levels into classes and gives each class its colour. The
 * limits functions pick the open or closed pair that GetMaskingClass judges by.
 */
#include "improvement/EvaluationGraph.h"

#include "metrics/PrivacyGraph.h"

namespace calyx {

Integer GetPrivacyClass(Integer pi) { return static_cast<Integer>(PrivacyClass(pi)); }

// The acceptable limit is tested first and both limits are inclusive: with 45 and 48, level 45
// gives 2, 48 gives 3, 49 gives 4.
Integer GetMaskingClass(Integer level, const MaskingLimits &limits) {
    if (level <= limits.acceptable) return 2;
    if (level > limits.unacceptable) return 4;
    return 3;
}

MaskingLimits WhatIfGraphLimits(const DesignRecord &d, const DefaultFactors &f) {
    if (d.OfficeType == 11 || d.OfficeType == 12)
        return {f.ClosedAcceptableLevel, f.ClosedUnacceptableLevel};
    return {f.OpenAcceptableLevel, f.OpenUnacceptableLevel};
}

MaskingLimits ListenerLimits(const DesignRecord &d, const DefaultFactors &f) {
    if (d.ListenerOpen) return {f.OpenAcceptableLevel, f.OpenUnacceptableLevel};
    return {f.ClosedAcceptableLevel, f.ClosedUnacceptableLevel};
}

Rgb ClassColor(const Constants &c, Integer cls) {
    switch (cls) {
    case 1: return {0, 255, 255};
    case 2: return {0, 255, 0};
    case 3: return {255, 255, 0};
    default: return c.Colors.LightRedColor;
    }
}

}  // namespace calyx
