// The improvement report: the title block, the design condition from the working copy, a block
// per configuration with the critical path it addressed, the page break rule and the cost
// implications; positions on the recording printer, the whole report read back from PDF.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ImprovementFixture.h"
#include "core/WorkingCopy.h"
#include "improvement/ImprovementReport.h"
#include "platform/Printer.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_RecordingPrinter.h"

namespace calyx::test::improvement {
namespace {

// A design as the window found it (working copy filled) and a run of `count` configurations.
struct ReportCase {
    Bench bench;
    RedesignState state;

    // BackupDesign runs last among the design edits because the report takes its design condition
    // from the working copy, so a field set after it would not reach the printed text. The run in
    // state is filled by hand, which lets the tests know every figure without running the engine.
    explicit ReportCase(int count) {
        buildDesign(bench.p(), 2);
        DesignRecord &d = bench.d();
        d.ClientInfo(1) = "Harbor Legal";
        d.OfficeType = 2;
        d.LeftGapWidth = 6;
        d.BookShelves = true;
        d.Grilles = true;
        d.TalkerGrilleX = 48;
        d.TalkerGrilleY = -24;
        BackupDesign(bench.p());
        auto &e = state.engine;
        e.ConfigCount = static_cast<Integer>(count);
        // Each figure follows from k, so a printed line can be traced to its configuration. For k
        // = 3 the index is 73, the masking 52 - 3 = 49, the cost 1000 + 125.5 * 2 = 1251, the
        // critical path 3 and the panel height 60 + 6 * 2 = 72.
        for (int k = 1; k <= count; ++k) {
            e.ConfigDescription(k) = k == 1 ? "Original Design" : "Redesigned condition: Panel Height=66 inches.";
            e.ConfigPI(k) = static_cast<Integer>(70 + k);
            e.ConfigMasking(k) = static_cast<Integer>(52 - k % 5);
            e.ConfigCost(k) = 1000.0f + 125.5f * static_cast<float>(k - 1);
            e.ConfigCriticalPath(k) = static_cast<Integer>(k);
            e.ConfigChange(k) = k == 1 ? 0 : 2;
            e.ConfigValue(k) = k == 1 ? "" : std::to_string(60 + 6 * (k - 1));
        }
        // Overrides the height change of the loop so that a run of two or more also holds an NRC
        // change. With a count of 1 this entry lies beyond ConfigCount, and the report must not
        // print it.
        e.ConfigChange(2) = 3;
        e.ConfigValue(2) = ".6";
    }
};

// Matches the whole text, blanks included, and gives the first such op or null. The pointer goes
// into the printer's own ops, so it holds only while nothing more is printed.
const PrintOp *findText(const RecordingPrinter &p, const std::string &text) {
    for (const PrintOp &op : p.ops)
        if (op.kind == PrintOp::Text && op.text == text) return &op;
    return nullptr;
}

TEST(ImprovementReport, TitleBlockAndRowsStandAtTheirPlaces) {
    ReportCase c(3);
    RecordingPrinter printer;
    // Landscape is set beforehand so that both halves of the rule show: each op is recorded as
    // portrait, and the printer is back in landscape after the report.
    printer.setOrientation(PageOrientation::Landscape);  // as chosen in Printer Settings
    PrintImprovementReport(printer, c.bench.p(), c.state, CalendarDate{2008, 11, 3});
    for (const PrintOp &op : printer.ops) EXPECT_EQ(op.orientation, PageOrientation::Portrait);
    EXPECT_EQ(printer.orientation(), PageOrientation::Landscape) << "the printer keeps the orientation chosen";
    // The grid of the report in twips: a row is 15120 / 60 = 252 high and a column 11520 / 80 =
    // 144 wide. Both integer divisions come out even, so the exact comparisons below hold; row 4,
    // for example, is at 1008.
    const double H = 15120 / 60, U = 11520 / 80;
    const PrintOp *date = findText(printer, "NOVEMBER 3, 2008");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->y, 4 * H);
    EXPECT_TRUE(date->bold);
    EXPECT_DOUBLE_EQ(date->size, 12);
    // The width is rounded to a whole twip first and then halved as an integer, so an odd width
    // loses half a twip. A width of 2501 would put the text 1250 left of column 40, the middle of
    // the 80 columns.
    const long width = std::lround(measureTextTwips("Times New Roman", 12, true, "NOVEMBER 3, 2008").width());
    EXPECT_DOUBLE_EQ(date->x, 40 * U - width / 2);
    const PrintOp *title = findText(printer, "REDESIGN OF OFFICE FOR IMPROVED SPEECH PRIVACY");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->y, 5 * H);
    EXPECT_DOUBLE_EQ(title->size, 14);
    EXPECT_DOUBLE_EQ(findText(printer, "Harbor Legal")->y, 7 * H);
    EXPECT_DOUBLE_EQ(findText(printer, "Office Type")->y, 9 * H);
    // The first block prints configuration 1: index 70 + 1 = 71, masking 52 - 1 = 51, cost 1000.
    // The three stand on one row at columns 5, 30 and 52.
    const PrintOp *pi = findText(printer, "Privacy Index=71");
    ASSERT_NE(pi, nullptr);
    EXPECT_DOUBLE_EQ(pi->x, 5 * U);
    const PrintOp *level = findText(printer, "Masking Level=51 dBA");
    ASSERT_NE(level, nullptr);
    EXPECT_DOUBLE_EQ(level->x, 30 * U);
    EXPECT_DOUBLE_EQ(level->y, pi->y);
    const PrintOp *cost = findText(printer, "Design Cost=$1,000.00");
    ASSERT_NE(cost, nullptr);
    EXPECT_DOUBLE_EQ(cost->x, 52 * U);
    // The design condition is the working copy's: the separating width and the gap.
    EXPECT_NE(findText(printer, "Separating Panel Width=96 inches."), nullptr);
    EXPECT_NE(findText(printer, "Separating Panel Gap=6 inches."), nullptr);
    EXPECT_NE(findText(printer, "Ceilng NRC=0.50"), nullptr);
    EXPECT_NE(findText(printer, "Ceiling Height=9 feet 0 inches."), nullptr);
    EXPECT_NE(findText(printer, "There are book shelves on the dividing panel."), nullptr);
    // A sentence longer than 90 characters is wrapped after the first blank from the 90th on.
    const PrintOp *grille = findText(printer, "There is a return air grille in the talkers office whose center is 48"
                                              " inches from the dividing ");
    // The blank after "the" is character 86, too early for the cut, and the next one, after
    // "dividing", is character 95. The first piece therefore keeps 95 characters with its trailing
    // blank, and the remainder goes to a line indented to column 10 instead of 5.
    ASSERT_NE(grille, nullptr);
    EXPECT_DOUBLE_EQ(grille->x, 5 * U);
    const PrintOp *rest = findText(printer, "wall and -24 inches from the side wall.");
    ASSERT_NE(rest, nullptr);
    EXPECT_DOUBLE_EQ(rest->x, 10 * U);
    // Each block names the critical path of the configuration before it.
    const PrintOp *heading = findText(printer, "IMPROVED CONDITION:  2");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->bold);
    // ConfigCriticalPath(k) is k in this run, so the block of configuration 2 must show path 1 and
    // that of configuration 3 path 2.
    EXPECT_NE(findText(printer, "Critical Path: " + c.bench.p().constants.PathName(1)), nullptr);
    EXPECT_NE(findText(printer, "Critical Path: " + c.bench.p().constants.PathName(2)), nullptr);
    // The stored value ".6" is printed in the two-decimal NRC form, while the height in the next
    // check is printed as stored.
    EXPECT_NE(findText(printer, "The ceilng NRC was changed to 0.60."), nullptr);
    EXPECT_NE(findText(printer, "The panel height was changed to 72 inches."), nullptr);
    // Costs are cumulative: configuration 3 stands at 1251, and the additional cost is the last
    // cost less the first, 1251 - 1000 = 251.
    EXPECT_NE(findText(printer, "Cumulative Cost=$1,251.00"), nullptr);
    EXPECT_NE(findText(printer, "The additional cost is approximately $251.00"), nullptr);
    EXPECT_NE(findText(printer, "The new total cost is approximately $1,251.00"), nullptr);
    EXPECT_EQ(printer.ops.back().kind, PrintOp::EndDoc);
}

TEST(ImprovementReport, RunWithoutChangesReportsNoAdditionalCost) {
    ReportCase c(1);
    // Cleared in the working copy after the constructor has filled it. The design record still has
    // its grilles and book shelves, so a sentence about them here would mean that the report had
    // read the record.
    c.bench.p().temp.TempGrilles = false;
    c.bench.p().temp.TempBookShelves = false;
    c.bench.p().temp.TempLightFixture = false;
    RecordingPrinter printer;
    PrintImprovementReport(printer, c.bench.p(), c.state, CalendarDate{2009, 3, 5});
    EXPECT_NE(findText(printer, "The additional cost is approximately $0.00"), nullptr);
    EXPECT_NE(findText(printer, "The new total cost is approximately $1,000.00"), nullptr);
    for (const PrintOp &op : printer.texts()) {
        EXPECT_EQ(op.text.find("IMPROVED CONDITION"), std::string::npos);
        // rfind with position 0 tests only the start of the text. It catches the sentences that
        // begin with "There " without touching the cost lines, which begin with "The ".
        EXPECT_EQ(op.text.rfind("There ", 0), std::string::npos) << op.text;
    }
}

// Twenty configurations are enough to overflow the first page. Breaks are looked for in the
// recorded ops rather than at fixed blocks, so the test does not depend on which block passes the
// limit.
TEST(ImprovementReport, NewPageOnlyAfterAWholeBlockPastLineFifty) {
    ReportCase c(20);
    RecordingPrinter printer;
    PrintImprovementReport(printer, c.bench.p(), c.state, CalendarDate{2009, 3, 5});
    int pages = 1;
    for (std::size_t i = 0; i < printer.ops.size(); ++i) {
        if (printer.ops[i].kind != PrintOp::NewPage) continue;
        ++pages;
        // The last text before the new page is a change sentence.
        std::size_t j = i;
        while (j > 0 && printer.ops[j - 1].kind != PrintOp::Text) --j;
        // Steps back over ops that are not text, since frame or line ops may stand between the
        // sentence and the break. A j of 0 would mean that no text came before the page, and ops[j
        // - 1] would then be out of range.
        ASSERT_GT(j, 0u);
        // The change sentence closes a block, so finding it last proves that no block was split.
        // Only the start is compared because the height differs from block to block.
        EXPECT_EQ(printer.ops[j - 1].text.rfind("The panel height was changed to", 0), 0u);
        // The new page gets its frame with the next page number.
        EXPECT_NE(findText(printer, "B-" + std::to_string(pages)), nullptr);
    }
    // Without a break the loop above would check nothing and still pass.
    EXPECT_GE(pages, 2);
    // Every text lies within the page.
    for (const PrintOp &op : printer.texts()) EXPECT_LT(op.y, 14000) << op.text;
}

// The code picks the sentence and how the value enters it. Codes 3, 4 and 7 give the value two
// decimals, so ".7" becomes 0.70, but code 10 prints ".7875" as stored. Codes 11, 13, 14 and 15
// leave the value out, and code 17 yields an empty text.
TEST(ImprovementReport, ChangeSentencesByCode) {
    struct Case {
        Integer code;
        const char *value, *sentence;
    } cases[] = {
        {1, "26", "The panel STC was changed to 26."},
        {2, "66", "The panel height was changed to 66 inches."},
        {3, ".55", "The ceilng NRC was changed to 0.55."},
        {4, ".35", "The carpet NRC was changed to 0.35."},
        {7, ".7", "The panel NRC was changed to 0.70."},
        {10, ".7875", "Acoustical panels were added to the walls. The NRC is now .7875."},
        {11, "", "The office doors were closed."},
        {12, "44", "The ceiling CAC was changed to 44."},
        {13, "132", "The dividing wall height was raised to the structural ceiling."},
        {14, "", "Covers were added to the return air grilles."},
        {15, "0", "The gap in the dividing panel was closed."},
        {16, "108", "The dividing panel width was changed to 108 inches."},
        {5, "40", "The left wing panel heights were changed to 40 inches."},
        {9, "40", "The listener rear panel height was changed to 40 inches."},
        {17, "1", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(ChangeSentence(c.code, c.value), c.sentence) << c.code;
}

TEST(ImprovementReport, PrintsToPdf) {
    if (!pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    ReportCase c(20);
    // Declared before the printer, so it is destroyed after it and the directory outlives the
    // printer that writes there.
    QTemporaryDir dir;
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    c.bench.p().OwnerInfo(1) = "Quiet Office Acoustics";
    PrintImprovementReport(*printer, c.bench.p(), c.state, CalendarDate{2009, 3, 5});
    PdfReadBack pdf(printer->lastOutput());
    ASSERT_GE(pdf.pageCount(), 2);
    // pdftotext lays texts out in columns; runs of blanks are read as one.
    const auto squeezed = [](std::string t) {
        std::string out;
        for (char ch : t)
            if (!(ch == ' ' && !out.empty() && out.back() == ' ')) out += ch;
        return out;
    };
    const std::string first = squeezed(pdf.pageText(1));
    EXPECT_NE(first.find("MARCH 5, 2009"), std::string::npos);
    EXPECT_NE(first.find("REDESIGN OF OFFICE FOR IMPROVED SPEECH PRIVACY"), std::string::npos);
    EXPECT_NE(first.find("Quiet Office Acoustics"), std::string::npos);
    EXPECT_NE(first.find("DESIGN CONDITION: 1"), std::string::npos);
    EXPECT_NE(first.find("IMPROVED CONDITION: 2"), std::string::npos);
    // The later blocks and the cost part fall on pages that depend on the layout, so they are
    // looked for in the whole document and not on a given page.
    const std::string all = squeezed(pdf.text());
    EXPECT_NE(all.find("COST IMPLICATIONS"), std::string::npos);
    EXPECT_NE(all.find("B-2"), std::string::npos);
    EXPECT_NE(all.find("IMPROVED CONDITION: 20"), std::string::npos);
}

}  // namespace
}  // namespace calyx::test::improvement
