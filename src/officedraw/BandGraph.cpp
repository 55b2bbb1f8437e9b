/*
 * Turns band levels and a grid description into line segments and placed texts, and draws them on
 * a picture. In the graph, x is the band number and y the level; the axis texts are placed in the
 * units of the surface around it. The grid, curve and text functions only compute, so they can be
 * used without a picture. BandGraph::draw sets the scale and clears through erase, then draws the
 * grid, then the curves in the order they were added, so later curves lie on top.
 */
#include "officedraw/BandGraph.h"

#include <cmath>

#include "core/Formats.h"

namespace calyx {

namespace {

constexpr int kMaxLines = 1000;  // more lines than pixels: a step too small to draw

bool finite(double v) { return std::isfinite(v); }

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
long wholeTwips(double v) { return static_cast<long>(std::nearbyint(v)); }

std::string axisNumber(double v, AxisNumbers form) {
    return form == AxisNumbers::Signed ? numberText(v) : formatNumber(v, "#0");
}

}  // namespace

std::vector<GraphLine> bandGridLines(const BandGrid &g) {
    std::vector<GraphLine> levels, bands;
    // A range without height or with a bound that is not finite gives no lines at all. A top below
    // the bottom still gets its band lines, but no level lines.
    if (!finite(g.bottom) || !finite(g.top) || g.top == g.bottom) return {};
    if (g.top > g.bottom && g.step > 0 && finite(g.step)) {
        // Bottom and top get no line, hence the 1 taken off: 20 to 80 in steps of 10 gives 5
        // lines, 30 to 70. The 1e-9 keeps a quotient that rounding left just under a whole number
        // from losing a line.
        const double count = std::floor((g.top - g.bottom) / g.step + 1e-9) - 1;
        if (count <= kMaxLines)
            for (int i = 1; i <= count; ++i) {
                const double y = g.bottom + i * g.step;
                levels.push_back({kFirstAnalysisBand, y, kLastAnalysisBand, y, g.color, 1});
            }
    }
    // Every third band gets a double-width line; these are the bands that bandAxisTexts labels
    // with a frequency.
    for (int b = g.firstBandLine; b <= g.lastBandLine && bands.size() < kMaxLines; ++b)
        bands.push_back({double(b), g.bottom, double(b), g.top, g.color, b % 3 == 0 ? 2 : 1});
    // The order matters where lines cross, since the later group is drawn over the earlier one.
    std::vector<GraphLine> &first = g.bandLinesFirst ? bands : levels;
    std::vector<GraphLine> &second = g.bandLinesFirst ? levels : bands;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<GraphLine> curveLines(const BandCurve &c) {
    std::vector<GraphLine> lines;
    lines.reserve(kLastAnalysisBand - kFirstAnalysisBand);
    // Each segment joins a band to the one before it, so the loop starts at the second band and
    // gives one segment fewer than there are bands.
    for (int b = kFirstAnalysisBand + 1; b <= kLastAnalysisBand; ++b)
        lines.push_back({double(b - 1), double(c.levels(b - 1)), double(b), double(c.levels(b)), c.color, c.width,
                         c.style});
    return lines;
}

namespace {
// The level numbers; a range without height, or without a step, has its bottom number only,
// and a bottom that is not a number has none.
void levelTexts(std::vector<AxisText> &out, const BandAxisLayout &a, const BandGrid &g, double L, double T, double H) {
    if (!finite(g.bottom)) return;
    const double range = g.top - g.bottom;
    const bool stepping = finite(range) && range > 0 && g.step > 0 && finite(g.step) && range / g.step <= kMaxLines;
    const int count = stepping ? static_cast<int>(std::floor(range / g.step + 1e-9)) : 0;
    const long wholeH = wholeTwips(H);
    // The step is cut to whole twips, so the loss adds up: 1000 twips over 6 steps gives 166 each,
    // and the top number sits at 996. The other branch below divides the exact height and has no
    // such drift.
    const double d = stepping ? std::trunc(g.step * static_cast<double>(wholeH) / range) : 0;
    for (int i = 0; i <= count; ++i) {
        const double v = g.bottom + i * g.step;
        const double y = a.levelsInWholeTwips ? T + static_cast<double>(wholeH) + a.levelY - i * d
                                              : T + H - (stepping ? (v - g.bottom) * H / range : 0) + a.levelY;
        out.push_back({L + a.levelX, y, axisNumber(v, a.levelNumbers)});
    }
}
}  // namespace

std::vector<AxisText> bandAxisTexts(const BandAxisLayout &a, const BandGrid &g, const Constants &c, double L,
                                    double T, double W, double H,
                                    const std::function<double(const std::string &)> &textWidth) {
    std::vector<AxisText> out;
    levelTexts(out, a, g, L, T, H);
    // Frequencies of the octave-centre bands.
    const long w = a.bandDivisor > 0 ? wholeTwips(W) / a.bandDivisor : 0;
    // Each number is set w twips right per band, and w is a whole division: 5000 over a divisor of
    // 21 gives 238. A divisor of 0 or less makes w 0 and puts all numbers at the same place.
    for (int b = 24; b <= kLastAnalysisBand; b += 3) {
        const int f = c.BandFrequency(b);
        const double dx = f >= 1000 ? a.frequencyXFrom1000 : a.frequencyX;
        out.push_back({L + static_cast<double>(w * (b - kFirstAnalysisBand)) + dx, T + H + a.frequencyY,
                       axisNumber(f, a.frequencyNumbers)});
    }
    // The title.
    double x;
    if (a.titleCentredOnText) {
        // Without a measuring function the text counts as 0 wide, so the title begins at the
        // centre instead of being centred.
        const long textW = textWidth ? wholeTwips(textWidth(a.title)) : 0;
        x = L + static_cast<double>((wholeTwips(W) - textW) / 2);
    } else {
        x = L + static_cast<double>(wholeTwips(W) / 2) + a.titleX;
    }
    out.push_back({x, T + H + a.titleY, a.title});
    return out;
}

void BandGraph::addCurve(const BandLoss &levels, Rgb color, int width, LineStyle style) {
    curves_.push_back({levels, color, width, style});
}

// Copies the analysis bands into a BandLoss, so that curves_ holds a single type and curveLines
// needs no second form.
void BandGraph::addCurve(const BandSpectrum &levels, Rgb color, int width, LineStyle style) {
    BandLoss l;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) l(b) = levels(b);
    addCurve(l, color, width, style);
}

void BandGraph::erase(Picture &picture) const {
    // The top level is given as the first y, so higher levels appear higher on the picture.
    picture.setScale(kFirstAnalysisBand, grid.top, kLastAnalysisBand, grid.bottom);
    picture.Cls();
}

void BandGraph::draw(Picture &picture) const {
    erase(picture);
    drawGraphLines(picture, bandGridLines(grid));
    for (const BandCurve &c : curves_) drawGraphLines(picture, curveLines(c));
}

int bandUnder(double x) {
    const double b = std::floor(x + 0.5);
    // Written as a negated test so that a value that is not a number also ends at the first band.
    // Both bounds are checked before the cast, which keeps huge values from overflowing the int.
    if (!(b >= kFirstAnalysisBand)) return kFirstAnalysisBand;
    if (b > kLastAnalysisBand) return kLastAnalysisBand;
    return static_cast<int>(b);
}

int readoutLeft(int band, int lastLeft) { return band <= lastLeft ? band : lastLeft; }

void drawGraphLines(Picture &picture, const std::vector<GraphLine> &lines) {
    for (const GraphLine &l : lines) {
        picture.DrawWidth = l.width;
        picture.DrawStyle = l.style;
        picture.line(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.x2),
                     static_cast<float>(l.y2), l.color);
    }
    // Width and style belong to the picture and would carry over to whatever is drawn next, so
    // they are put back to a thin solid line.
    picture.DrawWidth = 1;
    picture.DrawStyle = LineStyle::Solid;
}

void printTexts(Picture &surface, const std::vector<AxisText> &texts) {
    for (const AxisText &t : texts) surface.text(static_cast<float>(t.x), static_cast<float>(t.y), t.text);
}

}  // namespace calyx
