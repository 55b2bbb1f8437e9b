#pragma once
// Designs that window tests share: three analysed designs as a designer would have saved
// them, a design that holds only a client record, and a writer for design files.

#include <string>

#include "core/DesignRecord.h"

namespace calyx::test {

// Analysed design k: 1 open plan with a wall behind the talker (office type 4), 2 closed
// offices with doors and measurements (type 9), anything else open plan without walls
// (type 1). Each has a client, materials, costs, radii and model spectra that differ by k.
DesignRecord analysedDesign(int k);

// A design whose client record names the company, project date 3/4/2025 and project, with
// a closed area and the modelling step.
DesignRecord clientDesign(const std::string &company, const std::string &project, Integer step = 2);

// Chooses and prices the first ceiling, panel and wall of the tables and wear-resistant carpet,
// so that the office window offers its quick analysis and its Done.
void chooseEveryProduct(DesignRecord &design);

// Two measured masking tests of the usual shape, for the equalization.
void addMeasuredMasking(DesignRecord &design);

// Three received tests of an office measured with a level test source (85 dB in every band),
// for the measured masking and the per-test views.
void addReceivedTests(DesignRecord &design);

// Writes a design file as the program writes it.
void writeDesign(const std::string &path, const DesignRecord &design);

}  // namespace calyx::test
