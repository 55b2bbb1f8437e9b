// What the benefit/cost window shows, without a screen: privacy classes, the graph's grid and
// bars, the cost table, the pie charts, the voice sample of a privacy index and the texts.

#include <gtest/gtest.h>

#include <string>

#include "analyses/BenefitCostModel.h"
#include "metrics/PrivacyGraph.h"

namespace calyx::test::costradius {
namespace {

using namespace calyx::cost;

// Arguments follow the condition order Open, panels, carpet, ceiling, masking. The array is
// 1-based, so p(1) is the index before any treatment, from which the gains are counted.
IndexedArray<Integer, 1, 5> pis(Integer a, Integer b, Integer c, Integer d, Integer e) {
    IndexedArray<Integer, 1, 5> p;
    p(1) = a; p(2) = b; p(3) = c; p(4) = d; p(5) = e;
    return p;
}
// Takes four prices for conditions 2 to 5. Slot 1 is fixed at 0 because Open adds no treatment.
ConditionPrices prices(Single b, Single c, Single d, Single e) {
    ConditionPrices p;
    p(1) = 0; p(2) = b; p(3) = c; p(4) = d; p(5) = e;
    return p;
}

// Each class limit is tried from both sides: 95, 80 and 70 are the lowest indexes of classes 1, 2
// and 3, and one point less falls into the next class.
TEST(BenefitCostClasses, PrivacyClassOfAnIndex) {
    struct Case { int PI, cls; } cases[] = {
        {100, 1}, {95, 1}, {94, 2}, {80, 2}, {79, 3}, {70, 3}, {69, 4}, {0, 4},
    };
    for (const auto &c : cases) EXPECT_EQ(PrivacyClass(c.PI), c.cls) << c.PI;
    Palette palette;
    // The only palette entry set here. Colour 4 must come back with exactly this value, which ties
    // it to the palette.
    palette.LightRedColor = Rgb{255, 140, 140};
    const auto colours = PrivacyColors(palette);
    EXPECT_EQ(colours(1), (Rgb{0, 255, 255}));
    EXPECT_EQ(colours(2), (Rgb{0, 255, 0}));
    EXPECT_EQ(colours(3), (Rgb{255, 255, 0}));
    EXPECT_EQ(colours(4), (Rgb{255, 140, 140}));
    // Entry 5 belongs to no privacy class, as the cases above give classes 1 to 4 only.
    EXPECT_EQ(colours(5), (Rgb{255, 255, 255}));
}

TEST(BenefitCostGraph, GridAndReferenceCurve) {
    const auto lines = privacyGrid();
    // The order of the list matters: class limits at 0 to 2, grid lines at 3 to 11, curve pieces
    // from 12. The loops below index by these offsets, so a wrong size must stop the test here.
    ASSERT_EQ(lines.size(), 3u + 9u + 8u);
    // Class limits, dotted, in the colours of the classes above them.
    const float limits[3] = {90, 52, 20};
    // The limits are graph heights, not indexes. Index 95, the lowest of class 1, is drawn at
    // height 91, just above the first limit of 90.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(lines[k].dotted);
        EXPECT_EQ(lines[k].y1, limits[k]);
        EXPECT_EQ(lines[k].y2, limits[k]);
        EXPECT_EQ(lines[k].colour, k + 1);
        EXPECT_EQ(lines[k].x1, 0);
        EXPECT_EQ(lines[k].x2, 100);
    }
    // These lines start at x = 10, 20 and so on to 90, so the edges at 0 and 100 get no grid line.
    for (int k = 0; k < 9; ++k) {
        const auto &g = lines[static_cast<size_t>(3 + k)];
        EXPECT_EQ(g.x1, 10.0f * (k + 1));
        EXPECT_EQ(g.colour, 0) << "grid colour";
        EXPECT_FALSE(g.dotted);
    }
    // The curve is one chain from (0, 0) to (100, 100).
    const int colours[8] = {4, 4, 4, 3, 2, 2, 2, 1};
    // Holds the end of the previous piece. The comparison is exact, so neighbouring pieces must
    // share the very same point and a gap of any size fails.
    float x = 0, y = 0;
    for (int k = 0; k < 8; ++k) {
        const auto &s = lines[static_cast<size_t>(12 + k)];
        EXPECT_EQ(s.x1, x);
        EXPECT_EQ(s.y1, y);
        // Colours run from class 4 at the low end of the curve to class 1 at its top, and may not
        // follow the limits in any other order.
        EXPECT_EQ(s.colour, colours[k]) << k;
        x = s.x2;
        y = s.y2;
    }
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

// A bar takes its class colour from the index, while its leader line takes position and colour
// from the caption of its condition. For condition 1 the corner 1392 of 3972 gives x = 35, and
// 1392 of 3315 gives 42 from the top, so y = 100 - 42 = 58. Leader colours 1, 4, 3, 2 for
// conditions 2 to 5 are also the wedge colours expected of the pies.
TEST(BenefitCostGraph, ConditionBars) {
    struct Case {
        int condition;
        int16_t PI;
        int classColour;
        float leaderX, leaderY;
        int leaderColour;
        const char *tip;
    } cases[] = {
        // Caption "Open": right edge 1392 of 3972 twips, bottom 1392 of 3315.
        {1, 72, 3, 35, 58, 5, "Privacy Index= 72 Click to hear voice sample."},
        {2, 95, 1, 41, 67, 1, "Privacy Index= 95 Click to hear voice sample."},
        {3, 80, 2, 47, 74, 4, "Privacy Index= 80 Click to hear voice sample."},
        {4, 0, 4, 56, 81, 3, "Privacy Index= 0 Click to hear voice sample."},
        {5, 100, 1, 67, 88, 2, "Privacy Index= 100 Click to hear voice sample."},
    };
    for (const auto &c : cases) {
        const ConditionBar bar = conditionBar(c.condition, c.PI);
        const int16_t h = GetPrivacyHeight(c.PI);
        EXPECT_EQ(bar.height, h);
        EXPECT_EQ(bar.classColour, c.classColour) << c.PI;
        // The bar is two units wide around the index and is not clipped to the graph: index 0
        // gives -1 to 1, index 100 gives 99 to 101.
        EXPECT_EQ(bar.x1, c.PI - 1);
        EXPECT_EQ(bar.x2, c.PI + 1);
        EXPECT_EQ(bar.y1, h);
        EXPECT_EQ(bar.y2, 0);
        EXPECT_EQ(bar.leaderX, c.leaderX) << c.condition;
        EXPECT_EQ(bar.leaderY, c.leaderY) << c.condition;
        EXPECT_EQ(bar.leaderColour, c.leaderColour) << c.condition;
        EXPECT_EQ(bar.toolTip, c.tip);
    }
    // Fixed heights, because the loop above takes its expected height from GetPrivacyHeight and
    // would not notice a change in that function.
    EXPECT_EQ(conditionBar(1, 99).height, 98);
    EXPECT_EQ(conditionBar(1, 95).height, 91);
}

TEST(BenefitCostTable, GainsCostsAndCostPerPrivacyPoint) {
    using PerPI = CostRow::PerPI;
    // The same cumulative costs serve all cases although the prices differ: the table must pass
    // them through and not work them out from the prices.
    IndexedArray<Single, 1, 5> cum;
    cum(1) = 0; cum(2) = 832; cum(3) = 1216; cum(4) = 1472; cum(5) = 1664;
    struct Case {
        const char *name;
        IndexedArray<Integer, 1, 5> PI;
        ConditionPrices price;
        int gain[6];
        PerPI per[6];
        Single value[6];
    } cases[] = {
        {"every treatment gains", pis(40, 60, 62, 70, 90), prices(6.5f, 3, 2, 1.5f),
         {0, 20, 2, 8, 20, 50},
         {PerPI::Empty, PerPI::Value, PerPI::Value, PerPI::Value, PerPI::Value, PerPI::Average},
         {0, 0.325f, 1.5f, 0.25f, 0.075f, 13.0f / 50}},
        {"carpet gains nothing, masking loses", pis(40, 60, 60, 70, 65), prices(6.5f, 0, 2, 1.5f),
         {0, 20, 0, 10, -5, 25},
         {PerPI::Empty, PerPI::Value, PerPI::High, PerPI::Value, PerPI::High, PerPI::Average},
         {0, 0.325f, 0, 0.2f, 0, 10.0f / 25}},
        {"no gain from open to masking", pis(60, 60, 60, 60, 60), prices(1, 1, 1, 1),
         {0, 0, 0, 0, 0, 0},
         {PerPI::Empty, PerPI::High, PerPI::High, PerPI::High, PerPI::High, PerPI::High},
         {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const CostTable t = FillCostTable(c.PI, cum, c.price);
        EXPECT_FALSE(t(1).showGain) << c.name;
        EXPECT_FALSE(t(1).showPerSqFt) << c.name;
        EXPECT_TRUE(t(1).showCumCost) << c.name;
        EXPECT_FALSE(t(6).showCumCost) << c.name << ": no cumulative cost in the totals";
        // Row 6 holds the totals. Its gain is masking minus Open, so losses count: 20 + 0 + 10 - 5
        // = 25 in the second case. Its average is the sum of the prices over that gain, 10 / 25,
        // and turns to High when the total gain is 0.
        for (int r = 2; r <= 6; ++r) {
            EXPECT_EQ(t(r).gain, c.gain[r - 1]) << c.name << " row " << r;
            EXPECT_EQ(t(r).perPI, c.per[r - 1]) << c.name << " row " << r;
            EXPECT_FLOAT_EQ(t(r).perPIValue, c.value[r - 1]) << c.name << " row " << r;
        }
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(t(r).cumCost, cum(r));
        EXPECT_FLOAT_EQ(t(6).perSqFt, c.price(2) + c.price(3) + c.price(4) + c.price(5));
    }
}

// Each wedge ends at the running sum of the prices over their total. With 6.5, 3, 2 and 1.5 the
// total is 13, so panels end at half the circle and carpet at 9.5 / 13 of it.
TEST(BenefitCostPies, CostWedgesShareTheWholePie) {
    const PieCharts p = pieCharts(pis(40, 60, 62, 70, 90), prices(6.5f, 3, 2, 1.5f));
    ASSERT_EQ(p.costWedges.size(), 4u);
    // The short value of pi is part of the expected result. EXPECT_DOUBLE_EQ allows only a few
    // units in the last place, so a more exact pi on either side would fail.
    const double twoPi = 2 * 3.14159;
    const double ends[4] = {twoPi * 6.5 / 13, twoPi * 9.5 / 13, twoPi * 11.5 / 13, twoPi};
    const int colours[4] = {1, 4, 3, 2};
    double start = 0.001;  // the first wedge never starts at exactly 0
    for (int k = 0; k < 4; ++k) {
        const auto &w = p.costWedges[static_cast<size_t>(k)];
        EXPECT_DOUBLE_EQ(w.start, start) << k;
        EXPECT_DOUBLE_EQ(w.end, ends[k]) << k;
        EXPECT_EQ(w.colour, colours[k]);
        EXPECT_EQ(w.cx, 6800);
        EXPECT_EQ(w.cy, 1000);
        // The next wedge must begin where this one ended, which leaves neither gap nor overlap.
        start = w.end;
    }

    // A free treatment keeps its wedge, with equal start and end.
    const PieCharts freeCarpet = pieCharts(pis(40, 60, 62, 70, 90), prices(6.5f, 0, 2, 1.5f));
    ASSERT_EQ(freeCarpet.costWedges.size(), 4u);
    EXPECT_EQ(freeCarpet.costWedges[1].start, freeCarpet.costWedges[1].end);

    // Every price 0: the whole pie without wedges, and no division by zero.
    const PieCharts free = pieCharts(pis(40, 60, 62, 70, 90), prices(0, 0, 0, 0));
    EXPECT_TRUE(free.costWedges.empty());
}

TEST(BenefitCostPies, BenefitWedgesOfTheConditionsThatGained) {
    const double twoPi = 2 * 3.14159;
    // An index is a share of the circle in hundredths, so 40 stands at 0.4 of a turn. Panels run
    // from 0.4 to 0.6, ceiling from 0.6 to 0.7, masking from 0.7 to 0.9.
    const PieCharts p = pieCharts(pis(40, 60, 60, 70, 90), prices(1, 1, 1, 1));
    ASSERT_EQ(p.benefitSide.size(), 11u);
    // The side of the pie is eleven arcs, each 10 lower than the last, from 2800 to 2900. All span
    // the whole gain from Open to masking, without regard to the single treatments.
    for (size_t k = 0; k < 11; ++k) {
        EXPECT_EQ(p.benefitSide[k].cy, 2800 + 10.0 * static_cast<double>(k));
        EXPECT_DOUBLE_EQ(p.benefitSide[k].start, twoPi * 0.4);
        EXPECT_DOUBLE_EQ(p.benefitSide[k].end, twoPi * 0.9);
        EXPECT_EQ(p.benefitSide[k].colour, 0);
    }
    ASSERT_EQ(p.benefitWedges.size(), 3u) << "\"Add Carpet\" gained nothing";
    EXPECT_EQ(p.benefitWedges[0].colour, 1);
    EXPECT_EQ(p.benefitWedges[1].colour, 3);
    EXPECT_EQ(p.benefitWedges[2].colour, 2);
    // With the carpet left out, position 1 holds the ceiling. Use the colour, not the position, to
    // tell which treatment a wedge stands for.
    EXPECT_DOUBLE_EQ(p.benefitWedges[1].start, twoPi * 0.6);
    EXPECT_DOUBLE_EQ(p.benefitWedges[1].end, twoPi * 0.7);

    // "Open" at 0 starts the pie a thousandth off 0; a condition that stays at 0 gained
    // nothing and has no wedge (not a wedge from 0.001 round to 0).
    const PieCharts zero = pieCharts(pis(0, 0, 10, 10, 30), prices(1, 1, 1, 1));
    EXPECT_DOUBLE_EQ(zero.benefitSide[0].start, 0.001);
    // Only carpet (0 to 10) and masking (10 to 30) gained here, so the first wedge carries the
    // carpet's colour 4.
    ASSERT_EQ(zero.benefitWedges.size(), 2u);
    EXPECT_DOUBLE_EQ(zero.benefitWedges[0].start, 0.001);
    EXPECT_DOUBLE_EQ(zero.benefitWedges[0].end, twoPi * 0.1);
    EXPECT_EQ(zero.benefitWedges[0].colour, 4);

    // No gain at all: no benefit pie.
    const PieCharts none = pieCharts(pis(0, 0, 0, 0, 0), prices(1, 1, 1, 1));
    EXPECT_TRUE(none.benefitSide.empty());
    EXPECT_TRUE(none.benefitWedges.empty());
}

TEST(BenefitCostTexts, VoiceSamplesCaptionAndDefinitions) {
    struct Case { int PI; const char *file; } cases[] = {
        {0, "PI0060.WAV"},  {59, "PI0060.WAV"}, {60, "PI6070.WAV"},  {79, "PI7080.WAV"},
        {84, "PI8085.WAV"}, {85, "PI8590.WAV"}, {94, "PI9095.WAV"},  {95, "PI95100.WAV"},
        {100, "PI95100.WAV"},
    };
    // An index on a limit belongs to the upper sample: 59 still plays PI0060.WAV but 60 plays
    // PI6070.WAV. The last sample includes 100 itself.
    for (const auto &c : cases) EXPECT_EQ(voiceSampleFile(c.PI), c.file) << c.PI;

    EXPECT_EQ(costCaption("Acme", "OFFICE.DSG"),
              "BENEFIT/COST COMPARISON FOR Acme  Current File: OFFICE.DSG");
    // An empty file name is shown as NONE.
    EXPECT_EQ(costCaption("Acme", ""), "BENEFIT/COST COMPARISON FOR Acme  Current File: NONE");

    EXPECT_EQ(definitionFrameHeight(std::string(260, 'x')), 2180);
    EXPECT_EQ(definitionFrameHeight(std::string(49, 'x')), 780);
    EXPECT_EQ(privacyClassDefinition(2).substr(0, 15), "Normal Privacy ");
    EXPECT_NE(privacyClassDefinition(4).find("communciation"), std::string::npos);
    // The two blanks after the full stop are part of the expected text, so reflowing it to a
    // single blank fails here.
    EXPECT_NE(privacyClassDefinition(2).find("tasks.  This"), std::string::npos);
}

}  // namespace
}  // namespace calyx::test::costradius
