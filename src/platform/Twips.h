#pragma once
// Window positions and sizes are given in twips (1440 to the inch); this is the one place
// where they become pixels of the screen's logical resolution.

namespace calyx {

// Logical dots per inch of the primary screen (96 when there is no screen).
double logicalDpi();
int twipsToPixels(double twips);
double pixelsToTwips(double pixels);

// HiMetric (hundredths of a millimetre) and twips: 2540 HiMetric and 1440 twips make an inch.
inline double twipsToHiMetric(double twips) { return twips * 2540.0 / 1440.0; }
inline double hiMetricToTwips(double hiMetric) { return hiMetric * 1440.0 / 2540.0; }

}  // namespace calyx
