// The path analysis run with scripted pair procedures: list, captions, energy sum, critical
// path, skipped pairs, error messages, the Slow pause, ratings and the run's guards.

#include <algorithm>
#include <cmath>

#include "RunFixture.h"
#include "metrics/Contour.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::test {
namespace {

using RunTest = RunFixture;

// Runs the path analysis engine on scripted results instead of real acoustics, and checks what it
// lists, sums, rates and reports. Entry i of script and exists stands for the pair of paths 2i+1
// and 2i+2, so 23 entries cover 46 paths. A test fills these arrays, starts a run over all pairs
// or over a requested range, and then reads the recorded view, the run state and the temporary
// design record. The helper here gives the speech-weighted loss of a flat spectrum, for expected
// values that should follow the engine's own weighting.
Single swl(const Program &p, float flatValue) {
    return SpeechWeightedLoss(p.constants, RunFixture::flat(flatValue));
}

TEST_F(RunTest, FullRunListsTheAnalysedPathsSortedUnderTheHeader) {
    script[0] = scripted(42.3f, 30.1f, "Through the panel", "Over the panel");
    script[1] = scripted(25.1f, 0.0f, "Off the ceiling", "Off the ceiling, over");
    // At 12 dB this pair would be both the first nonzero entry and the critical path, so leaving
    // it out visibly changes the result.
    script[2] = scripted(12.0f, 12.0f, "Floor A", "Floor B");  // pair 5/6 does not exist
    // A negative loss is listed as 0, and the second path, at 70 with no text, must not appear at
    // all.
    script[3] = scripted(-3.0f, 70.0f, "Floor then ceiling", "");
    exists[2] = false;
    auto e = engine();
    ASSERT_TRUE(runAll(e));

    // Pair 5/6 was never called; paths of loss 0 are listed with "0", empty texts never.
    EXPECT_EQ(std::count(called.begin(), called.end(), 5), 0);
    // Paths 4 and 7 tie at 0 and stay in path order; then come 25.1, 30.1 and 42.3. The two zero
    // losses lead the list but cannot be critical.
    const std::vector<std::string> expected = {
        kPathListHeader,
        std::string(83, '='),
        "04        0  Off the ceiling, over",
        "07        0  Floor then ceiling",
        PathListLine(3, swl(program, 25.1f), "Off the ceiling"),
        PathListLine(2, swl(program, 30.1f), "Over the panel"),
        "01        42.3  Through the panel",
    };
    EXPECT_EQ(view.list, expected);
    EXPECT_EQ(program.temp.TempCriticalPath, 3);  // the smallest loss above 0
    EXPECT_EQ(view.notes.back(),
              "ANALYSIS COMPLETED.  The critical path was: " + program.constants.PathName(3) +
                  ".  Click on any list item for comparison with the overall. Both blocked and "
                  "open paths are calculated for each selection.");
    // A full run leaves this at 2, while a run over a single pair leaves it at 1.
    EXPECT_EQ(state.SpectrumShown, 2);
    // The pair captions belong to a single chosen pair, so they are blank after a full run.
    EXPECT_EQ(view.tl, "");
    EXPECT_EQ(view.diff, "");
}

TEST_F(RunTest, CaptionsNameOnlyThePairsThatRun) {
    exists.fill(false);
    exists[0] = exists[6] = exists[19] = true;  // pairs 1/2, 13/14 and 39/40
    // The gap switches the caption of pair 39/40 from diffraction to the gap; the checks at the
    // end show the wording without it, and that the right side does not react to a left gap.
    program.design.LeftSideGap = true;
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    const std::vector<std::string> expected = {
        "Analyzing Direct Path.", "Analyzing Left Side/Ceiling Reflection",
        "Analyzing Separating Panel Left Side Gap.", view.notes.back()};
    // The closing note is taken from the view itself, so this compares the captions and their
    // number, not the wording of that note.
    EXPECT_EQ(view.notes, expected);
    EXPECT_EQ(PairCaption(39, DesignRecord{}),
              "Analyzing Diffraction around Left Side of Separating Panel.");
    EXPECT_EQ(PairCaption(41, program.design),
              "Analyzing Diffraction around Right Side of Separating Panel.");
}

TEST_F(RunTest, EqualLossesKeepTheFirstPathAsCriticalAndLossZeroNeverCounts) {
    script[0] = scripted(0.0f, 35.0f, "a", "b");
    // These are paths 11 and 12. Path 1 is out because its loss is 0, and path 2 already holds 35,
    // so an equal loss must not replace it: the comparison has to be strictly less.
    script[5] = scripted(35.0f, 35.0f, "c", "d");
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    EXPECT_EQ(program.temp.TempCriticalPath, 2);
}

// No path qualifies when no pair exists: the critical path keeps the value it had, and the
// completion note names "none" instead of a path that is not there.
TEST_F(RunTest, WithoutAnyPairTheCriticalPathIsKeptOrNone) {
    struct Case {
        Integer before;
        std::string named;
    };
    for (const Case &c : {Case{0, "none"}, Case{5, fixtureConstants().PathName(5)}}) {
        SCOPED_TRACE(c.before);
        exists.fill(false);
        // Set before each run, since the run leaves the value alone when nothing qualifies.
        program.temp.TempCriticalPath = c.before;
        auto e = engine();
        ASSERT_TRUE(runAll(e));
        EXPECT_EQ(program.temp.TempCriticalPath, c.before);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // note begins with the text.
        EXPECT_EQ(view.notes.back().rfind("ANALYSIS COMPLETED.  The critical path was: " +
                                              c.named + ".  Click",
                                          0),
                  0u)
            << view.notes.back();
        EXPECT_TRUE(called.empty());
        EXPECT_EQ(view.count("note Analyzing Direct Path."), 0);
    }
}

TEST_F(RunTest, PairThatDoesNotExistCountsSeventyAndShowsNotApplicable) {
    exists[1] = false;
    // Were the pair called by mistake, its 20 dB would show up in the checks below instead of 70.
    script[1] = scripted(20.0f, 20.0f, "x", "y");
    auto e = engine();
    // The range is given by the first path of a pair, so 3 to 3 runs the pair 3/4 alone.
    ASSERT_TRUE(e.run(origins, PathRunRequest{3, 3, true, false}));
    EXPECT_EQ(view.tl, "N/A");
    EXPECT_EQ(view.diff, "N/A");
    EXPECT_EQ(state.PathSpeechLoss(3), 70.0f);
    EXPECT_EQ(state.PathSpeechLoss(4), 70.0f);
    // Two bands, one from each path, stand as samples for spectra that are filled with 70.
    EXPECT_EQ(state.PairLoss1(22), 70.0f);
    EXPECT_EQ(state.PairLoss2(39), 70.0f);
    // With no line to show, even the header and its rule are left out.
    EXPECT_TRUE(view.list.empty());
    EXPECT_EQ(view.notes.back(),
              "The path Ceiling Reflection has been analyzed.  This path is not applicable or the "
              "attenuation is greater than 69 dB.");
    EXPECT_EQ(view.count("spectrum cleared"), 1);
}

TEST_F(RunTest, ErrorTextShowsOneMessageAndSkipsThePairWithoutPause) {
    // The fifth argument is the error text. It makes the engine discard the losses and
    // descriptions given beside it, although the procedure did return them.
    script[4] = scripted(20.0f, 21.0f, "Ceiling then floor", "Over", "Division by zero occurred in Module PathLoss0910");
    script[0] = scripted(30.0f, 31.0f, "a", "b");
    auto e = engine();
    ASSERT_TRUE(runAll(e, /*slow=*/true));

    ASSERT_EQ(ui.messages.shown.size(), 1u);
    const ShownBox &box = ui.messages.shown[0];
    // The engine appends the numbers of both paths to the procedure's text; for entry 4 they are 9
    // and 10.
    EXPECT_EQ(box.text, "Division by zero occurred in Module PathLoss0910 Paths 9 10 will be skipped.");
    EXPECT_EQ(box.title, "");
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // A failed pair is treated like one that does not exist: both paths get 70 dB and the run goes
    // on.
    EXPECT_EQ(state.PathSpeechLoss(9), 70.0f);
    EXPECT_EQ(state.PathSpeechLoss(10), 70.0f);
    for (const auto &line : view.list) EXPECT_EQ(line.find("Ceiling then floor"), std::string::npos);
    // 22 pairs ran without error: one second each, none for the failed pair.
    EXPECT_NEAR(ui.clock.now, 22.0, 22 * 0.02);
}

TEST_F(RunTest, SlowModePausesOnlyAfterAnalysedPairs) {
    struct Case {
        bool slow;
        int existing;
    };
    for (const Case &c : {Case{true, 23}, Case{true, 7}, Case{false, 23}}) {
        SCOPED_TRACE(c.existing);
        // The clock is shared by all cases and would otherwise carry the earlier pauses along.
        ui.clock.now = 0;
        exists.fill(false);
        for (int i = 0; i < c.existing; ++i) exists[static_cast<size_t>(i)] = true;
        auto e = engine();
        ASSERT_TRUE(runAll(e, c.slow));
        const double expected = c.slow ? c.existing : 0.0;
        // Each pause may be off by 0.02 s, so 7 pairs may differ from 7 s by 0.14.
        EXPECT_NEAR(ui.clock.now, expected, c.existing * 0.02);
    }
}

TEST_F(RunTest, EnergySumAddsEveryPathSkippedOnesIncluded) {
    exists.fill(false);
    exists[0] = true;
    script[0] = scripted(40.0f, 50.0f, "a", "b");
    // A marker in a band outside the analysed range, to show that the sum leaves it untouched.
    program.temp.TempModelAttenuation(14) = 5.0f;
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    // A loss of L dB counts as the energy 10^(-L/10). The pair gives 1e-4 and 1e-5, and the other
    // 44 paths give 1e-7 each at 70 dB, together 1.144e-4 or about 39.42 dB. Without the skipped
    // paths it would be 39.59.
    const double sum = std::pow(10.0, -4.0) + std::pow(10.0, -5.0) + 44 * std::pow(10.0, -7.0);
    const double expected = 10.0 * std::log10(1.0 / sum);
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        EXPECT_NEAR(program.temp.TempModelAttenuation(b), expected, 1e-3) << b;
    EXPECT_EQ(program.temp.TempModelAttenuation(14), 5.0f);  // outside the analysed bands
    const Single overall = SpeechWeightedLoss(program.constants, program.temp.TempModelAttenuation);
    EXPECT_EQ(state.OverallSpeechLoss, overall);
    // Nearbyint settles halves to the even number, as the captions do; lround then merely turns
    // the whole value into an integer.
    EXPECT_EQ(view.overall, std::to_string(std::lround(std::nearbyint(overall))) + " dB");
}

TEST_F(RunTest, FullRunRatesTheOverallSpectrum) {
    for (auto &s : script) s = scripted(40.0f, 40.0f, "p", "q");
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    // 46 paths of 40 dB: 40 - 10 log 46 = 23.37 dB in every band.
    const BandSpectrum &a = program.temp.TempModelAttenuation;
    EXPECT_NEAR(a(30), 23.372f, 1e-3);
    // The loss is kept in tenths of a decibel with the rest cut off: 23.37 gives 233, where
    // rounding would give 234.
    EXPECT_EQ(program.temp.TempModelSpeechLoss, 233);
    BandSpectrum flatOverall = RunFixture::flat(0.0f);
    // The rating is worked out again from a spectrum that holds the computed level in the analysed
    // bands and 0 elsewhere, then compared with the stored one.
    flatOverall.fill(kFirstAnalysisBand, kLastAnalysisBand, a(30));
    const int16_t nic = CalcContourRating(26, 33, 4, 16, flatOverall);
    EXPECT_EQ(program.temp.TempModelNIC, nic);
    EXPECT_EQ(view.nic, std::to_string(nic));
    EXPECT_EQ(view.overall, "23 dB");
}

TEST_F(RunTest, PairLossCaptionsRoundHalvesToEvenAndShowNotApplicableFromSeventy) {
    struct Case {
        float flatLoss;
        std::string caption;
    };
    // The second decimal is dropped first: 42.55 becomes 42.5 and goes to the even 42, 43.55
    // becomes 43.5 and goes to 44. A loss of 69.67 still shows as 70 dB because the limit is
    // tested on the unrounded value, and a negative loss shows as 0.
    const Case cases[] = {{42.55f, "42 dB"}, {43.55f, "44 dB"}, {69.67f, "70 dB"},
                          {75.0f, "N/A"},    {-4.0f, "0 dB"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flatLoss);
        script[0] = scripted(c.flatLoss, 30.0f, "a", "b");
        auto e = engine();
        ASSERT_TRUE(e.run(origins, PathRunRequest{1, 1, true, false}));
        EXPECT_EQ(view.tl, c.caption);
        // The second path keeps its 30 dB throughout, so a mix-up of the two captions would be
        // noticed.
        EXPECT_EQ(view.diff, "30 dB");
    }
}

TEST_F(RunTest, OverallOfSeventyOrMoreLeavesTheOverallCaptionEmpty) {
    script[0] = scripted(90.0f, 90.0f, "a", "b");
    auto e = engine();
    ASSERT_TRUE(e.run(origins, PathRunRequest{1, 1, true, false}));
    // Two paths of 90 dB sum to about 87, which is then limited to 70.
    EXPECT_EQ(state.OverallSpeechLoss, 70.0f);
    // Unlike the pair captions, which turn to N/A at this limit, the overall one stays blank.
    EXPECT_EQ(view.overall, "");
}

TEST_F(RunTest, LightFixtureHitMarksTheDescriptionsOfMarkedPairsOnly) {
    // The last argument reports a hit on a light fixture. Path 4 has no text, so the mark can be
    // seen on path 3 alone.
    script[1] = scripted(30.0f, 31.0f, "Ceiling", "", "", true);            // pair 3/4: marked
    script[6] = scripted(32.0f, 33.0f, "Side ceiling", "Side over", "", true);  // pair 13/14: never
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    EXPECT_TRUE(program.temp.TempLightInPath);
    // The next checks read index 2 and start an iterator at 3, so the list must reach that far.
    ASSERT_GE(view.list.size(), 3u);
    // The note about the fixture comes right after the header and its rule and pushes the paths
    // down by one line.
    EXPECT_EQ(view.list[2], kLightFixtureNote);
    std::vector<std::string> expectedLines = {
        PathListLine(3, swl(program, 30.0f), "# Ceiling"),
        PathListLine(13, swl(program, 32.0f), "Side ceiling"),
        PathListLine(14, swl(program, 33.0f), "Side over")};
    EXPECT_EQ(std::vector<std::string>(view.list.begin() + 3, view.list.end()), expectedLines);

    // Pairs redrawn from the path list leave the overall result's flag alone, whether their
    // own reflection misses the fixture or another pair is shown.
    script[1].lightHit = false;
    for (Integer pair : {Integer(3), Integer(5)}) {
        ASSERT_TRUE(e.run(origins, PathRunRequest{pair, pair, false, false}));
        EXPECT_TRUE(program.temp.TempLightInPath) << pair;
    }
    // A new full run decides it afresh.
    ASSERT_TRUE(runAll(e));
    // Entry 6 still reports a hit here, which shows that a pair without the mark cannot set the
    // flag.
    EXPECT_FALSE(program.temp.TempLightInPath);
}

TEST_F(RunTest, OneChosenPairReplacesTheTotalsButNotTheRatings) {
    for (auto &s : script) s = scripted(40.0f, 40.0f, "p", "q");
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    // Taken from the full run, because a run over one pair must leave both ratings as they are.
    const Integer speech = program.temp.TempModelSpeechLoss, nic = program.temp.TempModelNIC;

    script[1] = scripted(30.0f, 30.0f, "c", "d");
    ASSERT_TRUE(e.run(origins, PathRunRequest{3, 3, true, false}));
    EXPECT_EQ(program.temp.TempModelSpeechLoss, speech);
    EXPECT_EQ(program.temp.TempModelNIC, nic);
    // The new total holds just the two paths of the pair: 30 - 10 log 2 = 26.99 dB.
    EXPECT_NEAR(program.temp.TempModelAttenuation(25), 30.0 - 10 * std::log10(2.0), 1e-3);
    EXPECT_EQ(state.PathSpeechLoss(1), 0.0f);  // cleared by the new total
    // The caption is cleared although the stored rating stays, since that rating does not describe
    // the pair now shown.
    EXPECT_EQ(view.nic, "");
    EXPECT_EQ(view.notes.back(), "The path Ceiling Reflection has been analyzed.");
    EXPECT_EQ(state.SpectrumShown, 1);
    EXPECT_EQ(view.list.size(), 4u);  // header, rule and the pair's two lines
}

TEST_F(RunTest, ListClickRedrawsOnePairAndKeepsTheOverall) {
    for (auto &s : script) s = scripted(40.0f, 40.0f, "p", "q");
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    // Copies of everything the redraw must leave alone; they are compared after it.
    const auto list = view.list;
    const BandSpectrum overall = program.temp.TempModelAttenuation;
    const Single overallLoss = state.OverallSpeechLoss;
    const Integer critical = program.temp.TempCriticalPath;

    // Changed after the full run, so the redraw gives a new loss and an engine that wrongly
    // updated the overall would be caught.
    script[2] = scripted(20.0f, 21.0f, "p", "q");
    // The third value is false for a redraw from the list; true would clear the list and begin a
    // new total.
    ASSERT_TRUE(e.run(origins, PathRunRequest{5, 5, false, false}));
    EXPECT_EQ(view.list, list);
    EXPECT_EQ(program.temp.TempModelAttenuation, overall);
    EXPECT_EQ(state.OverallSpeechLoss, overallLoss);
    EXPECT_EQ(program.temp.TempCriticalPath, critical);
    EXPECT_EQ(state.PathSpeechLoss(5), swl(program, 20.0f));
    EXPECT_EQ(state.PathSpeechLoss(1), swl(program, 40.0f));
    EXPECT_EQ(view.tl, "20 dB");
    EXPECT_EQ(state.SpectrumShown, 1);
}

TEST_F(RunTest, EventsRunAfterTheRedrawAndAfterTheCaption) {
    exists.fill(false);
    exists[0] = true;
    auto e = engine();
    // Covers two pairs, 1/2 which exists and 3/4 which does not, so one run shows both sequences.
    ASSERT_TRUE(e.run(origins, PathRunRequest{1, 3, true, false}));
    // The first nine entries reach from the start of the run to the grid after the first pair.
    // Events come right after the redraw and again after the caption, so the screen can catch up
    // before the next step.
    const std::vector<std::string> head(view.log.begin(), view.log.begin() + 9);
    const std::vector<std::string> expected = {
        "busy", "list cleared", "losses |", "redraw", "events", "rays 1",
        "note Analyzing Direct Path.", "events", "grid"};
    EXPECT_EQ(head, expected);
    // The pair that does not exist: a redraw and one chance for events, no caption.
    const auto firstRedraw = std::find(view.log.begin(), view.log.end(), "redraw");
    const auto second = std::find(firstRedraw + 1, view.log.end(), "redraw");
    // Guards the range of five entries built from this position.
    ASSERT_NE(second, view.log.end());
    const std::vector<std::string> tail(second, second + 5);
    EXPECT_EQ(tail, (std::vector<std::string>{"redraw", "events", "rays 3", "spectrum cleared",
                                             "grid"}));
    EXPECT_EQ(view.log.back(), "idle");
}

TEST_F(RunTest, NoSecondRunStartsWhileOneIsInProgress) {
    auto e = engine();
    int refused = 0;
    // Handling events in the middle of a run can bring in another click. Here every such chance
    // tries a new full run, which has to return false at once instead of starting again inside the
    // first.
    view.onEvents = [&] {
        if (!e.run(origins, PathRunRequest{1, 45, true, false})) ++refused;
    };
    ASSERT_TRUE(runAll(e));
    EXPECT_EQ(refused, 46);  // two chances per pair, every one refused
    // One call for each pair, so no refused attempt got as far as a procedure.
    EXPECT_EQ(called.size(), 23u);
    EXPECT_FALSE(e.running());
}

TEST_F(RunTest, FailureOfTheRunKeepsTheResultsAndSaysWhy) {
    for (auto &s : script) s = scripted(40.0f, 40.0f, "p", "q");
    auto e = engine();
    ASSERT_TRUE(runAll(e));
    // Taken after a good run, so the failed one has something to put back.
    const TempDesignRecord before = program.temp;
    const PathRunState stateBefore = state;

    // A loss of -1000 dB means an energy of 10^100, while single precision ends near 3.4 x 10^38.
    // It sits in the fourth pair, so three pairs have already been worked through when the run
    // fails.
    script[3] = scripted(-1000.0f, 40.0f, "p", "q");  // an energy beyond single precision
    EXPECT_FALSE(runAll(e));
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, "Overflow occurred in AnalyzePaths.");
    EXPECT_EQ(ui.messages.shown[0].title, "Program Error");
    // The whole record is compared: nothing of the partly finished total may remain.
    EXPECT_EQ(program.temp, before);
    EXPECT_EQ(state.PathSpeechLoss, stateBefore.PathSpeechLoss);
    EXPECT_EQ(state.OverallSpeechLoss, stateBefore.OverallSpeechLoss);
    EXPECT_FALSE(e.running());
    // The busy state has to end on the failing way out too, or the view would stay locked.
    EXPECT_EQ(view.log.back(), "idle");
}

TEST(PathListLineTest, NumberInTwoDigitsAndTheShortestLoss) {
    struct Case {
        int path;
        float loss;
        std::string line;
    };
    // The path number is padded to two digits, while the loss is written as short as it goes and
    // is not aligned: 0.0 becomes 0, and 9.5 gets no extra blank.
    const Case cases[] = {{7, 42.3f, "07        42.3  Direct"},
                          {12, 0.0f, "12        0  Direct"},
                          {46, 69.9f, "46        69.9  Direct"},
                          {10, 9.5f, "10        9.5  Direct"}};
    for (const Case &c : cases) EXPECT_EQ(PathListLine(c.path, c.loss, "Direct"), c.line);
}

TEST(SortPathListTest, OrdersByRoundedLossAndKeepsPathOrderOnTies) {
    struct Case {
        std::vector<std::pair<int, float>> listed;  // path and loss
        std::vector<int> order;
    };
    // Sorting uses the loss rounded to whole decibels, halves to even. That puts 40.5 level with
    // 40.0 and keeps path 5 ahead of 6, while 41.5 counts as 42 and falls behind 41.0.
    const Case cases[] = {
        {{{1, 30.0f}, {2, 20.0f}, {3, 10.0f}}, {3, 2, 1}},
        {{{4, 20.4f}, {9, 19.6f}, {12, 20.0f}}, {4, 9, 12}},  // all round to 20
        {{{5, 40.5f}, {6, 40.0f}, {7, 41.5f}}, {5, 6, 7}},    // 40.5 rounds to 40, 41.5 to 42
        {{{8, 41.5f}, {9, 41.0f}}, {9, 8}},
        {{{20, 5.0f}}, {20}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        // New for each case, so the entries of one case cannot leak into the next.
        PathSpeechLosses losses;
        PathTexts entries;
        for (auto [p, l] : c.listed) {
            losses(p) = l;
            entries(p) = "line " + std::to_string(p);
        }
        entries(44) = "";  // empty entries are not listed
        std::vector<std::string> expected;
        for (int p : c.order) expected.push_back("line " + std::to_string(p));
        EXPECT_EQ(SortPathList(losses, entries), expected);
    }
}

}  // namespace
}  // namespace calyx::test
