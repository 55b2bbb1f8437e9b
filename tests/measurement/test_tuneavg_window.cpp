// The measurement window offscreen: opened as its menu commands open it, typing and leaving
// cells, Enter at the last cell, Done and Cancel with their questions, a message box that
// does not reload the grid, and a download from the fake meter.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "MeasurementRig.h"
#include "measurement/GridPanel.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/TuneAvg.h"
#include "platform/SystemClock.h"
#include "support/FakeMeter.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/CloseAfterRun.h"
#include "MeasurementWindowFixtures.h"

namespace calyx {
namespace {

using M = MeasurementMode;
using test::MeasurementWindowFixture;

int visibleColumns(TuneAvg *w) {
    int n = 0;
    for (int t = 1; t <= 10; ++t) n += w->gridPanel().testHead(t)->isVisible();
    return n;
}

// A fake LD824 on the fixture's port holding `files`, and the window on the system clock, as
// a download waits for the meter's replies in real time.
struct Ld824Rig {
    Ld824Rig(MeasurementWindowFixture &f, std::vector<std::vector<double>> files) {
        meter.linkAsPort(f.folder.path(), 7);
        instrument.files = std::move(files);
        meter.setResponder(instrument.responder());
        f.program.services.clock = &clock;
    }
    test::FakeMeter meter;
    test::Ld824 instrument;
    SystemClock clock;
};

// Seven files, file n at 50 + n dB in every band.
std::vector<std::vector<double>> sevenFiles() {
    std::vector<std::vector<double>> files;
    for (int n = 1; n <= 7; ++n) files.push_back(test::Ld824::spectrum(std::vector<double>(18, 50.0 + n)));
    return files;
}

TEST(MeasurementWindow, OpensFromTheRegistryInTheCommandsMode) {
    MeasurementWindowFixture f;
    auto *w = f.open(M::OfficeReceived, 6400, 8300);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Office Received Spectra");
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(visibleColumns(w), 1);
    EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text(), "Enter office received data manually or download them.");
    EXPECT_FALSE(f.child<QPushButton>(w, "CmdDone")->isEnabled());
    EXPECT_FALSE(f.child<QPushButton>(w, "CmdRecall")->isVisible());
    EXPECT_FALSE(f.child<QWidget>(w, "FramFile")->isVisible());
    EXPECT_EQ(f.child<QLabel>(w, "LabFreq(1)")->text(), "160");
    EXPECT_EQ(f.child<QLabel>(w, "LabFreq(18)")->text(), "8000");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

// Keys typed where the keyboard is, as the user types them: '\n' is Enter.
void typeWhereTheKeyboardIs(QWidget *w, const std::string &keys) {
    for (char k : keys) {
        QWidget *at = QApplication::focusWidget();
        if (!at) at = w;
        if (k == '\n') QTest::keyClick(at, Qt::Key_Return);
        else QTest::keyClick(at, k);
    }
}

// Without data the window opens with the cursor in the first cell and the mode's prompt in the
// note, which stays while the cursor waits there, also when another application takes the
// screen for a while.
TEST(MeasurementWindow, WithoutDataItOpensInTheFirstCellWithTheModesPrompt) {
    const struct {
        M mode;
        const char *prompt;
    } cases[] = {
        {M::OfficeSource, "Enter test source data manually or download them."},
        {M::OfficeReceived, "Enter office received data manually or download them."},
        {M::NICSource, "Enter NIC source side data manually or download them."},
        {M::NICReceived, "Enter NIC received side data manually or download them."},
    };
    for (const auto &c : cases) {
        MeasurementWindowFixture f;
        auto *w = f.open(c.mode);
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << c.prompt;
        QApplication::processEvents();
        auto *note = f.child<QLabel>(w, "LabNote");
        EXPECT_EQ(QApplication::focusWidget(), f.cell(w, 1)) << c.prompt;
        EXPECT_EQ(note->text().toStdString(), c.prompt);
        EXPECT_TRUE(note->isVisible());

        // Another application active for a while, then this window again.
        for (QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
            QFocusEvent event(type, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(f.cell(w, 1), &event);
        }
        EXPECT_EQ(note->text().toStdString(), c.prompt) << "after another application";
        w->close();
    }
}

// Whether a note shows its text whole: it has the height its own layout of the text needs at
// its width, and no letter reaches its top or its foot, where a text taller than the note is
// cut (the note centres its text).
::testing::AssertionResult showsWhole(QLabel *note) {
    const int needed = note->heightForWidth(note->width());
    const QImage picture = note->grab().toImage();
    const QRect inside = note->contentsRect();
    const auto lettersIn = [&](int y) {
        int n = 0;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            n += c.red() > 128 && c.green() > 128 && c.blue() < 100;  // yellow on black
        }
        return n;
    };
    const int top = lettersIn(inside.top()), foot = lettersIn(inside.bottom());
    if (needed <= note->height() && top == 0 && foot == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << note->text().toStdString() << "\" needs " << needed
                                         << " pixels where the note has " << note->height() << "; letters at its top "
                                         << top << ", at its foot " << foot;
}

// The note shows every note of the window whole, in each mode at the size its command gives
// the window, and stays inside the window: the NIC explanation that comes as Calculate NIC
// takes the focus after the last cell of a test, and the window's other longest notes.
TEST(MeasurementWindow, TheNoteShowsEveryNoteWhole) {
    const struct {
        M mode;
        int width, height;
    } windows[] = {{M::OfficeSource, 6300, 8400}, {M::OfficeReceived, 6400, 8300}, {M::NICSource, 6400, 8400},
                   {M::NICReceived, 6400, 8400}};
    for (const auto &c : windows) {
        SCOPED_TRACE(measurementCaption(c.mode));
        MeasurementWindowFixture f;
        auto *w = f.open(c.mode, c.width, c.height);
        ASSERT_TRUE(calyx::test::waitUntilActive(w));
        auto *note = f.child<QLabel>(w, "LabNote");
        EXPECT_TRUE(w->rect().contains(note->geometry())) << "the note reaches past the window";
        if (c.mode == M::NICReceived) {
            std::string test;
            for (int band = 1; band <= 18; ++band) test += std::to_string(40 + band) + "\n";
            typeWhereTheKeyboardIs(w, test);
            ASSERT_EQ(QApplication::focusWidget(), f.child<QWidget>(w, "CmdSTC"));
            EXPECT_TRUE(note->text().startsWith("Noise Isolation Class (NIC) is the actual sound attenuation"));
            EXPECT_TRUE(showsWhole(note));
        }
        for (const std::string &text : TuneAvgModel::longestNotes()) {
            note->setText(QString::fromStdString(text));
            EXPECT_TRUE(showsWhole(note));
        }
        w->close();
    }
}

// Without data the user types the first test at once: 78, 79, 80 and 81, each with Enter, go
// down the first column, and no download starts.
TEST(MeasurementWindow, WithoutDataTypingAndEnterFillTheFirstTestAndDownloadNothing) {
    for (M mode : {M::OfficeSource, M::OfficeReceived}) {
        MeasurementWindowFixture f;
        test::FakeMeter meter;
        meter.linkAsPort(f.folder.path(), 7);
        test::Ld824 instrument;
        instrument.files = {test::Ld824::spectrum(std::vector<double>(18, 60.0))};
        meter.setResponder(instrument.responder());
        f.ui.messages.defaultAnswer = MsgAnswer::Ok;
        auto *w = f.open(mode);
        ASSERT_TRUE(calyx::test::waitUntilActive(w));
        typeWhereTheKeyboardIs(w, "78\n79\n80\n81\n");
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.cell(w, i)->text().toStdString(), std::to_string(77 + i)) << "cell " << i;
        EXPECT_EQ(QApplication::focusWidget(), f.cell(w, 5));
        EXPECT_FALSE(f.child<QWidget>(w, "FramFile")->isVisible()) << "no file numbers asked";
        EXPECT_TRUE(meter.frames().empty()) << "the meter was asked for files";
        EXPECT_TRUE(f.ui.messages.shown.empty());
        w->close();
    }
}

TEST(MeasurementWindow, TypingLeavingAndEnterAtTheLastCell) {
    MeasurementWindowFixture f;
    auto *w = f.open(M::OfficeSource);
    QLineEdit *first = f.cell(w, 1);
    f.cell(w, 2)->setFocus();  // away from the first cell, where the window opened, and back
    first->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text(), "Enter data manually or dowmload them.");
    QTest::keyClicks(first, "6a5.5");
    EXPECT_EQ(first->text(), "65.5") << "the letter never reaches the cell";
    QTest::keyClick(first, Qt::Key_Return);  // on to 200 Hz: the cell is checked on leaving
    EXPECT_EQ(first->text(), "66");
    EXPECT_TRUE(f.cell(w, 2)->hasFocus());
    EXPECT_EQ(w->gridPanel().average(1)->text(), "66.0");
    QTest::keyClick(f.cell(w, 2), Qt::Key_Down);
    EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text(),
              "The sound level at 200 Hz was out of range (1 to 99). Reenter.");
    for (int i = 3; i <= 18; ++i) {
        QLineEdit *c = f.cell(w, i);
        c->setFocus();
        QTest::keyClicks(c, "50");
    }
    QTest::keyClick(f.cell(w, 18), Qt::Key_Return);
    QPushButton *done = f.child<QPushButton>(w, "CmdDone");
    EXPECT_TRUE(done->isEnabled());
    EXPECT_TRUE(done->hasFocus());
    EXPECT_FALSE(f.child<QLabel>(w, "DatAvg")->text().isEmpty());

    QTest::mouseClick(done, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(test::openWindow("TuneAvg"), nullptr);
    EXPECT_FLOAT_EQ(f.program.design.SourceTest(1)(22), 66.0f);
    EXPECT_FLOAT_EQ(f.program.design.SourceTest(1)(23), 0.0f);
    EXPECT_EQ(f.program.design.SourceTestCount, 1);
    EXPECT_EQ(f.program.design.MeasurementStep, 1);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(MeasurementWindow, CancelAsksBeforeLeavingWithoutSaving) {
    MeasurementWindowFixture f;
    auto *w = f.open(M::NICSource);
    f.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    auto *cancel = f.child<QPushButton>(w, "CmdCancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(test::openWindow("TuneAvg"), nullptr) << "Cancel at the question keeps the window";
    EXPECT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "No Change"), 1);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(test::openWindow("TuneAvg"), nullptr);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(MeasurementWindow, AMessageBoxDoesNotReloadTheGrid) {
    MeasurementWindowFixture f;
    auto *w = f.open(M::OfficeSource);
    QLineEdit *c = f.cell(w, 2);
    c->setFocus();
    QTest::keyClicks(c, "55");
    QTest::mouseClick(f.child<QPushButton>(w, "CmdView"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.ui.messages.count("Enter data first.", "Data Error"), 1);
    EXPECT_EQ(f.cell(w, 2)->text(), "55");
    EXPECT_EQ(w->model().grid.Test1(2), "55");
}

TEST(MeasurementWindow, ViewTestsShowsTheDetailFrameWithTheTestButtons) {
    MeasurementWindowFixture f;
    for (int t = 1; t <= 3; ++t)
        for (int b = 22; b <= 39; ++b) f.program.design.ReceivedTest(t)(b) = 40.0f + static_cast<float>(t);
    f.program.design.ReceivedTestCount = 3;
    auto *w = f.open(M::OfficeReceived);
    EXPECT_EQ(visibleColumns(w), 3);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdView"), Qt::LeftButton);
    EXPECT_TRUE(f.child<QWidget>(w, "FramDetails")->isVisible());
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdNr(3)")->isEnabled());
    EXPECT_FALSE(f.child<QPushButton>(w, "CmdNr(4)")->isEnabled());
    EXPECT_EQ(w->model().grid.SelectedTest, 1);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdExit"), Qt::LeftButton);
    EXPECT_FALSE(f.child<QWidget>(w, "FramDetails")->isVisible());
}

TEST(SerialLinkWindow, DownloadsFilesIntoTheGrid) {
    MeasurementWindowFixture f;
    Ld824Rig rig(f, sevenFiles());
    f.ui.messages.defaultAnswer = MsgAnswer::Cancel;
    auto *w = f.open(M::OfficeSource);
    auto *ld824 = f.child<QPushButton>(w, "CmdDownload");
    QTest::mouseClick(ld824, Qt::LeftButton);
    ASSERT_TRUE(f.child<QWidget>(w, "FramFile")->isVisible());
    auto *start = f.child<QLineEdit>(w, "DatFile(0)");
    EXPECT_TRUE(start->hasFocus());
    QTest::keyClicks(start, "3");
    QTest::keyClick(start, Qt::Key_Return);
    auto *end = f.child<QLineEdit>(w, "DatFile(1)");
    EXPECT_TRUE(end->hasFocus());
    QTest::keyClicks(end, "5");
    QTest::keyClick(end, Qt::Key_Return);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdFile"), Qt::LeftButton);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(visibleColumns(w), 3);
    EXPECT_EQ(f.cell(w, 1)->text(), "53.0");
    EXPECT_EQ(f.cell(w, 37)->text(), "55.0");
    EXPECT_EQ(ld824->text(), "LD824");
    EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text(), "Download complete. You may edit the data, or press Done.");
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdStore")->isVisible());
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdDone")->hasFocus());
}

// The keyboard road of a download: Enter in the last file-number box gives "Start Download"
// the focus, and Enter on the focused button presses it.
TEST(SerialLinkWindow, EnterOnTheFocusedStartDownloadStartsTheDownload) {
    MeasurementWindowFixture f;
    Ld824Rig rig(f, sevenFiles());
    f.ui.messages.defaultAnswer = MsgAnswer::Cancel;
    auto *w = f.open(M::OfficeSource);
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    QTest::mouseClick(f.child<QPushButton>(w, "CmdDownload"), Qt::LeftButton);
    auto *start = f.child<QLineEdit>(w, "DatFile(0)");
    QTest::keyClicks(start, "2");
    QTest::keyClick(start, Qt::Key_Return);
    auto *end = f.child<QLineEdit>(w, "DatFile(1)");
    QTest::keyClicks(end, "4");
    QTest::keyClick(end, Qt::Key_Return);
    auto *startDownload = f.child<QPushButton>(w, "CmdFile");
    ASSERT_TRUE(startDownload->hasFocus());
    EXPECT_EQ(visibleColumns(w), 1) << "nothing downloaded before the button is pressed";
    QTest::keyClick(startDownload, Qt::Key_Return);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(visibleColumns(w), 3);
    EXPECT_EQ(f.cell(w, 1)->text(), "52.0");
    EXPECT_EQ(rig.meter.count("R174,11"), 1) << "one download, not two";
}

// The "Files to Extract" frame opens over "Recall Source Data" and the readouts beside it:
// what lies under the frame does not show through it.
TEST(MeasurementWindow, TheFilesToExtractFrameHidesTheControlsUnderIt) {
    MeasurementWindowFixture f;
    auto *w = f.open(M::OfficeSource);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdDownload"), Qt::LeftButton);
    auto *frame = f.child<QWidget>(w, "FramFile");
    ASSERT_TRUE(frame->isVisible());
    const QObjectList &siblings = w->children();
    const qsizetype frameAt = siblings.indexOf(frame);
    std::vector<QWidget *> under;
    for (qsizetype i = 0; i < frameAt; ++i) {
        auto *c = qobject_cast<QWidget *>(siblings[i]);
        if (c && c->isVisible() && c->geometry().intersects(frame->geometry())) under.push_back(c);
    }
    ASSERT_FALSE(under.empty());
    EXPECT_NE(std::find(under.begin(), under.end(), f.child<QWidget>(w, "CmdRecall")), under.end())
        << "the frame lies over Recall Source Data";
    for (QWidget *c : under)
        EXPECT_LT(siblings.indexOf(c), frameAt) << c->objectName().toStdString() << " is above the frame";

    const QImage shown = w->grab(frame->geometry()).toImage();
    for (QWidget *c : under) c->hide();
    const QImage without = w->grab(frame->geometry()).toImage();
    EXPECT_TRUE(shown == without) << "a control under the frame shows through it";
}

// With a kept file range the LD824 button starts the download at once and reads "Stop" while
// it runs. It does not keep the focus the start gave it: Enter pressed right then lands on
// the window and the download fetches every file; a click on Stop still stops it.
TEST(SerialLinkWindow, EnterRightAfterTheStartDoesNotStopTheDownload) {
    struct Case {
        const char *what;
        bool clickStop;  // else Enter where the keyboard focus is
        int wantFiles;
    } cases[] = {
        {"Enter", false, 3},
        {"a click on Stop", true, 0},
    };
    for (const Case &c : cases) {
        MeasurementWindowFixture f;
        Ld824Rig rig(f, sevenFiles());
        f.ui.messages.defaultAnswer = MsgAnswer::Ok;
        auto *w = f.open(M::OfficeSource);
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << c.what;
        w->model().download.state.StartFileNumber = 1;  // the range kept from a download that lost the meter
        w->model().download.state.EndFileNumber = 3;
        auto *ld824 = f.child<QPushButton>(w, "CmdDownload");
        ld824->setFocus(Qt::TabFocusReason);  // the keyboard brought to the LD824 button
        ASSERT_TRUE(ld824->hasFocus()) << c.what;

        // Once the button reads "Stop", the user presses Enter or clicks it.
        QWidget *focusAtStop = nullptr;
        const bool pressed = test::startWithEnterThenAtStop(ld824, [&](QWidget *focused) {
            focusAtStop = focused;
            if (c.clickStop) QTest::mouseClick(ld824, Qt::LeftButton);
            else QTest::keyClick(focused ? focused : w, Qt::Key_Return);
        });

        ASSERT_TRUE(pressed) << c.what;
        EXPECT_NE(focusAtStop, ld824) << c.what << ": Stop kept the focus";
        EXPECT_EQ(rig.meter.count("R173"), c.wantFiles) << c.what;
        EXPECT_EQ(visibleColumns(w), c.wantFiles > 0 ? c.wantFiles : 1) << c.what;
        EXPECT_EQ(ld824->text(), "LD824") << c.what;
        if (c.wantFiles > 0) {
            EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text().toStdString(),
                      "Download complete. You may edit the data, or press Done.") << c.what;
        }
        w->close();
    }
}

TEST(SerialLinkWindow, ACloseDuringADownloadWaitsForItsEnd) {
    MeasurementWindowFixture f;
    Ld824Rig rig(f, std::vector<std::vector<double>>(3, test::Ld824::spectrum(std::vector<double>(18, 50.0))));
    f.ui.messages.defaultAnswer = MsgAnswer::Ok;
    auto *w = f.open(M::OfficeSource);
    w->model().download.state.StartFileNumber = 1;
    w->model().download.state.EndFileNumber = 3;
    QPointer<TuneAvg> alive(w);
    bool putOff = false;
    QTimer::singleShot(50, w, [w, &putOff] {  // runs while the download waits for a reply
        w->close();
        putOff = w->isVisible() && closeIsPutOff(w);
    });
    QTest::mouseClick(f.child<QPushButton>(w, "CmdDownload"), Qt::LeftButton);
    EXPECT_TRUE(putOff) << "the window says it closes once the download has ended";
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the window closed once the download had ended";
    EXPECT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "No Change"), 1);
    EXPECT_EQ(rig.meter.count("F1,6"), 0) << "the download stopped before its first file";
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    // The port is closed: another control opens it again.
    QtSerialPort again(f.folder.path());
    again.setSettings("9600,N,8,1");
    again.setPortNumber(7);
    EXPECT_NO_THROW(again.open());
}

}  // namespace
}  // namespace calyx
