// The report's word lists and facing texts, its layout values and centring, and the copies
// prompt.

#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "reports/PrintReport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportWords.h"

using namespace calyx;

// Pins down the small helpers the report pages build on: word lists indexed from 1, facing
// phrases, layout values derived from the printable size, centring, and the copies prompt with the
// reading of its answer. The helpers are called directly, and where a printer is needed a
// recording one supplies the page size and text widths. Much of what is checked is rounding and
// 16-bit limits, since positions and copy counts depend on them.
TEST(ReportWords, ListsHoldTheirTextsAndLoadingTwiceChangesNothing) {
    ReportWords w;
    LoadReportWords(w);
    LoadReportWords(w);
    EXPECT_EQ(w.FloorWords(1), "bare floor");
    EXPECT_EQ(w.FloorWords(2), "wear resistant carpet");
    EXPECT_EQ(w.FloorWords(3), "deep pile carpet");
    const char *conditions[] = {"Bare Room", "Add Panels", "Add Carpet", "Add Ceiling", "Add Masking"};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(w.ConditionNames(n), conditions[n - 1]);
    EXPECT_EQ(w.PrivacyClassWords(4), "No");
    // Only the carpet types have a floor word.
    EXPECT_THROW(w.FloorWords.at(0), Fault);
    EXPECT_THROW(w.FloorWords.at(4), Fault);
}

TEST(ReportWords, FacingTextsForEveryCode) {
    // The codes go round in steps of 45 degrees: 1 faces the other person, 2 to 4 turn to the
    // right, 5 faces away, and 6 to 8 come back on the left. Codes outside 1 to 8 give an empty
    // text instead of a fault.
    struct Case {
        Integer code;
        const char *talker, *listener;
    } cases[] = {
        {1, "toward Listener", "toward talker"},
        {2, "45 degrees to right of listener", "45 degrees to right of talker"},
        {3, "90 degrees to right of listener", "90 degrees to right of talker"},
        {4, "135 degrees to right of listener", "135 degrees to right of talker"},
        {5, "away from listener", "away from talker"},
        {6, "135 degrees to left of listener", "135 degrees to left of talker"},
        {7, "90 degrees to left of listener", "90 degrees to left of talker"},
        {8, "45 degrees to left of listener", "45 degrees to left of talker"},
        {0, "", ""},
        {9, "", ""},
        {-1, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TalkerFace(c.code), c.talker) << c.code;
        EXPECT_EQ(ListenerFace(c.code), c.listener) << c.code;
    }
}

TEST(ReportLayout, ValuesOnLetterWithQuarterInchMargins) {
    test::RecordingPrinter printer;  // Letter, 8 x 10.5 inches printable
    const ReportLayout L = reportLayout(printer.scaleWidth(), printer.scaleHeight());
    // The printable area is 11520 x 15120 twips: 11520 / 80 = 144 for the unit and 15120 / 60 =
    // 252 for the line. The left column is 5 units in, the centre 40.
    EXPECT_EQ(L.ColumnUnit, 144);
    EXPECT_EQ(L.HeadingCentre, 5760);
    EXPECT_EQ(L.LeftColumn, 720);
    EXPECT_EQ(L.LineHeight, 252);
    EXPECT_EQ(L.HalfWidth, 5760);
    EXPECT_EQ(L.GraphBottomLevel, 20);
    EXPECT_EQ(L.GraphTopLevel, 60);
    // 3.7 column units is 532.8 twips: each column 533 further right.
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(L.BandColumn(b), 720 + 533 * (b - 22)) << b;
}

TEST(ReportLayout, ColumnsRoundHalfStepsToEvenAndSizesDropTheirFractions) {
    struct Case {
        double width, height;
        Integer unit, half, line, column23, column24;
    } cases[] = {
        // 145 units: steps of 536.5 twips from 725, halves to the even neighbour.
        {11600, 15120, 145, 5800, 252, 1262, 1798},
        // A width half-way between two twips rounds to the even one first.
        {11519.5, 15179.4, 144, 5760, 252, 1253, 1786},
        {12240, 15840, 153, 6120, 264, 1331, 1897},
    };
    for (const Case &c : cases) {
        const ReportLayout L = reportLayout(c.width, c.height);
        EXPECT_EQ(L.ColumnUnit, c.unit) << c.width;
        EXPECT_EQ(L.HalfWidth, c.half) << c.width;
        EXPECT_EQ(L.LineHeight, c.line) << c.height;
        EXPECT_EQ(L.BandColumn(22), 5 * c.unit) << c.width;
        // For unit 145, 725 + 536.5 = 1261.5 goes up to 1262, and 1262 + 536.5 = 1798.5 goes down
        // to 1798.
        EXPECT_EQ(L.BandColumn(23), c.column23) << c.width;
        EXPECT_EQ(L.BandColumn(24), c.column24) << c.width;
    }
    // A unit of 9000000 / 80 = 112500 does not fit 16 bits.
    EXPECT_THROW(reportLayout(9.0e6, 15120), Fault);
}

TEST(ReportLayout, CentredTextStandsHalfItsWholeWidthLeftOfTheCentre) {
    test::RecordingPrinter printer;
    printer.setFontName("Times New Roman");
    printer.setFontSize(12);
    const ReportLayout L = reportLayout(printer.scaleWidth(), printer.scaleHeight());
    for (const std::string text : {"UNIVERSAL PRIVACY", "for", ""}) {
        // The width is made whole first and then halved by integer division, so a width of 101
        // moves the text 50 to the left. An empty text has no width and stands on the centre
        // itself.
        const long width = std::lround(std::nearbyint(printer.textWidth(text)));
        EXPECT_DOUBLE_EQ(centredX(printer, L.HeadingCentre, text), 5760 - width / 2) << text;
    }
    // printCentred takes its height from the current position and works out just the x.
    printer.setCurrentY(700);
    printCentred(printer, L, "for");
    ASSERT_EQ(printer.texts().size(), 1u);
    EXPECT_DOUBLE_EQ(printer.texts()[0].x, centredX(printer, 5760, "for"));
    EXPECT_DOUBLE_EQ(printer.texts()[0].y, 700);
    EXPECT_EQ(printer.currentX(), 0);  // the line is ended
}

TEST(CopiesPrompt, NamesWhatIsPrintedAndTheWordProcessorOnlyWhenItOpens) {
    EXPECT_EQ(copiesPrompt(kCompleteReport),
              "Enter number of copies to print of total report.  Cover pages and other data will now be printed. "
              "Then MS Word will open.");
    EXPECT_EQ(copiesPrompt(kCoverPagesOnly),
              "Enter number of copies to print of cover pages.  Cover pages and other data will now be printed. "
              "Then MS Word will open.");
    // Without the sentence about MS Word the prompt also ends without a trailing blank.
    EXPECT_EQ(copiesPrompt(kTechnicalPagesOnly),
              "Enter number of copies to print of technical pages.  Cover pages and other data will now be printed.");
}

TEST(CopiesPrompt, AnswersGiveTheWholeNumberTheyBeginWith) {
    struct Case {
        std::optional<std::string> answer;
        Integer copies;
    } cases[] = {
        {std::nullopt, 0}, {"", 0},       {"two", 0},    {"1", 1},     {"2.9", 2},     {" 3 copies", 3},
        {"-1", -1},        {"-0.5", -1},  {".5", 0},     {"1e2", 100}, {"2e", 2},      {"+4", 4},
        {"32767", 32767},  {"-32768", -32768},
    };
    // The leading number is taken and rounded down, not towards zero, so \"-0.5\" gives -1. A
    // cancelled prompt and a text without a number both count as 0, and an unfinished exponent as
    // in \"2e\" is ignored.
    for (const Case &c : cases) EXPECT_EQ(copyCount(c.answer), c.copies) << c.answer.value_or("(cancel)");
    // The first two lie one step outside the 16-bit range, and 1e400 is too large even for a
    // double; they must give the same fault.
    for (const char *tooMany : {"32768", "-32769", "1e400", "99999999999"}) {
        try {
            copyCount(std::string(tooMany));
            ADD_FAILURE() << tooMany;
        } catch (const Fault &f) {
            EXPECT_EQ(f.description(), "Overflow") << tooMany;
        }
    }
}
