/*
 * Keeps the transmission-loss records in step between p.tlFile in memory and TLDATA.DAT on disk,
 * and copies them into a workbook. Saving and exporting both call LoadTLData before they touch
 * p.tlFile, so they work on what the file holds. Problems reach the user through fileError, while
 * the caller sees only false or an empty path.
 */
#include "analyses/TLStore.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/SpeechWeighted.h"
#include "platform/Workbook.h"

namespace calyx {

namespace {

void fileError(Program &p, const std::string &text, MsgIcon icon) {
    // Without a messages service the text is dropped; callers still learn of the failure from the
    // return value.
    if (p.services.messages) p.services.messages->show(text, MsgButtons::Ok, icon, "File Error");
}

// The decimal value a single-precision number reads as (31.2, not 31.2000007629...).
double readingOf(Single v) {
    char buf[64];
    // Without a format or precision, to_chars writes the shortest digits that read back as the
    // same Single: 31.2f gives "31.2", which strtod turns into the double nearest 31.2. It adds no
    // terminator, so one is set before strtod reads the buffer.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// The failure message of Create Excel File: what failed, at which step, and, once the
// workbook was written, where it is kept for the user to open.
std::string excelFailure(const std::string &description, int step, const std::string &kept) {
    std::string text = description + " occurred on line " + std::to_string(step) + " in opening to Excel file.";
    if (!kept.empty()) text += "\n" + keptWorkbookLine(kept);
    return text;
}

}  // namespace

bool SaveToTLFile(Program &p) {
    Integer status = 0;
    LoadTLData(p, status);
    // Only status 2 stops a save. Status 1, which CreateExcelFile reports as a missing file,
    // passes, so a first record can be saved.
    if (status == 2) {
        fileError(p, "File could not be opened.  Save has been aborted.", MsgIcon::Critical);
        return false;
    }
    TLFile &store = p.tlFile;
    if (store.TLFileCount >= kMaxTLRecords) {
        fileError(p, "The TL file holds 100 records and is full.  Save has been aborted.",
                  MsgIcon::Critical);
        return false;
    }
    // The loss stored with the spectrum is the spectrum's own, also after a product
    // comparison has left the window showing another product's loss.
    const BandSpectrum &spectrum = p.temp.TempModelAttenuation;
    Single overall = SpeechWeightedLoss(p.constants, spectrum);
    // Capped before rounding, so a loss of 73.4 is stored as 70.
    if (overall >= 70.0f) overall = 70.0f;

    // Copied before the count and the new record change, so that the catch below can put memory
    // back as it was.
    const TLFile before = store;
    // Records count from 1: with 99 stored, the new one is number 100, the last that the check
    // above lets through.
    const int c = store.TLFileCount + 1;
    store.TLFileCount = static_cast<Integer>(c);
    store.TLFileOverall(c) = static_cast<Single>(toLong(overall));
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        store.TLFileBand(c)(b) = static_cast<Single>(roundHalfEven(spectrum(b), 1));
    try {
        SaveTLTemp(p);
        ReplaceTLData(p);
    } catch (const std::exception &e) {
        store = before;
        // Clears away a temporary file that a failed save may have left behind.
        std::remove(p.filePath("TLTEMP.DAT").c_str());
        fileError(p, std::string(e.what()) + " occurred in saving the TL file.  The TL file was not changed.",
                  MsgIcon::Critical);
        return false;
    }
    return true;
}

void DeleteTLFile(Program &p) {
    if (const auto found = findFile(p.folder, "TLDATA.DAT")) std::remove(found->c_str());
}

std::string CreateExcelFile(Program &p) {
    Integer status = 0;
    LoadTLData(p, status);
    if (status == 1) {
        fileError(p, "The TL file does not exist", MsgIcon::Information);
        return {};
    }
    if (status == 2) {
        fileError(p, "The TL file appears corrupted.", MsgIcon::Information);
        return {};
    }
    // Tracks the stage reached, for the failure message only; it steers nothing.
    int step = 4;
    std::string path;
    bool written = false;
    try {
        WorkbookWriter book;
        const int sheet = book.addSheet(kTLSheetName);
        step = 5;
        book.setText(sheet, 1, 1, "Freq", true);
        step = 6;
        const TLFile &store = p.tlFile;
        for (int c = 1; c <= store.TLFileCount; ++c) {
            book.setText(sheet, 1, c + 1, " " + std::to_string(c), true);
            for (int r = 2; r <= 19; ++r) {
                // Rows 2 to 19 hold bands 22 to 39, under the heading in row 1. Record c goes to
                // column c + 1, as column 1 holds the frequencies, which each record writes again
                // with the same values.
                const int b = r + 20;
                book.setNumber(sheet, r, 1, p.constants.BandFrequency(b), true);
                book.setNumber(sheet, r, c + 1, readingOf(store.TLFileBand(c)(b)));
            }
            // The overall loss sits in row 20, just below the last band.
            book.setNumber(sheet, 20, c + 1, readingOf(store.TLFileOverall(c)));
        }
        step = 4;
        std::string error;
        path = book.saveAsExport(p.folder, kTLExportName, p.services.clock, error);
        if (path.empty()) throw Fault(FaultCode::DeviceIO, error);
        // From here on a failure message also names the workbook, since it now exists on disk.
        written = true;
        // Step and path are captured by value, so the callback can still run after this function
        // has returned; the Program is held by pointer and must outlive it.
        auto failedLater = [program = &p, step, path] {
            fileError(*program, excelFailure(kWorkbookNotShown, step, path), MsgIcon::Critical);
        };
        if (!p.services.documents || !p.services.documents->openDocument(path, {}, failedLater))
            throw Fault(FaultCode::ObjectNotSet, "The spreadsheet application could not be started");
        return path;
    } catch (const std::exception &e) {
        // A workbook that no application took stays in Exports/ for the user to open.
        fileError(p, excelFailure(e.what(), step, written ? path : std::string()), MsgIcon::Critical);
        return {};
    }
}

}  // namespace calyx
