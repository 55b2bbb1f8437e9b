#include "databases/SpectrumGraphs.h"

#include <cmath>

#include "databases/FieldText.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

std::vector<GraphLine> bandLines(float bottom, float top) {
    std::vector<GraphLine> lines;
    for (int n = 23; n <= 38; ++n)
        lines.push_back({static_cast<float>(n), top, static_cast<float>(n), bottom, kGridGrey, n % 3 == 0 ? 2 : 1});
    return lines;
}

// Width of a text in the labels' font, in twips.
double labelWidth(const std::string &text) { return measureTextTwips("MS Sans Serif", 8, false, text).width(); }
double labelHeight() { return measureTextTwips("MS Sans Serif", 8, false, "0").height(); }

}  // namespace

std::vector<GraphLine> SpectrumGrid() {
    std::vector<GraphLine> lines;
    for (int level = 10; level <= 50; level += 10)
        lines.push_back({22, static_cast<float>(level), 39, static_cast<float>(level), kGridGrey, 1});
    for (const GraphLine &l : bandLines(0, 60)) lines.push_back(l);
    return lines;
}

std::vector<GraphLine> SpectrumPlot(const BandSpectrum &levels, const BandSpectrum *contour) {
    std::vector<GraphLine> lines;
    for (int n = 23; n <= 39; ++n) {
        const float x0 = static_cast<float>(n - 1), x1 = static_cast<float>(n);
        lines.push_back({x0, levels(n - 1), x1, levels(n), kSpectrumYellow, 2});
        if (contour) lines.push_back({x0, (*contour)(n - 1), x1, (*contour)(n), kContourCyan, 2});
    }
    return lines;
}

std::vector<GraphText> SpectrumAxisLabels(const Constants &c, const GraphPlace &picture) {
    std::vector<GraphText> texts;
    const int w = picture.width / 17;
    const int h = picture.height / 6;
    const int y0 = picture.top + picture.height - 100;
    for (int i = 0; i <= 6; ++i) texts.push_back({picture.left - 300, y0 - i * h, std::to_string(10 * i)});
    for (int n = 24; n <= 39; n += 3) {
        const int f = c.BandFrequency(n);
        texts.push_back({picture.left + (n - 22) * w - (f < 1000 ? 120 : 240), y0 + 150, " " + std::to_string(f)});
    }
    texts.push_back({picture.left + picture.width / 2 - 450, y0 + 300, "Frequency"});
    return texts;
}

PointerReadout pointerReadout(float x, float y, const BandSpectrum &levels, float labelHeight) {
    PointerReadout r;
    r.band = static_cast<int>(std::floor(x + 0.5f));
    if (r.band < 22) r.band = 22;
    if (r.band > 39) r.band = 39;
    r.left = static_cast<float>(r.band == 38 ? 37 : r.band - 2);
    r.top = y + labelHeight;
    r.caption = plainNumber(levels(r.band));
    return r;
}

std::vector<GraphText> LevelAxisLabels(const ShapeScale &s, const GraphPlace &picture) {
    std::vector<GraphText> texts;
    const double bottom = picture.top + picture.height;
    const double half = labelHeight() / 2;
    int k = 0;
    // A single-precision counter, as the values have always been counted.
    for (float v = s.labelFirst; v <= s.labelLast; v += s.labelStep, ++k) {
        const std::string text = s.labelLast > 10 ? fixedDecimals(v, 0) : fixedDecimals(v, 2);
        const double y = bottom - k * (static_cast<double>(picture.height) / s.labelDivisions);
        texts.push_back({static_cast<int>(std::lround(picture.left - 80 - labelWidth(text))),
                         static_cast<int>(std::lround(y - half)), text});
    }
    return texts;
}

std::vector<GraphText> FrequencyAxisLabels(const Constants &c, const GraphPlace &picture) {
    std::vector<GraphText> texts;
    const double band = picture.width / 17.0;
    const int y = picture.top + picture.height + 60;
    for (int n = 24; n <= 39; n += 3) {
        const std::string f = std::to_string(c.BandFrequency(n));
        texts.push_back({static_cast<int>(std::lround(picture.left + (n - 22) * band - labelWidth(f) / 2)), y, f});
    }
    texts.push_back({static_cast<int>(std::lround(picture.left + picture.width / 2.0 - labelWidth("Frequency") / 2)),
                     static_cast<int>(std::lround(y + labelHeight() + 20)), "Frequency"});
    return texts;
}

std::vector<GraphLine> ShapeGrid(const ShapeScale &s) {
    std::vector<GraphLine> lines;
    for (float level = s.gridBase + s.gridOffset; level <= s.gridTop; level += s.gridStep) {
        const bool unity = level > 0.95f && level < 1.1f;
        lines.push_back({22, level, 39, level, unity ? kLevelRed : kGridGrey, 1});
    }
    for (const GraphLine &l : bandLines(0, s.top)) lines.push_back(l);
    return lines;
}

std::vector<GraphLine> ShapePlot(const BandSpectrum &shape) {
    std::vector<GraphLine> lines;
    for (int n = 23; n <= 39; ++n)
        lines.push_back({static_cast<float>(n - 1), shape(n - 1), static_cast<float>(n), shape(n), kSpectrumYellow, 1});
    return lines;
}

}  // namespace calyx
