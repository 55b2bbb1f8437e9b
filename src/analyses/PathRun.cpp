/*
 * Takes a request for a range of odd-numbered path pairs and works through them one by one: the
 * geometry function says whether a pair exists, its procedure fills two loss spectra, and these
 * become one speech-weighted loss per path. When a new overall result is asked for, the band
 * energies of all pairs are added up in the working design record, and that sum is turned into
 * decibels only after the last pair. The outer run call guards against re-entry and puts the data
 * back when an exception ends the inner loop. The remaining functions supply captions and the text
 * and order of the path list.
 */
#include "analyses/PathRun.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>

#include "core/Fault.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "metrics/Contour.h"
#include "metrics/SpeechWeighted.h"

namespace calyx {

using analyses::PlanOrigins;

const char *const kPathListHeader = "Path  Loss                           Path Description";
const char *const kLightFixtureNote = "(# means reflection from light fixture)";
std::string PathListRule() { return std::string(83, '='); }

// Keyed by the odd first number of a pair; any other number gives an empty caption. Only pairs 39
// and 41 look at the design, because a gap beside the separating panel replaces diffraction around
// that side.
std::string PairCaption(int firstPath, const DesignRecord &design) {
    switch (firstPath) {
    case 1: return "Analyzing Direct Path.";
    case 3: return "Analyzing Ceiling Reflection Path.";
    case 5: return "Analyzing Floor Reflection Path.";
    case 7: return "Analyzing Floor/Ceiling Double Reflection Path.";
    case 9: return "Analyzing Ceiling/Floor Double Reflection Path.";
    case 11: return "Analyzing Left Side Reflection Path.";
    case 13: return "Analyzing Left Side/Ceiling Reflection";
    case 15: return "Analyzing Left Side/Floor Double Reflection Path.";
    case 17: return "Analyzing Right Side Reflection Path.";
    case 19: return "Analyzing Right Side/Ceiling Double Reflection Path.";
    case 21: return "Analyzing Right Side/Floor Double Reflection Path.";
    case 23: return "Analyzing Talker Rear Panel Reflection Path.";
    case 25: return "Analyzing Talker Rear Panel/Ceiling Double Reflection Path.";
    case 27: return "Analyzing Talker Rear Panel/Floor Double Reflection Path.";
    case 29: return "Analyzing Talker Rear Panel/Left Side Double Reflection Path.";
    case 31: return "Analyzing Talker Rear Panel/Right Side Double Reflection Path.";
    case 33: return "Analyzing Listener Rear Panel Reflection Path.";
    case 35: return "Analyzing Listener Rear Panel/Ceiling Double Reflection Path.";
    case 37: return "Analyzing Listener Rear Panel/Floor Double Reflection Path.";
    case 39:
        return design.LeftSideGap ? "Analyzing Separating Panel Left Side Gap."
                                  : "Analyzing Diffraction around Left Side of Separating Panel.";
    case 41:
        return design.RightSideGap
                   ? "Analyzing Separating Panel Right Side Gap."
                   : "Analyzing Diffraction around Right Side of Separating Panel.";
    case 43: return "Analyzing Flanking Path.";
    case 45: return "Analyzing Plenum Path.";
    default: return {};
    }
}

bool PairMarksLightFixture(int firstPath) {
    switch (firstPath) {
    case 3: case 7: case 9: case 19: case 25: case 35: return true;
    default: return false;
    }
}

namespace {

// The shortest decimal text that reads back as the same single-precision value.
std::string shortestText(Single v) {
    // Fixed notation never uses an exponent, so tiny or huge values grow long; 64 characters hold
    // any finite single. to_chars writes no terminating zero, so the string must be built from the
    // end pointer.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// A loss rounded to whole dB with halves to even, as "#0 dB".
std::string wholeDb(Single v) { return std::to_string(toLong(v)) + " dB"; }

// The test is on the unrounded loss: 69.6 is shown as "70 dB", while exactly 70 is shown as "N/A".
std::string pairLossText(Single loss) { return loss >= 70.0f ? "N/A" : wholeDb(loss); }

// Holds a path loss within 0 to 70, so that later tests can take exactly 70 as "not applicable".
Single clampLoss(float v) {
    if (v > 70.0f) return 70.0f;
    if (v < 0.0f) return 0.0f;
    return v;
}

// The results of the working copy a run writes, kept to put back when a run fails.
struct WorkingResults {
    // These five fields are the ones runPairs writes in the working record; a further field
    // written there must be added here, in the constructor and in restore, or a failed run will
    // leave it changed.
    BandSpectrum attenuation;
    Integer criticalPath;
    Integer speechLoss;
    Integer nic;
    bool lightInPath;

    explicit WorkingResults(const TempDesignRecord &t)
        : attenuation(t.TempModelAttenuation), criticalPath(t.TempCriticalPath),
          speechLoss(t.TempModelSpeechLoss), nic(t.TempModelNIC), lightInPath(t.TempLightInPath) {}
    void restore(TempDesignRecord &t) const {
        t.TempModelAttenuation = attenuation;
        t.TempCriticalPath = criticalPath;
        t.TempModelSpeechLoss = speechLoss;
        t.TempModelNIC = nic;
        t.TempLightInPath = lightInPath;
    }
};

}  // namespace

std::string PathListLine(int path, Single loss, const std::string &description) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", path);
    return std::string(number) + "        " + shortestText(loss) + "  " + description;
}

// Collects the paths that have a list line, sorts them by rounded loss and returns copies of the
// lines. Losses of 42.4, 41.6 and 42.5 on paths 1, 2 and 3 all round to 42 and so stay in path
// order.
std::vector<std::string> SortPathList(const PathSpeechLosses &losses, const PathTexts &entries) {
    struct Entry {
        long rounded;
        // Borrowed from the caller's entries, so swapping moves only a number and a pointer; the
        // text is copied once, into the result.
        const std::string *text;
    };
    std::vector<Entry> list;
    for (int p = 1; p <= 46; ++p)
        if (!entries(p).empty()) list.push_back({toLong(losses(p)), &entries(p)});
    // Neighbour swaps until a pass swaps nothing: equal losses keep their order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 1; i < list.size(); ++i) {
            // The comparison must stay strict: swapping equal values would break the path order
            // and the loop would never end.
            if (list[i - 1].rounded > list[i].rounded) {
                std::swap(list[i - 1], list[i]);
                swapped = true;
            }
        }
    }
    std::vector<std::string> sorted;
    sorted.reserve(list.size());
    for (const Entry &e : list) sorted.push_back(*e.text);
    return sorted;
}

// Slot i serves the pair whose first path is 2i + 1, so slot 0 is pair 1/2 and slot 22 is pair
// 45/46.
PathRunEngine::PathRunEngine(Program &program, PathRunState &state, PathRunView &view)
    : program_(program), state_(state), view_(view), geometry_(PairGeometry) {
    for (size_t i = 0; i < procedures_.size(); ++i) procedures_[i] = kPathPairs[i];
}

bool PathRunEngine::run(const PlanOrigins &origins, const PathRunRequest &request) {
    if (running_) return false;
    // Only odd numbers from 1 to 45 start a pair; anything else would pick a wrong slot or run
    // past the 23 procedures. A rejected request returns before the view or the results are
    // touched.
    const auto valid = [](int n) { return n >= 1 && n <= 45 && n % 2 == 1; };
    if (!valid(request.FirstPath) || !valid(request.LastPath)) return false;
    running_ = true;
    // Both copies are taken before the try block because runPairs writes straight into the shared
    // record and state, pair by pair. Only data is put back on failure; what the view has already
    // drawn or listed is not.
    const WorkingResults before(program_.temp);
    const PathRunState stateBefore = state_;
    bool done = false;
    view_.setBusy(true);
    try {
        done = runPairs(origins, request);
    } catch (const std::exception &e) {
        // A failure of the run itself (a value out of range on a design read from a file):
        // say so and keep the results from before the run.
        before.restore(program_.temp);
        state_ = stateBefore;
        if (program_.services.messages)
            program_.services.messages->show(std::string(e.what()) + " occurred in AnalyzePaths.",
                                             MsgButtons::Ok, MsgIcon::Critical, "Program Error");
    }
    // Reached after success and after a caught failure alike, so the window leaves its busy state
    // and accepts another run.
    view_.setBusy(false);
    running_ = false;
    return done;
}

// AllPaths decides whether energies, critical path and list are rebuilt, while the range alone
// decides which closing note is shown. Without AllPaths the earlier overall spectrum and list are
// left standing for comparison.
bool PathRunEngine::runPairs(const PlanOrigins &origins, const PathRunRequest &request) {
    Program &pg = program_;
    TempDesignRecord &temp = pg.temp;
    const Constants &K = pg.constants;
    const bool all = request.AllPaths;
    const int first = request.FirstPath, last = request.LastPath;

    // Stays 0 while pairs are being worked on, and is set to 1 or 2 only by the closing branches.
    state_.SpectrumShown = 0;
    // The light-fixture flag belongs to the overall result: a pair redrawn from the path list
    // for comparison leaves the flag of the last full run as it is.
    if (all) temp.TempLightInPath = false;
    const bool openPlan = isOpenPlanType(temp.TempOfficeType);

    PathTexts descriptions;  // written by the pair procedures
    PathTexts entries;       // the list line of each listed path
    BandSpectrum running;    // the overall spectrum so far
    // Starting at 70 means that a path at the cap can never become the critical one.
    Single smallest = 70.0f;
    int listed = 0;
    if (all) {
        view_.clearList();
        state_.PathSpeechLoss.fill(0.0f);
        state_.OverallSpeechLoss = 0;
        // During the loop this array holds summed energy, not decibels, so it has to start from
        // zero.
        temp.TempModelAttenuation.fill(kFirstAnalysisBand, kLastAnalysisBand, 0.0f);
        view_.setOverall("");
    }
    view_.setPairLosses("", "");
    state_.PairLoss1.fill(kFirstAnalysisBand, kLastAnalysisBand, 0.0f);
    state_.PairLoss2.fill(kFirstAnalysisBand, kLastAnalysisBand, 0.0f);

    // Built once, before the loop, and shared by every pair of the run.
    const PathEnv env = makePathEnv(pg.design, pg.defaults, K);
    for (int n = first; n <= last; n += 2) {
        // Redrawing first removes the rays of the previous pair before those of the next are
        // drawn.
        view_.redrawViews();
        view_.letEventsRun();

        const PairRays rays = geometry_(n, pg.design, origins, openPlan);
        view_.drawRays(n, rays);

        bool skipped = !rays.exists();
        if (!skipped) {
            view_.setNote(PairCaption(n, pg.design));
            view_.letEventsRun();
            std::string errorText;
            // Maps the pair number to its slot: 1 gives 0, 21 gives 10 and 45 gives 22.
            const PairProcedure &procedure = procedures_[static_cast<size_t>((n - 1) / 2)];
            procedure(env, state_.PairLoss1, state_.PairLoss2, errorText, descriptions);
            // A procedure reports its own failure through this text, which costs only the one
            // pair: the message is shown and the run goes on. An exception instead leaves runPairs
            // and undoes the whole run.
            if (!errorText.empty()) {
                if (pg.services.messages)
                    pg.services.messages->show(errorText + PathPairSkipText(n), MsgButtons::Ok,
                                               MsgIcon::None, "");
                skipped = true;
            } else {
                if (request.SlowMode && pg.services.clock) Pause(*pg.services.clock, 1.0f);
                // The mark is put on before the list lines are built below, so it appears in them.
                // A path without a description stays empty, since an empty text keeps it off the
                // list.
                if (PairMarksLightFixture(n) && pg.design.LightHit) {
                    if (all) temp.TempLightInPath = true;
                    for (int p : {n, n + 1})
                        if (!descriptions(p).empty()) descriptions(p) = "# " + descriptions(p);
                }
            }
        }
        if (skipped) {
            // Has to come before the sums below, which read both pair spectra for skipped pairs
            // too.
            SkipPathPair(state_.PairLoss1, state_.PairLoss2);
            view_.clearSpectrumView();
        }

        // A pair that does not exist or failed counts 70 dB on both paths: it is shown as
        // not applicable, never listed and never the critical path.
        for (int p : {n, n + 1}) {
            // The odd path takes the first spectrum, the even path the second.
            const BandSpectrum &s = p == n ? state_.PairLoss1 : state_.PairLoss2;
            state_.PathSpeechLoss(p) = skipped ? 70.0f : clampLoss(SpeechWeightedLoss(K, s));
        }

        if (all) {
            // Energies are added, not decibels. Doubling the sum in a band lowers its overall loss
            // by PowerDBFactor times the logarithm of 2.
            for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
                temp.TempModelAttenuation(b) =
                    toSingle(static_cast<double>(temp.TempModelAttenuation(b)) +
                             PathEnergy(state_.PairLoss1(b)) + PathEnergy(state_.PairLoss2(b)));
            for (int p : {n, n + 1}) {
                const Single loss = state_.PathSpeechLoss(p);
                // A loss of exactly 0 is passed over, and on a tie the lower path number wins: 35,
                // 32 and 32 on paths 1, 2 and 3 make path 2 critical.
                if (loss > 0.0f && loss < smallest) {
                    smallest = loss;
                    temp.TempCriticalPath = static_cast<Integer>(p);
                }
            }
            for (int p : {n, n + 1}) {
                const Single loss = state_.PathSpeechLoss(p);
                if (loss < 70.0f && !descriptions(p).empty()) {
                    // Lines appear in path order as the run proceeds; the sorted list replaces
                    // them at the end.
                    entries(p) = PathListLine(p, loss, descriptions(p));
                    view_.addListLine(entries(p));
                    ++listed;
                }
            }
        }

        view_.drawSpectrumGrid();
        view_.drawPairSpectra(n, state_.PathSpeechLoss, state_.PairLoss1, state_.PairLoss2);
        view_.setPairLosses(pairLossText(state_.PathSpeechLoss(n)),
                            pairLossText(state_.PathSpeechLoss(n + 1)));

        if (all) {
            // The decibel values go into a separate spectrum because the working record must keep
            // its energies for the pairs still to come.
            for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
                running(b) = toSingle(static_cast<double>(K.PowerDBFactor) *
                                      checkedLog(checkedDiv(1.0, static_cast<double>(temp.TempModelAttenuation(b)))));
            Single overall = SpeechWeightedLoss(K, running);
            if (overall >= 70.0f) overall = 70.0f;
            state_.OverallSpeechLoss = overall;
            view_.setOverall(overall == 70.0f ? "" : wholeDb(overall));
        }
        lastPairSkipped_ = skipped;
    }

    if (all) {
        // Turns the energy sums into decibels in place, so it must run once and after the last
        // pair. A sum above 1 gives a negative logarithm, and such a band is set to 0.
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) {
            Single v = toSingle(static_cast<double>(K.PowerDBFactor) *
                                checkedLog(checkedDiv(1.0, static_cast<double>(temp.TempModelAttenuation(b)))));
            if (v < 0.0f) v = 0.0f;
            temp.TempModelAttenuation(b) = v;
        }
        Single overall = SpeechWeightedLoss(K, temp.TempModelAttenuation);
        if (overall >= 70.0f) overall = 70.0f;
        state_.OverallSpeechLoss = overall;
        view_.setOverall(overall == 70.0f ? "" : wholeDb(overall));
        // With no listed path the list stays as it was cleared at the start, without even the
        // header.
        if (listed > 0) {
            const std::vector<std::string> sorted = SortPathList(state_.PathSpeechLoss, entries);
            view_.clearList();
            view_.addListLine(kPathListHeader);
            view_.addListLine(PathListRule());
            if (temp.TempLightInPath) view_.addListLine(kLightFixtureNote);
            for (const std::string &line : sorted) view_.addListLine(line);
        }
    }

    // Depends on the conversion above, since drawing and rating read the array as decibels. A run
    // of several pairs that ends before 45 takes neither closing branch.
    if (first < last && last == 45) {
        const int critical = temp.TempCriticalPath;
        const std::string name =
            critical >= 1 && critical <= 46 ? K.PathName(critical) : std::string("none");
        view_.setNote("ANALYSIS COMPLETED.  The critical path was: " + name + "." +
                      "  Click on any list item for comparison with the overall. Both blocked "
                      "and open paths are calculated for each selection.");
        view_.setPairLosses("", "");
        view_.drawSpectrumGrid();
        view_.drawOverallSpectrum(temp.TempModelAttenuation);
        const Single loss = SpeechWeightedLoss(K, temp.TempModelAttenuation);
        // Stored as a whole number of tenths of a decibel: 34.5 becomes 345.
        temp.TempModelSpeechLoss = toInteger(static_cast<float>(loss * 10.0f));
        temp.TempModelNIC = CalcContourRating(26, 33, 4, 16, temp.TempModelAttenuation);
        view_.setNIC(std::to_string(temp.TempModelNIC));
        state_.SpectrumShown = 2;
    } else if (first == last) {
        // The rating belongs to the overall spectrum, so it is blanked while a single pair is on
        // show.
        view_.setNIC("");
        std::string note = "The path " + K.PathGroupName(first) + " has been analyzed.";
        if (state_.OverallSpeechLoss >= 67.0f || lastPairSkipped_)
            note += "  This path is not applicable or the attenuation is greater than 69 dB.";
        view_.setNote(note);
        state_.SpectrumShown = 1;
    }
    return true;
}

}  // namespace calyx
