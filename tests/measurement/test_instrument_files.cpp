// Instrument file imports: the workbook reader (.xlsx and .xls), the spreadsheet block of
// each window and mode, the IE-45 narrow bands and noise floor, the DSP30 pairs, the B&K 2250
// rows and limits, and the file dialogs with their messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "HandMadeWorkbooks.h"
#include "MeasurementFixtures.h"
#include "core/Constants.h"
#include "core/Fault.h"
#include "measurement/InstrumentFiles.h"
#include "platform/Workbook.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "support/qt_Xlsx.h"

namespace calyx {
namespace {

using test::TempFolder;
using test::XlsxCell;
using test::XlsxSheet;

std::vector<double> falling(double start) {
    std::vector<double> v;
    for (int i = 0; i < 18; ++i) v.push_back(start - i);
    return v;
}

std::vector<float> asVector(const DownloadSpectrum &s) {
    std::vector<float> v;
    for (int i = 1; i <= 18; ++i) v.push_back(s(i));
    return v;
}

std::string faultOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const Fault &e) {
        return e.description();
    }
    return "no fault";
}

TEST(WorkbookReader, ReadsCellsOfBothGenerations) {
    TempFolder dir;
    const std::string xlsx = dir.file("cells.xlsx");
    XlsxSheet first{"First", {}}, second{"Second", {}};
    first.cells = {{1, 1, std::string("Band")}, {2, 2, 12.5}, {3, 2, 25.0, true},
                   {4, 147, 64.4}, {5, 1, std::string(" 65.2 ")}};
    second.cells = {{1, 1, std::string("on sheet two")}};
    ASSERT_TRUE(test::writeXlsx(xlsx, {first, second}));
    const Workbook book = Workbook::open(xlsx);
    EXPECT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.cell(1, 1, 1).text, "Band");
    EXPECT_EQ(book.cell(1, 2, 2).number, 12.5);
    EXPECT_EQ(book.cell(1, 3, 2).number, 25.0) << "a formula reads as its cached result";
    EXPECT_EQ(book.cell(1, 4, 147).number, 64.4);
    EXPECT_EQ(book.cell(1, 9, 9).kind, WorkbookCell::Kind::Empty);
    EXPECT_EQ(book.cell(2, 1, 1).text, "on sheet two");
    EXPECT_EQ(faultOf([&] { book.cell(3, 1, 1); }), "Subscript out of range");

    const Workbook legacy = Workbook::open(test::fixturePath("bk2250.xls"));
    EXPECT_EQ(legacy.sheetCount(), 2);
    EXPECT_EQ(legacy.cell(2, 1, 1).text, "Name");
    EXPECT_EQ(legacy.cell(2, 2, 147).number, 64.45);
    EXPECT_EQ(legacy.cell(2, 3, 147).kind, WorkbookCell::Kind::Empty);
    EXPECT_EQ(legacy.cell(2, 500, 500).kind, WorkbookCell::Kind::Empty);
}

TEST(WorkbookReader, FilesThatAreNoWorkbookFailToOpen) {
    TempFolder dir;
    dir.write("plain.xls", "just some text, no workbook");
    dir.write("broken.xlsx", std::string("PK\x03\x04") + "truncated archive");
    EXPECT_EQ(faultOf([&] { Workbook::open(dir.file("plain.xls")); }),
              "The file is not a workbook that can be read");
    EXPECT_EQ(faultOf([&] { Workbook::open(dir.file("broken.xlsx")); }),
              "The file is not a workbook that can be read");
    EXPECT_EQ(faultOf([&] { Workbook::open(dir.file("missing.xls")); }), "File not found");
}

TEST(WorkbookReader, ReadsWorkbooksAsOtherProgramsWriteThem) {
    // Namespaces declared on each part's root or by a prefix on every element, a note in A1
    // of 27,000 ampersands (135,000 bytes as written), logged rows below the block.
    TempFolder dir;
    struct Case {
        const char *what;
        std::string bytes;
        std::string a1;
        float test10Top;  // test 10's first level
    } cases[] = {
        {"Excel", test::excelStyleWorkbook(500), "Time", 65.8f},
        {"LibreOffice, from a text file with a long note",
         test::libreOfficeStyleWorkbook([] {
             std::string note;
             for (int i = 0; i < 27000; ++i) note += "&amp;";
             return note;
         }()),
         std::string(27000, '&'), 81.0f},
        {"a writer that gives the main namespace a prefix", test::prefixedWorkbook(), "Office test source", 60.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("other.xlsx", c.bytes);
        const Workbook book = Workbook::open(dir.file("other.xlsx"));
        const auto tests = readSpreadsheetBlock(book, measurementBlock(true, false));
        ASSERT_EQ(tests.size(), 10u);
        EXPECT_EQ(tests[9](1), c.test10Top);
        EXPECT_EQ(book.cell(1, 1, 1).text, c.a1);
    }
}

TEST(WorkbookReader, GenuineWorkbooksReadWhateverTheyHoldOutsideTheBlock) {
    // A B&K 2250 export that LibreOffice saved beside a long text log: the rows on the second
    // sheet after 250,000 texts on the first, whose shared strings come before the export's own.
    // Sheets of 70 rows by 8,000 and by 16,384 columns, every cell filled: both office blocks,
    // the test source's (rows 31..48) and the NIC's (rows 53..70, the last), each as its
    // import reads it.
    TempFolder dir;
    dir.write("log.xlsx", test::libreOfficeTextLogWorkbook(250000));
    {
        const Workbook book = Workbook::open(dir.file("log.xlsx"));
        const auto tests = readBKWorkbook(book);
        ASSERT_EQ(tests.size(), 10u);
        for (int row = 2; row <= 11; ++row)
            for (int column = 147; column <= 164; ++column)
                ASSERT_EQ(tests[static_cast<std::size_t>(row - 2)](column - 146),
                          static_cast<float>(test::textLogBandLevel(row, column)))
                    << "row " << row << ", column " << column;
        EXPECT_EQ(book.cell(2, 1, 147).text, "LZeq 1") << "a heading asked for is found after the log's texts";
        EXPECT_EQ(book.cell(2, 11, 1).text, "Position 10");
    }
    for (int columns : {8000, 16384}) {
        dir.write("wide.xlsx", test::wideSheetWorkbook(70, columns));
        for (bool nic : {false, true}) {
            SCOPED_TRACE(std::to_string(columns) + " columns, " + (nic ? "NIC" : "test source") + " block");
            const SheetBlock block = measurementBlock(!nic, nic);
            const auto tests = readSpreadsheetBlock(Workbook::open(dir.file("wide.xlsx")), block);
            ASSERT_EQ(tests.size(), 10u);
            for (int t = 1; t <= 10; ++t)
                for (int slot = 1; slot <= 18; ++slot)
                    ASSERT_EQ(tests[static_cast<std::size_t>(t - 1)](slot),
                              static_cast<float>(
                                  test::wideSheetLevel(block.firstRow + slot - 1, block.firstColumn + t - 1)))
                        << "test " << t << ", slot " << slot;
        }
    }
}

TEST(WorkbookReader, ACellTextHoldsAsManyCharactersAsACellHoldsHoweverTheyAreWritten) {
    // 32,767 characters, counted once XML's escapes are decoded and with each of a spreadsheet's
    // _xHHHH_ as one (it is kept as written); a character more is refused. A character takes
    // up to seven bytes in the file.
    struct Spelling {
        const char *written;
        int characters;    // as a spreadsheet counts them
        const char *read;  // what the text holds for it
    } spellings[] = {
        {"&amp;", 1, "&"},
        {"&quot;", 1, "\""},
        {"&#233;", 1, "\xC3\xA9"},
        {"_x000D_", 1, "_x000D_"},
        {"_x00e9__", 2, "_x00e9__"},
        {"_x00G9_", 7, "_x00G9_"},
        {"\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        {"\xF0\x9D\x84\x9E", 2, "\xF0\x9D\x84\x9E"},
    };
    // Where a cell's text stands: a shared string, an inline string, a formula's text.
    const auto workbookWithA1 = [](const std::string &text, int place) {
        const std::string block = test::officeSourceBlock();
        if (place == 0) return test::workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + block}, {text});
        if (place == 1)
            return test::workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>" + block});
        return test::workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"str\"><f>A2</f><v>" + text + "</v></c></row>" + block});
    };
    // The block's tests, or the refusal; the text of A1 goes to `a1`.
    const auto outcome = [](const std::string &path, std::string &a1) -> std::string {
        try {
            const Workbook book = Workbook::open(path);
            const auto tests = readSpreadsheetBlock(book, measurementBlock(true, false));
            a1 = book.cell(1, 1, 1).text;
            return std::to_string(tests.size()) + " tests";
        } catch (const Fault &e) {
            return e.description();
        }
    };
    TempFolder dir;
    for (const auto &s : spellings) {
        const int whole = 32767 / s.characters;
        std::string longest, read;
        for (int i = 0; i < whole; ++i) longest += s.written, read += s.read;
        longest += std::string(static_cast<std::size_t>(32767 - whole * s.characters), 'x');
        read += std::string(static_cast<std::size_t>(32767 - whole * s.characters), 'x');
        for (int place = 0; place < 3; ++place) {
            static const char *const kPlaces[] = {"a shared string", "an inline string", "a formula's text"};
            const std::string what = std::string(s.written) + " in " + kPlaces[place];
            std::string a1;
            dir.write("longest.xlsx", workbookWithA1(longest, place));
            EXPECT_EQ(outcome(dir.file("longest.xlsx"), a1), "10 tests") << what;
            EXPECT_TRUE(a1 == read) << what << ": A1 holds " << a1.size() << " bytes";
            dir.write("longer.xlsx", workbookWithA1(longest + "x", place));
            EXPECT_EQ(outcome(dir.file("longer.xlsx"), a1), "The workbook is too large to be read") << what;
        }
    }
}

TEST(WorkbookReader, CellsReadAsNumbers) {
    using K = WorkbookCell::Kind;
    struct Case { WorkbookCell cell; double value; const char *fault; } cases[] = {
        {{K::Empty, 0, ""}, 0, nullptr},
        {{K::Number, 64.5, ""}, 64.5, nullptr},
        {{K::Boolean, -1, ""}, -1, nullptr},
        {{K::Text, 0, " 65.2 "}, 65.2, nullptr},
        {{K::Text, 0, "1e2"}, 100, nullptr},
        {{K::Text, 0, "n/a"}, 0, "Type mismatch"},
        {{K::Text, 0, "65 dB"}, 0, "Type mismatch"},
        {{K::Text, 0, ""}, 0, "Type mismatch"},
        {{K::Error, 0, "#N/A"}, 0, "Type mismatch"},
    };
    for (const auto &k : cases) {
        if (k.fault)
            EXPECT_EQ(faultOf([&] { cellNumber(k.cell); }), k.fault) << k.cell.text;
        else
            EXPECT_DOUBLE_EQ(cellNumber(k.cell), k.value) << k.cell.text;
    }
    EXPECT_EQ(columnNumber("A"), 1);
    EXPECT_EQ(columnNumber("K"), 11);
    EXPECT_EQ(columnNumber("EQ"), 147);
    EXPECT_EQ(columnNumber("FH"), 164);
}

// ---- what the .xlsx reader makes of well-formed markup, however it is written ----

// The level of cell (row, column) of the office test-source block in the workbooks below: 20
// in B31, one more for each column right of it, three more for each row below it.
int blockLevel(int row, int column) { return 20 + (column - 2) + 3 * (row - 31); }

// A cell of the block holding its level, its elements named with `prefix` ("x:" or none).
std::string levelCell(int row, int column, const std::string &quote = "\"", const std::string &prefix = "") {
    return "<" + prefix + "c r=" + quote + test::columnLetters(column) + std::to_string(row) + quote + "><" + prefix +
           "v>" + std::to_string(blockLevel(row, column)) + "</" + prefix + "v></" + prefix + "c>";
}

// The block's rows in the given order, each with cells of the given columns in their order.
std::string levelRows(const std::vector<int> &rows, const std::vector<int> &columns, const std::string &quote = "\"",
                      const std::string &prefix = "") {
    std::string xml;
    for (int row : rows) {
        xml += "<" + prefix + "row r=" + quote + std::to_string(row) + quote + ">";
        for (int column : columns) xml += levelCell(row, column, quote, prefix);
        xml += "</" + prefix + "row>";
    }
    return xml;
}

std::vector<int> numbersFrom(int first, int last) {
    std::vector<int> v;
    for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1) v.push_back(i);
    return v;
}

// What the office test-source import of a workbook gave: every level in its place, the first
// one that is not, or the fault that refused the workbook.
std::string levelsOutcome(const std::string &bytes) {
    try {
        const auto tests = readSpreadsheetBlock(Workbook::fromXlsx(bytes), measurementBlock(true, false));
        if (tests.size() != 10) return std::to_string(tests.size()) + " tests";
        for (int t = 1; t <= 10; ++t)
            for (int slot = 1; slot <= 18; ++slot)
                if (tests[static_cast<std::size_t>(t - 1)](slot) != static_cast<float>(blockLevel(30 + slot, t + 1)))
                    return "test " + std::to_string(t) + ", slot " + std::to_string(slot) + " reads " +
                           std::to_string(tests[static_cast<std::size_t>(t - 1)](slot));
        return "every level in its place";
    } catch (const Fault &e) {
        return e.description();
    }
}

const std::string kSpreadsheetMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

TEST(WorkbookReader, TheBlockIsReadWhereverAndHoweverWellFormedMarkupPutsItsCells) {
    // Rows and cells in any order, names of any length, either quote, any prefix for the
    // spreadsheet's namespace, elements of other namespaces named as its own, values written
    // with references, CDATA sections and blanks: every level of the block is read in its place.
    const std::vector<int> down = numbersFrom(31, 48), bToK = numbersFrom(2, 11);
    const std::string heading = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Levels</t></is></c></row>";
    const std::string below = "<row r=\"50\"><c r=\"B50\"><v>1</v></c></row><row r=\"49\"><c r=\"B49\"><v>1</v></c></row>";
    std::vector<int> shuffled = numbersFrom(40, 48);
    for (int r : numbersFrom(31, 39)) shuffled.push_back(r);
    const std::string longPrefix = std::string(70, 'p') + ":";
    const std::string longName = "extension" + std::string(91, 'x');
    const auto part = [](const std::string &root, const std::string &rows, const std::string &prefix = "") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + prefix + "worksheet " + root + "><" + prefix +
               "sheetData>" + rows + "</" + prefix + "sheetData></" + prefix + "worksheet>";
    };
    const std::string mainDefault = "xmlns=\"" + kSpreadsheetMain + "\"";
    std::string foreign = levelRows(down, bToK);
    foreign.insert(foreign.find("<c r=\"C31\""), "<o:c xmlns:o=\"urn:other\" r=\"C31\"><o:v>99</o:v></o:c>");
    foreign.insert(0, "<o:row xmlns:o=\"urn:other\" r=\"31\"><o:c r=\"B31\"><o:v>99</o:v></o:c></o:row>");
    std::string written = levelRows(down, bToK);
    written.replace(written.find("<v>20</v>"), 9, "<v>2&#48;</v>");
    written.replace(written.find("<v>21</v>"), 9, "<v><![CDATA[21]]></v>");
    written.replace(written.find("<v>22</v>"), 9, "<v> 22\t</v>");
    written.replace(written.find("<v>23</v>"), 9, "<v>\r\n23\n</v>");
    written.replace(written.find("<c r=\"F31\">"), 11, "<c r=\"F31\" t=\"n\">");
    std::string unnumbered(30 * 6, ' ');
    for (int r = 0; r < 30; ++r) unnumbered.replace(static_cast<std::size_t>(r) * 6, 6, "<row/>");
    for (int r : down) {
        unnumbered += "<row><c/>";
        for (int c : bToK) unnumbered += "<c><v>" + std::to_string(blockLevel(r, c)) + "</v></c>";
        unnumbered += "</row>";
    }
    std::string extended = levelRows(down, bToK);
    for (auto at = extended.find("<c r=\"B"); at != std::string::npos; at = extended.find("<c r=\"B", at + 200))
        extended.insert(at, "<" + longName + " xmlns=\"urn:extension\"/>");
    std::string mixed;
    for (int r : down) mixed += levelRows({r}, bToK, "\"", r % 2 ? "x:" : "");
    std::string laidOut = levelRows(down, bToK);
    for (auto at = laidOut.find('<'); at != std::string::npos; at = laidOut.find('<', at + 4)) laidOut.insert(at, "\n  ");
    const struct {
        const char *what;
        std::string sheet;
    } cases[] = {
        {"rows from the last to the first, rows below the block before them and a heading after",
         part(mainDefault, below + levelRows(numbersFrom(48, 31), bToK) + heading)},
        {"rows in no order", part(mainDefault, levelRows(shuffled, bToK))},
        {"the cells of each row from right to left", part(mainDefault, levelRows(down, numbersFrom(11, 2)))},
        {"single quotes around every attribute value", part(mainDefault, levelRows(down, bToK, "'"))},
        {"element names of more than 64 bytes: a prefix of 70 on each",
         part("xmlns:" + longPrefix.substr(0, 70) + "=\"" + kSpreadsheetMain + "\"",
              levelRows(down, bToK, "\"", longPrefix), longPrefix)},
        {"an element of 100 bytes in front of each row's cells", part(mainDefault, extended)},
        {"a prefix on every other row and the default namespace on the rest",
         part(mainDefault + " xmlns:x=\"" + kSpreadsheetMain + "\"", mixed)},
        {"rows and cells of another namespace named as the spreadsheet's", part(mainDefault, foreign)},
        {"values written with a character reference, a CDATA section, blanks and a type", part(mainDefault, written)},
        {"rows and cells without numbers, counted from the ones before", part(mainDefault, unnumbered)},
        {"markup laid out over lines and indented", part(mainDefault, laidOut)},
    };
    for (const auto &c : cases) {
        const std::string bytes = test::zipOf(
            {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>"},
             {"xl/worksheets/sheet1.xml", c.sheet}});
        EXPECT_EQ(levelsOutcome(bytes), "every level in its place") << c.what;
    }
}

TEST(WorkbookReader, ANumberAnIndexOrAReferenceIsReadWholeOrRefused) {
    // B31 as each case writes it; shared string 5 holds 65. Blanks around a value, a sign and
    // an exponent are how XML Schema writes a number; anything else after or in front of it
    // refuses the workbook, never reads a part of it. So does a reference that is no cell of
    // the row it stands in.
    const std::string unreadable = "The file is not a workbook that can be read";
    const struct {
        const char *b31;
        std::string outcome;  // the tests read and test 1's first level, or the refusal
    } cases[] = {
        {"<c r=\"B31\"><v>61</v></c>", "10 tests from 61"},
        {"<c r=\"B31\"><v> 61 </v></c>", "10 tests from 61"},
        {"<c r=\"B31\"><v>+61</v></c>", "10 tests from 61"},
        {"<c r=\"B31\"><v>6.1E1</v></c>", "10 tests from 61"},
        {"<c r=\"B31\"><v>.61e+2</v></c>", "10 tests from 61"},
        {"<c r=\"B31\" t=\"n\"><v>61.5</v></c>", "10 tests from 61.5"},
        {"<c r=\"B31\"><v>12abc</v></c>", unreadable},
        {"<c r=\"B31\"><v>0x86</v></c>", unreadable},
        {"<c r=\"B31\"><v>6 1</v></c>", unreadable},
        {"<c r=\"B31\"><v>1e</v></c>", unreadable},
        {"<c r=\"B31\"><v>+-61</v></c>", unreadable},
        {"<c r=\"B31\"><v>-+61</v></c>", unreadable},
        {"<c r=\"B31\"><v>-61</v></c>", "9 tests from 61"},  // a negative level drops test 1
        {"<c r=\"B31\"><v>inf</v></c>", unreadable},
        {"<c r=\"B31\"><v>NaN</v></c>", unreadable},
        {"<c r=\"B31\"><v>1e999</v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v>5</v></c>", "10 tests from 65"},
        {"<c r=\"B31\" t=\"s\"><v> 5\n</v></c>", "10 tests from 65"},
        {"<c r=\"B31\" t=\"s\"><v>005</v></c>", "10 tests from 65"},
        {"<c r=\"B31\" t=\"s\"><v>+5</v></c>", "10 tests from 65"},
        {"<c r=\"B31\" t=\"s\"><v>+-5</v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v>0x5</v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v>5x</v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v>5.0</v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v>-5</v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v></v></c>", unreadable},
        {"<c r=\"B31\" t=\"s\"><v>6</v></c>", unreadable},  // the table has no string 6
        {"<c r=\"b31\"><v>61</v></c>", "10 tests from 61"},
        {"<c r=\"B32\"><v>61</v></c>", unreadable},
        {"<c r=\"B3x1\"><v>61</v></c>", unreadable},
        {"<c r=\"B031x\"><v>61</v></c>", unreadable},
        {"<c r=\"31\"><v>61</v></c>", unreadable},
    };
    for (const auto &c : cases) {
        std::string rows = test::officeSourceBlock();
        rows.replace(rows.find("<c r=\"B31\">"), std::string("<c r=\"B31\"><v>61</v></c>").size(), c.b31);
        std::string outcome;
        try {
            const auto tests = readSpreadsheetBlock(
                Workbook::fromXlsx(test::workbookOf({rows}, {"s0", "s1", "s2", "s3", "s4", "65"})),
                measurementBlock(true, false));
            std::ostringstream level;
            level << tests.size() << " tests from " << tests.at(0)(1);
            outcome = level.str();
        } catch (const Fault &e) {
            outcome = e.description();
        }
        EXPECT_EQ(outcome, c.outcome) << c.b31;
    }
}

TEST(WorkbookReader, AFormulaWithoutAStoredValueReadsAsTheCellWithNothingInIt) {
    // A formula whose result was never stored (openpyxl leaves it to the spreadsheet program)
    // reads as an empty cell, and its import as that of the workbook without the cell: B31
    // empty drops test 1, and the tests from C on move up.
    std::string withoutB31 = test::officeSourceBlock();
    withoutB31.erase(withoutB31.find("<c r=\"B31\">"), std::string("<c r=\"B31\"><v>61</v></c>").size());
    withoutB31.replace(withoutB31.find("<c r=\"C31\"><v>61</v>"), 20, "<c r=\"C31\"><v>62</v>");
    const auto importOf = [](const std::string &bytes) {
        const Workbook book = Workbook::fromXlsx(bytes);
        std::ostringstream seen;
        const auto tests = readSpreadsheetBlock(book, measurementBlock(true, false));
        seen << "B31 " << (book.cell(1, 31, 2).kind == WorkbookCell::Kind::Empty ? "empty" : "not empty") << ", "
             << tests.size() << " tests, the first from " << tests.at(0)(1);
        return seen.str();
    };
    const std::string without = importOf(test::workbookOf({withoutB31}));
    EXPECT_EQ(without, "B31 empty, 9 tests, the first from 62");
    for (const char *b31 : {"<c r=\"B31\"><f>B30+1</f><v></v></c>", "<c r=\"B31\"><f>B30+1</f><v/></c>",
                            "<c r=\"B31\" t=\"n\"><f>B30+1</f><v> </v></c>", "<c r=\"B31\"><f>B30+1</f></c>",
                            "<c r=\"B31\" s=\"3\"/>"}) {
        std::string rows = withoutB31;
        rows.insert(rows.find("<c r=\"C31\">"), b31);
        std::string outcome;
        try {
            outcome = importOf(test::workbookOf({rows}));
        } catch (const Fault &e) {
            outcome = e.description();
        }
        EXPECT_EQ(outcome, without) << b31;
    }
}

TEST(WorkbookReader, MarkupAcrossTheBoundaryOfTheUnpackedPiecesReadsWhole) {
    // A part is unpacked and parsed a piece at a time: a tag, a text or a shared string that
    // one piece begins and the next ends reads whole, wherever the boundary falls in it. B31
    // shows shared string 12 (61.25), C31 holds 62.75 written with a character reference, A1 a
    // text with characters of two bytes; a comment in front of the rows, or of the strings,
    // moves what is looked at onto the boundary.
    const std::string a1 = "Gr\xC3\xBC\xC3\x9F" "e";
    const std::string b31 = "<c r=\"B31\" t=\"s\" s=\"0\"><v>12</v></c>";
    const std::string c31 = "<c r=\"C31\"><v>6&#50;.75</v></c>";
    std::string rows = test::officeSourceBlock();
    rows.replace(rows.find("<c r=\"B31\">"), std::string("<c r=\"B31\"><v>61</v></c><c r=\"C31\"><v>61</v></c>").size(),
                 b31 + c31);
    rows.insert(0, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + a1 + "</t></is></c></row>");
    const auto sheetPart = [&](std::size_t pad) { return test::sheetXml("<!--" + std::string(pad, ' ') + "-->" + rows); };
    std::string items;
    for (int i = 0; i < 12; ++i) items += "<si><t>label " + std::to_string(i) + "</t></si>";
    const std::string item12 = "<si><t xml:space=\"preserve\">61.25</t></si>";
    const auto stringsPart = [&](std::size_t pad) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + kSpreadsheetMain + "\"><!--" +
               std::string(pad, ' ') + "-->" + items + item12 + "</sst>";
    };
    const struct {
        const char *what;
        bool inStrings;      // in the shared strings, else in the worksheet
        std::string target;  // what the boundary falls in
        std::size_t skip;    // bytes of the target's first appearance that come before it
    } cases[] = {
        {"the tag of B31", false, b31.substr(0, b31.find('>') + 1), 0},
        {"the index B31 shows", false, "<v>12</v>", 0},
        {"the value of C31", false, "6&#50;.75", 0},
        {"the text of A1", false, a1, 0},
        {"the shared string B31 shows", true, item12, 0},
    };
    constexpr std::size_t piece = kWorkbookPieceBytes;
    const std::string want = "61.25, 62.75, " + a1;
    for (const auto &c : cases) {
        const std::string plain = c.inStrings ? stringsPart(0) : sheetPart(0);
        const std::size_t at = plain.find(c.target);
        ASSERT_NE(at, std::string::npos) << c.what;
        for (std::size_t split = 1; split < c.target.size(); ++split) {
            // The pad that puts the first `split` bytes of the target at the end of a piece.
            const std::size_t pad = piece - at - split;
            const std::string sheet = sheetPart(c.inStrings ? 0 : pad), strings = stringsPart(c.inStrings ? pad : 0);
            ASSERT_EQ((c.inStrings ? strings : sheet).substr(piece - split, c.target.size()), c.target) << c.what;
            std::string outcome;
            try {
                const Workbook book = Workbook::fromXlsx(test::zipOf(
                    {{"xl/workbook.xml",
                      "<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>"},
                     {"xl/worksheets/sheet1.xml", sheet},
                     {"xl/sharedStrings.xml", strings}}));
                const auto tests = readSpreadsheetBlock(book, measurementBlock(true, false));
                std::ostringstream seen;
                seen << tests.at(0)(1) << ", " << tests.at(1)(1) << ", " << book.cell(1, 1, 1).text;
                outcome = seen.str();
            } catch (const Fault &e) {
                outcome = e.description();
            }
            EXPECT_EQ(outcome, want) << c.what << " split after its first " << split << " bytes";
        }
    }
}

// Compares every cell of each sheet of a workbook file, and the cells around them, as the
// reader gives them with what a conforming XML reading of the same sheets gives (the test
// support's, through Qt's XML reader).
void expectReadAsAnXmlReadingGives(const std::string &path) {
    SCOPED_TRACE(path);
    const auto sheets = test::readXlsx(path);
    ASSERT_TRUE(sheets);
    const Workbook book = Workbook::open(path);
    ASSERT_EQ(book.sheetCount(), static_cast<int>(sheets->size()));
    for (int s = 1; s <= book.sheetCount(); ++s) {
        const test::ReadBackSheet &sheet = (*sheets)[static_cast<std::size_t>(s - 1)];
        int rows = 1, columns = 1;
        for (const auto &[at, cell] : sheet.cells) rows = std::max(rows, at.first), columns = std::max(columns, at.second);
        for (int r = 1; r <= rows + 1; ++r)
            for (int c = 1; c <= columns + 1; ++c) {
                const WorkbookCell got = book.cell(s, r, c);
                const test::ReadBackCell *want = sheet.at(r, c);
                const std::string where = "sheet " + std::to_string(s) + ", " + test::columnLetters(c) + std::to_string(r);
                if (!want || !want->stored) {
                    EXPECT_EQ(got.kind, WorkbookCell::Kind::Empty) << where;
                } else if (want->isText) {
                    EXPECT_EQ(got.kind, WorkbookCell::Kind::Text) << where;
                    EXPECT_EQ(got.text, want->text) << where;
                } else {
                    EXPECT_EQ(got.kind, WorkbookCell::Kind::Number) << where;
                    EXPECT_EQ(got.number, want->number) << where;
                }
            }
    }
}

TEST(WorkbookReader, GenuineWorkbooksReadAsAConformingXmlReadingOfTheirSheetsGives) {
    // The program's own export (libxlsxwriter), a workbook with formulas and their results
    // (libxlsxwriter too), the same saved again by LibreOffice, and openpyxl's, whose formulas
    // have no stored value: every cell as an XML reading of the sheets gives it, and each
    // import's block.
    TempFolder dir;
    const auto level = [](int row, int column) { return 70.0 - (row - 31) + (column - 2) * 0.25; };
    WorkbookWriter exported;
    const int levels = exported.addSheet("Levels"), second = exported.addSheet("Logged");
    exported.setText(levels, 1, 1, "Office test source", true);
    exported.setText(levels, 2, 1, "Gr\xC3\xBC\xC3\x9F" "e & <tags> \"quoted\" 'apostrophe'");
    exported.setText(levels, 3, 1, "  padded  ");
    exported.setText(levels, 4, 1, " 65.2 ");
    for (int r = 31; r <= 48; ++r)
        for (int c = 2; c <= 11; ++c) exported.setNumber(levels, r, c, level(r, c));
    const double odd[] = {-1.5e-7, 123456789.125, 0.1, 1e300, -0.0, 1.0 / 3};
    for (int i = 0; i < 6; ++i) exported.setNumber(levels, 50, 2 + i, odd[i]);
    exported.setText(second, 1, 1, "Name");
    for (int r = 2; r <= 11; ++r)
        for (int c = 147; c <= 164; ++c) exported.setNumber(second, r, c, 40 + r + (c - 147) * 0.5);
    std::string error;
    ASSERT_TRUE(exported.save(dir.file("export.xlsx"), error)) << error;
    XlsxSheet formulas{"Formulas", {{1, 1, std::string("Formulas with their results")}}};
    for (int r = 31; r <= 48; ++r)
        for (int c = 2; c <= 11; ++c) formulas.cells.push_back({r, c, level(r, c), c % 2 == 0});
    ASSERT_TRUE(test::writeXlsx(dir.file("formulas.xlsx"), {formulas}));

    const auto expectLevels = [&](const std::string &path) {
        const auto tests = readSpreadsheetBlock(Workbook::open(path), measurementBlock(true, false));
        ASSERT_EQ(tests.size(), 10u) << path;
        for (int t = 1; t <= 10; ++t)
            for (int slot = 1; slot <= 18; ++slot)
                ASSERT_EQ(tests[static_cast<std::size_t>(t - 1)](slot), static_cast<float>(level(30 + slot, t + 1)))
                    << path << ": test " << t << ", slot " << slot;
    };
    for (const char *name : {"export.xlsx", "formulas.xlsx"}) {
        expectReadAsAnXmlReadingGives(dir.file(name));
        expectLevels(dir.file(name));
    }
    EXPECT_FLOAT_EQ(readBKWorkbook(Workbook::open(dir.file("export.xlsx"))).at(9)(18), 59.5f);

    // openpyxl's: K48 is a formula without a stored value, so test 10 is dropped.
    const std::string openpyxl = test::fixturePath("openpyxl-formulas.xlsx");
    expectReadAsAnXmlReadingGives(openpyxl);
    const Workbook book = Workbook::open(openpyxl);
    const auto tests = readSpreadsheetBlock(book, measurementBlock(true, false));
    ASSERT_EQ(tests.size(), 9u);
    EXPECT_EQ(tests[8](18), 57.0f);
    EXPECT_EQ(book.cell(1, 48, 11).kind, WorkbookCell::Kind::Empty);
    EXPECT_EQ(book.cell(1, 40, 16).kind, WorkbookCell::Kind::Empty);
    EXPECT_EQ(book.cell(1, 39, 16).number, 1.0);

    if (!test::libreOfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
    for (const char *name : {"export.xlsx", "formulas.xlsx"}) {
        const auto resaved = test::libreOfficeXlsx(dir.file(name), dir.file("lo"));
        ASSERT_TRUE(resaved) << name;
        expectReadAsAnXmlReadingGives(*resaved);
        expectLevels(*resaved);
    }
}

TEST(SpreadsheetImport, EachWindowAndModeReadsItsBlock) {
    struct Case { const char *what; SheetBlock block; int row, column; } cases[] = {
        {"office test source", measurementBlock(true, false), 31, 2},
        {"office received", measurementBlock(false, false), 31, 14},
        {"NIC test source", measurementBlock(true, true), 53, 2},
        {"NIC received", measurementBlock(false, true), 53, 14},
        {"equalization", equalizationBlock(), 9, 2},
    };
    TempFolder dir;
    for (const auto &k : cases) {
        // One good test at the block's first column, decoys around the block.
        XlsxSheet s{"Data", {}};
        test::putColumn(s, k.row, k.column, falling(70));
        test::putColumn(s, k.row - 1, k.column + 1, falling(60));  // starts a row too early
        test::putColumn(s, k.row, k.column + 10, falling(65));     // one column right of the block
        const std::string path = dir.file(std::string(k.what) + ".xlsx");
        ASSERT_TRUE(test::writeXlsx(path, {s}));
        const auto tests = readSpreadsheetBlock(Workbook::open(path), k.block);
        ASSERT_EQ(tests.size(), 1u) << k.what;
        EXPECT_EQ(tests[0](1), 70.0f) << k.what;
        EXPECT_EQ(tests[0](18), 53.0f) << k.what;
    }
}

TEST(SpreadsheetImport, ColumnsWithAnEmptyZeroNegativeOrHundredAreDropped) {
    // The kept .xls and the same layout as .xlsx: B, D and F are good, C to H between them not.
    TempFolder dir;
    XlsxSheet s{"Measurements", {}};
    for (int col : {2, 4, 6}) test::putColumn(s, 31, col, falling(70 + 2 * (col - 2) / 2));
    for (auto [col, bad] : std::vector<std::pair<int, double>>{{3, -1}, {5, 0}, {7, -5}, {8, 100}}) {
        auto v = falling(60);
        for (std::size_t i = 0; i < v.size(); ++i)
            if (i != 7 || bad != -1) s.cells.push_back({31 + static_cast<int>(i), col, i == 7 ? bad : v[i]});
    }
    ASSERT_TRUE(test::writeXlsx(dir.file("office.xlsx"), {s}));
    for (const std::string &path : {test::fixturePath("office-source.xls"), dir.file("office.xlsx")}) {
        const auto tests = readSpreadsheetBlock(Workbook::open(path), measurementBlock(true, false));
        ASSERT_EQ(tests.size(), 3u) << path;
        EXPECT_EQ(tests[0](1), 70.0f) << "B is test 1";
        EXPECT_EQ(tests[1](1), 72.0f) << "D is test 2";
        EXPECT_EQ(tests[2](1), 74.0f) << "F is test 3";
        EXPECT_EQ(tests[2](18), 57.0f);
    }
    const Workbook text = Workbook::open(test::fixturePath("textcell.xls"));
    EXPECT_EQ(faultOf([&] { readSpreadsheetBlock(text, measurementBlock(true, false)); }), "Type mismatch");
}

class IvieTest : public ::testing::Test {
protected:
    IvieTest() { InitConstants(c); }
    Constants c;
};

TEST_F(IvieTest, NarrowBandsCombineByEnergyThenTheNoiseFloorComesOff) {
    const std::string flat = test::ivieText(std::vector<double>(410, 10.0));
    // Without a floor the combined bands stand alone.
    Constants noFloor = c;
    noFloor.IE45NoiseFloor.fill(-300.0f);
    EXPECT_EQ(asVector(readIvieFile(flat, noFloor, LevelRounding::WholeDecibel)),
              (std::vector<float>{13, 13, 15, 15, 16, 18, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(asVector(readIvieFile(flat, c, LevelRounding::WholeDecibel)),
              (std::vector<float>{13, 13, 15, 15, 16, 18, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    const auto tenths = asVector(readIvieFile(flat, c, LevelRounding::Tenth));
    const std::vector<float> want{12.5f, 12.5f, 14.7f, 14.7f, 15.6f, 17.8f, 17.7f, 18.7f, 19.8f,
                                  20.8f, 21.8f, 22.8f, 23.8f, 24.8f, 25.8f, 26.8f, 27.8f, 28.8f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(tenths[i], want[i]) << "slot " << i + 1;
}

TEST_F(IvieTest, LinesBeyondTheBandsAndTheLevelColumn) {
    std::vector<double> levels(410, 10.0);
    levels[409] = 90.0;  // data line 410 belongs to no band
    levels[0] = 40.0;    // line 1 is the 160 Hz band's
    const auto s = readIvieFile(test::ivieText(levels), c, LevelRounding::WholeDecibel);
    EXPECT_EQ(s(18), 29.0f);
    EXPECT_EQ(s(1), 40.0f);
    // The level is the number that starts in the last nine characters; text there reads 0.
    Constants noFloor = c;
    noFloor.IE45NoiseFloor.fill(-300.0f);
    struct Line { const char *text; float band1; } lines[] = {
        {"   140.0 Hz   no data", 10.0f},  // text reads 0 dB: 0 and 10 dB combine to 10.4
        {"140.0 Hz level=20.0", 10.0f},    // the last nine characters start with no number
        {"140.0 Hz      16.04", 17.0f},    // 16.0 and 10 dB combine to 16.97
        {"13", 15.0f},                     // a short line is read whole: 13 and 10 give 14.8
    };
    for (const auto &l : lines)
        EXPECT_EQ(readIvieFile(test::ivieText(std::vector<double>(410, 10.0), 1, l.text), noFloor,
                               LevelRounding::WholeDecibel)(1), l.band1) << l.text;
    EXPECT_EQ(ivieFirstLine(1), 1);
    EXPECT_EQ(ivieFirstLine(18), 321);
    EXPECT_EQ(ivieFirstLine(19), 410);
}

TEST_F(IvieTest, AShortFileFailsAsAWhole) {
    EXPECT_EQ(faultOf([&] { readIvieFile(test::ivieText(std::vector<double>(409, 10.0)), c,
                                         LevelRounding::WholeDecibel); }),
              "Input past end of file");
    EXPECT_EQ(faultOf([&] { readIvieFile("", c, LevelRounding::Tenth); }), "Input past end of file");
}

TEST_F(IvieTest, ALevelAtItsFloorFollowsTheSlotBelow) {
    DownloadSpectrum s;
    for (int i = 1; i <= 18; ++i) s(i) = 40.0f;
    s(4) = 20.09f;  // corrected to 20
    s(5) = 5.0f;    // at its floor of 5 dB
    s(6) = 2.0f;    // below its floor
    SubtractNoiseFloor(s, c, LevelRounding::WholeDecibel);
    EXPECT_EQ(s(4), 20.0f);
    EXPECT_EQ(s(5), 19.0f);
    EXPECT_EQ(s(6), 18.0f);
    DownloadSpectrum low;
    low(1) = 3.0f;  // at the 160 Hz floor: no slot below, no value
    low(2) = 3.0f;
    SubtractNoiseFloor(low, c, LevelRounding::Tenth);
    EXPECT_EQ(low(1), 0.0f);
    EXPECT_EQ(low(2), -1.0f);
}

TEST(Dsp30Import, PairsAfterTheHeaderFillTheBands) {
    std::vector<double> levels;
    for (int i = 0; i < 18; ++i) levels.push_back(50.04 + i);
    DownloadSpectrum s;
    ReadDSP30File(test::dsp30Text(levels), s);
    EXPECT_FLOAT_EQ(s(1), 50.0f);
    EXPECT_FLOAT_EQ(s(18), 67.0f);

    // A file that ends after 25 pairs keeps the bands read so far.
    DownloadSpectrum cut;
    cut(18) = 7.0f;
    const std::string text = test::dsp30Text(std::vector<double>(13, 44.25));
    EXPECT_EQ(faultOf([&] { ReadDSP30File(text, cut); }), "Input past end of file");
    EXPECT_FLOAT_EQ(cut(13), 44.2f);
    EXPECT_FLOAT_EQ(cut(14), 0.0f);
    EXPECT_FLOAT_EQ(cut(18), 7.0f);

    // The second item of a pair must be a number, in the header too.
    std::string bad = test::dsp30Text(levels);
    bad.replace(bad.find(",3\r\n"), 4, ",three\r\n");
    EXPECT_EQ(faultOf([&] { DownloadSpectrum x; ReadDSP30File(bad, x); }), "Type mismatch");
}

TEST(Bk2250Import, RowsEndAtAnEmptyFirstBandAndLevelsAreLimited) {
    const auto tests = readBKWorkbook(Workbook::open(test::fixturePath("bk2250.xls")));
    ASSERT_EQ(tests.size(), 1u) << "row 3 without its first band ends the data";
    EXPECT_FLOAT_EQ(tests[0](1), 64.4f);
    EXPECT_FLOAT_EQ(tests[0](2), 99.0f) << "120 arrives as 99";
    EXPECT_FLOAT_EQ(tests[0](3), 0.0f) << "-5 arrives as 0";
    EXPECT_FLOAT_EQ(tests[0](4), 0.0f) << "a 0 in column 150 stays 0";
    EXPECT_FLOAT_EQ(tests[0](5), 60.45f - 0.05f);

    TempFolder dir;
    XlsxSheet summary{"Summary", {{1, 1, std::string("Project")}}}, logged{"Logged", {}};
    for (int row = 2; row <= 12; ++row)
        for (int col = 147; col <= 164; ++col) logged.cells.push_back({row, col, double(row * 10 - 10)});
    ASSERT_TRUE(test::writeXlsx(dir.file("ten.xlsx"), {summary, logged}));
    const auto ten = readBKWorkbook(Workbook::open(dir.file("ten.xlsx")));
    ASSERT_EQ(ten.size(), 10u) << "rows 12 and below are never read";
    EXPECT_FLOAT_EQ(ten[0](1), 10.0f);
    EXPECT_FLOAT_EQ(ten[9](18), 99.0f) << "100 arrives as 99";

    ASSERT_TRUE(test::writeXlsx(dir.file("one.xlsx"), {summary}));
    EXPECT_EQ(faultOf([&] { readBKWorkbook(Workbook::open(dir.file("one.xlsx"))); }), "Subscript out of range");
    XlsxSheet textual{"Logged", {{2, 147, std::string("n/a")}}};
    ASSERT_TRUE(test::writeXlsx(dir.file("text.xlsx"), {summary, textual}));
    EXPECT_EQ(faultOf([&] { readBKWorkbook(Workbook::open(dir.file("text.xlsx"))); }), "Type mismatch");
}

TEST(ImportDialogs, NoFileChosenShowsEachImportsMessage) {
    struct Case { ImportKind kind; GridWindow window; std::optional<std::string> path; const char *text; MsgIcon icon; } cases[] = {
        {ImportKind::Spreadsheet, GridWindow::Measurement, std::nullopt, "No Excel file was chosen. Try again.", MsgIcon::Critical},
        {ImportKind::Spreadsheet, GridWindow::Equalization, std::string("   "), "No Excel file was chosen. Try again.", MsgIcon::Exclamation},
        {ImportKind::Ivie, GridWindow::Measurement, std::string(""), "No file has been chosen", MsgIcon::Information},
        {ImportKind::Dsp30, GridWindow::Equalization, std::nullopt, "No Goldline file has been chosen", MsgIcon::Information},
        {ImportKind::Bk2250, GridWindow::Measurement, std::nullopt, "No B&K2250 file has been chosen", MsgIcon::Information},
    };
    for (const auto &k : cases) {
        test::TestServices t;
        Services s = t.services();
        t.files.paths = {k.path};
        EXPECT_FALSE(chooseImportFile(s, k.kind, k.window, "/prog"));
        ASSERT_EQ(t.messages.shown.size(), 1u);
        EXPECT_EQ(t.messages.shown[0].text, k.text);
        EXPECT_EQ(t.messages.shown[0].title, "File Error");
        EXPECT_EQ(t.messages.shown[0].icon, k.icon);
        ASSERT_EQ(t.files.calls.size(), 1u);
        EXPECT_EQ(t.files.calls[0].title, "File to Retrieve");
        EXPECT_EQ(t.files.calls[0].folder, "/prog");
    }
    test::TestServices t;
    Services s = t.services();
    t.files.paths = {std::string("/data/meter.ivi")};
    EXPECT_EQ(chooseImportFile(s, ImportKind::Ivie, GridWindow::Measurement, "/prog"), "/data/meter.ivi");
    EXPECT_EQ(t.files.calls[0].filters[0].description, "Ivie-45 Files ");
    EXPECT_TRUE(t.messages.shown.empty());
}

}  // namespace
}  // namespace calyx
