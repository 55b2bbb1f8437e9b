#pragma once
// Reads the cells of spreadsheet workbooks that instruments and designers export: .xlsx
// through libzip and expat, legacy .xls through freexl. Only cell values are read; a workbook
// is never changed. Which of the two a file is follows from its first bytes.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace calyx {

// An .xlsx part is unpacked and handed to the XML parser this many bytes at a time (the last
// piece of a part holds what is left), so that no part is ever held whole.
inline constexpr std::size_t kWorkbookPieceBytes = 16u << 10;

struct WorkbookCell {
    enum class Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0.0;  // Number; Boolean as -1 (true) or 0
    std::string text;     // Text
};

// A cell's value as the imports read it: an empty cell is 0, a number or a Boolean is
// itself, a text is its number when it holds nothing else; any other text or an error cell
// raises "Type mismatch".
double cellNumber(const WorkbookCell &cell);

class Workbook {
public:
    // Opens the workbook of a file; raises a Fault when it cannot be read.
    static Workbook open(const std::string &path);
    // An .xlsx workbook from its bytes (the zip archive); raises a Fault when it cannot be read.
    static Workbook fromXlsx(std::string bytes);

    Workbook(Workbook &&) noexcept;
    Workbook &operator=(Workbook &&) noexcept;
    ~Workbook();

    // Worksheets in the order of their tabs.
    int sheetCount() const;
    // Reads the cells of a worksheet's block, the rows and columns from the first to the last
    // (1-based) that an import uses, so that they come from memory after it. Only the block's
    // cells are taken in and only their texts looked up: the rows around it and the cells
    // beside it are parsed as markup only, and once every row of the block has been read the
    // rows below it are not unpacked at all. A worksheet that does not exist raises "Subscript
    // out of range"; markup that is not well-formed, wherever the reading parses it, is
    // refused with a Fault, never read in part; so is a worksheet that holds more than any
    // instrument workbook (cells, texts longer than a cell holds, tags, attributes, nesting),
    // and a workbook whose reads, all together, would parse or unpack more markup than an
    // instrument workbook's import ever needs.
    void readBlock(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) const;
    // The cell at a 1-based row and column of a 1-based worksheet (a cell outside the block
    // read is read together with it first); a worksheet that does not exist raises
    // "Subscript out of range".
    WorkbookCell cell(int sheet, int row, int column) const;
    // The cell's value as the imports read it (cellNumber), without a copy of its text.
    double number(int sheet, int row, int column) const;

    struct Impl;

private:
    explicit Workbook(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Column number of a cell reference's letters ("A" 1, "K" 11, "EQ" 147); 0 when none.
int columnNumber(const std::string &letters);

}  // namespace calyx
