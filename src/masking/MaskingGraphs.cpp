#include "masking/MaskingGraphs.h"

#include <algorithm>
#include <cmath>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "masking/MaskingFormats.h"
#include "metrics/PrivacyGraph.h"

namespace calyx::masking {

namespace {

// A length in whole twips, as integer arithmetic on twips rounds it (halves to even).
long twips(double v) { return static_cast<long>(std::nearbyint(v)); }

}  // namespace

void SetTuneScale(Picture &graph) {
    graph.setScale(kFirstAnalysisBand, kTuneTop, kLastAnalysisBand, kTuneBottom);
}
void SetPreviewScale(Picture &graph) {
    graph.setScale(kFirstAnalysisBand, kPreviewTop, kLastAnalysisBand, kPreviewBottom);
}
void SetPrivacyScale(Picture &graph) { graph.setScale(0, 100, 100, 0); }

void DrawTuneGrid(Picture &graph, Rgb gridColor) {
    graph.Cls();
    graph.DrawWidth = 1;
    for (int level : {30, 40, 50})
        graph.line(kFirstAnalysisBand, static_cast<float>(level), kLastAnalysisBand,
                   static_cast<float>(level), gridColor);
    for (int b = 23; b <= 38; ++b) {
        graph.DrawWidth = b % 3 == 0 ? 2 : 1;
        graph.line(static_cast<float>(b), kTuneTop, static_cast<float>(b), kTuneBottom, gridColor);
    }
    graph.DrawWidth = 1;
}

void DrawBandCurve(Picture &graph, const BandSpectrum &spectrum, Rgb color, int width) {
    graph.DrawWidth = width;
    for (int b = kFirstAnalysisBand + 1; b <= kLastAnalysisBand; ++b)
        graph.line(static_cast<float>(b - 1), spectrum(b - 1), static_cast<float>(b), spectrum(b),
                   color);
    graph.DrawWidth = 1;
}

std::vector<PlacedText> TuneAxisLabels(const Constants &c, double L, double T, double W, double H,
                                       double FrequencyWidth) {
    std::vector<PlacedText> out;
    for (int k = 2; k <= 6; ++k)
        out.push_back({signedText(10 * k), L - 300, T + H - H * (k - 2) / 4.0 - 50});
    // The step is a 1/18 of the width although the graph has 17 band intervals.
    const long w = twips(W) / 18;
    for (int b = 24; b <= 39; b += 3)
        out.push_back({signedText(c.BandFrequency(b)), L + static_cast<double>((b - 22) * w) - 150,
                       T + H + 100});
    out.push_back({"Frequency", L + static_cast<double>(twips(W - FrequencyWidth) / 2), T + H + 300});
    return out;
}

void DrawPreviewGrid(Picture &graph, Rgb gridColor) {
    graph.Cls();
    for (int b = 23; b <= 38; ++b) {
        graph.DrawWidth = b % 3 == 0 ? 2 : 1;
        graph.line(static_cast<float>(b), kPreviewTop, static_cast<float>(b), kPreviewBottom,
                   gridColor);
    }
    graph.DrawWidth = 1;
    for (int level = kPreviewBottom + 10; level <= kPreviewTop - 10; level += 10)
        graph.line(kFirstAnalysisBand, static_cast<float>(level), kLastAnalysisBand,
                   static_cast<float>(level), gridColor);
}

void PlotPreviewSpectrum(Picture &graph, const BandSpectrum &preview, Rgb gridColor) {
    DrawPreviewGrid(graph, gridColor);
    DrawBandCurve(graph, preview, kYellow, 2);
}

std::vector<PlacedText> PreviewAxisLabels(const Constants &c, double Left, double Top, double Width,
                                          double Height) {
    std::vector<PlacedText> out;
    const long a = twips(Left);
    const long w = twips(Width) / 17;
    const long d = 10 * twips(Height) / (kPreviewTop - kPreviewBottom);
    const long e = twips(Top) + twips(Height) - 100;
    for (int k = 0; k <= 7; ++k)
        out.push_back({patternText(10 * k, "#0"), static_cast<double>(a - 300),
                       static_cast<double>(e - k * d)});
    for (int b = 24; b <= 39; b += 3) {
        const int f = c.BandFrequency(b);
        out.push_back({signedText(f), static_cast<double>(a + (b - 22) * w - (f < 1000 ? 120 : 200)),
                       static_cast<double>(e + 150)});
    }
    out.push_back({"Frequency", static_cast<double>(a + twips(Width) / 2 - 450),
                   static_cast<double>(e + 300)});
    return out;
}

int NearestBand(double X) { return static_cast<int>(std::floor(X + 0.5)); }

ReadoutPlace TuneReadout(double X, double Y, double LabelHeight, const BandSpectrum &masking) {
    int n = std::max(NearestBand(X), 0);
    ReadoutPlace r;
    r.left = std::min(n, 37);
    r.top = Y - LabelHeight;
    // The pointer lies over the graph, whose bands are 22..39.
    n = std::clamp(n, kFirstAnalysisBand, kLastAnalysisBand);
    r.text = signedText(masking(n));
    return r;
}

ReadoutPlace PreviewReadout(double X, double Y, double LabelHeight, int choice,
                            const BandSpectrum &preview) {
    ReadoutPlace r;
    if (choice <= 0) return r;
    const int n = NearestBand(X);
    r.left = n - 2;
    r.top = Y - LabelHeight;
    r.text = signedText(preview(std::clamp(n, kFirstAnalysisBand, kLastAnalysisBand)));
    return r;
}

ClassColorTable DefaultClassColors(const Constants &c) {
    ClassColorTable t;
    t(1) = kCyan;
    t(2) = kGreen;
    t(3) = kYellow;
    t(4) = c.Colors.LightRedColor;
    t(5) = kWhite;
    return t;
}

int PrivacyClass(int PI) {
    if (PI >= 95) return 1;
    if (PI >= 80) return 2;
    if (PI >= 70) return 3;
    return 4;
}

void DrawPrivacyGrid(Picture &graph, const ClassColorTable &colors, Rgb gridColor) {
    graph.Cls();
    graph.DrawWidth = 1;
    const struct { float height; int cls; } classLines[] = {{90, 1}, {52, 2}, {20, 3}};
    for (const auto &l : classLines) graph.line(0, l.height, 100, l.height, colors(l.cls));
    for (int x = 10; x <= 90; x += 10)
        graph.line(static_cast<float>(x), 100, static_cast<float>(x), 0, gridColor);
    // The privacy curve, each segment in the colour of the class its end point lies in.
    const struct { float x, y; int cls; } curve[] = {
        {50, 4, 4}, {60, 8, 4}, {70, 20, 4}, {80, 52, 3},
        {85, 67.5f, 2}, {90, 82.5f, 2}, {95, 90.5f, 2}, {100, 100, 1}};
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
    m.y = GetPrivacyHeight(static_cast<int16_t>(std::clamp(PI, -32768, 32767)));
    return m;
}

std::vector<PlacedText> PrivacyScaleLabels(double L, double T, double W, double H,
                                           double PrivacyIndexWidth) {
    std::vector<PlacedText> out;
    const double y = static_cast<double>(twips(T + H + 50));
    for (int v = 0; v <= 100; v += 10)
        out.push_back({signedText(v), L + W * v / 100.0 - (v == 100 ? 220 : 120), y});
    out.push_back({"Privacy Index", L + static_cast<double>(twips(W - PrivacyIndexWidth) / 2),
                   T + H + 250});
    return out;
}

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
