#pragma once
// The equalization window's model: the target spectrum taken from the design (the model or
// the measured masking spectrum) or chosen among the fixed masking spectra and raised or
// lowered in 1 dB steps; the measured masking spectra of the installed system collected in
// the measurement grid (typed in, downloaded from the LD824 or imported); the equalizer fit
// of the unit's level and low-pass corner with the corrections that remain; the compact
// column for setting the unit; equalization files; the printout and the spreadsheet upload;
// and the commit of the measured masking tests, the target and the equalization step. The
// window widget mirrors it.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/DesignRecord.h"
#include "core/Program.h"
#include "measurement/EqualizeFile.h"
#include "measurement/EqualizeGraphs.h"
#include "measurement/InstrumentDownload.h"
#include "measurement/MeasurementGrid.h"
#include "measurement/MeterLink.h"
#include "officedraw/Picture.h"

namespace calyx {

// What the equalization window keeps from one opening to the next.
struct EqualizeWindowState {
    BandSpectrum DesiredSpectrum;   // the target, bands 22..39
    BandSpectrum MeasuredSpectrum;  // handed to the fit; after it, the corrected spectrum
    BandSpectrum ChosenSpectrum;    // the fixed spectrum of the chooser with its 1 dB steps
    BandSpectrum Correction;        // the equalizer correction of each band
    Single DesiredLevel = 0;
    Single LevelBefore = 0, LevelAfter = 0, LevelAdjust = 0;
    Integer LowPassSlope = 0, HighPassSlope = 0;
};

// Places of the window's parts, in twips: the frames in the window, the graphs in the frames
// that carry their scale texts.
struct EqualizeLayout {
    static constexpr int WindowWidth = 8000, WindowHeight = 8200;
    // Set Corrections in Unit Equalizer: the narrow column beside the unit.
    static constexpr int CompactLeft = 0, CompactTop = 600, CompactWidth = 2750, CompactHeight = 7600;
    static constexpr measurement::GraphPlace PicErr{500, 150, 4200, 3120};       // on PicErrFrame
    static constexpr measurement::GraphPlace PicSpectrum{600, 150, 4000, 3300};  // on PicSpecFrame
    static constexpr measurement::GraphPlace PicDetail{600, 120, 4500, 2700};    // on PicDetailBase
    static constexpr int PicErrFrameWidth = 5040, PicErrFrameHeight = 3900;
    static constexpr int PicSpecFrameWidth = 4820, PicSpecFrameHeight = 3900;
    static constexpr int PicDetailBaseWidth = 5400, PicDetailBaseHeight = 3300;
};

struct EqualizeControl {
    bool visible = true;
    bool enabled = true;
};

// Where a frame stands and whether it shows.
struct EqualizeFrame {
    int left = 0, top = 0;
    bool visible = false;
    bool enabled = true;
    std::string caption;
};

// What the window does for its model: the screen, the pointer, its place.
class EqualizeHost {
public:
    virtual ~EqualizeHost() = default;
    // Shows the model's state and lets pending window events run.
    virtual void processEvents() = 0;
    virtual void setWaitCursor(bool wait) = 0;
    // The window's top-left corner on the screen, in twips.
    virtual void windowCorner(int &left, int &top) = 0;
};

class EqualizeModel : public GridOwner, private DownloadHost {
public:
    EqualizeModel(Program &program, EqualizeWindowState &state, DownloadGrid &downloadData, EqualizeHost &host);
    ~EqualizeModel() override;

    Program &program() { return p_; }
    EqualizeWindowState &state() { return s_; }
    Integer mode() const { return p_.design.EqualizeMode; }

    MeasurementGrid grid;
    DownloadPanel download;

    // ---- the window ----
    std::string caption = "Setting Corrections to Equalizer";
    bool compact = false;  // the narrow column of Set Corrections in Unit Equalizer

    // ---- frames ----
    EqualizeFrame FramSpec{60, 60, true, true, "Choose the Desired Masking Spectrum"};
    EqualizeFrame FramData{60, 60, true, true, "Measured Masking Spectra"};
    EqualizeFrame FramMatch{60, 0, true, true, "Equalizer Corrections"};
    EqualizeFrame FramFile{2700, 4200, false, true, "Files to Extract"};  // shown: download.frameVisible
    EqualizeFrame FramDetails{300, 2280, false, true, "Measured A-Weighted Level and Spectra"};
    bool FramDownloadEnabled = true, FramUploadEnabled = true;

    // ---- buttons ----
    EqualizeControl CmdMatch, CmdEQSet, CmdDone, CmdSaveFile, CmdCancel, CmdPrt, CmdOpenFile, CmdCalc;
    EqualizeControl CmdPick, CmdUp, CmdDown;
    std::string CmdOpenFileCaption = "Retrieve EQ Data";

    // ---- the chooser ----
    std::vector<std::string> LstSpec;  // the named fixed spectra in number order
    std::vector<int> LstSpecNumber;    // the spectrum number of each entry
    int LstSpecIndex = -1;             // the selected entry, -1 for none
    std::string LabFNote, DatAWgt;
    ReadoutLabel BoxFLevel;

    // ---- the corrections panel ----
    std::string DatFcOld, DatLowPass, DatHighPass, LabGain, LabFlNew, LabFhNew;
    IndexedArray<std::string, 22, 39> DatFreq;
    std::string LabSpec2;
    ReadoutLabel BoxLevel1, BoxLevel2;

    // ---- the detail view ----
    ReadoutLabel BoxPLevel, BoxPLevel1, BoxPLevel2;

    // ---- graphs and the texts printed on their frames ----
    Picture PicErr{"PicErr"}, PicSpectrum{"PicSpectrum"}, PicDetail{"PicDetail"};
    std::vector<FrameText> PicErrFrameTexts, PicSpecFrameTexts, PicDetailBaseTexts;

    // ---- window variables ----
    bool Uncommitted = false;
    bool MissingTarget = false;
    bool RetrievePending = false;
    bool FitDone = false;
    int GraphTop = 70, GraphBottom = 0;
    // The client, project and spectrum name of a retrieved file, which the caption, the
    // printout and a later save show in place of the design's.
    std::optional<std::string> FileClient, FileProject, FileSpectrumName;

    FocusRequest focus;      // the window's own focus requests (the grid keeps its own)
    bool closeNow = false;   // a handler asks the window to close (the missing target)
    bool running = false;    // the fit runs: every command waits for its end

    // ---- events ----
    // Load: the download's file numbers cleared, the fit graph's coordinates, the port.
    void Load();
    // The opening steps, once per showing of the window.
    void Activate();
    // The chooser.
    void LstSpec_GotFocus();
    void LstSpec_Click(int row);
    void CmdUp_Click();
    void CmdDown_Click();
    void CmdFCancel_Click();
    void CmdPick_Click();
    // Calculate Corrections, the corner entry and the fit.
    void CmdCalc_Click();
    // The corner box's text changed to text; returns the text it keeps.
    std::string DatFcOld_Change(const std::string &text);
    void DatFcOld_Enter();
    void DatFcOld_LostFocus();
    void CmdMatch_Click();
    void CmdEQSet_Click();
    // Files and the printout.
    void CmdSaveFile_Click();
    void CmdOpenFile_Click();
    void CmdPrt_Click();
    // Done, Cancel and closing; closeBox: the window's close box asked. True when the window
    // may close.
    void CmdDone_Click();
    void CmdCancel_Click();
    bool QueryUnload(bool closeBox);
    // Read-outs under the pointer (x, y in the graph's units; heights of the labels in dB).
    void PicErr_MouseMove(double x, double h1, double h2);
    void PicErrFrame_MouseMove();
    void PicSpectrum_MouseMove(double x, double y, double height);
    // The detail view: its read-outs, emptied when the pointer leaves the graph, and Close.
    void PicDetail_MouseMove(double x, double y, double height);
    void detailReadoutsCleared();
    void CmdExit_Click();
    // The instrument download and the file imports.
    void CmdDownload_Click();
    void CmdFile_Click();
    void CmdAbort_Click();
    void CmdDownload1_Click();
    void CmdDownload2_Click();
    void CmdDownload3_Click();
    void CmdDownload4_Click();
    // The spreadsheet upload of the grid.
    void CmdUpload_Click();
    bool downloadRunning() const { return download.state.DownloadRunning; }
    bool closeAfterDownload = false;

    // SaveMeasurementData: the grid's tests, their count and band averages into the working
    // copy.
    void SaveMeasurementData();

    // ---- GridOwner ----
    void enterAtLastCell() override;
    void gridCleared() override;
    void firstTestComplete() override;
    void beep() override;
    void showDetails() override;
    void detailTestChosen(int test) override;

    // The texts the caption of a retrieved file and the printout use.
    std::string clientName() const;
    std::string projectName() const;
    std::string spectrumName() const;

private:
    // DownloadHost
    void setNote(const std::string &text) override;
    void setDownloadCaption(const std::string &text) override;
    void setWaitCursor(bool wait) override;
    void processEvents() override;

    void PrepareFitSpectra();
    void putStoredMeasurements(bool opening);
    void showMatchFrame();
    void showCorrections();
    void drawFitGraph(bool pause);
    void LabelFitScale();
    void chosenLevelChanged();
    void DrawChosenSpectrum();
    void LabelChosenScale();
    Integer chosenLevel() const;
    void TakeMeasuredAverage();
    void StoreDesiredSpectrum();
    EqualizerSetting currentSetting() const;
    void applySetting(const EqualizerSetting &setting);
    void displayRetrieved();
    void finishImport(const std::string &note, bool averagesIntoMeasured);
    void runDownload();
    BandSpectrum desiredOfMode() const;

    Program &p_;
    EqualizeWindowState &s_;
    DownloadGrid &data_;
    EqualizeHost &host_;
    std::unique_ptr<MeterLink> link_;
    std::mt19937 random_;
    bool gridLoaded_ = false;  // this opening put tests into the grid
};

}  // namespace calyx
