/*
 * Gathers sheets, cells and column widths in memory and turns them into an .xlsx file with
 * libxlsxwriter. Adding data does no checking of positions or values; both ways of saving first
 * run checkCells over all the cells, then let writeTo fill a NewFile's temporary name, and give
 * the file its final name only after that succeeded. Faults raised while the file is made become
 * the error text.
 */
#include "platform/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <cerrno>
#include <cmath>
#include <xlsxwriter.h>

#include "core/Fault.h"
#include "core/Ui.h"
#include "platform/NewFile.h"

namespace calyx {

// The pointer leads into sheets_, so it must not be kept across addSheet, whose push_back may move
// the sheets. An index out of range gives null, and the setters then drop the value silently.
WorkbookWriter::Sheet *WorkbookWriter::sheet(int index) {
    if (index < 0 || index >= static_cast<int>(sheets_.size())) return nullptr;
    return &sheets_[static_cast<size_t>(index)];
}

int WorkbookWriter::addSheet(const std::string &name) {
    sheets_.push_back(Sheet{name, {}, {}});
    return static_cast<int>(sheets_.size()) - 1;
}

// Cells are appended, not looked up. Setting the same cell twice keeps both records, and as they
// are written in this order the later one stands in the file.
void WorkbookWriter::setNumber(int index, int row, int column, double value, bool bold) {
    if (Sheet *s = sheet(index)) s->cells.push_back(Cell{row, column, false, value, {}, bold});
}

void WorkbookWriter::setText(int index, int row, int column, const std::string &text, bool bold) {
    if (Sheet *s = sheet(index)) s->cells.push_back(Cell{row, column, true, 0, text, bold});
}

void WorkbookWriter::setColumnWidth(int index, int column, double width) {
    if (Sheet *s = sheet(index)) s->widths.emplace_back(column, width);
}

// Stops at the first bad cell, so error names one reason only. The limits are the sheet size of
// the .xlsx format.
bool WorkbookWriter::checkCells(std::string &error) const {
    for (const Sheet &s : sheets_) {
        for (const Cell &c : s.cells) {
            if (c.row < 1 || c.column < 1 || c.row > 1048576 || c.column > 16384) {
                error = faultDescription(FaultCode::SubscriptRange);
                return false;
            }
            if (!c.isText && !std::isfinite(c.number)) {
                error = faultDescription(FaultCode::InvalidCall);
                return false;
            }
        }
    }
    return true;
}

bool WorkbookWriter::save(const std::string &path, std::string &error) const {
    error.clear();
    // Checked before NewFile exists, so a bad cell costs no file work.
    if (!checkCells(error)) return false;
    // Each failure is said by what the system gave as its reason, as a design save says it.
    try {
        const QFileInfo target(QString::fromStdString(path));
        NewFile file(target.absolutePath().toStdString(), target.fileName().toStdString());
        if (!writeTo(file, error)) return false;
        file.replace(path);
        return true;
    } catch (const Fault &f) {
        error = f.description();
        return false;
    }
}

bool WorkbookWriter::writeTo(NewFile &file, std::string &error) const {
    lxw_workbook *book = workbook_new(file.temporaryPath().c_str());
    if (!book) {
        error = faultDescription(FaultCode::PathNotFound);
        return false;
    }
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    for (const Sheet &s : sheets_) {
        // The name is checked against the book as built so far, so a name already used by an
        // earlier sheet is refused too.
        if (workbook_validate_sheet_name(book, s.name.c_str()) != LXW_NO_ERROR) {
            error = faultDescription(FaultCode::InvalidCall);
            // workbook_close also frees the book, so each way out after workbook_new has to pass
            // through it.
            workbook_close(book);
            return false;
        }
        lxw_worksheet *sheet = workbook_add_worksheet(book, s.name.c_str());
        for (const auto &[column, width] : s.widths)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(column - 1),
                                 static_cast<lxw_col_t>(column - 1), width, nullptr);
        for (const Cell &c : s.cells) {
            // The library counts from 0: row 1, column 1 here becomes 0, 0 there.
            const auto row = static_cast<lxw_row_t>(c.row - 1);
            const auto col = static_cast<lxw_col_t>(c.column - 1);
            lxw_format *format = c.bold ? bold : nullptr;
            if (c.isText)
                worksheet_write_string(sheet, row, col, c.text.c_str(), format);
            else
                worksheet_write_number(sheet, row, col, c.number, format);
        }
    }
    // Cleared so that an ENOSPC left by some earlier call is not taken for the reason this close
    // failed.
    errno = 0;
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        // A full disk is said as such, so the user knows what to do about it.
        error = errno == ENOSPC ? faultDescription(FaultCode::DiskFull) : lxw_strerror(result);
        return false;
    }
    return true;
}

std::string WorkbookWriter::saveAsExport(const std::string &programFolder, const std::string &what, Clock *clock,
                                         std::string &error) const {
    error.clear();
    if (!checkCells(error)) return {};
    QDateTime when = QDateTime::currentDateTime();
    if (clock) {
        const CalendarDate d = clock->today();
        // Part seconds are cut off: 50829.7 gives 50829, which is 14:07:09 and ends the name in
        // "-140709".
        const int seconds = static_cast<int>(std::floor(clock->secondsSinceMidnight()));
        when = QDateTime(QDate(d.year, d.month, d.day), QTime(0, 0).addSecs(seconds));
    }
    const std::string folder = QDir(QString::fromStdString(programFolder)).filePath("Exports").toStdString();
    const std::string stem = what + " " + when.toString("yyyyMMdd-hhmmss").toStdString();
    try {
        // The folder has to exist before NewFile works in it.
        makeFolder(folder);
        NewFile file(folder, stem, ".xlsx");
        if (!writeTo(file, error)) return {};
        return file.putUnderNewName();
    } catch (const Fault &f) {
        error = f.description();
        return {};
    }
}

std::string keptWorkbookLine(const std::string &path) { return "The workbook is kept as " + path; }

}  // namespace calyx
