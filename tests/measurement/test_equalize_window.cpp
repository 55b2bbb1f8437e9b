// The equalization window offscreen: opened as its menu commands open it, the missing target,
// the chooser, the way from the measured data through the fit to the compact column and
// Done, the close box, an equalization file retrieved, Print Data.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "EqualizeRig.h"
#include "measurement/Equalize.h"
#include "measurement/EqualizeFile.h"
#include "measurement/GridPanel.h"
#include "measurement/MeasurementWindows.h"
#include "platform/ShowForm.h"
#include "platform/SystemClock.h"
#include "platform/Twips.h"
#include "support/FakeMeter.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/CloseAfterRun.h"
#include "MeasurementWindowFixtures.h"

namespace calyx {
namespace {

using test::EqualizeWindowFixture;

// Mode 1 goes straight to the data frame. The main window gets a single disabling call, which
// stays in force as long as this window is open.
TEST(EqualizeWindow, OpensFromTheRegistryInTheCommandsMode) {
    EqualizeWindowFixture f;
    Equalize *w = f.open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Setting Equalizaton to Model Spectrum");
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_TRUE(f.child(w, "FramData")->isVisible());
    EXPECT_FALSE(f.child(w, "FramSpec")->isVisible());
    EXPECT_FALSE(f.child(w, "FramMatch")->isVisible());
    // Only as many test columns show as there are stored tests: the head of the second is visible,
    // that of the third is not.
    EXPECT_TRUE(w->gridPanel().testHead(2)->isVisible());
    EXPECT_FALSE(w->gridPanel().testHead(3)->isVisible());
    EXPECT_EQ(w->gridPanel().cell(1)->text(), "44.0");
    EXPECT_EQ(f.note(w), "You may start calculation.");
    EXPECT_FALSE(f.child<QPushButton>(w, "CmdDone")->isEnabled());
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdCalc")->isEnabled());
    EXPECT_EQ(f.child<QPushButton>(w, "CmdOpenFile")->text(), "Retrieve EQ Data");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

// Without measured spectra the window opens with the cursor in the first cell, where the user
// types the first test, and the note says what to enter there.
TEST(EqualizeWindow, WithoutMeasurementsItOpensInTheFirstCell) {
    // Modes 1 and 2 take their target from different spectra of the design, so the loop fills
    // both; otherwise mode 2 would end in the missing-target message instead of the grid.
    for (Integer mode : {1, 2}) {
        EqualizeWindowFixture f;
        f.program.design.MaskTestCount = 0;
        f.program.design.MeasMasking = f.program.design.ModelMasking;  // a target in either mode
        Equalize *w = f.open(mode);
        // Qt reports a focus widget only for the active window, so the test waits for activation
        // before it asks which cell has the focus.
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << mode;
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w->gridPanel().cell(1)) << mode;
        EXPECT_EQ(f.note(w).toStdString(), "Enter data manually or download them.") << mode;
        w->close();
    }
}

// Mode 2 needs the measured masking spectrum, which is emptied here. The step starts at 2 so that
// the 0 expected at the end can only come from the window's own reset.
TEST(EqualizeWindow, AMissingTargetClosesTheWindowAfterItsMessage) {
    EqualizeWindowFixture f;
    f.program.design.MeasMasking = BandSpectrum{};
    f.program.design.EqualizationStep = 2;
    f.open(2, false);  // it closes before it is ever exposed
    // The pending events are run so that the close is complete before the test looks for the
    // window.
    QApplication::processEvents();
    EXPECT_EQ(test::openWindow("Equalize"), nullptr);
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].title, "Missing Data");
    EXPECT_EQ(f.program.design.EqualizationStep, 0);
    // The main window is disabled at opening and must be enabled again on this early way out too,
    // or the user could not go on working in it.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.ui.mainWindow.windowStates, (std::vector<std::string>{"maximized"}));
}

TEST(EqualizeWindow, TheChooserLeadsToTheMeasuredData) {
    EqualizeWindowFixture f;
    Equalize *w = f.open(3);
    EXPECT_TRUE(f.child(w, "FramSpec")->isVisible());
    auto *list = f.child<QListWidget>(w, "LstSpec");
    // The test clicks the entry at row 1, so the list needs at least two.
    ASSERT_GT(list->count(), 1);
    // An item view takes its mouse events on the viewport, and visualItemRect gives the entry's
    // place in the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    // The choice is a spectrum number and not a row: LstSpecNumber translates the clicked row into
    // it.
    EXPECT_EQ(f.program.temp.TempMeasSpectrumChoice, w->model().LstSpecNumber[1]);
    const QString level = f.child<QLabel>(w, "DatAWgt")->text();
    f.click(w, "CmdUp");
    // The step is checked against the level read just before, so the test does not depend on the
    // chosen spectrum's starting level.
    EXPECT_EQ(f.child<QLabel>(w, "DatAWgt")->text().toInt(), level.toInt() + 1);
    f.click(w, "CmdPick");
    EXPECT_FALSE(f.child(w, "FramSpec")->isVisible());
    EXPECT_TRUE(f.child(w, "FramData")->isVisible());
    EXPECT_TRUE(f.child(w, "FramUpload")->isEnabled());
    EXPECT_TRUE(w->gridPanel().cell(1)->hasFocus());
}

// Without an earlier choice the chooser holds choice 2 while no entry is selected, so the list's
// taking the focus must not select one. With earlier choice 5 the entry at row 4 is selected,
// since rows count from 0.
TEST(EqualizeWindow, TheListTakesTheFocusWithoutPickingAnEntry) {
    struct Case {
        const char *name;
        Integer earlier;  // the design's earlier choice
        Integer choice;
        int row;          // the selected entry, -1 for none
        const char *note;
    } cases[] = {
        {"no earlier choice", 0, 2, -1, "Click on desired spectrum shape."},
        {"an earlier choice", 5, 5, 4,
         "Present fixed level is shown on the right. Adjust to desired level with buttons, then click CHOOSE."},
    };
    for (const Case &c : cases) {
        EqualizeWindowFixture f;
        // All 20 spectra get a name, so that the list has an entry for choice 5 at row 5 - 1 = 4.
        for (int i = 1; i <= 20; ++i) f.program.maskingSpectra.SpecName(i) = "Shape " + std::to_string(i);
        f.program.design.MeasSpectrumChoice = c.earlier;
        Equalize *w = f.open(3);
        auto *list = f.child<QListWidget>(w, "LstSpec");
        EXPECT_TRUE(list->hasFocus()) << c.name;
        EXPECT_EQ(f.program.temp.TempMeasSpectrumChoice, c.choice) << c.name;
        EXPECT_EQ(w->model().LstSpecIndex, c.row) << c.name;
        EXPECT_EQ(list->selectedItems().size(), c.row < 0 ? 0 : 1) << c.name;
        EXPECT_EQ(f.child<QLabel>(w, "LabFNote")->text().toStdString(), c.note) << c.name;
        w->close();
    }
}

// The steps build on each other: the calculation opens the match frame, the corner must be
// accepted before the fit, the fit supplies the corrections, and setting them shrinks the window
// to the column from which Done closes it.
TEST(EqualizeWindow, FromTheMeasuredDataThroughTheFitToDone) {
    EqualizeWindowFixture f;
    // The title and path give Done a design file to offer; its closing question names ROOM.DSG.
    f.program.design.DesignTitle = "ROOM.DSG";
    f.program.design.DesignPath = f.folder.file("ROOM.DSG");
    Equalize *w = f.open(1);
    f.click(w, "CmdCalc");
    EXPECT_TRUE(f.child(w, "FramMatch")->isVisible());
    auto *corner = f.child<QLineEdit>(w, "DatFcOld");
    EXPECT_TRUE(corner->hasFocus());
    EXPECT_EQ(corner->text(), "7000");
    // Selecting the old 7000 first makes the typed digits replace it. Of the keys 6x100 the x is
    // refused, which leaves 6100.
    corner->selectAll();
    QTest::keyClicks(corner, "6x100");
    EXPECT_EQ(corner->text(), "6100") << "the letter never stays";
    QTest::keyClick(corner, Qt::Key_Return);  // on to Cancel, which checks the entry, then to the fit
    QApplication::processEvents();
    EXPECT_EQ(f.program.design.LowPassCorner, 6100);
    auto *fit = f.child<QPushButton>(w, "CmdMatch");
    EXPECT_TRUE(fit->hasFocus());
    f.click(w, "CmdMatch");
    // The fit button is disabled once the fit has been made.
    EXPECT_FALSE(fit->isEnabled());
    EXPECT_EQ(f.child<QLabel>(w, "LabSpec2")->text(), "Blue = Corrected Spectrum");
    // The labels carry their band number in the object name; band 30 is the 1000 Hz band. Only the
    // presence of a result is checked here, not its value.
    EXPECT_FALSE(f.child<QLabel>(w, "DatFreq(30)")->text().isEmpty());
    EXPECT_FALSE(f.child<QLabel>(w, "LabGain")->text().isEmpty());

    f.click(w, "CmdEQSet");
    EXPECT_TRUE(w->windowTitle().isEmpty());
    // The compact size is given in twips and converted by the same function the platform code
    // offers, so the check holds whatever the pixel scale is.
    EXPECT_EQ(w->size(), QSize(twipsToPixels(2750), twipsToPixels(7600)));
    EXPECT_EQ(f.child<QGroupBox>(w, "FramMatch")->title(), "Corrections");
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdDone")->hasFocus());
    EXPECT_EQ(f.ui.mainWindow.windowStates, (std::vector<std::string>{"minimized"}));

    // The answer has to be queued before the click, because the question is asked while the click
    // is handled. No declines the save to the file, yet the design in memory still gets its step
    // and test count below.
    f.ui.messages.answers = {MsgAnswer::No};
    f.click(w, "CmdDone");
    // The window is gone after Done, so w is not used from here on; the remaining checks read the
    // design and the recorded calls.
    EXPECT_EQ(test::openWindow("Equalize"), nullptr);
    EXPECT_EQ(f.program.design.EqualizationStep, 1);
    EXPECT_EQ(f.program.design.MaskTestCount, 2);
    EXPECT_EQ(f.ui.messages.shown.back().text, "Save results to ROOM.DSG?");
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    // Setting the corrections minimized the main window, and closing brings it back maximized.
    EXPECT_EQ(f.ui.mainWindow.windowStates, (std::vector<std::string>{"minimized", "maximized"}));
}

TEST(EqualizeWindow, TheCloseBoxBeforeSetCorrectionsAsksAsCancelDoes) {
    EqualizeWindowFixture f;
    // A step other than 0 lets the end of the test tell a confirmed exit, which sets it to 0, from
    // a step that was never touched.
    f.program.design.EqualizationStep = 1;
    Equalize *w = f.open(1);
    f.ui.messages.answers = {MsgAnswer::Cancel};
    // QWidget::close returns false when the window refuses the close, as it does here after the
    // answer Cancel.
    EXPECT_FALSE(w->close());
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving changes?");
    EXPECT_EQ(f.ui.messages.shown[0].title, "No Change");
    EXPECT_NE(test::openWindow("Equalize"), nullptr);
    // The message box did not run the opening steps again.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    // The second attempt is answered with Ok: the window closes and the equalization step falls
    // back to 0.
    f.ui.messages.answers = {MsgAnswer::Ok};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(f.program.design.EqualizationStep, 0);
}

// A close asked for during the fit waits for its end, and the window says so meanwhile (the
// main window's exit waits for it); then it closes as its close box does.
TEST(EqualizeWindow, ACloseDuringTheFitWaitsForItsEndAndSaysSo) {
    EqualizeWindowFixture f;
    f.program.design.EqualizationStep = 1;
    Equalize *w = f.open(1);
    f.click(w, "CmdCalc");
    // The window may be deleted while the click below is still being handled. QPointer turns null
    // then, where the plain pointer w would dangle.
    QPointer<Equalize> alive(w);
    bool running = false, putOff = false;
    // A zero timer fires as soon as events are processed, which happens while the fit is at work.
    // The running flag is recorded to prove that the close really came during the fit and not
    // before or after it.
    QTimer::singleShot(0, w, [&] {
        running = w->model().running;
        w->close();
        // Both are needed: the window must still be visible after close, and it must be marked as
        // waiting to close.
        putOff = w->isVisible() && closeIsPutOff(w);
    });
    // The question comes when the fit ends, still inside the click on CmdMatch, so its answer is
    // set beforehand.
    f.ui.messages.answers = {MsgAnswer::Ok};
    f.click(w, "CmdMatch");
    EXPECT_TRUE(running);
    EXPECT_TRUE(putOff);
    EXPECT_EQ(test::openWindow("Equalize"), nullptr) << "the window closed once the fit had ended";
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving changes?");
    // Either the window has been deleted or, if the object still exists, its mark of a put-off
    // close has been taken back.
    EXPECT_TRUE(!alive || !closeIsPutOff(alive));
}

TEST(EqualizeWindow, ComingBackFromAnotherWindowKeepsWhatTheWindowHolds) {
    EqualizeWindowFixture f;
    Equalize *w = f.open(1);
    // The cell opens with 44.0. A value that differs from it, put in both the cell and the model,
    // would be overwritten if activation ran the opening steps a second time.
    w->gridPanel().cell(1)->setText("77.7");
    w->model().grid.Test1(1) = "77.7";
    // Another Calyx window (the file chooser, say) is active for a while, then this one again.
    QWidget other(nullptr, Qt::Window);
    // Showing and activating another window takes the activation away; the events have to be
    // processed each time for the change to reach this window.
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    other.close();
    w->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(w->model().grid.Test1(1), "77.7") << "the opening steps ran once";
    // A second run of the opening steps would also have disabled the main window again and left
    // two entries here.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
}

TEST(EqualizeWindow, RetrievingAFileShowsItsCorrectionsAndPrintsThem) {
    EqualizeWindowFixture f;
    EqualizerSetting s;
    s.LevelAdjust = 1.5f;
    s.LowPassCorner = 5400;
    s.LowPassSlope = s.HighPassSlope = -12;
    s.HighPassCorner = 100;
    s.Client = "OTHER CORP";
    s.Project = "Annex";
    // The three spectra agree with one another: measured 45 plus correction 1 gives the desired 46
    // in each band from 22 to 39.
    for (int b = 22; b <= 39; ++b) {
        s.MeasuredSpectrum(b) = 45;
        s.DesiredSpectrum(b) = 46;
        s.Correction(b) = 1;
    }
    SaveEQFile(f.folder.file("ANNEX.EQ"), s);
    Equalize *w = f.open(1);
    // The file chooser is only recorded as shown, so this hook plays the user's part and puts the
    // chosen path in the design, where the window looks for it afterwards.
    f.ui.windows.onShow = [&](const std::string &) { f.program.design.EQFileName = f.folder.file("ANNEX.EQ"); };
    // Retrieving takes two clicks on the same button. The first shows the chooser and, with a file
    // chosen, changes the caption to Display EQ Data; the second displays the file's settings.
    f.click(w, "CmdOpenFile");
    EXPECT_EQ(f.child<QPushButton>(w, "CmdOpenFile")->text(), "Display EQ Data");
    EXPECT_EQ(f.ui.windows.shown, (std::vector<std::string>{"GetFile"}));
    f.click(w, "CmdOpenFile");
    EXPECT_EQ(w->windowTitle(), "Project: OTHER CORP  Annex");
    EXPECT_TRUE(f.child(w, "FramMatch")->isVisible());
    EXPECT_FALSE(f.child(w, "FramData")->isVisible());
    EXPECT_EQ(f.child<QLabel>(w, "DatFreq(22)")->text(), "+1.0");
    EXPECT_EQ(f.child<QLabel>(w, "LabFlNew")->text(), "5400");
    EXPECT_EQ(f.child<QLabel>(w, "LabGain")->text(), "+1.5");

    f.click(w, "CmdPrt");
    const auto texts = f.printer.texts();
    ASSERT_FALSE(texts.empty());
    // The title names the client of the retrieved file, which shows that the printout uses the
    // file's data and not the open design's.
    EXPECT_EQ(texts.front().text, "UNIT MASKING SETTINGS AND CORRECTIONS FOR OTHER CORP");
    EXPECT_EQ(f.printer.ops.back().kind, test::PrintOp::EndDoc);
}

// The equalization window's LD824 button with a kept file range starts the download at once
// and reads "Stop" while it runs, without keeping the focus: Enter pressed right then does not
// stop the download.
TEST(EqualizeWindow, EnterRightAfterTheDownloadStartsDoesNotStopIt) {
    EqualizeWindowFixture f;
    test::FakeMeter meter;
    test::Ld824 instrument;
    // The download runs on the real clock here, set in the services before the window is opened.
    SystemClock clock;
    meter.linkAsPort(f.folder.path(), 7);
    // File n holds the same level, 50 + n, in all 18 bands: 51, 52 and 53. The level in a cell
    // therefore tells which file it came from.
    for (int n = 1; n <= 3; ++n) instrument.files.push_back(test::Ld824::spectrum(std::vector<double>(18, 50.0 + n), 120.0));
    meter.setResponder(instrument.responder());
    f.program.services.clock = &clock;
    f.ui.messages.defaultAnswer = MsgAnswer::Ok;
    Equalize *w = f.open(1);
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    // With the range 1 to 3 already kept, pressing the button starts the download without asking
    // for file numbers.
    w->model().download.state.StartFileNumber = 1;
    w->model().download.state.EndFileNumber = 3;
    auto *ld824 = f.child<QPushButton>(w, "CmdDownload");
    ld824->setFocus();

    QWidget *focusAtStop = nullptr;
    // The callback runs when the button reads Stop and gets the widget that has the focus then.
    // Enter goes to that widget, or to the window itself if there is none, as a real key press
    // would.
    const bool pressed = test::startWithEnterThenAtStop(ld824, [&](QWidget *focused) {
        focusAtStop = focused;
        QTest::keyClick(focused ? focused : static_cast<QWidget *>(w), Qt::Key_Return);
    });

    ASSERT_TRUE(pressed);
    EXPECT_NE(focusAtStop, ld824) << "Stop kept the focus";
    // One R173 command per file of the range: three of them show that the download went through to
    // the last file despite the Enter.
    EXPECT_EQ(meter.count("R173"), 3);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // The first cell shows file 1, whose level is 50 + 1 = 51.0.
    EXPECT_EQ(w->gridPanel().cell(1)->text().toStdString(), "51.0");
    EXPECT_EQ(f.note(w).toStdString(), "Download complete. You may edit the data or press Start Calculation...");
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdCalc")->hasFocus()) << "the window's next step has the focus after it";
}

}  // namespace
}  // namespace calyx
