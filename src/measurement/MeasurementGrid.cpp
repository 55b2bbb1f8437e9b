/*
 * Holds the cell texts of the grid and turns them into band averages and one A-weighted level.
 * Typed text is filtered on each change, then range-checked and reformatted when the cell is left,
 * which also refreshes that band's average. Cells are numbered test after test, so one index gives
 * both band slot and test. The handlers share the number of tests in use, the test last focused
 * and the visible columns; they leave a focus request for the window to carry out and call the
 * owner for what lies outside the grid.
 */
#include "measurement/MeasurementGrid.h"

#include <algorithm>
#include <cmath>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Utilities.h"
#include "core/Formats.h"
#include "measurement/GridText.h"

namespace calyx {

namespace {
constexpr Rgb kLightGrey{192, 192, 192};
constexpr Rgb kRed{255, 0, 0};
}  // namespace

// One character at most is removed per call, which fits a check made after each keystroke: "12a"
// becomes "12". A text of blanks returns early, so there is a last character to cut further down.
std::string keptNumberText(GridWindow window, const std::string &text) {
    const std::string checked = trimBlanks(text);
    if (checked.empty()) return text;
    Integer ok = 0;
    CheckCharacters(checked, "0123456789.", ok);
    if (ok != 0) return text;
    // The backspace that takes the character just typed back out.
    if (window == GridWindow::Measurement) return text.substr(0, text.size() - 1);
    return checked.substr(0, checked.size() - 1);
}

// Levels of 60 and 70 with an offset of 20 give powers 10^4 and 10^5, a mean of 55000 and 47.4 dB
// after rounding, so 67.4 is returned. An empty cell arrives as 0 and is not counted, so it does
// not pull the average down.
float measurementEnergyAverage(const float *levels, int n, float offset) {
    int m = 0;
    float sum = 0.0f;
    for (int t = 0; t < n; ++t) {
        if (levels[t] > 0.0f) {
            ++m;
            sum = toSingle(static_cast<double>(sum) +
                           static_cast<double>(static_cast<float>(
                               checkedPow(10.0, (levels[t] - offset) / 10.0))));
        }
    }
    if (m == 0) return 0.0f;
    const float mean = sum / static_cast<float>(m);
    const double level = 10.0 * checkedLog10(static_cast<double>(mean));
    return toSingle(roundHalfEven(static_cast<float>(level), 1) + offset);
}

// The result is not rounded here: 60 and 70 give about 67.404, and BandAverage rounds it for the
// caption.
double equalizationEnergyAverage(const double *levels, int n) {
    int m = 0;
    double sum = 0.0;
    for (int t = 0; t < n; ++t) {
        if (levels[t] > 0.0) {
            ++m;
            sum = checkedFinite(sum + checkedPow(10.0, levels[t] / 10.0));
        }
    }
    if (m == 0) return 0.0;
    return 10.0 * checkedLog10(sum / m);
}

float arithmeticAverage(const float *levels, int n) {
    int m = 0;
    float sum = 0.0f;
    for (int t = 0; t < n; ++t) {
        if (levels[t] > 0.0f) {
            ++m;
            sum = toSingle(static_cast<double>(sum) + levels[t]);
        }
    }
    return m == 0 ? 0.0f : sum / static_cast<float>(m);
}

// The constants and the message service are kept by reference, so both must outlive the grid.
MeasurementGrid::MeasurementGrid(const Constants &constants, Messages &messages, GridWindow window)
    : c_(constants), messages_(messages), window_(window) {
    detailButtonColor.fill(kLightGrey);
}

// Plain division works except at the bottom of a column, where the remainder is 0. Index 19 gives
// slot 1 of test 2; index 36 gives remainder 0 and is set to slot 18 of test 2 instead of slot 0
// of test 3.
void MeasurementGrid::GetTestBand(int index, int &slot, int &test) {
    if (index >= 1 && index <= kGridSlots) {
        slot = index;
        test = 1;
        return;
    }
    slot = index % kGridSlots;
    test = index / kGridSlots + 1;
    if (slot == 0) {
        slot = kGridSlots;
        test = index / kGridSlots;
    }
}

// Slot 1 is band 22 and slot 18 is band 39, the same shift that averageSpectrum uses.
int MeasurementGrid::slotFrequency(int slot) const { return c_.BandFrequency(slot + 21); }

double MeasurementGrid::cellValue(int index) const { return textValue(Test1(index)); }

void MeasurementGrid::ShowTests(int n) {
    for (int t = 1; t <= MaxTests; ++t) columnVisible(t) = t <= n;
}

void MeasurementGrid::ClearGrid() {
    for (int s = 1; s <= kGridSlots; ++s) LabAvg(s).clear();
    for (int i = 1; i <= MaxTests * kGridSlots; ++i) Test1(i).clear();
    DatAvg.clear();
}

// The count is clamped because the local arrays hold kGridTests levels. After a fault the band
// keeps its earlier caption, since the method returns before writing it; an average of 0 empties
// the caption.
void MeasurementGrid::BandAverage(int n, int slot) {
    n = std::clamp(n, 0, kGridTests);
    float average = 0.0f;
    try {
        if (window_ == GridWindow::Equalization) {
            double levels[kGridTests];
            for (int t = 1; t <= n; ++t) levels[t - 1] = cellValue(t, slot);
            average = toSingle(equalizationEnergyAverage(levels, n));
        } else {
            float levels[kGridTests];
            for (int t = 1; t <= n; ++t) levels[t - 1] = toSingle(cellValue(t, slot));
            average = averaging_ == BandAveraging::Arithmetic
                          ? arithmeticAverage(levels, n)
                          : measurementEnergyAverage(levels, n, EnergyOffset);
        }
    } catch (const Fault &) {
        // An absurd level (a file's, never a typed one) overflows the sum of powers.
        messages_.show("Error in LEq calculation.", MsgButtons::Ok, MsgIcon::Critical,
                       "Program Error");
        return;
    }
    if (average > 0.0f)
        LabAvg(slot) = formatNumber(roundHalfEven(average, 1), "##.0");
    else
        LabAvg(slot).clear();
}

void MeasurementGrid::averageAllBands(int n) {
    for (int s = 1; s <= kGridSlots; ++s) BandAverage(n, s);
}

// With one test or none there is nothing to move up, so the cells and all averages are emptied and
// the count stays. Otherwise later tests move one column left in rising order, each read before it
// is overwritten: deleting test 2 of 4 copies 3 to 2 and 4 to 3.
void MeasurementGrid::DeleteTest(int t) {
    if (TestCount <= 1) {
        for (int s = 1; s <= kGridSlots; ++s) {
            Test1(TestCellIndex(t, s)).clear();
            LabAvg(s).clear();
        }
        return;
    }
    for (int u = t + 1; u <= TestCount; ++u)
        for (int s = 1; s <= kGridSlots; ++s) Test1(TestCellIndex(u - 1, s)) = Test1(TestCellIndex(u, s));
    // The freed column is emptied, or its old levels would show again once a test is added.
    for (int s = 1; s <= kGridSlots; ++s) Test1(TestCellIndex(TestCount, s)).clear();
    --TestCount;
    ShowTests(TestCount);
    averageAllBands(TestCount);
}

// The break leaves just the slot loop, so a later incomplete test replaces an earlier one. With
// gaps at test 1 slot 5 and test 3 slot 2, the answer is test 3 slot 2. When nothing is missing,
// test is 0 and slot is left unset.
void MeasurementGrid::FindMissingCell(int n, int &slot, int &test) const {
    test = 0;
    n = std::clamp(n, 0, kGridTests);
    for (int t = 1; t <= n; ++t) {
        for (int s = 1; s <= kGridSlots; ++s) {
            if (!hasValue(TestCellIndex(t, s))) {
                slot = s;
                test = t;
                break;
            }
        }
    }
}

// Fills cell texts only; the test count, visible columns and averages are left to the caller.
void MeasurementGrid::FillGridFromDownload(const DownloadGrid &data, int n) {
    n = std::clamp(n, 0, kGridTests);
    for (int t = 1; t <= n; ++t)
        for (int s = 1; s <= kGridSlots; ++s) Test1(TestCellIndex(t, s)) = formatNumber(data(t)(s), "##.0");
}

void MeasurementGrid::SetCmdUpTest(int n) { addTestEnabled = n != kGridTests; }
void MeasurementGrid::SetCmdDnTest(int a, int b) { dropTestEnabled = a > 1 || b > 1; }
void MeasurementGrid::SetCmdClear(int TNumber, int MTest) { clearEnabled = TNumber > 1 || MTest > 1; }

BandSpectrum MeasurementGrid::averageSpectrum() const {
    BandSpectrum a;
    for (int s = 1; s <= kGridSlots; ++s)
        a(s + 21) = static_cast<float>(roundHalfEven(textValue(LabAvg(s)), 1));
    return a;
}

float MeasurementGrid::averageLevel() const { return CalcDBA(c_, 22, 39, averageSpectrum()); }

void MeasurementGrid::setDatAvgTenths() { DatAvg = formatNumber(averageLevel(), "##.0"); }

// The range check comes first, so the test number worked out below is a valid column.
bool MeasurementGrid::columnShown(int index) const {
    if (index < 1 || index > kCells) return false;
    int slot = 0, test = 0;
    GetTestBand(index, slot, test);
    return columnVisible(test);
}

// A move to a hidden column is dropped and any earlier request stays.
void MeasurementGrid::moveFocusToCell(int index) {
    if (columnShown(index)) focus = {"Test1", index};
}

// ---- events ----

std::string MeasurementGrid::cellChanged(int index, const std::string &text) {
    // Until the equalization grid is ready, texts are stored unfiltered.
    if (window_ == GridWindow::Equalization && !GridReady) {
        Test1(index) = text;
        return text;
    }
    const std::string kept = keptNumberText(window_, text);
    Test1(index) = kept;
    return kept;
}

void MeasurementGrid::cellGotFocus(int index) {
    if (!GridReady) return;
    int slot = 0, test = 0;
    GetTestBand(index, slot, test);
    // The add button's handlers start from the test that last had the focus.
    CurrentTest = static_cast<Integer>(test);
    if (index == 1 && !hasValue(1) && !keepPromptInFirstCell)
        LabNote = window_ == GridWindow::Measurement ? "Enter data manually or dowmload them."
                                                     : "Enter data manually or download them.";
}

void MeasurementGrid::cellLostFocus(int index) {
    keepPromptInFirstCell = false;
    const bool eq = window_ == GridWindow::Equalization;
    if (eq && !GridReady) return;
    int slot = 0, test = 0;
    GetTestBand(index, slot, test);
    double v = cellValue(index);
    // Rounding before the range check lets 0.96 pass as 1.0 here, while the measurement window
    // rejects it.
    if (eq) v = roundHalfEven(v, 1);
    if (v >= 1.0 && v <= 99.0) {
        LabNote.clear();
        // A typed 72.6 stays 72.6 in the equalization window and becomes 73 in the measurement
        // window.
        Test1(index) = eq ? formatNumber(v, "##.0") : formatNumber(roundHalfEven(v, 0), "##");
    } else {
        // An empty cell reads as 0, so leaving one untouched also brings this note.
        Test1(index).clear();
        LabNote = "The sound level at " + std::to_string(slotFrequency(slot)) +
                  " Hz was out of range (1 to 99). Reenter.";
    }
    if (eq && owner_) {
        bool complete = true;
        for (int i = 1; i <= kGridSlots; ++i) complete = complete && hasValue(i);
        if (complete) owner_->firstTestComplete();
    }
    BandAverage(TestCount, slot);
    if (!eq) {
        // The measurement window refreshes the overall level only when the last cell of the last
        // test is left; the equalization window does so at each cell.
        if (index == TestCount * kGridSlots) {
            DatAvg = plainNumberText(averageLevel());
            if (TestCount < MaxTests) addTestEnabled = true;
        }
    } else {
        SetCmdUpTest(TestCount);
        SetCmdDnTest(TestCount, TestCount);
        SetCmdClear(TestCount, TestCount);
        setDatAvgTenths();
    }
}

// Up and Down step through the index, so Down from cell 18 goes to cell 19, the top of test 2.
// Right needs a column beyond: with three tests the last cell is 54, so cells 1 to 36 can move and
// 37 to 54 cannot.
void MeasurementGrid::cellKeyDown(int index, int key) {
    const bool eq = window_ == GridWindow::Equalization;
    if (eq && !GridReady) return;
    const int last = TestCount * kGridSlots;
    switch (key) {
        case kKeyLeft:
            if (index >= 19) moveFocusToCell(index - kGridSlots);
            break;
        case kKeyUp:
            if (index >= 2) moveFocusToCell(index - 1);
            break;
        case kKeyRight:
            if (index < last - 17) moveFocusToCell(index + kGridSlots);
            break;
        case kKeyDown:
            if (index < last) {
                moveFocusToCell(index + 1);
            } else if (index == last) {
                // Enabled before the focus is asked for, because a disabled button is refused the
                // focus.
                if (eq) addTestEnabled = true;
                if (addTestEnabled) focus = {"CmdUpTest", 0};
            }
            break;
        default: break;
    }
}

void MeasurementGrid::cellEnter(int index) {
    if (window_ == GridWindow::Equalization && !GridReady) return;
    const int last = TestCount * kGridSlots;
    if (index < last)
        moveFocusToCell(index + 1);
    else if (index == last && owner_)
        owner_->enterAtLastCell();
}

void MeasurementGrid::addTestGotFocus() {
    int slot = 0, test = 0;
    FindMissingCell(CurrentTest, slot, test);
    if (test > 0) {
        LabNote = "Data are missing in Test " + std::to_string(test) + " at " +
                  std::to_string(slotFrequency(slot)) + " Hz.";
        if (window_ == GridWindow::Equalization && owner_) owner_->beep();
    }
}

void MeasurementGrid::addTestClick() {
    // A new test always follows the last one in use, also when the focus was last in an
    // earlier column, so no counted column is ever hidden.
    if (CurrentTest < TestCount) CurrentTest = TestCount;
    if (window_ == GridWindow::Measurement) {
        ++CurrentTest;
        // A click with ten tests in use counts to 11, is set back to 10 and turns the button off.
        if (CurrentTest > MaxTests) {
            CurrentTest = MaxTests;
            addTestEnabled = false;
        }
        dropTestEnabled = true;
        TestCount = std::max(TestCount, CurrentTest);
    } else {
        CurrentTest = std::min<Integer>(static_cast<Integer>(CurrentTest + 1), MaxTests);
        TestCount = std::max(TestCount, CurrentTest);
        SetCmdUpTest(TestCount);
        SetCmdDnTest(CurrentTest, TestCount);
    }
    // The new column must be visible first, or the focus move below would be dropped.
    ShowTests(CurrentTest);
    moveFocusToCell(TestCellIndex(CurrentTest, 1));
}

void MeasurementGrid::dropTestClick() {
    messages_.show("Click on test number box to delete that test.", MsgButtons::Ok, MsgIcon::None,
                   "Test Deletion");
}

void MeasurementGrid::testHeadClick(int t) {
    if (t < 1 || t > TestCount) return;  // only a counted column can be clicked
    CurrentTest = static_cast<Integer>(t);
    DeleteTest(t);
    CurrentTest = 1;
    if (window_ == GridWindow::Measurement)
        moveFocusToCell(1);
    else
        setDatAvgTenths();
}

void MeasurementGrid::clearClick() {
    ClearGrid();
    DatAvg.clear();
    CurrentTest = 1;
    TestCount = 1;
    ShowTests(1);
    // Called last, so the owner finds the grid already emptied and reset to one test.
    if (owner_) owner_->gridCleared();
}

void MeasurementGrid::viewTestsClick() {
    if (!hasValue(1) || TestCount == 0) {
        messages_.show("Enter data first.", MsgButtons::Ok, MsgIcon::Critical, "Data Error");
        return;
    }
    // The buttons are enabled before test 1 is chosen, because detailTestClick ignores a disabled
    // button. The owner shows the detail view before it hears which test was chosen.
    detailsVisible = true;
    for (int i = 1; i <= kGridTests; ++i) {
        detailButtonEnabled(i) = i <= TestCount;
        detailButtonColor(i) = kLightGrey;
        if (i > TestCount) LabNr(i).clear();
    }
    if (owner_) owner_->showDetails();
    detailTestClick(1);
}

void MeasurementGrid::detailTestClick(int i) {
    if (i < 1 || i > kGridTests || !detailButtonEnabled(i)) return;
    SelectedTest = static_cast<Integer>(i);
    // Repainting every enabled button leaves one red; disabled ones keep the grey set by
    // viewTestsClick.
    for (int k = 1; k <= kGridTests; ++k)
        if (detailButtonEnabled(k)) detailButtonColor(k) = k == i ? kRed : kLightGrey;
    if (owner_) owner_->detailTestChosen(i);
}

}  // namespace calyx
