// The masking windows' graphs as recorded drawings, and the geometry of their labels and
// mouse-over read-outs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MaskingFixture.h"
#include "masking/MaskingGraphs.h"
#include "support/SharedConstants.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

// The tests run the graph code on a Picture, which records primitives instead of painting, and
// read the drawing back by colour, order, position and width. Grid and curve are given different
// colours so that segmentsIn can separate them. Labels, read-outs and the privacy index come back
// as plain values and are compared directly, without a Picture. Only the last test needs the
// MaskingProgram fixture; the others take their constants from the shared table.
struct Seg { float x1, y1, x2, y2; int width; };

// Segments keep the order in which they were drawn, and the tests index into the result, so a
// change in drawing order fails them even if the picture looks the same.
std::vector<Seg> segmentsIn(const Picture &p, Rgb color) {
    std::vector<Seg> out;
    for (const auto &pr : p.drawing())
        if (pr.kind == Primitive::Line && pr.color == color) out.push_back({pr.x1, pr.y1, pr.x2, pr.y2, pr.width});
    return out;
}

TEST(TuneGraph, GridHasLevelLinesAndBandLinesWiderAtTheOctaveCentres) {
    Picture g("PicTune");
    SetTuneScale(g);
    EXPECT_EQ(g.scale(), (PictureScale{22, 60, 17, -40}));
    g.line(1, 1, 2, 2, kRed);  // an earlier curve is cleared
    const Rgb grey{220, 220, 220};
    DrawTuneGrid(g, grey);
    const auto lines = segmentsIn(g, grey);
    // Equal counts mean that each primitive in the picture is a grey line, so the red one drawn
    // before the grid is gone.
    ASSERT_EQ(lines.size(), g.drawing().size());
    // Levels 30, 40 and 50 come first, then bands 23 to 38. The edges of the scale (20, 60, band
    // 22 and band 39) get no line.
    ASSERT_EQ(lines.size(), 3u + 16u);
    for (int i = 0; i < 3; ++i) {
        const float level = 30.0f + 10.0f * static_cast<float>(i);
        EXPECT_EQ((std::vector<float>{lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}),
                  (std::vector<float>{22, level, 39, level}));
    }
    for (int b = 23; b <= 38; ++b) {
        const Seg &s = lines[3 + (b - 23)];
        // Sorting the two ends makes the check independent of whether a line is drawn upwards or
        // downwards.
        EXPECT_EQ((std::vector<float>{s.x1, s.x2, std::min(s.y1, s.y2), std::max(s.y1, s.y2)}),
                  (std::vector<float>{float(b), float(b), 20, 60})) << "band " << b;
        // Band 24 is divisible by 3 and gets width 2, while 25 and 26 get width 1.
        EXPECT_EQ(s.width, b % 3 == 0 ? 2 : 1) << "band " << b;
    }
    EXPECT_EQ(g.DrawWidth, 1);

    BandSpectrum s = flatSpectrum(30.0f);
    // Only the last band differs, so the end of the last segment proves that the curve reaches
    // band 39 with its own level.
    s(39) = 44.0f;
    DrawBandCurve(g, s, kGreen, 2);
    const auto curve = segmentsIn(g, kGreen);
    // The 18 bands 22 to 39 are joined by 17 segments.
    ASSERT_EQ(curve.size(), 17u);
    EXPECT_EQ(curve.back().x2, 39.0f);
    EXPECT_EQ(curve.back().y2, 44.0f);
    EXPECT_EQ(curve.front().width, 2);
    EXPECT_EQ(g.DrawWidth, 1);
}

TEST(TuneGraph, AxisLabelsSitAtTheirLinesAndStepByAnEighteenthOfTheWidth) {
    const Constants &c = calyx::test::constants();
    // The expected positions follow from these numbers: level labels lie 2112 / 4 = 528 apart,
    // from 1180 + 2112 - 50 = 3242 up to 1130. Frequency labels lie three bands, 3 * 184 = 552,
    // apart, starting at 600 + 2 * 184 - 150 = 818.
    const auto labels = TuneAxisLabels(c, 600, 1180, 3312, 2112, 600);
    const std::vector<PlacedText> expected = {
        {300, 3242, " 20"}, {300, 2714, " 30"}, {300, 2186, " 40"}, {300, 1658, " 50"}, {300, 1130, " 60"},
        // 3312 \ 18 = 184 twips per band: the 8000 label starts short of the band-39 edge.
        {818, 3392, " 250"}, {1370, 3392, " 500"}, {1922, 3392, " 1000"}, {2474, 3392, " 2000"},
        {3026, 3392, " 4000"}, {3578, 3392, " 8000"},
        {1956, 3592, "Frequency"},
    };
    EXPECT_EQ(labels, expected);
    // Whole twips: a width of 3313.4 still steps by 184, and the centring halves 2713 to 1356.
    const auto odd = TuneAxisLabels(c, 600, 1180, 3313.4, 2112, 600.3);
    EXPECT_EQ(odd[10].x, 3578);
    EXPECT_EQ(odd.back().x, 1956);
}

TEST(PreviewGraph, GridCurveAndLabels) {
    const Constants &c = calyx::test::constants();
    Picture g("PicSpectrum");
    SetPreviewScale(g);
    EXPECT_EQ(g.scale(), (PictureScale{22, 70, 17, -70}));
    BandSpectrum s = flatSpectrum(40.0f);
    s(22) = 45.0f;
    PlotPreviewSpectrum(g, s, c.Colors.LightGreyColor);
    const auto grid = segmentsIn(g, c.Colors.LightGreyColor);
    // Here the 16 band lines come before the 6 level lines, the reverse of the tune grid, so the
    // levels start at index 16.
    ASSERT_EQ(grid.size(), 16u + 6u);
    EXPECT_EQ(std::max(grid[0].y1, grid[0].y2), 70.0f);  // the band lines run over the whole range
    EXPECT_EQ(std::min(grid[0].y1, grid[0].y2), 0.0f);
    EXPECT_EQ(grid[1].width, 2);  // band 24
    for (int i = 0; i < 6; ++i) EXPECT_EQ(grid[16 + i].y1, 10.0f * (i + 1));
    const auto curve = segmentsIn(g, kYellow);
    ASSERT_EQ(curve.size(), 17u);
    EXPECT_EQ(curve[0].y1, 45.0f);
    EXPECT_EQ(curve[0].width, 2);
    EXPECT_EQ(g.DrawWidth, 1);

    const auto labels = PreviewAxisLabels(c, 120, 240, 2772, 2172);
    ASSERT_EQ(labels.size(), 8u + 6u + 1u);
    EXPECT_EQ(labels[0], (PlacedText{-180, 2312, "0"}));
    EXPECT_EQ(labels[7], (PlacedText{-180, 2312 - 7 * 310, "70"}));
    EXPECT_EQ(labels[8], (PlacedText{326, 2462, " 250"}));
    EXPECT_EQ(labels[10], (PlacedText{1224, 2462, " 1000"}));  // 1000 Hz and above: 200 left
    EXPECT_EQ(labels.back(), (PlacedText{1056, 2612, "Frequency"}));
}

TEST(GraphReadouts, NearestBandAndPlacement) {
    BandSpectrum m = flatSpectrum(40.0f);
    m(22) = 42.5f;
    m(38) = 33.25f;
    m(31) = 38.123456f;
    struct Case { double x; double left; const char *text; };
    // 30.5 goes up to band 31, not to the even 30. The text's left edge follows the band but stops
    // at 37, so bands 38 and 39 share it. The level is shown with up to seven significant digits.
    const Case cases[] = {
        {22.2, 22, " 42.5"}, {21.6, 22, " 42.5"}, {38.3, 37, " 33.25"},
        {39.0, 37, " 40"},   {30.5, 31, " 38.12346"},
    };
    for (const auto &c : cases) {
        const ReadoutPlace r = TuneReadout(c.x, 45.0, 4.8, m);
        EXPECT_EQ(r.left, c.left) << c.x;
        EXPECT_DOUBLE_EQ(r.top, 40.2) << c.x;  // one label height below the pointer
        EXPECT_EQ(r.text, c.text) << c.x;
    }
    // The preview read-out sits two bands left of the pointer, and is empty with no choice.
    EXPECT_EQ(PreviewReadout(22.4, 50, 7.0, 0, m).text, "");
    const ReadoutPlace p = PreviewReadout(22.4, 50, 7.0, 3, m);
    EXPECT_EQ(p.left, 20);
    EXPECT_DOUBLE_EQ(p.top, 43);
    EXPECT_EQ(p.text, " 42.5");
    // 23.6 is nearest to band 24, and 24 - 2 = 22: the offset counts from the band, not from the
    // pointer.
    EXPECT_EQ(PreviewReadout(23.6, 50, 7.0, 3, m).left, 22);
}

TEST(PrivacyGraph, ClassLinesGridAndCurveInTheColoursOfTheClasses) {
    const Constants &c = calyx::test::constants();
    const ClassColorTable colors = DefaultClassColors(c);
    EXPECT_EQ(colors(1), kCyan);
    EXPECT_EQ(colors(4), c.Colors.LightRedColor);
    EXPECT_EQ(colors(5), kWhite);
    Picture g("PicGraph");
    SetPrivacyScale(g);
    DrawPrivacyGrid(g, colors, c.Colors.GridColor);
    const auto &d = g.drawing();
    // Three class lines, nine grid lines at 10 to 90 and eight curve segments, in that order; the
    // indexes 3 and 12 below depend on it.
    ASSERT_EQ(d.size(), 3u + 9u + 8u);
    const float classHeights[] = {90, 52, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i].y1, classHeights[i]);
        EXPECT_EQ(d[i].color, colors(i + 1));
        EXPECT_EQ(d[i].style, LineStyle::Dot);
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(d[3 + i].x1, 10.0f * (i + 1));
        EXPECT_EQ(d[3 + i].color, c.Colors.GridColor);
        EXPECT_EQ(d[3 + i].style, LineStyle::Solid);
    }
    struct End { float x, y; int cls; };
    // Each entry is the end of a segment and the class that colours it. The start is the end
    // before it, with the first at 0, 0, so the loop also proves that the curve has no gaps.
    const End ends[] = {{50, 4, 4}, {60, 8, 4}, {70, 20, 4}, {80, 52, 3},
                        {85, 67.5f, 2}, {90, 82.5f, 2}, {95, 90.5f, 2}, {100, 100, 1}};
    float x0 = 0, y0 = 0;
    for (int i = 0; i < 8; ++i) {
        const auto &s = d[12 + i];
        EXPECT_EQ((std::vector<float>{s.x1, s.y1, s.x2, s.y2}), (std::vector<float>{x0, y0, ends[i].x, ends[i].y}));
        EXPECT_EQ(s.color, colors(ends[i].cls)) << "segment " << i;
        x0 = ends[i].x;
        y0 = ends[i].y;
    }
}

TEST(PrivacyGraph, MarkersTakeTheirClassAndTheHeightOfThePrivacyGraph) {
    struct Case { int pi; int cls; double height; };
    // The pairs 95/94, 80/79 and 70/69 stand on both sides of each class limit. 79 lies between
    // the curve points 70, 20 and 80, 52: 20 + 9 * 3.2 = 48.8, rounded to 49. An index of 100 is
    // expected at 98, though the curve ends at 100.
    const Case cases[] = {{100, 1, 98}, {95, 1, 91}, {94, 2, 90}, {80, 2, 52}, {79, 3, 49},
                          {70, 3, 20},  {69, 4, 19}, {0, 4, 0}};
    for (const auto &c : cases) {
        const TestMarker m = MarkerFor(c.pi);
        EXPECT_EQ(m.privacyClass, c.cls) << c.pi;
        EXPECT_EQ(m.x, c.pi);
        EXPECT_EQ(m.y, c.height) << c.pi;
        EXPECT_EQ(m.radius, 2);
    }
    // Drawn as a filled circle in the class colour.
    const Constants &k = calyx::test::constants();
    Picture g("PicGraph");
    SetPrivacyScale(g);
    MarkTestPrivacy(g, 72, DefaultClassColors(k));
    ASSERT_EQ(g.drawing().size(), 1u);
    const Primitive &dot = g.drawing()[0];
    EXPECT_EQ(dot.kind, Primitive::Ellipse);
    // 72 is in class 3, and its height is 20 + 2 * 3.2 = 26.4, rounded to 26.
    EXPECT_EQ((std::vector<float>{dot.x1, dot.y1, dot.radius}), (std::vector<float>{72, 26, 2}));
    EXPECT_EQ(dot.fill, FillPattern::Solid);
    EXPECT_EQ(dot.fillColor, kYellow);
    EXPECT_EQ(dot.color, kYellow);
    EXPECT_EQ(g.FillStyle, FillPattern::Transparent);  // the picture's fill is left as it was

    const auto labels = PrivacyScaleLabels(300, 200, 3735, 2835, 900);
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels[0], (PlacedText{180, 3085, " 0"}));
    // The step of 373.5 is not cut to whole twips: 300 + 5 * 373.5 - 120 = 2047.5. The title is:
    // 300 + (3735 - 900) / 2 = 1717.5 becomes 1717.
    EXPECT_EQ(labels[5], (PlacedText{2047.5, 3085, " 50"}));
    EXPECT_EQ(labels[10], (PlacedText{3815, 3085, " 100"}));
    EXPECT_EQ(labels[11], (PlacedText{1717, 3285, "Privacy Index"}));
}

TEST(PrivacyGraph, TestPrivacyIndexHearsTheTestAttenuationAgainstTheMasking) {
    MaskingProgram fx;
    const BandSpectrum source = flatSpectrum(90.0f);
    BandSpectrum received = flatSpectrum(70.0f);
    const BandSpectrum &speech = fx.p.temp.TempMeasSpeech;
    const BandSpectrum masking = flatSpectrum(35.0f);
    // Source less received is 90 - 70 = 20 dB in each band, so the same attenuation is passed to
    // the fixture's own index calculation. The speech is the one the fixture's constructor set.
    const float ai = fx.ai(flatSpectrum(20.0f), speech, masking);
    EXPECT_EQ(TestPrivacyIndex(fx.p.constants, source, received, speech, masking),
              toInteger((1.0f - ai) * 100.0f));
    received = flatSpectrum(10.0f);  // 80 dB of attenuation: no speech is heard
    EXPECT_EQ(TestPrivacyIndex(fx.p.constants, source, received, speech, masking), 100);
}

}  // namespace
}  // namespace calyx::test::masking
