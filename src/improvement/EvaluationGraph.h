#pragma once
// The classes that colour the what-if and improvement graphs: privacy classes by privacy
// index, masking classes by the masking limits each window judges with, and the class colours.

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx {

// A window's pair of masking limits, dBA.
struct MaskingLimits {
    Integer acceptable = 0;
    Integer unacceptable = 0;
};

// 1 Confidential (95 and up), 2 Normal (80 to 94), 3 Transitional (70 to 79), 4 none (below 70).
Integer GetPrivacyClass(Integer pi);
// 2 at most the acceptable limit, 4 above the unacceptable limit, 3 between.
Integer GetMaskingClass(Integer level, const MaskingLimits &limits);

// The limits the what-if window's readouts are coloured by: closed-office limits for office
// types 11 and 12, open-office limits for every other type.
MaskingLimits WhatIfGraphLimits(const DesignRecord &design, const DefaultFactors &defaults);
// The limits of the what-if sentences and of everything in the improvement window: the
// open-office pair when the listener works in an open office, else the closed-office pair.
MaskingLimits ListenerLimits(const DesignRecord &design, const DefaultFactors &defaults);

// Colour of class 1..4: cyan, green, yellow and the palette's light red.
Rgb ClassColor(const Constants &constants, Integer cls);

}  // namespace calyx
