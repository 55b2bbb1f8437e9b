#pragma once
// The equalization printout: one page with the settings the installer makes on the masking
// unit: the recommended low-pass and high-pass filter frequencies, the output level
// adjustment and the graphic-equalizer correction of each band from 160 Hz to 8 kHz.

#include <string>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/Ui.h"

namespace calyx {

class Printer;

// The column of band 21 + j (j = 1..18) in twips from the left of the printable area:
// 100 + 550 j.
double equalizationColumn(int j);
// The level adjustment as printed: rounded to 0.1 dB, " #0.0" below 0, "+#0.0" otherwise.
std::string printedLevelAdjust(Single levelAdjust);
// A correction as printed: "+#0.0" from 0 up, " #0.0" below 0.
std::string printedCorrection(Single correction);

// Prints the page and ends the print job. A failure shows its description, the step that
// failed and "  occurred in Module Equalize_CmdPrt." (title "Print Error") and ends the job.
void PrintEqualization(Printer &printer, Messages *messages, const Constants &c, const std::string &client,
                       Integer lowPassCorner, Single levelAdjust, const BandSpectrum &correction);

}  // namespace calyx
