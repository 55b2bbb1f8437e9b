// The equalization printout: the unit's settings and the band corrections at their places on
// the page, a failing printer, and the page printed to PDF and read back.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "measurement/EqualizePrintout.h"
#include "support/FakeUi.h"
#include "support/SharedConstants.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_RecordingPrinter.h"

namespace calyx {
namespace {

using test::constants;

// The corrections rise by 0.5 per band: band 22 gets -4.0, band 30 gets 0.0 and band 39 gets +4.5.
// The row therefore holds negative, zero and positive values, and each column has its own value,
// so a shifted column shows up.
BandSpectrum corrections() {
    BandSpectrum c;
    for (int b = 22; b <= 39; ++b) c(b) = 0.5f * static_cast<float>(b - 30);
    return c;
}

TEST(EqualizationPrintout, LaysOutTheSettingsAndCorrections) {
    test::RecordingPrinter printer;
    test::ScriptedMessages messages;
    PrintEqualization(printer, &messages, constants(), "ACME", 6300, 2.25f, corrections());
    EXPECT_TRUE(messages.shown.empty());
    const auto texts = printer.texts();

    const std::string title = "UNIT MASKING SETTINGS AND CORRECTIONS FOR ACME";
    // The pointer textAt returns is checked for null before use and is taken from texts, so texts
    // has to stay alive and unchanged while t is in use.
    const test::PrintOp *t = textAt(texts, title);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->y, 200);
    EXPECT_EQ(t->size, 12);
    EXPECT_TRUE(t->bold);
    // The width is measured in the current font, so the title's own size and weight are set again
    // before textWidth is asked.
    printer.setFontSize(12);
    printer.setFontBold(true);
    // The title is centred on x = 6120. The width is rounded to a whole number and halved by
    // integer division, so a width of 4001 would give 6120 - 2000 = 4120.
    EXPECT_DOUBLE_EQ(t->x, 6120 - static_cast<long>(std::lround(printer.textWidth(title))) / 2);

    // The level passed in is 2.25, which a float holds exactly; the expected text is +2.2, so the
    // tie goes to the even digit and not up to 2.3.
    struct Line {
        const char *text;
        double x, y;
    } lines[] = {
        {"The recommended Low Pass filter frequency is 6300 Hz.", 650, 700},
        {"The recommended High Pass filter frequency is 100 Hz.", 650, 1200},
        {"The recommended Output Level adjustment is +2.2", 650, 1700},
    };
    for (const Line &l : lines) {
        const test::PrintOp *op = textAt(texts, l.text);
        ASSERT_NE(op, nullptr) << l.text;
        EXPECT_DOUBLE_EQ(op->x, l.x) << l.text;
        EXPECT_DOUBLE_EQ(op->y, l.y) << l.text;
        EXPECT_EQ(op->size, 10) << l.text;
        EXPECT_FALSE(op->bold) << l.text;
    }
    // Back to the plain 10 point font, so that the heading's width is measured in the font of the
    // body text.
    printer.setFontSize(10);
    printer.setFontBold(false);
    const test::PrintOp *heading = textAt(texts, " GRAPHIC EQUALIZER CORRECTIONS");
    ASSERT_NE(heading, nullptr);
    EXPECT_DOUBLE_EQ(heading->y, 2200);
    // Only the middle of the heading is checked, to within 60 units of 6120, unlike the title,
    // whose left edge must match exactly.
    EXPECT_NEAR(heading->x + printer.textWidth(" GRAPHIC EQUALIZER CORRECTIONS") / 2, 6120, 60);

    // The frequency row, the rule and the correction row, column j at 100 + 550 j.
    std::vector<test::PrintOp> row, values;
    // The cells of a row are recognised by their y alone and kept in printing order, so index j -
    // 1 below is column j only if the printout goes from left to right.
    for (const auto &op : texts) {
        if (op.y == 2700) row.push_back(op);
        if (op.y == 3200) values.push_back(op);
    }
    ASSERT_EQ(row.size(), 18u);
    ASSERT_EQ(values.size(), 18u);
    for (int j = 1; j <= 18; ++j) {
        EXPECT_DOUBLE_EQ(row[j - 1].x, 100 + 550 * j) << j;
        EXPECT_DOUBLE_EQ(values[j - 1].x, 100 + 550 * j) << j;
    }
    EXPECT_EQ(row.front().text, " 160 ");
    EXPECT_EQ(row.back().text, " 8000 ");
    // Index 7 is band 22 + 7 = 29, so its correction is 0.5 * (29 - 30) = -0.5. A negative value
    // prints with a space after its minus sign, a positive one has none after its plus.
    EXPECT_EQ(values[7].text, "- 0.5") << "800 Hz";
    EXPECT_EQ(values[8].text, "+0.0") << "1000 Hz: zero prints with a plus";
    EXPECT_EQ(values[17].text, "+4.5");
    const auto rules = printer.only(test::PrintOp::Line);
    ASSERT_EQ(rules.size(), 1u);
    // The rule runs from the x of the first column, 100 + 550 * 1 = 650, to that of the last, 100
    // + 550 * 18 = 10000, halfway between the two rows at 2700 and 3200.
    EXPECT_DOUBLE_EQ(rules[0].x, 650);
    EXPECT_DOUBLE_EQ(rules[0].x2, 10000);
    EXPECT_DOUBLE_EQ(rules[0].y, 2950);
    EXPECT_EQ(printer.ops.back().kind, test::PrintOp::EndDoc);
}

TEST(EqualizationPrintout, TheLevelAdjustmentPrintsWithItsSign) {
    // One decimal is printed, and the sign always shows. -0.06 rounds to 0.1 behind its minus,
    // 0.04 rounds down to +0.0, and the exact tie -3.25 goes to the even digit, 3.2.
    struct Case {
        float level;
        const char *text;
    } cases[] = {{0.0f, "+0.0"}, {-0.06f, "- 0.1"}, {0.04f, "+0.0"}, {-3.25f, "- 3.2"}, {12.0f, "+12.0"}};
    for (const Case &c : cases) EXPECT_EQ(printedLevelAdjust(c.level), c.text) << c.level;
}

TEST(EqualizationPrintout, AFailingPrinterIsReportedAndTheJobEnded) {
    test::FailingEndPrinter printer;
    test::ScriptedMessages messages;
    PrintEqualization(printer, &messages, constants(), "ACME", 6300, 0, corrections());
    // Exactly one box may appear; the assertion also guards the index 0 used below.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Printer error  11  occurred in Module Equalize_CmdPrt.");
    EXPECT_EQ(messages.shown[0].title, "Print Error");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
}

TEST(EqualizationPrintout, PrintedToPdfReadsBack) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    test::ScriptedMessages messages;
    PrintEqualization(*printer, &messages, constants(), "ACME OFFICES", 5800, -1.5f, corrections());
    EXPECT_TRUE(messages.shown.empty());
    // The file is read while dir is still in scope, because QTemporaryDir removes the folder with
    // its contents when it is destroyed.
    const test::PdfReadBack pdf(printer->lastOutput());
    EXPECT_EQ(pdf.pageCount(), 1);
    const std::string text = pdf.text();
    // Positions are not compared here, only that each string occurs somewhere in the extracted
    // text; the whole text is printed when one is missing.
    for (const char *expected :
         {"UNIT MASKING SETTINGS AND CORRECTIONS FOR ACME OFFICES", "The recommended Low Pass filter frequency is 5800 Hz.",
          "The recommended High Pass filter frequency is 100 Hz.", "GRAPHIC EQUALIZER CORRECTIONS", "8000", "+4.5"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace calyx
