#pragma once
// The path analysis run of the sound-attenuation window: for a range of path pairs it redraws
// the views, decides from the geometry whether each pair exists and draws its rays, calls the
// pair's procedure, shows the two losses, lists every path, and for a full run combines the 46
// paths into the overall spectrum, finds the critical path and rates the result. Everything
// the screen does (drawing, captions, the list, letting events run) goes through PathRunView,
// so tests run it with scripted procedures, a recording view and a fake clock.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analyses/PlanOrigins.h"
#include "analyses/RayGeometry.h"
#include "core/Bands.h"
#include "core/DesignRecord.h"
#include "metrics/Analysis.h"
#include "pathmodel/PathPairs.h"

namespace calyx {

struct Program;

// What the run shows; the window implements it over its controls and pictures.
class PathRunView {
public:
    virtual ~PathRunView() = default;
    virtual void setBusy(bool busy) { (void)busy; }            // hourglass pointer
    virtual void redrawViews() {}                              // the office without rays
    virtual void letEventsRun() {}                             // pending window events
    virtual void drawRays(int firstPath, const PairRays &rays) { (void)firstPath; (void)rays; }
    virtual void setNote(const std::string &text) { (void)text; }         // LabNote
    virtual void setPairLosses(const std::string &odd, const std::string &even) {
        (void)odd;  // DatTL
        (void)even; // DatDiff
    }
    virtual void setOverall(const std::string &text) { (void)text; }      // DatOverall
    virtual void setNIC(const std::string &text) { (void)text; }          // DatNIC
    virtual void clearList() {}                                           // ListPath
    virtual void addListLine(const std::string &line) { (void)line; }
    // Clears the spectrum picture and empties DatTL and DatDiff.
    virtual void clearSpectrumView() {}
    virtual void drawSpectrumGrid() {}
    virtual void drawPairSpectra(int firstPath, const PathSpeechLosses &losses,
                                 const BandSpectrum &first, const BandSpectrum &second) {
        (void)firstPath;
        (void)losses;
        (void)first;
        (void)second;
    }
    virtual void drawOverallSpectrum(const BandSpectrum &spectrum) { (void)spectrum; }
};

// The window's results that the runs share and keep between runs.
struct PathRunState {
    Single OverallSpeechLoss = 0;      // of the last overall spectrum, 70 at most
    PathSpeechLosses PathSpeechLoss;   // of each path of the last run, 0..70
    BandSpectrum PairLoss1, PairLoss2;  // the pair last analysed
    Integer SpectrumShown = 0;          // 0 nothing, 1 a path pair, 2 the overall spectrum
};

// Which pairs a run analyses, and how.
struct PathRunRequest {
    Integer FirstPath = 1;  // odd number of the first pair's first path, 1..45
    Integer LastPath = 45;  // odd number of the last pair's first path
    bool AllPaths = true;   // start a new overall result (false: redraw one pair only)
    bool SlowMode = false;  // one second's pause after each analysed pair
};

using PairProcedure = std::function<void(const PathEnv &, BandSpectrum &, BandSpectrum &,
                                         std::string &, PathTexts &)>;
using PairGeometryFn =
    std::function<PairRays(int, const DesignRecord &, const analyses::PlanOrigins &, bool)>;

// The caption while a pair is analysed, and whether a hit of its last ceiling reflection on
// the light fixture marks its descriptions.
std::string PairCaption(int firstPath, const DesignRecord &design);
bool PairMarksLightFixture(int firstPath);

// The list line of a path: its number in two digits, eight blanks, the loss in its shortest
// decimal form, two blanks and the description.
std::string PathListLine(int path, Single loss, const std::string &description);

// The listed paths ordered by their loss rounded to whole dB (halves to even), lowest first;
// paths of equal rounded loss keep their path order. Entries are the paths' list lines, empty
// for paths not listed.
std::vector<std::string> SortPathList(const PathSpeechLosses &losses, const PathTexts &entries);

// The header of the sorted path list, the rule under it and the light-fixture note.
extern const char *const kPathListHeader;
std::string PathListRule();
extern const char *const kLightFixtureNote;

class PathRunEngine {
public:
    PathRunEngine(Program &program, PathRunState &state, PathRunView &view);

    // Scripted procedures or geometry for tests; the real ones by default.
    void setProcedures(const std::array<PairProcedure, 23> &procedures) { procedures_ = procedures; }
    void setGeometry(PairGeometryFn geometry) { geometry_ = std::move(geometry); }

    // Runs the pairs of the request. Returns false without doing anything while a run is in
    // progress (events let in during a run can ask for another), and false when the run
    // failed (the message was shown and the results are those from before the run).
    bool run(const analyses::PlanOrigins &origins, const PathRunRequest &request);
    bool running() const { return running_; }

private:
    bool runPairs(const analyses::PlanOrigins &origins, const PathRunRequest &request);

    Program &program_;
    PathRunState &state_;
    PathRunView &view_;
    std::array<PairProcedure, 23> procedures_;
    PairGeometryFn geometry_;
    bool running_ = false;
    bool lastPairSkipped_ = false;  // the last pair of the last run does not exist or failed
};

}  // namespace calyx
