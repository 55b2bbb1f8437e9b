#pragma once
// Whether two records hold the same values bit for bit: each number compared by its bits, so
// a value that is not a number and stayed as it was counts as the same (operator== sees it
// differ from itself), and 0 and -0 count as different; each text by its characters.

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx {

bool sameBits(const DesignRecord &a, const DesignRecord &b);
bool sameBits(const DefaultFactors &a, const DefaultFactors &b);
bool sameBits(const Constants &a, const Constants &b);

}  // namespace calyx
