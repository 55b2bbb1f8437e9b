// The default-spectra editor without a screen: the kinds, band 21, band entries, ratings,
// the Done check, the fits to a target rating, and the graphs of both spectrum editors.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/Formats.h"
#include "databases/MaskSpectraModel.h"
#include "databases/ShapeEditorModel.h"
#include "databases/SpectrumGraphs.h"
#include "metrics/Contour.h"
#include "support/FakeUi.h"
#include "support/SharedConstants.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

// Parses the file anew on each call and returns it by value, so a test can alter its table without
// touching another's. Tests that expect fixed texts, such as "24" and "0.30" for band 22, depend
// on the contents of this file.
DefaultShapes shippedShapes() {
    return readDefaultSpectra(readWholeFile(test::shippedDataFolder() + "/DEFSPEC.DAT"));
}

// Fills bands 22 to 39 and leaves band 21 as the constructor made it. A test that needs band 21
// has to set it itself.
BandSpectrum flat(float v) {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = v;
    return s;
}

}  // namespace

TEST(ShapeKinds, WordsOfEachKind) {
    EXPECT_STREQ(shapeKind(1).caption, "Ceiling Two Room Sound Transmission Loss");
    EXPECT_STREQ(shapeKind(4).levelHeader, "Mineral Tile Sound Absorption Coefficient\nEstimated Attenuation");
    EXPECT_STREQ(shapeKind(6).missingName, "Panel Absorption");
    EXPECT_STREQ(shapeKind(5).menuCaption, "FiberGlass Ceiling NRC");
    EXPECT_EQ(shapeKindNote(1),
              "Enter a spectrum shape for two room sound transmission loss for cases where the spectrum is not "
              "available. The actual level is not important. the spectrum level will be adjusted automatically to the "
              "product CAC value.");
    // Compares just the last 19 characters, the length of " product STC value.", because the
    // ending is what changes with the rating a kind uses.
    EXPECT_EQ(shapeKindNote(3).substr(shapeKindNote(3).size() - 19), " product STC value.");
    const std::string nrcEnd =
        " product NRC value.  You may enter values greater than one; they will be corrected during analysis.";
    EXPECT_EQ(shapeKindNote(5).substr(shapeKindNote(5).size() - nrcEnd.size()), nrcEnd);
}

TEST(ShapeKinds, AcceptedBandValues) {
    // The pairs sit on both sides of each kind's upper limit. Kind 1 takes 70 itself and kind 2
    // takes 60, kinds 4 and 6 must stay below 1, and kind 5 goes up to 1.2 inclusive. Infinity is
    // refused like any other value over the limit.
    struct Case {
        int kind;
        float v;
        bool accepted;
    } cases[] = {
        {1, 0, true},    {1, 70, true},    {1, 71, false},  {2, 60, true},      {2, 61, false}, {3, 70.5f, false},
        {4, 0.99f, true}, {4, 1, false},   {5, 1, true},    {5, 1.2f, true},    {5, 1.21f, false}, {6, 1, false},
        {6, 0, true},    {1, INFINITY, false},
    };
    for (const Case &c : cases) EXPECT_EQ(shapeValueAccepted(c.kind, c.v), c.accepted) << c.kind << " " << c.v;
}

// The cases agree with a straight line through bands 22 and 23, 2 * band 22 - band 23, rounded
// half to even. 40.25 and 45 give 35.5, which becomes 36; 40.75 and 45 give 36.5, which also
// becomes 36. The result is not held at zero: 10 and 25 give -5.
TEST(ShapeKinds, Band21FollowsThe160And200HzValues) {
    struct Case {
        float b22, b23, b21;
    } cases[] = {{40, 45, 35}, {40.25f, 45, 36}, {40.75f, 45, 36}, {30, 30, 30}, {10, 25, -5}};
    for (const Case &c : cases) {
        BandSpectrum s;
        s(22) = c.b22;
        s(23) = c.b23;
        EXPECT_EQ(extrapolatedBand21(s), c.b21) << c.b22 << " " << c.b23;
    }
}

TEST(ShapeEditor, ShowingAKindRatesItsShape) {
    const DefaultShapes table = shippedShapes();
    ShapeEditorModel m(test::constants(), table);
    const auto ceiling = m.show(1);
    BandSpectrum expected = table.CeilingCACShape;
    // The rating below starts at band 21, which the table does not supply, so the expected shape
    // needs the extrapolated value before it is rated.
    expected(21) = extrapolatedBand21(expected);
    EXPECT_EQ(m.Temp(1)(21), expected(21));
    EXPECT_EQ(m.CurrentSTC, CalcContourRating(21, 36, 8, 32, expected));
    EXPECT_EQ(ceiling.rating, std::to_string(m.CurrentSTC));
    // Decibel boxes show whole numbers, while the coefficient boxes of kind 4 below show two
    // decimals.
    EXPECT_EQ(ceiling.boxes(22), "24");
    EXPECT_FALSE(ceiling.reflection.has_value());

    const auto mineral = m.show(4);
    // Showing a kind stores the NRC already rounded to hundredths. A band entry stores it
    // unrounded, and the fit started by calculate depends on that difference.
    EXPECT_EQ(m.CurrentNRC, static_cast<float>(roundHalfEven(CalcNRC(table.MineralNRCShape), 2)));
    EXPECT_EQ(mineral.boxes(22), "0.30");
    ASSERT_TRUE(mineral.reflection.has_value());
    // 0.3 reflects -10 log(0.7) = 1.549 dB, shown to 0.1 dB.
    EXPECT_EQ((*mineral.reflection)(22), "1.5");
    EXPECT_EQ(m.Temp(4)(21), 0.0f);  // absorption has no band 21
}

TEST(ShapeEditor, BandEntries) {
    const DefaultShapes table = shippedShapes();
    ShapeEditorModel m(test::constants(), table);
    m.show(1);
    // 45.5 is kept as typed and rated; shown as 46 the next time.
    const auto kept = m.leaveBand(25, "45.5");
    ASSERT_TRUE(kept);
    // A decibel entry returns no replacement text, so the box keeps what was typed. Coefficient
    // entries do return one, as the kind 6 case below shows.
    EXPECT_FALSE(kept->shown.has_value());
    EXPECT_EQ(m.Temp(1)(25), 45.5f);
    EXPECT_EQ(kept->rating, std::to_string(shapeRating(m.Temp(1))));
    EXPECT_EQ(m.show(1).boxes(25), "46");
    // Out of range: refused, the shape unchanged.
    EXPECT_FALSE(m.leaveBand(25, "71"));
    EXPECT_EQ(m.Temp(1)(25), 45.5f);
    // The 160 Hz box moves band 21.
    m.leaveBand(22, "40.25");
    m.leaveBand(23, "45");
    // Band 21 depends on both entries, so it is checked after the second: 2 * 40.25 - 45 = 35.5,
    // rounded to 36.
    EXPECT_EQ(m.Temp(1)(21), 36.0f);
    // An emptied box stores 0.
    ASSERT_TRUE(m.leaveBand(30, ""));
    EXPECT_EQ(m.Temp(1)(30), 0.0f);

    // leaveBand applies to the kind last shown, so each show here changes both the shape being
    // written and the limit that applies.
    m.show(2);
    EXPECT_FALSE(m.leaveBand(24, "61"));

    m.show(6);
    EXPECT_FALSE(m.leaveBand(24, "1"));
    const auto coefficient = m.leaveBand(24, ".555");
    ASSERT_TRUE(coefficient);
    // The accepted text comes back reformatted to two decimals, so ".555" is replaced by "0.56" in
    // the box.
    EXPECT_EQ(*coefficient->shown, "0.56");
    EXPECT_EQ(m.CurrentNRC, CalcNRC(m.Temp(6)));  // unrounded after an entry
    // The displayed rating is rounded by formatting alone; the number kept in the model stays at
    // full precision.
    EXPECT_EQ(coefficient->rating, formatNumber(m.CurrentNRC, "0.00"));
    ASSERT_TRUE(coefficient->reflection.has_value());
    m.show(5);
    EXPECT_TRUE(m.leaveBand(24, "1.2"));
    EXPECT_FALSE(m.leaveBand(24, "1.21"));
}

TEST(ShapeEditor, TargetsAreRoundedAndKeptToTheKindsRange) {
    ShapeEditorModel m(test::constants(), shippedShapes());
    m.show(1);
    // Targets round half to even, so 44.5 becomes 44 and 45.5 becomes 46. The limit is tested
    // against the typed value: 70.1 is refused although it would round to 70. Empty text is
    // accepted as 0.
    struct Case {
        const char *text;
        bool accepted;
        Integer target;
    } stc[] = {{"44.5", true, 44}, {"45.5", true, 46}, {"70", true, 70}, {"70.1", false, 0}, {"", true, 0}};
    for (const Case &c : stc) {
        // Clears the target of the case before, so that the refused "70.1" is seen to leave the
        // model alone rather than to keep the earlier 70.
        m.ModelSTC = 0;
        EXPECT_EQ(m.leaveTarget(c.text), c.accepted) << c.text;
        EXPECT_EQ(m.ModelSTC, c.target) << c.text;
    }
    m.show(4);
    EXPECT_TRUE(m.leaveTarget("0.625"));
    // Coefficient targets follow the same half-to-even rule at two decimals. 0.625 is exact in
    // binary, so it is a true tie and goes to 0.62.
    EXPECT_EQ(m.ModelNRC, 0.62f);
    EXPECT_FALSE(m.leaveTarget("1"));
    // A refused target keeps the last accepted one and does not reset it to 0.
    EXPECT_EQ(m.ModelNRC, 0.62f);
}

TEST(ShapeEditor, DoneReportsTheLowestBandThenTheFirstKind) {
    const DefaultShapes table = shippedShapes();
    {
        ShapeEditorModel m(test::constants(), table);
        // Zeros are written straight through Temp, without show or leaveBand. Kinds 2 and 6 share
        // band 33 and kind 5 fails at band 34, so the search must order by band first and by kind
        // second to arrive at kind 2, band 33.
        m.Temp(6)(33) = 0;
        m.Temp(2)(33) = 0;
        m.Temp(5)(34) = 0;
        test::ScriptedMessages msg;
        const auto missing = m.checkForDone(msg);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->kind, 2);
        EXPECT_EQ(missing->band, 33);
        // The check stops at the first gap: three values are missing, yet one message is shown.
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, "Data are missing for Panel Transmission Loss at 2000 Hz.  Please correct.");
        EXPECT_EQ(msg.shown[0].title, "Data Error");
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
    }
    {
        ShapeEditorModel m(test::constants(), table);
        m.Temp(6)(33) = 0;
        test::ScriptedMessages msg;
        ASSERT_TRUE(m.checkForDone(msg));
        EXPECT_EQ(msg.shown[0].text, "Data are missing for Panel Absorption at 2000 Hz.  Please correct.");
    }
    {
        ShapeEditorModel m(test::constants(), table);
        m.show(1);  // band 21 is set, but it is no part of the file
        test::ScriptedMessages msg;
        EXPECT_FALSE(m.checkForDone(msg));
        DefaultShapes out;
        m.commit(out);
        // Comparing the written form of both tables covers all that the file holds, so an unedited
        // session must give back the same data.
        EXPECT_EQ(writeDefaultSpectra(out), writeDefaultSpectra(table));
        // Showing kind 1 gave the working shape a band 21, and commit must not carry that derived
        // value into the table.
        EXPECT_EQ(out.CeilingCACShape(21), 0.0f);
    }
}

TEST(ShapeFit, TransmissionLossMovesInWholeDecibelsToTheTarget) {
    const DefaultShapes table = shippedShapes();
    BandSpectrum ceiling = table.CeilingCACShape;
    // The fit is given a complete shape. Without band 21 the starting rating would not be the one
    // the editor shows.
    ceiling(21) = extrapolatedBand21(ceiling);
    const Integer rated = shapeRating(ceiling);
    struct Case {
        const char *what;
        BandSpectrum source;
        Integer current, target;
        bool reached;  // the result's rating reaches the target
    } cases[] = {
        {"raise by 5", ceiling, rated, static_cast<Integer>(rated + 5), true},
        {"lower by 7", ceiling, rated, static_cast<Integer>(rated - 7), true},
        {"to 70", ceiling, rated, 70, true},
        {"2 dB panel to 0", flat(2), shapeRating(flat(2)), 0, true},
    };
    for (const Case &c : cases) {
        BandSpectrum result;
        test::ScriptedMessages msg;
        // The function takes the current rating from the caller and compares it with the target to
        // choose the direction. The source stays unchanged and the moved copy goes to result.
        FitShapeToSTC(c.current, c.target, c.source, result, &msg);
        const Integer rating = shapeRating(result);
        if (c.target > c.current) {
            // The fit may pass the target, so the test asks for at least the target when raising
            // and at most the target when lowering.
            EXPECT_GE(rating, c.target) << c.what;
            // Raising has no floor to interfere, so a band moves by exactly the difference in
            // ratings: 5 points higher means 5 dB more at band 30.
            EXPECT_EQ(result(30) - c.source(30), static_cast<float>(c.target - c.current)) << c.what << ": one step a point";
        } else {
            EXPECT_LE(rating, c.target) << c.what;
        }
        for (int b = 22; b <= 39; ++b) EXPECT_GE(result(b), 0.0f) << c.what << " band " << b;
        // Band 21 ends one step beyond its extrapolated value, in the direction of the fit, and
        // not below 0. If bands 22 and 23 end at 24 and 28, the line gives 20, so band 21 is 21
        // after raising and 19 after lowering.
        EXPECT_EQ(result(21), std::max(0.0f, extrapolatedBand21(result) + (c.target > c.current ? 1.0f : -1.0f)))
            << c.what;
        EXPECT_TRUE(msg.shown.empty()) << c.what;
    }
    // The same rating: "No change", the copy stands.
    BandSpectrum result;
    test::ScriptedMessages msg;
    FitShapeToSTC(rated, rated, ceiling, result, &msg);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "The data shown are the same as the model STC.");
    EXPECT_EQ(msg.shown[0].title, "No change");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    // With equal ratings no step is taken, so band 21 is also the plain copy here, without the
    // extra decibel seen above.
    for (int b = 21; b <= 39; ++b) EXPECT_EQ(result(b), ceiling(b));
}

TEST(ShapeFit, LoweringEndsWhenEveryBandIsAtItsFloor) {
    // A zero shape's rating is as low as a shape can go; a target below it cannot be reached.
    const Integer floorRating = shapeRating(BandSpectrum{});
    BandSpectrum result;
    // The 40 is not the rating of a flat 3 dB shape; it only has to lie above the target so that
    // the fit lowers. Three steps bring the bands to 0, and the fit must then end although the
    // rating is still above the target.
    FitShapeToSTC(40, static_cast<Integer>(floorRating - 5), flat(3), result, nullptr);
    for (int b = 21; b <= 39; ++b) EXPECT_EQ(result(b), 0.0f) << b;

    // Absorption: a target under 0.05 stops with every band at 0.05.
    BandSpectrum absorption = flat(0.4f);
    // Band 22 starts below the floor, so it has to rise to 0.05 while the other bands come down to
    // it.
    absorption(22) = 0.02f;
    FitShapeToNRC(0.4f, 0.01f, absorption, result, nullptr);
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(result(b), 0.05f) << b;
}

TEST(ShapeFit, AbsorptionMovesInHundredthsToTheRoundedTarget) {
    // Mineral tile at NRC 0.50 raised to 0.65: fifteen steps of 0.01.
    const BandSpectrum half = flat(0.5f);
    BandSpectrum result;
    FitShapeToNRC(0.5f, 0.65f, half, result, nullptr);
    // Repeated steps of 0.01 gather float error, so the band is compared with a tolerance and the
    // NRC after rounding.
    EXPECT_NEAR(result(30), 0.65f, 1e-5);
    EXPECT_EQ(static_cast<float>(roundHalfEven(CalcNRC(result), 2)), 0.65f);
    // Lowering: bands under 0.05 become 0.05 at the first step and stay there.
    BandSpectrum mixed = flat(0.6f);
    mixed(22) = 0.03f;
    mixed(23) = 0.05f;
    FitShapeToNRC(0.6f, 0.5f, mixed, result, nullptr);
    // Band 22 comes up from 0.03 and band 23 starts exactly on the floor; both must end at the
    // same 0.05.
    EXPECT_EQ(result(22), 0.05f);
    EXPECT_EQ(result(23), 0.05f);
    EXPECT_LE(static_cast<float>(roundHalfEven(CalcNRC(result), 2)), 0.5f);
    EXPECT_NEAR(result(30), 0.54f, 1e-5);  // six steps: the fixed 160-200 Hz values hold the NRC up
    // The same NRC: "No change".
    test::ScriptedMessages msg;
    FitShapeToNRC(0.5f, 0.5f, half, result, &msg);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "The data shown are the same as the model NRC.");
}

TEST(ShapeEditor, CalculateShowsTheModelAndDoneTheStoredShape) {
    const DefaultShapes table = shippedShapes();
    ShapeEditorModel m(test::constants(), table);
    m.show(4);
    const Single shown = m.CurrentNRC;
    // The target goes in as two-decimal text, the way a user would type it, so it passes through
    // the same parsing and rounding.
    ASSERT_TRUE(m.leaveTarget(formatNumber(shown + 0.1f, "0.00")));
    const auto model = m.calculate(nullptr);
    // The view points at the shape it describes. Comparing addresses shows whether the model or
    // the stored shape is on display.
    EXPECT_EQ(model.shape, &m.ModelNRCShape);
    EXPECT_EQ(model.boxes(22), formatNumber(m.ModelNRCShape(22), "0.00"));
    EXPECT_EQ(m.Temp(4)(22), table.MineralNRCShape(22));  // the stored shape is untouched
    EXPECT_EQ(m.CurrentNRC, shown);
    const auto back = m.stored();
    EXPECT_EQ(back.shape, &m.Temp(4));
    // Returning to the stored shape also clears the target, so it must be entered again before the
    // next calculate.
    EXPECT_EQ(m.ModelNRC, 0.0f);
    EXPECT_EQ(back.boxes(22), "0.30");

    // After a band entry the NRC is unrounded: a target equal to the shown NRC takes one step.
    m.leaveBand(30, "0.557");
    // Guards the case itself: if the new NRC happened to be a whole hundredth, the checks below
    // would prove nothing.
    ASSERT_NE(m.CurrentNRC, static_cast<float>(roundHalfEven(m.CurrentNRC, 2)));
    ASSERT_TRUE(m.leaveTarget(formatNumber(m.CurrentNRC, "0.00")));
    test::ScriptedMessages msg;
    m.calculate(&msg);
    // The target matches the NRC as displayed but not the unrounded one in the model, so the fit
    // sees a difference and gives no "No change" message.
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_NE(m.ModelNRCShape(22), m.Temp(4)(22));
}

TEST(SpectrumGraph, GridAndCurves) {
    const auto grid = SpectrumGrid();
    // Five level lines at 10 to 50 dB come first, then sixteen band lines from 23 to 38. The outer
    // edges of the 22 to 39 by 0 to 60 area get no line.
    ASSERT_EQ(grid.size(), 21u);
    EXPECT_EQ(grid[0], (GraphLine{22, 10, 39, 10, kGridGrey, 1}));
    EXPECT_EQ(grid[4], (GraphLine{22, 50, 39, 50, kGridGrey, 1}));
    EXPECT_EQ(grid[5], (GraphLine{23, 0, 23, 60, kGridGrey, 1}));
    EXPECT_EQ(grid[6], (GraphLine{24, 0, 24, 60, kGridGrey, 2}));
    EXPECT_EQ(grid[20], (GraphLine{38, 0, 38, 60, kGridGrey, 1}));

    BandSpectrum levels = flat(40);
    const BandSpectrum contour = NeutralContour();
    EXPECT_EQ(SpectrumPlot(levels, nullptr).size(), 17u);
    const auto both = SpectrumPlot(levels, &contour);
    // Eighteen bands make 17 segments for each curve. The two curves alternate, so even entries
    // belong to the levels and odd ones to the contour.
    ASSERT_EQ(both.size(), 34u);
    EXPECT_EQ(both[0], (GraphLine{22, 40, 23, 40, kSpectrumYellow, 2}));
    EXPECT_EQ(both[1], (GraphLine{22, 49, 23, 47.3f, kContourCyan, 2}));
}

TEST(SpectrumGraph, AxisNumbersBesideAndUnderThePicture) {
    // The picture 3612 x 1572 twips at 5820, 360: bands 212 twips apart, tens of dB 262 apart.
    const auto texts = SpectrumAxisLabels(test::constants(), GraphPlace{5820, 360, 3612, 1572});
    // Seven level numbers from 0 to 60, six octave frequencies and the caption, in that order. The
    // indices below rely on it.
    ASSERT_EQ(texts.size(), 14u);
    // The picture's bottom is 360 + 1572 = 1932. The level numbers sit 100 twips above their line
    // and 300 left of the picture; the frequencies start 50 below the bottom and the caption 200
    // below.
    EXPECT_EQ(texts[0], (AxisText{5520, 1832, "0"}));
    EXPECT_EQ(texts[6], (AxisText{5520, 1832 - 6 * 262, "60"}));
    // 250 Hz is band 24, two bands right of the left edge at band 22. The text moves left by 120
    // twips here and by 240 for the four-digit numbers.
    EXPECT_EQ(texts[7], (AxisText{5820 + 2 * 212 - 120, 1982, " 250"}));
    EXPECT_EQ(texts[9], (AxisText{5820 + 8 * 212 - 240, 1982, " 1000"}));
    EXPECT_EQ(texts[12], (AxisText{5820 + 17 * 212 - 240, 1982, " 8000"}));
    EXPECT_EQ(texts[13], (AxisText{5820 + 1806 - 450, 2132, "Frequency"}));
}

TEST(SpectrumGraph, PointerReadoutPlacesTheLabelBesideTheNearestBand) {
    BandSpectrum levels = flat(40);
    // One band differs from the rest, so the caption shows that the level comes from the nearest
    // band: 29.5 must read band 30.
    levels(30) = 45.5f;
    struct Case {
        float x;
        int band;
        float left;
    } cases[] = {{22.0f, 22, 20}, {22.49f, 22, 20}, {29.5f, 30, 28}, {37.6f, 38, 37}, {39.0f, 39, 37}, {36.4f, 36, 34}};
    for (const Case &c : cases) {
        const PointerReadout r = pointerReadout(c.x, 30, levels, 9.6f);
        EXPECT_EQ(r.band, c.band) << c.x;
        EXPECT_EQ(r.left, c.left) << c.x;
        // The top is the pointer's level plus the last argument, 30 + 9.6, and does not depend on
        // the curve.
        EXPECT_FLOAT_EQ(r.top, 39.6f) << c.x;
        EXPECT_EQ(r.caption, c.band == 30 ? "45.5" : "40") << c.x;
    }
}

TEST(ShapeGraph, ScalesGiveTheirGridAndLabels) {
    const auto db = ShapeGrid(kDecibelScale);
    // Six level lines here, because this grid also draws the one at 60, which SpectrumGrid leaves
    // out.
    ASSERT_EQ(db.size(), 6u + 16u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(db[static_cast<std::size_t>(i)].y1, 10.0f * (i + 1));
        EXPECT_EQ(db[static_cast<std::size_t>(i)].color, kGridGrey);
    }
    const auto absorption = ShapeGrid(kAbsorptionScale);
    ASSERT_EQ(absorption.size(), 11u + 16u);  // 0.1 to 1.1: the counter passes 1.2
    for (int i = 0; i < 11; ++i) {
        const GraphLine &l = absorption[static_cast<std::size_t>(i)];
        EXPECT_NEAR(l.y1, 0.1f * (i + 1), 1e-5) << i;
        // Index 9 is the line at 1.0, the one level line drawn in red.
        EXPECT_EQ(l.color, i == 9 ? kLevelRed : kGridGrey) << i;
    }
    EXPECT_EQ(absorption[11], (GraphLine{23, 0, 23, 1.2f, kGridGrey, 1}));
    EXPECT_EQ(absorption[12].width, 2);

    const GraphPlace picture{3000, 400, 3400, 3000};
    std::vector<std::string> dbLabels, coefficientLabels;
    for (const auto &t : LevelAxisLabels(kDecibelScale, picture)) dbLabels.push_back(t.text);
    for (const auto &t : LevelAxisLabels(kAbsorptionScale, picture)) coefficientLabels.push_back(t.text);
    // Labels stand at every second grid step and include both ends of the scale.
    EXPECT_EQ(dbLabels, (std::vector<std::string>{"0", "20", "40", "60"}));
    EXPECT_EQ(coefficientLabels, (std::vector<std::string>{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00", "1.20"}));
    const auto labels = LevelAxisLabels(kDecibelScale, picture);
    // Twips grow to the right and downwards, so a smaller x is further left and the label for 0
    // has the largest y.
    EXPECT_LT(labels[0].x + 1, picture.left);  // left of the picture
    EXPECT_GT(labels[0].y, labels[3].y);       // upwards

    const auto freq = FrequencyAxisLabels(test::constants(), picture);
    ASSERT_EQ(freq.size(), 7u);
    // These texts have no leading space, unlike the ones from SpectrumAxisLabels.
    EXPECT_EQ(freq[0].text, "250");
    EXPECT_EQ(freq[5].text, "8000");
    EXPECT_EQ(freq[6].text, "Frequency");
    EXPECT_GT(freq[0].y, picture.top + picture.height);
    EXPECT_GT(freq[6].y, freq[0].y);
}
