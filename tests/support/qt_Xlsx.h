#pragma once
// Reading a workbook back in tests: its parts through the zip library (sheet names, cells,
// bold cells) and its values as the spreadsheet application sees them, by converting it to
// CSV with LibreOffice headless.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calyx::test {

struct ReadBackCell {
    bool isText = false;
    std::string text;  // of a text cell
    double number = 0;  // of a number cell
    bool bold = false;
    bool stored = true;  // false for a cell without a stored value (a formula never calculated)
};

struct ReadBackSheet {
    std::string name;
    std::map<std::pair<int, int>, ReadBackCell> cells;  // by (row, column), both from 1
    std::map<int, double> widths;                       // column widths by column, from 1

    const ReadBackCell *at(int row, int column) const {
        auto it = cells.find({row, column});
        return it == cells.end() ? nullptr : &it->second;
    }
};

// The sheets of an .xlsx file in workbook order; nullopt when it cannot be read.
std::optional<std::vector<ReadBackSheet>> readXlsx(const std::string &path);

// Whether LibreOffice can be run headless here.
bool libreOfficeAvailable();
// The first sheet of a workbook as LibreOffice exports it to CSV (UTF-8, comma-separated),
// with a profile of its own in workFolder; nullopt when the conversion fails.
std::optional<std::string> libreOfficeCsv(const std::string &path, const std::string &workFolder);
// The path of the workbook as LibreOffice saves it again as .xlsx, in workFolder with a
// profile of its own there; nullopt when the conversion fails.
std::optional<std::string> libreOfficeXlsx(const std::string &path, const std::string &workFolder);

}  // namespace calyx::test
