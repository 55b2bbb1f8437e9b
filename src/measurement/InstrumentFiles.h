#pragma once
// The instrument export files that fill the measurement grids: a spreadsheet laid out by
// test and band, the narrow-band text file of the Ivie IE-45, the text file of the Goldline
// DSP30 and the workbook of the Bruel & Kjaer 2250. Each reader is a plain function from the
// file's contents to spectra of band slots 1..18 (160 Hz to 8 kHz).

#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/Program.h"
#include "measurement/DownloadData.h"
#include "measurement/InstrumentDownload.h"
#include "measurement/MeasurementGrid.h"
#include "measurement/Workbook.h"

namespace calyx {

// ---- spreadsheet laid out by test and band ----

// Where the block of ten tests by 18 bands lies on the first worksheet.
struct SheetBlock {
    int firstRow = 0;     // band slot 1
    int firstColumn = 0;  // test 1
};
// The measurement window's block by its mode, and the equalization window's.
SheetBlock measurementBlock(bool testSource, bool nic);
SheetBlock equalizationBlock();

// The tests of the block: each column read cell by cell as a number (an empty cell is 0); a
// column with a value not strictly between 0 and 100 is left out, the others follow each
// other in column order. A cell holding text that is no number raises "Type mismatch".
std::vector<DownloadSpectrum> readSpreadsheetBlock(const Workbook &book, SheetBlock block);

// ---- Ivie IE-45 ----

// The data line (1..409) that starts each band slot's run of narrow bands, and one past the
// last run.
int ivieFirstLine(int slot);
// Reads an IE-45 file: 11 header lines, then at least 410 data lines whose level starts in
// the line's last nine characters. Each band slot combines its lines by energy to a whole
// dB, then the analyser's noise floor is taken off, rounded as the window rounds. A file with
// fewer lines raises "Input past end of file".
DownloadSpectrum readIvieFile(const std::string &content, const Constants &c, LevelRounding r);
// Takes the noise floor off band slots 1..18 in rising order: a level above its floor F
// becomes 10 log10(10^(v/10) - 10^(F/10)); a level at or below it becomes the corrected level
// of the slot below less 1 dB, and 0 in the first slot, which has none below it.
void SubtractNoiseFloor(DownloadSpectrum &s, const Constants &c, LevelRounding r);

// ---- Goldline DSP30 ----

// Reads a DSP30 file: 12 pairs of a text and a number that are skipped, then 18 pairs whose
// numbers, rounded to 0.1, go into slots 1..18 as they are read. A short file or a second
// item that is no number raises a Fault; the slots read before it keep their new values.
void ReadDSP30File(const std::string &content, DownloadSpectrum &spectrum);

// ---- Bruel & Kjaer 2250 ----

// The tests of a B&K 2250 workbook: rows 2..11 of its second worksheet, band slots in
// columns 147..164 (EQ..FH). A row whose column-147 cell reads 0 ends the tests. A negative
// level is stored as 0, one of 100 or more as 99, others rounded to 0.1. A workbook without
// a second worksheet raises "Subscript out of range".
std::vector<DownloadSpectrum> readBKWorkbook(const Workbook &book);

// ---- the grid side ----

// Empties the cells of the current tests (to one blank) and zeroes their downloaded levels.
void ClearDownloadData(MeasurementGrid &grid, DownloadGrid &data);

// The file dialog of each import and its message when no file was chosen.
enum class ImportKind { Spreadsheet, Ivie, Dsp30, Bk2250 };
struct ImportDialog {
    std::string defaultExtension;
    std::vector<FileFilter> filters;
    std::string noFileText;
    MsgIcon noFileIcon = MsgIcon::Information;
};
ImportDialog importDialog(ImportKind kind, GridWindow window);
// Shows the open dialog titled "File to Retrieve" in the folder; when no file was chosen
// (nothing or blanks only) shows the import's message titled "File Error" and gives nullopt.
std::optional<std::string> chooseImportFile(Services &services, ImportKind kind, GridWindow window,
                                            const std::string &folder);

// The message of an import that delivered no test.
void reportNoDataRecovered(Messages &messages);

// The tests an import delivered, as tests 1.. of the download grid, and their count.
void storeImportedTests(const std::vector<DownloadSpectrum> &tests, DownloadGrid &data, DownloadState &state);

// The B&K 2250 import up to its tests: the workbook asked for in the design's BK2250 folder
// (the project folder when none is kept, with a closing slash), kept as the design's BK2250
// file and read under the hourglass. A read error shows its message, empties the note and
// names the file; a workbook without tests says so. Nothing then, nor when no file was chosen.
std::optional<std::vector<DownloadSpectrum>> importBK2250(Program &program, DownloadHost &host, GridWindow window);

}  // namespace calyx
