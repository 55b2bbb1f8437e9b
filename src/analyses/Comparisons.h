#pragma once
// The product comparisons of the sound-attenuation window: the design analysed once with each
// ceiling, furniture panel or wall of the material tables in place of the chosen one, and one
// listing line per product with the speech-weighted loss it gives. Nothing is chosen or kept:
// the design record is as it was when the comparison ends.

#include <string>
#include <vector>

#include "core/DesignRecord.h"
#include "metrics/Analysis.h"

namespace calyx {

struct Program;

enum class ProductTable { Ceilings, Furniture, Walls };

// What the furniture button compares for the working copy's office type: walls for the
// closed-office types 7..12, furniture panels otherwise.
ProductTable furnitureButtonTable(int officeType);
// The button's caption and the listing frame's caption.
std::string furnitureButtonCaption(int officeType);
std::string comparisonCaption(ProductTable table);

// A listing line: the loss rounded to whole dB (halves to even) with a blank or a minus in
// front, " dB  ", maker, a blank and product; two more blanks in front when the unrounded
// loss is below 10, so one-digit losses line up under two-digit ones.
std::string comparisonLine(Single loss, const std::string &maker, const std::string &product);

// Analyses the design with every product of the table in table order and returns the
// listing. Ceilings and furniture panels list a negative loss as 0, walls as it is. A
// furniture panel whose STC is no number, and a product whose analysis fails (its message
// shown), are left out. OverallSpeechLoss and PathSpeechLoss keep the last product's values.
// Lets no window events run.
std::vector<std::string> CompareProducts(Program &program, ProductTable table,
                                         Single &OverallSpeechLoss,
                                         PathSpeechLosses &PathSpeechLoss);

}  // namespace calyx
