#pragma once
// What the masking windows draw: the tuning graph (grid and spectrum curves), the preview
// graph of the fixed-spectrum chooser, the per-test privacy graph of the measured window,
// the labels printed beside them and the mouse-over read-outs. Geometry is computed here as
// plain values; the pictures record the drawing for the screen and for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/Constants.h"
#include "metrics/PrivacyGraph.h"
#include "officedraw/BandGraph.h"
#include "officedraw/Picture.h"

namespace calyx::masking {

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kButtonGrey{192, 192, 192};

// Level range of the tuning graph and of the preview graph, dB.
inline constexpr int kTuneTop = 60, kTuneBottom = 20;
inline constexpr int kPreviewTop = 70, kPreviewBottom = 0;

// A text printed at a position (its top-left corner), in the coordinates of the surface it
// is printed on (twips of the window or of a picture box).
using PlacedText = AxisText;

// The grids of the tuning graph (level lines at 30, 40 and 50 dB, then the band lines) and of
// the preview graph (the band lines, then level lines every 10 dB).
BandGrid TuneGrid(Rgb color);
BandGrid PreviewGrid(Rgb color);
// Where the two graphs' texts stand around them.
BandAxisLayout TuneAxisLayout();
BandAxisLayout PreviewAxisLayout();

// Scales of the three graphs: bands 22..39 across, levels upward; privacy index 0..100
// across and graph height 0..100 upward.
void SetTuneScale(Picture &graph);
void SetPreviewScale(Picture &graph);
void SetPrivacyScale(Picture &graph);

// Clears the tuning graph and draws its grid: level lines at 30, 40 and 50 dB, band lines
// 23..38 from 60 to 20 dB, 2 pixels wide at the octave centres (band divisible by 3).
void DrawTuneGrid(Picture &graph, Rgb gridColor);
// A spectrum as straight segments from band to band over 22..39, at the given width; the
// picture's drawing width is left at 1.
void DrawBandCurve(Picture &graph, const BandSpectrum &spectrum, Rgb color, int width);

// The tuning graph's labels, printed on the window beside the graph whose left, top, width
// and height (twips) are L, T, W, H: the levels 20..60 at their lines, the octave
// frequencies 250..8000 under the graph, stepped by W \ 18, and "Frequency" centred below
// them (FrequencyWidth: the printed width of that word in twips).
std::vector<PlacedText> TuneAxisLabels(const Constants &c, double L, double T, double W, double H,
                                       double FrequencyWidth);

// Clears the preview graph and draws its grid.
void DrawPreviewGrid(Picture &graph, Rgb gridColor);
// The preview grid and the fixed spectrum as a yellow curve 2 pixels wide.
void PlotPreviewSpectrum(Picture &graph, const BandSpectrum &preview, Rgb gridColor);
// The preview graph's labels, printed on the frame around the graph whose left, top, width
// and height (twips) are given: levels "0".."70", octave frequencies and "Frequency".
std::vector<PlacedText> PreviewAxisLabels(const Constants &c, double Left, double Top, double Width,
                                          double Height);
// Font size of the preview graph's labels.
inline constexpr double kPreviewLabelPoints = 8;

// A mouse-over read-out: the label's left and top edge in the graph's scale and its text.
struct ReadoutPlace {
    double left = 0, top = 0;
    std::string text;
};
// Read-out of the tuning graph for the pointer at X, Y; LabelHeight is the label's height in
// the graph's levels (positive). The label sits at the band, never right of band 37, one
// label height below the pointer, and shows the masking level of the band.
ReadoutPlace TuneReadout(double X, double Y, double LabelHeight, const BandSpectrum &masking);
// Read-out of the preview graph: empty when no fixed spectrum is chosen (choice 0 or less);
// otherwise two bands left of the pointer, showing the preview level of the band.
ReadoutPlace PreviewReadout(double X, double Y, double LabelHeight, int choice,
                            const BandSpectrum &preview);

// ---- the per-test privacy graph of the measured window -------------------------------------

// Colours of the privacy classes 1 Confidential, 2 Normal, 3 Transitional, 4 No Privacy, and 5
// white.
using ClassColorTable = PrivacyClassColorTable;
ClassColorTable DefaultClassColors(const Constants &c);

// Privacy class of an index: 1 from 95, 2 from 80, 3 from 70, else 4.
using calyx::PrivacyClass;

// Clears the graph and draws the dotted class lines at heights 90, 52 and 20, the grid lines
// at 10..90 and the privacy curve, each segment in the colour of the class it ends in.
void DrawPrivacyGrid(Picture &graph, const ClassColorTable &colors, Rgb gridColor);

// The marker of a test's privacy index: a filled circle of radius 2 at (PI, its height on
// the privacy graph) in the colour of its class.
struct TestMarker {
    double x = 0, y = 0, radius = 2;
    int privacyClass = 4;
};
TestMarker MarkerFor(int PI);
// Draws the marker, outline and fill in its class colour.
void MarkTestPrivacy(Picture &graph, int PI, const ClassColorTable &colors);

// The per-test graph's scale printed on the picture around it (L, T, W, H of the graph in
// twips): 0..100 under the graph and "Privacy Index" centred below (its printed width given).
std::vector<PlacedText> PrivacyScaleLabels(double L, double T, double W, double H,
                                           double PrivacyIndexWidth);

// Privacy index that test t alone gives: its attenuation is the averaged test source less
// the test's received spectrum, heard against the designed masking.
int16_t TestPrivacyIndex(const Constants &c, const BandSpectrum &sourceAvg,
                         const BandSpectrum &received, const BandSpectrum &speech,
                         const BandSpectrum &masking);

}  // namespace calyx::masking
