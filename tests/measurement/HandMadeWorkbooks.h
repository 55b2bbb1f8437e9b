#pragma once
// Workbooks made part by part, for the reader's tests with markup that no spreadsheet program
// writes and for its benchmark: an archive of given parts, worksheets of given rows, floods of
// markup that unpack to tens of megabytes from a small file, and workbooks laid out as Excel
// and LibreOffice write them.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calyx::test {

// Parts by their names in the archive, in the archive's order.
using XlsxParts = std::vector<std::pair<std::string, std::string>>;

// The parts deflated into an archive, at the strongest level as a hostile file would be unless
// another is given (1 the quickest; it changes nothing of what a reader unpacks).
std::string zipOf(const XlsxParts &parts, int level = 9);
// The same of parts held elsewhere, which are not copied: a hostile part takes tens of megabytes.
std::string zipOfViews(const std::vector<std::pair<std::string, std::string_view>> &parts, int level = 9);

// A worksheet part around the contents of its sheetData.
std::string sheetXml(const std::string &sheetData);

// A workbook of worksheets (their sheetData contents) and shared strings (the contents of each
// string's <t>).
std::string workbookOf(const std::vector<std::string> &sheets, const std::vector<std::string> &shared = {});

// A column's letters ("A" for 1, "FH" for 164).
std::string columnLetters(int column);

// Rows first..last, each with cells of columns first..last holding `cellBody` ("<v>0</v>") of
// type `type` (empty for a number).
std::string blockRows(int firstRow, int lastRow, int firstColumn, int lastColumn, const std::string &type,
                      const std::string &cellBody);

// The office test-source block, ten tests of 61 dB in rows 31..48 of columns B..K.
std::string officeSourceBlock();

// Markup that no workbook holds, repeated to some tens of megabytes around the office
// test-source block.
enum class Flood {
    Attributes,       // cell tags of 64 attributes each
    EmptyTexts,       // the same empty text cell again and again
    RepeatedCell,     // the same cell with a number again and again
    RelationshipIds,  // worksheet relationships of ids that no sheet uses, before the one it does
    NamespaceNest,    // elements nested 61 deep declaring 63 namespaces each, then empty elements
    QualifiedAttributes,  // cell tags of 63 attributes of a namespace whose name takes 60,000
                          // bytes, declared on an element around them
};
// Where a flood stands (a flood of relationships stands among them, wherever it is asked for).
enum class FloodPlace {
    AboveTheBlock,  // in the worksheet's first row, which the import passes over
    InTheBlock,     // inside the inline text of the block's first cell (B31), which it reads
                    // (a nest there goes deeper than any worksheet nests)
};
// A workbook of the block with `bytes` of the flood's markup (unpacked) where `place` says.
std::string floodedWorkbook(Flood flood, std::size_t bytes, FloodPlace place = FloodPlace::AboveTheBlock);
// The same with one flood above the block and another in it (none of relationships).
std::string floodedWorkbook(Flood above, std::size_t aboveBytes, Flood in, std::size_t inBytes);

// The namespace nest with `bytes` of empty elements inside it, on its own: it stands where a
// worksheet's rows stand, and as well among a workbook part's sheets or in a shared string.
std::string namespaceNest(std::size_t bytes);

// A workbook as Excel writes it: its namespaces on each part's root, a header row of shared
// strings, the office test-source block (rows 31..48, columns B..K), then `rowsBelow` rows of
// eleven measured levels each, as an instrument that logs for hours leaves them.
std::string excelStyleWorkbook(int rowsBelow);

// A workbook as LibreOffice saves one opened from a text file: its parts' roots, views and
// page settings, A1 holding `a1` (its XML, escapes and all) as a shared string, and the office
// test-source block of numbers below it.
std::string libreOfficeStyleWorkbook(const std::string &a1);

// A workbook of two sheets as LibreOffice saves a B&K 2250 export kept beside a long text log:
// the first sheet holds `texts` distinct texts, one a row; the second the export's rows, a
// heading row of texts and ten rows of a name and 163 numbers, the bands in columns EQ..FH. The
// shared strings are numbered in sheet order, so the log's come first and the second sheet's
// headings and names after them.
std::string libreOfficeTextLogWorkbook(int texts);
// The level in that workbook's second sheet at a row (2..11) and band column (147..164).
double textLogBandLevel(int row, int column);

// A worksheet of `rows` rows of `columns` numbers each, every cell filled, as LibreOffice saves
// it; each cell holds wideSheetLevel of its row and column.
std::string wideSheetWorkbook(int rows, int columns);
int wideSheetLevel(int row, int column);

// The office test-source block in a workbook whose every part names the main namespace by a
// prefix (<x:worksheet xmlns:x=...><x:sheetData>...), as writers built on Microsoft's Open XML
// SDK write them, with a header in A1 as a shared string; the cells of the block's first row
// declare a namespace of their own.
std::string prefixedWorkbook();

}  // namespace calyx::test
