#pragma once
// The sound-attenuation window without its widgets: its variables, the state of its controls,
// its commands and its closing. The window (Analysis) mirrors this state into its controls
// after every command and whenever a run lets events in; tests drive the model directly.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analyses/PathRun.h"
#include "analyses/PlanOrigins.h"
#include "core/Constants.h"

namespace calyx {

struct Program;
struct AnalysisViews;

// What the window keeps across its closings: the plan origins (an office type without
// origins of its own keeps the last ones) and the losses of the last run.
struct AnalysisWindowState {
    analyses::PlanOrigins origins;
    PathRunState run;
};

// A level readout label over the spectrum graph, in the graph's band and dB units.
struct LevelBox {
    bool visible = false;
    std::string caption;
    double left = 0;  // band
    double top = 0;   // dB, the label's upper edge
    Rgb color{255, 255, 255};
};

// What the window's controls show.
struct AnalysisControls {
    std::string caption;
    std::string LabNote;
    std::string CmdFurn = "Compare Furniture";
    bool CmdDone = false, CmdTLSave = false, CmdTLClear = false, CmdExcel = false;
    bool ListPathEnabled = true;
    std::vector<std::string> ListPath;
    bool ListPathOneVisible = false;
    std::vector<std::string> ListPathOne;
    std::string DatTL, DatDiff, DatOverall, DatNIC;
    LevelBox BoxLevel1, BoxLevel2;
    bool FramCompareVisible = false;
    std::string FramCompare;
    std::vector<std::string> ListCompare;
    bool ChkSlow = false;
    bool busy = false;  // hourglass
};

// What the model asks of its window.
class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;
    // Shows the controls as the model has them and lets pending window events run.
    virtual void letEventsRun() {}
};

class AnalysisModel : private PathRunView {
public:
    AnalysisModel(Program &program, AnalysisHost *host = nullptr);

    const AnalysisControls &controls() const { return c_; }
    ~AnalysisModel() override;
    // The window's pictures (analyses/AnalysisViews.h).
    AnalysisViews &views() { return *views_; }
    const AnalysisViews &views() const { return *views_; }
    const analyses::PlanOrigins &origins() const { return state_.origins; }
    const PathRunState &runState() const { return state_.run; }
    PathRunEngine &engine() { return engine_; }

    bool viewsReady() const { return ViewsReady; }
    bool exitWithoutSaving() const { return ExitWithoutSaving; }
    // Whether a path run is in progress: every command and list is then held off.
    bool running() const { return engine_.running(); }
    // False when the design could not be taken into the working copy at activation: then
    // only Prt Form and Cancel work.
    bool usable() const { return usable_; }

    // The window's Activate steps.
    void Activate();

    // Commands.
    void AnalyzeAllPaths();
    void AnalyzeOnePath();
    void PickOnePath(int index);  // an entry of ListPathOne, 0 for the first
    void ClickPathList(int index);  // an entry of ListPath
    void SetSlow(bool on);
    void CompareCeilings();
    void CompareFurniture();  // or walls, by office type
    void CloseComparison();
    void SaveToTLFile();
    void DeleteTLFile();
    void CreateExcelFile();
    // After Prt Form the note is empty.
    void ClearNote() { c_.LabNote.clear(); }
    void Done() {
        if (usable_) ExitWithoutSaving = false;
    }
    void Cancel() { ExitWithoutSaving = true; }

    // Closing: the commit or the question; true when the window may close. The main window
    // is enabled again when it does.
    bool Unload();

    // Mouse over the spectrum graph at band position x, and over the window itself.
    void SpectrumMouseMove(double x);
    void WindowMouseMove();

    // "through the dividing " and the word for the separating element: "wall" when the
    // design's separating panel is at least height, "furniture panel" when a ray crossing at
    // crossingHeight passes below its top, "clear panel" with clear panels, nothing otherwise.
    std::string TLWord(Long height, Single crossingHeight) const;
    // Copies the positions of talker, listener, grilles and light fixture, the two heights and
    // the talker's facing from the design record into the working copy; nothing else.
    void CreateTempVariables();

private:
    // PathRunView
    void setBusy(bool busy) override { c_.busy = busy; }
    void redrawViews() override;
    void letEventsRun() override;
    void drawRays(int firstPath, const PairRays &rays) override;
    void setNote(const std::string &text) override { c_.LabNote = text; }
    void setPairLosses(const std::string &odd, const std::string &even) override {
        c_.DatTL = odd;
        c_.DatDiff = even;
    }
    void setOverall(const std::string &text) override { c_.DatOverall = text; }
    void setNIC(const std::string &text) override { c_.DatNIC = text; }
    void clearList() override { c_.ListPath.clear(); }
    void addListLine(const std::string &line) override { c_.ListPath.push_back(line); }
    void clearSpectrumView() override;
    void drawSpectrumGrid() override;
    void drawPairSpectra(int firstPath, const PathSpeechLosses &losses, const BandSpectrum &first,
                         const BandSpectrum &second) override;
    void drawOverallSpectrum(const BandSpectrum &spectrum) override;

    bool runPaths(int first, int last);
    bool heldOff() const { return running() || !usable_; }
    void compare(bool ceilings);

    Program &program_;
    AnalysisHost *host_;
    AnalysisWindowState &state_;
    AnalysisControls c_;
    std::unique_ptr<AnalysisViews> views_;
    PathRunEngine engine_;

    bool AllPaths = true;
    bool SlowMode = false;
    bool ViewsReady = false;
    bool ExitWithoutSaving = true;
    bool usable_ = true;
    Rgb SecondPathColor{0, 255, 255};
};

}  // namespace calyx
