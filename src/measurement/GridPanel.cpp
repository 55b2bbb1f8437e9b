/*
 * Puts the measurement grid on the window as Qt widgets and passes the user's actions to the grid
 * model. Typing goes through cellChanged, which decides the text to keep; clicks, keys and focus
 * moves call a model method and then changed(), which notifies through onChanged. In the other
 * direction, refresh copies the model's state into the widgets and applyFocus carries out a focus
 * request. Cells, tests and slots count from 1, and index 0 holds the headings of the frequency
 * and average columns.
 */
#include "measurement/GridPanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "windowkit/Controls.h"
#include "windowkit/CoveringFrames.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

void placeTwips(QWidget *w, int x, int y, int width, int height) { placeAt(w, x, y, width, height); }

namespace measurement {
// Gives object names in array style: "LabTest" and 3 become LabTest(3).
QString arrayName(const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }
}  // namespace measurement

using measurement::arrayName;

namespace {

QLabel *caption(QWidget *parent, const QString &name, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}  // namespace

// The window is the parent of every widget made here and of the panel itself, so Qt deletes them
// with it.
GridPanel::GridPanel(MeasurementGrid &grid, QWidget *window) : QObject(window), grid_(grid), window_(window) {
    for (int t = 1; t <= kGridTests; ++t) {
        testHeads_[t] = caption(window, arrayName("LabTest", t), QString::number(t));
        testHeads_[t]->setFrameShape(QFrame::Panel);
        testHeads_[t]->setFrameShadow(QFrame::Raised);
        testHeads_[t]->setToolTip("Click to delete this test");
        // A QLabel has no clicked signal, so presses on a test head are caught in eventFilter.
        testHeads_[t]->installEventFilter(this);
    }
    frequencies_[0] = caption(window, arrayName("LabFreq", 0), "Freq");
    frequencies_[0]->setToolTip("1/3 octave band frequency");
    averages_[0] = caption(window, arrayName("LabAvg", 0), "Aver");
    averages_[0]->setToolTip("Energy average of tests.Click to see spectra");
    for (int s = 1; s <= kGridSlots; ++s) {
        // The frequency texts are set once here; refresh does not touch them.
        frequencies_[s] = caption(window, arrayName("LabFreq", s), QString::number(grid.slotFrequency(s)));
        frequencies_[s]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        averages_[s] = caption(window, arrayName("LabAvg", s), QString());
        averages_[s]->setFrameShape(QFrame::Panel);
        averages_[s]->setFrameShadow(QFrame::Sunken);
    }
    for (int i = 1; i <= MeasurementGrid::kCells; ++i) {
        auto *c = new QLineEdit(window);
        c->setObjectName(arrayName("Test1", i));
        c->setAlignment(Qt::AlignCenter);
        c->setTextMargins(0, 0, 0, 0);
        setFieldFilter(c, [](const std::string &t) { return lastCharacterAllowed(t, "0123456789."); });
        c->installEventFilter(this);
        // textEdited fires for the user's typing but not for setText, so texts written by refresh
        // never come back to the model as entries. The handler does not call changed(), so typing
        // alone does not notify onChanged.
        connect(c, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            const std::string kept = grid_.cellChanged(i, text.toStdString());
            // The text is put back only when the model kept something else, because setText moves
            // the cursor to the end and would disturb typing in the middle of a number.
            if (kept != text.toStdString()) {
                const QSignalBlocker block(cells_[i]);
                cells_[i]->setText(QString::fromStdString(kept));
            }
        });
        cells_[i] = c;
    }
    labDba_ = caption(window, "LabdBA", "dBA");
    labDba_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    datAvg_ = caption(window, "DatAvg", QString());
    datAvg_->setFrameShape(QFrame::Panel);
    datAvg_->setFrameShadow(QFrame::Sunken);
    auto button = [&](const char *name, const char *text, const char *tip) {
        auto *b = new QPushButton(text, window);
        b->setObjectName(name);
        if (tip) b->setToolTip(tip);
        return b;
    };
    addTest_ = button("CmdUpTest", "Add Test", "Add another test");
    dropTest_ = button("CmdDnTest", "Drop Test", "Delete a test");
    clear_ = button("CmdClear", "Clear Data", nullptr);
    view_ = button("CmdView", "View Tests", "View each measurement");
    // The filter reports the button's focus to the model. With a mouse click that moves the focus,
    // addTestGotFocus therefore runs before addTestClick.
    addTest_->installEventFilter(this);
    connect(addTest_, &QPushButton::clicked, this, [this] { grid_.addTestClick(); changed(); });
    connect(dropTest_, &QPushButton::clicked, this, [this] { grid_.dropTestClick(); changed(); });
    connect(clear_, &QPushButton::clicked, this, [this] { grid_.clearClick(); changed(); });
    connect(view_, &QPushButton::clicked, this, [this] { grid_.viewTestsClick(); changed(); });
}

// Columns stand 480 twips apart but are 495 wide, and rows 240 apart but 255 high, so neighbours
// overlap by 15 and their borders meet. Test 3 in slot 5 stands at averageX + 1440, top + 1200.
void GridPanel::layoutGrid(int left, int top, int averageX) {
    placeAt(frequencies_[0], left, top, averageX - left - 60, 240);
    placeAt(averages_[0], averageX, top, 495, 240);
    for (int t = 1; t <= kGridTests; ++t) placeAt(testHeads_[t], averageX + 480 * t, top, 495, 240);
    for (int s = 1; s <= kGridSlots; ++s) {
        const int y = top + 240 * s;
        placeAt(frequencies_[s], left, y, averageX - left - 120, 255);
        placeAt(averages_[s], averageX, y, 495, 255);
        for (int t = 1; t <= kGridTests; ++t)
            placeAt(cells_[MeasurementGrid::TestCellIndex(t, s)], averageX + 480 * t, y, 495, 255);
    }
    // Leaves 90 twips under the last band row: with 18 slots the dBA line starts at top + 4650.
    const int below = top + 240 * (kGridSlots + 1) + 90;
    placeAt(labDba_, left, below, averageX - left - 60, 285);
    placeAt(datAvg_, averageX, below, 495, 285);
}

// Brings all widgets in line with the model; busy disables the cells, heads and buttons whatever
// the model allows.
void GridPanel::refresh(bool busy) {
    const QString background = QStringLiteral("QLineEdit { background: rgb(%1,%2,%3); }")
                                   .arg(grid_.cellBackground.r)
                                   .arg(grid_.cellBackground.g)
                                   .arg(grid_.cellBackground.b);
    for (int i = 1; i <= MeasurementGrid::kCells; ++i) {
        QLineEdit *c = cells_[i];
        const QSignalBlocker block(c);
        const QString text = QString::fromStdString(grid_.Test1(i));
        // Unchanged text is left alone, since setText would drop the cursor position and selection
        // of the cell being edited.
        if (c->text() != text) c->setText(text);
        int slot = 0, test = 0;
        MeasurementGrid::GetTestBand(i, slot, test);
        // A cell needs its test to be within MaxTests as well as its column visible; the heads
        // below follow the column alone.
        c->setVisible(test <= grid_.MaxTests && grid_.columnVisible(test));
        c->setEnabled(!busy);
        // Setting a style sheet makes Qt restyle the widget, so it is done only when the colour
        // has changed.
        if (c->styleSheet() != background) c->setStyleSheet(background);
    }
    for (int t = 1; t <= kGridTests; ++t) {
        testHeads_[t]->setVisible(grid_.columnVisible(t));
        testHeads_[t]->setEnabled(!busy);
    }
    for (int s = 1; s <= kGridSlots; ++s) averages_[s]->setText(QString::fromStdString(grid_.LabAvg(s)));
    datAvg_->setText(QString::fromStdString(grid_.DatAvg));
    addTest_->setEnabled(grid_.addTestEnabled && !busy);
    dropTest_->setEnabled(grid_.dropTestEnabled && !busy);
    clear_->setEnabled(grid_.clearEnabled && !busy);
    view_->setEnabled(grid_.viewEnabled && !busy);
}

// Returns true when the request names a control of this panel, even if the focus stays where it
// was; false leaves the request to the caller.
bool GridPanel::applyFocus(const FocusRequest &request) {
    if (request.control == "Test1" && request.index >= 1 && request.index <= MeasurementGrid::kCells) {
        // A cell a frame lies over is no place to go: the key that asked for it moves nothing,
        // and nothing under the frame is selected.
        QLineEdit *cell = cells_[request.index];
        if (coveredByFrame(cell)) return true;
        // The resulting focus-in event passes through eventFilter, so cellGotFocus also runs for
        // moves made by the program. Selecting the text lets the next typed character replace it.
        cell->setFocus(Qt::OtherFocusReason);
        cell->selectAll();
        return true;
    }
    if (request.control == "CmdUpTest") {
        addTest_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// Gives the cell number of a watched object, or 0 for anything else, such as a test head or the
// Add Test button.
int GridPanel::cellIndex(QObject *o) const {
    for (int i = 1; i <= MeasurementGrid::kCells; ++i)
        if (cells_[i] == o) return i;
    return 0;
}

void GridPanel::changed() {
    if (onChanged) onChanged();
}

// Returning true consumes an event; false lets the widget handle it as usual. Model calls come
// first and changed() after them, so the listener sees the new state.
bool GridPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == addTest_ && event->type() == QEvent::FocusIn) {
        grid_.addTestGotFocus();
        changed();
        return false;
    }
    // Any mouse button counts, and the test is handled on the press, without waiting for the
    // release.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int t = 1; t <= kGridTests; ++t)
            if (watched == testHeads_[t]) {
                grid_.testHeadClick(t);
                changed();
                return true;
            }
    }
    const int i = cellIndex(watched);
    if (i == 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            grid_.cellGotFocus(i);
            changed();
            break;
        case QEvent::FocusOut:
            // The window giving way to another (an application, a message) is not the user
            // leaving the cell: the cursor stays in it, and the cell is checked when the user
            // moves on.
            if (windowLevelFocus(event)) break;
            grid_.cellLostFocus(i);
            changed();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Consumed here so that Return and the keypad's Enter do not travel on to the window,
            // where a dialog would press its default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                grid_.cellEnter(i);
                changed();
                return true;
            }
            int code = 0;
            switch (key) {
                case Qt::Key_Left: code = MeasurementGrid::kKeyLeft; break;
                case Qt::Key_Up: code = MeasurementGrid::kKeyUp; break;
                case Qt::Key_Right: code = MeasurementGrid::kKeyRight; break;
                case Qt::Key_Down: code = MeasurementGrid::kKeyDown; break;
                default: break;
            }
            if (code != 0) {
                // Clearing the old request first makes a non-empty one afterwards proof that this
                // key asked for a move. The answer is read before changed(), because the listener
                // may use up the request.
                grid_.focus = {};
                grid_.cellKeyDown(i, code);
                const bool moved = !grid_.focus.control.empty();
                changed();
                return moved;  // a key that moves nothing acts as usual in the field
            }
            break;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace calyx
