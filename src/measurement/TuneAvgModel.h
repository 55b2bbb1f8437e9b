#pragma once
// The measurement window's model: one of four kinds of field measurements (office and NIC,
// test source and received) collected in the measurement grid, typed in, downloaded from the
// sound level meter or imported from an instrument file; the office test-source spectra kept
// in SOURCE.DAT; the measured attenuation and the measured NIC worked out; and the results
// committed to the design through the working copy. The window widget mirrors it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DesignRecord.h"
#include "core/Program.h"
#include "measurement/InstrumentDownload.h"
#include "measurement/InstrumentFiles.h"
#include "measurement/MeasurementGrid.h"
#include "measurement/MeterLink.h"
#include "measurement/TestDetail.h"

namespace calyx {

// The download grid the measurement and equalization windows share; it outlives them.
struct DownloadDataState {
    DownloadGrid DownloadData;
};

enum class MeasurementMode { OfficeSource, OfficeReceived, NICSource, NICReceived };
// The mode the main window's flags select.
MeasurementMode measurementMode(const DesignRecord &design);
// The window's caption of a mode.
std::string measurementCaption(MeasurementMode mode);

struct ControlState {
    bool visible = true;
    bool enabled = true;
};

// What the window does for its model while a download or import runs.
class MeasurementWindowHost {
public:
    virtual ~MeasurementWindowHost() = default;
    // Shows the model's state and lets pending window events run.
    virtual void processEvents() = 0;
    virtual void setWaitCursor(bool wait) = 0;
};

class TuneAvgModel : public GridOwner, private DownloadHost {
public:
    TuneAvgModel(Program &program, DownloadGrid &downloadData, MeasurementWindowHost &host);
    ~TuneAvgModel() override;

    MeasurementMode mode() const { return mode_; }
    // The longest notes the window shows in any mode, for the room its note keeps.
    static std::vector<std::string> longestNotes();

    MeasurementGrid grid;
    DownloadPanel download;

    // ---- controls besides the grid and the download frame ----
    std::string caption;
    ControlState CmdDone, CmdCancel, CmdStore, CmdRecall, CmdSTC;
    ControlState CmdDownload, CmdDownload1, CmdDownload2, CmdDownload3, CmdDownload4;
    bool nicResultsVisible = false;  // LabSTC, DatSTC, LabAC, DatAC
    std::string DatSTC, DatAC;
    FocusRequest focus;  // the window's own focus requests (the grid keeps its own)

    // ---- window variables ----
    bool Uncommitted = true;
    IndexedArray<Single, 21, 39> NICAttenuation;
    // Whether the Load handler set the port up.
    bool portReady() const { return portReady_; }

    // ---- events ----
    // Load: file numbers cleared, working copy filled, the port set up, every column hidden.
    void Load();
    // Activate: the grid reloaded from the working copy of the mode.
    void Activate();
    void CmdDone_Click();
    void CmdCancel_Click();
    // Closing by Done, Cancel or the close box; true when the window may close.
    bool QueryUnload();
    void CmdStore_Click();
    void CmdRecall_Click();
    void CmdSTC_Click();
    void CmdSTC_GotFocus();
    // The LD824 button and the "Files to Extract" frame.
    void CmdDownload_Click();
    void CmdFile_Click();
    void CmdAbort_Click();
    // The file imports: spreadsheet, IE-45, DSP30, B&K 2250.
    void CmdDownload1_Click();
    void CmdDownload2_Click();
    void CmdDownload3_Click();
    void CmdDownload4_Click();

    bool downloadRunning() const { return download.state.DownloadRunning; }
    // A close asked for while a download ran: the download was told to stop, and the window
    // closes once it has ended.
    bool closeAfterDownload = false;

    // ---- the test detail view ----
    MeasurementDetail detail;
    void PicDetail_MouseMove(double x, double y, double height);
    void detailReadoutsCleared();

    // ---- GridOwner ----
    void enterAtLastCell() override;
    void gridCleared() override;
    void showDetails() override;
    void detailTestChosen(int test) override;

private:
    // DownloadHost
    void setNote(const std::string &text) override;
    void setDownloadCaption(const std::string &text) override;
    void setWaitCursor(bool wait) override;
    void processEvents() override;

    bool testSource() const;
    bool nic() const;
    TestSpectra &modeTests();
    BandSpectrum &modeAverage();
    Integer &modeCount();
    void showNICResults(bool visible) { nicResultsVisible = visible; }
    // After a download or import: Store in the office source mode; Calculate NIC and its
    // emptied results in the NIC received mode.
    void showModeButtons();
    // Grid cells and band averages into the mode's arrays, each rounded to 0.1 dB.
    void gridToTests(TestSpectra &tests);
    void averagesTo(BandSpectrum &average);
    void showTests(const TestSpectra &tests, int count);
    void runDownload();
    // The completion steps; a download that lost the meter keeps the tests it did not reach
    // (of the testsBefore in use) and its file range, and its note says it is incomplete.
    void downloadCompleted(Integer testsBefore);
    // The common end of an import: the delivered tests into the grid, the averages, the
    // buttons and the note.
    void finishImport(const std::string &note, const char *levelPattern);
    void prepareForImport();

    struct Snapshot;  // what a failed download or import puts back
    Snapshot snapshot() const;
    void restore(const Snapshot &s);

    Program &p_;
    DownloadGrid &data_;
    MeasurementWindowHost &host_;
    MeasurementMode mode_;
    std::unique_ptr<MeterLink> link_;
    bool portReady_ = false;
    // Calculate NIC's results, committed with the rest on Done.
    std::optional<std::pair<Integer, Integer>> pendingNIC_;
};

}  // namespace calyx
