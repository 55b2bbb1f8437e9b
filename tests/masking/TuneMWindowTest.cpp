// The measured masking window offscreen, and what both windows keep and print: the
// open-office question once per opening, the per-test view, Done's measurement step, the
// comparison rows across openings, and the printouts from their buttons.

#include <gtest/gtest.h>

#include <memory>

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/Program.h"
#include "masking/MaskingStates.h"
#include "masking/MaskingWindows.h"
#include "masking/Tune.h"
#include "masking/TuneM.h"
#include "platform/WindowPrint.h"
#include "MaskingWindowFixtures.h"

namespace calyx::test::masking {
namespace {

using calyx::masking::Tune;
using calyx::masking::TuneM;
using calyx::masking::TuneMWindowState;
using calyx::masking::TuneWindowState;

TEST(TuneMWindow, AsksTheOpenOfficeQuestionOncePerOpening) {
    MeasuredFixture f;
    f.program.design = measuredDesign(f.folder.path(), 0);
    TuneM *w = f.openMeasured(MsgAnswer::Yes);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.questions(), 1);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(f.child<QLabel>(w, "LabTune2")->text(), "PI=80");
    EXPECT_TRUE(f.child<QRadioButton>(w, "OptTune2")->isChecked());
    EXPECT_EQ(f.child<QRadioButton>(w, "OptVocal1")->text(), "Low");
    // View Tests without received tests: its message, and no second question after it.
    QTest::mouseClick(f.child<QPushButton>(w, "CmdView"), Qt::LeftButton);
    EXPECT_EQ(f.ui.messages.shown.back().text, "Enter data first.");
    EXPECT_FALSE(f.child<QWidget>(w, "FramDetails")->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(f.questions(), 1);
}

// The question belongs to the window's activation: asked again only when the window comes back
// from another window the user could work in, never because the disabled main window or a
// message box was active for a moment (as when the question's own box closes).
TEST(TuneMWindow, AsksTheOpenOfficeQuestionOncePerActivation) {
    MeasuredFixture f;
    f.program.design = measuredDesign(f.folder.path(), 0);
    TuneM *w = f.openMeasured(MsgAnswer::Yes);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    ASSERT_EQ(f.questions(), 1);

    struct Case {
        const char *what;
        Qt::WindowType type;
        bool enabled;
        int wantQuestions;  // in all, after coming back
    } cases[] = {
        {"the disabled main window", Qt::Window, false, 1},
        {"a message box", Qt::Dialog, true, 1},
        {"another Calyx window", Qt::Window, true, 2},
    };
    for (const Case &c : cases) {
        // A message box is a QDialog.
        std::unique_ptr<QWidget> between(c.type == Qt::Dialog ? new QDialog : new QWidget(nullptr, c.type));
        between->resize(300, 200);
        between->setEnabled(c.enabled);
        between->show();
        between->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(between.get())) << c.what;
        f.ui.messages.answers.push_back(MsgAnswer::No);
        w->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << c.what;
        EXPECT_EQ(f.questions(), c.wantQuestions) << c.what;
        between->hide();
    }
    EXPECT_EQ(f.child<QLabel>(w, "LabTune1")->text(), "PI=95") << "the answer of the last question holds";
}

TEST(TuneMWindow, ViewTestsShowsEachTestAndDoneMarksTheMeasurementComplete) {
    MeasuredFixture f;
    f.program.design = measuredDesign(f.folder.path(), 3);
    TuneM *w = f.openMeasured(MsgAnswer::No);
    EXPECT_EQ(f.child<QLabel>(w, "LabTune1")->text(), "PI=95");
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    EXPECT_TRUE(f.child<QWidget>(w, "FramRating")->isVisible());
    EXPECT_FALSE(f.child<QLabel>(w, "DatPI2")->text().isEmpty());

    QTest::mouseClick(f.child<QPushButton>(w, "CmdView"), Qt::LeftButton);
    EXPECT_TRUE(f.child<QWidget>(w, "FramDetails")->isVisible());
    EXPECT_FALSE(f.child<QWidget>(w, "FramOps")->isEnabled());
    for (int k = 1; k <= 10; ++k) {
        auto *b = f.child<QPushButton>(w, QString("CmdNr%1").arg(k).toUtf8().constData());
        EXPECT_EQ(b->isEnabled(), k <= 3) << k;
        EXPECT_EQ(f.child<QLabel>(w, QString("LabNr%1").arg(k).toUtf8().constData())->text().isEmpty(), k > 3);
    }
    QTest::mouseClick(f.child<QPushButton>(w, "CmdNr2"), Qt::LeftButton);
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdNr2")->styleSheet().contains("255,0,0"));
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdNr1")->styleSheet().isEmpty());
    QTest::mouseClick(f.child<QPushButton>(w, "CmdExit"), Qt::LeftButton);
    EXPECT_FALSE(f.child<QWidget>(w, "FramDetails")->isVisible());
    EXPECT_TRUE(f.child<QWidget>(w, "FramOps")->isEnabled());

    // Report from its button, then Done: a changed setting (the goal) asks to save.
    QTest::mouseClick(f.child<QPushButton>(w, "CmdPrt"), Qt::LeftButton);
    EXPECT_EQ(f.printer.texts().front().text.rfind("SOUND MASKING MEASUREMENT DATA FOR ", 0), 0u);
    f.ui.messages.answers = {MsgAnswer::No};
    QTest::mouseClick(f.child<QPushButton>(w, "CmdDone"), Qt::LeftButton);
    EXPECT_EQ(f.ui.messages.shown.back().text, "Save results to MEAS.DSG?");
    EXPECT_EQ(f.program.design.MeasurementStep, 3);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(openWindow("TuneM"), nullptr);
}

// The window's printout ("Form") shows its caption whole, the current file included, though
// the caption is longer than the title bar's usual type fits across the window.
TEST(TuneMWindow, FormPrintsItsCaptionWhole) {
    MeasuredFixture f;
    DesignRecord d = measuredDesign(f.folder.path(), 3);
    d.ClientInfo(1) = "Acme Insurance";
    d.DesignTitle = "HARBOR.DSG";
    f.program.design = d;
    TuneM *w = f.openMeasured(MsgAnswer::Yes);
    ASSERT_NE(w, nullptr);
    const QString caption = w->windowTitle();
    ASSERT_TRUE(caption.endsWith("  Current File: HARBOR.DSG")) << caption.toStdString();
    const PrintedCaption printed = printedCaption(caption, w->width());
    EXPECT_EQ(printed.text.toStdString(), caption.toStdString());
    EXPECT_LT(printed.pixels, 13) << "smaller type than a short caption's";
}

TEST(CompareWindows, RowsListBlankLinesAndSurviveClosingAndReopening) {
    MeasuredFixture f;
    f.program.design = measuredDesign(f.folder.path(), 3);
    auto &ms = f.program.maskingSpectra;
    ms.SpecName(3) = "Empty";  // a gap among the shipped spectra
    ms.SpecLevel(3) = BandSpectrum{};

    // The model window.
    auto *tune = f.openRegistered<Tune>("Tune", 9600, 7400);
    ASSERT_NE(tune, nullptr);
    QTest::mouseClick(f.child<QPushButton>(tune, "CmdTuneOne"), Qt::LeftButton);
    QTest::mouseClick(f.child<QPushButton>(tune, "CmdTuneAll"), Qt::LeftButton);
    const auto &rows = f.program.windowStates.get<TuneWindowState>().CompareRows;
    EXPECT_EQ(rows(0).Name, "Automatic");
    EXPECT_EQ(rows(1).Name, ms.SpecName(1));
    EXPECT_TRUE(rows(3).Name.empty());
    EXPECT_EQ(rows(4).Name, ms.SpecName(4));
    EXPECT_TRUE(f.child<QLabel>(tune, "LabNote")->text().startsWith(
        "The masking spectra with the minumum A-weighted level is "));
    EXPECT_FALSE(f.child<QPushButton>(tune, "CmdDone")->isEnabled());
    QTest::mouseClick(f.child<QPushButton>(tune, "CmdPrtAll"), Qt::LeftButton);
    const size_t printedRows = f.printer.texts().size();
    f.ui.messages.answers = {MsgAnswer::Ok};
    QTest::mouseClick(f.child<QPushButton>(tune, "CmdCancel"), Qt::LeftButton);
    ASSERT_EQ(openWindow("Tune"), nullptr);

    // Reopened: the rows are still there and print the same.
    auto *again = f.openRegistered<Tune>("Tune", 9600, 7400);
    EXPECT_EQ(again->tuneModel().CompareRows, &rows);
    EXPECT_EQ(rows(0).Name, "Automatic");
    f.printer.ops.clear();
    again->tuneModel().CmdPrtAll.Enabled = true;  // Spectra waits for a comparison on screen
    again->tuneModel().FramPrintEnabled = true;
    again->sync();
    QTest::mouseClick(f.child<QPushButton>(again, "CmdPrtAll"), Qt::LeftButton);
    EXPECT_EQ(f.printer.texts().size(), printedRows);
    f.ui.messages.answers = {MsgAnswer::Ok};
    again->close();

    // The measured window keeps its own rows (a confidential goal needs masking here).
    TuneM *w = f.openMeasured(MsgAnswer::No);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    ASSERT_TRUE(f.child<QPushButton>(w, "CmdTuneAll")->isEnabled());
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneAll"), Qt::LeftButton);
    const auto &measured = f.program.windowStates.get<TuneMWindowState>().CompareRows;
    EXPECT_EQ(measured(0).Name, "Automatic");
    EXPECT_TRUE(measured(3).Name.empty());
    EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text(),
              "Compare the masking spectra for maximum Privacy Index and minimum dBA.\n"
              "Press the SPECTRA button to print results.");
}

}  // namespace
}  // namespace calyx::test::masking
