// An overlay (a frame a window raises over controls it showed before) takes what it covers out
// of reach of the mouse, the wheel and the keyboard and changes nothing else: what it covers in
// part stays drawn under it, a push button it covers goes from sight, a control its edge only
// meets shows whole, and everything is as it was when it goes; the window's own showing, hiding,
// moving and laying out meanwhile is what counts when it goes. A frame laid out beside its
// neighbours is no overlay. One small window with a control of each kind an overlay can lie over.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/qt_Places.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/CoveringFrames.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace covering_frames_kit_test {

// Counts the mouse presses that reach a control.
class PressCount : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

// A window's handler that moves the focus to another control as a key is pressed, as a grid
// moves on to the next cell.
class MovesOnTo : public QObject {
public:
    MovesOnTo(Qt::Key key, QWidget *to) : key_(key), to_(to) {}
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != key_) return false;
        ++moves;
        to_->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    Qt::Key key_;
    QWidget *to_;
};

// A window of 400 x 300 pixels and the "Files to Extract" overlay over its middle
// (x 140..339, y 40..199), hidden until a test shows it. Made in the order a window makes
// them: the overlay last, so that it lies over the rest.
struct FramedWindow {
    QWidget *w = new QWidget(nullptr, kFixedWindowFlags);
    QLabel *ground = new QLabel(w);  // a drawing the whole overlay stands on
    QPushButton *outside = button("Outside", 10, 10, 100, 30);
    QPushButton *under = button("Under", 160, 60, 100, 30);              // wholly under
    QPushButton *half = button("Store Source Data", 160, 180, 120, 40);  // the upper half under
    QLineEdit *edge = new QLineEdit("edge", w);                          // its top pixel row under
    QLabel *nameLabel = new QLabel("&Name:", w);
    QLabel *storeLabel = new QLabel("&Store:", w);  // its buddy the half-covered push button
    QLineEdit *partField = new QLineEdit("part", w);  // its right half under
    QCheckBox *keep = new QCheckBox("&Keep", w);      // its right half under
    QGroupBox *holder = new QGroupBox(w);             // a frame of controls, partly under
    QPushButton *held = new QPushButton("Held under", holder);
    QPushButton *heldFree = new QPushButton("Held free", holder);
    QGroupBox *titled = new QGroupBox("Upload", w);  // its title cut by the overlay
    QPushButton *excel = new QPushButton("Excel", titled);
    QSpinBox *spin = new QSpinBox(w);          // its right fifth under
    QScrollBar *scroll = new QScrollBar(Qt::Horizontal, w);  // its right sixth under
    QListWidget *list = new QListWidget(w);    // its lower quarter under
    QLabel *readout = new QLabel("12.5", w);   // under it all but its left two pixels
    QWidget *row = new QWidget(w);             // two push buttons laid out in a row, below the overlay
    QPushButton *rowFree = new QPushButton("Row free", row);
    QPushButton *rowUnder = new QPushButton("Row under", row);
    QWidget *choices = new QWidget(w);  // three options, the third partly under
    QRadioButton *first = option("First", 0);
    QRadioButton *second = option("Second", 60);
    QRadioButton *third = option("Third", 120);
    QPushButton *later = button("Shown later", 200, 120, 100, 30);
    QPushButton *neighbour = button("Neighbour", 10, 268, 100, 30);
    QGroupBox *besideFrame = new QGroupBox("Beside", w);  // laid out beside: no overlay
    QGroupBox *frame = new QGroupBox("Files to Extract", w);
    QLineEdit *fileField = new QLineEdit("3", frame);
    QPushButton *abort = new QPushButton("Abort", frame);
    PressCount groundPresses;

    FramedWindow() {
        w->setObjectName("FramedWindow");
        w->setAttribute(Qt::WA_DeleteOnClose);
        ground->setObjectName("Ground");
        ground->setGeometry(120, 30, 240, 180);
        ground->installEventFilter(&groundPresses);
        edge->setObjectName("Edge");
        edge->setGeometry(290, 199, 45, 24);
        nameLabel->setGeometry(10, 100, 80, 24);
        nameLabel->setBuddy(partField);
        storeLabel->setGeometry(10, 190, 80, 20);
        storeLabel->setBuddy(half);
        partField->setObjectName("PartField");
        partField->setGeometry(100, 100, 80, 24);
        keep->setObjectName("Keep");
        keep->setGeometry(100, 130, 80, 20);
        holder->setObjectName("Holder");
        holder->setGeometry(300, 100, 90, 80);
        held->setGeometry(5, 5, 30, 30);
        held->setObjectName("Held");
        heldFree->setObjectName("HeldFree");
        heldFree->setGeometry(45, 5, 40, 30);
        titled->setObjectName("Titled");
        titled->setGeometry(300, 35, 90, 60);
        excel->setObjectName("Excel");
        excel->setGeometry(45, 25, 40, 25);
        spin->setObjectName("Spin");
        spin->setGeometry(60, 45, 100, 24);
        spin->setRange(0, 100);
        spin->setValue(50);
        scroll->setObjectName("Scroll");
        scroll->setGeometry(40, 74, 120, 16);
        scroll->setRange(0, 100);
        scroll->setValue(50);
        list->setObjectName("List");
        list->setGeometry(200, 2, 90, 50);
        for (int i = 1; i <= 30; ++i) list->addItem(QString("Entry %1").arg(i));
        readout->setObjectName("Readout");
        readout->setFrameShape(QFrame::Box);
        readout->setGeometry(138, 150, 40, 20);
        row->setObjectName("Row");
        row->setGeometry(150, 272, 240, 26);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(rowFree);
        rowLayout->addWidget(rowUnder);
        rowFree->setObjectName("RowFree");
        rowUnder->setObjectName("RowUnder");
        choices->setGeometry(20, 220, 180, 24);
        first->setChecked(true);
        later->hide();
        besideFrame->setObjectName("BesideFrame");
        besideFrame->setGeometry(10, 230, 100, 41);  // meets Neighbour three pixels deep
        besideFrame->hide();
        frame->setObjectName("FramFile");
        frame->setGeometry(140, 40, 200, 160);
        markOverlay(frame);
        fileField->setObjectName("FileField");
        fileField->setGeometry(10, 30, 80, 24);
        abort->setObjectName("Abort");
        abort->setGeometry(10, 100, 80, 30);
        frame->hide();
        w->resize(400, 300);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(test::waitUntilActive(w));
    }
    QPushButton *button(const char *text, int x, int y, int width, int height) {
        auto *b = new QPushButton(text, w);
        b->setObjectName(text);
        b->setGeometry(x, y, width, height);
        return b;
    }
    QRadioButton *option(const char *text, int x) {
        auto *b = new QRadioButton(text, choices);
        b->setObjectName(text);
        b->setGeometry(x, 0, 60, 24);
        return b;
    }
    // As a window shows or hides the overlay from a handler: the covering follows once the
    // handler is over.
    void showFrame(bool shown) {
        frame->setVisible(shown);
        QApplication::processEvents();
    }
};

// The third option lies partly under the overlay (the options' row is moved up for it).
void raiseTheOptionsUnderTheOverlay(FramedWindow &fw) {
    fw.choices->move(0, 170);
    QApplication::processEvents();
}

// The window's pixels in a rectangle of it.
QImage pixels(QWidget *w, const QRect &r) { return w->grab(r).toImage().convertToFormat(QImage::Format_RGB32); }

// The window's pixels in a rectangle with a control hidden by the window, then shown again.
QImage pixelsWithout(QWidget *w, QWidget *control, const QRect &r) {
    control->hide();
    const QImage without = pixels(w, r);
    control->show();
    QApplication::processEvents();
    return without;
}

TEST(OverlayOverControls, WhatItCoversInPartStaysInSightAndNothingShowsCut) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    struct Case {
        QWidget *control;
        const char *what;
        bool inSightWhileUp;
    } cases[] = {
        {fw.outside, "a control beside it", true},
        {fw.under, "a push button wholly under it", false},
        {fw.half, "a push button half under it", false},
        {fw.edge, "a control whose edge row meets it", true},
        {fw.partField, "a field half under it", true},
        {fw.keep, "a check box half under it", true},
        {fw.spin, "a spin box partly under it", true},
        {fw.scroll, "a scroll bar partly under it", true},
        {fw.list, "a list partly under it", true},
        {fw.readout, "a readout under it all but an edge two pixels wide", false},
        {fw.holder, "a frame of controls partly under it", true},
        {fw.held, "a push button of that frame under it", false},
        {fw.heldFree, "a push button of that frame beside it", true},
        {fw.titled, "a frame whose title it cuts", true},
        {fw.excel, "the push button of that frame, beside it", true},
        {fw.ground, "the drawing it stands on", true},
    };
    for (const Case &c : cases) EXPECT_TRUE(test::inSight(c.control)) << c.what;
    const QRect edgeRect = test::seenInWindow(fw.edge);
    const QImage edgeBefore = pixels(fw.w, edgeRect);
    fw.showFrame(true);
    for (const Case &c : cases) EXPECT_EQ(test::inSight(c.control), c.inSightWhileUp) << c.what;
    for (const Case &c : cases) EXPECT_TRUE(c.control->isVisible()) << c.what << ": shown as its window shows it";

    // As the screen shows it: the field its edge meets whole, with its top row; nothing of the
    // half-covered button, nor of the readout's two pixels beside it.
    EXPECT_TRUE(pixels(fw.w, edgeRect) == edgeBefore) << "the field whose edge row meets the frame shows whole";
    EXPECT_FALSE(test::drawnInWindow(fw.frame).intersects(edgeRect));
    const QRect area = test::seenInWindow(fw.frame);
    const QRect halfBeside = test::seenInWindow(fw.half) & QRect(0, area.bottom() + 1, 400, 300);
    const QRect readoutBeside = test::seenInWindow(fw.readout) & QRect(0, 0, area.left(), 300);
    ASSERT_FALSE(halfBeside.isEmpty());
    ASSERT_EQ(readoutBeside.width(), 2);
    const QImage halfShown = pixels(fw.w, halfBeside), readoutShown = pixels(fw.w, readoutBeside);
    fw.showFrame(false);
    EXPECT_FALSE(pixels(fw.w, halfBeside) == halfShown) << "the half-covered button shows when the frame goes";
    EXPECT_TRUE(halfShown == pixelsWithout(fw.w, fw.half, halfBeside)) << "the half-covered button shows beside the frame";
    EXPECT_TRUE(readoutShown == pixelsWithout(fw.w, fw.readout, readoutBeside)) << "a sliver of the readout shows beside the frame";

    for (const Case &c : cases) EXPECT_TRUE(test::inSight(c.control)) << c.what << " after it";
    EXPECT_FALSE(fw.later->isVisible()) << "a control hidden before it stays hidden";

    // Moved off the window, it covers nothing.
    fw.showFrame(true);
    fw.frame->move(140, 400);
    QApplication::processEvents();
    for (const Case &c : cases) EXPECT_TRUE(test::inSight(c.control)) << c.what << " with it moved off";
}

// A window's own code asks the window kit what an overlay covers, wholly or in part, not the
// controls' focus policies: a control the window takes out of the focus chain itself is not
// covered, nor is a covered one whose focus policy the window sets again while the overlay is up.
TEST(OverlayOverControls, TheWindowKitSaysWhatItCovers) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    struct Case {
        QWidget *control;
        const char *what;
        bool covered;
    } cases[] = {
        {fw.outside, "a control beside it", false},
        {fw.under, "a push button wholly under it", true},
        {fw.half, "a push button half under it", true},
        {fw.partField, "a field half under it", true},
        {fw.edge, "a control whose edge row meets it", false},
        {fw.holder, "a frame of controls partly under it", true},
        {fw.held, "a push button of that frame under it", true},
        {fw.heldFree, "a push button of that frame beside it", false},
        {fw.fileField, "a field of the overlay", false},
        {fw.frame, "the overlay", false},
    };
    fw.neighbour->setFocusPolicy(Qt::NoFocus);
    for (const Case &c : cases) EXPECT_FALSE(coveredByFrame(c.control)) << c.what << " before it";
    fw.showFrame(true);
    for (const Case &c : cases) EXPECT_EQ(coveredByFrame(c.control), c.covered) << c.what;
    EXPECT_FALSE(coveredByFrame(fw.neighbour)) << "a control the window keeps out of the focus chain";
    fw.partField->setFocusPolicy(Qt::StrongFocus);
    EXPECT_TRUE(coveredByFrame(fw.partField)) << "a covered field the window makes focusable again";
    fw.showFrame(false);
    for (const Case &c : cases) EXPECT_FALSE(coveredByFrame(c.control)) << c.what << " after it";
}

// A control one overlay covers all but an edge two pixels wide goes from sight, and stays so
// while a frame raised over that overlay covers part of it, or goes again: else the edge would
// show as a cut sliver beside the lower overlay.
TEST(OverlayOverControls, WhatOneCoversWhollyStaysOutOfSightUnderAFrameOverItThatCoversItInPart) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    auto *sub = new QGroupBox("Materials", fw.frame);  // over the readout's lower part
    sub->setGeometry(0, 115, 60, 40);
    markOverlay(sub);
    sub->hide();
    const QRect area = test::seenInWindow(fw.frame);
    const QRect readoutBeside = test::seenInWindow(fw.readout) & QRect(0, 0, area.left(), 300);
    ASSERT_EQ(readoutBeside.width(), 2);
    fw.showFrame(true);
    ASSERT_FALSE(test::inSight(fw.readout));
    for (bool subUp : {true, false, true}) {
        SCOPED_TRACE(subUp ? "the frame over it up" : "the frame over it gone");
        sub->setVisible(subUp);
        QApplication::processEvents();
        EXPECT_FALSE(test::inSight(fw.readout));
        const QImage shown = pixels(fw.w, readoutBeside);
        EXPECT_TRUE(shown == pixelsWithout(fw.w, fw.readout, readoutBeside)) << "a sliver of the readout shows";
    }
    fw.showFrame(false);
    EXPECT_TRUE(test::inSight(fw.readout));
}

// A turn of the mouse wheel at a point of the window: to the control found there, and on to the
// controls it lies in until one takes it, as the wheel's events go.
void turnWheel(QWidget *window, QPoint at, int notches) {
    for (QWidget *w = window->childAt(at); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QPointF local = w->mapFrom(window, at);
        QWheelEvent wheel(local, w->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.ignore();
        if (QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) break;
    }
    QApplication::processEvents();
}

// The wheel turned on the part of a spin box, a scroll bar or a list beside the overlay changes
// nothing while it is up, and turns them as before once it goes.
TEST(OverlayOverControls, TheWheelBesideItTurnsNothingItCovers) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    const auto values = [&fw] {
        return std::to_string(fw.spin->value()) + " " + std::to_string(fw.scroll->value()) + " " +
               std::to_string(fw.list->verticalScrollBar()->value());
    };
    const QPoint spinBeside(80, 56), scrollBeside(90, 81), listBeside(240, 20);
    for (const QPoint &at : {spinBeside, scrollBeside, listBeside}) ASSERT_FALSE(QRect(140, 40, 200, 160).contains(at));
    fw.showFrame(true);
    const std::string before = values();
    for (const QPoint &at : {spinBeside, scrollBeside, listBeside})
        for (const int notches : {-1, 1, -3}) turnWheel(fw.w, at, notches);
    EXPECT_EQ(values(), before) << "the wheel beside the frame turned what it covers";
    fw.showFrame(false);
    for (const QPoint &at : {spinBeside, scrollBeside, listBeside}) turnWheel(fw.w, at, -3);
    EXPECT_NE(fw.spin->value(), 50) << "the wheel turns the spin box";
    EXPECT_NE(fw.scroll->value(), 50) << "the wheel turns the scroll bar";
    EXPECT_NE(fw.list->verticalScrollBar()->value(), 0) << "the wheel scrolls the list";
}

TEST(OverlayOverControls, TabClicksAndAccessKeysReachNothingUnderIt) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    raiseTheOptionsUnderTheOverlay(fw);
    fw.showFrame(true);
    fw.fileField->setFocus(Qt::TabFocusReason);
    const std::set<QWidget *> outOfReach = {fw.under, fw.half, fw.partField, fw.keep, fw.held, fw.third, fw.spin, fw.list};
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        std::set<QWidget *> reached;
        for (int i = 0; i < 30; ++i) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            reached.insert(focus);
            QTest::keyClick(focus, key);
        }
        for (QWidget *x : outOfReach) EXPECT_FALSE(reached.count(x)) << "Tab reaches " << x->objectName().toStdString();
        for (QWidget *x : {static_cast<QWidget *>(fw.outside), static_cast<QWidget *>(fw.edge),
                           static_cast<QWidget *>(fw.heldFree), static_cast<QWidget *>(fw.excel),
                           static_cast<QWidget *>(fw.fileField), static_cast<QWidget *>(fw.abort)})
            EXPECT_TRUE(reached.count(x)) << "Tab passes by " << x->objectName().toStdString();
    }

    // The parts beside the overlay take no click: the field keeps its text and takes no focus,
    // the check box keeps its state, the drawing hears nothing.
    fw.fileField->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(fw.partField, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    QTest::mouseDClick(fw.partField, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    QTest::mouseClick(fw.keep, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    QTest::mouseClick(fw.ground, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), fw.fileField);
    EXPECT_FALSE(fw.keep->isChecked());
    EXPECT_EQ(fw.groundPresses.presses, 0);

    // Access keys reach nothing under it: neither the check box's own nor a label's whose buddy
    // lies under it (either would press its button, showing it down at once).
    QTest::keyClick(fw.fileField, Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(fw.keep->isDown());
    QTest::keyClick(fw.fileField, Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(fw.half->isDown());
    QTest::keyClick(fw.fileField, Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(fw.keep->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), fw.fileField);

    // The focus put into a covered control by a key's handler (a window moving on to the field
    // under the one the user is in) stays where the key found it: the key moves nothing. So it
    // does when other code puts it there.
    MovesOnTo downToPart(Qt::Key_Down, fw.partField);
    fw.outside->installEventFilter(&downToPart);
    fw.outside->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fw.outside, Qt::Key_Down);
    EXPECT_EQ(downToPart.moves, 1);
    EXPECT_EQ(QApplication::focusWidget(), fw.outside) << "a key moved the focus under the overlay";
    // From a field, which keeps its caret and selects nothing.
    MovesOnTo fieldDownToPart(Qt::Key_Down, fw.partField);
    fw.edge->installEventFilter(&fieldDownToPart);
    fw.edge->setFocus(Qt::TabFocusReason);
    fw.edge->setCursorPosition(2);
    QTest::keyClick(fw.edge, Qt::Key_Down);
    EXPECT_EQ(fieldDownToPart.moves, 1);
    EXPECT_EQ(QApplication::focusWidget(), fw.edge);
    EXPECT_FALSE(fw.edge->hasSelectedText());
    EXPECT_EQ(fw.edge->cursorPosition(), 2);
    fw.abort->setFocus(Qt::TabFocusReason);
    fw.partField->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), fw.abort);
    // Where the control it came from takes no focus, it goes to the overlay's first control.
    fw.abort->clearFocus();
    fw.abort->setEnabled(false);
    fw.partField->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), fw.fileField);
    fw.abort->setEnabled(true);

    // When it goes, all of it is in reach again.
    fw.showFrame(false);
    QTest::mouseClick(fw.keep, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    EXPECT_TRUE(fw.keep->isChecked());
    QTest::keyClick(fw.outside, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), fw.partField);
    QTest::keyClick(fw.partField, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(fw.half->isDown());
    EXPECT_EQ(fw.under->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(fw.partField->focusPolicy(), Qt::StrongFocus);
}

// Arrow keys move an exclusive choice to the nearest option and press it: never to an option
// under the overlay.
TEST(OverlayOverControls, ArrowKeysMoveAChoiceOnlyAmongTheOptionsInReach) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    raiseTheOptionsUnderTheOverlay(fw);
    fw.showFrame(true);
    int thirdClicks = 0;
    QObject::connect(fw.third, &QRadioButton::clicked, [&thirdClicks] { ++thirdClicks; });
    fw.first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fw.first, Qt::Key_Right);
    EXPECT_TRUE(fw.second->isChecked()) << "the choice moves among the options in reach";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_FALSE(fw.third->isChecked());
    EXPECT_TRUE(fw.second->isChecked());
    EXPECT_EQ(thirdClicks, 0);
    EXPECT_NE(QApplication::focusWidget(), fw.third);

    // When the overlay goes, the three are one group again.
    fw.showFrame(false);
    fw.second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fw.second, Qt::Key_Right);
    EXPECT_TRUE(fw.third->isChecked());
    EXPECT_FALSE(fw.second->isChecked());
    EXPECT_FALSE(fw.first->isChecked());
}

// The window shows, hides, moves and lays out its controls as it pleases while the overlay is up:
// what comes from under it shows at once, and when it goes each control is where and as its
// window last put it.
TEST(OverlayOverControls, TheWindowsOwnShowHideMovesAndLayoutMeanwhileHold) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    fw.showFrame(true);
    fw.under->hide();  // hidden by the window while covered
    fw.later->show();  // shown by the window under the overlay
    fw.half->show();   // shown again, as a window that mirrors its model each time does
    QApplication::processEvents();
    EXPECT_FALSE(test::inSight(fw.later)) << "a push button shown under the overlay stays from sight until it goes";
    EXPECT_FALSE(test::inSight(fw.half));
    fw.showFrame(false);
    EXPECT_FALSE(fw.under->isVisible()) << "the window hid it";
    EXPECT_TRUE(test::inSight(fw.later)) << "the window showed it";
    EXPECT_TRUE(test::inSight(fw.half));

    // A covered push button hidden and shown again by the window comes back.
    fw.showFrame(true);
    fw.half->hide();
    fw.half->show();
    QApplication::processEvents();
    EXPECT_FALSE(test::inSight(fw.half));
    fw.showFrame(false);
    EXPECT_TRUE(test::inSight(fw.half));

    // A covered push button the window moves out from under the overlay shows there at once; one
    // it moves and resizes while it stays under shows where and as large as the window put it
    // when the overlay goes.
    fw.under->show();
    fw.showFrame(true);
    ASSERT_FALSE(test::inSight(fw.half));
    ASSERT_FALSE(test::inSight(fw.under));
    fw.half->move(20, 150);
    fw.under->setGeometry(180, 70, 110, 34);
    QApplication::processEvents();
    EXPECT_TRUE(test::inSight(fw.half)) << "moved from under the overlay, it shows";
    EXPECT_EQ(fw.half->geometry(), QRect(20, 150, 120, 40));
    EXPECT_EQ(fw.half->focusPolicy(), Qt::StrongFocus) << "and is in reach";
    EXPECT_FALSE(test::inSight(fw.under));
    fw.showFrame(false);
    EXPECT_TRUE(test::inSight(fw.under));
    EXPECT_EQ(fw.under->geometry(), QRect(180, 70, 110, 34));

    // Push buttons laid out in a row: the one the overlay covers goes from sight, and the row
    // keeps its order and room, as its window lays it out meanwhile.
    const QRect freeBefore = fw.rowFree->geometry();
    fw.showFrame(true);
    fw.frame->move(290, 230);
    QApplication::processEvents();
    ASSERT_FALSE(test::inSight(fw.rowUnder));
    EXPECT_TRUE(test::inSight(fw.rowFree));
    EXPECT_EQ(fw.rowFree->geometry(), freeBefore) << "the button beside the overlay took the room of the one under it";
    fw.row->resize(300, 26);
    QApplication::processEvents();
    const QRect freeLaidOut = fw.rowFree->geometry(), underLaidOut = fw.rowUnder->geometry();
    EXPECT_GT(freeLaidOut.width(), freeBefore.width()) << "the row is laid out again";
    fw.showFrame(false);
    EXPECT_TRUE(test::inSight(fw.rowUnder));
    EXPECT_EQ(fw.rowUnder->geometry(), underLaidOut);
    EXPECT_EQ(fw.rowFree->geometry(), freeLaidOut);
    EXPECT_EQ(fw.rowUnder->geometry().left(), freeLaidOut.right() + 1 + fw.row->layout()->spacing());

    // A covered control the window deletes is simply gone.
    fw.showFrame(true);
    delete fw.later;
    fw.showFrame(false);
    EXPECT_TRUE(test::inSight(fw.half));
}

// The focus never stays in a covered control: it goes to the overlay's first control, and back
// to where it was when the overlay goes; if that control is hidden by then, to one that shows.
TEST(OverlayOverControls, TheFocusLeavesWhatItCoversAndComesBack) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    for (QWidget *had : {static_cast<QWidget *>(fw.under), static_cast<QWidget *>(fw.partField)}) {
        had->setFocus(Qt::TabFocusReason);
        fw.showFrame(true);
        EXPECT_EQ(QApplication::focusWidget(), fw.fileField) << had->objectName().toStdString();
        fw.abort->setFocus(Qt::TabFocusReason);
        fw.showFrame(false);
        EXPECT_EQ(QApplication::focusWidget(), had) << "back where it was before the overlay";
    }

    fw.showFrame(true);
    fw.under->hide();
    fw.abort->setFocus(Qt::TabFocusReason);
    fw.showFrame(false);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
}

// The focus comes back to the control that raised the overlay when it goes, also where the
// window took the focus from that control as it raised the overlay (disabling it) and gives the
// control back its place only after closing the overlay; where the window puts the focus
// somewhere itself as it closes the overlay, that stands.
TEST(OverlayOverControls, TheFocusGoesBackToTheControlThatRaisedIt) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    QWidget *putAfter = nullptr;  // where the window puts the focus as it closes the overlay
    QObject::connect(fw.outside, &QPushButton::clicked, [&fw] {
        fw.outside->setEnabled(false);
        fw.frame->show();
    });
    QObject::connect(fw.abort, &QPushButton::clicked, [&] {
        fw.frame->hide();
        if (putAfter) putAfter->setFocus(Qt::OtherFocusReason);
        fw.outside->setEnabled(true);
    });
    for (QWidget *put : {static_cast<QWidget *>(nullptr), static_cast<QWidget *>(fw.edge)}) {
        putAfter = put;
        fw.neighbour->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(fw.outside, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(fw.frame->isVisible());
        QTest::mouseClick(fw.abort, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_FALSE(fw.frame->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), put ? put : fw.outside)
            << test::controlName(QApplication::focusWidget()) << (put ? " (the window put it elsewhere)" : "");
    }
}

// A frame laid out beside its neighbours is no overlay: shown, it changes nothing of the
// controls it meets, even a few pixels deep.
TEST(OverlayOverControls, AFrameLaidOutBesideItsNeighboursChangesNothing) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    fw.besideFrame->show();
    QApplication::processEvents();
    EXPECT_TRUE(fw.neighbour->isVisible());
    EXPECT_EQ(fw.neighbour->focusPolicy(), Qt::StrongFocus);
    fw.neighbour->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), fw.neighbour);
}

}  // namespace covering_frames_kit_test
