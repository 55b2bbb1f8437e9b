/*
 * Runs the path engine without real pair procedures or a real window. The fixture builds an engine
 * on its own program, state and view, and hands it closures that answer from the script and exists
 * arrays. Those arrays are read when a closure is called, so a test may change them after building
 * the engine and before running it. Index i stands for the paths 2i+1 and 2i+2, so the 23 entries
 * cover paths 1 to 46. The closures hold the fixture's address, so an engine must not be run after
 * its fixture is gone.
 */
#pragma once
// Shared by the analysis-run tests: a program on a design of the path model's fixtures, a
// view that records what the run shows, pair procedures that return scripted losses and
// record their calls, and a scripted pair geometry.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analyses/PathRun.h"
#include "analyses/PlanOrigins.h"
#include "core/Program.h"
#include "core/WorkingCopy.h"
#include "pathmodel/Designs.h"
#include "support/FakeUi.h"

namespace calyx::test {

// Most calls leave an entry in one log, which lets a test check their order across kinds. The
// overall text, the NIC text and added list lines go only to their own fields, so count finds
// nothing for them.
class RecordingRunView : public PathRunView {
public:
    void setBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
    void redrawViews() override { log.push_back("redraw"); }
    void letEventsRun() override {
        log.push_back("events");
        // Runs inside the engine's call, after the entry is logged, so a test can act in the
        // middle of a run; an unset hook does nothing.
        if (onEvents) onEvents();
    }
    void drawRays(int firstPath, const PairRays &rays) override {
        log.push_back("rays " + std::to_string(firstPath));
        // A pair drawn again replaces its earlier rays here, while the log keeps an entry for each
        // drawing.
        drawn[firstPath] = rays;
    }
    void setNote(const std::string &text) override {
        notes.push_back(text);
        log.push_back("note " + text);
    }
    void setPairLosses(const std::string &odd, const std::string &even) override {
        tl = odd;
        diff = even;
        log.push_back("losses " + odd + "|" + even);
    }
    void setOverall(const std::string &text) override { overall = text; }
    void setNIC(const std::string &text) override { nic = text; }
    void clearList() override {
        list.clear();
        log.push_back("list cleared");
    }
    void addListLine(const std::string &line) override { list.push_back(line); }
    void clearSpectrumView() override {
        tl.clear();
        // Only the two pair losses are emptied; the overall and NIC texts stay as last set.
        diff.clear();
        log.push_back("spectrum cleared");
    }
    void drawSpectrumGrid() override { log.push_back("grid"); }
    void drawPairSpectra(int firstPath, const PathSpeechLosses &, const BandSpectrum &,
                         const BandSpectrum &) override {
        log.push_back("pair spectra " + std::to_string(firstPath));
    }
    void drawOverallSpectrum(const BandSpectrum &) override { log.push_back("overall spectrum"); }

    int count(const std::string &entry) const {
        int n = 0;
        // The whole entry must match: "rays 1" does not count "rays 11", and a note needs its
        // "note " prefix.
        for (const auto &e : log) n += e == entry;
        return n;
    }

    std::vector<std::string> log, notes, list;
    std::string tl, diff, overall, nic;
    std::map<int, PairRays> drawn;
    std::function<void()> onEvents;
};

// What a scripted pair procedure returns for its two paths.
struct ScriptedPair {
    float first = 70.0f, second = 70.0f;  // flat losses of the odd and the even path
    std::string firstText, secondText;    // descriptions
    std::string error;                    // error text
    bool lightHit = false;                // leaves the light-fixture hit flag set
};

inline ScriptedPair scripted(float first, float second, std::string firstText = {},
                             std::string secondText = {}, std::string error = {},
                             bool lightHit = false) {
    ScriptedPair s;
    s.first = first;
    s.second = second;
    s.firstText = std::move(firstText);
    s.secondText = std::move(secondText);
    s.error = std::move(error);
    s.lightHit = lightHit;
    return s;
}

struct RunFixture : ::testing::Test {
    TestServices ui;
    Program program;
    PathRunState state;
    RecordingRunView view;
    analyses::PlanOrigins origins;
    std::array<ScriptedPair, 23> script{};
    std::array<bool, 23> exists{};
    std::vector<int> called;  // odd path of every procedure called, in order

    RunFixture() {
        program.constants = fixtureConstants();
        program.defaults = fixtureDefaults();
        program.services = ui.services();
        useDesign(officeTypeDesign(1));
        exists.fill(true);
    }

    // Tests change the design through here, since setting program.design alone would leave the
    // backup and the plan origins on the previous design.
    void useDesign(const DesignRecord &d) {
        program.design = d;
        BackupDesign(program);
        GetPlanOrigins(d.OfficeType, d.TalkerLength, origins);
    }

    static BandSpectrum flat(float v) {
        BandSpectrum s;
        s.fill(v);
        return s;
    }

    std::array<PairProcedure, 23> scriptedProcedures() {
        std::array<PairProcedure, 23> procs;
        for (size_t i = 0; i < procs.size(); ++i) {
            // Reads the script entry at call time. Index 3, for example, records path 7 and fills
            // the texts of paths 7 and 8.
            procs[i] = [this, i](const PathEnv &env, BandSpectrum &a, BandSpectrum &b,
                                 std::string &error, PathTexts &texts) {
                const ScriptedPair &s = script[i];
                const int n = static_cast<int>(2 * i + 1);
                called.push_back(n);
                // Bands outside the analysis range keep whatever the caller passed in.
                a.fill(kFirstAnalysisBand, kLastAnalysisBand, s.first);
                b.fill(kFirstAnalysisBand, kLastAnalysisBand, s.second);
                texts(n) = s.firstText;
                texts(n + 1) = s.secondText;
                // An error comes in addition to the losses and texts, which are already written by
                // now.
                error = s.error;
                // Written on every call, so a pair without a hit also clears the flag a previous
                // pair left.
                env.LightHit = s.lightHit;
            };
        }
        return procs;
    }

    PairGeometryFn scriptedGeometry() {
        return [this](int n, const DesignRecord &, const analyses::PlanOrigins &, bool) {
            PairRays r;
            // Both paths of a pair map to one entry: 7 and 8 give index 3, and 45 gives 22, the
            // last. The design and origins passed in play no part.
            r.through = r.over = exists[static_cast<size_t>((n - 1) / 2)];
            return r;
        };
    }

    // An engine with scripted procedures and, unless told otherwise, scripted existence.
    PathRunEngine engine(bool realGeometry = false) {
        PathRunEngine e(program, state, view);
        e.setProcedures(scriptedProcedures());
        // With real geometry the engine keeps the one it was built with, and the exists array has
        // no effect.
        if (!realGeometry) e.setGeometry(scriptedGeometry());
        return e;
    }

    bool runAll(PathRunEngine &e, bool slow = false) {
        // Paths 1 and 45 are the odd paths of the first and last script entries; the origins are
        // those of the latest useDesign.
        return e.run(origins, PathRunRequest{1, 45, true, slow});
    }
};

}  // namespace calyx::test
