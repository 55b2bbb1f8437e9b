/*
 * Keeps a full copy of the design beside the working copy and puts both back.
 */
#include "improvement/DesignHold.h"

#include "core/Program.h"
#include "core/WorkingCopy.h"

namespace calyx {

void DesignHold::take(Program &program) {
    BackupDesign(program);
    saved_ = std::make_shared<const DesignRecord>(program.design);
}

void DesignHold::restore(Program &program) const {
    if (!saved_) return;
    RestoreDesign(program);
    // Last, so the full record overrides what RestoreDesign wrote.
    program.design = *saved_;
}

}  // namespace calyx
