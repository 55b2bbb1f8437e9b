// The equalization window's download from the LD824 and its file imports: each fills the
// shared download grid, and from there the window's measurement grid, its averages and the
// buttons that lead on to Calculate Corrections.

#include <algorithm>

#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Utilities.h"
#include "measurement/EqualizeModel.h"
#include "measurement/InstrumentFiles.h"

namespace calyx {

// One button both starts and stops. While DownloadRunning is set, the click only goes to the panel
// and the tests in hand stay. Otherwise the tests are cleared and the panel's answer decides
// whether the file numbers are asked for or the download runs.
void EqualizeModel::CmdDownload_Click() {
    if (download.state.DownloadRunning) {
        download.downloadClick();  // the Stop request
        return;
    }
    // The current tests go before the file numbers are asked, also when the user then aborts.
    if (grid.TestCount > 0) ClearDownloadData(grid, data_);
    switch (download.downloadClick()) {
        case DownloadPanel::Click::FileNumbersAsked:
            // The file numbers are asked for below the grid, over the download buttons.
            FramFile.left = 1260;
            FramFile.top = 4905;
            focus = download.focus;
            return;
        case DownloadPanel::Click::Run: runDownload(); return;
        case DownloadPanel::Click::StopRequested:
        case DownloadPanel::Click::Nothing: return;
    }
}

// When the panel accepts the file numbers, the work goes back to CmdDownload_Click, which can then
// run. When it does not, nothing is cleared and the focus follows the panel.
void EqualizeModel::CmdFile_Click() {
    if (download.startDownloadClick())
        CmdDownload_Click();
    else
        focus = download.focus;
}

void EqualizeModel::CmdAbort_Click() { download.abortClick(); }

// Runs one download from start to finish. DownloadAllData gets this model as its host, so its
// notes, cursor changes and event handling come back through the model's own methods.
void EqualizeModel::runDownload() {
    // Kept because the note is overwritten two steps on; a failed run puts it back.
    const std::string noteBefore = grid.LabNote;
    host_.setWaitCursor(true);
    grid.LabNote = "Starting download.....";
    grid.SetCmdUpTest(1);
    // Running from the click on: the window shows itself busy before any event is handled.
    download.state.DownloadRunning = true;
    // Cleared before events are handled. After processEvents it would wipe out a stop that
    // QueryUnload or a second click had just asked for.
    download.state.StopDownload = false;
    host_.processEvents();
    const bool failed = DownloadAllData(*link_, *p_.services.messages, *this, download.state, data_,
                                        GridWindow::Equalization, p_.defaults.PortNumber);
    // Cleared before the failure return as well. If it stayed set, the next click would count as a
    // stop and QueryUnload would keep refusing to close.
    download.state.DownloadRunning = false;
    host_.setWaitCursor(false);
    if (failed) {
        grid.LabNote = noteBefore;  // the download said why; the note is the window's again
        return;
    }
    const Integer n = download.state.DownloadCount;
    grid.TestCount = n;
    grid.ShowTests(n);
    grid.FillGridFromDownload(data_, grid.TestCount);
    grid.averageAllBands(n);
    grid.DatAvg = formatNumber(grid.averageLevel(), "##.0");
    grid.SetCmdUpTest(grid.TestCount);
    grid.SetCmdDnTest(1, grid.TestCount);
    grid.SetCmdClear(1, grid.TestCount);
    CmdCalc.enabled = true;
    FramUploadEnabled = true;
    focus = {"CmdCalc", 0};
    // By now the tests that did arrive are in the grid and averaged, so a lost link changes only
    // the note and leaves the start number alone.
    if (download.state.LinkLost) {
        // The click emptied the tests before; the range stays for another try.
        grid.LabNote = lostLinkNote(n) + " You may edit the data or press Start Calculation...";
        return;
    }
    grid.LabNote = "Download complete. You may edit the data or press Start Calculation...";
    download.state.StartFileNumber = 0;
}

// The common last step of the file imports. The caller must already have put the tests into data_
// and their number into DownloadCount, because both are read here without a check.
void EqualizeModel::finishImport(const std::string &note, bool averagesIntoMeasured) {
    const Integer n = download.state.DownloadCount;
    grid.TestCount = n;
    grid.ShowTests(n);
    grid.FillGridFromDownload(data_, n);
    grid.averageAllBands(n);
    const BandSpectrum averages = grid.averageSpectrum();
    // With true, the averages become the fit's measured curve at once. With false,
    // MeasuredSpectrum keeps its values until CmdCalc_Click reads the averages from the grid.
    if (averagesIntoMeasured)
        for (int b = 22; b <= 39; ++b) s_.MeasuredSpectrum(b) = averages(b);
    grid.DatAvg = formatNumber(CalcDBA(p_.constants, 22, 39, averages), "##.0");
    grid.SetCmdUpTest(grid.TestCount);
    grid.SetCmdDnTest(1, grid.TestCount);
    grid.SetCmdClear(1, grid.TestCount);
    CmdCalc.enabled = true;
    focus = {"CmdCalc", 0};
    FramUploadEnabled = true;
    grid.LabNote = note;
    download.state.StartFileNumber = 0;
}

// The tests are cleared before the file is chosen, so cancelling the dialog does not bring them
// back. Each way out must switch the wait cursor off again.
void EqualizeModel::CmdDownload1_Click() {
    if (grid.TestCount > 0) ClearDownloadData(grid, data_);
    host_.setWaitCursor(true);
    const auto path = chooseImportFile(p_.services, ImportKind::Spreadsheet, GridWindow::Equalization, p_.folder);
    if (!path) {
        host_.setWaitCursor(false);
        return;
    }
    grid.SetCmdUpTest(kGridTests);
    grid.SetCmdDnTest(1, 1);
    grid.LabNote = "Starting download.....";
    host_.processEvents();
    // Filled as a local list, so a workbook that fails halfway leaves data_ and the count
    // untouched.
    std::vector<DownloadSpectrum> tests;
    try {
        tests = memoryChecked([&] { return readSpreadsheetBlock(Workbook::open(*path), equalizationBlock()); });
    } catch (const Fault &e) {
        p_.services.messages->show(e.description() + " occurred in Excel download module.", MsgButtons::Ok,
                                   MsgIcon::Critical, "File Error");
        grid.LabNote.clear();
        host_.setWaitCursor(false);
        return;
    }
    // A workbook can be read without a Fault and still hold no tests. There is then nothing to
    // average, so calculation and upload are switched off and a separate message is shown.
    if (tests.empty()) {
        grid.SetCmdUpTest(kGridTests);
        grid.SetCmdDnTest(1, 1);
        grid.SetCmdClear(1, 1);
        CmdCalc.enabled = false;
        FramUploadEnabled = false;
        grid.LabNote.clear();  // nothing is on its way any more
        host_.setWaitCursor(false);
        reportNoDataRecovered(*p_.services.messages);
        return;
    }
    storeImportedTests(tests, data_, download.state);
    finishImport("Download complete. You may edit the data, or press Start Calculation....", false);
    host_.setWaitCursor(false);
}

void EqualizeModel::CmdDownload2_Click() {
    if (grid.TestCount > 0) ClearDownloadData(grid, data_);
    const auto path = chooseImportFile(p_.services, ImportKind::Ivie, GridWindow::Equalization, p_.folder);
    if (!path) return;
    // Read into a local first, so that a failed read returns before test 1 is replaced.
    DownloadSpectrum s;
    try {
        s = memoryChecked([&] { return readIvieFile(readWholeFile(*path), p_.constants, LevelRounding::Tenth); });
    } catch (const Fault &) {
        // An unreadable or short file writes nothing into the grid.
        p_.services.messages->show("File " + *path + " could not be recovered.", MsgButtons::Ok, MsgIcon::Critical,
                                   "File Error");
        return;
    }
    // The file holds one spectrum, which becomes test 1. The count is set by hand because this
    // path does not use storeImportedTests, and finishImport relies on it.
    data_(1) = s;
    download.state.DownloadCount = 1;
    finishImport("Download complete. You may edit the data, or press Start Calculation....", true);
}

void EqualizeModel::CmdDownload3_Click() {
    if (grid.TestCount > 0) ClearDownloadData(grid, data_);
    const auto path = chooseImportFile(p_.services, ImportKind::Dsp30, GridWindow::Equalization, p_.folder);
    if (!path) return;
    // finishImport takes the number of tests from here; one file gives one test.
    download.state.DownloadCount = 1;
    try {
        memoryChecked([&] { ReadDSP30File(readWholeFile(*path), data_(1)); });
    } catch (const Fault &) {
        p_.services.messages->show("File " + *path + " could not be recovered.", MsgButtons::Ok, MsgIcon::Critical,
                                   "File Error");
    }
    finishImport("Download complete. You may edit the data, or press Calculate....", true);
}

// This handler clears nothing itself. Without a result it returns before it touches data_, the
// count or the buttons.
void EqualizeModel::CmdDownload4_Click() {
    const auto tests = importBK2250(p_, *this, GridWindow::Equalization);
    if (!tests) return;
    storeImportedTests(*tests, data_, download.state);
    finishImport("Download complete. You may edit the data, or press Calculate....", true);
}

}  // namespace calyx
