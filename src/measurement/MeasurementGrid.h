#pragma once
// The measurement grid: up to ten tests of 18 one-third-octave bands typed in or filled from a
// download, checked cell by cell, navigated with the keys, extended, shortened and averaged
// band by band, with the A-weighted level of the averages beneath. The measurement and the
// equalization window each carry one; the two policies differ where the window says so
// (averaging, cell form, when the average level refreshes, the buttons a cell enables). The
// grid is a plain model that the grid widget mirrors; what the owning window does at the
// grid's window-specific points goes through GridOwner.

#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/Ui.h"
#include "measurement/DownloadData.h"

namespace calyx {

enum class GridWindow { Measurement, Equalization };
enum class BandAveraging { Energy, Arithmetic };

// What a number box of the grid's window keeps of its text after a keystroke: a text whose last
// character (blanks around it aside) is no digit or point loses that character; in the
// equalization window it also loses the blanks around it.
std::string keptNumberText(GridWindow window, const std::string &text);

// Which control a handler moved the focus to ("Test1" with a cell index, "CmdUpTest", or a
// control of the owning window by its name); empty when the focus stays.
struct FocusRequest {
    std::string control;
    int index = 0;
    bool operator==(const FocusRequest &) const = default;
};

// What the window that owns a grid does at the grid's window-specific points.
class GridOwner {
public:
    virtual ~GridOwner() = default;
    // Enter at the last cell of the last test.
    virtual void enterAtLastCell() = 0;
    // Clear Data, after the grid cleared itself: the download state and the window's buttons.
    virtual void gridCleared() = 0;
    // Equalization window: every cell of test 1 holds a value.
    virtual void firstTestComplete() {}
    // The system beep (equalization window's missing-data note).
    virtual void beep() {}
    // View Tests, after the test buttons are set: the detail view takes over.
    virtual void showDetails() {}
    // A test button of the detail view was chosen.
    virtual void detailTestChosen(int /*test*/) {}
};

// The energy averages of a band: only levels above 0 take part; 0 when none does.
// The measurement window's form works in single precision on the levels less the offset and
// rounds to 0.1 before adding the offset back; the equalization window's form is double.
float measurementEnergyAverage(const float *levels, int n, float offset);
double equalizationEnergyAverage(const double *levels, int n);
// The arithmetic mean of the levels above 0; 0 when there are none.
float arithmeticAverage(const float *levels, int n);

class MeasurementGrid {
public:
    static constexpr int kCells = kGridTests * kGridSlots;
    static constexpr int kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

    MeasurementGrid(const Constants &constants, Messages &messages, GridWindow window);
    void setOwner(GridOwner *owner) { owner_ = owner; }
    GridWindow window() const { return window_; }
    void setAveraging(BandAveraging a) { averaging_ = a; }
    BandAveraging averaging() const { return averaging_; }

    // ---- window variables ----
    Integer MaxTests = kGridTests;
    Integer TestCount = 0;
    Integer CurrentTest = 0;
    Integer SelectedTest = 0;
    bool GridReady = false;
    Single EnergyOffset = 20;  // measurement window

    // ---- controls ----
    IndexedArray<std::string, 1, kCells> Test1;         // cell texts
    IndexedArray<bool, 1, kGridTests> columnVisible;    // cells and LabTest of a test
    IndexedArray<std::string, 1, kGridSlots> LabAvg;    // band averages
    std::string DatAvg;                                 // A-weighted level of the averages
    std::string LabNote;                                // prompts and messages
    // Set by a window that opens with the cursor in the first cell and its prompt in LabNote:
    // the cursor arriving there, now or when the window becomes active, leaves the prompt in
    // place of the first cell's own hint, until the user leaves a cell.
    bool keepPromptInFirstCell = false;
    bool addTestEnabled = false, dropTestEnabled = false, clearEnabled = false;
    bool viewEnabled = true;
    Rgb cellBackground{255, 255, 255};  // measurement window: light red or yellow
    // The detail frame's test buttons and numbers.
    bool detailsVisible = false;
    IndexedArray<bool, 1, kGridTests> detailButtonEnabled;
    IndexedArray<Rgb, 1, kGridTests> detailButtonColor;
    IndexedArray<std::string, 1, kGridTests> LabNr;
    FocusRequest focus;  // where the last handler moved the focus

    // ---- grid operations ----
    static int TestCellIndex(int test, int slot) { return (test - 1) * kGridSlots + slot; }
    static void GetTestBand(int index, int &slot, int &test);
    // Centre frequency of a band slot, in whole hertz.
    int slotFrequency(int slot) const;
    // The value of a cell's text, and whether it holds one (an empty text or 0 does not).
    double cellValue(int index) const;
    bool hasValue(int index) const { return cellValue(index) != 0.0; }
    double cellValue(int test, int slot) const { return cellValue(TestCellIndex(test, slot)); }

    void ShowTests(int n);
    void ClearGrid();
    void BandAverage(int n, int slot);
    void DeleteTest(int t);
    void FindMissingCell(int n, int &slot, int &test) const;
    void FillGridFromDownload(const DownloadGrid &data, int n);
    // Equalization window's button rules.
    void SetCmdUpTest(int n);
    void SetCmdDnTest(int a, int b);
    void SetCmdClear(int TNumber, int MTest);

    // The band averages as a spectrum: LabAvg(1..18) rounded to 0.1 at bands 22..39 (an empty
    // caption counts 0), 0 elsewhere.
    BandSpectrum averageSpectrum() const;
    // The A-weighted level of that spectrum over bands 22..39.
    float averageLevel() const;
    // Every band average again.
    void averageAllBands(int n);

    // ---- events ----
    // A cell's text changed to `text`; returns the text the cell keeps (a rejected character
    // removed).
    std::string cellChanged(int index, const std::string &text);
    void cellGotFocus(int index);
    void cellLostFocus(int index);
    void cellKeyDown(int index, int key);
    void cellEnter(int index);
    void addTestGotFocus();
    void addTestClick();
    void dropTestClick();
    void testHeadClick(int t);
    void clearClick();
    void viewTestsClick();
    void detailTestClick(int i);

private:
    bool columnShown(int index) const;
    void moveFocusToCell(int index);
    void setDatAvgTenths();

    const Constants &c_;
    Messages &messages_;
    GridWindow window_;
    BandAveraging averaging_ = BandAveraging::Energy;
    GridOwner *owner_ = nullptr;
};

}  // namespace calyx
