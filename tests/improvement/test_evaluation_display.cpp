// The results display both design windows draw: the scale texts, the privacy grid and curve,
// a condition's bar with its line to the box, the masking and cost bars, and the read-outs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Formats.h"
#include "improvement/EvaluationDisplay.h"
#include "support/SharedConstants.h"

namespace calyx::test {
namespace {

// Picks out the primitives of one kind from a picture's display list and keeps their order, so an
// index into the result is the drawing order within that kind. The tests below rely on this:
// another line or text drawn earlier shifts every later index.
std::vector<Primitive> of(const Picture &p, Primitive::Kind kind) {
    std::vector<Primitive> out;
    for (const Primitive &x : p.drawing())
        if (x.kind == kind) out.push_back(x);
    return out;
}

TEST(EvaluationDisplay, ScaleTextsAndTicksStandBesideTheirPictures) {
    EvaluationDisplay d;
    DrawGraphScales(d);
    const auto texts = of(d.graphBase, Primitive::Text);
    // The title comes first, which leaves eleven labels for 0 to 100 at indexes 1 to 11.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0].text, "Privacy Index");
    // The scale is drawn on the base picture, so its positions are offsets from the edges of the
    // graph placed on it: the title 200 below the bottom edge, the first label 100 left of the
    // left edge, the last 200 left of the right edge.
    EXPECT_FLOAT_EQ(texts[0].y1, static_cast<float>(d.graph.Top + d.graph.Height + 200));
    EXPECT_EQ(texts[1].text, " 0 ");
    EXPECT_FLOAT_EQ(texts[1].x1, static_cast<float>(d.graph.Left - 100));
    EXPECT_EQ(texts[11].text, " 100 ");
    EXPECT_FLOAT_EQ(texts[11].x1, static_cast<float>(d.graph.Left + d.graph.Width - 200));

    const auto ticks = of(d.msBase, Primitive::Line);
    ASSERT_EQ(ticks.size(), 9u);  // 20, 25, ..., 60 dBA
    // Ticks start at the right edge of the masking picture and run upwards: index 0 (20 dBA) at
    // its bottom, index 8 (60 dBA) at its top.
    EXPECT_FLOAT_EQ(ticks[0].x1, static_cast<float>(d.ms.Left + d.ms.Width));
    EXPECT_FLOAT_EQ(ticks[0].y1, static_cast<float>(d.ms.Top + d.ms.Height));
    EXPECT_FLOAT_EQ(ticks[8].y1, static_cast<float>(d.ms.Top));
    EXPECT_EQ(ticks[0].width, 2);
    const auto costTexts = of(d.costBase, Primitive::Text);
    // Eleven texts from -500% to 500% put zero at index 5, and the test expects that one in bold
    // but not its neighbour.
    ASSERT_EQ(costTexts.size(), 11u);
    EXPECT_EQ(costTexts[0].text, "-500%");
    EXPECT_EQ(costTexts[5].text, " 0%");
    EXPECT_TRUE(costTexts[5].bold);
    EXPECT_FALSE(costTexts[6].bold);
    EXPECT_EQ(costTexts[10].text, " 500%");
}

TEST(EvaluationDisplay, GridCurveAndClassColours) {
    EvaluationDisplay d;
    const Constants &c = constants();
    DrawPrivacyGrid(d, c);
    const auto lines = of(d.graph, Primitive::Line);
    // Drawing order decides the indexes used below: three class limits at 0 to 2, nine grid lines
    // at 3 to 11, eight curve segments at 12 to 19. Index 15 is therefore the fourth segment and
    // 19 the last.
    ASSERT_EQ(lines.size(), 3u + 9u + 8u);
    EXPECT_EQ(lines[0].style, LineStyle::Dot);
    EXPECT_FLOAT_EQ(lines[0].y1, 90);
    EXPECT_EQ(lines[1].color, (Rgb{0, 255, 0}));
    EXPECT_EQ(lines[3].color, c.Colors.GridColor);
    // The curve: the segment to (80, 52) yellow, the last one cyan.
    EXPECT_FLOAT_EQ(lines[15].x2, 80);
    EXPECT_EQ(lines[15].color, (Rgb{255, 255, 0}));
    EXPECT_EQ(lines[19].color, (Rgb{0, 255, 255}));
    EXPECT_FLOAT_EQ(lines[19].y2, 100);
}

TEST(EvaluationDisplay, ConditionBarsStandOnThePrivacyHeights) {
    const Constants &c = constants();
    // The indexes sit on both sides of the colour limits: 95 is cyan and 94 green, 70 is yellow
    // and 69 light red.
    struct Case {
        Integer pi, height;
        Rgb color;
    } cases[] = {{100, 98, {0, 255, 255}}, {95, 91, {0, 255, 255}}, {94, 90, {0, 255, 0}},
                 {79, 49, {255, 255, 0}},  {70, 20, {255, 255, 0}}, {69, 19, c.Colors.LightRedColor}};
    for (const Case &k : cases) {
        // A fresh display for each case, since the counts below expect exactly one box and one
        // line.
        EvaluationDisplay d;
        DrawConditionBar(d, c, 5, k.pi);
        const auto boxes = of(d.graph, Primitive::Box);
        ASSERT_EQ(boxes.size(), 1u);
        // The bar is two units wide and centred on the index, so 95 spans 94 to 96; at 100 it
        // reaches 101 and is not clipped.
        EXPECT_FLOAT_EQ(boxes[0].x1, k.pi - 1.0f) << k.pi;
        EXPECT_FLOAT_EQ(boxes[0].x2, k.pi + 1.0f);
        EXPECT_FLOAT_EQ(boxes[0].y1, k.height) << k.pi;
        EXPECT_EQ(boxes[0].color, k.color) << k.pi;
        // The line runs from box 5's lower right corner (rounded graph units) to the bar top.
        const auto lines = of(d.graph, Primitive::Line);
        ASSERT_EQ(lines.size(), 1u);
        const BoxPlace b = ConditionBoxPlace(5);
        EXPECT_FLOAT_EQ(lines[0].x1, std::nearbyint((b.left + b.width) * 100 / d.graph.Width));
        // Box places are measured downwards from the top while the graph's scale runs upwards,
        // hence the subtraction from 100. Both coordinates are rounded to whole graph units.
        EXPECT_FLOAT_EQ(lines[0].y1, std::nearbyint(100 - (b.top + b.height) * 100 / d.graph.Height));
        EXPECT_FLOAT_EQ(lines[0].y2, k.height);
        EXPECT_EQ(lines[0].color, (Rgb{0, 255, 255}));
    }
    EvaluationDisplay d;
    DrawConditionBar(d, c, 1, 80);
    // The line's colour follows the condition, not the privacy class: condition 1 gets green,
    // whereas condition 5 kept cyan for every index above.
    EXPECT_EQ(of(d.graph, Primitive::Line)[0].color, (Rgb{0, 255, 0}));
}

TEST(EvaluationDisplay, ReadoutsOfAConditionAgainstTheDesign) {
    const Constants &c = constants();
    const MaskingLimits limits{45, 48};
    // Conditions count from 1 and the arrays from 0, so condition 3 reads index 2. The levels 45,
    // 48 and 49 fall at the first limit, at the second and just above it, giving green, yellow and
    // light red.
    const Integer pi[3] = {78, 85, 96};
    const Integer ms[3] = {45, 48, 49};
    const Single cost[3] = {1000, 1000, 1250};
    // Condition 1 alone: no change, a cost saving of nothing, the office's own cost.
    Readouts r = ConditionReadouts(c, limits, 1, pi, ms, cost, false, 0);
    EXPECT_EQ(r.DatPI.text, "78");
    EXPECT_EQ(r.DatPI.back, (Rgb{255, 255, 0}));
    EXPECT_EQ(r.DatMS1.text, "45");
    EXPECT_EQ(r.DatMS1.back, (Rgb{0, 255, 0}));
    // With condition 1 selected there is nothing to compare the design with, so the second index
    // read-out stays blank.
    EXPECT_EQ(r.DatNow.text, "");
    EXPECT_EQ(r.LabCost, "Incremental Cost Savings");
    EXPECT_EQ(r.DatCost, "$0.00");
    EXPECT_EQ(r.DatWSCost, "$1,000.00");
    EXPECT_DOUBLE_EQ(r.costPercent, 0.0);
    // Equal cost: savings, a zero bar.
    r = ConditionReadouts(c, limits, 2, pi, ms, cost, false, 0);
    EXPECT_EQ(r.DatNow.text, "85");
    EXPECT_EQ(r.DatMS.back, (Rgb{255, 255, 0}));  // at the unacceptable limit: marginal
    EXPECT_EQ(r.LabCost, "Incremental Cost Savings");
    r = ConditionReadouts(c, limits, 3, pi, ms, cost, false, 0);
    EXPECT_EQ(r.DatMS.back, c.Colors.LightRedColor);
    EXPECT_EQ(r.LabCost, "Incremental Cost Addition");
    EXPECT_EQ(r.DatCost, "$250.00");
    // Percent of the design's cost: (1250 - 1000) / 1000 is 25.
    EXPECT_DOUBLE_EQ(r.costPercent, 25.0);
    EXPECT_EQ(r.costColor, c.Colors.LightRedColor);
    // The improvement window shows the design's cost and the last configuration's.
    r = ConditionReadouts(c, limits, 2, pi, ms, cost, true, 3);
    EXPECT_EQ(r.DatOrigCost, "$1,000.00");
    // Condition 2 is selected, yet the cost shown is that of configuration 3, the last one passed
    // in; condition 2 itself costs 1,000.
    EXPECT_EQ(r.DatWSCost, "$1,250.00");
    // A design without cost shows no percent change.
    const Single free[2] = {0, 300};
    // The percentage is taken of the design's cost, here 0, so the added 300 has no ratio and the
    // bar stays at zero.
    r = ConditionReadouts(c, limits, 2, pi, ms, free, false, 0);
    EXPECT_DOUBLE_EQ(r.costPercent, 0.0);
    // A level of 0 shows nothing.
    const Integer none[1] = {0};
    EXPECT_EQ(ConditionReadouts(c, limits, 1, pi, none, cost, false, 0).DatMS1.text, "");
}

TEST(EvaluationDisplay, DrawingAConditionFillsTheBarsAndClearingEmptiesThem) {
    const Constants &c = constants();
    EvaluationDisplay d;
    const Integer pi[2] = {78, 85};
    const Integer ms[2] = {45, 50};
    const Single cost[2] = {1000, 900};
    Readouts r = DrawConditionData(d, c, {45, 48}, 2, pi, ms, cost, false, 0);
    ASSERT_EQ(of(d.ms1, Primitive::Box).size(), 1u);
    EXPECT_FLOAT_EQ(of(d.ms1, Primitive::Box)[0].y1, 45);
    EXPECT_FLOAT_EQ(of(d.ms, Primitive::Box)[0].y1, 50);
    // A cheaper condition gives a negative bar: (900 - 1000) / 1000 is -10 percent.
    EXPECT_FLOAT_EQ(of(d.cost, Primitive::Box)[0].y1, -10);
    // One bar for the design and one for condition 2.
    EXPECT_EQ(of(d.graph, Primitive::Box).size(), 2u);
    ClearReadouts(d, r, true);
    EXPECT_TRUE(d.ms.drawing().empty());
    EXPECT_TRUE(d.cost.drawing().empty());
    // Clearing empties the selected condition's masking bar and the cost bar, but the design's own
    // masking bar stays.
    EXPECT_FALSE(d.ms1.drawing().empty());
    EXPECT_EQ(r.DatNow.text, "");
    EXPECT_EQ(r.DatNow.back, (Rgb{255, 255, 255}));
    EXPECT_EQ(r.DatWSCost, "");
    EXPECT_EQ(ConditionBoxPlace(1).top, 0);
    // Boxes 2 to 13 go from 240 to 2220, eleven steps averaging 180; box 14 is checked by its left
    // edge because it stands in a column further right.
    EXPECT_EQ(ConditionBoxPlace(2).top, 240);
    EXPECT_EQ(ConditionBoxPlace(13).top, 2220);
    EXPECT_EQ(ConditionBoxPlace(14).left, 1800);
    EXPECT_EQ(ConditionBoxPlace(20).top, 1500);
}

}  // namespace
}  // namespace calyx::test
