#include "platform/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <QTime>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <xlsxwriter.h>

#include "core/Fault.h"
#include "core/Ui.h"

namespace calyx {

WorkbookWriter::Sheet *WorkbookWriter::sheet(int index) {
    if (index < 0 || index >= static_cast<int>(sheets_.size())) return nullptr;
    return &sheets_[static_cast<size_t>(index)];
}

int WorkbookWriter::addSheet(const std::string &name) {
    sheets_.push_back(Sheet{name, {}, {}});
    return static_cast<int>(sheets_.size()) - 1;
}

void WorkbookWriter::setNumber(int index, int row, int column, double value, bool bold) {
    if (Sheet *s = sheet(index)) s->cells.push_back(Cell{row, column, false, value, {}, bold});
}

void WorkbookWriter::setText(int index, int row, int column, const std::string &text, bool bold) {
    if (Sheet *s = sheet(index)) s->cells.push_back(Cell{row, column, true, 0, text, bold});
}

void WorkbookWriter::setColumnWidth(int index, int column, double width) {
    if (Sheet *s = sheet(index)) s->widths.emplace_back(column, width);
}

bool WorkbookWriter::save(const std::string &path, std::string &error) const {
    error.clear();
    for (const Sheet &s : sheets_) {
        for (const Cell &c : s.cells) {
            if (c.row < 1 || c.column < 1 || c.row > 1048576 || c.column > 16384) {
                error = "Subscript out of range";
                return false;
            }
            if (!c.isText && !std::isfinite(c.number)) {
                error = "Invalid procedure call or argument";
                return false;
            }
        }
    }
    // The workbook is written under a temporary name of the same folder, so that the name
    // asked for only ever holds a complete file.
    const QFileInfo target(QString::fromStdString(path));
    QTemporaryFile temporary(target.absoluteDir().filePath("." + target.fileName() + "-XXXXXX"));
    if (!temporary.open()) {
        error = "Path not found";
        return false;
    }
    temporary.close();
    // A temporary file is the owner's alone; the workbook gets the usual permissions.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                             QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const std::string temporaryPath = temporary.fileName().toStdString();
    lxw_workbook *book = workbook_new(temporaryPath.c_str());
    if (!book) {
        error = "Path not found";
        return false;
    }
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    for (const Sheet &s : sheets_) {
        if (workbook_validate_sheet_name(book, s.name.c_str()) != LXW_NO_ERROR) {
            error = "Invalid procedure call or argument";
            workbook_close(book);
            return false;
        }
        lxw_worksheet *sheet = workbook_add_worksheet(book, s.name.c_str());
        for (const auto &[column, width] : s.widths)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(column - 1),
                                 static_cast<lxw_col_t>(column - 1), width, nullptr);
        for (const Cell &c : s.cells) {
            const auto row = static_cast<lxw_row_t>(c.row - 1);
            const auto col = static_cast<lxw_col_t>(c.column - 1);
            lxw_format *format = c.bold ? bold : nullptr;
            if (c.isText)
                worksheet_write_string(sheet, row, col, c.text.c_str(), format);
            else
                worksheet_write_number(sheet, row, col, c.number, format);
        }
    }
    errno = 0;
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        // A full disk is said as such, so the user knows what to do about it.
        error = errno == ENOSPC ? faultDescription(FaultCode::DiskFull) : lxw_strerror(result);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporaryPath, path, ec);
    if (ec) {
        error = "Path/File access error";
        return false;
    }
    temporary.setAutoRemove(false);  // it is the workbook now
    return true;
}

std::string newExportWorkbookPath(const std::string &programFolder, const std::string &what, Clock *clock) {
    QDateTime when = QDateTime::currentDateTime();
    if (clock) {
        const CalendarDate d = clock->today();
        const int seconds = static_cast<int>(std::floor(clock->secondsSinceMidnight()));
        when = QDateTime(QDate(d.year, d.month, d.day), QTime(0, 0).addSecs(seconds));
    }
    const QDir folder(QDir(QString::fromStdString(programFolder)).filePath("Exports"));
    if (!folder.mkpath(".")) return {};
    const QString stem = QString::fromStdString(what) + " " + when.toString("yyyyMMdd-hhmmss");
    QString path = folder.filePath(stem + ".xlsx");
    for (int i = 2; QFileInfo::exists(path); ++i) path = folder.filePath(QString("%1 (%2).xlsx").arg(stem).arg(i));
    return path.toStdString();
}

std::string keptWorkbookLine(const std::string &path) { return "The workbook is kept as " + path; }

}  // namespace calyx
