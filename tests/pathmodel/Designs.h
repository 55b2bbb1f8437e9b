#pragma once
// Fixture designs for the sound-path model: one ordinary design of each office type 1 to 12,
// a closed-office design with open doors, a plenum and return-air grilles, plain material
// spectra, and the analysis driver's test of which path pairs exist in a design. Any test of
// the path pairs, and the benchmark, can build on them.

#include <string>

#include "metrics/Analysis.h"
#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx::test {

// Plain material spectra that differ from band to band, so that a term added to the wrong
// band shows: panels, walls, ceiling, floor, light fixture and the clear panels.
void setFixtureMaterials(DesignRecord &d);

// A complete design of office type 1..12 with the surfaces, kinds, open flags and heights
// that picking the type sets, ordinary positions, a suspended ceiling below a structural one,
// and the elements that each type may hold (a gap, a light fixture, doors, grilles, a hall
// wall) switched on here and there, so that every pair of paths is computed by some type.
DesignRecord officeTypeDesign(int officeType);

// Talker and listener 36 inches either side of a furniture panel of the given height, on one
// line along x 48 inches from the left side, mouth and ear at 48 inches, facing the panel;
// 96-inch wide offices, the talker's 72 inches deep and the listener's listenerLength; a
// suspended ceiling at 108 under a structure at 132; no other surface set.
DesignRecord straightAcrossLayout(Integer panelHeight, Integer listenerLength);

// Two closed offices across a hallway wall (office type 12), both doors open, a suspended
// ceiling with a plenum above and return-air grilles in both offices.
DesignRecord closedOfficesWithDoorsPlenumGrilles();

// Default factors with the two installation degradations that the path model reads (one
// object for the whole run, so that a PathEnv may refer to it).
const DefaultFactors &fixtureDefaults();

// The constant tables as start-up fills them.
const Constants &fixtureConstants();

// The analysis driver's decision whether the pair whose odd path is firstPath (1, 3, ..., 45)
// is computed for the design; a pair that is not computed counts 70 dB on both paths.
inline bool pairIsComputed(const DesignRecord &d, int firstPath) { return PairIsComputed(d, firstPath); }

}  // namespace calyx::test
