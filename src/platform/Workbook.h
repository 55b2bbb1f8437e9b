#pragma once
// A small spreadsheet workbook (.xlsx): sheets of cells holding numbers or texts, bold where
// asked, and column widths. Cells are kept in memory and the whole file is written by save.

#include <string>
#include <vector>

namespace calyx {

class Clock;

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
    // format refuses, a value that is not a finite number, a folder that cannot be written);
    // path is then as it was.
    bool save(const std::string &path, std::string &error) const;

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
    std::vector<Sheet> sheets_;
};

// Where an export keeps its workbook: "Exports/<what> <yyyyMMdd-hhmmss>.xlsx" in the program
// folder, at the clock's date and time (the system's when there is no clock). The folder is
// made when missing; while a file of the name is there, " (2)", " (3)", ... goes before
// ".xlsx", so that no export overwrites an earlier one. Empty when the folder cannot be made.
std::string newExportWorkbookPath(const std::string &programFolder, const std::string &what, Clock *clock);
// The line that follows an export's failure message when its workbook was written.
std::string keptWorkbookLine(const std::string &path);

}  // namespace calyx
