#pragma once
// The material databases and masking prices read from the program folder.

#include "core/DesignRecord.h"

namespace calyx {

struct MaterialDatabases {
    // FurnitureDB, CeilingDB, Ceiling13DB, WallDB and MaskingPrices.
};

}  // namespace calyx
