#pragma once
// Workbooks made part by part, for the reader's tests with markup that no spreadsheet program
// writes and for its benchmark: an archive of given parts, worksheets of given rows, floods of
// markup that unpack to tens of megabytes from a small file, and workbooks laid out as Excel
// and LibreOffice write them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace calyx::test {

// Parts by their names in the archive, in the archive's order.
using XlsxParts = std::vector<std::pair<std::string, std::string>>;

// The parts deflated into an archive (at the strongest level, as a hostile file would be).
std::string zipOf(const XlsxParts &parts);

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

// Markup that no workbook holds, repeated to some tens of megabytes in front of the office
// test-source block, where the import reads it.
enum class Flood {
    Attributes,       // cell tags of 64 attributes each, in the block's first row
    EmptyTexts,       // the same empty text cell again and again
    RepeatedCell,     // the same cell with a number again and again
    RelationshipIds,  // worksheet relationships of ids that no sheet uses, before the one it does
    NamespaceNest,    // elements nested 61 deep declaring 63 namespaces each, then empty elements
};
// A workbook of the block with `bytes` of the flood's markup (unpacked) in front of it.
std::string floodedWorkbook(Flood flood, std::size_t bytes);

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

// The office test-source block in a workbook whose every part names the main namespace by a
// prefix (<x:worksheet xmlns:x=...><x:sheetData>...), as writers built on Microsoft's Open XML
// SDK write them, with a header in A1 as a shared string; the cells of the block's first row
// declare a namespace of their own.
std::string prefixedWorkbook();

}  // namespace calyx::test
