/*
 * Turns the window's commands into changes of plain control state and into runs of numbered path
 * pairs, with no widget involved. Activate has to come first: it takes the design into the working
 * copy, fixes the plan origins and draws the views. A run command then goes through runPaths to
 * the engine, which reports back through the PathRunView overrides near the end, and these fill
 * the lists, readouts and pictures. The losses of a run stay in the program's window state, where
 * the comparisons and the mouse readout pick them up. Unload commits after Done and otherwise asks
 * before closing.
 */
#include "analyses/AnalysisModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "analyses/AnalysisViews.h"
#include "analyses/Comparisons.h"
#include "analyses/TLStore.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/WorkingCopy.h"
#include "windowkit/MainWindowPort.h"

namespace calyx {

namespace {
// Height of a level readout label in dB of the spectrum graph.
constexpr double kLevelBoxDb = 60.0 * kLevelBoxTwipsH / kAnalysisSpecTwipsH;
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
}  // namespace

// The state is a reference into the program's window states, so losses and origins outlive this
// object. It must be bound before the engine is built, because the engine is handed its run part.
AnalysisModel::AnalysisModel(Program &program, AnalysisHost *host)
    : program_(program), host_(host),
      state_(program.windowStates.get<AnalysisWindowState>()),
      views_(std::make_unique<AnalysisViews>()), engine_(program, state_.run, *this) {}

// Defined here because the header only forward-declares AnalysisViews, and unique_ptr needs the
// complete type to delete it.
AnalysisModel::~AnalysisModel() = default;

void AnalysisModel::Activate() {
    setMainWindowEnabled(program_, false);
    // Stays false until the first redraw is over, so that list clicks arriving in between are
    // ignored.
    ViewsReady = false;
    AllPaths = true;
    ExitWithoutSaving = true;
    const DesignRecord &d = program_.design;
    c_.caption = "SOUND ATTENUATION ANALYSIS FOR " + d.ClientInfo(1) + "  Current File: " +
                 (d.DesignTitle.empty() ? std::string("NONE") : d.DesignTitle);
    SetScales(*views_);
    SecondPathColor = {0, 255, 255};
    // Has to precede redrawViews, which places offices, markers and ceiling fittings from these
    // origins.
    GetPlanOrigins(d.OfficeType, d.TalkerLength, state_.origins);
    c_.LabNote = "You may analyze one or all sound paths, or compare the effectiveness of ceiling "
                 "or furntiure products.";
    // Set again on each activation, so a design that failed earlier does not block the next one.
    usable_ = true;
    try {
        BackupDesign(program_);
    } catch (const Fault &e) {
        // A design whose positions do not fit the working copy: the working copy still holds
        // another design, so nothing is analysed and nothing can be committed.
        usable_ = false;
        if (program_.services.messages)
            program_.services.messages->show(e.description() + " occurred in BackupDesign.",
                                             MsgButtons::Ok, MsgIcon::Critical, "Program Error");
    }
    c_.ListPathOneVisible = false;
    c_.BoxLevel1.caption.clear();
    c_.BoxLevel2.caption.clear();
    SlowMode = false;
    c_.ChkSlow = false;
    // Read after BackupDesign, since the caption follows the office type held in the working copy.
    c_.CmdFurn = furnitureButtonCaption(program_.temp.TempOfficeType);
    // Done and the three store and export buttons wait for a complete run; AnalyzeAllPaths
    // switches them on.
    c_.CmdDone = c_.CmdTLSave = c_.CmdTLClear = c_.CmdExcel = false;
    c_.FramCompareVisible = false;
    redrawViews();
    ViewsReady = true;
}

// Paths are run in pairs named by their odd member, so 1 to 45 covers the 23 pairs 1/2 to 45/46.
// The engine's result is passed on, and callers treat false as a run that did not complete.
bool AnalysisModel::runPaths(int first, int last) {
    PathRunRequest request;
    request.FirstPath = static_cast<Integer>(first);
    request.LastPath = static_cast<Integer>(last);
    request.AllPaths = AllPaths;
    request.SlowMode = SlowMode;
    return engine_.run(state_.origins, request);
}

void AnalysisModel::AnalyzeAllPaths() {
    if (heldOff()) return;
    c_.ListPathOneVisible = false;
    // Off during the run, and still off if the run returns false, so Done cannot commit a partial
    // result.
    c_.CmdDone = false;
    AllPaths = true;
    c_.BoxLevel1.visible = c_.BoxLevel2.visible = true;
    c_.ListPathEnabled = true;
    if (!runPaths(1, 45)) return;
    c_.CmdDone = c_.CmdTLSave = c_.CmdTLClear = c_.CmdExcel = true;
}

// Runs nothing itself: it offers the pair names, and PickOnePath runs the chosen one.
void AnalysisModel::AnalyzeOnePath() {
    if (heldOff()) return;
    AllPaths = true;
    c_.CmdDone = false;
    c_.ListPathEnabled = true;
    c_.BoxLevel1.visible = c_.BoxLevel2.visible = true;
    c_.ListPathOne.clear();
    // Gives 23 entries for n = 1, 3, ... 45, the order PickOnePath relies on to turn an index back
    // into a path number.
    for (int n = 1; n <= 45; n += 2) c_.ListPathOne.push_back(program_.constants.PathGroupName(n));
    c_.ListPathOneVisible = true;
}

void AnalysisModel::PickOnePath(int index) {
    if (!ViewsReady || heldOff() || index < 0 || index > 22) return;
    // Index 0 gives path 1, index 5 gives path 11 and the last index, 22, gives path 45.
    const int n = 2 * index + 1;
    c_.ListPathOneVisible = false;
    runPaths(n, n);
    // A line of the list cannot be clicked after a single-pair run; the two analyze commands
    // enable the list again.
    c_.ListPathEnabled = false;
}

// Runs the pair of the clicked line again and then lays the overall curve over its spectra.
void AnalysisModel::ClickPathList(int index) {
    if (!ViewsReady || heldOff() || !c_.ListPathEnabled || index < 0 ||
        index >= static_cast<int>(c_.ListPath.size()))
        return;
    AllPaths = false;
    // The path number is what the line's first two characters give; none for the heading.
    const std::string head = c_.ListPath[static_cast<size_t>(index)].substr(0, 2);
    // "12" gives 12, a 7 followed by a blank gives 7, and a line that starts with no digit keeps 0
    // and is turned away below.
    int n = 0;
    if (head.size() == 2 && std::isdigit(static_cast<unsigned char>(head[0])) &&
        std::isdigit(static_cast<unsigned char>(head[1])))
        n = std::stoi(head);
    else if (!head.empty() && std::isdigit(static_cast<unsigned char>(head[0])))
        n = head[0] - '0';
    if (n < 1 || n > 46) return;
    // Either line of a pair starts the same run: 12 becomes 11, and 11 stays.
    if (n % 2 == 0) --n;
    if (!runPaths(n, n)) return;
    DrawOverallSpectrum(*views_, program_.temp.TempModelAttenuation);
    c_.DatNIC.clear();
}

// runPaths copies the flag when it starts, so a change reaches the next run and not one in
// progress.
void AnalysisModel::SetSlow(bool on) {
    SlowMode = on;
    c_.ChkSlow = on;
}

// Compares against the losses of the last run, which may date from before the window was last
// closed. The path results are cleared from view and Done goes off, so a full run is needed before
// committing.
void AnalysisModel::compare(bool ceilings) {
    if (heldOff()) return;
    const ProductTable table =
        ceilings ? ProductTable::Ceilings : furnitureButtonTable(program_.temp.TempOfficeType);
    c_.CmdDone = false;
    c_.DatTL.clear();
    c_.DatDiff.clear();
    c_.DatOverall.clear();
    c_.BoxLevel1.visible = c_.BoxLevel2.visible = false;
    c_.ListPath.clear();
    // Also drops the stored curves, which leaves an empty graph behind the comparison.
    DrawSpectrumGrid(*views_, program_.constants.Colors);
    c_.FramCompareVisible = true;
    c_.ListCompare.clear();
    c_.FramCompare = comparisonCaption(table);
    c_.ListCompare = CompareProducts(program_, table, state_.run.OverallSpeechLoss,
                                     state_.run.PathSpeechLoss);
}

void AnalysisModel::CompareCeilings() { compare(true); }
void AnalysisModel::CompareFurniture() { compare(false); }
void AnalysisModel::CloseComparison() { c_.FramCompareVisible = false; }

// The calyx:: prefix is needed here and in the next two commands, because the member's name hides
// the free function of the same name.
void AnalysisModel::SaveToTLFile() {
    if (!heldOff()) calyx::SaveToTLFile(program_);
}
void AnalysisModel::DeleteTLFile() {
    if (!heldOff()) calyx::DeleteTLFile(program_);
}
void AnalysisModel::CreateExcelFile() {
    if (heldOff()) return;
    c_.LabNote = "Moving lists to Excel spreadsheet";
    c_.busy = true;
    calyx::CreateExcelFile(program_);
    c_.busy = false;
}

bool AnalysisModel::Unload() {
    Messages *messages = program_.services.messages;
    DesignRecord &d = program_.design;
    if (!ExitWithoutSaving) {
        d.ModelingStep = 3;
        // The commit comes before the question, so answering No skips just the file.
        RestoreDesign(program_);
        // An untitled design is committed without a question. With no message service the answer
        // counts as No and no file is written.
        if (!d.DesignTitle.empty()) {
            const MsgAnswer answer =
                messages ? messages->show("Save results to " + d.DesignTitle + "?",
                                          MsgButtons::YesNoCancel, MsgIcon::Information,
                                          "Save to File")
                         : MsgAnswer::No;
            if (answer == MsgAnswer::Cancel) return false;
            if (answer == MsgAnswer::Yes) {
                std::string title = d.DesignTitle;
                SaveDesignFile(program_, d.DesignPath, title);
            }
        }
    } else {
        const MsgAnswer answer =
            messages ? messages->show("Ok to exit without saving analysis data?",
                                      MsgButtons::OkCancel, MsgIcon::None, "No Change")
                     : MsgAnswer::Ok;
        if (answer == MsgAnswer::Cancel) return false;
    }
    // Reached only when the window closes; after Cancel the main window stays disabled behind this
    // one.
    setMainWindowEnabled(program_, true);
    return true;
}

void AnalysisModel::SpectrumMouseMove(double x) {
    // Rounds to the nearest band, halves upward: 24.5 reads band 25.
    const int a = static_cast<int>(std::floor(x + 0.5));
    LevelBox &b1 = c_.BoxLevel1, &b2 = c_.BoxLevel2;
    if (a < kFirstAnalysisBand || a > kLastAnalysisBand) {
        // Outside the graph's bands there is nothing to read.
        b1.caption.clear();
        b2.caption.clear();
        return;
    }
    // Bands above 37 keep the labels at 37, two bands short of the graph's right edge at 39.
    b1.left = b2.left = std::min(a, 37);
    const PathRunState &run = state_.run;
    auto whole = [](double v) { return std::to_string(static_cast<long>(std::nearbyint(v))); };
    switch (run.SpectrumShown) {
    case 1: {
        const double v1 = run.PairLoss1(a), v2 = run.PairLoss2(a);
        b1.color = kWhite;
        // The graph ends at 60 dB, so the label's upper edge is held there for larger losses.
        b1.top = std::min(v1, 60.0);
        if (v1 > 0 && v1 < 70) b1.caption = whole(v1);
        b2.color = SecondPathColor;
        b2.top = std::min(v2, 60.0);
        if (v2 > 0 && v2 < 70) b2.caption = whole(v2);
        break;
    }
    case 2: {
        const double v = program_.temp.TempModelAttenuation(a);
        b2.color = kYellow;
        // The top is the label's upper edge, so adding its height rests the lower edge on the
        // curve.
        b2.top = kLevelBoxDb + v;
        if (v > 0) b2.caption = whole(v);
        b1.caption.clear();
        break;
    }
    default:
        b1.caption.clear();
        b2.caption.clear();
        break;
    }
}

// The order of the tests decides. With a 60 panel and height 108, a crossing at 50 gives
// "furniture panel"; a crossing at 64 gives "clear panel" if there are clear panels, else the
// phrase ends after "dividing ".
std::string AnalysisModel::TLWord(Long height, Single crossingHeight) const {
    const DesignRecord &d = program_.design;
    std::string word;
    if (d.SeparatingPanelHeight >= height)
        word = "wall";
    else if (crossingHeight < static_cast<float>(d.SeparatingPanelHeight))
        word = "furniture panel";
    else if (d.ClearPanels)
        word = "clear panel";
    return "through the dividing " + word;
}

void AnalysisModel::CreateTempVariables() {
    const DesignRecord &d = program_.design;
    TempDesignRecord &t = program_.temp;
    t.TempTalkerGrilleX = d.TalkerGrilleX;
    t.TempTalkerGrilleY = d.TalkerGrilleY;
    t.TempListenerGrilleX = d.ListenerGrilleX;
    t.TempListenerGrilleY = d.ListenerGrilleY;
    t.TempLightX = d.LightX;
    t.TempLightY = d.LightY;
    t.TempTalkerX = int16Checked(d.TalkerX);
    t.TempTalkerY = int16Checked(d.TalkerY);
    t.TempTalkerHeight = int16Checked(d.TalkerHeight);
    t.TempListenerX = int16Checked(d.ListenerX);
    t.TempListenerY = int16Checked(d.ListenerY);
    t.TempListenerHeight = int16Checked(d.ListenerHeight);
    t.TempTalkerFacing = d.TalkerFacing;
}

void AnalysisModel::WindowMouseMove() {
    c_.BoxLevel1.caption.clear();
    c_.BoxLevel2.caption.clear();
}

void AnalysisModel::redrawViews() {
    RedrawViews(*views_, program_.design, program_.temp, state_.origins, program_.constants.Colors);
}

void AnalysisModel::letEventsRun() {
    // Without a host, as when the model is driven directly, a run goes on without letting events
    // in.
    if (host_) host_->letEventsRun();
}

// The path number is unused because ray colours depend on the view, not on the pair.
void AnalysisModel::drawRays(int, const PairRays &rays) { DrawPairRays(*views_, rays); }

// The two pair readouts go with the curves they describe; the overall and NIC texts stay.
void AnalysisModel::clearSpectrumView() {
    ClearSpectrum(*views_);
    c_.DatTL.clear();
    c_.DatDiff.clear();
}

void AnalysisModel::drawSpectrumGrid() { DrawSpectrumGrid(*views_, program_.constants.Colors); }

// The second curve takes the colour that SpectrumMouseMove gives the second level label, so the
// two can be matched by eye.
void AnalysisModel::drawPairSpectra(int firstPath, const PathSpeechLosses &losses,
                                    const BandSpectrum &first, const BandSpectrum &second) {
    DrawPairSpectra(*views_, firstPath, losses, first, second, SecondPathColor);
}

void AnalysisModel::drawOverallSpectrum(const BandSpectrum &spectrum) {
    DrawOverallSpectrum(*views_, spectrum);
}

}  // namespace calyx
