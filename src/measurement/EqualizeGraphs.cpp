/*
 * Draws the grids, curves and scale texts of three band graphs (fit, chooser and detail) and works
 * out where their pointer read-outs stand. Each graph has bands 22 to 39 across and levels upward,
 * so its scale must be set before anything is drawn in it. Grid functions clear the picture and
 * therefore come before curves. Scale texts are computed as lists in the coordinates of the
 * surrounding frame and printed separately, only when they have changed.
 */
#include "measurement/EqualizeGraphs.h"

#include "core/Fault.h"
#include "core/Formats.h"
#include "officedraw/BandGraph.h"

namespace calyx {

using measurement::GraphPlace;

namespace {

// Bands 24, 27 and so on to 39 divide by 3; the heavier lines thus fall on the bands that get a
// frequency label.
int bandLineWidth(int b) { return b % 3 == 0 ? 2 : 1; }

void levelLine(Picture &pic, double level, Rgb color) {
    pic.DrawWidth = 1;
    pic.line(22, static_cast<float>(level), 39, static_cast<float>(level), color);
}

// The width is state kept in the picture, so it goes back to 1 here; otherwise the next line drawn
// would inherit the heavy width.
void bandLine(Picture &pic, int b, double from, double to, Rgb color) {
    pic.DrawWidth = bandLineWidth(b);
    pic.line(static_cast<float>(b), static_cast<float>(from), static_cast<float>(b), static_cast<float>(to), color);
    pic.DrawWidth = 1;
}

// A band graph's grid, cleared first: band lines 23..38 over the whole height, level lines
// every 10 dB inside it.
void bandGrid(Picture &pic, int graphBottom, int graphTop, Rgb lightGrey) {
    pic.Cls();
    for (int b = 23; b <= 38; ++b) bandLine(pic, b, graphTop, graphBottom, lightGrey);
    // The top and bottom edges get no line: a graph from 20 to 60 has lines at 30, 40 and 50.
    for (int level = graphBottom + 10; level <= graphTop - 10; level += 10) levelLine(pic, level, lightGrey);
}

// Joins band b - 1 to band b, which is why the curve loops start at 23: band 22 is only ever a
// left end.
void segment(Picture &pic, const BandSpectrum &s, int b, Rgb color) {
    pic.line(static_cast<float>(b - 1), s(b - 1), static_cast<float>(b), s(b), color);
}

// The frequency labels of bands 24, 27, ..., 39 under a graph and the word "Frequency".
void frequencyTexts(const Constants &c, const GraphPlace &g, double bottom, int below1000, int from1000,
                    std::vector<FrameText> &texts) {
    // Bands 22 to 39 span 17 columns. With a width of 1700 a column is 100, so band 24 lies 200
    // right of the graph's left edge, and its label starts further left by the offset for its
    // number of digits.
    const int column = g.Width / 17;
    for (int b = 24; b <= 39; b += 3) {
        const int f = c.BandFrequency(b);
        texts.push_back({static_cast<double>(g.Left + (b - 22) * column - (f < 1000 ? below1000 : from1000)),
                         bottom + 150, numberText(f)});
    }
    texts.push_back({static_cast<double>(g.Left + g.Width / 2 - 450), bottom + 300, "Frequency"});
}

}  // namespace

// ---- fit graph ----

bool printFrameTexts(Picture &frame, const std::vector<FrameText> &texts, std::vector<FrameText> &shown) {
    // The caller keeps the list of printed texts together with its frame. If the frame is cleared
    // elsewhere, that list must be emptied too, or unchanged texts are not printed again.
    if (texts == shown) return false;
    frame.Cls();
    for (const FrameText &t : texts) frame.text(static_cast<float>(t.x), static_cast<float>(t.y), t.text);
    shown = texts;
    return true;
}

// Fixed at 60 on top and 20 at the bottom; the band lines, the cut-off of the measured curve and
// the scale texts of this graph rely on the same two numbers.
void SetFitScale(Picture &picErr) { picErr.setScale(22, 60, 39, 20); }

void DrawFitGrid(Picture &picErr, int graphBottom, int graphTop) {
    picErr.Cls();
    for (int level = graphBottom + 10; level <= graphTop - 10; level += 10) levelLine(picErr, level, kFitGridGrey);
    for (int b = 23; b <= 38; ++b) bandLine(picErr, b, 60, 20, kFitGridGrey);
}

void DrawFitCurves(Picture &picErr, int graphBottom, int graphTop, const BandSpectrum &desired,
                   const BandSpectrum &measured) {
    DrawFitGrid(picErr, graphBottom, graphTop);
    picErr.DrawWidth = 1;
    for (int b = 23; b <= 39; ++b) {
        segment(picErr, desired, b, kYellow);
        // Only the right end of the segment is tested: one falling from 63 to 55 is drawn, one
        // rising from 55 to 63 is left out.
        if (measured(b) < 60) segment(picErr, measured, b, kCyan);
    }
}

std::vector<FrameText> FitScaleTexts(const Constants &c, const GraphPlace &g, int graphBottom, int graphTop) {
    std::vector<FrameText> texts;
    const double bottom = g.Top + g.Height - 100;
    // Four steps of 10 dB fill the height, counted from level 20. With a height of 4000, i = 2
    // stands at the bottom and i = 6 stands 4000 above it.
    for (int i = graphBottom / 10; i <= graphTop / 10; ++i)
        texts.push_back({static_cast<double>(g.Left - 300), bottom - (i - 2) * (g.Height / 4),
                         formatNumber(10 * i, "##")});
    frequencyTexts(c, g, bottom, 120, 150, texts);
    return texts;
}

// ---- chooser graph ----

void SetChosenScale(Picture &picSpectrum, int graphBottom, int graphTop) {
    // The larger level is given as the upper edge, so levels grow upward.
    picSpectrum.setScale(22, graphTop, 39, graphBottom);
}

void DrawChosenGrid(Picture &picSpectrum, int graphBottom, int graphTop, Rgb lightGrey) {
    bandGrid(picSpectrum, graphBottom, graphTop, lightGrey);
}

void DrawChosenSpectrum(Picture &picSpectrum, int graphBottom, int graphTop, Rgb lightGrey,
                        const BandSpectrum &chosen) {
    DrawChosenGrid(picSpectrum, graphBottom, graphTop, lightGrey);
    picSpectrum.DrawWidth = 2;
    for (int b = 23; b <= 39; ++b) segment(picSpectrum, chosen, b, kYellow);
    picSpectrum.DrawWidth = 1;
}

std::vector<FrameText> ChosenScaleTexts(const Constants &c, const GraphPlace &g, int graphBottom, int graphTop) {
    std::vector<FrameText> texts;
    const double bottom = g.Top + g.Height - 100;
    const int range = graphTop - graphBottom;
    // Frame units per 10 dB: a height of 3500 over a range of 70 gives 500. An empty or reversed
    // range gives 0 instead of a division by zero.
    const int step = range > 0 ? (g.Height * 10) / range : 0;
    for (int i = 0; i <= 7; ++i)
        texts.push_back({static_cast<double>(g.Left - 300), bottom - i * step, formatNumber(10 * i, "#0")});
    frequencyTexts(c, g, bottom, 120, 200, texts);
    return texts;
}

// ---- detail view ----

void SetDetailScale(Picture &picDetail, int graphBottom, int graphTop) {
    picDetail.setScale(22, graphTop, 39, graphBottom);
}

void DrawDetailGrid(Picture &picDetail, int graphBottom, int graphTop, Rgb lightGrey) {
    bandGrid(picDetail, graphBottom, graphTop, lightGrey);
}

// Clears nothing, so the grid has to be drawn first; drawing it afterwards would erase the curves.
// Where curves coincide, the test covers the average and the average covers the desired spectrum.
void DrawTestDetail(Picture &picDetail, const BandSpectrum &desired, const BandSpectrum &average,
                    const BandSpectrum &test) {
    picDetail.DrawWidth = 1;
    for (int b = 23; b <= 39; ++b) {
        segment(picDetail, desired, b, kYellow);
        segment(picDetail, average, b, kCyan);
        segment(picDetail, test, b, kWhite);
    }
}

std::vector<FrameText> DetailScaleTexts(const Constants &c, const GraphPlace &g, int graphBottom, int graphTop,
                                        int below1000, int from1000) {
    std::vector<FrameText> texts;
    const int y0 = g.Top + g.Height - 100;
    const int range = graphTop - graphBottom;
    const int step = range > 0 ? (g.Height * 10) / range : 0;
    int k = 0;
    // The level sets the text and k the position, so the lowest label sits at the bottom whatever
    // level the graph starts from.
    for (int level = graphBottom; level <= graphTop; level += 10, ++k)
        texts.push_back({static_cast<double>(g.Left - 300), static_cast<double>(y0 - k * step),
                         formatNumber(level, "#0")});
    frequencyTexts(c, g, y0, below1000, from1000, texts);
    return texts;
}

// ---- read-outs ----

void FitReadouts(double x, double h1, double h2, const BandSpectrum &desired, const BandSpectrum &measured,
                 ReadoutLabel &first, ReadoutLabel &second) {
    const int b = bandUnder(x);
    // Bands 38 and 39 share the position of band 37, which keeps the labels from starting too
    // close to the right edge.
    const double left = b < 38 ? b : 37;
    first.left = second.left = left;
    first.text = formatNumber(desired(b), "#0");
    second.text = formatNumber(measured(b), "#0");
    // Both labels stand above the higher curve, the larger value on top, with a gap of 1. With
    // desired 45, measured 40 and both heights 3, the measured label's top is at 48 and the
    // desired one's at 52. Equal values take the other branch.
    if (desired(b) > measured(b)) {
        second.top = desired(b) + h2;
        first.top = desired(b) + h1 + h2 + 1;
    } else {
        first.top = measured(b) + h1;
        second.top = measured(b) + h1 + h2 + 1;
    }
}

ReadoutLabel ChosenReadout(double x, double y, double height, int choice, const BandSpectrum &chosen) {
    // Without a chosen spectrum there is no value to show, so a default label goes back.
    if (choice < 1) return {};
    const int b = bandUnder(x);
    return {static_cast<double>(b - 2), height + y, numberText(chosen(b))};
}

void DetailReadouts(double x, double y, double height, const BandSpectrum &desired, const BandSpectrum &average,
                    const BandSpectrum &test, ReadoutLabel &first, ReadoutLabel &second, ReadoutLabel &third) {
    const int b = bandUnder(x);
    const double left = readoutLeft(b, 37);
    auto whole = [](float v) { return formatNumber(roundHalfEven(v, 0), "#0"); };
    // The three labels stack upward from the pointer, one height apart, with the test value
    // topmost.
    first = {left, y + height, whole(desired(b))};
    second = {left, y + 2 * height, whole(average(b))};
    third = {left, y + 3 * height, whole(test(b))};
}

}  // namespace calyx
