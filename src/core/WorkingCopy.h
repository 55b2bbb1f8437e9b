#pragma once
// The working copy of the design through which windows edit it (BackupDesign/RestoreDesign).

#include "core/DesignRecord.h"

namespace calyx {

struct TempDesignRecord {
    // Filled in with every "Temp" member of the design record.
};

}  // namespace calyx
