// The band graph: its grid lines and the texts around it for the layouts the windows use,
// degenerate ranges included; its curves; the band under the pointer; and what it records
// into a picture.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "officedraw/BandGraph.h"
#include "support/SharedConstants.h"

namespace calyx {
// Readable failures for whole-vector comparisons.
void PrintTo(const GraphLine &l, std::ostream *os) {
    *os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") w" << l.width;
}
// GoogleTest finds these printers by argument-dependent lookup, so they have to stand in the
// namespace of the types they print. The quotes make the leading blank of a number such as " 20"
// visible in a failure.
void PrintTo(const AxisText &t, std::ostream *os) { *os << "{" << t.x << ", " << t.y << ", \"" << t.text << "\"}"; }
}  // namespace calyx

using namespace calyx;
using calyx::test::constants;

namespace {

const Rgb kGrid{192, 192, 192};
// Compares unequal even to itself, so a case built on it has to expect an empty result or a fixed
// band, not a line or text that carries the value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The defaults leave the two edge bands, 22 and 39, without a line: band lines run from 23 to 38.
// The colour is always kGrid, which expectedGrid relies on.
BandGrid grid(double bottom, double top, double step = 10, int firstBand = 23, int lastBand = 38, bool bandsFirst = false) {
    BandGrid g;
    g.bottom = bottom;
    g.top = top;
    g.step = step;
    g.firstBandLine = firstBand;
    g.lastBandLine = lastBand;
    g.color = kGrid;
    g.bandLinesFirst = bandsFirst;
    return g;
}

// Builds the expected lines from levels written out by hand, so the level arithmetic under test is
// not repeated here. Level lines cross the whole graph from band 22 to 39; band lines run from
// bottom to top as given, also when bottom is the larger.
std::vector<GraphLine> expectedGrid(const std::vector<double> &levels, int firstBand, int lastBand, double bottom,
                                    double top, bool bandsFirst) {
    std::vector<GraphLine> lv, bd;
    for (double y : levels) lv.push_back({22, y, 39, y, kGrid, 1});
    // Every third band is drawn 2 wide: of 23 to 38 these are 24, 27, 30, 33 and 36.
    for (int b = firstBand; b <= lastBand; ++b) bd.push_back({double(b), bottom, double(b), top, kGrid, b % 3 == 0 ? 2 : 1});
    // The order of the two groups is part of the result, because the vectors are compared element
    // by element. Both names are references to the local vectors, so the return copies the joined
    // one out.
    auto &first = bandsFirst ? bd : lv;
    auto &second = bandsFirst ? lv : bd;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// The levels at the bottom and top edges get no line, so 0..60 by 10 gives 10 to 50. The range
// 0..65 holds six whole steps and expects the same five lines, with none at 60. A step that is
// zero, negative or tiny loses the level lines but keeps the band lines; a range without height,
// or with a top that is not a number, gives nothing.
TEST(BandGraphGrid, LevelAndBandLinesForEachRange) {
    struct Case {
        const char *what;
        BandGrid grid;
        std::vector<double> levels;  // expected level lines
        bool bandLines;              // band lines expected (from bottom to top)
    } cases[] = {
        {"review attenuation 0..60", grid(0, 60), {10, 20, 30, 40, 50}, true},
        {"tuning 20..60", grid(20, 60), {30, 40, 50}, true},
        {"sound attenuation, bands 22..39", grid(0, 60, 10, 22, 39), {10, 20, 30, 40, 50}, true},
        {"preview 0..70, band lines first", grid(0, 70, 10, 23, 38, true), {10, 20, 30, 40, 50, 60}, true},
        {"range not a multiple of the step", grid(0, 65), {10, 20, 30, 40, 50}, true},
        {"one step: no level line", grid(50, 60), {}, true},
        {"no height: nothing", grid(40, 40), {}, false},
        {"no step", grid(0, 60, 0), {}, true},
        {"negative step", grid(0, 60, -10), {}, true},
        {"upside down: band lines only", grid(60, 0), {}, true},
        {"step too small to draw", grid(0, 60, 1e-4), {}, true},
        {"top not a number", grid(0, kNaN), {}, false},
    };
    for (const auto &c : cases) {
        const auto want = c.bandLines ? expectedGrid(c.levels, c.grid.firstBandLine, c.grid.lastBandLine, c.grid.bottom,
                                                     c.grid.top, c.grid.bandLinesFirst)
                                      : std::vector<GraphLine>{};
        EXPECT_EQ(bandGridLines(c.grid), want) << c.what;
    }
}

// Eighteen bands make 17 segments. The loss 60 - b differs at each band, so a curve shifted by one
// band would show in the end points: 38 at band 22, 21 at band 39.
TEST(BandGraphCurves, OneSegmentPerBandWithThePen) {
    BandLoss s;
    for (int b = 22; b <= 39; ++b) s(b) = static_cast<float>(60 - b);
    const auto lines = curveLines({s, Rgb{255, 255, 0}, 2, LineStyle::Dash});
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front(), (GraphLine{22, 38, 23, 37, Rgb{255, 255, 0}, 2, LineStyle::Dash}));
    EXPECT_EQ(lines.back(), (GraphLine{38, 22, 39, 21, Rgb{255, 255, 0}, 2, LineStyle::Dash}));
    // Each segment starts where the one before it ended, so the curve has no gaps.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x1, lines[i - 1].x2);
        EXPECT_EQ(lines[i].y1, lines[i - 1].y2);
    }
}

TEST(BandGraphAxes, TextsOfEachWindowsLayout) {
    const Constants &c = constants();
    // A fixed text width in place of a real font measure, so the centred title has an exact
    // expected position.
    const auto width600 = [](const std::string &) { return 600.0; };

    // Review: numbers with the sign's blank 300 left and 80 above their level; frequencies
    // 150 left of their band, 100 under the graph; "Frequency" centred 300 under it.
    {
        const auto t = bandAxisTexts(BandAxisLayout{}, grid(20, 60), c, 3720, 3195, 3132, 1752, width600);
        // The texts come as level numbers from the bottom up, then six frequencies, then the
        // title; the indices below depend on that order.
        ASSERT_EQ(t.size(), 5u + 6u + 1u);
        EXPECT_EQ(t[0], (AxisText{3420, 3195 + 1752 - 80, " 20"}));
        EXPECT_EQ(t[1], (AxisText{3420, 3195 + 1752 - 1752 / 4.0 - 80, " 30"}));
        EXPECT_EQ(t[4], (AxisText{3420, 3195 - 80, " 60"}));
        // A band is 3132 / 18 = 174 twips wide here. 250 Hz is band 24, two bands right of 22, so
        // its text starts at 3720 + 348 - 150 = 3918.
        EXPECT_EQ(t[5], (AxisText{3720 + 2 * 174 - 150, 3195 + 1752 + 100, " 250"}));
        EXPECT_EQ(t[10], (AxisText{3720 + 17 * 174 - 150, 3195 + 1752 + 100, " 8000"}));
        // Centring leaves (3132 - 600) / 2 = 1266 on each side of the title, which puts it at
        // 4986.
        EXPECT_EQ(t[11], (AxisText{3720 + (3132 - 600) / 2, 3195 + 1752 + 300, "Frequency"}));
    }
    // Sound attenuation: "#0" numbers 200 left, stepped by whole twips from 100 above the
    // lower edge; frequencies 80 (100 from 1000 Hz) left of their band, 50 under the graph;
    // "Frequency" 450 left of the middle, 200 under it.
    {
        BandAxisLayout a;
        a.levelX = -200;
        a.levelY = -100;
        a.levelsInWholeTwips = true;
        a.levelNumbers = AxisNumbers::Plain;
        a.frequencyX = -80;
        a.frequencyXFrom1000 = -100;
        a.frequencyY = 50;
        a.titleCentredOnText = false;
        a.titleX = -450;
        a.titleY = 200;
        // A height of 1801 tells whole-twip stepping from exact stepping: six steps of 300 put
        // "60" at 501, where exact steps of 300.17 would end at 500.
        const auto t = bandAxisTexts(a, grid(0, 60), c, 4000, 600, 3000, 1801, width600);
        ASSERT_EQ(t.size(), 7u + 6u + 1u);
        // d = (10 x 1801) \ 60 = 300; e = 600 + 1801 - 100.
        for (int i = 0; i <= 6; ++i) EXPECT_EQ(t[i], (AxisText{3800, 2301.0 - i * 300, std::to_string(10 * i)})) << i;
        // The band width is cut to whole twips as well: 3000 / 18 = 166.67 becomes 166.
        EXPECT_EQ(t[7], (AxisText{4000 + 2 * 166 - 80, 2451, " 250"}));
        // 1000 Hz is band 30, eight bands right of 22, and the first frequency to take the wider
        // offset of 100.
        EXPECT_EQ(t[9], (AxisText{4000 + 8 * 166 - 100, 2451, " 1000"}));
        EXPECT_EQ(t[13], (AxisText{4000 + 1500 - 450, 2601, "Frequency"}));
    }
    // Masking preview: 0..70 dB, bands by W \ 17, frequencies 120 (200) left of their band.
    {
        BandAxisLayout a;
        a.levelY = -100;
        a.levelsInWholeTwips = true;
        a.levelNumbers = AxisNumbers::Plain;
        a.bandDivisor = 17;
        a.frequencyX = -120;
        a.frequencyXFrom1000 = -200;
        a.frequencyY = 50;
        a.titleCentredOnText = false;
        a.titleX = -450;
        a.titleY = 200;
        const auto t = bandAxisTexts(a, grid(0, 70), c, 240, 120, 2772, 2172, width600);
        ASSERT_EQ(t.size(), 8u + 6u + 1u);
        // levelX is left at its default of -300, hence 240 - 300 = -60. The base is 120 + 2172 -
        // 100 = 2192.
        EXPECT_EQ(t[7], (AxisText{-60, 2192 - 7 * 310, "70"}));  // d = 21720 \ 70 = 310
        EXPECT_EQ(t[8], (AxisText{240 + 2 * 163 - 120, 2342, " 250"}));
        EXPECT_EQ(t[11], (AxisText{240 + 11 * 163 - 200, 2342, " 2000"}));
        EXPECT_EQ(t[14], (AxisText{240 + 1386 - 450, 2492, "Frequency"}));
    }
}

// Whatever the range, the six frequencies and the title remain. The level numbers shrink to the
// bottom one when no stepping is possible, and to none when the bottom is not a number.
TEST(BandGraphAxes, DegenerateRangesAndSizes) {
    const Constants &c = constants();
    struct Case {
        const char *what;
        BandGrid grid;
        bool wholeTwips;
        std::vector<AxisText> levels;  // the level numbers expected
    } cases[] = {
        {"no height: the bottom number on the lower edge", grid(40, 40), false, {{-300, 1000 - 80, " 40"}}},
        {"no height, whole twips", grid(40, 40), true, {{-300, 1000 - 80, " 40"}}},
        {"no step", grid(0, 60, 0), false, {{-300, 920, " 0"}}},
        {"upside down", grid(60, 0), false, {{-300, 920, " 60"}}},
        {"step too small to write", grid(0, 60, 1e-4), false, {{-300, 920, " 0"}}},
        {"bottom not a number", grid(kNaN, 60), false, {}},
    };
    for (const auto &k : cases) {
        BandAxisLayout a;
        a.levelsInWholeTwips = k.wholeTwips;
        const auto t = bandAxisTexts(a, k.grid, c, 0, 0, 1000, 1000, nullptr);
        ASSERT_EQ(t.size(), k.levels.size() + 7u) << k.what;
        EXPECT_EQ(std::vector<AxisText>(t.begin(), t.begin() + static_cast<long>(k.levels.size())), k.levels) << k.what;
    }
    // A graph without width puts every frequency at its offset; without a measure the title
    // counts as no width.
    const auto t = bandAxisTexts(BandAxisLayout{}, grid(0, 60), c, 100, 0, 0, 0, nullptr);
    // Seven level numbers, 0 to 60, come first, so 7 to 12 are the frequencies; with bands of no
    // width each stands at 100 - 150 = -50.
    for (std::size_t i = 7; i < 13; ++i) EXPECT_EQ(t[i].x, -50) << t[i].text;
    EXPECT_EQ(t.back(), (AxisText{100, 300, "Frequency"}));
}

TEST(BandGraphReadout, NearestBandKeptOnTheGraph) {
    // 22.5 going to 23 shows that halves round up; rounding to the even number would give 22.
    // Positions beyond the graph are held to 22 or 39, infinity included, and one that is not a
    // number gives 22.
    const std::pair<double, int> bands[] = {
        {22.49, 22}, {22.5, 23}, {29.5, 30}, {30.0, 30}, {38.7, 39}, {10, 22}, {45, 39},
        {-1e300, 22}, {1e300, 39}, {kNaN, 22}, {std::numeric_limits<double>::infinity(), 39},
    };
    for (const auto &[x, b] : bands) EXPECT_EQ(bandUnder(x), b) << x;
    // The readout starts no further right than band 37 unless the second argument allows more, as
    // 39 does below.
    const std::pair<int, int> lefts[] = {{22, 22}, {30, 30}, {37, 37}, {38, 37}, {39, 37}};
    for (const auto &[b, left] : lefts) EXPECT_EQ(readoutLeft(b), left) << b;
    EXPECT_EQ(readoutLeft(39, 39), 39);
}

TEST(BandGraphDrawing, ScaleGridThenCurvesInTheRecord) {
    BandGraph g;
    g.grid = grid(20, 60);
    BandLoss a, b;
    a.fill(40);
    b.fill(30);
    g.addCurve(a, Rgb{255, 0, 0}, 2);
    g.addCurve(b, Rgb{0, 255, 0}, 1, LineStyle::Dot);
    Picture pic("PicTune");
    // A pen of 3 and a box already in the record show that draw clears what was there and sets its
    // own widths.
    pic.DrawWidth = 3;
    pic.box(0, 0, 1, 1, Rgb{});
    const auto clears = pic.clearCount();
    g.draw(pic);

    // The height is negative because values grow upward: the top edge is 60, and 40 below it lies
    // 20.
    EXPECT_EQ(pic.scale(), (PictureScale{22, 60, 17, -40}));
    EXPECT_EQ(pic.clearCount(), clears + 1);
    const auto &rec = pic.drawing();
    // Three level lines, 16 band lines and two curves of 17 segments: the first curve starts at
    // record 19, the second at 36.
    ASSERT_EQ(rec.size(), 3u + 16u + 17u + 17u);
    const auto gridLines = bandGridLines(g.grid);
    for (std::size_t i = 0; i < gridLines.size(); ++i) {
        EXPECT_EQ(rec[i].kind, Primitive::Line);
        EXPECT_EQ(rec[i].width, gridLines[i].width) << i;
        EXPECT_EQ(rec[i].color, kGrid);
        EXPECT_EQ(rec[i].y1, static_cast<float>(gridLines[i].y1));
    }
    EXPECT_EQ(rec[19].color, (Rgb{255, 0, 0}));
    EXPECT_EQ(rec[19].width, 2);
    EXPECT_EQ(rec[19].y1, 40);
    EXPECT_EQ(rec[36].color, (Rgb{0, 255, 0}));
    EXPECT_EQ(rec[36].style, LineStyle::Dot);
    EXPECT_EQ(rec.back().x2, 39);
    // The last curve was dotted and the pen came in at 3, yet draw leaves a solid pen of width 1
    // behind.
    EXPECT_EQ(pic.DrawWidth, 1);
    EXPECT_EQ(pic.DrawStyle, LineStyle::Solid);

    g.clearCurves();
    // Erasing removes the grid lines too but keeps the scale, so positions on the empty graph
    // still convert to bands.
    g.erase(pic);
    EXPECT_TRUE(pic.drawing().empty());
    EXPECT_EQ(pic.scale(), (PictureScale{22, 60, 17, -40}));
}

// Texts around a graph go onto a transparent surface laid out in twips of what it covers.
TEST(BandGraphDrawing, AxisTextsPrintedOnATwipsSurface) {
    Picture surface("Surface");
    setTwipsSurface(surface, 9600, 7800);
    EXPECT_EQ(surface.scale(), (PictureScale{0, 0, 9600, 7800}));
    EXPECT_EQ(surface.LayoutWidthTwips, 9600);
    EXPECT_EQ(surface.LayoutHeightTwips, 7800);
    EXPECT_FALSE(surface.Opaque);
    printTexts(surface, {{300, 2200, "0"}, {1520, 2350, "1000"}});
    const auto &rec = surface.drawing();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[1].kind, Primitive::Text);
    EXPECT_EQ(rec[1].x1, 1520);
    EXPECT_EQ(rec[1].y1, 2350);
    EXPECT_EQ(rec[1].text, "1000");
}
