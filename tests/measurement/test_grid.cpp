// The measurement grid in both windows' policies: typing and checking cells, the keys,
// Add, Drop, deletion and Clear, the missing-data search, the two averaging rules and the
// average level.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Constants.h"
#include "core/Formats.h"
#include "measurement/GridText.h"
#include "measurement/MeasurementGrid.h"
#include "support/FakeUi.h"

namespace calyx {
namespace {

using test::ScriptedMessages;

// Counts the calls a grid makes to its owner. The fixture keeps one owner for all the grids a test
// makes, so the counts run on across calls to make, and an expected total covers the earlier grids
// as well.
struct RecordingOwner : GridOwner {
    int enters = 0, cleared = 0, firstComplete = 0, beeps = 0, details = 0;
    std::vector<int> chosen;
    void enterAtLastCell() override { ++enters; }
    void gridCleared() override { ++cleared; }
    void firstTestComplete() override { ++firstComplete; }
    void beep() override { ++beeps; }
    void showDetails() override { ++details; }
    void detailTestChosen(int t) override { chosen.push_back(t); }
};

// Holds one grid at a time together with what it works on. The grid is declared last and therefore
// destroyed first, while the owner it points to still exists.
class GridTest : public ::testing::Test {
protected:
    GridTest() { InitConstants(c); }

    // A grid as its window leaves it after activation, with `tests` visible columns.
    MeasurementGrid &make(GridWindow w, int tests = 1) {
        // Replaces the grid, so a reference returned by an earlier call dangles. Messages and
        // owner calls gathered so far are kept; a test that counts messages per grid has to clear
        // them itself.
        grid = std::make_unique<MeasurementGrid>(c, messages, w);
        grid->setOwner(&owner);
        grid->TestCount = static_cast<Integer>(tests);
        grid->CurrentTest = 1;
        grid->ShowTests(tests);
        // Set after the columns are in place, because handlers such as cellGotFocus do nothing
        // until the grid is ready.
        grid->GridReady = true;
        return *grid;
    }
    // Types a whole test's column at once (as a load would put it).
    void fillTest(int t, double level) {
        // Writes the cells directly, without the change and focus events, so band averages and
        // button states stay as they were until a test calls averageAllBands or leaves a cell.
        for (int s = 1; s <= 18; ++s) grid->Test1(MeasurementGrid::TestCellIndex(t, s)) = formatNumber(level, "#0");
    }

    Constants c;
    ScriptedMessages messages;
    RecordingOwner owner;
    std::unique_ptr<MeasurementGrid> grid;
};

// Cells run down each column of 18 bands and then on to the next test: index = (test - 1) * 18 +
// slot. Cell 179 is thus 9 * 18 + 17, slot 17 of test 10. Each case is checked in both directions.
TEST(GridCells, IndexAndBandOfACell) {
    struct Case { int index, slot, test; } cases[] = {
        {1, 1, 1}, {18, 18, 1}, {19, 1, 2}, {36, 18, 2}, {37, 1, 3}, {179, 17, 10}, {180, 18, 10},
    };
    for (const auto &k : cases) {
        int slot = 0, test = 0;
        MeasurementGrid::GetTestBand(k.index, slot, test);
        EXPECT_EQ(slot, k.slot) << k.index;
        EXPECT_EQ(test, k.test) << k.index;
        EXPECT_EQ(MeasurementGrid::TestCellIndex(k.test, k.slot), k.index);
    }
}

TEST(GridText, ValuesAndForms) {
    // The leading number counts and whatever follows it is dropped. In "7e" the exponent has no
    // digits, so 7 remains; text with no number at all reads as 0.
    struct V { const char *text; double value; } values[] = {
        {"", 0}, {"65.3x", 65.3}, {"  42", 42}, {"abc", 0}, {".5", 0.5}, {"-3", -3}, {"1e2", 100},
        {"7e", 7}, {".", 0}, {"12.", 12},
    };
    for (const auto &v : values) EXPECT_DOUBLE_EQ(textValue(v.text), v.value) << v.text;
    EXPECT_TRUE(std::isfinite(textValue("1e999")));  // never infinite

    // The three patterns differ most at zero and below one: "##.0" gives no leading zero (.5),
    // "##" leaves 0 blank, and "#0" writes it. Halves go away from zero here, 65.25 to 65.3 and
    // 0.5 to 1.
    struct F { double v; const char *tenths, *wholeOrBlank, *whole; } forms[] = {
        {0, ".0", "", "0"}, {0.5, ".5", "1", "1"}, {65.25, "65.3", "65", "65"},
        {99, "99.0", "99", "99"}, {-1, "-1.0", "-1", "-1"}, {104.56, "104.6", "105", "105"},
    };
    for (const auto &f : forms) {
        EXPECT_EQ(formatNumber(f.v, "##.0"), f.tenths) << f.v;
        EXPECT_EQ(formatNumber(f.v, "##"), f.wholeOrBlank) << f.v;
        EXPECT_EQ(formatNumber(f.v, "#0"), f.whole) << f.v;
    }
    // 65.3 has no exact float form, so the text has to be the short decimal and not the digits of
    // the stored value.
    EXPECT_EQ(plainNumberText(65.3f), "65.3");
    EXPECT_EQ(plainNumberText(65.0f), "65");
    EXPECT_EQ(plainNumberText(0.0f), "0");
}

TEST_F(GridTest, TypedCharactersOutsideDigitsAndPointAreRemoved) {
    struct Case { GridWindow w; const char *typed, *kept; } cases[] = {
        {GridWindow::Measurement, "65.5", "65.5"}, {GridWindow::Measurement, "65a", "65"},
        {GridWindow::Measurement, "-", ""},       {GridWindow::Measurement, "", ""},
        {GridWindow::Equalization, "65.5", "65.5"}, {GridWindow::Equalization, " 6x ", "6"},
        {GridWindow::Equalization, "7-", "7"},
    };
    // The filtered text is both returned and stored in the cell, and the two must agree. A minus
    // sign is dropped as well, so a negative level cannot be typed.
    for (const auto &k : cases) {
        make(k.w);
        EXPECT_EQ(grid->cellChanged(1, k.typed), k.kept) << k.typed;
        EXPECT_EQ(grid->Test1(1), k.kept);
    }
}

// Halves go to the even neighbour here: 98.5 and 97.5 both become 98, and 65.25 becomes 65.2,
// unlike formatNumber on its own. The measurement window refuses 99.4 although it would round to
// 99, while the equalization window accepts 99.04 as 99.0. A refused cell is emptied.
TEST_F(GridTest, LeavingACellChecksTheRangeAndRewritesTheValue) {
    struct Case { GridWindow w; int index; const char *typed, *shown; bool outOfRange; } cases[] = {
        {GridWindow::Measurement, 2, "98.5", "98", false},
        {GridWindow::Measurement, 2, "99", "99", false},
        {GridWindow::Measurement, 2, "97.5", "98", false},
        {GridWindow::Measurement, 2, "99.4", "", true},
        {GridWindow::Measurement, 2, "0.5", "", true},
        {GridWindow::Measurement, 1, "", "", true},
        {GridWindow::Equalization, 2, "99.04", "99.0", false},
        {GridWindow::Equalization, 2, "99.06", "", true},
        {GridWindow::Equalization, 2, "65.25", "65.2", false},
        {GridWindow::Equalization, 2, "1", "1.0", false},
    };
    for (const auto &k : cases) {
        make(k.w);
        // A leftover note shows that an accepted value clears the line, and that a refused one
        // replaces it.
        grid->LabNote = "before";
        grid->Test1(k.index) = k.typed;
        grid->cellLostFocus(k.index);
        EXPECT_EQ(grid->Test1(k.index), k.shown) << k.typed;
        if (k.outOfRange) {
            const std::string hz = k.index == 1 ? "160" : "200";
            EXPECT_EQ(grid->LabNote, "The sound level at " + hz + " Hz was out of range (1 to 99). Reenter.");
        } else {
            EXPECT_EQ(grid->LabNote, "");
        }
    }
    // A new grid's cell is empty, and leaving it empty counts as out of range. Cell 3 also
    // confirms that the frequency in the note follows the cell's slot.
    make(GridWindow::Measurement);
    grid->cellLostFocus(3);
    EXPECT_EQ(grid->LabNote, "The sound level at 250 Hz was out of range (1 to 99). Reenter.");
}

// For 60 and 70 the energy rule gives 10 * log10((10^6 + 10^7) / 2) = 67.4, the arithmetic rule
// 65.0. Empty and zero cells are left out of the sum and of the divisor, so an empty cell beside
// 55 gives 55.0 and not 27.5 or 52.0.
TEST_F(GridTest, EnergyAndArithmeticBandAverages) {
    struct Case {
        GridWindow w;
        BandAveraging a;
        std::vector<const char *> levels;
        const char *average;
    } cases[] = {
        {GridWindow::Measurement, BandAveraging::Energy, {"60", "70"}, "67.4"},
        {GridWindow::Measurement, BandAveraging::Arithmetic, {"60", "70"}, "65.0"},
        {GridWindow::Equalization, BandAveraging::Energy, {"60.0", "70.0"}, "67.4"},
        {GridWindow::Measurement, BandAveraging::Energy, {"", "55"}, "55.0"},
        {GridWindow::Measurement, BandAveraging::Arithmetic, {"0", "55", ""}, "55.0"},
        {GridWindow::Equalization, BandAveraging::Energy, {".0", "55.0"}, "55.0"},
        {GridWindow::Measurement, BandAveraging::Energy, {"", ""}, ""},
        {GridWindow::Measurement, BandAveraging::Energy, {"50", "50", "50"}, "50.0"},
        {GridWindow::Measurement, BandAveraging::Arithmetic, {"61", "62", "62"}, "61.7"},
    };
    for (const auto &k : cases) {
        make(k.w, static_cast<int>(k.levels.size()));
        grid->setAveraging(k.a);
        for (std::size_t t = 0; t < k.levels.size(); ++t)
            grid->Test1(MeasurementGrid::TestCellIndex(static_cast<int>(t) + 1, 4)) = k.levels[t];
        // A band without any values must overwrite this with a blank, so an average of deleted
        // data cannot stay on show.
        grid->LabAvg(4) = "stale";
        grid->BandAverage(grid->TestCount, 4);
        EXPECT_EQ(grid->LabAvg(4), k.average) << k.levels.front();
    }
}

// The unrounded average of 60 and 70 is 67.4036, which the equalization form returns; the
// measurement form already gives 67.4. Both the measurement and the arithmetic form skip the 0 and
// the -5 and divide by 2, not 4. With nothing but such levels, as from levels + 2, the result is
// 0.
TEST(GridAverages, MeasurementEnergyFormRoundsBeforeAddingTheOffset) {
    const float levels[] = {60.0f, 70.0f, 0.0f, -5.0f};
    EXPECT_FLOAT_EQ(measurementEnergyAverage(levels, 4, 20.0f), 67.4f);
    EXPECT_NEAR(equalizationEnergyAverage(std::vector<double>{60, 70}.data(), 2), 67.4036, 1e-4);
    EXPECT_FLOAT_EQ(arithmeticAverage(levels, 4), 65.0f);
    EXPECT_EQ(measurementEnergyAverage(levels + 2, 2, 20.0f), 0.0f);
}

TEST_F(GridTest, AnAbsurdLevelReportsTheAverageFailureAndKeepsTheOldAverage) {
    for (GridWindow w : {GridWindow::Equalization, GridWindow::Measurement}) {
        make(w, 2);
        // The message list outlives the grid, so the second window would otherwise count the first
        // one's message too.
        messages.shown.clear();
        // Put straight into the cell, since typing would strip the letter. 1e300 is a finite
        // number, but ten raised to a tenth of it is beyond a double.
        grid->Test1(MeasurementGrid::TestCellIndex(1, 5)) = "1e300";
        grid->Test1(MeasurementGrid::TestCellIndex(2, 5)) = "1e300";
        grid->LabAvg(5) = "61.0";
        grid->BandAverage(2, 5);
        EXPECT_EQ(grid->LabAvg(5), "61.0");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.count("Error in LEq calculation.", "Program Error"), 1);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    }
}

TEST_F(GridTest, AverageLevelRefreshesAtTheLastCellOrAfterEveryCell) {
    // Measurement window: only when the last cell of the last test is left, as a plain number.
    make(GridWindow::Measurement, 2);
    fillTest(1, 60);
    fillTest(2, 60);
    // Cell 20 is the second cell of test 2, so leaving it must not refresh the level even though
    // every cell is filled.
    grid->cellLostFocus(20);
    EXPECT_EQ(grid->DatAvg, "");
    EXPECT_FALSE(grid->addTestEnabled);
    // The cells were filled without events, so the band averages have to be worked out before cell
    // 36, the last of test 2, is left.
    grid->averageAllBands(2);
    grid->cellLostFocus(36);
    EXPECT_EQ(grid->DatAvg, plainNumberText(grid->averageLevel()));
    EXPECT_TRUE(grid->addTestEnabled);

    // Equalization window: after every cell, "##.0", with its button rules.
    make(GridWindow::Equalization, 1);
    fillTest(1, 60);
    grid->cellLostFocus(5);
    EXPECT_EQ(grid->DatAvg, formatNumber(grid->averageLevel(), "##.0"));
    // The count also covers the measurement grid above, so a total of 1 shows that the measurement
    // window did not make this call.
    EXPECT_EQ(owner.firstComplete, 1);
    EXPECT_TRUE(grid->addTestEnabled);
    EXPECT_FALSE(grid->dropTestEnabled);
    EXPECT_FALSE(grid->clearEnabled);
}

// Left and Right move by 18 cells, Up and Down by one, so Down from 18 enters the next column at
// 19. An empty request means the focus stays. From 37, Right would reach 55 in the hidden fourth
// column and is ignored.
TEST_F(GridTest, ArrowKeysMoveOnlyToVisibleCells) {
    struct Case { GridWindow w; int visible, index, key; FocusRequest to; } cases[] = {
        {GridWindow::Measurement, 3, 19, MeasurementGrid::kKeyLeft, {"Test1", 1}},
        {GridWindow::Measurement, 3, 18, MeasurementGrid::kKeyLeft, {}},
        {GridWindow::Measurement, 3, 19, MeasurementGrid::kKeyUp, {"Test1", 18}},
        {GridWindow::Measurement, 3, 1, MeasurementGrid::kKeyUp, {}},
        {GridWindow::Measurement, 3, 1, MeasurementGrid::kKeyRight, {"Test1", 19}},
        {GridWindow::Measurement, 3, 36, MeasurementGrid::kKeyRight, {"Test1", 54}},
        {GridWindow::Measurement, 3, 37, MeasurementGrid::kKeyRight, {}},
        {GridWindow::Measurement, 3, 18, MeasurementGrid::kKeyDown, {"Test1", 19}},
        {GridWindow::Measurement, 3, 54, MeasurementGrid::kKeyDown, {}},  // Add Test disabled
        {GridWindow::Measurement, 2, 19, MeasurementGrid::kKeyRight, {}},   // column 3 hidden
        {GridWindow::Measurement, 2, 18, MeasurementGrid::kKeyRight, {"Test1", 36}},
        {GridWindow::Equalization, 3, 54, MeasurementGrid::kKeyDown, {"CmdUpTest", 0}},
        {GridWindow::Equalization, 3, 5, MeasurementGrid::kKeyHome, {}},
    };
    for (const auto &k : cases) {
        make(k.w, 3);
        // Changes the visible columns while TestCount stays 3, so the cases show that visibility,
        // not the number of tests, limits the movement.
        grid->ShowTests(k.visible);
        grid->cellKeyDown(k.index, k.key);
        EXPECT_EQ(grid->focus, k.to) << k.index << " key " << k.key;
    }
    // With the button enabled, Down from cell 54, the last of test 3, moves on to it; the table
    // above has the same key refused while it is disabled.
    make(GridWindow::Measurement, 3);
    grid->addTestEnabled = true;
    grid->cellKeyDown(54, MeasurementGrid::kKeyDown);
    EXPECT_EQ(grid->focus, (FocusRequest{"CmdUpTest", 0}));
}

TEST_F(GridTest, EnterGoesDownTheColumnThenHandsOverAtTheLastCell) {
    make(GridWindow::Measurement, 2);
    grid->cellEnter(18);
    EXPECT_EQ(grid->focus, (FocusRequest{"Test1", 19}));
    EXPECT_EQ(owner.enters, 0);
    // Cleared so that the check after cell 36 can tell that the last cell asks for no focus of its
    // own and leaves the next step to the owner.
    grid->focus = {};
    grid->cellEnter(36);
    EXPECT_EQ(owner.enters, 1);
    EXPECT_EQ(grid->focus, FocusRequest{});

    make(GridWindow::Equalization, 2);
    grid->GridReady = false;  // the equalization window ignores every cell event until ready
    grid->cellEnter(36);
    grid->cellLostFocus(1);
    EXPECT_EQ(owner.enters, 1);
    EXPECT_EQ(grid->LabNote, "");
}

TEST_F(GridTest, EnteringCellOnePromptsWhenEmpty) {
    make(GridWindow::Measurement, 2);
    // Cell 20 lies in test 2, so taking the focus makes that test current. The prompt belongs to
    // cell 1, and an empty cell elsewhere gives none.
    grid->cellGotFocus(20);
    EXPECT_EQ(grid->CurrentTest, 2);
    EXPECT_EQ(grid->LabNote, "");
    grid->cellGotFocus(1);
    EXPECT_EQ(grid->LabNote, "Enter data manually or dowmload them.");
    make(GridWindow::Equalization);
    grid->cellGotFocus(1);
    EXPECT_EQ(grid->LabNote, "Enter data manually or download them.");
    make(GridWindow::Measurement);
    grid->GridReady = false;
    // A value that cell 1 could not lead to: had the handler run, the current test would be 1.
    grid->CurrentTest = 5;
    grid->cellGotFocus(1);
    EXPECT_EQ(grid->CurrentTest, 5);
    EXPECT_EQ(grid->LabNote, "");
}

TEST_F(GridTest, AddTestAdvancesAndStopsAtTenTests) {
    make(GridWindow::Measurement, 1);
    grid->addTestEnabled = true;
    grid->addTestClick();
    EXPECT_EQ(grid->TestCount, 2);
    EXPECT_EQ(grid->CurrentTest, 2);
    EXPECT_TRUE(grid->columnVisible(2));
    EXPECT_FALSE(grid->columnVisible(3));
    EXPECT_TRUE(grid->dropTestEnabled);
    // Cell 19 is the first cell of the new second test.
    EXPECT_EQ(grid->focus, (FocusRequest{"Test1", 19}));

    // With the tenth test in use the button stays enabled until pressed once more.
    make(GridWindow::Measurement, 10);
    grid->CurrentTest = 10;
    grid->addTestEnabled = true;
    grid->addTestClick();
    EXPECT_EQ(grid->TestCount, 10);
    EXPECT_EQ(grid->CurrentTest, 10);
    EXPECT_FALSE(grid->addTestEnabled);

    // The equalization window disables it as soon as the tenth test exists.
    make(GridWindow::Equalization, 9);
    grid->CurrentTest = 9;
    grid->addTestClick();
    EXPECT_EQ(grid->TestCount, 10);
    EXPECT_FALSE(grid->addTestEnabled);
    EXPECT_TRUE(grid->dropTestEnabled);
}

TEST_F(GridTest, AddTestFromAnEarlierColumnAddsAfterTheLastTest) {
    make(GridWindow::Measurement, 3);
    // The new test is number TestCount + 1, whichever column was current: from test 1 of three,
    // the press leads to test 4 and not to test 2.
    grid->CurrentTest = 1;
    grid->addTestClick();
    EXPECT_EQ(grid->TestCount, 4);
    EXPECT_EQ(grid->CurrentTest, 4);
    for (int t = 1; t <= 4; ++t) EXPECT_TRUE(grid->columnVisible(t)) << t;
}

// Tests are searched from the highest down, so the gap in test 2 is named before the one in test
// 1. A cell holding 0 counts as missing, just as an empty one does.
TEST_F(GridTest, MissingDataNoteNamesTheLastTestWithAGap) {
    make(GridWindow::Measurement, 3);
    fillTest(1, 50);
    fillTest(2, 50);
    fillTest(3, 50);
    grid->Test1(MeasurementGrid::TestCellIndex(2, 4)).clear();  // 315 Hz
    grid->Test1(MeasurementGrid::TestCellIndex(1, 9)) = "0";    // 1000 Hz, no value either
    grid->CurrentTest = 3;
    grid->addTestGotFocus();
    EXPECT_EQ(grid->LabNote, "Data are missing in Test 2 at 315 Hz.");
    int slot = 0, test = 0;
    // Limiting the search to test 1 leaves the gap in test 2 out, and the zero in slot 9 comes to
    // light.
    grid->FindMissingCell(1, slot, test);
    EXPECT_EQ(test, 1);
    EXPECT_EQ(slot, 9);
    EXPECT_EQ(owner.beeps, 0);

    // In an empty test the first slot, 160 Hz, is the one named. The beep comes from the
    // equalization window; the count was still 0 after the measurement window's note.
    make(GridWindow::Equalization, 1);
    grid->addTestGotFocus();
    EXPECT_EQ(grid->LabNote, "Data are missing in Test 1 at 160 Hz.");
    EXPECT_EQ(owner.beeps, 1);
}

TEST_F(GridTest, DropTestOnlyExplainsHowToDelete) {
    make(GridWindow::Measurement, 2);
    fillTest(1, 50);
    grid->dropTestClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Click on test number box to delete that test.");
    EXPECT_EQ(messages.shown[0].title, "Test Deletion");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    // The button itself removes nothing; deletion goes through testHeadClick.
    EXPECT_EQ(grid->TestCount, 2);
}

// Later tests move down one column: after test 2 goes, test 3's 60 stands in column 2, and column
// 3 is emptied and hidden. The first test becomes current, with the focus in cell 1.
TEST_F(GridTest, DeletingATestClosesTheGap) {
    make(GridWindow::Measurement, 3);
    fillTest(1, 40);
    fillTest(2, 50);
    fillTest(3, 60);
    grid->averageAllBands(3);
    grid->testHeadClick(2);
    EXPECT_EQ(grid->TestCount, 2);
    EXPECT_EQ(grid->CurrentTest, 1);
    EXPECT_EQ(grid->Test1(MeasurementGrid::TestCellIndex(2, 1)), "60");
    EXPECT_EQ(grid->Test1(MeasurementGrid::TestCellIndex(3, 1)), "");
    EXPECT_FALSE(grid->columnVisible(3));
    // The averages are worked out again from the two tests left: 40 and 60 give 10 * log10((10^4 +
    // 10^6) / 2), about 57.03, shown as 57.0.
    EXPECT_EQ(grid->LabAvg(1), formatNumber(roundHalfEven(measurementEnergyAverage(
                                   std::vector<float>{40, 60}.data(), 2, 20), 1), "##.0"));
    EXPECT_EQ(grid->focus, (FocusRequest{"Test1", 1}));

    // The only test is emptied and stays.
    make(GridWindow::Measurement, 1);
    fillTest(1, 40);
    grid->averageAllBands(1);
    grid->testHeadClick(1);
    EXPECT_EQ(grid->TestCount, 1);
    EXPECT_TRUE(grid->columnVisible(1));
    EXPECT_EQ(grid->Test1(1), "");
    EXPECT_EQ(grid->LabAvg(1), "");

    // The equalization window recomputes the average level.
    make(GridWindow::Equalization, 2);
    fillTest(1, 40);
    fillTest(2, 50);
    // Deleting the first of two tests moves the second into its place, so cell 1 now shows 50.
    grid->testHeadClick(1);
    EXPECT_EQ(grid->Test1(1), "50");
    EXPECT_EQ(grid->DatAvg, formatNumber(grid->averageLevel(), "##.0"));

    // A head beyond the counted tests deletes nothing.
    make(GridWindow::Measurement, 2);
    fillTest(2, 50);
    grid->testHeadClick(3);
    EXPECT_EQ(grid->TestCount, 2);
}

TEST_F(GridTest, ClearDataEmptiesTheGridAndLeavesOneTest) {
    make(GridWindow::Measurement, 4);
    // Data in the last column alone, cells 55 to 72, show that clearing reaches beyond the test
    // that remains.
    fillTest(4, 50);
    grid->averageAllBands(4);
    grid->DatAvg = "60";
    grid->CurrentTest = 3;
    grid->clearClick();
    // Stops at the first cell still filled, so a failed clear gives one message and not one for
    // each cell.
    for (int i = 1; i <= MeasurementGrid::kCells; ++i) ASSERT_EQ(grid->Test1(i), "") << i;
    for (int s = 1; s <= 18; ++s) EXPECT_EQ(grid->LabAvg(s), "");
    EXPECT_EQ(grid->DatAvg, "");
    EXPECT_EQ(grid->TestCount, 1);
    EXPECT_EQ(grid->CurrentTest, 1);
    EXPECT_TRUE(grid->columnVisible(1));
    EXPECT_FALSE(grid->columnVisible(2));
    EXPECT_EQ(owner.cleared, 1);
}

TEST_F(GridTest, ViewTestsNeedsTheFirstCellAndSelectsTestOne) {
    make(GridWindow::Measurement, 3);
    // Test 2 has data, but cell 1 is still empty, and that cell decides whether the details may
    // open.
    fillTest(2, 50);
    grid->viewTestsClick();
    EXPECT_EQ(messages.count("Enter data first.", "Data Error"), 1);
    EXPECT_FALSE(grid->detailsVisible);

    fillTest(1, 50);
    // A number left from an earlier view must be gone once the details open.
    grid->LabNr(5) = "old";
    grid->viewTestsClick();
    EXPECT_TRUE(grid->detailsVisible);
    EXPECT_EQ(owner.details, 1);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(grid->detailButtonEnabled(i), i <= 3) << i;
    EXPECT_EQ(grid->LabNr(5), "");
    EXPECT_EQ(grid->SelectedTest, 1);
    EXPECT_EQ(grid->detailButtonColor(1), (Rgb{255, 0, 0}));
    EXPECT_EQ(grid->detailButtonColor(2), (Rgb{192, 192, 192}));
    grid->detailTestClick(3);
    EXPECT_EQ(grid->SelectedTest, 3);
    EXPECT_EQ(grid->detailButtonColor(1), (Rgb{192, 192, 192}));
    EXPECT_EQ(grid->detailButtonColor(3), (Rgb{255, 0, 0}));
    // Button 4 is disabled because there are three tests, so the click must change neither the
    // selection nor the owner's list.
    grid->detailTestClick(4);  // disabled
    EXPECT_EQ(grid->SelectedTest, 3);
    // The 1 comes from opening the details, which selects the first test by itself and tells the
    // owner just as a click does.
    EXPECT_EQ(owner.chosen, (std::vector<int>{1, 3}));
}

TEST_F(GridTest, DownloadedLevelsFillTheCellsWithOneDecimal) {
    make(GridWindow::Measurement, 2);
    DownloadGrid data;
    data(1)(1) = 64.0f;
    // A downloaded 0 is written as .0, so the cell is not blank, yet it still counts as having no
    // value.
    data(1)(2) = 0.0f;
    data(2)(18) = 99.0f;
    grid->FillGridFromDownload(data, 2);
    EXPECT_EQ(grid->Test1(1), "64.0");
    EXPECT_EQ(grid->Test1(2), ".0");
    EXPECT_FALSE(grid->hasValue(2));
    // Test 2, band 18 lands in cell 36; cell 37 would begin test 3, which is beyond the two tests
    // asked for, and stays empty.
    EXPECT_EQ(grid->Test1(36), "99.0");
    EXPECT_EQ(grid->Test1(37), "");
}

}  // namespace
}  // namespace calyx
