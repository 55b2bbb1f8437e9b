/*
 * Carries band spectra for one measurement mode through three stages: grid cells, the working copy
 * in p_.temp, then the design record. Load fills the working copy, Activate shows it,
 * CmdDone_Click writes the grid back to it, and QueryUnload commits it to the design, so the
 * handlers depend on that order. Meter downloads and file imports put their spectra in data_ and a
 * count in download.state, from which the grid is refilled and averaged. Band averages are read
 * back from the grid's label text, so averaging must precede their use. Events can be handled in
 * the middle of a download, which is why closing checks the running flag first.
 */
#include "measurement/TuneAvgModel.h"

#include <algorithm>

#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/SpectrumFiles.h"
#include "core/Utilities.h"
#include "core/WorkingCopy.h"
#include "measurement/GridText.h"
#include "metrics/Contour.h"
#include "metrics/SpeechWeighted.h"

namespace calyx {

namespace {

const char *const kNoSourceFileNote =
    "No test source file exists, Enter data manually or by download and then store them.";
const char *const kNICNote = "Noise Isolation Class (NIC) is the actual sound attenuation between rooms.  "
                             "Field Sotund Transmission Class (FSTC) rates the wall structure.  NIC is more "
                             "relevant.";
// The leading space is needed because this text is appended directly to the sentence from
// lostLinkNote.
const char *const kAfterLostLink = " You may edit the data, or press Done.";

}  // namespace

// The lost-link note carries a test count, so it is built here with the largest one, kGridTests. A
// note added elsewhere that is longer than these belongs in this list too, or the window will keep
// too little room for it.
std::vector<std::string> TuneAvgModel::longestNotes() {
    return {kNICNote, kNoSourceFileNote, lostLinkNote(kGridTests) + kAfterLostLink};
}

// Any nonzero flag counts as set. With NICMode 0 and TestSourceMode 1 the result is OfficeSource;
// with both 0 it is OfficeReceived.
MeasurementMode measurementMode(const DesignRecord &d) {
    const bool source = d.TestSourceMode != 0, nic = d.NICMode != 0;
    if (nic) return source ? MeasurementMode::NICSource : MeasurementMode::NICReceived;
    return source ? MeasurementMode::OfficeSource : MeasurementMode::OfficeReceived;
}

std::string measurementCaption(MeasurementMode mode) {
    switch (mode) {
        case MeasurementMode::OfficeSource: return "Office Test Source Spectra";
        case MeasurementMode::OfficeReceived: return "Office Received Spectra";
        case MeasurementMode::NICSource: return "NIC Source Spectra";
        case MeasurementMode::NICReceived: return "NIC Received Spectra";
    }
    // Reached only for a value outside the four enumerators; the caption is then empty.
    return {};
}

// snapshot() fills this by position, so the order of the fields here must match the order of its
// initializer list. Grid cells and the test count are not part of it, so restore() is enough only
// while the grid itself is untouched.
struct TuneAvgModel::Snapshot {
    ControlState CmdSTC;
    bool nicResultsVisible = false;
    std::string DatSTC, DatAC, LabNote;
    bool addTestEnabled = false, dropTestEnabled = false;
};

// The mode is read from the design flags once, here; changing the flags afterwards does not switch
// an existing model. The program, the download grid and the host are kept by reference and must
// outlive the model.
TuneAvgModel::TuneAvgModel(Program &program, DownloadGrid &downloadData, MeasurementWindowHost &host)
    : grid(program.constants, *program.services.messages, GridWindow::Measurement),
      download(*program.services.messages, GridWindow::Measurement),
      p_(program),
      data_(downloadData),
      host_(host),
      mode_(measurementMode(program.design)) {
    grid.setOwner(this);
    // The link gets a callback into the host so that window events can be handled while it is at
    // work. The callback captures this, which is sound because the model owns the link.
    link_ = std::make_unique<MeterLink>(p_.services, LinkStyle::measurement(),
                                        [this] { host_.processEvents(); });
    // The window as it is defined, before Load and Activate set it up.
    CmdDone.enabled = false;
    CmdStore.visible = CmdRecall.visible = CmdSTC.visible = false;
}

TuneAvgModel::~TuneAvgModel() = default;

bool TuneAvgModel::testSource() const {
    return mode_ == MeasurementMode::OfficeSource || mode_ == MeasurementMode::NICSource;
}
bool TuneAvgModel::nic() const {
    return mode_ == MeasurementMode::NICSource || mode_ == MeasurementMode::NICReceived;
}

namespace {

// The one of four working-copy arrays that belongs to the mode.
template <class T>
T &ofMode(MeasurementMode mode, T &officeSource, T &officeReceived, T &nicSource, T &nicReceived) {
    // NICReceived leaves the switch and shares the final return, so every path returns a
    // reference. The result refers to the working copy itself, and writing through it changes
    // p_.temp.
    switch (mode) {
        case MeasurementMode::OfficeSource: return officeSource;
        case MeasurementMode::OfficeReceived: return officeReceived;
        case MeasurementMode::NICSource: return nicSource;
        case MeasurementMode::NICReceived: break;
    }
    return nicReceived;
}

}  // namespace

TestSpectra &TuneAvgModel::modeTests() {
    TempDesignRecord &t = p_.temp;
    return ofMode(mode_, t.TempSourceTest, t.TempReceivedTest, t.TempNICSourceTest, t.TempNICReceivedTest);
}

BandSpectrum &TuneAvgModel::modeAverage() {
    TempDesignRecord &t = p_.temp;
    return ofMode(mode_, t.TempSourceAvg, t.TempReceivedAvg, t.TempNICSourceAvg, t.TempNICReceivedAvg);
}

Integer &TuneAvgModel::modeCount() {
    TempDesignRecord &t = p_.temp;
    return ofMode(mode_, t.TempSourceTestCount, t.TempReceivedTestCount, t.TempNICSourceTestCount,
                  t.TempNICReceivedTestCount);
}

// Band b is read from grid slot b - 21, so band 22 comes from slot 1 and band 39 from slot 18. The
// clamp keeps the loop inside the array, and array entries above the test count keep their old
// values.
void TuneAvgModel::gridToTests(TestSpectra &tests) {
    const int n = std::clamp<int>(grid.TestCount, 0, kGridTests);
    for (int t = 1; t <= n; ++t)
        for (int b = 22; b <= 39; ++b)
            tests(t)(b) = toSingle(roundHalfEven(grid.cellValue(t, b - 21), 1));
}

// The source is the label text and not a fresh calculation, so the stored average agrees with what
// the grid shows. The labels must be up to date before the call.
void TuneAvgModel::averagesTo(BandSpectrum &average) {
    for (int b = 22; b <= 39; ++b) average(b) = toSingle(roundHalfEven(textValue(grid.LabAvg(b - 21)), 1));
}

void TuneAvgModel::showTests(const TestSpectra &tests, int count) {
    for (int t = 1; t <= count; ++t)
        for (int s = 1; s <= kGridSlots; ++s)
            grid.Test1(MeasurementGrid::TestCellIndex(t, s)) = formatNumber(tests(t)(s + 21), "#0");
}

// ---- Load and Activate ----

void TuneAvgModel::Load() {
    download.state.StartFileNumber = 0;
    download.state.EndFileNumber = 0;
    grid.GridReady = false;
    try {
        // Activate and the button handlers work on this copy, so it must be filled before they
        // run. If that fails, the method ends with the port not set up and portReady_ still false.
        BackupDesign(p_);
    } catch (const Fault &e) {
        p_.services.messages->show(e.description() + "  occurred in loading TuneAvg. Press Cancel.",
                                   MsgButtons::Ok, MsgIcon::Critical, "Load Error");
        return;
    }
    if (!link_->setUpPort(p_.defaults.BaudRate, p_.defaults.PortNumber)) return;
    portReady_ = true;
    grid.ShowTests(0);
}

void TuneAvgModel::Activate() {
    grid.MaxTests = kGridTests;
    grid.EnergyOffset = 20;
    // Every activation starts as uncommitted; CmdDone_Click is the one place that clears the flag,
    // so closing in another way commits nothing.
    Uncommitted = true;
    // Stays false while the cells are cleared and filled, and is set true only as the last step.
    grid.GridReady = false;
    grid.keepPromptInFirstCell = false;
    // Has to be chosen before averageAllBands runs below. Office received spectra are averaged
    // arithmetically, the other three modes by energy.
    grid.setAveraging(mode_ == MeasurementMode::OfficeReceived ? BandAveraging::Arithmetic
                                                                : BandAveraging::Energy);
    grid.cellBackground = testSource() ? p_.constants.Colors.LightRedColor : Rgb{255, 255, 0};
    grid.ClearGrid();
    detail.DetailTop = 80;
    detail.DetailBottom = 0;
    // The graph's coordinates are the data's own: bands 22 to 39 from left to right, and levels
    // from 0 at the bottom to 80 at the top.
    detail.PicDetail.setScale(22, detail.DetailTop, 39, detail.DetailBottom);
    grid.detailsVisible = false;
    download.frameVisible = false;
    grid.addTestEnabled = false;
    grid.dropTestEnabled = false;
    CmdCancel.enabled = true;
    caption = measurementCaption(mode_);

    const TempDesignRecord &t = p_.temp;
    bool exist = false;
    // The lowest band of the first test stands for the whole set: a 0 there means nothing has been
    // stored. The office modes also look at the test count here, and the check after the switch
    // requires at least 1 in every mode.
    switch (mode_) {
        case MeasurementMode::OfficeSource:
            exist = t.TempSourceTest(1)(22) != 0 && t.TempSourceTestCount != 0;
            break;
        case MeasurementMode::OfficeReceived:
            exist = t.TempReceivedTest(1)(22) > 0 && t.TempReceivedTestCount > 0;
            break;
        case MeasurementMode::NICSource: exist = t.TempNICSourceTest(1)(22) != 0; break;
        case MeasurementMode::NICReceived: exist = t.TempNICReceivedTest(1)(22) != 0; break;
    }
    // Stored spectra without a test count (a design saved before the received count was
    // kept) show as one empty test: no column is ever hidden behind a count of 0.
    exist = exist && modeCount() >= 1;

    // Store needs data to write, while Recall is offered even with an empty grid because it can
    // supply the data from the file.
    CmdStore.visible = mode_ == MeasurementMode::OfficeSource && exist;
    CmdRecall.visible = mode_ == MeasurementMode::OfficeSource;
    CmdSTC.visible = mode_ == MeasurementMode::NICReceived && exist;
    showNICResults(CmdSTC.visible);
    if (CmdSTC.visible) {
        // The results are emptied because they are worked out only when CmdSTC_Click runs.
        DatSTC.clear();
        DatAC.clear();
    }
    CmdDownload.enabled = CmdDownload1.enabled = CmdDownload2.enabled = true;
    if (exist) {
        grid.TestCount = std::min<Integer>(modeCount(), kGridTests);
        grid.ShowTests(grid.TestCount);
        showTests(modeTests(), grid.TestCount);
        // The order matters: averageAllBands sets the band averages, averagesTo copies their text
        // into the working copy, and CalcDBA then reads that copy for the overall level.
        grid.averageAllBands(grid.TestCount);
        averagesTo(modeAverage());
        grid.DatAvg = plainNumberText(CalcDBA(p_.constants, 22, 39, modeAverage()));
        grid.clearEnabled = true;
        // Only this mode enables Done at once. In the others Done keeps its present state, which
        // the constructor sets to disabled, until an entry, recall, download or import enables it.
        if (mode_ == MeasurementMode::OfficeReceived) {
            grid.LabNote = "Edit existing data manually, download over them, or exit.";
            CmdDone.enabled = true;
            focus = {"CmdDone", 0};
        } else {
            grid.LabNote = "You may edit existing data manually, download over them, or exit.";
        }
    } else {
        // Without data one empty column is opened for typing. Done stays disabled until
        // enterAtLastCell, a recall, a download or an import turns it on.
        grid.CurrentTest = 1;
        grid.TestCount = 1;
        grid.ShowTests(1);
        grid.clearEnabled = false;
        CmdDone.enabled = false;
        switch (mode_) {
            case MeasurementMode::OfficeSource:
                grid.LabNote = "Enter test source data manually or download them.";
                break;
            case MeasurementMode::OfficeReceived:
                grid.LabNote = "Enter office received data manually or download them.";
                break;
            case MeasurementMode::NICSource:
                grid.LabNote = "Enter NIC source side data manually or download them.";
                break;
            case MeasurementMode::NICReceived:
                grid.LabNote = "Enter NIC received side data manually or download them.";
                break;
        }
        // The user types the first test where the cursor waits, the prompt still in view.
        grid.focus = {"Test1", 1};
        grid.keepPromptInFirstCell = true;
    }
    grid.GridReady = true;
}

// ---- Done, Cancel, closing ----

void TuneAvgModel::CmdDone_Click() {
    // Writes to the working copy only. Clearing Uncommitted at the end is what makes QueryUnload
    // pass the data on to the design.
    TempDesignRecord &t = p_.temp;
    switch (mode_) {
        case MeasurementMode::OfficeSource:
            gridToTests(t.TempSourceTest);
            averagesTo(t.TempSourceAvg);
            break;
        case MeasurementMode::OfficeReceived:
            gridToTests(t.TempReceivedTest);
            averagesTo(t.TempReceivedAvg);
            // Uses the received average written just above and the source average already in the
            // working copy. With 80.0 and 45.5 a band gets 34.5; a negative difference is kept,
            // unlike in CmdSTC_Click.
            for (int b = 22; b <= 39; ++b)
                t.TempMeasAttenuation(b) = t.TempSourceAvg(b) - t.TempReceivedAvg(b);
            break;
        // The NIC modes store only the tests here; their averages are written by CmdSTC_Click.
        case MeasurementMode::NICSource: gridToTests(t.TempNICSourceTest); break;
        case MeasurementMode::NICReceived: gridToTests(t.TempNICReceivedTest); break;
    }
    Uncommitted = false;
}

// Undoes an earlier Done, so that QueryUnload takes the path that asks before leaving without
// saving.
void TuneAvgModel::CmdCancel_Click() { Uncommitted = true; }

bool TuneAvgModel::QueryUnload() {
    // A close can arrive from the event handling inside runDownload, with the download still on
    // the call stack. Returning false keeps the model and its port alive until that call has
    // finished.
    if (download.state.DownloadRunning) {
        download.state.StopDownload = true;
        closeAfterDownload = true;
        return false;
    }
    Messages &m = *p_.services.messages;
    if (!Uncommitted) {
        TempDesignRecord &t = p_.temp;
        DesignRecord &d = p_.design;
        switch (mode_) {
            case MeasurementMode::OfficeSource:
                t.TempSourceTestCount = grid.TestCount;
                // The highest band of the first test serves as the sign of a filled-in test. A
                // level above 0 there gives step 1, otherwise 0; the received mode below gives 2
                // or 1 in the same way.
                d.MeasurementStep = t.TempSourceTest(1)(39) > 0 ? 1 : 0;
                break;
            case MeasurementMode::OfficeReceived:
                t.TempReceivedTestCount = grid.TestCount;
                d.MeasurementStep = t.TempReceivedTest(1)(39) > 0 ? 2 : 1;
                break;
            case MeasurementMode::NICSource:
                t.TempNICSourceTestCount = grid.TestCount;
                d.NICStep = t.TempNICSourceTest(1)(39) > 0 ? 1 : 0;
                break;
            case MeasurementMode::NICReceived:
                // The received count goes with the received tests, so that they reopen.
                t.TempNICReceivedTestCount = grid.TestCount;
                // Falls back in stages: 2 with received data, 1 with source data only, 0 with
                // neither.
                d.NICStep = t.TempNICReceivedTest(1)(39) > 0 ? 2 : t.TempNICSourceTest(1)(39) > 0 ? 1 : 0;
                break;
        }
        // Empty unless Calculate NIC was pressed, in which case the pair holds the rating first
        // and the speech loss second. Otherwise the design keeps the values it had.
        if (pendingNIC_) {
            d.MeasNIC = pendingNIC_->first;
            d.MeasSpeechLoss = pendingNIC_->second;
        }
        // The test counts above must already be in the working copy, because this call commits it
        // to the design.
        RestoreDesign(p_);
        if (!trimBlanks(d.DesignTitle).empty()) {
            const MsgAnswer a = m.show("Save results to " + d.DesignTitle + "?", MsgButtons::YesNoCancel,
                                       MsgIcon::Information, "Save to File");
            // The design in memory is already updated at this point. Cancel only keeps the window
            // and port open, and No closes without writing the file. A design with a blank title
            // skips the question.
            if (a == MsgAnswer::Cancel) return false;
            if (a == MsgAnswer::Yes) {
                std::string title = d.DesignTitle;
                SaveDesignFile(p_, d.DesignPath, title);
            }
        }
    } else {
        if (m.show("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None,
                   "No Change") == MsgAnswer::Cancel)
            return false;
    }
    // Closed only when the window may really close; each earlier return false leaves the port
    // usable.
    link_->closePort();
    return true;
}

// ---- source data and NIC ----

void TuneAvgModel::CmdStore_Click() {
    Messages &m = *p_.services.messages;
    // The first cell decides for the whole grid: unless its value is above 0, neither the file nor
    // the working copy is touched.
    if (!(grid.cellValue(1) > 0)) {
        m.show("No data to store.", MsgButtons::Ok, MsgIcon::Information, "Data Error");
        return;
    }
    // The file is written from the working copy, so the grid has to be copied there first. The
    // copy stays updated even when writing the file fails.
    gridToTests(p_.temp.TempSourceTest);
    averagesTo(p_.temp.TempSourceAvg);
    try {
        SaveSourceData(p_.folder, grid.TestCount, p_.temp.TempSourceTest);
    } catch (const Fault &e) {
        // The old file stays whole; the user learns that nothing was stored.
        m.show(e.description() + " occurred. File " + joinPath(p_.folder, "SOURCE.DAT") +
                   " was not saved.",
               MsgButtons::Ok, MsgIcon::Critical, "File Error");
    }
}

void TuneAvgModel::CmdRecall_Click() {
    Integer count = grid.TestCount;
    Integer status = 0;
    // Loads directly into the working copy's source tests. The count comes back through the second
    // argument and a nonzero status reports that loading did not succeed.
    LoadSourceData(p_.folder, count, p_.temp.TempSourceTest, status);
    grid.CurrentTest = 1;
    if (status != 0 || count < 1) {  // a file of no tests holds nothing to recall
        grid.TestCount = 1;
        grid.ShowTests(1);
        grid.LabNote = kNoSourceFileNote;
        return;
    }
    // A file may hold more tests than the grid has columns; showTests relies on this limit.
    grid.TestCount = std::min<Integer>(count, kGridTests);
    grid.ShowTests(grid.TestCount);
    showTests(p_.temp.TempSourceTest, grid.TestCount);
    // The averages go only to the grid here. CmdDone_Click later copies them to the working copy,
    // and QueryUnload records the test count.
    grid.averageAllBands(grid.TestCount);
    grid.DatAvg = plainNumberText(grid.averageLevel());
    grid.LabNote = "You may edit existing data manually, download over them, or press Done.";
    grid.clearEnabled = true;
    CmdStore.visible = true;
    CmdDone.enabled = true;
    focus = {"CmdDone", 0};
}

// Takes the source side from tests stored earlier in the working copy and the received side from
// the averages now in the grid. The band differences give the attenuation, from which the NIC
// rating and the speech loss follow.
void TuneAvgModel::CmdSTC_Click() {
    TempDesignRecord &t = p_.temp;
    const int n = std::clamp<int>(t.TempNICSourceTestCount, 0, kGridTests);
    for (int b = 22; b <= 39; ++b) {
        float levels[kGridTests];
        for (int i = 0; i < n; ++i) levels[i] = t.TempNICSourceTest(i + 1)(b);
        t.TempNICSourceAvg(b) = measurementEnergyAverage(levels, n, grid.EnergyOffset);
        t.TempNICReceivedAvg(b) = toSingle(roundHalfEven(textValue(grid.LabAvg(b - 21)), 1));
    }
    t.TempNICReceivedTestCount = grid.TestCount;
    // The grid starts at band 22, but the rating needs band 21, so each side is extended 3 dB
    // below its band 22. With 70 and 40 in band 22 this gives 67 and 37, and both bands show an
    // attenuation of 30.
    t.TempNICSourceAvg(21) = t.TempNICSourceAvg(22) - 3;
    t.TempNICReceivedAvg(21) = t.TempNICReceivedAvg(22) - 3;
    BandSpectrum attenuation;
    for (int b = 21; b <= 39; ++b) {
        // A received level above the source level counts as no attenuation: 38.0 against 40.2
        // gives 0, not -2.2.
        NICAttenuation(b) = std::max(0.0f, t.TempNICSourceAvg(b) - t.TempNICReceivedAvg(b));
        attenuation(b) = NICAttenuation(b);
    }
    const Integer nicRating = CalcContourRating(21, 36, 8, 32, attenuation);
    const Integer loss = toInteger(SpeechWeightedLoss(p_.constants, attenuation));
    // Shown now, committed with the averages on Done: Cancel leaves the design as it was.
    pendingNIC_ = std::make_pair(nicRating, loss);
    DatSTC = std::to_string(nicRating);
    DatAC = std::to_string(loss);
    grid.LabNote = "NIC has been calculated, press Done.";
}

void TuneAvgModel::CmdSTC_GotFocus() {
    grid.LabNote = kNICNote;
}

// ---- grid owner ----

void TuneAvgModel::enterAtLastCell() {
    // Finishing the last cell makes the data ready to commit. In the NIC received mode the focus
    // goes to the calculation first, though Done is enabled as well.
    CmdDone.enabled = true;
    if (mode_ == MeasurementMode::NICReceived) {
        CmdSTC.visible = true;
        CmdSTC.enabled = true;
        showNICResults(true);
        focus = {"CmdSTC", 0};
    } else {
        focus = {"CmdDone", 0};
    }
}

// Withdraws the buttons and results that need data in the grid and makes the download buttons
// usable again. The spectra in the working copy are not changed here.
void TuneAvgModel::gridCleared() {
    download.reset();
    grid.addTestEnabled = false;
    CmdStore.visible = false;
    CmdSTC.visible = false;
    showNICResults(false);
    CmdDownload.enabled = CmdDownload1.enabled = CmdDownload2.enabled = true;
    grid.LabNote = "You may enter data manually or download them from the LD824.";
}

// ---- the test detail view ----

void TuneAvgModel::showDetails() { ShowMeasurementDetails(detail, mode_, p_.constants, grid, p_.temp); }

void TuneAvgModel::detailTestChosen(int test) { DrawMeasurementTest(detail, mode_, p_.constants, p_.temp, test); }

void TuneAvgModel::PicDetail_MouseMove(double x, double y, double height) {
    MeasurementDetailReadouts(detail, mode_, p_.temp, grid.SelectedTest, x, y, height);
}

void TuneAvgModel::detailReadoutsCleared() {
    detail.BoxLevel.text.clear();
    detail.BoxLevel1.text.clear();
}

// ---- download ----

void TuneAvgModel::setNote(const std::string &text) { grid.LabNote = text; }
void TuneAvgModel::setDownloadCaption(const std::string &text) { download.buttonCaption = text; }
void TuneAvgModel::setWaitCursor(bool wait) { host_.setWaitCursor(wait); }
void TuneAvgModel::processEvents() { host_.processEvents(); }

// Take it before prepareForImport, which disables the NIC button and empties the results that
// restore() has to bring back.
TuneAvgModel::Snapshot TuneAvgModel::snapshot() const {
    return {CmdSTC, nicResultsVisible, DatSTC, DatAC, grid.LabNote, grid.addTestEnabled,
            grid.dropTestEnabled};
}

void TuneAvgModel::restore(const Snapshot &s) {
    CmdSTC = s.CmdSTC;
    nicResultsVisible = s.nicResultsVisible;
    DatSTC = s.DatSTC;
    DatAC = s.DatAC;
    grid.LabNote = s.LabNote;
    grid.addTestEnabled = s.addTestEnabled;
    grid.dropTestEnabled = s.dropTestEnabled;
}

void TuneAvgModel::CmdDownload_Click() {
    // One button serves several purposes, and the panel decides which applies. While a download
    // runs, a click can reach this handler through the event handling; the stop request must
    // return without starting a second run.
    switch (download.downloadClick()) {
        case DownloadPanel::Click::StopRequested:
        case DownloadPanel::Click::Nothing: return;
        case DownloadPanel::Click::FileNumbersAsked: focus = download.focus; return;
        case DownloadPanel::Click::Run: runDownload(); return;
    }
}

void TuneAvgModel::CmdFile_Click() {
    // Once the panel accepts the file range, the click is passed on to the download button's
    // handler, which decides whether to run. Otherwise the focus goes where the panel asks.
    if (download.startDownloadClick())
        CmdDownload_Click();
    else
        focus = download.focus;
}

void TuneAvgModel::CmdAbort_Click() { download.abortClick(); }

// Old NIC results no longer belong to the spectra about to arrive, so they are emptied and the
// calculation is locked until the import is over.
void TuneAvgModel::prepareForImport() {
    grid.addTestEnabled = false;
    if (CmdSTC.visible) {
        CmdSTC.enabled = false;
        showNICResults(true);
        DatSTC.clear();
        DatAC.clear();
    }
}

// Makes the NIC button visible but does not enable it. Callers do that afterwards, since
// prepareForImport may have disabled it.
void TuneAvgModel::showModeButtons() {
    if (mode_ == MeasurementMode::OfficeSource) CmdStore.visible = true;
    if (mode_ == MeasurementMode::NICReceived) {
        CmdSTC.visible = true;
        showNICResults(true);
        DatSTC.clear();
        DatAC.clear();
    }
}

void TuneAvgModel::runDownload() {
    const Snapshot before = snapshot();
    const Integer testsBefore = grid.TestCount;
    host_.setWaitCursor(true);
    grid.LabNote = "Starting download.....";
    prepareForImport();
    // Running from the click on: the window shows itself busy before any event is handled.
    download.state.DownloadRunning = true;
    // A stop request left from an earlier run would otherwise end this one.
    download.state.StopDownload = false;
    host_.processEvents();
    const bool failed = DownloadAllData(*link_, *p_.services.messages, *this, download.state, data_,
                                        GridWindow::Measurement, p_.defaults.PortNumber);
    if (failed)
        restore(before);  // what the click disabled and emptied comes back
    else
        downloadCompleted(testsBefore);
    // Must be cleared on both outcomes, because QueryUnload refuses to close while it is set.
    download.state.DownloadRunning = false;
    host_.setWaitCursor(false);
}

void TuneAvgModel::downloadCompleted(Integer testsBefore) {
    const bool lost = download.state.LinkLost;
    const Integer n = download.state.DownloadCount;
    // If the link is lost after 2 tests with 5 in use, 5 columns stay: the first 2 are
    // overwritten, tests 3 to 5 keep their cells, and the average covers all 5. A complete
    // download of 2 leaves just 2 columns.
    const Integer tests = lost ? std::max(n, testsBefore) : n;
    grid.TestCount = tests;
    grid.ShowTests(tests);
    grid.FillGridFromDownload(data_, n);
    grid.averageAllBands(tests);
    grid.DatAvg = formatNumber(grid.averageLevel(), "#0");
    showModeButtons();
    grid.addTestEnabled = false;
    grid.dropTestEnabled = false;
    grid.clearEnabled = true;
    CmdDone.enabled = true;
    focus = {"CmdDone", 0};
    if (CmdSTC.visible) CmdSTC.enabled = true;
    if (lost) {
        grid.LabNote = lostLinkNote(n) + kAfterLostLink;
        return;  // the range stays for another try
    }
    grid.LabNote = "Download complete. You may edit the data, or press Done.";
    download.state.StartFileNumber = 0;
}

// ---- imports ----

void TuneAvgModel::finishImport(const std::string &note, const char *levelPattern) {
    // Expects the spectra in data_ and their number in DownloadCount already. The import replaces
    // the set, so the grid takes exactly that number of columns; levelPattern sets only how the
    // overall level is written.
    const Integer n = download.state.DownloadCount;
    grid.TestCount = n;
    grid.ShowTests(n);
    grid.FillGridFromDownload(data_, n);
    grid.averageAllBands(n);
    grid.DatAvg = formatNumber(grid.averageLevel(), levelPattern);
    grid.addTestEnabled = false;
    grid.dropTestEnabled = false;
    grid.clearEnabled = true;
    CmdDone.enabled = true;
    focus = {"CmdDone", 0};
    grid.LabNote = note;
    download.state.StartFileNumber = 0;
}

void TuneAvgModel::CmdDownload1_Click() {
    grid.LabNote.clear();
    host_.processEvents();
    const auto path = chooseImportFile(p_.services, ImportKind::Spreadsheet, GridWindow::Measurement, p_.folder);
    if (!path) return;
    // Taken only after a file has been chosen, so cancelling the file choice needs nothing put
    // back.
    Snapshot before = snapshot();
    prepareForImport();
    grid.LabNote = "Starting download.....";
    host_.setWaitCursor(true);
    host_.processEvents();
    std::vector<DownloadSpectrum> tests;
    // The workbook is read into a local list first, so a fault leaves data_ and the grid as they
    // were. The block to read depends on the side measured and on whether this is a NIC mode.
    try {
        tests = memoryChecked(
            [&] { return readSpreadsheetBlock(Workbook::open(*path), measurementBlock(testSource(), nic())); });
    } catch (const Fault &e) {
        p_.services.messages->show(e.description() + " occurred in Excel file download module.",
                                   MsgButtons::Ok, MsgIcon::Critical, "File Error");
        // Keeps restore() from putting an old note back; after a failure the note line is blank.
        before.LabNote.clear();
        restore(before);
        host_.setWaitCursor(false);
        return;
    }
    if (tests.empty()) {
        // Nothing to show: the grid and its tests stay as they were.
        host_.setWaitCursor(false);
        reportNoDataRecovered(*p_.services.messages);
        before.LabNote.clear();
        restore(before);
        return;
    }
    // Sets up data_ and the count that finishImport reads, so it must come first.
    storeImportedTests(tests, data_, download.state);
    showModeButtons();
    finishImport(mode_ == MeasurementMode::NICReceived
                     ? "Download complete. Calculate NIC before exiting."
                     : "Download complete. You may edit the data, or press Done.",
                 "#0");
    // Releases the lock set by prepareForImport, now that there are new received spectra to
    // calculate from.
    if (CmdSTC.visible) CmdSTC.enabled = true;
    host_.setWaitCursor(false);
}

void TuneAvgModel::CmdDownload2_Click() {
    const auto path = chooseImportFile(p_.services, ImportKind::Ivie, GridWindow::Measurement, p_.folder);
    if (!path) return;
    // Read into a local spectrum so that a failed read leaves the shared download grid unchanged.
    DownloadSpectrum s;
    try {
        s = memoryChecked([&] { return readIvieFile(readWholeFile(*path), p_.constants, LevelRounding::WholeDecibel); });
    } catch (const Fault &) {
        // An unreadable or short file writes nothing into the grid.
        p_.services.messages->show("File " + *path + " could not be recovered.", MsgButtons::Ok,
                                   MsgIcon::Critical, "File Error");
        return;
    }
    // The file supplies a single spectrum, so it becomes test 1 and the grid shrinks to one
    // column.
    data_(1) = s;
    download.state.DownloadCount = 1;
    finishImport("Download complete. You may edit the data, or press Done....", "##.0");
}

void TuneAvgModel::CmdDownload3_Click() {
    if (grid.TestCount > 0) ClearDownloadData(grid, data_);
    const auto path = chooseImportFile(p_.services, ImportKind::Dsp30, GridWindow::Measurement, p_.folder);
    if (!path) return;
    p_.design.DSP30File = *path;
    download.state.DownloadCount = 1;
    try {
        memoryChecked([&] { ReadDSP30File(readWholeFile(*path), data_(1)); });
    } catch (const Fault &) {
        p_.services.messages->show("File " + *path + " could not be recovered.", MsgButtons::Ok,
                                   MsgIcon::Critical, "File Error");
    }
    finishImport("Download complete. You may edit the data.", "##.0");
}

void TuneAvgModel::CmdDownload4_Click() {
    // An empty result ends the import before data_, the count or the grid is changed here.
    const auto tests = importBK2250(p_, *this, GridWindow::Measurement);
    if (!tests) return;
    storeImportedTests(*tests, data_, download.state);
    finishImport("Download complete. You may edit the data.", "##.0");
}

}  // namespace calyx
