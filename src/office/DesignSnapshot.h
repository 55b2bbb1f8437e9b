#pragma once
// The office window's snapshot of nearly the whole design: taken when the window opens, so
// that Revert and leaving without saving can put back everything the window and its quick
// analysis changed. It leaves out the client record, the file name and title, the hall-wall
// position, the ceiling data type, the later workflow steps and a few measured results.

#include "core/DesignRecord.h"

namespace calyx {

struct DesignSnapshot {
    DesignRecord held;               // only the members the snapshot keeps are meaningful
    Integer CeilingDataChoice = 0;   // the window's own ceiling data type
};

// Copies the snapshot's members of the design, and the window's ceiling data choice, into it.
void StoreFile(const DesignRecord &design, Integer CeilingDataChoice, DesignSnapshot &snapshot);
// Puts every member the snapshot holds back into the design and the ceiling data choice; the
// members it does not hold keep their values.
void RecoverFile(const DesignSnapshot &snapshot, DesignRecord &design, Integer &CeilingDataChoice);

// What the office window keeps from one opening to the next while the program runs.
struct OfficeWindowState {
    // 0 until the window first filled its materials in this run, then 1 (octave table) or
    // 2 (one-third-octave table).
    Integer CeilingDataChoice = 0;
    DesignSnapshot snapshot;
};

}  // namespace calyx
