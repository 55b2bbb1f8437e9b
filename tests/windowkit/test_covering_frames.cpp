// A frame shown over other controls takes what it covers out of reach of the eye, the mouse
// and the keyboard, and gives it back as it was when it goes; the window's own showing and
// hiding meanwhile is what counts when it goes. One small window with a control of each kind
// the frame can lie over.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "support/qt_WindowFixture.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace covering_frames_kit_test {

// A window of 400 x 300 pixels and the "Files to Extract" frame over its middle
// (x 140..339, y 40..199), hidden until a test shows it. Made in the order a window makes
// them: the frame last, so that it lies over the rest.
struct FramedWindow {
    QWidget *w = new QWidget(nullptr, kFixedWindowFlags);
    QPushButton *outside = button("Outside", 10, 10, 100, 30);
    QPushButton *under = button("Under", 160, 60, 100, 30);           // wholly under
    QPushButton *half = button("Store Source Data", 160, 180, 120, 40);  // the upper half under
    QLineEdit *edge = new QLineEdit("edge", w);                        // its top pixel row under
    QGroupBox *holder = new QGroupBox(w);                              // a frame of controls, partly under
    QPushButton *held = new QPushButton("Held under", holder);
    QPushButton *heldFree = new QPushButton("Held free", holder);
    QGroupBox *titled = new QGroupBox("Upload", w);  // its title cut by the frame
    QPushButton *later = button("Shown later", 200, 120, 100, 30);
    QLabel *ground = new QLabel(w);  // a drawing the whole frame stands on
    QGroupBox *frame = new QGroupBox("Files to Extract", w);
    QLineEdit *first = new QLineEdit("3", frame);
    QPushButton *abort = new QPushButton("Abort", frame);

    FramedWindow() {
        w->setObjectName("FramedWindow");
        w->setAttribute(Qt::WA_DeleteOnClose);
        edge->setObjectName("Edge");
        edge->setGeometry(290, 199, 45, 24);
        holder->setObjectName("Holder");
        holder->setGeometry(300, 100, 90, 80);
        held->setGeometry(5, 5, 30, 30);
        heldFree->setGeometry(45, 5, 40, 30);
        titled->setObjectName("Titled");
        titled->setGeometry(300, 35, 90, 50);
        ground->setObjectName("Ground");
        ground->setGeometry(120, 30, 240, 180);
        later->hide();
        frame->setObjectName("FramFile");
        frame->setGeometry(140, 40, 200, 160);
        first->setGeometry(10, 30, 80, 24);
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
    // As a window shows or hides the frame from a handler: the covering follows once the
    // handler is over.
    void showFrame(bool shown) {
        frame->setVisible(shown);
        QApplication::processEvents();
    }
};

TEST(FrameOverControls, WhatAFrameCoversIsHiddenWhileItIsUpAndBackAfter) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    struct Case {
        QWidget *control;
        const char *what;
        bool shownWhileUp;
    } cases[] = {
        {fw.outside, "a control beside the frame", true},
        {fw.under, "a control wholly under it", false},
        {fw.half, "a control half under it", false},
        {fw.edge, "a control whose edge row meets it", true},
        {fw.holder, "a frame of controls partly under it", true},
        {fw.held, "a control of that frame under it", false},
        {fw.heldFree, "a control of that frame beside it", true},
        {fw.titled, "a frame whose title it cuts", false},
        {fw.ground, "the drawing it stands on", true},
        {fw.first, "its own field", true},
    };
    for (const Case &c : cases) {
        if (c.control != fw.first) {
            EXPECT_TRUE(c.control->isVisible()) << c.what;
        }
    }
    fw.showFrame(true);
    for (const Case &c : cases) EXPECT_EQ(c.control->isVisible(), c.shownWhileUp) << c.what;
    fw.showFrame(false);
    for (const Case &c : cases) {
        if (c.control != fw.first) {
            EXPECT_TRUE(c.control->isVisible()) << c.what << " after the frame";
        }
    }
    EXPECT_FALSE(fw.later->isVisible()) << "a control hidden before the frame stays hidden";
}

TEST(FrameOverControls, TabAndTheMouseReachNothingUnderAFrame) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    fw.showFrame(true);
    fw.first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 12; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == fw.outside || focus == fw.edge || focus == fw.heldFree || fw.frame->isAncestorOf(focus))
            << "Tab reached " << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The part of the half-covered button beside the frame takes no click: nothing is there.
    int clicks = 0;
    QObject::connect(fw.half, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint besideFrame(160 + 10, 210);
    EXPECT_EQ(fw.w->childAt(besideFrame), nullptr);
    QTest::mouseClick(fw.w, Qt::LeftButton, Qt::NoModifier, besideFrame);
    EXPECT_EQ(clicks, 0);
}

// The window shows and hides its controls as it pleases while the frame is up; when the frame
// goes, each control is as the window last asked.
TEST(FrameOverControls, TheWindowsOwnShowAndHideMeanwhileHold) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    fw.showFrame(true);
    fw.under->hide();  // hidden by the window while covered
    fw.later->show();  // shown by the window under the frame
    fw.half->show();   // shown again, as a window that mirrors its model each time does
    QApplication::processEvents();
    EXPECT_FALSE(fw.later->isVisible()) << "shown under the frame: out of reach until it goes";
    EXPECT_FALSE(fw.half->isVisible());
    fw.showFrame(false);
    EXPECT_FALSE(fw.under->isVisible()) << "the window hid it";
    EXPECT_TRUE(fw.later->isVisible()) << "the window showed it";
    EXPECT_TRUE(fw.half->isVisible());

    // A covered control hidden and shown again by the window comes back.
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

// The focus never stays in a covered control: it goes to the frame's first control, and back
// to where it was when the frame goes; if that control is hidden by then, to one that shows.
TEST(FrameOverControls, TheFocusLeavesWhatTheFrameCoversAndComesBack) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    FramedWindow fw;
    fw.under->setFocus(Qt::TabFocusReason);
    fw.showFrame(true);
    EXPECT_EQ(QApplication::focusWidget(), fw.first);
    fw.abort->setFocus(Qt::TabFocusReason);
    fw.showFrame(false);
    EXPECT_EQ(QApplication::focusWidget(), fw.under) << "back where it was before the frame";

    fw.showFrame(true);
    fw.under->hide();
    fw.abort->setFocus(Qt::TabFocusReason);
    fw.showFrame(false);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
}

}  // namespace covering_frames_kit_test
