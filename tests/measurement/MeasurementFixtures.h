#pragma once
// Small files for the instrument import tests, made on the spot: .xlsx workbooks written
// with libxlsxwriter, IE-45 and DSP30 texts. The legacy .xls workbooks are kept in
// fixtures/ (made by tools/make_measurement_fixtures.py).

#include <string>
#include <vector>

namespace calyx::test {

struct XlsxCell {
    XlsxCell(int r, int c, double v, bool isFormula = false) : row(r), column(c), number(v), formula(isFormula) {}
    XlsxCell(int r, int c, std::string t) : row(r), column(c), text(std::move(t)), isText(true) {}
    int row = 0, column = 0;  // 1-based
    double number = 0;
    std::string text;
    bool isText = false;
    bool formula = false;     // a formula whose cached result is the number
};
struct XlsxSheet {
    std::string name;
    std::vector<XlsxCell> cells;
};
// Writes a workbook; false when libxlsxwriter failed.
bool writeXlsx(const std::string &path, const std::vector<XlsxSheet> &sheets);

// Cells of one test laid out down a column from a first row.
void putColumn(XlsxSheet &sheet, int firstRow, int column, const std::vector<double> &levels);

// An IE-45 file: 11 header lines, then one data line per level (frequency and level in
// columns), each line ending in CR LF; a given text stands in for the data line `replaced`.
std::string ivieText(const std::vector<double> &levels, int replaced = 0, const std::string &line = {});
// A DSP30 file: 12 header pairs, then a pair per band level (label and level).
std::string dsp30Text(const std::vector<double> &levels);

// The folder of the kept .xls fixtures.
std::string fixturePath(const std::string &name);

}  // namespace calyx::test
