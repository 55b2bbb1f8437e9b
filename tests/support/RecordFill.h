#pragma once
// Fills every member of a design record with values that differ from member to member and
// from seed to seed, so that a test sees which members a procedure copied, cleared or kept.

#include "core/DesignRecord.h"

namespace calyx::test {

// Integers and Longs stay inside the 16-bit range; Booleans are true for odd seeds and false
// for even ones; texts read "<seed>-<n>".
void fillDistinct(DesignRecord &d, int seed);

// Expects two records to be equal, naming each part of the record that differs.
void expectSameRecord(const DesignRecord &a, const DesignRecord &b);

}  // namespace calyx::test
