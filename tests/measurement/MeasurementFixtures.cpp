/*
 * Makes import test input: writeXlsx puts a workbook on disk through libxlsxwriter, while ivieText
 * and dsp30Text return text for the caller to store. putColumn only appends cells to a sheet in
 * memory, so call it before writeXlsx.
 */
#include "MeasurementFixtures.h"

#include "support/TempFolder.h"

#include <xlsxwriter.h>

#include <cstdio>

namespace calyx::test {

bool writeXlsx(const std::string &path, const std::vector<XlsxSheet> &sheets) {
    lxw_workbook *book = workbook_new(path.c_str());
    if (!book) return false;
    for (const XlsxSheet &s : sheets) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, s.name.empty() ? nullptr : s.name.c_str());
        if (!sheet) {
            // Closing also frees the book, so the failure path needs it too.
            workbook_close(book);
            return false;
        }
        for (const XlsxCell &c : s.cells) {
            // libxlsxwriter counts rows and columns from 0: B31 (row 31, column 2) becomes 30, 1.
            const auto row = static_cast<lxw_row_t>(c.row - 1);
            const auto col = static_cast<lxw_col_t>(c.column - 1);
            if (c.isText)
                worksheet_write_string(sheet, row, col, c.text.c_str(), nullptr);
            else if (c.formula)
                worksheet_write_formula_num(sheet, row, col, "=1+1", nullptr, c.number);
            else
                worksheet_write_number(sheet, row, col, c.number, nullptr);
        }
    }
    // The file is written only here, so an unwritable path shows up now.
    return workbook_close(book) == LXW_NO_ERROR;
}

void putColumn(XlsxSheet &sheet, int firstRow, int column, const std::vector<double> &levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        sheet.cells.push_back({firstRow + static_cast<int>(i), column, levels[i]});
}

std::string ivieText(const std::vector<double> &levels, int replaced, const std::string &text) {
    std::string s;
    for (int i = 1; i <= 11; ++i) s += "IE-45 header line " + std::to_string(i) + "\r\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%8.1f Hz %9.1f\r\n", 140.0 + 20.0 * static_cast<double>(i), levels[i]);
        // `replaced` counts from 1, so the default 0 replaces nothing; 3 drops levels[2], the
        // 180.0 Hz line.
        s += static_cast<int>(i) + 1 == replaced ? text + "\r\n" : std::string(line);
    }
    return s;
}

std::string dsp30Text(const std::vector<double> &levels) {
    std::string s;
    // The quoted comma checks that a reader doesn't split inside quotes.
    for (int i = 1; i <= 12; ++i) s += "\"Setting " + std::to_string(i) + ", part\"," + std::to_string(i) + "\r\n";
    static const char *const kBands[] = {"160", "200", "250", "315", "400", "500", "630", "800", "1k",
                                         "1.25k", "1.6k", "2k", "2.5k", "3.15k", "4k", "5k", "6.3k", "8k"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        char line[64];
        // Labels repeat after 18 levels: levels[18] is "160 Hz" again.
        std::snprintf(line, sizeof line, "\"%s Hz\",%.2f\r\n", kBands[i % 18], levels[i]);
        s += line;
    }
    return s;
}

std::string fixturePath(const std::string &name) {
    return calyx::test::sourceFolder() + "/tests/measurement/fixtures/" + name;
}

}  // namespace calyx::test
