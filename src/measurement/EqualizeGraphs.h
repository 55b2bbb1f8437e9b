#pragma once
// The equalization window's spectrum graphs: the fit graph (desired and measured spectrum
// while the fit runs, from 20 dB at the bottom to 60 dB at the top), the fixed-spectrum
// chooser graph (0 to 70 dB) and the test detail view (one measured test against the
// average and the desired spectrum, 0 to 70 dB), with the scale texts printed around each and
// the read-outs under the pointer. Band 22 (160 Hz) is at the left edge, 39 (8 kHz) at the
// right. Everything is recorded into Pictures; the window shows them.

#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/Constants.h"
#include "officedraw/Picture.h"

namespace calyx {

inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kFitGridGrey{128, 128, 128};

namespace measurement {
// Where a graph lies on the frame that holds its scale texts, in twips of that frame.
struct GraphPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
}  // namespace measurement

// A text printed on a frame, in twips of the frame: the top-left corner of the text.
struct FrameText {
    double x = 0, y = 0;
    std::string text;
    bool operator==(const FrameText &) const = default;
};

// Prints the texts on their frame, cleared first, unless they are the texts shown already;
// true when it printed (the frame then wants repainting).
bool printFrameTexts(Picture &frame, const std::vector<FrameText> &texts, std::vector<FrameText> &shown);

// ---- the fit graph (PicErr on PicErrFrame) ----

// The fit graph's coordinates: band 22 at the left, 39 at the right, 60 dB at the top and
// 20 dB at the bottom.
void SetFitScale(Picture &picErr);
// Clears the graph and draws its grey grid: level lines from band 22 to 39 at 10 to 60 dB
// (those below 20 dB fall outside), band lines at 23 to 38 from 60 down to 20 dB, 2 pixels
// wide at bands 24, 27, 30, 33 and 36.
void DrawFitGrid(Picture &picErr, int graphBottom, int graphTop);
// The grid, then the desired spectrum in yellow and the measured one in cyan, segment by
// segment; a measured segment whose right-hand band is at 60 dB or more is left out.
void DrawFitCurves(Picture &picErr, int graphBottom, int graphTop, const BandSpectrum &desired,
                   const BandSpectrum &measured);
// The scale texts around the fit graph: levels 0 to 70 (20 at the graph's bottom edge, 60 at
// its top; "##", so 0 writes nothing), the frequencies of bands 24, 27, ..., 39 and the
// word "Frequency".
std::vector<FrameText> FitScaleTexts(const Constants &c, const measurement::GraphPlace &picErr, int graphBottom, int graphTop);

// ---- the chooser graph (PicSpectrum on PicSpecFrame) ----

void SetChosenScale(Picture &picSpectrum, int graphBottom, int graphTop);
// Clears the graph and draws its light grey grid: band lines at 23 to 38 over the whole
// range, level lines every 10 dB strictly inside it.
void DrawChosenGrid(Picture &picSpectrum, int graphBottom, int graphTop, Rgb lightGrey);
// The grid, then the chosen spectrum in yellow, 2 pixels wide.
void DrawChosenSpectrum(Picture &picSpectrum, int graphBottom, int graphTop, Rgb lightGrey,
                        const BandSpectrum &chosen);
std::vector<FrameText> ChosenScaleTexts(const Constants &c, const measurement::GraphPlace &picSpectrum, int graphBottom,
                                        int graphTop);

// ---- the test detail view (PicDetail on PicDetailBase) ----

void SetDetailScale(Picture &picDetail, int graphBottom, int graphTop);
// Clears the graph and draws its light grey grid: band lines at 23 to 38 over the whole
// range (2 pixels wide at the bands divisible by 3), then level lines every 10 dB strictly
// inside it.
void DrawDetailGrid(Picture &picDetail, int graphBottom, int graphTop, Rgb lightGrey);
// One test against the average: for every band 23..39 the segment of the desired spectrum in
// yellow, of the average in cyan and of the test in white, in that order, 1 pixel wide.
void DrawTestDetail(Picture &picDetail, const BandSpectrum &desired, const BandSpectrum &average,
                    const BandSpectrum &test);
// The level labels (bottom to top in 10 dB steps, "#0") and frequency labels printed around
// the detail graph, and "Frequency"; a frequency label stands below1000 twips (from1000 from
// 1000 Hz on) left of its band.
std::vector<FrameText> DetailScaleTexts(const Constants &c, const measurement::GraphPlace &picDetail, int graphBottom,
                                        int graphTop, int below1000 = 120, int from1000 = 200);

// ---- read-outs ----

// A read-out label: its left edge and top edge in the graph's units, and its text.
struct ReadoutLabel {
    double left = 0, top = 0;
    std::string text;
    bool operator==(const ReadoutLabel &) const = default;
};
// The fit graph's two read-outs at the pointer's x: the desired (first) and measured
// (second) level of the nearest band, each "#0", both at the higher of the two curves, the
// higher curve's value one label height plus 1 dB above the other. h1 and h2 are the labels'
// heights in dB.
void FitReadouts(double x, double h1, double h2, const BandSpectrum &desired, const BandSpectrum &measured,
                 ReadoutLabel &first, ReadoutLabel &second);
// The chooser graph's read-out: empty while no fixed spectrum is chosen (choice below 1);
// otherwise the chosen level of the nearest band as a number with its sign place, two bands
// to the left of it, its own height above the pointer.
ReadoutLabel ChosenReadout(double x, double y, double height, int choice, const BandSpectrum &chosen);
// The detail view's three read-outs at the pointer: desired, average and test level of the
// nearest band, whole dB; at the band (37 for bands 38 and 39), stacked upward from the
// pointer one label height apart.
void DetailReadouts(double x, double y, double height, const BandSpectrum &desired, const BandSpectrum &average,
                    const BandSpectrum &test, ReadoutLabel &first, ReadoutLabel &second, ReadoutLabel &third);

}  // namespace calyx
