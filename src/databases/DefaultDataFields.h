#pragma once
// The entry fields of the default-factors window, without a screen: what each field shows,
// and what leaving it stores in the default factors, shows and says.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DefaultFactors.h"
#include "core/SpectrumFiles.h"

namespace calyx {

// The field groups of the window: DatOffice(1..13), DatLimit(1..7), DatCost(1..6),
// DatPcost(1..7) and the port number DatComm.
enum class FactorGroup { Geometry, Limits, Cost, Furniture, Port };

int factorGroupSize(FactorGroup group);
// The caption beside a field and the hint its getting the focus shows.
std::string factorFieldLabel(FactorGroup group, int index);
std::string factorFieldHint(FactorGroup group, int index);
// The text a field shows for the factors held.
std::string factorFieldText(FactorGroup group, int index, const DefaultFactors &f);

// A message box of a field's check: information icon and an OK button.
struct FieldMessage {
    std::string text;
    std::string title;
    bool operator==(const FieldMessage &) const = default;
};

// What leaving a field gives.
struct FieldLeave {
    bool stored = false;               // the factors took a value
    std::string shown;                 // the field's text afterwards
    std::vector<FieldMessage> messages;
    std::optional<std::string> note;   // the note line's new text; nullopt leaves it
};

// The check run when a field that is not empty is left: the text read as a number, limited
// and rounded, stored and shown again. TalkerLength is the talker's office length of the
// design in memory (0 for none), the upper bound of the door distance. A number too large
// for its member is refused: nothing is stored and the field shows the value held.
FieldLeave leaveFactorField(FactorGroup group, int index, const std::string &text, DefaultFactors &f,
                            Integer TalkerLength);

// The question Done asks when fields are empty, nullopt when every field holds a text.
// textOf gives a field's text as it stands.
std::optional<std::string> missingDataQuestion(
    const std::function<std::string(FactorGroup group, int index)> &textOf);

// ---- the Quick Analysis tab ----------------------------------------------------------------

// An entry of the spectrum list: a masking spectrum that is not "Empty", with its number.
struct QuickSpectrumEntry {
    int number = 0;
    std::string name;
    bool operator==(const QuickSpectrumEntry &) const = default;
};
std::vector<QuickSpectrumEntry> quickSpectrumEntries(const MaskingSpectra &spectra);
// Makes masking spectrum `number` the quick-analysis spectrum: its number and its levels of
// bands 22 to 39. False, and nothing changed, when it is out of 1..20 or named "Empty".
bool chooseQuickSpectrum(DefaultFactors &f, const MaskingSpectra &spectra, int number);
// What opening the window does to the quick-analysis choices: a spectrum choice outside 1..20
// becomes 2 and a goal outside 1..2 becomes 1; the chosen spectrum's levels are copied.
void repairQuickChoices(DefaultFactors &f, const MaskingSpectra &spectra);
// The explanation under the spectrum list.
std::string quickAnalysisNote();

// ---- print size ------------------------------------------------------------------------------

// The print-size option a scale selects: 1 "Full Page" (1), 2 "3 /4 Page" (0.75), 3 "Half Page"
// (0.5), 0 for any other scale. A scale of 0 is first made 0.75.
int printSizeOption(Single &PrintScale);
Single printScaleOf(int option);

}  // namespace calyx
