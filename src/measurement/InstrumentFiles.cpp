/*
 * Turns spreadsheets and instrument files into spectra of 18 band levels and handles the steps
 * around an import. The readers take content or a workbook that is already open and report bad
 * input by raising a Fault. importBK2250 shows the full path: choose a file, read it under the
 * wait cursor, turn a Fault into messages and hand back the tests. storeImportedTests then puts
 * such a list into the download grid and sets DownloadCount, the same field a meter download
 * fills.
 */
#include "measurement/InstrumentFiles.h"

#include <algorithm>
#include <cmath>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "core/Utilities.h"
#include "measurement/GridText.h"

namespace calyx {

// ---- spreadsheet ----

SheetBlock measurementBlock(bool testSource, bool nic) {
    // First row, then first column. With 18 slots and 10 tests the blocks cover rows 31 to 48 or
    // 53 to 70 and columns 2 to 11 or 14 to 23, so they do not overlap.
    return {nic ? 53 : 31, testSource ? 2 : 14};
}

SheetBlock equalizationBlock() { return {9, 2}; }

std::vector<DownloadSpectrum> readSpreadsheetBlock(const Workbook &book, SheetBlock block) {
    // The whole block is read before anything is used, so a failing cell changes nothing.
    DownloadGrid values;
    book.readBlock(1, block.firstRow, block.firstColumn, block.firstRow + kGridSlots - 1,
                   block.firstColumn + kGridTests - 1);
    for (int t = 1; t <= kGridTests; ++t)
        for (int s = 1; s <= kGridSlots; ++s)
            values(t)(s) = toSingle(book.number(1, block.firstRow + s - 1, block.firstColumn + t - 1));
    std::vector<DownloadSpectrum> tests;
    for (int t = 1; t <= kGridTests; ++t) {
        bool accepted = true;
        // A column counts only when all its levels lie strictly between 0 and 100; a single 0 or
        // 100 drops the whole test.
        for (int s = 1; s <= kGridSlots; ++s) accepted = accepted && values(t)(s) > 0.0f && values(t)(s) < 100.0f;
        // Accepted columns close up: if columns 1 and 3 pass and column 2 does not, column 3
        // becomes test 2.
        if (accepted) tests.push_back(values(t));
    }
    return tests;
}

// ---- IE-45 ----

namespace {
constexpr int kIvieHeaderLines = 11;
constexpr int kIvieDataLines = 410;
constexpr int kIvieRunStart[kGridSlots + 1] = {1,  3,  5,  8,   11,  15,  21,  28,  36, 47,
                                               60, 77, 98, 125, 158, 201, 254, 321, 410};
}  // namespace

// Valid for slots 1 to 19; 19 gives the end of slot 18, which the summing loop needs.
int ivieFirstLine(int slot) { return kIvieRunStart[slot - 1]; }

DownloadSpectrum readIvieFile(const std::string &content, const Constants &c, LevelRounding r) {
    const std::vector<std::string> lines = textLines(content);
    // At least 421 lines are required, and this is checked before any is parsed; further lines are
    // ignored.
    if (lines.size() < static_cast<std::size_t>(kIvieHeaderLines + kIvieDataLines))
        raise(FaultCode::InputPastEnd);
    std::vector<double> level(kIvieDataLines + 1, 0.0);
    for (int n = 1; n <= kIvieDataLines; ++n) {
        const std::string &line = lines[static_cast<std::size_t>(kIvieHeaderLines + n - 1)];
        // The level stands in the last 9 characters of a line; a shorter line is read whole.
        const std::string tail = line.size() > 9 ? line.substr(line.size() - 9) : line;
        level[static_cast<std::size_t>(n)] = roundHalfEven(textValue(tail), 1);
    }
    DownloadSpectrum s;
    for (int slot = 1; slot <= kGridSlots; ++slot) {
        // Levels are added as powers, not as decibels: two lines of 60.0 sum to 2,000,000, which
        // gives 63.01 and is stored as 63.
        double sum = 0.0;
        for (int n = ivieFirstLine(slot); n < ivieFirstLine(slot + 1); ++n)
            sum = checkedFinite(sum + checkedPow(10.0, level[static_cast<std::size_t>(n)] / 10.0));
        s(slot) = toSingle(roundHalfEven(10.0 * checkedLog10(sum), 0));
    }
    SubtractNoiseFloor(s, c, r);
    return s;
}

// Takes the noise power out of each level: 65 over a floor of 60 leaves about 63.3. The slots must
// run upwards, because a level at or below its floor takes the already corrected slot before it
// less 1 dB, so two such slots after a 70 become 69 and 68.
void SubtractNoiseFloor(DownloadSpectrum &s, const Constants &c, LevelRounding r) {
    for (int slot = 1; slot <= kGridSlots; ++slot) {
        const double v = s(slot);
        const double floor = c.IE45NoiseFloor(slot + 21);
        double corrected;
        // The test v > floor also keeps the argument of the logarithm above zero.
        if (v > floor)
            corrected = 10.0 * checkedLog10(checkedPow(10.0, v / 10.0) - checkedPow(10.0, floor / 10.0));
        else
            corrected = slot == 1 ? 0.0 : s(slot - 1) - 1.0;
        s(slot) = toSingle(roundLevel(corrected, r));
    }
}

// ---- DSP30 ----

void ReadDSP30File(const std::string &content, DownloadSpectrum &spectrum) {
    DataReader in(content);
    // Twelve pairs of text and number come before the levels. They must be read to move the reader
    // on, as the 18 wanted pairs follow in sequence.
    for (int i = 0; i < 12; ++i) {
        in.readString();
        in.readDouble();
    }
    for (int slot = 1; slot <= kGridSlots; ++slot) {
        in.readString();
        // Written straight into the caller's spectrum, so a read that raises part-way leaves the
        // earlier slots already changed.
        spectrum(slot) = toSingle(roundHalfEven(in.readDouble(), 1));
    }
}

// ---- B&K 2250 ----

std::vector<DownloadSpectrum> readBKWorkbook(const Workbook &book) {
    if (book.sheetCount() < 2) raise(FaultCode::SubscriptRange);
    std::vector<DownloadSpectrum> tests;
    // Each row from 2 to 11 is one test, and columns 147 to 164 are its slots 1 to 18.
    book.readBlock(2, 2, 147, 11, 164);
    for (int row = 2; row <= 11; ++row) {
        DownloadSpectrum s;
        bool ended = false;
        for (int column = 147; column <= 164; ++column) {
            const double v = book.number(2, row, column);
            // A zero in the first column ends the list, and later rows are not looked at; a zero
            // in another column is kept as a level.
            if (column == 147 && v == 0.0) {
                ended = true;
                break;
            }
            s(column - 146) = v < 0.0 ? 0.0f : v >= 100.0 ? 99.0f : toSingle(roundHalfEven(v, 1));
        }
        if (ended) break;
        tests.push_back(s);
    }
    return tests;
}

// ---- grid side ----

void ClearDownloadData(MeasurementGrid &grid, DownloadGrid &data) {
    // Only the tests the grid currently counts are cleared, so this must run before TestCount is
    // lowered.
    const int n = std::min<int>(grid.TestCount, kGridTests);
    for (int t = 1; t <= n; ++t) {
        for (int s = 1; s <= kGridSlots; ++s) {
            // A cleared cell holds one blank, not an empty text.
            grid.Test1(MeasurementGrid::TestCellIndex(t, s)).assign(1, ' ');
            data(t)(s) = 0.0f;
        }
    }
}

ImportDialog importDialog(ImportKind kind, GridWindow window) {
    switch (kind) {
        case ImportKind::Spreadsheet:
            // Workbooks of both generations are read; the newer one is offered beside the old.
            return {"XLS", {{"Excel Workbook ", "*.XLS *.xls *.XLSX *.xlsx"}},
                    "No Excel file was chosen. Try again.",
                    window == GridWindow::Measurement ? MsgIcon::Critical : MsgIcon::Exclamation};
        case ImportKind::Ivie:
            return {"ivi", {{"Ivie-45 Files ", "*.ivi *.IVI"}}, "No file has been chosen",
                    MsgIcon::Information};
        case ImportKind::Dsp30:
            return {"txt", {{"DSP30Files", "*.txt *.TXT"}}, "No Goldline file has been chosen",
                    MsgIcon::Information};
        case ImportKind::Bk2250:
            return {"xls", {{"B&K2250", "*.xls *.XLS *.xlsx *.XLSX"}},
                    "No B&K2250 file has been chosen", MsgIcon::Information};
    }
    return {};
}

std::optional<std::string> chooseImportFile(Services &services, ImportKind kind, GridWindow window,
                                            const std::string &folder) {
    const ImportDialog d = importDialog(kind, window);
    std::optional<std::string> path;
    if (services.files) path = services.files->openFile("File to Retrieve", folder, d.filters);
    // A missing file service, a cancelled dialog and a blank path all end the same way, with the
    // message of that kind of import.
    if (!path || trimBlanks(*path).empty()) {
        services.messages->show(d.noFileText, MsgButtons::Ok, d.noFileIcon, "File Error");
        return std::nullopt;
    }
    return path;
}

void reportNoDataRecovered(Messages &messages) {
    messages.show("No data were recovered from the chosen file.  Possible reasons:\r\n"
                  "   Each record has at least one zero.\r\n   The cells have been moved.",
                  MsgButtons::Ok, MsgIcon::Information, "Data Recovery Error");
}

// Test i of the list, counted from 0, goes to place i + 1. Places beyond the list keep their old
// contents, so DownloadCount tells which ones are valid.
void storeImportedTests(const std::vector<DownloadSpectrum> &tests, DownloadGrid &data, DownloadState &state) {
    for (std::size_t i = 0; i < tests.size(); ++i) data(static_cast<int>(i) + 1) = tests[i];
    state.DownloadCount = static_cast<Integer>(tests.size());
}

std::optional<std::vector<DownloadSpectrum>> importBK2250(Program &program, DownloadHost &host, GridWindow window) {
    // A reference: the default folder and the added slash are written back to the design record.
    std::string &folder = program.design.BK2250Folder;
    if (trimBlanks(folder).empty()) folder = program.folder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    const auto path = chooseImportFile(program.services, ImportKind::Bk2250, window, folder);
    if (!path) return std::nullopt;
    // Recorded before the file is read, so the name stays in the design even when reading fails.
    program.design.BK2250File = *path;
    Messages &m = *program.services.messages;
    std::vector<DownloadSpectrum> tests;
    host.setWaitCursor(true);
    try {
        // Running out of memory arrives as a Fault too, so the handler below covers it.
        tests = memoryChecked([&] { return readBKWorkbook(Workbook::open(*path)); });
    } catch (const Fault &e) {
        m.show(e.description() + " occurred in BK download module.", MsgButtons::Ok, MsgIcon::Critical, "File Error");
        host.setNote("");
        host.setWaitCursor(false);
        m.show("File " + *path + " could not be recovered", MsgButtons::Ok, MsgIcon::Critical, "File Error");
        return std::nullopt;
    }
    host.setWaitCursor(false);
    // Reading succeeded but the first row already ended the list; the user is told and the caller
    // gets no value, never an empty list.
    if (tests.empty()) {
        reportNoDataRecovered(m);
        return std::nullopt;
    }
    return tests;
}

}  // namespace calyx
