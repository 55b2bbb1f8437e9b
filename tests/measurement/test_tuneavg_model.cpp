// The measurement window's model in its four modes: activation from the working copy, Done,
// Cancel and closing, Store and Recall of SOURCE.DAT, Calculate NIC, and the file imports.

#include <gtest/gtest.h>

#include "MeasurementFixtures.h"
#include "MeasurementRig.h"
#include "core/BandUtils.h"
#include "core/Formats.h"
#include "core/SpectrumFiles.h"
#include "metrics/Contour.h"
#include "metrics/SpeechWeighted.h"

namespace calyx {
namespace {

using test::MeasurementRig;
using M = MeasurementMode;

// Fills tests 1..count of a spectrum set with level + test at every band.
void fillTests(TestSpectra &tests, int count, float level) {
    // Test t gets level + 10 (t - 1) in each band. Starting from 40, five tests hold 40, 50, 60,
    // 70 and 80, so a value tells which test it came from.
    for (int t = 1; t <= count; ++t)
        for (int b = 22; b <= 39; ++b) tests(t)(b) = level + static_cast<float>(t - 1) * 10.0f;
}

// Slots run from 1 to 18 for bands 22 to 39, so slot 18 is 8000 Hz. The result is the cell's text,
// with which the tests also check the number format.
std::string cell(const TuneAvgModel &m, int test, int slot) {
    return m.grid.Test1(MeasurementGrid::TestCellIndex(test, slot));
}

// Opens each mode on an empty design. Store, Calculate NIC, Done and Clear have nothing to work on
// yet, so they are hidden or disabled, and one empty test column is shown.
TEST(MeasurementWindowModel, EachModeOpensWithItsCaptionButtonsAndPrompt) {
    struct Case {
        M mode;
        const char *caption, *prompt;
        bool recall;
    } cases[] = {
        {M::OfficeSource, "Office Test Source Spectra", "Enter test source data manually or download them.", true},
        {M::OfficeReceived, "Office Received Spectra", "Enter office received data manually or download them.", false},
        {M::NICSource, "NIC Source Spectra", "Enter NIC source side data manually or download them.", false},
        {M::NICReceived, "NIC Received Spectra", "Enter NIC received side data manually or download them.", false},
    };
    for (const auto &k : cases) {
        MeasurementRig rig(k.mode);
        const TuneAvgModel &m = rig.open();
        EXPECT_EQ(m.caption, k.caption);
        EXPECT_EQ(m.grid.LabNote, k.prompt);
        EXPECT_EQ(m.CmdRecall.visible, k.recall) << k.caption;
        EXPECT_FALSE(m.CmdStore.visible);
        EXPECT_FALSE(m.CmdSTC.visible);
        EXPECT_FALSE(m.CmdDone.enabled);
        EXPECT_FALSE(m.grid.clearEnabled);
        EXPECT_EQ(m.grid.TestCount, 1);
        EXPECT_TRUE(m.grid.columnVisible(1));
        EXPECT_FALSE(m.grid.columnVisible(2));
        EXPECT_TRUE(m.grid.GridReady);
        EXPECT_TRUE(m.portReady());
        EXPECT_TRUE(rig.ui.messages.shown.empty());
        // The grid and the window each keep a focus request of their own. Without data the grid
        // makes the request and the window's stays empty, so the two do not compete for the
        // cursor.
        EXPECT_EQ(m.grid.focus, (FocusRequest{"Test1", 1})) << k.caption << ": the cursor waits in the first cell";
        EXPECT_EQ(m.focus, FocusRequest{}) << k.caption;
    }
}

// The window opens without data with the cursor in the first cell and the mode's prompt in the
// note: the cursor arriving there (as the window shows, and again as it becomes active) keeps
// the prompt; once the user has left a cell, coming back to the empty first cell gives its own
// hint.
TEST(MeasurementWindowModel, WithoutDataTheFirstCellKeepsTheModesPromptUntilTheUserLeavesIt) {
    // One source and one received mode are enough to show that the prompt kept is the one of the
    // mode and not a fixed text.
    for (M mode : {M::OfficeSource, M::OfficeReceived}) {
        MeasurementRig rig(mode);
        TuneAvgModel &m = rig.open();
        const std::string prompt = m.grid.LabNote;
        m.grid.cellGotFocus(1);
        m.grid.cellGotFocus(1);
        EXPECT_EQ(m.grid.LabNote, prompt);
        EXPECT_EQ(m.grid.CurrentTest, 1);
        // Leaving the empty cell counts as an entry out of range, and the note about it replaces
        // the prompt.
        m.grid.cellLostFocus(1);
        EXPECT_EQ(m.grid.LabNote, "The sound level at 160 Hz was out of range (1 to 99). Reenter.");
        m.grid.cellGotFocus(1);
        EXPECT_EQ(m.grid.LabNote, "Enter data manually or dowmload them.");

        // Opened again (another window was active meanwhile): the prompt again.
        m.Activate();
        m.grid.cellGotFocus(1);
        // Activation starts the rule afresh: the arrival in the first cell counts as the opening
        // again, although the user had left a cell before.
        EXPECT_EQ(m.grid.LabNote, prompt);
    }
}

TEST(MeasurementWindowModel, StoredSpectraOpenAsWholeNumbersWithTheModesAverage) {
    // The same two levels average by energy in the test-source mode and arithmetically in
    // the office received mode.
    for (M mode : {M::OfficeSource, M::OfficeReceived}) {
        // The levels 60.4 and 70.4 appear as 60 and 70, and the averages are taken from those
        // whole numbers: 67.4 by energy and 65.0 arithmetically. The unrounded levels would give
        // 67.8 and 65.4.
        MeasurementRig rig(mode);
        TempDesignRecord &t = rig.program.temp;
        // A reference into the design, so filling it is the same as having stored tests there.
        TestSpectra &tests = mode == M::OfficeSource ? rig.program.design.SourceTest : rig.program.design.ReceivedTest;
        fillTests(tests, 2, 60.4f);
        (mode == M::OfficeSource ? rig.program.design.SourceTestCount : rig.program.design.ReceivedTestCount) = 2;
        const TuneAvgModel &m = rig.open();
        EXPECT_EQ(m.grid.TestCount, 2);
        EXPECT_EQ(cell(m, 1, 1), "60");
        EXPECT_EQ(cell(m, 2, 18), "70");
        const bool received = mode == M::OfficeReceived;
        EXPECT_EQ(m.grid.LabAvg(1), received ? "65.0" : "67.4");
        const BandSpectrum &avg = received ? t.TempReceivedAvg : t.TempSourceAvg;
        EXPECT_FLOAT_EQ(avg(22), received ? 65.0f : 67.4f) << "activation keeps the grid's averages";
        // The overall level is computed from the band averages in the working copy, so label and
        // data cannot drift apart unnoticed.
        EXPECT_EQ(m.grid.DatAvg, plainNumberText(CalcDBA(rig.program.constants, 22, 39, avg)));
        EXPECT_TRUE(m.grid.clearEnabled);
        // With stored data only the received mode enables Done and puts the focus on it. The
        // source mode shows Store instead and requests no focus.
        EXPECT_EQ(m.CmdDone.enabled, received);
        EXPECT_EQ(m.focus, (received ? FocusRequest{"CmdDone", 0} : FocusRequest{}));
        EXPECT_EQ(m.grid.focus, FocusRequest{}) << "with data the cursor is not put in the grid";
        EXPECT_EQ(m.CmdStore.visible, !received);
        EXPECT_EQ(m.grid.LabNote, received ? "Edit existing data manually, download over them, or exit."
                                           : "You may edit existing data manually, download over them, or exit.");
    }
}

// The count decides whether there is data, not the levels: three filled tests with a count of 0
// open as a single empty column.
TEST(MeasurementWindowModel, StoredSpectraWithoutATestCountOpenAsOneEmptyTest) {
    for (M mode : {M::OfficeReceived, M::NICReceived}) {
        MeasurementRig rig(mode);
        fillTests(mode == M::OfficeReceived ? rig.program.design.ReceivedTest : rig.program.design.NICReceivedTest, 3, 50);
        const TuneAvgModel &m = rig.open();
        EXPECT_EQ(m.grid.TestCount, 1);
        EXPECT_EQ(cell(m, 1, 1), "");
        // Without tests there is nothing to rate, so the NIC button stays hidden even in the NIC
        // received mode.
        EXPECT_FALSE(m.CmdSTC.visible);
    }
}

// Done writes the tests shown, their count and the progress step of the mode into the design. The
// office modes move MeasurementStep and the NIC modes NICStep; the other one stays at 0.
TEST(MeasurementWindowModel, DoneCommitsTheModesTestsCountAndStep) {
    struct Case { M mode; Integer measurementStep, nicStep; } cases[] = {
        {M::OfficeSource, 1, 0}, {M::OfficeReceived, 2, 0}, {M::NICSource, 0, 1}, {M::NICReceived, 0, 2},
    };
    for (const auto &k : cases) {
        MeasurementRig rig(k.mode);
        DesignRecord &d = rig.program.design;
        // Five stored tests of which the window keeps two.
        TestSpectra &stored = k.mode == M::OfficeSource ? d.SourceTest : k.mode == M::OfficeReceived ? d.ReceivedTest
                              : k.mode == M::NICSource ? d.NICSourceTest : d.NICReceivedTest;
        fillTests(stored, 5, 40);
        // The four counts all start at 5, so the 2 found later must have been written by Done.
        d.SourceTestCount = d.ReceivedTestCount = d.NICSourceTestCount = d.NICReceivedTestCount = 5;
        // A source average of 80 dB gives the office received mode something to subtract from. It
        // is filled in the other modes as well, to show that they leave the attenuation at 0.
        for (int b = 22; b <= 39; ++b) d.SourceAvg(b) = 80;
        TuneAvgModel &m = rig.open();
        // Clicking a heading removes that test. Going from the last to the third leaves tests 1
        // and 2 with their own numbers.
        m.grid.testHeadClick(5);
        m.grid.testHeadClick(4);
        m.grid.testHeadClick(3);
        // Cell 1 is test 1 at 160 Hz. The second decimal is there to show the rounding at commit.
        m.grid.Test1(1) = "47.26";
        // Setting the text does not fire the events of typing, so the average of the changed band
        // is asked for here.
        m.grid.BandAverage(2, 1);
        m.CmdDone_Click();
        // Done prepares the closing, and QueryUnload says whether the window may go. The design is
        // examined after both have run.
        ASSERT_TRUE(m.QueryUnload());
        EXPECT_FLOAT_EQ(stored(1)(22), 47.3f) << "values are rounded to 0.1 dB";
        EXPECT_FLOAT_EQ(stored(2)(39), 50.0f);
        // Only the count shrinks. Tests 3 to 5 keep their levels in the record, which is why
        // readers must go by the count.
        EXPECT_FLOAT_EQ(stored(3)(22), 60.0f) << "tests beyond the count stay";
        EXPECT_FLOAT_EQ(stored(5)(22), 80.0f);
        const Integer count = k.mode == M::OfficeSource ? d.SourceTestCount : k.mode == M::OfficeReceived
                              ? d.ReceivedTestCount : k.mode == M::NICSource ? d.NICSourceTestCount : d.NICReceivedTestCount;
        EXPECT_EQ(count, 2);
        EXPECT_EQ(d.MeasurementStep, k.measurementStep);
        EXPECT_EQ(d.NICStep, k.nicStep);
        if (k.mode == M::OfficeReceived) {
            // Read back from the label, because the average of 47.3 and 50 is 48.65 and its
            // rounding belongs to the grid.
            const float avg = std::stof(m.grid.LabAvg(1));
            EXPECT_FLOAT_EQ(d.MeasAttenuation(22), 80.0f - avg) << "source average less received average";
            // At 8000 Hz the two tests are untouched: (40 + 50) / 2 = 45, which leaves 80 - 45 =
            // 35 dB.
            EXPECT_FLOAT_EQ(d.MeasAttenuation(39), 80.0f - 45.0f);
        } else {
            EXPECT_FLOAT_EQ(d.MeasAttenuation(22), 0.0f);
        }
        EXPECT_TRUE(rig.ui.messages.shown.empty()) << "no design file: no question";
    }
}

// Goes through a whole round: type, Done, open again. The count has to be committed along with the
// levels, since the opening goes by it.
TEST(MeasurementWindowModel, NicReceivedDataReopenAfterDone) {
    MeasurementRig rig(M::NICReceived);
    TuneAvgModel &m = rig.open();
    for (int t = 1; t <= 2; ++t) {
        // The window opens with one column, so the second has to be added before its cells are
        // filled.
        if (t == 2) m.grid.addTestClick();
        for (int s = 1; s <= 18; ++s) m.grid.Test1(MeasurementGrid::TestCellIndex(t, s)) = "55";
    }
    m.CmdDone_Click();
    ASSERT_TRUE(m.QueryUnload());
    EXPECT_EQ(rig.program.design.NICReceivedTestCount, 2);
    // From here on the test reads through the reference that the second opening returns.
    const TuneAvgModel &again = rig.open();
    EXPECT_EQ(again.grid.TestCount, 2);
    EXPECT_EQ(cell(again, 2, 18), "55");
    EXPECT_TRUE(again.CmdSTC.visible);
    EXPECT_TRUE(again.nicResultsVisible);
    // The results area is visible because there is data, but the rating is blank until it has been
    // calculated in this opening.
    EXPECT_EQ(again.DatSTC, "");
}

// The question at closing depends on the button used: Cancel asks about leaving without saving,
// Done about saving to the design's file. QueryUnload returns false to keep the window open.
TEST(MeasurementWindowModel, ClosingAsksAsTheWindowWasLeft) {
    // Cancel asks whether to leave without saving; Cancel there keeps the window open.
    MeasurementRig rig(M::OfficeSource);
    TuneAvgModel &m = rig.open();
    m.grid.Test1(1) = "50";
    // The prepared answers are used up in order, one for each box: the first refuses the closing
    // and the second allows it.
    rig.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    m.CmdCancel_Click();
    EXPECT_FALSE(m.QueryUnload());
    // A second attempt asks again rather than remembering the refusal.
    EXPECT_TRUE(m.QueryUnload());
    ASSERT_EQ(rig.ui.messages.shown.size(), 2u);
    EXPECT_EQ(rig.ui.messages.shown[0].text, "Ok to exit without saving changes?");
    EXPECT_EQ(rig.ui.messages.shown[0].title, "No Change");
    EXPECT_EQ(rig.ui.messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(rig.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_FLOAT_EQ(rig.program.design.SourceTest(1)(22), 0.0f) << "nothing committed";

    // With a design file, Done asks to save; Cancel keeps the window open with the results
    // committed, and closing again asks again.
    MeasurementRig saved(M::OfficeSource);
    // Having a title and a path is what makes Done ask. A design without a file closes without the
    // question.
    saved.program.design.DesignTitle = "OFFICE.DSG";
    saved.program.design.DesignPath = saved.folder.file("OFFICE.DSG");
    TuneAvgModel &w = saved.open();
    w.grid.Test1(1) = "50";
    w.CmdDone_Click();
    // The answers are set after the click on Done, because the question belongs to the closing.
    saved.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
    EXPECT_FALSE(w.QueryUnload());
    // The commit has already taken place when the question appears, so Cancel keeps the window
    // open but does not undo it.
    EXPECT_FLOAT_EQ(saved.program.design.SourceTest(1)(22), 50.0f);
    EXPECT_TRUE(w.QueryUnload());
    ASSERT_EQ(saved.ui.messages.count("Save results to OFFICE.DSG?", "Save to File"), 2);
    EXPECT_EQ(saved.ui.messages.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(saved.ui.messages.shown[0].icon, MsgIcon::Information);
    // The file is written on Yes.
    EXPECT_TRUE(saved.folder.exists("OFFICE.DSG"));
}

// Follows the calculation from the two sides to the two ratings, then shows that the results wait
// in the working copy and the model: Cancel drops them, and Done moves them into the design.
TEST(MeasurementWindowModel, CalculateNicRatesTheAttenuationAndCommitsItOnDone) {
    MeasurementRig rig(M::NICReceived);
    DesignRecord &d = rig.program.design;
    fillTests(d.NICSourceTest, 2, 90);  // energy average of 90 and 100 dB: 97.4
    d.NICSourceTestCount = 2;
    // Recognisable old results, so that an early or unwanted commit would be noticed.
    d.MeasNIC = 11;
    d.MeasSpeechLoss = 12;
    TuneAvgModel &m = rig.open();
    // Levels climb by 2 dB a slot, from 62 at 160 Hz to 94 at 6300 Hz, so the attenuation falls
    // steadily.
    for (int s = 1; s <= 18; ++s) m.grid.Test1(s) = formatNumber(60.0 + 2 * s, "#0");
    m.grid.Test1(18) = "99";  // above the source average: 0 dB attenuation there
    m.grid.averageAllBands(1);
    // Enter in the last cell ends the typing, and the focus moves on to the button that
    // calculates.
    m.grid.cellEnter(18);
    EXPECT_TRUE(m.CmdSTC.visible);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdSTC", 0}));
    m.CmdSTC_Click();

    const TempDesignRecord &t = rig.program.temp;
    EXPECT_FLOAT_EQ(t.TempNICSourceAvg(22), 97.4f);
    EXPECT_FLOAT_EQ(t.TempNICSourceAvg(21), 94.4f) << "125 Hz: 3 dB below 160 Hz";
    EXPECT_FLOAT_EQ(t.TempNICReceivedAvg(22), 62.0f);
    // The grid has no 125 Hz cell, yet the rating begins at band 21. The received side is extended
    // by the same rule as the source side: 62 - 3 = 59.
    EXPECT_FLOAT_EQ(t.TempNICReceivedAvg(21), 59.0f);
    EXPECT_EQ(t.TempNICReceivedTestCount, 1);
    // The source average of 97.4 less 99 would be -1.6.
    EXPECT_FLOAT_EQ(m.NICAttenuation(39), 0.0f) << "a negative difference becomes 0";
    // 97.4 - 62 = 35.4 dB, the ordinary case without a limit.
    EXPECT_FLOAT_EQ(m.NICAttenuation(22), 97.4f - 62.0f);
    BandSpectrum a;
    // Copied from band 21 on, since the contour needs the added 125 Hz band as well.
    for (int b = 21; b <= 39; ++b) a(b) = m.NICAttenuation(b);
    // The contour rating uses bands 21 to 36, 125 Hz to 4000 Hz, so the cell forced to 0 at 8000
    // Hz does not enter it.
    EXPECT_EQ(m.DatSTC, std::to_string(CalcContourRating(21, 36, 8, 32, a)));
    // The second figure rates the same attenuation for speech and is rounded to a whole number, as
    // it is committed later.
    EXPECT_EQ(m.DatAC, std::to_string(toInteger(SpeechWeightedLoss(rig.program.constants, a))));
    EXPECT_EQ(m.grid.LabNote, "NIC has been calculated, press Done.");
    EXPECT_EQ(d.MeasNIC, 11) << "the design keeps its NIC until Done";

    // Cancel leaves the record as it was.
    rig.ui.messages.answers = {MsgAnswer::Ok};
    m.CmdCancel_Click();
    ASSERT_TRUE(m.QueryUnload());
    EXPECT_EQ(d.MeasNIC, 11);
    EXPECT_EQ(d.MeasSpeechLoss, 12);
    // The averages of the calculation were in the working copy too, so the design's source average
    // is still empty after Cancel.
    EXPECT_FLOAT_EQ(d.NICSourceAvg(22), 0.0f);

    // Done commits the NIC, the loss and the averages.
    TuneAvgModel &again = rig.open();
    // A flat 60 dB makes the committed received average easy to check: a single test is its own
    // average.
    for (int s = 1; s <= 18; ++s) again.grid.Test1(s) = "60";
    // The averages must be up to date before the calculation, which takes the received side from
    // them.
    again.grid.averageAllBands(1);
    again.CmdSTC_Click();
    again.CmdDone_Click();
    ASSERT_TRUE(again.QueryUnload());
    // The record must agree with the figures the user saw on the labels.
    EXPECT_EQ(std::to_string(d.MeasNIC), again.DatSTC);
    EXPECT_EQ(std::to_string(d.MeasSpeechLoss), again.DatAC);
    EXPECT_FLOAT_EQ(d.NICReceivedAvg(22), 60.0f);
    EXPECT_EQ(d.NICStep, 2);
}

// Store and Recall exchange the grid with one file in the program folder. The steps go from no
// data and no file, through a recall over a fuller grid, to a store after an edit.
TEST(MeasurementWindowModel, StoreAndRecallSourceData) {
    MeasurementRig rig(M::OfficeSource);
    TuneAvgModel &m = rig.open();
    m.CmdStore_Click();
    EXPECT_EQ(rig.ui.messages.count("No data to store.", "Data Error"), 1);
    // An empty grid must not leave a file behind, or the next Recall would bring back a test
    // without data.
    EXPECT_FALSE(rig.folder.exists("SOURCE.DAT"));

    m.CmdRecall_Click();
    EXPECT_EQ(m.grid.LabNote, "No test source file exists, Enter data manually or by download and then store them.");
    // A recall without a file changes the note but not the grid.
    EXPECT_EQ(m.grid.TestCount, 1);

    // Five tests on the grid; a file of three recalled over them.
    for (int t = 1; t <= 5; ++t) {
        // Columns 2 to 5 are added one by one. Test t then holds 40 + t in each cell, so 44 marks
        // test 4.
        if (t > 1) m.grid.addTestClick();
        for (int s = 1; s <= 18; ++s) m.grid.Test1(MeasurementGrid::TestCellIndex(t, s)) = std::to_string(40 + t);
    }
    TestSpectra three;
    fillTests(three, 3, 70);
    // Written by the library function rather than by the Store button, so Recall is tested against
    // a file that does not come from this grid.
    SaveSourceData(rig.folder.path(), 3, three);
    m.CmdRecall_Click();
    EXPECT_EQ(m.grid.TestCount, 3);
    // The third recalled test is 70 + 20 = 90.
    EXPECT_EQ(cell(m, 3, 1), "90");
    // The count drops from 5 to 3 and the surplus columns are only hidden. Code that reads the
    // grid therefore has to stop at TestCount.
    EXPECT_FALSE(m.grid.columnVisible(4));
    EXPECT_EQ(cell(m, 4, 1), "44") << "hidden columns keep their old text";
    EXPECT_EQ(m.grid.LabNote, "You may edit existing data manually, download over them, or press Done.");
    EXPECT_TRUE(m.CmdStore.visible);
    EXPECT_TRUE(m.CmdDone.enabled);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdDone", 0}));
    EXPECT_EQ(m.grid.DatAvg, plainNumberText(m.grid.averageLevel()));

    // Store writes the grid; the working copy takes the tests but nothing is committed.
    m.grid.Test1(1) = "33";
    m.CmdStore_Click();
    // The status starts at 1, so the 0 below shows that the load has set it.
    Integer count = 0, status = 1;
    TestSpectra read;
    LoadSourceData(rig.folder.path(), count, read, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 3);
    EXPECT_FLOAT_EQ(read(1)(22), 33.0f);
    // The three places are told apart here: the file and the working copy hold 33, while the
    // design still waits for Done.
    EXPECT_FLOAT_EQ(rig.program.temp.TempSourceTest(1)(22), 33.0f);
    EXPECT_FLOAT_EQ(rig.program.design.SourceTest(1)(22), 0.0f);
}

// A store that cannot write must tell the user and name the file it tried, since the data then
// exist only on the screen.
TEST(MeasurementWindowModel, AFailedStoreSaysSo) {
    MeasurementRig rig(M::OfficeSource);
    TuneAvgModel &m = rig.open();
    m.grid.Test1(1) = "50";
    // Changed after the opening, so the missing folder is met by Store alone.
    rig.program.folder = rig.folder.file("no-such-folder");
    m.CmdStore_Click();
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].title, "File Error");
    // Only the end of the path is compared, because the temporary folder in front of it differs
    // from run to run.
    EXPECT_NE(rig.ui.messages.shown[0].text.find("no-such-folder/SOURCE.DAT was not saved."), std::string::npos)
        << rig.ui.messages.shown[0].text;
}

// Clear works on the grid and the buttons. The emptied tests reach the design only if the window
// is closed with Done.
TEST(MeasurementWindowModel, ClearDataLeavesOneEmptyTestAndThePrompt) {
    MeasurementRig rig(M::OfficeSource);
    fillTests(rig.program.design.SourceTest, 2, 50);
    rig.program.design.SourceTestCount = 2;
    TuneAvgModel &m = rig.open();
    // Makes sure that Store was visible before, so the check after Clear shows a change.
    ASSERT_TRUE(m.CmdStore.visible);
    m.grid.clearClick();
    EXPECT_EQ(m.grid.TestCount, 1);
    EXPECT_FALSE(m.CmdStore.visible);
    // Another test can be added only once the first has data, and the only one left is empty.
    EXPECT_FALSE(m.grid.addTestEnabled);
    EXPECT_EQ(m.grid.LabNote, "You may enter data manually or download them from the LD824.");
    EXPECT_FLOAT_EQ(rig.program.temp.TempSourceTest(1)(22), 50.0f) << "the working copy is not touched";
}

TEST(MeasurementWindowModel, LoadReportsARefusedBaudRate) {
    MeasurementRig rig(M::OfficeSource);
    // Two letters O stand in place of zeros, so the text is no number and the port settings are
    // refused.
    rig.program.defaults.BaudRate = "96OO";
    // Built by hand instead of through the rig's opening, so that columns can be shown before Load
    // runs.
    rig.model = std::make_unique<TuneAvgModel>(rig.program, rig.data, rig);
    // Three visible columns serve as a marker: a Load that got as far as hiding them would be
    // noticed.
    rig.model->grid.ShowTests(3);
    rig.model->Load();
    EXPECT_FALSE(rig.model->portReady());
    // The message leaves manual entry open, so a refused port does not close the window.
    EXPECT_EQ(rig.ui.messages.count("The port settings are incorrect. Either enter data manually or press Cancel to exit.",
                                    "Communications Error"), 1);
    EXPECT_TRUE(rig.model->grid.columnVisible(3)) << "the columns are not hidden after a failed step";
}

// ---- imports ----

TEST(MeasurementWindowImports, SpreadsheetBlockOfTheModeFillsTheGrid) {
    // The NIC received mode reads its own block of rows in the sheet. The office rows are filled
    // as well, to show that the mode selects the block.
    MeasurementRig rig(M::NICReceived);
    test::XlsxSheet s{"Data", {}};
    std::vector<double> levels;
    // Exact quarters test the rounding of a half: 65.25 becomes 65.3 and 48.25 becomes 48.3, where
    // rounding to an even digit would give 65.2 and 48.2.
    for (int i = 0; i < 18; ++i) levels.push_back(65.25 - i);
    test::putColumn(s, 53, 14, levels);   // N: test 1
    // Tests stand in every second column, so test 2 is two columns to the right of test 1.
    test::putColumn(s, 53, 16, levels);   // P: test 2
    test::putColumn(s, 31, 15, levels);   // the office rows: not read in this mode
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("nic.xlsx"), {s}));
    TuneAvgModel &m = rig.open();
    rig.ui.files.paths = {rig.folder.file("nic.xlsx")};
    m.CmdDownload1_Click();
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    // Two filled columns become two tests; the count follows the file and not the single column
    // shown before.
    EXPECT_EQ(m.grid.TestCount, 2);
    EXPECT_EQ(cell(m, 1, 1), "65.3") << "the cells show the value to one decimal";
    EXPECT_EQ(cell(m, 2, 18), "48.3");
    EXPECT_TRUE(m.CmdSTC.visible);
    // A download makes the calculation available at once, without passing through the last cell by
    // Enter.
    EXPECT_TRUE(m.CmdSTC.enabled);
    EXPECT_TRUE(m.nicResultsVisible);
    EXPECT_EQ(m.grid.LabNote, "Download complete. Calculate NIC before exiting.");
    // The overall level is shown without decimals here, whereas the Ivie import below shows one.
    EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "#0"));
    EXPECT_TRUE(m.CmdDone.enabled);
    EXPECT_FALSE(m.grid.addTestEnabled);
    EXPECT_EQ(rig.ui.files.calls[0].folder, rig.folder.path());
}

// Three failures in a row: a column of zeros, a cell with text, and a dialog without a choice. The
// typed 44 has to survive the two that open a file, so the grid may be written only after the
// reading has succeeded.
TEST(MeasurementWindowImports, ASpreadsheetWithoutAGoodColumnChangesNothing) {
    MeasurementRig rig(M::OfficeSource);
    test::XlsxSheet s{"Data", {}};
    // A column with a zero in it is not accepted as a test, and here it is the only one on offer.
    test::putColumn(s, 31, 2, std::vector<double>(18, 0.0));
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("zeros.xlsx"), {s}));
    TuneAvgModel &m = rig.open();
    m.grid.Test1(1) = "44";
    // The dialog hands out one path for each call. After these two it has none left, which serves
    // as the cancelled dialog in the third call.
    rig.ui.files.paths = {rig.folder.file("zeros.xlsx"), test::fixturePath("textcell.xls")};
    m.CmdDownload1_Click();
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].title, "Data Recovery Error");
    EXPECT_EQ(rig.ui.messages.shown[0].text,
              "No data were recovered from the chosen file.  Possible reasons:\r\n   Each record has at least one zero.\r\n   The cells have been moved.");
    EXPECT_EQ(m.grid.TestCount, 1);
    EXPECT_EQ(cell(m, 1, 1), "44");

    m.CmdDownload1_Click();  // a text cell that is no number
    ASSERT_EQ(rig.ui.messages.shown.size(), 2u);
    EXPECT_EQ(rig.ui.messages.shown[1].text, "Type mismatch occurred in Excel file download module.");
    EXPECT_EQ(rig.ui.messages.shown[1].title, "File Error");
    EXPECT_EQ(cell(m, 1, 1), "44");
    // A failed reading clears the note, so no text from before the attempt remains.
    EXPECT_EQ(m.grid.LabNote, "");

    m.CmdDownload1_Click();  // no file chosen
    EXPECT_EQ(rig.ui.messages.shown.back().text, "No Excel file was chosen. Try again.");
}

// Two files from the same writer differ only in length: 410 readings are enough and 300 are not.
TEST(MeasurementWindowImports, IvieFileOfTenDecibelsKeepsItsWholeBands) {
    MeasurementRig rig(M::OfficeReceived);
    rig.folder.write("flat.ivi", test::ivieText(std::vector<double>(410, 10.0)));
    rig.folder.write("short.ivi", test::ivieText(std::vector<double>(300, 10.0)));
    TuneAvgModel &m = rig.open();
    m.grid.Test1(1) = "44";
    // The short file comes first, while the grid still holds the typed 44, so an early write would
    // be seen.
    rig.ui.files.paths = {rig.folder.file("short.ivi"), rig.folder.file("flat.ivi")};
    m.CmdDownload2_Click();
    EXPECT_EQ(rig.ui.messages.count("File " + rig.folder.file("short.ivi") + " could not be recovered.", "File Error"), 1);
    EXPECT_EQ(cell(m, 1, 1), "44") << "a short file writes nothing into the grid";
    m.CmdDownload2_Click();
    EXPECT_EQ(m.grid.TestCount, 1);
    // Equal readings of 10 dB do not arrive as 10: the cells run from 13.0 up to 29.0. All of them
    // end in .0, so the levels are whole decibels shown with one decimal.
    const char *want[] = {"13.0", "13.0", "15.0", "15.0", "16.0", "18.0", "18.0", "19.0", "20.0",
                          "21.0", "22.0", "23.0", "24.0", "25.0", "26.0", "27.0", "28.0", "29.0"};
    for (int s = 1; s <= 18; ++s) EXPECT_EQ(cell(m, 1, s), want[s - 1]) << s;
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data, or press Done....");
    // This format prints one decimal, unlike the spreadsheet import.
    EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "##.0"));
}

// Unlike the other imports, this one clears the test before it asks for a file and keeps what it
// could read. Old levels are therefore lost even when the file is cut short or the dialog is
// cancelled.
TEST(MeasurementWindowImports, ATruncatedDsp30FileKeepsTheBandsReadSoFar) {
    MeasurementRig rig(M::OfficeSource);
    // Thirteen bands of 51 dB fill slots 1 to 13, and the file ends before slot 14.
    rig.folder.write("cut.txt", test::dsp30Text(std::vector<double>(13, 51.0)));
    TuneAvgModel &m = rig.open();
    for (int s = 1; s <= 18; ++s) m.grid.Test1(s) = "44";
    // An old value in the set of spectra handed to the model, as an earlier download could leave
    // it there.
    rig.data(1)(18) = 77.0f;
    rig.ui.files.paths = {rig.folder.file("cut.txt")};
    m.CmdDownload3_Click();
    EXPECT_EQ(rig.ui.messages.count("File " + rig.folder.file("cut.txt") + " could not be recovered.", "File Error"), 1);
    // Slot 13 is the last band in the file. The next one shows .0 and not the typed 44, so the old
    // cells do not show through.
    EXPECT_EQ(cell(m, 1, 13), "51.0");
    EXPECT_EQ(cell(m, 1, 14), ".0") << "cleared before the dialog";
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data.");
    // The path is remembered in the design although the file was reported as incomplete.
    EXPECT_EQ(rig.program.design.DSP30File, rig.folder.file("cut.txt"));

    // A cancelled dialog leaves the entered test cleared.
    m.grid.Test1(1) = "61";
    m.CmdDownload3_Click();
    // The cleared cell holds a single blank, not an empty string, so code that asks for an empty
    // cell has to allow for it.
    EXPECT_EQ(cell(m, 1, 1), " ");
    EXPECT_EQ(rig.ui.messages.shown.back().text, "No Goldline file has been chosen");
}

// Levels from this meter are held within what the grid accepts: the second cell stops at 99.0 and
// the third at 0. After that, two workbooks that deliver no test must leave the grid alone.
TEST(MeasurementWindowImports, Bk2250RowsArriveWithTheirLimits) {
    MeasurementRig rig(M::OfficeSource);
    TuneAvgModel &m = rig.open();
    rig.ui.files.paths = {test::fixturePath("bk2250.xls")};
    m.CmdDownload4_Click();
    // This dialog is given the folder with a closing slash; the spreadsheet dialog gets it without
    // one.
    EXPECT_EQ(rig.ui.files.calls[0].folder, rig.folder.path() + "/");
    EXPECT_EQ(m.grid.TestCount, 1);
    EXPECT_EQ(cell(m, 1, 1), "64.4");
    EXPECT_EQ(cell(m, 1, 2), "99.0");
    EXPECT_EQ(cell(m, 1, 3), ".0");
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data.");
    // The chosen path is kept in the design, as with the other meter's file.
    EXPECT_EQ(rig.program.design.BK2250File, test::fixturePath("bk2250.xls"));

    // A workbook without its second sheet, and one that delivers no test.
    test::XlsxSheet one{"Only", {}}, two{"Logged", {}};
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("one.xlsx"), {one}));
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("empty.xlsx"), {one, two}));
    // The first workbook fails while it is read, and the second can be read but holds no rows. The
    // two end in different messages.
    rig.ui.files.paths = {rig.folder.file("one.xlsx"), rig.folder.file("empty.xlsx")};
    m.CmdDownload4_Click();
    ASSERT_GE(rig.ui.messages.shown.size(), 2u);
    // One failed import shows two boxes: first the cause, then the file concerned.
    EXPECT_EQ(rig.ui.messages.shown[0].text, "Subscript out of range occurred in BK download module.");
    EXPECT_EQ(rig.ui.messages.shown[1].text, "File " + rig.folder.file("one.xlsx") + " could not be recovered");
    m.CmdDownload4_Click();
    EXPECT_EQ(rig.ui.messages.shown.back().title, "Data Recovery Error");
    // Neither failure touches the count or the cells, so the levels of the first download are
    // still there.
    EXPECT_EQ(m.grid.TestCount, 1);
    EXPECT_EQ(cell(m, 1, 1), "64.4");
    EXPECT_EQ(rig.ui.files.calls[2].folder, rig.folder.path() + "/") << "the dialog opens in the program folder every time";
}

}  // namespace
}  // namespace calyx
