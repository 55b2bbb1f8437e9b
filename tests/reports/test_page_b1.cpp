// Page B-1: the overall levels, the masking and background graph, the spectrum tables chosen
// by the equalization target, and the universal privacy chart with its table or sentences.

#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "reports/ReportSections.h"

using namespace calyx;

namespace {

using test::PrintOp;

// Returns copies in print order, so an index into the result follows the order of drawing, which
// the tests below use to tell one box, grid line or curve segment from another.
std::vector<PrintOp> ofKind(const std::vector<PrintOp> &ops, PrintOp::Kind kind) {
    std::vector<PrintOp> out;
    for (const auto &op : ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

// The texts printed on the line after a heading, from x onwards: the row of a table.
std::vector<std::string> rowAfter(const std::vector<PrintOp> &ops, const std::string &heading, int rowsDown) {
    const int at = test::indexOfText(ops, heading);
    if (at < 0) return {};
    std::vector<double> rowYs;
    std::vector<std::string> row;
    for (std::size_t i = static_cast<std::size_t>(at) + 1; i < ops.size(); ++i) {
        if (ops[i].kind != PrintOp::Text) continue;
        // A row starts whenever a text's y differs from that of the text before it, so rows are
        // counted in print order and not by position on the page. The exact comparison of doubles
        // needs all texts of one row to be printed at the very same y.
        if (rowYs.empty() || ops[i].y != rowYs.back()) rowYs.push_back(ops[i].y);
        if (static_cast<int>(rowYs.size()) == rowsDown) row.push_back(ops[i].text);
        // The first text of the row after the wanted one raises the count past rowsDown and ends
        // the scan. For the last row printed, the loop simply runs out of ops.
        if (static_cast<int>(rowYs.size()) > rowsDown) break;
    }
    return row;
}

}  // namespace

TEST(SpectrumSection, GraphFrameGridAndLabelsStandWhereTheLayoutPutsThem) {
    test::ReportFixture f;
    auto run = f.run();
    PrintSpectrumSection(*run);
    const auto &ops = f.printer.ops;
    // The graph is 6000 units wide, centred on x = 5760. Bands 22 to 39 are 352 units apart from
    // the left border, so band 39 falls at 17 * 352 = 5984, just inside the right border.
    const double left = 5760 - 3000, right = 5760 + 3000;

    // The frame of page B-1, then the levels centred above the graph.
    EXPECT_NE(test::findText(ops, "B-1"), nullptr);
    const PrintOp *bg = test::findText(ops, "Background Spectrum Overall Level=38 dBA.");
    const PrintOp *mask = test::findText(ops, "   Masking Spectrum Overall Level=48 dBA.");
    ASSERT_TRUE(bg && mask);
    // A line of text is 252 units high and y grows downwards, so the two levels stand 2.5 and 1.5
    // lines above the graph's top border at 1500.
    EXPECT_DOUBLE_EQ(bg->y, 1500 - 2.5 * 252);
    EXPECT_DOUBLE_EQ(mask->y, 1500 - 1.5 * 252);
    EXPECT_EQ(bg->size, 12);

    const auto boxes = ofKind(ops, PrintOp::Box);
    ASSERT_EQ(boxes.size(), 2u);  // the page frame and the graph
    EXPECT_EQ(boxes[1].x, left);
    EXPECT_EQ(boxes[1].y, 1500);
    EXPECT_EQ(boxes[1].x2, right);
    EXPECT_EQ(boxes[1].y2, 3500);
    EXPECT_EQ(boxes[1].lineWidth, 3);

    std::vector<PrintOp> dotted;
    for (const auto &op : ofKind(ops, PrintOp::Line))
        if (op.style == LineStyle::Dot) dotted.push_back(op);
    // Three level lines and sixteen band lines; bands 22 and 39, at the ends of the scale, get
    // none. The level lines are drawn first, which is why the band lines are looked up from index
    // 3 on.
    ASSERT_EQ(dotted.size(), 3u + 16u);
    // The scale runs from 60 dB at y = 1500 to 20 dB at y = 3500, 50 units per dB, so these are
    // the lines for 50, 40 and 30 dB.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dotted[i].y, 2000 + 500 * i);
    for (int b = 23; b <= 38; ++b) {
        const PrintOp &l = dotted[static_cast<std::size_t>(3 + b - 23)];
        EXPECT_EQ(l.x, left + 352 * (b - 22)) << b;
        EXPECT_EQ(l.y, 1500);
        EXPECT_EQ(l.y2, 3500);
        // Bands divisible by 3 (24, 27, 30, 33 and 36) are the octave bands from 250 to 4000 Hz
        // and get the heavier line.
        EXPECT_EQ(l.lineWidth, b % 3 == 0 ? 2 : 1) << b;
        EXPECT_EQ(l.color, f.program.constants.Colors.LineColor);
    }
    const char *levels[] = {" 60 ", " 50 ", " 40 ", " 30 ", " 20 "};
    for (int i = 0; i < 5; ++i) {
        const PrintOp *t = test::findText(ops, levels[i]);
        ASSERT_NE(t, nullptr) << levels[i];
        EXPECT_EQ(t->x, left - 500);
        // Half a line (126) is taken off so that the text is centred on the height of its level.
        EXPECT_EQ(t->y, 1500 + 500 * i - 126);
    }
    // Frequency labels at the octave lines only, 2 column units left of them.
    std::vector<std::string> under;
    // The labels under the graph are picked by their y, half a line below the bottom border, so a
    // label too many or out of order makes the list comparison fail as well.
    for (const auto &op : f.printer.texts())
        if (op.y == 3500 + 126) {
            under.push_back(op.text);
            // The factor is the band number less 22. For 250 Hz, band 24, it is 2, so x = 2760 +
            // 704 - 288 = 3176.
            EXPECT_EQ(op.x, left + 352 * (op.text == " 250 " ? 2 : op.text == " 500 " ? 5 : op.text == " 1000 " ? 8
                                                              : op.text == " 2000 " ? 11 : 14) - 288);
        }
    EXPECT_EQ(under, (std::vector<std::string>{" 250 ", " 500 ", " 1000 ", " 2000 ", " 4000 "}));
    // The section has to leave the printer with its plain line and font settings, although it drew
    // dotted lines, thicker lines and smaller headings in between.
    EXPECT_EQ(f.printer.lineStyle(), LineStyle::Solid);
    EXPECT_EQ(f.printer.lineWidth(), 1);
    EXPECT_EQ(f.printer.fontSize(), 12);
}

TEST(SpectrumSection, CurvesJoinEveryBandThatReachesTheBottomOfTheScale) {
    test::ReportFixture f;
    DesignRecord &d = f.program.design;
    for (int b = 22; b <= 39; ++b) {
        d.ModelMasking(b) = 40;
        d.ModelBackground(b) = 30;
    }
    d.ModelMasking(22) = 15;  // below the scale: no segment ends here
    d.ModelMasking(23) = 25;  // a segment from below the box up to 25 dB
    d.ModelMasking(30) = 18;  // no segment ends at 30, but one starts there
    d.ModelMasking(39) = 65;  // above the box, not clipped
    auto run = f.run();
    PrintSpectrumSection(*run);
    std::vector<PrintOp> curves;
    // Width 3 sets the curves apart from the grid, whose lines are 1 or 2 wide. The graph's border
    // is also 3 wide but is a Box, so it is not picked up.
    for (const auto &op : f.printer.only(PrintOp::Line))
        if (op.lineWidth == 3) curves.push_back(op);
    // Eighteen bands give at most 17 segments a curve. A segment is dropped by the level at its
    // right end alone: the one from 29 to 30 goes because 18 is below 20, while the one from 22 to
    // 23 stays although it starts at 15.
    ASSERT_EQ(curves.size(), 16u + 17u);  // masking loses its segment to band 30
    const double left = 2760;
    // Maps a level to its height without clipping: 25 dB gives 3250, 15 dB gives 3750 below the
    // box, and 65 dB gives 1250 above it.
    auto y = [](double level) { return 3500 - 50 * (level - 20); };
    EXPECT_EQ(curves[0].x, left);
    EXPECT_EQ(curves[0].y, y(15));
    EXPECT_EQ(curves[0].x2, left + 352);
    EXPECT_EQ(curves[0].y2, y(25));
    for (const auto &c : std::vector<PrintOp>(curves.begin(), curves.begin() + 16))
        EXPECT_NE(c.x2, left + 352 * 8) << "no segment ends at band 30";
    // The segments ending at bands 23 to 29 take indices 0 to 6, so with the one to band 30 gone,
    // index 7 is the one that starts there.
    EXPECT_EQ(curves[7].x, left + 352 * 8);  // the one from band 30 to 31
    EXPECT_EQ(curves[7].y, y(18));
    EXPECT_EQ(curves[15].y2, y(65));
    EXPECT_EQ(curves[16].y, y(30));  // then the background
    EXPECT_EQ(curves[16].style, LineStyle::Solid);
}

TEST(SpectrumSection, TablesShowTheSpectraOfTheEqualizationTarget) {
    // The texts expected in each table for one EqualizeMode. A null pointer means that the heading
    // and frequencies are printed but no value row follows.
    struct Case {
        Integer mode;
        const char *octave, *masking, *background, *attenuation;
    } cases[] = {
        {0, " 51 ", " 50 ", " 30 ", " 20 "},    {1, " 51 ", " 50 ", " 30 ", " 20 "},
        {2, " 61 ", " 60 ", " 33 ", " 25 "},    {3, " 71 ", " 70 ", " 36 ", " 25 "},
        {7, nullptr, nullptr, nullptr, " 25 "},
    };
    for (const Case &c : cases) {
        test::ReportFixture f;
        DesignRecord &d = f.program.design;
        d.EqualizeMode = c.mode;
        for (int b = 22; b <= 39; ++b) {
            // Each source gets a number of its own, the same in all bands, so a printed value
            // tells which array it came from. The octave arrays are one higher than their
            // one-third octave partners, which would expose a mix-up of the two.
            d.ModelMasking(b) = 50, d.MeasMasking(b) = 60, d.EqFixed(b) = 70;
            d.ModelMaskingOctave(b) = 51, d.MeasMaskingOctave(b) = 61, d.EqFixedOctave(b) = 71;
            d.ModelBackground(b) = 30, f.program.maskingSpectra.SpecBackground(b) = 33, d.MeasBackground(b) = 36;
            d.ModelAttenuation(b) = 20, d.MeasAttenuation(b) = 25;
        }
        auto run = f.run();
        PrintSpectrumSection(*run);
        const auto &ops = f.printer.ops;
        // A failed ASSERT in here leaves only the lambda, so the remaining tables of the same mode
        // are still checked.
        const auto expectRow = [&](const char *heading, const char *value, int count) {
            const auto freq = rowAfter(ops, heading, 1);
            ASSERT_EQ(freq.size(), static_cast<std::size_t>(count)) << heading << " mode " << c.mode;
            const auto values = rowAfter(ops, heading, 2);
            if (!value) {
                // No value row: the next line is the next table's gap or heading.
                EXPECT_TRUE(values.size() != static_cast<std::size_t>(count) || values[0] == " 160 ")
                    << heading << " mode " << c.mode;
                return;
            }
            ASSERT_EQ(values.size(), static_cast<std::size_t>(count)) << heading << " mode " << c.mode;
            for (const auto &v : values) EXPECT_EQ(v, value) << heading << " mode " << c.mode;
        };
        expectRow("DESIRED ONE OCTAVE BAND MASKING SPECTRUM", c.octave, 5);
        expectRow("DESIRED ONE-THIRD OCTAVE BAND MASKING SPECTRUM", c.masking, 18);
        expectRow("BACKGROUND SOUND SPECTRUM", c.background, 18);
        expectRow("OVERALL SOUND ATTENUATION SPECTRUM", c.attenuation, 18);
    }
}

TEST(SpectrumSection, OctaveTableStandsInTheMiddleColumnsAndTablesUseTheBandColumns) {
    test::ReportFixture f;
    auto run = f.run();
    PrintSpectrumSection(*run);
    const auto &ops = f.printer.ops;
    const int at = test::indexOfText(ops, "DESIRED ONE OCTAVE BAND MASKING SPECTRUM");
    ASSERT_GE(at, 0);
    EXPECT_EQ(ops[static_cast<std::size_t>(at)].size, 9.75);
    EXPECT_DOUBLE_EQ(ops[static_cast<std::size_t>(at)].y, 3500 + 2 * 252);
    const char *freqs[] = {" 250 ", " 500 ", " 1000 ", " 2000 ", " 4000 "};
    for (int k = 0; k < 5; ++k) {
        // The ops are read by fixed offsets: the heading, five frequencies, then five values. This
        // holds only while the section prints a whole row at a time with no other op between the
        // rows.
        const PrintOp &freq = ops[static_cast<std::size_t>(at + 1 + k)];
        EXPECT_EQ(freq.text, freqs[k]);
        // The five octaves take columns 28 to 32 of the 22 to 39 that the one-third octave tables
        // fill, so here the column number is not the band's own number.
        EXPECT_EQ(freq.x, run->layout.BandColumn(28 + k));
        const PrintOp &value = ops[static_cast<std::size_t>(at + 6 + k)];
        EXPECT_EQ(value.x, run->layout.BandColumn(28 + k) + 144);
        EXPECT_GT(value.y, freq.y);
    }
    const int third = test::indexOfText(ops, "DESIRED ONE-THIRD OCTAVE BAND MASKING SPECTRUM");
    for (int b = 22; b <= 39; ++b) {
        EXPECT_EQ(ops[static_cast<std::size_t>(third + 1 + b - 22)].x, run->layout.BandColumn(b));
        // Eighteen frequencies follow the heading, so the values start at offset 19. They stand
        // 144 units to the right of their frequency, as in the octave table.
        EXPECT_EQ(ops[static_cast<std::size_t>(third + 19 + b - 22)].x, run->layout.BandColumn(b) + 144);
    }
}

TEST(SpectrumSection, NoAttenuationAnalysisLeavesOutItsTable) {
    for (float band22 : {0.0f, -1.0f}) {
        test::ReportFixture f;
        // Band 22 alone decides whether the table is printed: zero or a negative value there
        // leaves it out, whatever the other bands hold.
        f.program.design.ModelAttenuation(22) = band22;
        auto run = f.run();
        PrintSpectrumSection(*run);
        EXPECT_EQ(test::findText(f.printer.ops, "OVERALL SOUND ATTENUATION SPECTRUM"), nullptr);
        EXPECT_NE(test::findText(f.printer.ops, "BACKGROUND SOUND SPECTRUM"), nullptr);
    }
}

TEST(SpectrumSection, LevelsRoundHalvesToEven) {
    test::ReportFixture f;
    DesignRecord &d = f.program.design;
    // Both halves are exact in binary, so they are true ties. 44.5 must give 44, where rounding
    // halves up would give 45, and 45.5 must give 46, where cutting off the fraction would give
    // 45.
    d.ModelBackgroundLevel = 44.5f;
    d.ModelMaskingLevel = 45.5f;
    d.ModelMasking(22) = 44.5f;
    d.ModelMasking(23) = 45.5f;
    auto run = f.run();
    PrintSpectrumSection(*run);
    EXPECT_NE(test::findText(f.printer.ops, "Background Spectrum Overall Level=44 dBA."), nullptr);
    EXPECT_NE(test::findText(f.printer.ops, "   Masking Spectrum Overall Level=46 dBA."), nullptr);
    const auto values = rowAfter(f.printer.ops, "DESIRED ONE-THIRD OCTAVE BAND MASKING SPECTRUM", 2);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[0], " 44 ");
    EXPECT_EQ(values[1], " 46 ");
}

TEST(UniversalPrivacy, OpenPairsGetFiveLabelledBarsAndTheConditionsTable) {
    test::ReportFixture f;
    DesignRecord &d = f.program.design;
    const Integer pi[] = {0, 50, 73, 90, 100};
    const Single cost[] = {500, 1500, 1500, 4000.5f, 10000};
    // The condition arrays count from 1 and the local ones from 0. The cases include both ends of
    // the privacy scale and two equal costs in a row, which must show an added cost of zero.
    for (int n = 1; n <= 5; ++n) d.ConditionPI(n) = pi[n - 1], d.ConditionCost(n) = cost[n - 1];
    auto run = f.run();
    run->PageNumber = 1;
    PrintUniversalPrivacySection(*run);
    const auto &ops = f.printer.ops;
    const double left = 5760 - 2700;

    const PrintOp *title = test::findText(ops, "UNIVERSAL PRIVACY");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->y, 8000 - 1.5 * 252);
    const auto bars = f.printer.only(PrintOp::FilledBox);
    ASSERT_EQ(bars.size(), 5u);
    // The left edge and top of a bar. x is left + 5400 * index / 100, so 73 gives left + 3942. The
    // chart is 3000 high with its base at 11000.
    struct Bar {
        double x, y;
    } expected[] = {
        {left, 11000},                                       // no privacy: a bar of no height
        {left + 2700, 11000 - 3000 * 6 * 0.5 / 100},         // ai .5
        {left + 3942, 11000 - 3000 * (114.5 - 315 * 0.27) / 100},  // ai .27
        {left + 4860, 11000 - 3000 * (100 - 170 * 0.1) / 100},
        {left + 5400, 8000},                                  // at the top, past the right border
    };
    for (int n = 0; n < 5; ++n) {
        EXPECT_NEAR(bars[n].x, expected[n].x, 0.01) << n + 1;
        EXPECT_NEAR(bars[n].y, expected[n].y, 0.01) << n + 1;
        EXPECT_NEAR(bars[n].x2, expected[n].x + 108, 0.01);
        EXPECT_EQ(bars[n].y2, 11000);
        // The bar's number, printed after the table's row number of the same text.
        const PrintOp *label = nullptr;
        // There is no break, so the last match wins. The row number in the table has the same text
        // and is printed earlier; stopping at the first match would compare its position with the
        // bar's.
        for (const auto &op : ops)
            if (op.kind == PrintOp::Text && op.text == " " + std::to_string(n + 1)) label = &op;
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->x, expected[n].x, 0.01);
        EXPECT_NEAR(label->y, expected[n].y - 252, 0.01);
    }
    // The table under the chart.
    const int change = test::indexOfText(ops, "Change");
    ASSERT_GE(change, 0);
    std::vector<std::string> table;
    // Four headings and five rows of five cells make 29 texts. The limit keeps the bar numbers and
    // other later texts out of the comparison.
    for (std::size_t i = static_cast<std::size_t>(change); i < ops.size() && table.size() < 4 + 25; ++i)
        if (ops[i].kind == PrintOp::Text) table.push_back(ops[i].text);
    // Added cost is the difference from the row before, as in 4000.50 - 1500 = 2500.50. The first
    // row has none before it and shows $0.00, although its cumulative cost is already $500.00.
    const std::vector<std::string> want = {
        "Change", "Privacy Index", "Added Cost", "Cumulative Cost",
        " 1", "Bare Room", "0", "$0.00", "$500.00",
        " 2", "Add Panels", "50", "$1,000.00", "$1,500.00",
        " 3", "Add Carpet", "73", "$0.00", "$1,500.00",
        " 4", "Add Ceiling", "90", "$2,500.50", "$4,000.50",
        " 5", "Add Masking", "100", "$5,999.50", "$10,000.00"};
    EXPECT_EQ(table, want);
    EXPECT_EQ(test::findText(ops, "Change")->x, run->layout.BandColumn(24));
    EXPECT_EQ(test::findText(ops, "Cumulative Cost")->x, run->layout.BandColumn(33));
    // The curve: dashed, from the bottom left corner to the top right one.
    std::vector<PrintOp> curve;
    for (const auto &op : f.printer.only(PrintOp::Line))
        if (op.style == LineStyle::Dash) curve.push_back(op);
    ASSERT_EQ(curve.size(), 8u);
    EXPECT_EQ(curve.front().x, left);
    EXPECT_EQ(curve.front().y, 11000);
    // The fourth of the eight segments ends at an index of 80, since 4320 / 5400 = 0.8, and at
    // 1560 of the 3000 units of height, or 52 percent.
    EXPECT_EQ(curve[3].x2, left + 4320);
    EXPECT_EQ(curve[3].y2, 9440);
    EXPECT_EQ(curve.back().x2, left + 5400);
    EXPECT_EQ(curve.back().y2, 8000);
    // The page ends.
    EXPECT_EQ(run->PageNumber, 2);
    EXPECT_EQ(ops.back().kind, PrintOp::NewPage);
    EXPECT_EQ(f.printer.fillStyle(), FillPattern::Transparent);
}

TEST(UniversalPrivacy, OfficesWithClearPanelsOrClosedOfficesGetTwoBarsAndTwoSentences) {
    for (Integer officeClass : {4, 5, 6}) {
        test::ReportFixture f(2);
        DesignRecord &d = f.program.design;
        d.OfficeClass = officeClass;
        d.InitialPrivacyIndex = 62;
        d.PrivacyIndex = 82;
        auto run = f.run();
        PrintUniversalPrivacySection(*run);
        const auto &ops = f.printer.ops;
        const auto bars = f.printer.only(PrintOp::FilledBox);
        ASSERT_EQ(bars.size(), 2u) << officeClass;
        // The initial index comes first, then the final one, placed on the same 5400-unit scale as
        // the open-plan bars: 62 gives x = 6408 and 82 gives 7488.
        EXPECT_NEAR(bars[0].x, 3060 + 5400 * 0.62, 0.01);
        EXPECT_NEAR(bars[1].x, 3060 + 5400 * 0.82, 0.01);
        EXPECT_EQ(test::findText(ops, "Change"), nullptr);
        EXPECT_EQ(test::findText(ops, " 1"), nullptr) << "closed-office bars carry no label";
        const PrintOp *initial = test::findText(ops, "The initial Privacy Index was 62");
        const PrintOp *final = test::findText(ops, "The final Privacy Index was 82");
        ASSERT_TRUE(initial && final);
        EXPECT_EQ(initial->x, run->layout.BandColumn(25));
        EXPECT_GT(final->y, initial->y);
    }
}

TEST(UniversalPrivacy, ZoneAndAxisLabels) {
    test::ReportFixture f;
    auto run = f.run();
    PrintUniversalPrivacySection(*run);
    const auto &ops = f.printer.ops;
    const double left = 3060;
    struct Label {
        const char *text;
        // Zone names are set in 8 point just inside the left border, at whole lines of 252 from
        // the top or bottom. The axis texts are in 12 point below the base at 11000.
        double x, y, size;
    } labels[] = {{"Confidential", left + 20, 8000, 8}, {"Normal", left + 20, 8000 + 3 * 252, 8},
                  {"Transitional", left + 20, 8000 + 8 * 252, 8}, {"None", left + 20, 11000 - 252, 8},
                  {" 0 ", left - 144, 11126, 12}, {" 100 ", left - 144 + 5400, 11126, 12},
                  {"Privacy Index", left + 2160, 11000 + 1.5 * 252, 12}};
    for (const Label &l : labels) {
        const PrintOp *t = test::findText(ops, l.text);
        ASSERT_NE(t, nullptr) << l.text;
        EXPECT_DOUBLE_EQ(t->x, l.x) << l.text;
        EXPECT_DOUBLE_EQ(t->y, l.y) << l.text;
        EXPECT_EQ(t->size, l.size) << l.text;
    }
    int dotted = 0;
    // The comparison counts as 0 or 1, so this adds up the dotted lines. The dashed segments of
    // the curve are lines too and must stay out of the total.
    for (const auto &op : f.printer.only(PrintOp::Line)) dotted += op.style == LineStyle::Dot;
    EXPECT_EQ(dotted, 3 + 9);
}
