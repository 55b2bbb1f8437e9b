/*
 * Turns spectra into lists of lines and placed texts for two graphs: a spectrum picture with a
 * fixed 0 to 60 range, and a shape picture whose range comes from a ShapeScale. Lines use graph
 * units, band number across and level as the height, while axis texts are in twips from the
 * picture's edges. Nothing is drawn here, so the caller must map both onto the same picture for
 * labels and grid to meet.
 */
#include "databases/SpectrumGraphs.h"

#include <cmath>

#include "core/Formats.h"
#include "databases/FieldText.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

// Leaves the level lines to ShapeGrid, which spaces them by its own scale.
std::vector<GraphLine> bandLines(float top) {
    BandGrid grid;
    grid.bottom = 0;
    grid.top = top;
    grid.step = 0;  // band lines only
    grid.color = kGridGrey;
    return bandGridLines(grid);
}

// Width of a text in the labels' font, in twips.
double labelWidth(const std::string &text) { return measureTextTwips("MS Sans Serif", 8, false, text).width(); }
double labelHeight() { return measureTextTwips("MS Sans Serif", 8, false, "0").height(); }

}  // namespace

BandGrid spectrumGrid() {
    BandGrid grid;
    grid.bottom = 0;
    grid.top = 60;
    grid.step = 10;
    grid.color = kGridGrey;
    return grid;
}

std::vector<GraphLine> SpectrumGrid() { return bandGridLines(spectrumGrid()); }

// Eighteen bands give 17 joined segments. The contour may be null; otherwise its segment follows
// each spectrum segment, for 34 lines in all.
std::vector<GraphLine> SpectrumPlot(const BandSpectrum &levels, const BandSpectrum *contour) {
    std::vector<GraphLine> lines;
    for (int n = 23; n <= 39; ++n) {
        const float x0 = static_cast<float>(n - 1), x1 = static_cast<float>(n);
        lines.push_back({x0, levels(n - 1), x1, levels(n), kSpectrumYellow, 2});
        if (contour) lines.push_back({x0, (*contour)(n - 1), x1, (*contour)(n), kContourCyan, 2});
    }
    return lines;
}

std::vector<AxisText> SpectrumAxisLabels(const Constants &c, const GraphPlace &picture) {
    // Levels every 10 dB in whole-twip steps from 100 twips above the bottom edge; frequencies
    // a seventeenth of the width apart; the word placed from the middle of the picture.
    BandAxisLayout layout;
    layout.levelX = -300;
    layout.levelY = -100;
    layout.levelsInWholeTwips = true;
    layout.levelNumbers = AxisNumbers::Plain;
    layout.bandDivisor = 17;
    layout.frequencyX = -120;
    layout.frequencyXFrom1000 = -240;
    layout.frequencyY = 50;
    layout.frequencyNumbers = AxisNumbers::Signed;
    layout.titleCentredOnText = false;
    layout.titleX = -450;
    layout.titleY = 200;
    // The measuring function can answer 0 because this layout does not centre the title on its
    // text; a layout that did would need real widths.
    return bandAxisTexts(layout, spectrumGrid(), c, picture.left, picture.top, picture.width, picture.height,
                         [](const std::string &) { return 0.0; });
}

PointerReadout pointerReadout(float x, float y, const BandSpectrum &levels, float labelHeight) {
    PointerReadout r;
    // Picks the nearest band, halves going up: 30.4 gives 30 and 30.5 gives 31. The clamp keeps a
    // pointer beyond the edges on a band that has a level.
    r.band = static_cast<int>(std::floor(x + 0.5f));
    if (r.band < 22) r.band = 22;
    if (r.band > 39) r.band = 39;
    // The caption starts two bands to the left, at 28 for band 30. Band 38 takes 37 instead of 36,
    // the same place as band 39.
    r.left = static_cast<float>(r.band == 38 ? 37 : r.band - 2);
    r.top = y + labelHeight;
    r.caption = plainNumber(levels(r.band));
    return r;
}

std::vector<AxisText> LevelAxisLabels(const ShapeScale &s, const GraphPlace &picture) {
    std::vector<AxisText> texts;
    const double bottom = picture.top + picture.height;
    const double half = labelHeight() / 2;
    int k = 0;
    // A single-precision counter, as the values have always been counted.
    for (float v = s.labelFirst; v <= s.labelLast; v += s.labelStep, ++k) {
        const std::string text = formatNumber(v, s.labelLast > 10 ? "#0" : "0.00");
        // The height comes from the whole-number count k, so rounding built up in v cannot shift a
        // label. labelDivisions must agree with the label step for the numbers to stand at their
        // levels.
        const double y = bottom - k * (static_cast<double>(picture.height) / s.labelDivisions);
        texts.push_back({std::round(picture.left - 80 - labelWidth(text)), std::round(y - half), text});
    }
    return texts;
}

std::vector<AxisText> FrequencyAxisLabels(const Constants &c, const GraphPlace &picture) {
    std::vector<AxisText> texts;
    const double band = picture.width / 17.0;
    const double y = picture.top + picture.height + 60;
    for (int n = 24; n <= 39; n += 3) {
        const std::string f = std::to_string(c.BandFrequency(n));
        // Band 22 lies on the left edge, so in a picture 3400 twips wide a band is 200 and band 24
        // is centred 400 in.
        texts.push_back({std::round(picture.left + (n - 22) * band - labelWidth(f) / 2), y, f});
    }
    texts.push_back({std::round(picture.left + picture.width / 2.0 - labelWidth("Frequency") / 2),
                     std::round(y + labelHeight() + 20), "Frequency"});
    return texts;
}

std::vector<GraphLine> ShapeGrid(const ShapeScale &s) {
    std::vector<GraphLine> lines;
    for (float level = s.gridBase + s.gridOffset; level <= s.gridTop; level += s.gridStep) {
        // Tested as a range, because a level reached by adding single-precision steps may miss 1
        // exactly.
        const bool unity = level > 0.95f && level < 1.1f;
        lines.push_back({22, level, 39, level, unity ? kLevelRed : kGridGrey, 1});
    }
    for (const GraphLine &l : bandLines(s.top)) lines.push_back(l);
    return lines;
}

// Reads bands 22 to 39 only, so the extrapolated band 21 of a loss shape is not plotted.
std::vector<GraphLine> ShapePlot(const BandSpectrum &shape) {
    std::vector<GraphLine> lines;
    for (int n = 23; n <= 39; ++n)
        lines.push_back({static_cast<float>(n - 1), shape(n - 1), static_cast<float>(n), shape(n), kSpectrumYellow, 1});
    return lines;
}

}  // namespace calyx
