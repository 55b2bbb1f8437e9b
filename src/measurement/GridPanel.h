#pragma once
// The measurement grid's controls on a window: the 180 cells Test1(1..180), the column heads
// LabTest(1..10), the row heads LabFreq(0..18), the band averages LabAvg(0..18), DatAvg with
// its "dBA" caption and the buttons Add Test, Drop Test, Clear Data and View Tests. They
// mirror a MeasurementGrid and hand every event to it; the owning window places them and
// refreshes itself after each event (onChanged).

#include <QObject>
#include <functional>

#include "measurement/MeasurementGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace calyx {

namespace measurement {
// The object name of element i of a control array: "Name(i)".
QString arrayName(const char *name, int i);
}  // namespace measurement

class GridPanel : public QObject {
    Q_OBJECT
public:
    // The controls become children of the window.
    GridPanel(MeasurementGrid &grid, QWidget *window);

    // Called after every event the grid handled, for the window to refresh and move the focus.
    std::function<void()> onChanged;

    // Places the grid: the head row at top, band slot b at top + 240 b, the row heads at
    // left, the band averages at averageX and test t at averageX + 480 t (twips).
    void layoutGrid(int left, int top, int averageX);
    // The cells' and captions' contents and states from the grid, without signals.
    void refresh(bool busy = false);
    // Moves the focus as a request of the grid asks; false when it names no grid control.
    bool applyFocus(const FocusRequest &request);

    QLineEdit *cell(int index) const { return cells_[index]; }
    QLabel *testHead(int test) const { return testHeads_[test]; }
    QLabel *average(int slot) const { return averages_[slot]; }
    QLabel *frequency(int slot) const { return frequencies_[slot]; }
    QPushButton *addTest() const { return addTest_; }
    QPushButton *dropTest() const { return dropTest_; }
    QPushButton *clear() const { return clear_; }
    QPushButton *view() const { return view_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int cellIndex(QObject *o) const;
    void changed();

    MeasurementGrid &grid_;
    QWidget *window_;
    QLineEdit *cells_[MeasurementGrid::kCells + 1] = {};
    QLabel *testHeads_[kGridTests + 1] = {};
    QLabel *frequencies_[kGridSlots + 1] = {};
    QLabel *averages_[kGridSlots + 1] = {};
    QLabel *datAvg_ = nullptr, *labDba_ = nullptr;
    QPushButton *addTest_ = nullptr, *dropTest_ = nullptr, *clear_ = nullptr, *view_ = nullptr;
};

// Places a widget at a position and size given in twips: windowkit's placeAt.
void placeTwips(QWidget *w, int x, int y, int width, int height);

}  // namespace calyx
