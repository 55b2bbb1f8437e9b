// The database printouts: the page frame, the reading phase and its messages, the sections of
// each table with their paging, and the printer's faults.

#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

#include "ReportFixture.h"
#include "core/Databases.h"
#include "core/SpectrumFiles.h"
#include "core/Utilities.h"
#include "metrics/MaterialSpectra.h"
#include "reports/DatabasePrint.h"
#include "support/qt_PdfReadBack.h"

using namespace calyx;

namespace {

using test::PrintOp;

// Each test, and each case within a test, makes its own DbPrint, so files it removes or rewrites
// and messages it collects do not reach the next case. The helpers read the fixture's own
// recording printer; a test that puts another printer into the program's services has to look at
// that printer's operations instead.
struct DbPrint : test::ReportFixture {
    std::vector<std::string> boxes() const { return test::shownBoxes(ui.messages); }
    // The section titles printed, in order.
    std::vector<std::string> titles() const {
        static const char *const all[] = {"GENERAL DATABASE",
                                          "FURNITURE DATABASE",
                                          "ONE OCTAVE BAND CEILING DATABASE",
                                          "1/3 OCTAVE BAND CEILING DATABASE",
                                          "WALL DATABASE",
                                          "MASKING COST DATABASE",
                                          "ONE-THIRD OCTAVE BAND MASKING SPECTRA",
                                          "ONE-THIRD OCTAVE BAND DEFAULT SPECTRA"};
        // Continuation pages print their section title again, so a title equal to the last one
        // kept is dropped: a furniture section on three sheets counts once. A title that came back
        // after another section would be listed a second time, which lets the order checks notice
        // it.
        std::vector<std::string> out;
        for (const auto &op : printer.texts())
            for (const char *t : all)
                if (op.text == t && (out.empty() || out.back() != t)) out.push_back(t);
        return out;
    }
    // The std:: prefix is needed because this member has the same name as the library function.
    // The result is not checked, so a misspelt file name shows up only as a missing message box
    // later in the test.
    void remove(const char *name) const { std::remove(folder.file(name).c_str()); }
    int count(PrintOp::Kind kind) const { return static_cast<int>(printer.only(kind).size()); }
};

// Every record has its own number in maker and product, so its printed line is unique and can be
// found by exact text. The STC is text in this table and runs from 10 to 29: record 1 gets 11,
// record 19 gets 29 and record 20 gets 10. It is never "0", which prints differently.
FurnitureTable furniture(int n) {
    FurnitureTable t;
    for (int r = 1; r <= n; ++r) {
        t.FurnDBMaker(r) = "Maker " + std::to_string(r);
        t.FurnDBProduct(r) = "Panel " + std::to_string(r);
        t.FurnDBSTC(r) = std::to_string(10 + r % 20);
        t.FurnDBNRC(r) = 0.5f;
    }
    t.FurnDBCount = static_cast<Integer>(n);
    return t;
}

// Only the maker differs between records, so it is the first line of a record that identifies it;
// the absorption line, 0.1 to 0.5, is the same for all of them.
CeilingTable ceilings(int n) {
    CeilingTable t;
    for (int r = 1; r <= n; ++r) {
        t.CeilDBMaker(r) = "Ceiling maker " + std::to_string(r);
        t.CeilDBProduct(r) = "Tile";
        t.CeilDBCost(r) = 1.5f;
        t.CeilDBNRC(r) = 0.55f;
        t.CeilDBCAC(r) = 35;
        for (int k = 1; k <= 5; ++k) t.CeilDBAbsorption(r)(k) = 0.1f * k;
    }
    t.CeilDBCount = static_cast<Integer>(n);
    return t;
}

// The 19 slots hold rising values, absorption 0.04 to 0.76 and loss 11 to 29, so a value printed
// under a neighbouring band is noticed. The text field is filled as well, though it does not
// appear in the record's first line.
Ceiling13Table ceilings13(int n) {
    Ceiling13Table t;
    for (int r = 1; r <= n; ++r) {
        t.Ceil13DBMaker(r) = "Third maker " + std::to_string(r);
        t.Ceil13DBProduct(r) = "Board";
        t.Ceil13DBText(r) = "Report";
        t.Ceil13DBCost(r) = 2;
        t.Ceil13DBNRC(r) = 0.7f;
        t.Ceil13DBCAC(r) = 30;
        for (int k = 1; k <= 19; ++k) {
            t.Ceil13DBAbsorption(r)(k) = 0.04f * k;
            t.Ceil13DBTL(r)(k) = 10.0f + k;
        }
    }
    t.Ceil13DBCount = static_cast<Integer>(n);
    return t;
}

// The records of a paged section on each sheet: for each sheet the record numbers whose line
// (the furniture line, or a ceiling's first line) was printed on it.
template <typename LineOf>
std::vector<std::vector<int>> recordsBySheet(const test::RecordingPrinter &p, int records, LineOf lineOf) {
    // Sheets are numbered from 1 and the list from 0, hence page - 1. The list grows to the
    // highest sheet on which a record was found, so a sheet in between without records stays as an
    // empty entry, while a last sheet with headings only gets no entry at all. Records that were
    // not printed are left out, and each entry is in ascending order because r only rises.
    std::vector<std::vector<int>> sheets;
    for (int r = 1; r <= records; ++r) {
        const PrintOp *op = test::findText(p.ops, lineOf(r));
        if (!op) continue;
        if (static_cast<int>(sheets.size()) < op->page) sheets.resize(static_cast<std::size_t>(op->page));
        sheets[static_cast<std::size_t>(op->page - 1)].push_back(r);
    }
    return sheets;
}

// Both ends are included: range(22, 42) holds 21 numbers. When from is above to, the list is
// empty.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int r = from; r <= to; ++r) out.push_back(r);
    return out;
}

}  // namespace

// The expected columns follow from one unit of a eightieth of the width. For 11520 the unit is
// 144, the left margin 5 units (720), the centre half the width (5760) and the page number column
// 70 units (10080). Bands stand 4 units apart from band 22 at the margin, so band 39 is at 720 +
// 17 * 576 = 10512.
TEST(DatabasePageFrame, ColumnsFromThePrintableWidth) {
    struct Case {
        double width;
        Integer unit, left, centre, page, band39;
    } cases[] = {
        {11520, 144, 720, 5760, 10080, 10512},
        {11519.6, 144, 720, 5760, 10080, 10512},  // taken to the nearest twip first
        {12240, 153, 765, 6120, 10710, 11169},
        {15120, 189, 945, 7560, 13230, 13797},
    };
    for (const Case &c : cases) {
        const DatabasePageFrame f = databasePageFrame(c.width);
        EXPECT_EQ(f.CharUnit, c.unit) << c.width;
        EXPECT_EQ(f.LeftX, c.left) << c.width;
        EXPECT_EQ(f.CenterX, c.centre) << c.width;
        EXPECT_EQ(f.PageX, c.page) << c.width;
        EXPECT_EQ(f.BandX(22), c.left) << c.width;
        EXPECT_EQ(f.BandX(39), c.band39) << c.width;
        // Band 21 lies one step left of the margin, at 720 - 576 = 144. The one-third octave
        // ceilings need it, as their first slot is one band below the first column.
        EXPECT_EQ(f.BandX(21), c.left - 4 * c.unit) << c.width;
    }
    const DatabasePageFrame f = databasePageFrame(11520);
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(f.BandX(b), 720 + 576 * (b - 22)) << b;
}

TEST(GeneralDatabase, ValueLinesAndClosingSentences) {
    DefaultFactors f;
    f.DefaultTalkerX = 120;
    f.DefaultTalkerY = 48;
    f.DefaultSuspendedHeight = 108;
    f.DefaultStructuralHeight = 144;
    f.DefaultTalkerDoorDistance = 7;
    f.OpenAcceptableLevel = 47;
    f.DistractionPI = 80;
    f.PanelNRCPrice = 1.25f;
    f.PanelWidthPrice(4) = 1234.5f;
    f.WallMultiplier = 1.1f;
    f.CeilingMultiplier = 0.95f;
    f.CarpetPrices(1) = 27;
    f.CarpetPrices(2) = 40.5f;
    // The two carpet lines draw on different fields. The first shows CarpetPrices(1), 27 per
    // square yard; the second shows CarpetPricesSqFt(2), so 4.50 is expected and not the 40.5 set
    // here.
    f.CarpetPricesSqFt(2) = 4.5f;
    // One box is set and the other is not, so both forms of the sentence are covered in a single
    // pass.
    f.NoNegativeCeilings = 1;
    f.NoNegativeFurniture = 0;
    f.PrintScale = 0.75f;
    const auto lines = GeneralDatabaseLines(f);
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[0], "120    Default distance of talker from dividing panel in inches.");
    EXPECT_EQ(lines[1], "48    Default distance of talker from wing panel in inches.");
    EXPECT_EQ(lines[10], "0    Default panle height for open office workstations in inches.");
    // Heights and the door distance are held in inches and printed as feet and inches: 108 gives 9
    // Ft 0 In, and 7 gives 0 Ft 7 In, with the zero feet written out.
    EXPECT_EQ(lines[11], "9 Ft 0 In   Default suspended ceiling height of office.");
    EXPECT_EQ(lines[12], "12 Ft 0 In   Default structural ceiling height of office.");
    EXPECT_EQ(lines[13], "0 Ft 7 In   Default distance of doors from dividing wall in closed offices.");
    EXPECT_EQ(lines[14], "47  The level below which the masking is generally acceptable in open offices.");
    EXPECT_EQ(lines[18], "80  The Privacy Index for which the Radius of Distraction is calculated.");
    EXPECT_EQ(lines[21], "$1.25  Cost/Sq Ft of panel to increase NRC by 0.1.");
    EXPECT_EQ(lines[26], "$1,234.50  Cost to add 6 inches to workstation panel width. Panels more than 72 inches high.");
    EXPECT_EQ(lines[27], "$0.00  Cost/Sq Ft of panel to add acoustica panels to walls.");
    EXPECT_EQ(lines[29], "1.10  Regional multiplier for wall construction.");
    EXPECT_EQ(lines[30], "0.95  Regional multiplier for suspended ceiling installation.");
    EXPECT_EQ(lines[31], "$27.00  Cost/Sq Yd for wear resistant corpet.");
    EXPECT_EQ(lines[32], "$4.50  Cost/Sq Ft for deep pile carpet.");
    EXPECT_EQ(lines[33], "$0.00  Cost/Sq Ft of floor to increase carpet NRc by 0.1.");
    EXPECT_EQ(lines[34], "The ceiling box is checked so no adverse messages will be reported about ceilings.");
    EXPECT_EQ(lines[35],
              "The furniture box is not checked so any adverse messages will be reported about workstation panels.");
    EXPECT_EQ(lines[36], "Forms will be printed at three-quarters page size.");

    // Together with the 0.75 above, these cover the three scales that have a word. A scale without
    // one, such as 0.8, leaves the word out, and the blanks on both sides of it stay.
    struct Scale {
        Single value;
        const char *line;
    } scales[] = {{0.5f, "Forms will be printed at half page size."},
                  {1, "Forms will be printed at full page size."},
                  {0.8f, "Forms will be printed at  page size."}};
    for (const Scale &s : scales) {
        f.PrintScale = s.value;
        // The scale sentence is the last line, so back() finds it whatever the number of lines
        // before it.
        EXPECT_EQ(GeneralDatabaseLines(f).back(), s.line) << s.value;
    }
}

TEST(GeneralDatabase, OnePageWithItsDateTitleAndRuleAndNoPageNumber) {
    DbPrint f;
    PrintDataBases(f.program, kPrintDefaultData);
    const auto texts = test::textsOf(f.printer.ops);
    // Three texts, the date, title and rule, come before the 37 value lines. The exact count of 40
    // is also what shows that no page number is printed.
    ASSERT_EQ(texts.size(), 3u + 37u);
    EXPECT_EQ(texts[0], "Date:March-05-2009");
    EXPECT_EQ(texts[1], "GENERAL DATABASE");
    EXPECT_EQ(texts[2], std::string(70, '='));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()), GeneralDatabaseLines(f.program.defaults));
    const PrintOp *title = test::findText(f.printer.ops, "GENERAL DATABASE");
    EXPECT_EQ(title->size, 14);
    const double width = measureTextTwips("Times New Roman", 14, false, "GENERAL DATABASE").width();
    // The title is centred on 5760 by whole twips: its width is first rounded to a whole number
    // and then halved by integer division, so a width of 2345 gives 5760 - 1172 = 4588. The width
    // is measured here and not written as a number, since it depends on the font in use.
    EXPECT_EQ(title->x, 5760 - std::lround(std::nearbyint(width)) / 2);
    EXPECT_EQ(title->font, "Times New Roman");
    for (const auto &op : f.printer.texts())
        if (op.text != "GENERAL DATABASE") { EXPECT_EQ(op.x, 720) << op.text; }
    EXPECT_EQ(f.count(PrintOp::NewPage), 0);
    EXPECT_EQ(f.count(PrintOp::EndDoc), 1);
    EXPECT_TRUE(f.boxes().empty());
}

// Checks the text of the records without printing, because the paging tests look for records by
// exactly these strings.
TEST(MaterialDatabases, RecordLines) {
    FurnitureTable furn = furniture(3);
    // An STC of "0" prints as nothing, and no blanks are put in its place, so the NRC moves left
    // compared with the record that has 21. The maker loses its blanks at both ends, while the
    // product keeps those at its end.
    furn.FurnDBSTC(1) = "0";
    furn.FurnDBNRC(1) = 0.5f;
    furn.FurnDBMaker(1) = "  Quiet Co  ";
    furn.FurnDBProduct(1) = "Screen 60  ";
    furn.FurnDBSTC(2) = "21";
    furn.FurnDBNRC(2) = 0.85f;
    EXPECT_EQ(FurnitureRecordLine(furn, 1), "      0.50     Quiet Co,  Screen 60  ");
    EXPECT_EQ(FurnitureRecordLine(furn, 2), " 21     0.85     Maker 2,  Panel 2");

    CeilingTable ceil = ceilings(1);
    // Absorption is printed to two decimals, so 0.854 becomes 0.85; the other four values come
    // from ceilings().
    ceil.CeilDBAbsorption(1)(1) = 0.854f;
    EXPECT_EQ(CeilingRecordLines(ceil, 1),
              (std::vector<std::string>{"1.50  0.55  35     Ceiling maker 1,  Tile",
                                        "   0.85        0.20        0.30        0.40        0.50"}));
    Ceiling13Table third = ceilings13(1);
    EXPECT_EQ(Ceiling13RecordLine(third, 1), "2.00  0.70  30     Third maker 1,  Board");

    WallTable wall;
    wall.WallDBMaker(1) = "Drywall";
    wall.WallDBProduct(1) = "Double";
    wall.WallDBCost(1) = 12.75f;
    wall.WallDBNRC(1) = 0.05f;
    wall.WallDBSTC(1) = 52;
    // Values of one, two and three digits show that the gap between them is fixed, so the numbers
    // themselves are not lined up in columns.
    const Integer tl[] = {5, 40, 48, 52, 100};
    for (int k = 1; k <= 5; ++k) wall.WallDBTL(1)(k) = tl[k - 1];
    wall.WallDBCount = 1;
    EXPECT_EQ(WallRecordLines(wall, 1),
              (std::vector<std::string>{"12.75  0.05  52     Drywall,  Double",
                                        "     5          40          48          52          100"}));

    MaskingPriceTable prices;
    // Each size class gets its own price, 1.25 to 8.75, so a price printed on the wrong line would
    // be noticed.
    for (int k = 1; k <= 7; ++k) prices(k) = 1.25f * k;
    const auto lines = MaskingCostLines(prices);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "$1.25   Cost/SqFt for a masking system smaller than 1000 Sq Ft.");
    EXPECT_EQ(lines[3], "$5.00   Cost/SqFt for a masking system between 10000 and 20000 Sq Ft.");
    EXPECT_EQ(lines[6], "$8.75   Cost/SqFt for a masking system larger than 80000 Sq Ft.");
}

// A continuation sheet has four heading lines (page, title, column headings, rule), which leaves
// 41 of 45 for furniture at one line a record. Ceilings and walls take two lines a record and fit
// 21. The break comes as soon as the sheet is full, even if no record follows: 41 furniture
// records give a second sheet with headings only, and 42 walls give a third, while 40 furniture
// records stay on one.
TEST(MaterialDatabases, PagesOfFortyFiveCountedLines) {
    struct Case {
        const char *what;
        Integer type;
        int records;
        std::vector<std::vector<int>> sheets;  // records on each sheet
        int pageLines;                         // "Page n" lines printed
    } cases[] = {
        {"furniture, 41: a last page of headings only", kPrintFurniture, 41, {range(1, 41)}, 2},
        {"furniture, 42", kPrintFurniture, 42, {range(1, 41), {42}}, 2},
        {"furniture, 40", kPrintFurniture, 40, {range(1, 40)}, 1},
        {"ceilings, 22", kPrintCeilings, 22, {range(1, 21), {22}}, 2},
        {"walls, 42", kPrintWalls, 42, {range(1, 21), range(22, 42)}, 3},
    };
    for (const Case &c : cases) {
        DbPrint f;
        // The file has to be written before PrintDataBases is called, because that reads the table
        // again from the folder and prints what it read.
        if (c.type == kPrintFurniture) writeFileAtomically(f.folder.file("FURN30.DAT"), writeFurnitureDB(furniture(c.records)));
        if (c.type == kPrintCeilings) writeFileAtomically(f.folder.file("CEIL30.DAT"), writeCeilingDB(ceilings(c.records)));
        if (c.type == kPrintWalls) {
            WallTable w;
            for (int r = 1; r <= c.records; ++r) {
                w.WallDBMaker(r) = "Wall maker " + std::to_string(r);
                w.WallDBProduct(r) = "Stud";
                w.WallDBSTC(r) = 45;
            }
            w.WallDBCount = static_cast<Integer>(c.records);
            writeFileAtomically(f.folder.file("WALL30.DAT"), writeWallDB(w));
        }
        PrintDataBases(f.program, c.type);
        // The lines to look for are built from the tables as they were read back, so they go
        // through the same file round trip as the printed ones.
        const auto &db = f.program.databases;
        std::vector<std::vector<int>> sheets;
        if (c.type == kPrintFurniture)
            sheets = recordsBySheet(f.printer, c.records, [&](int r) { return FurnitureRecordLine(db.FurnitureDB, r); });
        else if (c.type == kPrintCeilings)
            sheets = recordsBySheet(f.printer, c.records, [&](int r) { return CeilingRecordLines(db.CeilingDB, r)[0]; });
        else
            sheets = recordsBySheet(f.printer, c.records, [&](int r) { return WallRecordLines(db.WallDB, r)[0]; });
        EXPECT_EQ(sheets, c.sheets) << c.what;
        // Every page of the section begins with its page line, then the title and headings.
        std::vector<std::string> pageLines;
        // 10080 is the page number column; testing the position as well keeps out other texts that
        // begin with "Page ".
        for (const auto &op : f.printer.texts())
            if (op.text.rfind("Page ", 0) == 0 && op.x == 10080) pageLines.push_back(op.text);
        // The ceiling command also prints the one-third octave section, whose page lines land in
        // the same list, so the list is compared for furniture and walls only. The pageLines value
        // of the ceiling case is therefore not used.
        if (c.type != kPrintCeilings) {
            std::vector<std::string> want;
            for (int p = 1; p <= c.pageLines; ++p) want.push_back("Page " + std::to_string(p));
            EXPECT_EQ(pageLines, want) << c.what;
        }
    }
}

// With 41 records the second sheet holds its headings and nothing else, so its texts can be
// compared as a whole.
TEST(MaterialDatabases, ContinuationPagesRepeatTitleAndHeadingsWithoutADateLine) {
    DbPrint f;
    writeFileAtomically(f.folder.file("FURN30.DAT"), writeFurnitureDB(furniture(41)));
    PrintDataBases(f.program, kPrintFurniture);
    const auto page2 = test::textsOf(test::onPage(f.printer.ops, 2));
    const std::vector<std::string> want = {"Page 2", "FURNITURE DATABASE",
                                           " STC  NRC     Manufacturer                            Model",
                                           std::string(70, '=')};
    EXPECT_EQ(page2, want);
    const auto page1 = test::textsOf(test::onPage(f.printer.ops, 1));
    // This has to be an ASSERT, as the next statement takes the first five texts without checking
    // that they exist.
    ASSERT_GE(page1.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(page1.begin(), page1.begin() + 5)),
              (std::vector<std::string>{"Date:March-05-2009", "Page 1", "FURNITURE DATABASE",
                                        " STC  NRC     Manufacturer                            Model",
                                        std::string(70, '=')}));
    // Lines follow each other by the font height; no position is set but x.
    const auto ops = test::onPage(f.printer.ops, 1);
    // A strict rise works here because every furniture line is a single text. In a section that
    // prints a row of values as separate texts, neighbours share the same y.
    for (std::size_t i = 1; i < ops.size(); ++i) EXPECT_GT(ops[i].y, ops[i - 1].y);
}

TEST(MaterialDatabases, ThirdOctaveCeilingsPutEachSlotUnderItsBand) {
    DbPrint f;
    // 15 records are one more than a sheet takes, so the last one must start a second sheet.
    writeFileAtomically(f.folder.file("CEIL31.DAT"), writeCeiling13DB(ceilings13(15)));
    PrintDataBases(f.program, kPrintCeilings);
    const auto &ops = f.printer.ops;
    const int head = test::indexOfText(ops, "1/3 OCTAVE BAND CEILING DATABASE");
    ASSERT_GE(head, 0);
    // The band row: 160 Hz at LeftX, each band 4 units further.
    const int band = test::indexOfText(ops, " 160 ");
    // indexOfText returns the first match in the whole job, and the octave section is printed
    // earlier. The check that the band row comes after the title makes sure that the match belongs
    // to this section.
    ASSERT_GT(band, head);
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(ops[static_cast<std::size_t>(band + b - 22)].x, 720 + 576 * (b - 22));
    // Slot k (band k + 20) one unit right of its band's column; slot 1 (125 Hz) left of 160 Hz.
    const int record = test::indexOfText(ops, "2.00  0.70  30     Third maker 1,  Board");
    ASSERT_GT(record, band);
    // A record is printed as its first line, then 19 absorption values, then 19 loss values, each
    // a text of its own: absorption k is at record + k and loss k at record + 19 + k. Slot 2
    // stands at 720 + 144 = 864, one unit right of the 160 Hz label, and slot 1 at 864 - 576 =
    // 288.
    for (int k = 1; k <= 19; ++k) {
        const PrintOp &absorption = ops[static_cast<std::size_t>(record + k)];
        const PrintOp &loss = ops[static_cast<std::size_t>(record + 19 + k)];
        EXPECT_EQ(absorption.x, 720 + 576 * (k - 2) + 144) << k;
        EXPECT_EQ(loss.x, absorption.x) << k;
        EXPECT_EQ(absorption.text, formatNumber(0.04f * k, "0.00")) << k;
        EXPECT_EQ(loss.text, formatNumber(10.0f + k, "#0")) << k;
    }
    EXPECT_EQ(ops[static_cast<std::size_t>(record + 1)].x, 720 - 3 * 144);
    // 14 records to a page.
    EXPECT_EQ(test::findText(ops, "2.00  0.70  30     Third maker 14,  Board")->page,
              test::findText(ops, "2.00  0.70  30     Third maker 1,  Board")->page);
    EXPECT_EQ(test::findText(ops, "2.00  0.70  30     Third maker 15,  Board")->page,
              test::findText(ops, "2.00  0.70  30     Third maker 1,  Board")->page + 1);
}

TEST(MaskingDatabases, SpectraSectionPrintsTheFirstTenAndNamesEmptyOnesAlone) {
    DbPrint f;
    // Works on a copy of the program's spectra and changes only what the test needs, so the other
    // names and levels are the ones start-up loaded.
    MaskingSpectra s = f.program.maskingSpectra;
    s.SpecName(3) = "Empty";
    // A spectrum whose levels are all zero counts as empty: its name is still printed, but not in
    // bold and with no row of values.
    s.SpecLevel(3).fill(0);
    s.SpecName(11) = "Eleventh";
    // The eleventh has real levels, so it is its position and not emptiness that keeps it off the
    // page.
    s.SpecLevel(11).fill(40);
    s.SpecBackground(22) = 45.5f;
    writeFileAtomically(f.folder.file("SPECDATA.DAT"), writeMaskingSpectra(s));
    PrintDataBases(f.program, kPrintMaskingSpectra);
    const auto &ops = f.printer.ops;
    EXPECT_EQ(test::findText(ops, "Eleventh"), nullptr);
    const PrintOp *background = test::findText(ops, s.SpecName(0));
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->bold);
    // The background comes first, and its name is followed by 18 band labels at at + 1 to at + 18.
    // The first value, band 22, is therefore at at + 19.
    const int at = test::indexOfText(ops, s.SpecName(0));
    EXPECT_EQ(ops[static_cast<std::size_t>(at + 1)].text, " 160 ");
    EXPECT_FALSE(ops[static_cast<std::size_t>(at + 1)].bold);
    EXPECT_EQ(ops[static_cast<std::size_t>(at + 19)].text, " 45.5 ");
    EXPECT_EQ(ops[static_cast<std::size_t>(at + 19)].x, 720 + 144);
    const int empty = test::indexOfText(ops, "Empty");
    ASSERT_GE(empty, 0);
    EXPECT_FALSE(ops[static_cast<std::size_t>(empty)].bold);
    EXPECT_EQ(ops[static_cast<std::size_t>(empty + 1)].text, s.SpecName(4)) << "no value row after an empty one";
    EXPECT_TRUE(ops[static_cast<std::size_t>(empty + 1)].bold);
    int named = 0;
    // Each name found adds one. The count of ten includes the empty spectrum, which has a name on
    // the page but no values.
    for (int k = 1; k <= 10; ++k) named += test::findText(ops, s.SpecName(k)) != nullptr;
    EXPECT_EQ(named, 10);
}

TEST(MaskingDatabases, DefaultSpectraPrintBoldFromTheFirstShapeName) {
    DbPrint f;
    DefaultShapes shapes = f.program.shapes;
    // These two values tell rounding to even from the alternatives: 22.5 goes down to 22 and 23.5
    // up to 24, whereas always rounding up would give 23 and 24.
    shapes.CeilingCACShape(22) = 22.5f;
    shapes.CeilingCACShape(23) = 23.5f;
    shapes.MineralNRCShape(22) = 0.854f;
    writeFileAtomically(f.folder.file("DEFSPEC.DAT"), writeDefaultSpectra(shapes));
    PrintDataBases(f.program, kPrintDefaultSpectra);
    const auto &ops = f.printer.ops;
    const int head = test::indexOfText(ops, "ONE-THIRD OCTAVE BAND DEFAULT SPECTRA");
    ASSERT_GE(head, 0);
    EXPECT_EQ(ops[static_cast<std::size_t>(head)].size, 12);
    // Cutting the list just after the title makes the positions below count from the band row: 0
    // to 17 are the labels and 18 is the first shape name.
    const auto after = std::vector<PrintOp>(ops.begin() + head + 1, ops.end());
    const auto texts = test::textsOf(after);
    ASSERT_EQ(texts.size(), 18u * 10u + 6u);  // the band row, six names, nine value rows
    for (std::size_t i = 0; i < 18; ++i) EXPECT_FALSE(after[i].bold) << i;
    for (std::size_t i = 18; i < after.size(); ++i)
        if (after[i].kind == PrintOp::Text) { EXPECT_TRUE(after[i].bold) << after[i].text; }
    EXPECT_EQ(texts[18], "Ceiling Transmission Loss");
    EXPECT_EQ(texts[19], " 22 ");  // 22.5 to the even neighbour
    EXPECT_EQ(texts[20], " 24 ");
    const int mineral = test::indexOfText(ops, "Mineral Tile Absorption Coefficients");
    ASSERT_GE(mineral, 0);
    // The 18 absorption values follow the shape name, so the first loss value is at mineral + 19.
    // Absorption is printed here without a zero before the point, unlike in the ceiling tables.
    EXPECT_EQ(ops[static_cast<std::size_t>(mineral + 1)].text, " .85 ");
    BandSpectrum a, loss;
    // The loss is worked out from the rounded absorption 0.85, not from the stored 0.854, and then
    // rounded to one decimal. Only band 22 is filled in because only loss(22) is read.
    a(22) = 0.85f;
    AbsorptionToLoss(a, loss);
    EXPECT_EQ(ops[static_cast<std::size_t>(mineral + 19)].text,
              printedNumber(static_cast<Single>(roundHalfEven(loss(22), 1))));
    EXPECT_TRUE(f.printer.fontBold()) << "bold stays on to the end of the job";
    // The section after the title: 16 lines.
    std::vector<double> lines;
    // Texts with the same y form one line, so each change of y counts once: one band row, six
    // names and nine value rows make 16.
    for (const auto &op : after)
        if (op.kind == PrintOp::Text && (lines.empty() || lines.back() != op.y)) lines.push_back(op.y);
    EXPECT_EQ(lines.size(), 16u);
}

// The whole printout is a single job, so it ends once although it has many sections. Only the
// first sheet of a section has a date line, and since y is 0 there, no section can begin part-way
// down a sheet.
TEST(DatabasePrintJob, AllPrintsEverySectionInOrderOnNewSheetsAfterTheGeneralPage) {
    DbPrint f;
    PrintDataBases(f.program, kPrintAllDatabases);
    EXPECT_EQ(f.titles(), (std::vector<std::string>{"GENERAL DATABASE", "FURNITURE DATABASE",
                                                    "ONE OCTAVE BAND CEILING DATABASE",
                                                    "1/3 OCTAVE BAND CEILING DATABASE", "WALL DATABASE",
                                                    "MASKING COST DATABASE", "ONE-THIRD OCTAVE BAND MASKING SPECTRA",
                                                    "ONE-THIRD OCTAVE BAND DEFAULT SPECTRA"}));
    EXPECT_TRUE(f.boxes().empty());
    EXPECT_EQ(test::findText(f.printer.ops, "GENERAL DATABASE")->page, 1);
    EXPECT_EQ(test::findText(f.printer.ops, "FURNITURE DATABASE")->page, 2);
    // Each section's date line stands first on its sheet.
    for (const auto &op : f.printer.texts())
        if (op.text.rfind("Date:", 0) == 0) { EXPECT_EQ(op.y, 0) << op.page; }
    EXPECT_EQ(f.count(PrintOp::EndDoc), 1);
}

// In the full printout a file that cannot be read costs only its own section and the rest go on,
// except that without the octave ceilings both ceiling sections are dropped. A single command
// whose file is missing prints no titles, yet its job is still ended once. Some messages are
// worded differently in the two modes: "The octave ceiling data" in the full printout is "The 1
// octave ceiling data" in the ceiling command.
TEST(DatabasePrintJob, ReadingPhaseReportsEachFileThatCannotBeRead) {
    const std::string end = " cannot be found and will not be printed.";
    struct Case {
        const char *what;
        Integer type;
        std::vector<const char *> missing;
        std::vector<std::string> boxes;
        std::vector<std::string> titles;
    } cases[] = {
        {"all, no default data", kPrintAllDatabases, {"ZIDE95.DAT"},
         {"File Error|The default data" + end},
         {"FURNITURE DATABASE", "ONE OCTAVE BAND CEILING DATABASE", "1/3 OCTAVE BAND CEILING DATABASE",
          "WALL DATABASE", "MASKING COST DATABASE", "ONE-THIRD OCTAVE BAND MASKING SPECTRA",
          "ONE-THIRD OCTAVE BAND DEFAULT SPECTRA"}},
        {"all, furniture and walls missing: every load runs", kPrintAllDatabases, {"FURN30.DAT", "WALL30.DAT"},
         {"File Error|The furniture data" + end, "File Error|The wall data" + end},
         {"GENERAL DATABASE", "ONE OCTAVE BAND CEILING DATABASE", "1/3 OCTAVE BAND CEILING DATABASE",
          "MASKING COST DATABASE", "ONE-THIRD OCTAVE BAND MASKING SPECTRA", "ONE-THIRD OCTAVE BAND DEFAULT SPECTRA"}},
        {"all, octave ceilings missing", kPrintAllDatabases, {"CEIL30.DAT"},
         {"File Error|The octave ceiling data" + end},
         {"GENERAL DATABASE", "FURNITURE DATABASE", "WALL DATABASE", "MASKING COST DATABASE",
          "ONE-THIRD OCTAVE BAND MASKING SPECTRA", "ONE-THIRD OCTAVE BAND DEFAULT SPECTRA"}},
        {"ceiling, octave ceilings missing", kPrintCeilings, {"CEIL30.DAT"},
         {"File Error|The 1 octave ceiling data" + end}, {}},
        {"ceiling, third-octave ceilings missing", kPrintCeilings, {"CEIL31.DAT"},
         {"File Error|The 1/3 octave ceiling data" + end}, {}},
        {"furniture", kPrintFurniture, {"FURN30.DAT"}, {"File Error|The furniture data" + end}, {}},
        {"walls", kPrintWalls, {"WALL30.DAT"}, {"File Error|The wall data" + end}, {}},
        {"masking prices", kPrintMaskingPrices, {"MASK30.DAT"}, {"File Error|The masking cost data" + end}, {}},
        {"masking spectra: the loader's own message first", kPrintMaskingSpectra, {"SPECDATA.DAT"},
         {"File Error|The masking data file SPECDATA.DAT was not found in this directory or is corrupted.  Program "
          "will end.",
          "File Error|The masking spectrum data" + end},
         {}},
        {"default spectra", kPrintDefaultSpectra, {"DEFSPEC.DAT"}, {"File Error|The default spectrum data" + end}, {}},
        {"default data", kPrintDefaultData, {"ZIDE95.DAT"}, {"File Error|The default data" + end}, {}},
    };
    for (const Case &c : cases) {
        DbPrint f;
        for (const char *name : c.missing) f.remove(name);
        PrintDataBases(f.program, c.type);
        EXPECT_EQ(f.boxes(), c.boxes) << c.what;
        // The icon is checked only on the messages of the reading phase; the spectrum loader's own
        // message is left out of this check.
        for (const auto &b : f.ui.messages.shown)
            if (b.text.find("will not be printed") != std::string::npos) { EXPECT_EQ(b.icon, MsgIcon::Information); }
        EXPECT_EQ(f.titles(), c.titles) << c.what;
        // No blank first sheet: the job begins with what it prints.
        if (!f.printer.ops.empty()) { EXPECT_NE(f.printer.ops.front().kind, PrintOp::NewPage) << c.what; }
        EXPECT_EQ(f.count(PrintOp::EndDoc), 1) << c.what;
    }
    // A damaged file fails like a missing one.
    DbPrint f;
    // The record stops after three texts and two numbers, long before the 19 absorption and 19
    // loss values that a record holds.
    f.folder.write("CEIL31.DAT", "\"Maker\",\"Product\",\"Text\",1.5,.5\r\n");
    PrintDataBases(f.program, kPrintCeilings);
    EXPECT_EQ(f.boxes(), std::vector<std::string>{"File Error|The 1/3 octave ceiling data" + end});
    EXPECT_TRUE(f.titles().empty());
}

// Covers faults at three moments: in the middle of a section, when the job is ended, and before
// anything is printed. In each the user sees the print error once.
TEST(DatabasePrintJob, APrinterFaultIsReportedOnceAndTheJobEndedOnce) {
    const std::string printError =
        "Print Error|Error Printer error occurred in printing the databsses. Printer on?,";
    {
        DbPrint f;
        test::TripPrinter trip;
        // The wall title comes after the ceilings and before the masking costs, so the sections on
        // either side show that the job stopped there. The operations are read from trip, because
        // the fixture's own printer is no longer in use.
        trip.trigger = "WALL DATABASE";
        f.program.services.printer = &trip;
        PrintDataBases(f.program, kPrintAllDatabases);
        EXPECT_EQ(f.boxes(), std::vector<std::string>{printError});
        EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
        EXPECT_NE(test::findText(trip.ops, "1/3 OCTAVE BAND CEILING DATABASE"), nullptr);
        EXPECT_EQ(test::findText(trip.ops, "MASKING COST DATABASE"), nullptr);
        int ends = 0;
        for (const auto &op : trip.ops) ends += op.kind == PrintOp::EndDoc;
        EXPECT_EQ(ends, 1);
    }
    {
        // A printer that fails when the job ends: one message, no second try.
        struct CountingFailingEnd : test::RecordingPrinter {
            int ends = 0;
            void sendDocument() override {
                // The call is counted before the fault is raised, so a second attempt to end the
                // job after the failure would show as 2.
                ++ends;
                raise(FaultCode::PrinterError);
            }
        } failing;
        DbPrint f;
        f.program.services.printer = &failing;
        PrintDataBases(f.program, kPrintMaskingPrices);
        EXPECT_EQ(f.boxes(), std::vector<std::string>{printError});
        EXPECT_EQ(failing.ends, 1);
    }
    {
        // No printer: the reading phase still runs, then the set-up fails.
        DbPrint f;
        f.remove("MASK30.DAT");
        f.program.services.printer = nullptr;
        PrintDataBases(f.program, kPrintMaskingPrices);
        // The order of the two messages matters: the file message can come first only if reading
        // is done before the printer is set up.
        EXPECT_EQ(f.boxes(), (std::vector<std::string>{
                                 "File Error|The masking cost data cannot be found and will not be printed.",
                                 printError}));
    }
}

// Both a changed field and a changed order are undone, since printing loads the table again from
// its file. Record 2 is compared as well because the sort may have moved it. A caller that holds
// unsaved changes or a sorted table loses them by printing.
TEST(DatabasePrintJob, ReadingReplacesTheTablesInMemory) {
    DbPrint f;
    f.program.databases.FurnitureDB.FurnDBMaker(1) = "Changed in memory";
    SortFurnitureBySTC(f.program.databases);
    PrintDataBases(f.program, kPrintFurniture);
    const FurnitureTable shipped = readFurnitureDB(f.folder.read("FURN30.DAT"));
    EXPECT_EQ(f.program.databases.FurnitureDB.FurnDBMaker(1), shipped.FurnDBMaker(1));
    EXPECT_EQ(f.program.databases.FurnitureDB.FurnDBProduct(2), shipped.FurnDBProduct(2));
}

TEST(DatabasePrintPdf, EachCommandPrintsEveryRecordPageByPage) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    // Text taken back from a PDF does not keep the number of blanks, so runs of blanks are cut to
    // one on both sides of each comparison: "1.50  0.55  35" becomes "1.50 0.55 35". Line ends are
    // left alone.
    auto squeezed = [](const std::string &s) {
        std::string out;
        for (char c : s)
            if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
        return out;
    };
    // The page counts belong to the shipped data files. The full printout is the sum of the
    // sections: 1 general, 1 furniture, 4 ceiling, 2 wall and one each for prices, masking spectra
    // and default spectra, 11 in all. More records in a data file can change these numbers and the
    // first sheets used below.
    struct Case {
        Integer type;
        int pages;
    } cases[] = {{kPrintAllDatabases, 11}, {kPrintDefaultData, 1}, {kPrintFurniture, 1}, {kPrintCeilings, 4},
                 {kPrintWalls, 2},         {kPrintMaskingPrices, 1}, {kPrintMaskingSpectra, 1},
                 {kPrintDefaultSpectra, 1}};
    for (const Case &c : cases) {
        DbPrint f;
        // Declared before the printer and the reader, so the folder with the PDF is deleted only
        // after both are gone.
        QTemporaryDir dir;
        auto pdf = QtPrinter::pdfOnly(dir.path().toStdString());
        f.program.services.printer = pdf.get();
        PrintDataBases(f.program, c.type);
        const test::PdfReadBack doc(pdf->lastOutput());
        // An ASSERT, because the checks below index the list of pages by sheet number.
        ASSERT_EQ(doc.pageCount(), c.pages) << c.type;
        std::vector<std::string> pages;
        for (int p = 1; p <= doc.pageCount(); ++p) pages.push_back(squeezed(doc.pageText(p)));
        EXPECT_NE(pages[0].find("Date:March-05-2009"), std::string::npos) << c.type;
        const MaterialDatabases &db = f.program.databases;
        // Where each record of a paged table stands: its first line on its sheet, in order.
        auto expectRecords = [&](int count, int perPage, int firstSheet, const char *title, auto lineOf) {
            for (int r = 1; r <= count; ++r) {
                // With 14 records to a sheet and the section starting on sheet 5, record 14 is on
                // 5 + 13 / 14 = 5 and record 15 on 5 + 14 / 14 = 6. Page numbers start again in
                // each section, so sheet 6 must read "Page 2".
                const int sheet = firstSheet + (r - 1) / perPage;
                const std::string &text = pages[static_cast<std::size_t>(sheet - 1)];
                EXPECT_NE(text.find(trimBlanks(squeezed(lineOf(r)))), std::string::npos) << title << " record " << r;
                EXPECT_NE(text.find(title), std::string::npos) << title << " sheet " << sheet;
                EXPECT_NE(text.find("Page " + std::to_string(sheet - firstSheet + 1)), std::string::npos)
                    << title << " sheet " << sheet;
            }
        };
        if (c.type == kPrintAllDatabases || c.type == kPrintFurniture)
            expectRecords(db.FurnitureDB.FurnDBCount, 41, c.type == kPrintAllDatabases ? 2 : 1, "FURNITURE DATABASE",
                          [&](int r) { return FurnitureRecordLine(db.FurnitureDB, r); });
        // In the full printout the general page and the furniture take sheets 1 and 2. The octave
        // ceilings fill two sheets, so the one-third octave table starts at first + 2, which is
        // sheet 5, or sheet 3 when only ceilings are printed.
        if (c.type == kPrintAllDatabases || c.type == kPrintCeilings) {
            const int first = c.type == kPrintAllDatabases ? 3 : 1;
            expectRecords(db.CeilingDB.CeilDBCount, 21, first, "ONE OCTAVE BAND CEILING DATABASE",
                          [&](int r) { return CeilingRecordLines(db.CeilingDB, r)[0]; });
            expectRecords(db.Ceiling13DB.Ceil13DBCount, 14, first + 2, "1/3 OCTAVE BAND CEILING DATABASE",
                          [&](int r) { return Ceiling13RecordLine(db.Ceiling13DB, r); });
        }
        // Walls start on sheet 7 of the full printout, after one general, one furniture and four
        // ceiling sheets. They are looked up by their second line, the five loss values.
        if (c.type == kPrintAllDatabases || c.type == kPrintWalls)
            expectRecords(db.WallDB.WallDBCount, 21, c.type == kPrintAllDatabases ? 7 : 1, "WALL DATABASE",
                          [&](int r) { return WallRecordLines(db.WallDB, r)[1]; });
        if (c.type == kPrintMaskingPrices) {
            for (const std::string &line : MaskingCostLines(db.MaskingPrices))
                EXPECT_NE(pages[0].find(trimBlanks(squeezed(line))), std::string::npos) << line;
        }
        if (c.type == kPrintDefaultData) {
            for (const std::string &line : GeneralDatabaseLines(f.program.defaults))
                EXPECT_NE(pages[0].find(trimBlanks(squeezed(line))), std::string::npos) << line;
        }
    }
}

// A printer that fails at the first text holding a trigger, as one switched off half-way; on a
// machine without printers its jobs go to PDF files.
class PdfPrinterFailingAt : public QtPrinter {
public:
    // The trigger must not be empty: every text contains the empty string, so the first text
    // printed would already fail.
    PdfPrinterFailingAt(const std::string &folder, std::string trigger)
        : QtPrinter(folder), trigger_(std::move(trigger)) {}

protected:
    void draw(const Primitive &s) override {
        // The fault is raised before the base class draws, so the text with the trigger is not
        // printed, while everything before it has already gone to the job.
        if (s.kind == Primitive::Text && s.text.find(trigger_) != std::string::npos) raise(FaultCode::PrinterError);
        QtPrinter::draw(s);
    }

private:
    std::string trigger_;
};

// The whole database printout is one job of eleven sheets: written to a file, it names the file
// once at its end. Stopped by a fault half-way, it shows its failure message and nothing else.
TEST(DatabasePrintPdf, AJobToAFileNamesItOnceAndAFailedJobOnlyReportsItsFault) {
    {
        DbPrint f;
        QTemporaryDir dir;
        auto pdf = QtPrinter::pdfOnly(dir.path().toStdString());
        pdf->announceFilesTo(&f.ui.messages);
        f.program.services.printer = pdf.get();
        PrintDataBases(f.program, kPrintAllDatabases);
        // The list must hold exactly this one message, so a notice for every sheet or section
        // would fail here. The name is read from the printer after the job, as the file is known
        // only then.
        EXPECT_EQ(f.boxes(), std::vector<std::string>{"Printout Saved|" + QtPrinter::pdfFileMessage(pdf->lastOutput())});
        // Only the page count needs the PDF tools; the message is checked without them too.
        if (test::pdfToolsPresent()) {
            EXPECT_EQ(test::PdfReadBack(pdf->lastOutput()).pageCount(), 11);
        }
    }
    // With a default printer present the job would not go to a file, so this part runs only on
    // machines without one and is passed over silently elsewhere.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        DbPrint f;
        QTemporaryDir dir;
        PdfPrinterFailingAt pdf(dir.path().toStdString(), "WALL DATABASE");
        pdf.announceFilesTo(&f.ui.messages);
        f.program.services.printer = &pdf;
        PrintDataBases(f.program, kPrintAllDatabases);
        // The fault message alone is expected: a job that stopped at the wall title must not also
        // announce a saved file.
        EXPECT_EQ(f.boxes(), std::vector<std::string>{
                                 "Print Error|Error Printer error occurred in printing the databsses. Printer on?,"});
    }
}
