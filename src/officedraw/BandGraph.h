#pragma once
// A spectrum graph over the analysed bands 22 (160 Hz, left edge) to 39 (8 kHz, right edge)
// with the level in dB growing upward: its grid, its curves, the numbers and words printed
// around it, and the band under the pointer. The grid lines and texts are plain functions
// of the graph's settings; draw() records grid and curves into a Picture, which the screen,
// an image or the printer then shows.

#include <functional>
#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/Constants.h"
#include "officedraw/Picture.h"

namespace calyx {

// A straight line of a graph in graph units (x by band number, y in dB), with its pen.
struct GraphLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb color;
    int width = 1;  // pixels
    LineStyle style = LineStyle::Solid;
    bool operator==(const GraphLine &) const = default;
};

// The grid: level lines every `step` dB strictly between bottom and top, drawn from band 22
// to 39, and band lines from bottom to top at bands firstBandLine to lastBandLine, 2 pixels
// wide at the octave-centre bands (numbers divisible by 3) and 1 pixel elsewhere.
struct BandGrid {
    double bottom = 0, top = 60;  // dB at the lower and upper edge
    double step = 10;
    int firstBandLine = 23, lastBandLine = 38;
    Rgb color{192, 192, 192};
    bool bandLinesFirst = false;  // draw order: band lines before the level lines
};
// The grid's lines in drawing order. A range whose top is not above its bottom, a step that
// is not positive, or values that are not finite give no level lines; a range without height
// gives no lines at all.
std::vector<GraphLine> bandGridLines(const BandGrid &grid);

// A curve: straight segments from band to band, 22 to 39.
struct BandCurve {
    BandLoss levels;
    Rgb color;
    int width = 1;
    LineStyle style = LineStyle::Solid;
};
// Its segments, from band b - 1 to band b for b = 23 to 39.
std::vector<GraphLine> curveLines(const BandCurve &curve);

// Draws lines onto a picture in their order, each with its own width and style; the pen is
// left 1 pixel wide and solid.
void drawGraphLines(Picture &picture, const std::vector<GraphLine> &lines);

// A text printed around a graph onto its container (a window or a frame), in twips of the
// container: the top-left corner of the text.
struct AxisText {
    double x = 0, y = 0;
    std::string text;
    bool operator==(const AxisText &) const = default;
};
// Prints texts onto a picture (usually a twips surface) at their places, in its font.
void printTexts(Picture &surface, const std::vector<AxisText> &texts);

// How numbers stand around a graph: as numbers printed as such (" 20", with the blank of the
// sign) or through the pattern "#0" ("20").
enum class AxisNumbers { Signed, Plain };

// Where the texts around a graph at left L, top T, width W, height H (twips of the
// container) go. The windows place them differently; each sets what it needs.
struct BandAxisLayout {
    // Level numbers bottom, bottom + step, ... up to top, at x = L + levelX. Their y is
    // T + H - (level - bottom) x H / (top - bottom) + levelY, or, with levelsInWholeTwips,
    // T + H + levelY - i x d where d = (step x H) / (top - bottom) in whole twips (H rounded
    // to whole twips first, the quotient's fraction dropped) for the i-th number.
    double levelX = -300, levelY = -80;
    bool levelsInWholeTwips = false;
    AxisNumbers levelNumbers = AxisNumbers::Signed;
    // Centre frequencies of bands 24, 27, ..., 39 at x = L + (band - 22) x w + frequencyX
    // (frequencyXFrom1000 for 1000 Hz and above), w = W in whole twips divided by
    // bandDivisor with the fraction dropped; y = T + H + frequencyY.
    int bandDivisor = 18;
    double frequencyX = -150, frequencyXFrom1000 = -150, frequencyY = 100;
    AxisNumbers frequencyNumbers = AxisNumbers::Signed;
    // The title under the frequencies at y = T + H + titleY: centred on the graph by its
    // measured width (x = L + (W - width) / 2 in whole twips, halved toward zero), or, when
    // not centredOnText, at x = L + W / 2 (whole twips) + titleX.
    std::string title = "Frequency";
    bool titleCentredOnText = true;
    double titleX = 0, titleY = 300;
};
// The level numbers, the frequencies and the title, in that order. textWidth gives the
// printed width of a text in twips (used for a centred title only). A range whose top is not
// above its bottom, or a step that is not positive, writes only the bottom level's number, on
// the lower edge; a bottom that is not a number writes no level numbers.
std::vector<AxisText> bandAxisTexts(const BandAxisLayout &layout, const BandGrid &grid, const Constants &c,
                                    double L, double T, double W, double H,
                                    const std::function<double(const std::string &)> &textWidth);

class BandGraph {
public:
    BandGrid grid;

    void clearCurves() { curves_.clear(); }
    void addCurve(const BandLoss &levels, Rgb color, int width = 1, LineStyle style = LineStyle::Solid);
    void addCurve(const BandSpectrum &levels, Rgb color, int width = 1, LineStyle style = LineStyle::Solid);
    const std::vector<BandCurve> &curves() const { return curves_; }

    // Scales the picture to the graph (band 22 at the left edge, 39 at the right, grid.top
    // at the upper edge, grid.bottom at the lower), clears it and draws the grid, then the
    // curves in the order they were added. The picture's pen is left at width 1, solid.
    void draw(Picture &picture) const;
    // Scales and clears the picture only: the graph before anything is drawn on it.
    void erase(Picture &picture) const;

private:
    std::vector<BandCurve> curves_;
};

// The band under a point of the graph at x (graph units): the nearest band, the largest
// whole number not above x + 0.5, kept within 22 to 39.
int bandUnder(double x);
// The left edge of a read-out label for a band that keeps the label inside the graph: the
// band, but not right of lastLeft.
int readoutLeft(int band, int lastLeft = 37);

}  // namespace calyx
