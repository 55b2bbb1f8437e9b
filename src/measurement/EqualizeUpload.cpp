/*
 * Copies the measurement grid into a new workbook, saves it and then opens it in the spreadsheet
 * program. Each failure on the way is turned into an exception, so one handler words the message
 * and can tell whether the file already exists. The window's button handler only adds the wait
 * cursor around this.
 */
#include "measurement/EqualizeUpload.h"

#include <exception>

#include "core/Fault.h"
#include "measurement/EqualizeModel.h"
#include "measurement/GridText.h"
#include "platform/Workbook.h"

namespace calyx {

void fillUploadSheet(WorkbookWriter &book, const Constants &c, const MeasurementGrid &grid) {
    // The 180 cells into a table of ten tests by 18 bands first.
    float levels[kGridTests + 1][kGridSlots + 1] = {};
    // GetTestBand splits the running cell number into test and slot, so this loop does not depend
    // on how the cells are numbered.
    for (int i = 1; i <= MeasurementGrid::kCells; ++i) {
        int slot = 0, test = 0;
        MeasurementGrid::GetTestBand(i, slot, test);
        levels[test][slot] = toSingle(textValue(grid.Test1(i)));
    }
    const int sheet = book.addSheet("Download Data");
    // Column 1 holds the frequencies, which shifts the tests by one: column 4 is headed 3.
    for (int column = 1; column <= kGridTests + 1; ++column) {
        book.setColumnWidth(sheet, column, column == 1 ? 8 : 5);
        book.setText(sheet, 1, column, column == 1 ? std::string("Freq") : " " + std::to_string(column - 1), true);
    }
    for (int slot = 1; slot <= kGridSlots; ++slot) book.setNumber(sheet, slot + 1, 1, c.BandFrequency(slot + 21));
    for (int test = 1; test <= kGridTests; ++test)
        for (int slot = 1; slot <= kGridSlots; ++slot) book.setNumber(sheet, slot + 1, test + 1, levels[test][slot]);
}

std::string UploadGrid(const Constants &c, const MeasurementGrid &grid, const std::string &programFolder, Clock *clock,
                       DocumentOpener *opener, Messages &messages) {
    std::string path;
    // Set only after a successful save; the handler uses it to decide whether to name the file.
    bool written = false;
    try {
        WorkbookWriter book;
        fillUploadSheet(book, c, grid);
        path = newExportWorkbookPath(programFolder, kUploadExportName, clock);
        if (path.empty()) raise(FaultCode::PathNotFound);
        std::string error;
        // save reports failure by its result and puts the reason in error, which becomes the text
        // of the message.
        if (!book.save(path, error)) throw Fault(FaultCode::DeviceIO, error);
        written = true;
        // A null opener counts as a failed start. The saved workbook stays on disk, yet the caller
        // gets an empty path.
        if (!opener || !opener->openDocument(path, {}))
            throw Fault(FaultCode::ObjectNotSet, "The spreadsheet application could not be started");
        return path;
    } catch (const std::exception &e) {
        // The upload's failure message, then the reason and, once written, where the workbook is kept.
        std::string text = "The Upload routine works only once.  Exit program to reset.\n" + std::string(e.what()) + ".";
        if (written) text += "\n" + keptWorkbookLine(path);
        messages.show(text, MsgButtons::Ok, MsgIcon::Critical, "File Error");
        return {};
    }
}

// UploadGrid handles its standard exceptions itself, so the cursor is restored after a failure
// too. The message service is dereferenced here and must exist, while the document opener may be
// null.
void EqualizeModel::CmdUpload_Click() {
    host_.setWaitCursor(true);
    UploadGrid(p_.constants, grid, p_.folder, p_.services.clock, p_.services.documents, *p_.services.messages);
    host_.setWaitCursor(false);
}

}  // namespace calyx
