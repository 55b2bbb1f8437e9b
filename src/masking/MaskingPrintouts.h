#pragma once
// The masking windows' printouts: the designed spectrum by bands (model window), the
// comparison of masking spectra (both), and the measurement data with the desired masking
// spectrum (measured window). Each prints one job on the printer and reports its own failures
// in a "Print Error" box.

#include <string>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/Ui.h"
#include "core/WorkingCopy.h"
#include "masking/MaskingModel.h"

namespace calyx {
class Printer;
}

namespace calyx::masking {

// Column x positions of the measurement report: Columns(0) = 100 for the row names,
// Columns(i) = 100 + 550 i for band 21 + i.
using ReportColumns = IndexedArray<double, 0, 18>;
ReportColumns ReportColumnPositions();

// "Spectrum": the client, the title, the band list 100 Hz to 10 kHz with the octave levels,
// and the A-weighted level.
void PrintSpectrum(Printer &printer, Messages *messages, const Constants &c, const std::string &client,
                   const BandSpectrum &masking, const BandSpectrum &octave, Single level);

// "Spectra": the comparison rows that were compared, with their privacy index, level and
// loudness.
void PrintSpectra(Printer &printer, Messages *messages, const std::string &client, const CompareTable &rows);

// The band-frequency row of the report, at the printer's current height: 160 .. 8000 Hz at
// Columns(1) .. Columns(18), ending the line.
void PrtFreqScale(Printer &printer, const Constants &c, const ReportColumns &Columns);

// "Report": the test source and received spectra, each averaged and test by test, and the
// desired masking spectrum.
void PrintMeasurementReport(Printer &printer, Messages *messages, const Constants &c, const std::string &client,
                            const TempDesignRecord &t);

}  // namespace calyx::masking
