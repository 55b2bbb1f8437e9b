#pragma once
// A small spreadsheet workbook (.xlsx): sheets of cells holding numbers or texts, bold where
// asked, and column widths. Cells are kept in memory and the whole file is written by save.

#include <string>
#include <vector>

namespace calyx {

class Clock;
class NewFile;

class WorkbookWriter {
public:
    // Adds a sheet and returns its index (0 for the first).
    int addSheet(const std::string &name);
    // Cells are numbered as the spreadsheet application numbers them: row 1, column 1 is A1.
    void setNumber(int sheet, int row, int column, double value, bool bold = false);
    void setText(int sheet, int row, int column, const std::string &text, bool bold = false);
    // Width in characters of the default font.
    void setColumnWidth(int sheet, int column, double width);

    // Writes the workbook to a temporary file beside path and renames it to path once it is
    // complete. False, with the reason in error, when it cannot be written (a sheet name the
    // format refuses, a value that is not a finite number, a folder that cannot be written, a
    // full disk, a rename that fails); path is then as it was and nothing is left beside it.
    bool save(const std::string &path, std::string &error) const;

    // Writes the workbook as a new export of the program folder: "Exports/<what>
    // <yyyyMMdd-hhmmss>.xlsx" at the clock's date and time (the system's when there is no
    // clock), the folder made when missing. A name that anything already holds gets " (2)",
    // " (3)", ... before ".xlsx"; the complete workbook takes a name claimed for it alone, so
    // no export overwrites another, not even one of another program in the same second. Gives
    // the workbook's path, or empty with the reason in error ("Permission denied" when the
    // folder may not be made, "Path not found" when anything else keeps it from being made)
    // and nothing left in the folder. What killed exports left in the folder over an hour ago
    // goes.
    std::string saveAsExport(const std::string &programFolder, const std::string &what, Clock *clock,
                             std::string &error) const;

private:
    struct Cell {
        int row = 0, column = 0;
        bool isText = false;
        double number = 0;
        std::string text;
        bool bold = false;
    };
    struct Sheet {
        std::string name;
        std::vector<Cell> cells;
        std::vector<std::pair<int, double>> widths;
    };
    Sheet *sheet(int index);
    // False, with the reason in error, when a cell lies outside a sheet or holds no finite number.
    bool checkCells(std::string &error) const;
    // Writes the workbook into the file's temporary name.
    bool writeTo(NewFile &file, std::string &error) const;
    std::vector<Sheet> sheets_;
};

// The line that follows an export's failure message when its workbook was written.
std::string keptWorkbookLine(const std::string &path);

}  // namespace calyx
