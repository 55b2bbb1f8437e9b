#pragma once
// What the two spectrum editors draw, as plain data: the grid and curves of a spectrum graph
// in the graph's own scale (band numbers across, levels upwards), the axis texts placed on the
// window in twips, and the pointer read-out.

#include <string>
#include <vector>

#include "core/Constants.h"
#include "officedraw/BandGraph.h"
#include "officedraw/GraphPlace.h"

namespace calyx {

inline constexpr Rgb kGridGrey{128, 128, 128};
inline constexpr Rgb kSpectrumYellow{255, 255, 0};
inline constexpr Rgb kContourCyan{0, 255, 255};
inline constexpr Rgb kLevelRed{255, 0, 0};

// ---- the masking-spectra graph: bands 22..39 across, 0..60 dB upwards ------------------------

// Grey lines at 10 to 50 dB, and at bands 23 to 38 (2 pixels wide at the octave centres).
BandGrid spectrumGrid();
std::vector<GraphLine> SpectrumGrid();
// The spectrum in yellow, 2 pixels wide; each segment followed by the neutral contour's
// segment in cyan when a contour is given (masking spectra; never the background).
std::vector<GraphLine> SpectrumPlot(const BandSpectrum &levels, const BandSpectrum *contour);
// The axis numbers and the word "Frequency", in 8-point bold, beside and under the picture.
std::vector<AxisText> SpectrumAxisLabels(const Constants &c, const GraphPlace &picture);

// The pointer read-out over the graph: the band nearest the pointer, where the read-out label
// goes (left edge in band numbers, top edge in dB) and what it says.
struct PointerReadout {
    int band = 22;
    float left = 0;
    float top = 0;
    std::string caption;
};
// labelHeight: the read-out label's height in dB of the picture's scale.
PointerReadout pointerReadout(float x, float y, const BandSpectrum &levels, float labelHeight);

// ---- the shape graph: bands 22..39 across, levels or coefficients upwards --------------------

struct ShapeScale {
    float top;  // the level at the picture's top edge (its bottom is 0)
    float labelFirst, labelLast;
    int labelDivisions;
    float labelStep;
    float gridBase, gridTop, gridOffset, gridStep;
};
inline constexpr ShapeScale kDecibelScale{60, 0, 60, 3, 20, 0, 60, 10, 10};
inline constexpr ShapeScale kAbsorptionScale{1.2f, 0, 1.2f, 6, 0.2f, 0, 1.2f, 0.1f, 0.1f};

// The level labels left of the picture, from the bottom edge up ("#0" above 10, else "0.00").
std::vector<AxisText> LevelAxisLabels(const ShapeScale &scale, const GraphPlace &picture);
// The frequencies of bands 24, 27 .. 39 centred under their bands, and "Frequency" below.
std::vector<AxisText> FrequencyAxisLabels(const Constants &c, const GraphPlace &picture);
// Horizontal lines from base + offset every step up to top (red between 0.95 and 1.1, else
// grey), then the grey band lines at 23 to 38.
std::vector<GraphLine> ShapeGrid(const ShapeScale &scale);
// The shape in yellow from 160 Hz to 8 kHz.
std::vector<GraphLine> ShapePlot(const BandSpectrum &shape);

}  // namespace calyx
