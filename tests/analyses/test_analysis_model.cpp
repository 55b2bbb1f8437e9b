// The sound-attenuation window's model without a screen: activation, the enabling of the
// commands, the pair picker and the path list, comparisons, the level readout, the guards of a
// run in progress, and the commit or abandon on closing.

#include <gtest/gtest.h>

#include "analyses/AnalysisModel.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/WorkingCopy.h"
#include "support/RecordFill.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {
namespace {

// Each test gets its own fixture, so its program starts from analysedDesign(1) and the recorders
// for messages and main-window calls start fresh. Tests that loop over cases share one fixture
// across the passes, so they must reset whatever they compare exactly.
struct ModelTest : ::testing::Test {
    WindowFixture f;
    ModelTest() { f.program.design = analysedDesign(1); }
};

TEST_F(ModelTest, ActivationPreparesTheWindow) {
    struct Case {
        int design;
        std::string title, caption, furniture;
    };
    const Case cases[] = {
        {1, "", "SOUND ATTENUATION ANALYSIS FOR Acme Insurance  Current File: NONE", "Compare Furniture"},
        {2, "FLOOR2.DSG", "SOUND ATTENUATION ANALYSIS FOR Harbour Legal  Current File: FLOOR2.DSG",
         "Compare Walls"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.design);
        f.program.design = analysedDesign(c.design);
        f.program.design.DesignTitle = c.title;
        // The recorder lives in the shared fixture. Without this reset the second pass would still
        // see the first pass's call, and the exact comparison with one false would fail.
        f.ui.mainWindow.enabledCalls.clear();
        AnalysisModel m(f.program);
        EXPECT_FALSE(m.viewsReady());
        m.Activate();
        const AnalysisControls &k = m.controls();
        EXPECT_EQ(k.caption, c.caption);
        EXPECT_EQ(k.CmdFurn, c.furniture);
        EXPECT_EQ(k.LabNote,
                  "You may analyze one or all sound paths, or compare the effectiveness of ceiling "
                  "or furntiure products.");
        // The disjunction is false only when all four commands are off, so one assertion covers
        // them. A failure does not say which command was on.
        EXPECT_FALSE(k.CmdDone || k.CmdTLSave || k.CmdTLClear || k.CmdExcel);
        EXPECT_FALSE(k.ListPathOneVisible || k.FramCompareVisible || k.ChkSlow);
        EXPECT_TRUE(m.viewsReady());
        EXPECT_TRUE(m.exitWithoutSaving());
        EXPECT_EQ(f.ui.mainWindow.enabledCalls, std::vector<bool>{false});
        // The expected copy is made by BackupDesign into a fresh record. On the second pass the
        // program's working copy still holds the first design when Activate runs, so equality also
        // shows that nothing of it is left over.
        TempDesignRecord expected;
        BackupDesign(f.program.design, expected);
        EXPECT_EQ(f.program.temp, expected);
    }
}

TEST_F(ModelTest, AnalyzeAllPathsEnablesDoneAndTheStore) {
    AnalysisModel m(f.program);
    m.Activate();
    m.AnalyzeAllPaths();
    const AnalysisControls &k = m.controls();
    EXPECT_TRUE(k.CmdDone && k.CmdTLSave && k.CmdTLClear && k.CmdExcel && k.ListPathEnabled);
    EXPECT_TRUE(k.BoxLevel1.visible && k.BoxLevel2.visible);
    // This assertion stops the test, because the next check indexes the list and would read out of
    // bounds if it were empty.
    ASSERT_GE(k.ListPath.size(), 3u);
    EXPECT_EQ(k.ListPath[0], kPathListHeader);
    EXPECT_FALSE(k.DatNIC.empty());
    // Calling rfind with position 0 can match only at the very start, so a result of 0 means
    // "begins with". The name of the critical path that follows is left open.
    EXPECT_EQ(k.LabNote.rfind("ANALYSIS COMPLETED.  The critical path was: ", 0), 0u);
    // SpectrumShown is 0 before any analysis, 1 after a single pair and 2 after a full run. The
    // tests read it to tell which curves the graph holds.
    EXPECT_EQ(m.runState().SpectrumShown, 2);
}

TEST_F(ModelTest, AnalyzeOnePathOffersThePairsAndKeepsDoneOff) {
    AnalysisModel m(f.program);
    m.Activate();
    m.AnalyzeAllPaths();
    m.AnalyzeOnePath();
    // The controls are held by reference, so the checks further down see the state after each
    // later command. A copy would keep the state of this moment.
    const AnalysisControls &k = m.controls();
    EXPECT_FALSE(k.CmdDone);
    ASSERT_EQ(k.ListPathOne.size(), 23u);
    EXPECT_EQ(k.ListPathOne[0], f.program.constants.PathGroupName(1));
    EXPECT_EQ(k.ListPathOne[22], f.program.constants.PathGroupName(45));
    EXPECT_TRUE(k.ListPathOneVisible);

    m.PickOnePath(1);  // pair 3/4
    EXPECT_FALSE(k.ListPathOneVisible);
    EXPECT_FALSE(k.ListPathEnabled);
    EXPECT_FALSE(k.CmdDone);
    EXPECT_EQ(k.LabNote.rfind("The path Ceiling Reflection has been analyzed.", 0), 0u);
    EXPECT_EQ(k.DatNIC, "");
    EXPECT_EQ(m.runState().SpectrumShown, 1);
    EXPECT_TRUE(k.CmdTLSave);  // the store's commands keep their state

    // Choosing a single pair withdrew Done, and a new full run gives it back. The commit needs
    // results for all paths, not for one pair.
    m.AnalyzeAllPaths();
    EXPECT_TRUE(k.CmdDone);
}

// Before Activate the lists have nothing to act on, so both handlers must return without starting
// a run. The spectrum state stays 0 and the note stays empty.
TEST_F(ModelTest, ClicksInTheListsBeforeActivationDoNothing) {
    AnalysisModel m(f.program);
    m.PickOnePath(0);
    m.ClickPathList(0);
    EXPECT_EQ(m.runState().SpectrumShown, 0);
    EXPECT_EQ(m.controls().LabNote, "");
}

TEST_F(ModelTest, PathListClickAnalysesThePairOfTheLine) {
    AnalysisModel m(f.program);
    m.Activate();
    m.AnalyzeAllPaths();
    // The list and the note are copied, not referenced. The clicks below change the controls, and
    // a reference would only be compared with itself.
    const std::vector<std::string> list = m.controls().ListPath;
    const std::string note = m.controls().LabNote;
    // The heading runs nothing.
    m.ClickPathList(0);
    EXPECT_EQ(m.controls().LabNote, note);
    EXPECT_EQ(m.controls().ListPath, list);
    // Each listed line analyses its own pair: an even path the pair before it.
    int even = 0, odd = 0;
    for (size_t i = 2; i < list.size(); ++i) {
        // A line that opens with a parenthesis carries no path number, and std::stoi would throw
        // on it.
        if (list[i][0] == '(') continue;
        const int path = std::stoi(list[i].substr(0, 2));
        // The post-increment yields 0 the first time, so the first even and the first odd path
        // line go on to be clicked and later ones are skipped. Both counters still count the
        // skipped lines.
        if ((path % 2 == 0 && even++) || (path % 2 == 1 && odd++)) continue;
        SCOPED_TRACE(list[i]);
        m.ClickPathList(static_cast<int>(i));
        // A pair is named by its odd path: path 8 belongs to pair 7, and path 7 is already the
        // name of its own pair.
        const int pair = path % 2 == 0 ? path - 1 : path;
        EXPECT_EQ(m.controls().LabNote.rfind("The path " + f.program.constants.PathGroupName(pair) +
                                                 " has been analyzed.",
                                             0),
                  0u);
        EXPECT_EQ(m.controls().ListPath, list);
        EXPECT_EQ(m.controls().DatNIC, "");
        EXPECT_TRUE(m.controls().CmdDone);  // a list click does not take the commit away
    }
    // The counters include the lines skipped above, so this asks for at least two path lines in
    // the list, which keeps the loop from passing without having checked anything.
    EXPECT_GT(even + odd, 1);
}

TEST_F(ModelTest, ComparisonListsProductsAndTakesDoneAway) {
    AnalysisModel m(f.program);
    m.Activate();
    m.AnalyzeAllPaths();
    m.CompareCeilings();
    const AnalysisControls &k = m.controls();
    EXPECT_FALSE(k.CmdDone);
    EXPECT_TRUE(k.CmdTLSave);
    EXPECT_TRUE(k.FramCompareVisible);
    EXPECT_EQ(k.FramCompare, "Comparison of Ceilings");
    // The comparison lists one line per product in the ceiling database.
    EXPECT_EQ(static_cast<int>(k.ListCompare.size()), f.program.databases.CeilingDB.CeilDBCount);
    // A comparison empties the results of the full run: the path list, the overall figure and the
    // level label all go, which is in keeping with Done being withdrawn.
    EXPECT_TRUE(k.ListPath.empty());
    EXPECT_EQ(k.DatOverall, "");
    EXPECT_FALSE(k.BoxLevel1.visible);
    // The second comparison starts while the first is still open. It takes over the same frame, so
    // only the heading needs to change.
    m.CompareFurniture();
    EXPECT_EQ(k.FramCompare, "Comparison of Furniture Panels");
    m.CloseComparison();
    EXPECT_FALSE(k.FramCompareVisible);
}

TEST_F(ModelTest, DoneCommitsTheResultsAndAsksToSave) {
    // The field closes is what Unload must return, and written tells whether the design file must
    // have content afterwards.
    struct Case {
        std::string title;
        std::vector<MsgAnswer> answers;
        bool closes, written;
    };
    // An untitled design is committed without a question. For a titled one, Yes and No both close
    // and differ only in the file, while Cancel keeps the window open without undoing the commit.
    const Case cases[] = {
        {"", {}, true, false},
        {"FLOOR1.DSG", {MsgAnswer::Yes}, true, true},
        {"FLOOR1.DSG", {MsgAnswer::No}, true, false},
        {"FLOOR1.DSG", {MsgAnswer::Cancel}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.answers.size()));
        f.program.design = analysedDesign(1);
        f.program.design.DesignTitle = c.title;
        f.program.design.DesignPath = f.folder.file("FLOOR1.DSG");
        // The file is emptied before each case, so content found later must come from this case's
        // save. Otherwise the output of the Yes case would still be there for the No case.
        f.folder.write("FLOOR1.DSG", "");
        f.ui.messages.shown.clear();
        f.ui.messages.answers.assign(c.answers.begin(), c.answers.end());
        f.ui.mainWindow.enabledCalls.clear();
        AnalysisModel m(f.program);
        m.Activate();
        m.AnalyzeAllPaths();
        // The results are copied before Done, so the check compares the record with what the run
        // produced, whatever closing does to the working copy.
        const TempDesignRecord results = f.program.temp;
        // Done and Unload are separate steps, and the test plays the window's part by calling
        // both. The return value of Unload says whether the window may close.
        m.Done();
        EXPECT_EQ(m.Unload(), c.closes);
        // Committed and at step 3 whatever the answer, also when the window stays open.
        EXPECT_EQ(f.program.design.ModelingStep, 3);
        EXPECT_EQ(f.program.design.ModelAttenuation, results.TempModelAttenuation);
        EXPECT_EQ(f.program.design.ModelNIC, results.TempModelNIC);
        EXPECT_EQ(f.program.design.CriticalPath, results.TempCriticalPath);
        if (c.title.empty()) {
            EXPECT_TRUE(f.ui.messages.shown.empty());
        } else {
            ASSERT_EQ(f.ui.messages.shown.size(), 1u);
            EXPECT_EQ(f.ui.messages.shown[0].text, "Save results to FLOOR1.DSG?");
            EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
            EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(!f.folder.read("FLOOR1.DSG").empty(), c.written);
        // Activate disabled the main window. If the closing is refused, the last recorded call
        // must still be a disabling one, otherwise the main window would be usable beside the open
        // analysis.
        EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), c.closes ? true : false);
    }
}

TEST_F(ModelTest, CancelCommitsNothing) {
    // Both answers must leave the record as it was. They differ only in whether the window closes.
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        f.program.design = analysedDesign(1);
        const DesignRecord before = f.program.design;
        f.ui.messages.shown.clear();
        f.ui.messages.answers = {answer};
        AnalysisModel m(f.program);
        m.Activate();
        m.AnalyzeAllPaths();
        // The comparison comes before Cancel on purpose: it works through the listed ceilings, and
        // the record must still hold the chosen ceiling's values when it is over.
        m.CompareCeilings();
        m.Cancel();
        EXPECT_EQ(m.Unload(), answer == MsgAnswer::Ok);
        ASSERT_EQ(f.ui.messages.shown.size(), 1u);
        EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving analysis data?");
        EXPECT_EQ(f.ui.messages.shown[0].title, "No Change");
        EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
        // The chosen ceiling's spectra, not the last listed ceiling's.
        expectSameRecord(f.program.design, before);
    }
}

TEST_F(ModelTest, LevelReadoutFollowsWhatTheGraphShows) {
    AnalysisModel m(f.program);
    m.Activate();
    const AnalysisControls &k = m.controls();
    m.SpectrumMouseMove(30.2);
    EXPECT_EQ(k.BoxLevel1.caption, "");
    EXPECT_EQ(k.BoxLevel2.caption, "");

    m.AnalyzeAllPaths();
    // This refers to the working copy that the run has just filled. The spectrum is indexed by
    // band number, not from zero.
    const BandSpectrum &overall = f.program.temp.TempModelAttenuation;
    // The mouse position is rounded to the nearest band, so 29.6 reads band 30.
    m.SpectrumMouseMove(29.6);  // band 30
    EXPECT_EQ(k.BoxLevel2.caption, std::to_string(long(std::nearbyint(overall(30)))));
    EXPECT_EQ(k.BoxLevel1.caption, "");
    EXPECT_EQ(k.BoxLevel2.left, 30);
    // The label stands a fixed distance of 60 × 192 / 1752, about 6.58, above the level on the
    // graph's scale. A level of 40 puts its top at about 46.58.
    EXPECT_NEAR(k.BoxLevel2.top, overall(30) + 60.0 * 192 / 1752, 1e-6);
    EXPECT_EQ(k.BoxLevel2.color, (Rgb{255, 255, 0}));
    // The last two bands put the labels at band 37.
    m.SpectrumMouseMove(38.9);
    // The label's place and its reading are separate: 38.9 rounds to band 39 and that level is
    // shown, but the label stays at 37.
    EXPECT_EQ(k.BoxLevel2.left, 37);
    EXPECT_EQ(k.BoxLevel2.caption, std::to_string(long(std::nearbyint(overall(39)))));
    // Outside the bands nothing is read.
    m.SpectrumMouseMove(21.2);
    EXPECT_EQ(k.BoxLevel2.caption, "");
    m.SpectrumMouseMove(39.6);
    EXPECT_EQ(k.BoxLevel2.caption, "");

    m.AnalyzeOnePath();
    m.PickOnePath(0);
    const PathRunState &run = m.runState();
    m.SpectrumMouseMove(25);
    EXPECT_EQ(k.BoxLevel1.caption, std::to_string(long(std::nearbyint(run.PairLoss1(25)))));
    // The top is held at 60, the upper edge of the graph. A loss of 72 would put the label at 60,
    // while a loss of 45 puts it at 45.
    EXPECT_EQ(k.BoxLevel1.top, std::min<double>(run.PairLoss1(25), 60.0));
    EXPECT_EQ(k.BoxLevel2.color, (Rgb{0, 255, 255}));
    // Moving the mouse over the window outside the graph clears both readings.
    m.WindowMouseMove();
    EXPECT_EQ(k.BoxLevel1.caption, "");
    EXPECT_EQ(k.BoxLevel2.caption, "");
}

// A design whose position does not fit the working copy's 16 bits: the working copy still
// holds what it held, so nothing is analysed and nothing can be committed.
TEST_F(ModelTest, DesignThatDoesNotFitTheWorkingCopyIsNeitherAnalysedNorCommitted) {
    // The largest signed 16-bit value is 32767, so 40000 fits the design record but not the
    // working copy.
    f.program.design.TalkerX = 40000;
    const DesignRecord before = f.program.design;
    // Copied before Activate, so the later comparison shows that neither the failed backup nor the
    // refused commands touched the working copy.
    const TempDesignRecord temp = f.program.temp;
    AnalysisModel m(f.program);
    m.Activate();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Overflow occurred in BackupDesign.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Program Error");
    EXPECT_FALSE(m.usable());
    m.AnalyzeAllPaths();
    m.CompareCeilings();
    EXPECT_FALSE(m.controls().CmdDone);
    EXPECT_FALSE(m.controls().FramCompareVisible);
    EXPECT_EQ(f.program.temp, temp);
    f.ui.messages.answers = {MsgAnswer::Ok};
    m.Done();  // not offered: the window leaves as Cancel does
    EXPECT_TRUE(m.Unload());
    // The overflow message from Activate is still first in the list, so the question is looked for
    // at the end.
    EXPECT_EQ(f.ui.messages.shown.back().text, "Ok to exit without saving analysis data?");
    expectSameRecord(f.program.design, before);
}

// Events let in during a run may ask for another command: none of them starts.
struct ReentrantHost : AnalysisHost {
    // The model takes the host in its constructor, so the host has to exist first and gets this
    // pointer afterwards. It must be set before a run, because letEventsRun uses it without a
    // check.
    AnalysisModel *model = nullptr;
    int calls = 0;
    void letEventsRun() override {
        ++calls;
        // If this nested run were let in, it would call letEventsRun again and recurse without
        // end.
        model->AnalyzeAllPaths();
        model->CompareCeilings();
        model->PickOnePath(2);
        model->ClickPathList(3);
        model->SaveToTLFile();
        model->CreateExcelFile();
    }
};

TEST_F(ModelTest, NothingElseRunsWhileARunIsInProgress) {
    ReentrantHost host;
    AnalysisModel m(f.program, &host);
    host.model = &m;
    m.Activate();
    m.AnalyzeAllPaths();
    // More than 23 calls means the events were let in more often than there are pairs, so the
    // blocked commands were really tried in the course of the run.
    EXPECT_GT(host.calls, 23);
    EXPECT_FALSE(m.controls().FramCompareVisible);
    EXPECT_TRUE(m.controls().CmdDone);
    EXPECT_EQ(m.controls().LabNote.rfind("ANALYSIS COMPLETED.", 0), 0u);
    // The missing file and the empty document list show that the requests to save and to export
    // were dropped, not put off until the run ended.
    EXPECT_FALSE(f.folder.exists("TLDATA.DAT"));
    EXPECT_TRUE(f.ui.documents.opened.empty());
    // The guard must be released when the run ends, or the window would refuse its commands from
    // then on.
    EXPECT_FALSE(m.running());
}

TEST_F(ModelTest, TLWordNamesTheSeparatingElement) {
    struct Case {
        Integer separating;
        bool clearPanels;
        Long height;
        Single crossing;
        std::string word;
    };
    // The wall is decided first: in the first row the crossing at 30 is well below the top, yet 60
    // against a height of 60 makes it a wall. With a height of 61 the crossing decides: 59.9 is
    // below 60 and gives the furniture panel, while 60.0 gives the clear panel, or no word if
    // there are none.
    const Case cases[] = {
        {60, false, 60, 30.0f, "through the dividing wall"},  // at least the height: a wall
        {60, true, 61, 59.9f, "through the dividing furniture panel"},
        {60, true, 61, 60.0f, "through the dividing clear panel"},  // not below the top
        {60, false, 61, 60.0f, "through the dividing "},
    };
    for (const Case &c : cases) {
        f.program.design.SeparatingPanelHeight = c.separating;
        f.program.design.ClearPanels = c.clearPanels;
        // The model is const and has not been activated, so the word depends only on the design
        // and the two arguments.
        const AnalysisModel m(f.program);
        EXPECT_EQ(m.TLWord(c.height, c.crossing), c.word) << c.height << " " << c.crossing;
    }
}

TEST_F(ModelTest, CreateTempVariablesCopiesThePositionsAndTheTalkersFacingOnly) {
    DesignRecord &d = f.program.design;
    // The values are all different, so two fields swapped in the copy would show up in the
    // comparison.
    d.TalkerGrilleX = 11, d.TalkerGrilleY = 12, d.ListenerGrilleX = 13, d.ListenerGrilleY = 14;
    d.LightX = -15, d.LightY = 16;
    d.TalkerX = 17, d.TalkerY = 18, d.TalkerHeight = 19;
    d.ListenerX = 20, d.ListenerY = 21, d.ListenerHeight = 22;
    d.TalkerFacing = 3, d.ListenerFacing = 4;
    TempDesignRecord &t = f.program.temp;
    // Starting from an empty record lets the full comparison below also catch a field that should
    // not have been written.
    t = TempDesignRecord{};
    // The marker 7 differs from the design's 4, so it survives only if the field is left alone.
    t.TempListenerFacing = 7;
    AnalysisModel m(f.program);
    m.CreateTempVariables();

    TempDesignRecord expected;
    expected.TempTalkerGrilleX = 11, expected.TempTalkerGrilleY = 12;
    expected.TempListenerGrilleX = 13, expected.TempListenerGrilleY = 14;
    expected.TempLightX = -15, expected.TempLightY = 16;
    expected.TempTalkerX = 17, expected.TempTalkerY = 18, expected.TempTalkerHeight = 19;
    expected.TempListenerX = 20, expected.TempListenerY = 21, expected.TempListenerHeight = 22;
    expected.TempTalkerFacing = 3;
    expected.TempListenerFacing = 7;  // the listener's facing is not copied
    EXPECT_EQ(t, expected);

    d.ListenerX = 40000;  // beyond a 16-bit whole number
    // Called directly, the overflow comes out as a Fault. Activate instead turns a failing backup
    // into a message for the user.
    EXPECT_THROW(m.CreateTempVariables(), Fault);
}

}  // namespace
}  // namespace calyx::test
