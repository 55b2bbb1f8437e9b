// The test detail view of both measurement windows: per window and mode the curves of the
// chosen test against the average, the number beside each test, the scale texts around the
// graph, the grid lines, and the read-outs kept inside the graph.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "EqualizeRig.h"
#include "MeasurementRig.h"
#include "core/BandUtils.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/TuneAvg.h"
#include "metrics/SpeechWeighted.h"
#include "platform/ShowForm.h"
#include "support/qt_WindowFixture.h"

namespace calyx {
namespace {

using M = MeasurementMode;

// The segments of one colour in a recorded graph, in drawing order.
std::vector<Primitive> segments(const Picture &pic, Rgb color) {
    std::vector<Primitive> out;
    // Drawing order is kept, so for a curve from band 22 to 39 entry i is the segment from band 22
    // + i to the next one. Callers index by that.
    for (const Primitive &p : pic.drawing())
        if (p.kind == Primitive::Line && p.color == color) out.push_back(p);
    return out;
}

// Three tests typed into the measurement window's grid: test t reads 40 + 10 (t - 1) + b/10
// at band b, with an empty cell in test 2 at 1000 Hz.
void typeThreeTests(TuneAvgModel &m) {
    // Slot s of the grid belongs to band 21 + s, and its cell holds the whole number 40 + 10 (t -
    // 1) + s. Test 3 therefore reads 61 at 160 Hz, and test 2 reads 58 at 800 Hz.
    m.grid.TestCount = 3;
    m.grid.ShowTests(3);
    for (int t = 1; t <= 3; ++t)
        for (int s = 1; s <= 18; ++s)
            m.grid.Test1(MeasurementGrid::TestCellIndex(t, s)) =
                t == 2 && s == 9 ? std::string() : std::to_string(40 + 10 * (t - 1) + s);
    // The cells are set directly, without the events of typing, so the averages have to be asked
    // for once the cells are full.
    m.grid.averageAllBands(3);
}

// The four modes differ in two ways: source or received, and office or NIC. Source modes draw the
// levels themselves, while received modes draw the source average less the received level. The
// expected curves and numbers are built from those two choices.
TEST(MeasurementTestDetail, EachModeDrawsItsLinesAndNumbers) {
    struct Case {
        M mode;
        const char *caption, *title;
        int top, bottom;
    } cases[] = {
        {M::OfficeSource, "Source A-Weighted Levels and Spectra", "Room Test Source", 100, 20},
        {M::NICSource, "Source A-Weighted Levels and Spectra", "Transmission Test Source", 100, 20},
        {M::OfficeReceived, "Speech Weighted Loss and Spectra", "Room Sound Attenuation", 70, 0},
        {M::NICReceived, "Speech Weighted Loss and Spectra", "Room Transmission Loss", 70, 0},
    };
    for (const Case &c : cases) {
        test::MeasurementRig rig(c.mode);
        TuneAvgModel &m = rig.open();
        // A source average for the received modes to stand against.
        for (int b = 22; b <= 39; ++b) {
            // Set after the opening, so that activation cannot replace them. The two averages
            // differ by 5 dB, so a received mode that took the wrong one would be noticed.
            rig.program.temp.TempSourceAvg(b) = 95;
            rig.program.temp.TempNICSourceAvg(b) = 90;
        }
        typeThreeTests(m);
        // Opens the details on test 1 and copies the grid's texts into the working copy, from
        // which the curves are drawn.
        m.grid.viewTestsClick();
        EXPECT_TRUE(m.grid.detailsVisible);
        EXPECT_EQ(m.grid.SelectedTest, 1);
        m.grid.detailTestClick(2);
        EXPECT_EQ(m.detail.Caption, c.caption);
        EXPECT_EQ(m.detail.LabDetail1, c.title);
        // The height is negative, for instance 20 - 100 = -80, so that levels grow upwards in the
        // picture. The width of 17 runs from band 22 to band 39.
        EXPECT_EQ(m.detail.PicDetail.scale(), (PictureScale{22, double(c.top), 17, double(c.bottom - c.top)}));

        const TempDesignRecord &t = rig.program.temp;
        const bool source = c.mode == M::OfficeSource || c.mode == M::NICSource;
        const bool nic = c.mode == M::NICSource || c.mode == M::NICReceived;
        const TestSpectra &tests = source ? (nic ? t.TempNICSourceTest : t.TempSourceTest)
                                          : (nic ? t.TempNICReceivedTest : t.TempReceivedTest);
        // Test 3 in slot 1 is 40 + 20 + 1 = 61.
        EXPECT_FLOAT_EQ(tests(3)(22), 61.0f) << "the grid went into the working copy of the mode";
        const float sourceAvg = nic ? 90.0f : 95.0f;

        const auto yellow = segments(m.detail.PicDetail, {255, 255, 0});
        const auto white = segments(m.detail.PicDetail, {255, 255, 255});
        ASSERT_EQ(yellow.size(), 17u);
        ASSERT_EQ(white.size(), 17u);
        // Test 2 at 800 -> 1000 Hz (bands 29 -> 30); its 1000 Hz cell is empty.
        const Primitive &w = white[29 - 22];
        if (source) {
            EXPECT_FLOAT_EQ(w.y1, 58.0f);
            EXPECT_FLOAT_EQ(w.y2, 0.0f);
        } else {
            // With a source average of 95 this is 37 dB, and with 90 it is 32 dB.
            EXPECT_FLOAT_EQ(w.y1, sourceAvg - 58.0f);
            EXPECT_FLOAT_EQ(w.y2, sourceAvg) << "an empty received cell counts 0 dB";
            const BandSpectrum &receivedAvg = nic ? t.TempNICReceivedAvg : t.TempReceivedAvg;
            // The yellow curve goes through the same subtraction as the white one, with the
            // received average in place of the single test.
            EXPECT_FLOAT_EQ(yellow[0].y1, sourceAvg - receivedAvg(22));
        }
        // The numbers beside the tests.
        for (int k = 1; k <= 3; ++k) {
            BandSpectrum line;
            // Rebuilds the curve of test k as it is drawn, since the number beside a test rates
            // that curve: an A-weighted level for a source, a speech weighted loss for a received
            // mode.
            for (int b = 22; b <= 39; ++b) line(b) = source ? tests(k)(b) : sourceAvg - tests(k)(b);
            const float expected = source ? CalcDBA(rig.program.constants, 22, 39, line)
                                          : SpeechWeightedLoss(rig.program.constants, line);
            EXPECT_EQ(m.grid.LabNr(k), std::to_string(toInteger(expected))) << c.caption << " " << k;
        }
        // Three tests were typed in, so the place for a fourth number stays blank.
        EXPECT_TRUE(m.grid.LabNr(4).empty());
        // The scale: bottom to top, 10 dB apart, and the grid in GridColor, level lines first.
        const auto &texts = m.detail.PicDetailBaseTexts;
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts.front().text, std::to_string(c.bottom));
        // Both ends of the scale carry a text: 20 to 100 gives 9 levels, and 0 to 70 gives 8.
        const int levels = (c.top - c.bottom) / 10 + 1;
        EXPECT_EQ(texts[levels - 1].text, std::to_string(c.top));
        EXPECT_EQ(texts.back().text, "Frequency");
        const Primitive &first = m.detail.PicDetail.drawing().front();
        EXPECT_EQ(first.color, rig.program.constants.Colors.GridColor);
        // The first line lies one interval above the bottom edge, at 30 for the source modes and
        // at 10 for the received ones.
        EXPECT_FLOAT_EQ(first.y1, c.bottom + 10.0f) << "level lines come first";
    }
}

// The read-out snaps to the nearest band, so 30.6 goes to 31, and its left edge stops at 37, two
// bands short of the right edge at 39.
TEST(MeasurementTestDetail, ReadoutsStayInsideTheGraph) {
    struct Case {
        double x;
        double left;
    } cases[] = {{22.2, 22}, {30.6, 31}, {37.4, 37}, {38.0, 37}, {39.0, 37}};
    test::MeasurementRig rig(M::OfficeSource);
    TuneAvgModel &m = rig.open();
    typeThreeTests(m);
    m.grid.viewTestsClick();
    for (const Case &c : cases) {
        // The last argument is the height of a label. The white value sits that height above the
        // pointer, 50 + 4 = 54, and the yellow one a fixed 5 above that.
        m.PicDetail_MouseMove(c.x, 50, 4);
        EXPECT_DOUBLE_EQ(m.detail.BoxLevel1.left, c.left) << c.x;
        EXPECT_DOUBLE_EQ(m.detail.BoxLevel1.top, 54);
        EXPECT_DOUBLE_EQ(m.detail.BoxLevel.top, 59) << "the yellow value 5 dB above the white one";
    }
    m.PicDetail_MouseMove(22.2, 50, 4);
    // Test 1 is still the selected one after the details open, and its first cell holds 41.
    EXPECT_EQ(m.detail.BoxLevel1.text, "41");
    m.detailReadoutsCleared();
    EXPECT_TRUE(m.detail.BoxLevel.text.empty() && m.detail.BoxLevel1.text.empty());
}

// The desired curve comes from another place in each mode: the model masking, the measured
// masking, or a spectrum picked from the list. Average and test are drawn the same way in all
// three.
TEST(EqualizeTestDetail, EachModeDrawsTheDesiredTheAverageAndTheTest) {
    for (Integer mode : {1, 2, 3}) {
        test::EqualizeRig rig(mode);
        DesignRecord &d = rig.program.design;
        // The two stored targets start at 48 and 52 dB, so the height of the yellow curve tells
        // modes 1 and 2 apart.
        d.ModelMasking = test::maskingTarget(48);
        d.MeasMasking = test::maskingTarget(52);
        d.MaskTestCount = 2;
        for (int b = 22; b <= 39; ++b) {
            d.MaskTest(1)(b) = test::maskingTarget(44)(b);
            d.MaskTest(2)(b) = test::maskingTarget(46)(b);
        }
        EqualizeModel &m = rig.open();
        // Mode 3 has no desired curve until a list entry has been selected and then picked, in
        // that order.
        if (mode == 3) {
            m.LstSpec_Click(4);
            m.CmdPick_Click();
        }
        m.grid.Test1(MeasurementGrid::TestCellIndex(2, 1)) = "60.0";  // an edit shows at once
        // Works out the averages from the edited cell, so that the cyan curve includes the 60.
        m.grid.averageAllBands(2);
        m.grid.viewTestsClick();
        EXPECT_TRUE(m.FramDetails.visible);
        // Test 1 was not edited, so its number can be checked against the design. Test 2 now
        // differs between the design and the working copy.
        EXPECT_EQ(m.grid.LabNr(1), std::to_string(toInteger(CalcDBA(rig.program.constants, 22, 39, d.MaskTest(1)))));
        EXPECT_FLOAT_EQ(rig.program.temp.TempMaskTest(2)(22), 60.0f) << "into the working copy";
        EXPECT_FLOAT_EQ(d.MaskTest(2)(22), 46.0f) << "not into the design";
        m.grid.detailTestClick(2);
        const Picture &pic = m.PicDetail;
        const auto yellow = segments(pic, {255, 255, 0});
        const auto cyan = segments(pic, {0, 255, 255});
        const auto white = segments(pic, {255, 255, 255});
        ASSERT_EQ(yellow.size(), 17u);
        ASSERT_EQ(cyan.size(), 17u);
        ASSERT_EQ(white.size(), 17u);
        // In mode 3 the expected level is read from the model's state, since the picked spectrum
        // is not one this test made up.
        const float desired = mode == 1 ? 48.0f : mode == 2 ? 52.0f : m.state().ChosenSpectrum(22);
        EXPECT_FLOAT_EQ(yellow[0].y1, desired) << mode;
        EXPECT_FLOAT_EQ(cyan[0].y1, rig.program.temp.TempMaskAvg(22)) << mode;
        EXPECT_FLOAT_EQ(white[0].y1, 60.0f) << mode;
        // Band lines first, at 23..38, in the light grey; then the level lines.
        const Primitive &first = pic.drawing().front();
        EXPECT_EQ(first.color, rig.program.constants.Colors.LightGreyColor);
        EXPECT_FLOAT_EQ(first.x1, 23);
        // From 70 at the top down to 0, again with a negative height.
        EXPECT_EQ(pic.scale(), (PictureScale{22, 70, 17, -70}));
        const auto &texts = m.PicDetailBaseTexts;
        EXPECT_EQ(texts.front().text, "0");
        EXPECT_EQ(texts[7].text, "70");
        // The spacing is an integer division: 27000 / 70 gives 385, not 385.7. The text for 70
        // therefore stands at 2720 - 2695 = 25; real division would put it at 20.
        EXPECT_DOUBLE_EQ(texts[7].y, 120 + 2700 - 100 - 7 * ((2700 * 10) / 70));

        // Read-outs: desired, average and test, one label height apart, kept inside.
        m.PicDetail_MouseMove(39, 30, 3);
        // Band 39 is the right edge, so the left side of the box is held at 37, as in the
        // measurement window.
        EXPECT_DOUBLE_EQ(m.BoxPLevel.left, 37);
        EXPECT_DOUBLE_EQ(m.BoxPLevel.top, 33);
        EXPECT_DOUBLE_EQ(m.BoxPLevel1.top, 36);
        EXPECT_DOUBLE_EQ(m.BoxPLevel2.top, 39);
        m.PicDetail_MouseMove(22, 30, 3);
        // The white read-out at band 22 takes the edited value from the working copy, not the 46
        // in the design.
        EXPECT_EQ(m.BoxPLevel2.text, "60");
        m.detailReadoutsCleared();
        EXPECT_TRUE(m.BoxPLevel.text.empty());
        // Leaves the detail view and returns to the grid.
        m.CmdExit_Click();
        EXPECT_FALSE(m.grid.detailsVisible);
    }
}

}  // namespace
}  // namespace calyx
