// An overlay (a frame a window raises over controls it showed before) takes what it covers out
// of reach of the mouse and the keyboard and changes nothing else: what it covers in part stays
// drawn under it, a push button it covers hides, and everything is as it was when it goes; the
// window's own showing and hiding meanwhile is what counts when it goes. A frame laid out beside
// its neighbours is no overlay. One small window with a control of each kind an overlay can lie
// over.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/qt_WindowFixture.h"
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

TEST(OverlayOverControls, WhatItCoversInPartStaysDrawnExceptPushButtons) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    struct Case {
        QWidget *control;
        const char *what;
        bool shownWhileUp;
    } cases[] = {
        {fw.outside, "a control beside it", true},
        {fw.under, "a push button wholly under it", false},
        {fw.half, "a push button half under it", false},
        {fw.edge, "a control whose edge row meets it", true},
        {fw.partField, "a field half under it", true},
        {fw.keep, "a check box half under it", true},
        {fw.holder, "a frame of controls partly under it", true},
        {fw.held, "a push button of that frame under it", false},
        {fw.heldFree, "a push button of that frame beside it", true},
        {fw.titled, "a frame whose title it cuts", true},
        {fw.excel, "the push button of that frame, beside it", true},
        {fw.ground, "the drawing it stands on", true},
    };
    for (const Case &c : cases) EXPECT_TRUE(c.control->isVisible()) << c.what;
    fw.showFrame(true);
    for (const Case &c : cases) EXPECT_EQ(c.control->isVisible(), c.shownWhileUp) << c.what;
    fw.showFrame(false);
    for (const Case &c : cases) EXPECT_TRUE(c.control->isVisible()) << c.what << " after it";
    EXPECT_FALSE(fw.later->isVisible()) << "a control hidden before it stays hidden";

    // Moved off the window, it covers nothing.
    fw.showFrame(true);
    fw.frame->move(140, 400);
    QApplication::processEvents();
    for (const Case &c : cases) EXPECT_TRUE(c.control->isVisible()) << c.what << " with it moved off";
}

TEST(OverlayOverControls, TabClicksAndAccessKeysReachNothingUnderIt) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    raiseTheOptionsUnderTheOverlay(fw);
    fw.showFrame(true);
    fw.fileField->setFocus(Qt::TabFocusReason);
    const std::set<QWidget *> outOfReach = {fw.under, fw.half, fw.partField, fw.keep, fw.held, fw.third};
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

    // The focus put into a covered control by code goes to the overlay's first control.
    fw.abort->setFocus(Qt::TabFocusReason);
    fw.partField->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), fw.fileField);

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

// The window shows and hides its controls as it pleases while the overlay is up; when it goes,
// each control is as the window last asked.
TEST(OverlayOverControls, TheWindowsOwnShowAndHideMeanwhileHold) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    fw.showFrame(true);
    fw.under->hide();  // hidden by the window while covered
    fw.later->show();  // shown by the window under the overlay
    fw.half->show();   // shown again, as a window that mirrors its model each time does
    QApplication::processEvents();
    EXPECT_FALSE(fw.later->isVisible()) << "a push button shown under the overlay hides until it goes";
    EXPECT_FALSE(fw.half->isVisible());
    fw.showFrame(false);
    EXPECT_FALSE(fw.under->isVisible()) << "the window hid it";
    EXPECT_TRUE(fw.later->isVisible()) << "the window showed it";
    EXPECT_TRUE(fw.half->isVisible());

    // A covered push button hidden and shown again by the window comes back.
    fw.showFrame(true);
    fw.half->hide();
    fw.half->show();
    QApplication::processEvents();
    EXPECT_FALSE(fw.half->isVisible());
    fw.showFrame(false);
    EXPECT_TRUE(fw.half->isVisible());

    // A covered control the window deletes is simply gone.
    fw.showFrame(true);
    delete fw.later;
    fw.showFrame(false);
    EXPECT_TRUE(fw.half->isVisible());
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
