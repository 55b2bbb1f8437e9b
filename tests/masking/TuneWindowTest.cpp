// The model masking window offscreen: opened from its menu command, a walkaway level typed,
// a design drawn while it runs, the commit with its question, the window printout, and the
// spectrum list of both masking windows after a design.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/Program.h"
#include "masking/MaskingWindows.h"
#include "support/qt_PaintedTexts.h"
#include "masking/Tune.h"
#include "MaskingWindowFixtures.h"

namespace calyx::test::masking {
namespace {

using calyx::masking::Tune;
using calyx::masking::TuneModel;

TEST(TuneWindow, OpensFromItsCommandDisablingTheMainWindow) {
    TuneWindowFixture f;
    Tune *w = f.open(designOnFile(f.folder.path()));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "Tune");
    // The calls are recorded in order, so this also shows that there was just one.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_TRUE(w->windowTitle().endsWith("Current File: OPEN.DSG"));
    EXPECT_TRUE(f.child<QRadioButton>(w, "OptBack1")->isChecked());
    // Done stays off until a design has run; the next test sees it enabled after one.
    EXPECT_FALSE(f.child<QPushButton>(w, "CmdDone")->isEnabled());
    EXPECT_FALSE(f.child<QWidget>(w, "PicTune")->isVisible());
    EXPECT_FALSE(f.child<QWidget>(w, "FramRating")->isVisible());
    // The workstation picture of the office type.
    const QPixmap pic = f.child<QLabel>(w, "PicWS")->pixmap();
    EXPECT_FALSE(pic.isNull());
}

// The steps build on one another: the typed level sets the background, the design draws and
// enables Done, and Done is then pressed twice with different answers.
TEST(TuneWindow, TypedWalkawayTunedWithGrowingCurvesAndCommittedWithItsPrice) {
    TuneWindowFixture f;
    Tune *w = f.open(designOnFile(f.folder.path()));
    TuneModel &m = w->tuneModel();

    QTest::mouseClick(f.child<QRadioButton>(w, "OptBack2"), Qt::LeftButton);
    auto *entry = f.child<QLineEdit>(w, "DatWalk");
    ASSERT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->hasFocus());
    QTest::keyClicks(entry, "7x5");  // the letter never reaches the box
    EXPECT_EQ(entry->text(), "75");
    // Return ends the entry: the box hides, the focus moves to the design button, and the typed 75
    // becomes a background of 33, shown in the label and kept in the program.
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdTuneOne")->hasFocus());
    EXPECT_EQ(f.child<QLabel>(w, "LabBack2")->text(), "33");
    EXPECT_FLOAT_EQ(f.program.temp.TempModelBackgroundLevel, 33.0f);

    std::vector<size_t> drawn;
    const auto repaint = m.processEvents;
    // The model calls processEvents while it designs, so replacing it gives a look into the
    // running design. The original is kept and still called. The lambda refers to locals of this
    // test, so it must not run after they are gone.
    m.processEvents = [&] {
        drawn.push_back(m.PicTune.drawing().size());
        repaint();
    };
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    // An assertion that stops the test, because drawn[2] below needs at least three entries.
    ASSERT_GT(drawn.size(), 12u);
    EXPECT_LT(drawn[2], drawn.back());  // interim spectra were added while it ran
    EXPECT_TRUE(f.child<QWidget>(w, "PicTune")->isVisible());
    EXPECT_TRUE(f.child<QWidget>(w, "FramLevel")->isVisible());
    EXPECT_FALSE(f.child<QLabel>(w, "DatdBA")->text().isEmpty());
    // As many entries as three heading lines and the 21 bands from 100 Hz to 10 kHz.
    EXPECT_EQ(f.child<QComboBox>(w, "ListSpectrum")->count(), 24);
    EXPECT_TRUE(f.child<QPushButton>(w, "CmdDone")->isEnabled());

    // Cancel at the save question keeps the window open with the commit made.
    f.ui.messages.answers = {MsgAnswer::Cancel};
    QTest::mouseClick(f.child<QPushButton>(w, "CmdDone"), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.ui.messages.shown.back().text, "Save results to OPEN.DSG?");
    EXPECT_EQ(f.program.design.ModelingStep, 4);
    // Entry 2 is the price bracket for floor areas from 1000 to 5000.
    EXPECT_FLOAT_EQ(f.program.design.MaskingPrice, f.program.databases.MaskingPrices(2));
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));

    f.ui.messages.answers = {MsgAnswer::Yes};
    // The second press asks again and, on Yes, writes the file, enables the main window and closes
    // this one, so w is not to be used from here on.
    QTest::mouseClick(f.child<QPushButton>(w, "CmdDone"), Qt::LeftButton);
    EXPECT_TRUE(f.folder.exists("OPEN.DSG"));
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(openWindow("Tune"), nullptr);
}

TEST(TuneWindow, CancelAsksAndTheCloseBoxWaitsForARunningDesign) {
    TuneWindowFixture f;
    Tune *w = f.open(designOnFile(f.folder.path()));
    TuneModel &m = w->tuneModel();
    f.ui.messages.answers = {MsgAnswer::Cancel};
    QTest::mouseClick(f.child<QPushButton>(w, "CmdCancel"), Qt::LeftButton);
    EXPECT_EQ(f.ui.messages.shown.back().text, "Ok to exit without saving changes?");
    EXPECT_TRUE(w->isVisible());

    // A close asked for during the design happens when it ends, after the same question.
    bool asked = false;
    const auto repaint = m.processEvents;
    m.processEvents = [&] {
        // The close is asked for once, inside the first event run. The flag also proves afterwards
        // that the replaced function ran at all.
        if (!asked) {
            asked = true;
            w->close();
            EXPECT_TRUE(w->isVisible());
        }
        repaint();
    };
    // Set before the click, because the design, the postponed close and its question all take
    // place inside mouseClick.
    f.ui.messages.answers = {MsgAnswer::Ok};
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(openWindow("Tune"), nullptr);
    // A committed design would stand at step 4.
    EXPECT_EQ(f.program.design.ModelingStep, 3);  // nothing committed
}

TEST(TuneWindow, RatingCaptionOpensItsDefinitionAndFormPrintsTheWindow) {
    TuneWindowFixture f;
    Tune *w = f.open(designOnFile(f.folder.path()));
    // The ratings frame starts hidden, as the opening test checks, so a design runs before a
    // rating caption is clicked.
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    QTest::mouseClick(f.child<QLabel>(w, "LabRating7"), Qt::LeftButton);
    auto *panel = f.child<QWidget>(w, "FramInfo");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(f.child<QLabel>(w, "LabInfo")->text().toStdString(),
              "NR is a metric that rates the acceptability of room sound.  It is in common use internationally.");
    // A click on the text itself closes the panel.
    QTest::mouseClick(f.child<QLabel>(w, "LabInfo"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    QTest::mouseClick(f.child<QPushButton>(w, "CmdPrtScr"), Qt::LeftButton);
    EXPECT_EQ(f.printer.only(PrintOp::Picture).size(), 1u);
    EXPECT_EQ(f.printer.only(PrintOp::EndDoc).size(), 1u);
    EXPECT_EQ(f.child<QLabel>(w, "LabNote")->text(), "");
}

// After a design the spectrum list shows its title ("Masking Spectrum") whole, in the room
// beside it, over no other control of its window.
TEST(MaskingWindows, SpectrumListShowsItsTitleWholeAfterADesign) {
    // The stopping assertions of GoogleTest need a function that returns void. One that fails
    // leaves only this lambda, so the second window is still checked.
    const auto check = [](QWidget *w, const char *which) {
        ASSERT_NE(w, nullptr) << which;
        QTest::mouseClick(WindowFixture::child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
        // Lets pending layout and paint events run before the geometry is read.
        QApplication::processEvents();
        auto *list = WindowFixture::child<QComboBox>(w, "ListSpectrum");
        ASSERT_GT(list->count(), 0) << which;
        QString shown;
        // The painted pieces are joined, so a title drawn in several runs still compares whole
        // while a shortened one differs. The check inside catches text clipped at the edge of the
        // list.
        for (const PaintedText &t : paintedTexts(list)) {
            shown += t.text;
            EXPECT_FALSE(t.cutAcross(list->rect())) << which << ": " << t.text.toStdString();
        }
        EXPECT_EQ(shown.toStdString(), "Masking Spectrum") << which;
        EXPECT_TRUE(w->rect().contains(list->geometry())) << which;
        for (QObject *o : w->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            // Siblings share the parent of the list, so their geometries are in the same
            // coordinates. Objects that are not widgets, hidden widgets and windows of their own
            // are passed over.
            if (other && other != list && other->isVisible() && !other->isWindow()) {
                EXPECT_FALSE(other->geometry().intersects(list->geometry()))
                    << which << ": over " << other->objectName().toStdString();
            }
        }
    };
    {
        // Each fixture lives in a block of its own, so the first is gone before the measured one
        // is built.
        TuneWindowFixture f;
        check(f.open(designOnFile(f.folder.path())), "Tune");
    }
    {
        MeasuredFixture f;
        f.program.design = measuredDesign(f.folder.path(), 3);
        check(f.openMeasured(MsgAnswer::No), "TuneM");
    }
}

}  // namespace
}  // namespace calyx::test::masking
