/*
 * Draws the masking windows' graphs and works out the texts placed around them. Two band graphs,
 * tune and preview, share grid and curve code but differ in level range and label offsets; a third
 * graph shows the privacy curve with a marker for a test result. Curves and markers are plotted in
 * band numbers, levels or percent, not twips, so the matching Set...Scale function has to be in
 * force on the picture first. The label functions draw nothing and return placed texts for the
 * caller.
 */
#include "masking/MaskingGraphs.h"

#include <algorithm>
#include <cmath>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "metrics/PrivacyGraph.h"

namespace calyx::masking {

namespace {

// A length in whole twips, as integer arithmetic on twips rounds it (halves to even).
long twips(double v) { return static_cast<long>(std::nearbyint(v)); }

}  // namespace

BandGrid TuneGrid(Rgb color) {
    BandGrid g;
    g.bottom = kTuneBottom;
    g.top = kTuneTop;
    g.step = 10;
    g.firstBandLine = 23;
    g.lastBandLine = 38;
    g.color = color;
    return g;
}

BandGrid PreviewGrid(Rgb color) {
    // Starts from the tune grid, so a change to the step or band lines there reaches the preview
    // as well.
    BandGrid g = TuneGrid(color);
    g.bottom = kPreviewBottom;
    g.top = kPreviewTop;
    g.bandLinesFirst = true;
    return g;
}

BandAxisLayout TuneAxisLayout() {
    BandAxisLayout a;
    a.levelX = -300;
    a.levelY = -50;
    a.levelNumbers = AxisNumbers::Signed;
    a.bandDivisor = 18;  // although the graph has 17 band intervals
    a.frequencyX = a.frequencyXFrom1000 = -150;
    a.frequencyY = 100;
    a.titleCentredOnText = true;
    a.titleY = 300;
    return a;
}

BandAxisLayout PreviewAxisLayout() {
    BandAxisLayout a;
    a.levelX = -300;
    a.levelY = -100;
    a.levelsInWholeTwips = true;
    a.levelNumbers = AxisNumbers::Plain;
    a.bandDivisor = 17;
    a.frequencyX = -120;
    a.frequencyXFrom1000 = -200;
    a.frequencyY = 50;
    // The title position is given by titleX here, whereas the tune layout centres its title and
    // leaves titleX alone.
    a.titleCentredOnText = false;
    a.titleX = -450;
    a.titleY = 200;
    return a;
}

void SetTuneScale(Picture &graph) {
    graph.setScale(kFirstAnalysisBand, kTuneTop, kLastAnalysisBand, kTuneBottom);
}
void SetPreviewScale(Picture &graph) {
    graph.setScale(kFirstAnalysisBand, kPreviewTop, kLastAnalysisBand, kPreviewBottom);
}
// The vertical scale runs from 100 at the top to 0 at the bottom, so larger values lie higher.
void SetPrivacyScale(Picture &graph) { graph.setScale(0, 100, 100, 0); }

void DrawTuneGrid(Picture &graph, Rgb gridColor) {
    BandGraph g;
    g.grid = TuneGrid(gridColor);
    g.draw(graph);
}

void DrawBandCurve(Picture &graph, const BandSpectrum &spectrum, Rgb color, int width) {
    graph.DrawWidth = width;
    // Each pass joins band b - 1 to band b, so the loop starts one past the first band to avoid
    // reading below it.
    for (int b = kFirstAnalysisBand + 1; b <= kLastAnalysisBand; ++b)
        graph.line(static_cast<float>(b - 1), spectrum(b - 1), static_cast<float>(b), spectrum(b),
                   color);
    // The width goes back to 1, not to whatever the caller had set.
    graph.DrawWidth = 1;
}

// The single FrequencyWidth is returned for every frequency text, whatever its length.
std::vector<PlacedText> TuneAxisLabels(const Constants &c, double L, double T, double W, double H,
                                       double FrequencyWidth) {
    return bandAxisTexts(TuneAxisLayout(), TuneGrid({}), c, L, T, W, H,
                         [FrequencyWidth](const std::string &) { return FrequencyWidth; });
}

void DrawPreviewGrid(Picture &graph, Rgb gridColor) {
    BandGraph g;
    g.grid = PreviewGrid(gridColor);
    g.draw(graph);
}

void PlotPreviewSpectrum(Picture &graph, const BandSpectrum &preview, Rgb gridColor) {
    // The grid goes first so that the curve lies over it.
    DrawPreviewGrid(graph, gridColor);
    DrawBandCurve(graph, preview, kYellow, 2);
}

std::vector<PlacedText> PreviewAxisLabels(const Constants &c, double Left, double Top, double Width,
                                          double Height) {
    return bandAxisTexts(PreviewAxisLayout(), PreviewGrid({}), c, Left, Top, Width, Height, {});
}

ReadoutPlace TuneReadout(double X, double Y, double LabelHeight, const BandSpectrum &masking) {
    const int n = bandUnder(X);
    ReadoutPlace r;
    r.left = readoutLeft(n, 37);
    r.top = Y - LabelHeight;
    r.text = numberText(masking(n));
    return r;
}

ReadoutPlace PreviewReadout(double X, double Y, double LabelHeight, int choice,
                            const BandSpectrum &preview) {
    ReadoutPlace r;
    // Without a positive choice the place is returned as constructed, and the spectrum is not
    // read.
    if (choice <= 0) return r;
    const int n = bandUnder(X);
    r.left = n - 2;
    r.top = Y - LabelHeight;
    r.text = numberText(preview(n));
    return r;
}

ClassColorTable DefaultClassColors(const Constants &c) { return PrivacyClassColors(c.Colors); }

void DrawPrivacyGrid(Picture &graph, const ClassColorTable &colors, Rgb gridColor) {
    // Clearing comes first, so a marker from MarkTestPrivacy has to be drawn again after each
    // call.
    graph.Cls();
    graph.DrawWidth = 1;
    graph.DrawStyle = LineStyle::Dot;
    const struct { float height; int cls; } classLines[] = {{90, 1}, {52, 2}, {20, 3}};
    for (const auto &l : classLines) graph.line(0, l.height, 100, l.height, colors(l.cls));
    // Only the class lines are dotted; the vertical lines and the curve need the solid style back.
    graph.DrawStyle = LineStyle::Solid;
    for (int x = 10; x <= 90; x += 10)
        graph.line(static_cast<float>(x), 100, static_cast<float>(x), 0, gridColor);
    // The privacy curve, each segment in the colour of the class its end point lies in.
    const struct { float x, y; int cls; } curve[] = {
        {50, 4, 4}, {60, 8, 4}, {70, 20, 4}, {80, 52, 3},
        {85, 67.5f, 2}, {90, 82.5f, 2}, {95, 90.5f, 2}, {100, 100, 1}};
    // The curve starts at the origin and each point becomes the start of the next segment. The one
    // ending at (70, 20) takes colour 4, and the one from there to (80, 52) takes colour 3.
    float x0 = 0, y0 = 0;
    for (const auto &p : curve) {
        graph.line(x0, y0, p.x, p.y, colors(p.cls));
        x0 = p.x;
        y0 = p.y;
    }
}

TestMarker MarkerFor(int PI) {
    TestMarker m;
    m.privacyClass = PrivacyClass(PI);
    m.x = PI;
    // The clamp keeps the narrowing to 16 bits from wrapping: 40000 is looked up as 32767. Class
    // and x still use the index as given.
    m.y = GetPrivacyHeight(static_cast<int16_t>(std::clamp(PI, -32768, 32767)));
    return m;
}

void MarkTestPrivacy(Picture &graph, int PI, const ClassColorTable &colors) {
    const TestMarker m = MarkerFor(PI);
    const Rgb c = colors(m.privacyClass);
    // The fill settings are saved and put back below, because later shapes on the same picture
    // would otherwise be filled in the marker's colour.
    const FillPattern fill = graph.FillStyle;
    const Rgb fillColor = graph.FillColor;
    graph.FillStyle = FillPattern::Solid;
    graph.FillColor = c;
    graph.circle(static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.radius), c);
    graph.FillStyle = fill;
    graph.FillColor = fillColor;
}

// Number labels are shifted left of their position by 120, or 220 for the wider "100". With L = 0
// and W = 5000, 50 is placed at 2380 and 100 at 4780.
std::vector<PlacedText> PrivacyScaleLabels(double L, double T, double W, double H,
                                           double PrivacyIndexWidth) {
    std::vector<PlacedText> out;
    const double y = static_cast<double>(twips(T + H + 50));
    for (int v = 0; v <= 100; v += 10)
        out.push_back({L + W * v / 100.0 - (v == 100 ? 220 : 120), y, numberText(v)});
    // The halving is integer division on whole twips: a W of 5000 and a width of 1201 leave 3799,
    // which gives 1899. The cast must stay outside it.
    out.push_back({L + static_cast<double>(twips(W - PrivacyIndexWidth) / 2), T + H + 250, "Privacy Index"});
    return out;
}

// Attenuation is the source level less the received level in each analysis band. CalcAI writes its
// results into ai and band, of which only ai is used. A higher articulation index means less
// privacy, so it is inverted: 0.25 gives 75.
int16_t TestPrivacyIndex(const Constants &c, const BandSpectrum &sourceAvg,
                         const BandSpectrum &received, const BandSpectrum &speech,
                         const BandSpectrum &masking) {
    BandSpectrum attenuation;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        attenuation(b) = sourceAvg(b) - received(b);
    float ai = 0;
    int16_t band = 0;
    CalcAI(c, attenuation, speech, masking, ai, band);
    return toInteger((1.0f - ai) * 100.0f);
}

}  // namespace calyx::masking
