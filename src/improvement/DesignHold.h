#pragma once
// The design as the what-if or improvement window found it. The working copy holds it for the
// procedures that read it; beside it the hold keeps the whole record, because the copy leaves
// out members that an evaluation or a change can alter (the listener's office width, which the
// copy's restore makes equal to the talker's, the run-time flags of the ceiling reflections,
// and the bands outside 160 Hz to 8 kHz of the material spectra that the spectrum procedures
// also write). Putting the design back thus gives exactly the design the user entered.

#include <memory>

#include "core/DesignRecord.h"

namespace calyx {

struct Program;

class DesignHold {
public:
    // BackupDesign, and the whole record beside it. Raises BackupDesign's Fault ("Overflow")
    // with the working copy and the hold unchanged.
    void take(Program &program);
    // The design as taken: the working copy's restore, and every member it does not carry.
    void restore(Program &program) const;
    bool taken() const { return saved_ != nullptr; }

private:
    std::shared_ptr<const DesignRecord> saved_;
};

}  // namespace calyx
