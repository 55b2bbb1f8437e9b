// The benefit/cost window offscreen: opened through the registry, what it shows after its
// activation (bars with tool tips, cost table, pies, class texts), the voice samples through the
// recording player and through the real one without sound output, Prt Form, and closing.

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <gtest/gtest.h>
#include <string>

#include "CostRadiusWindowFixtures.h"
#include "analyses/AnalysesWindows.h"
#include "analyses/Cost.h"
#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Formats.h"
#include "core/SurfaceSpectra.h"
#include "platform/Twips.h"
#include "platform/WavePlayer.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::costradius {
namespace {

// Opens the benefit/cost window against a fixture and checks what a user would see and what the
// window leaves behind in the design. Each test builds its own CostFixture, opens the window
// through it, and then reads labels by object name or inspects the recorded drawing steps of the
// graph and the form. Messages, sound, waits, printing and main window calls go to the fixture's
// recording services, so a test sets their outcome or answer before the click that uses them.
// Expected texts are mostly derived from the design's ConditionPI values, which are filled in by
// opening the window.
TEST(CostWindow, OpensFromItsCommandAndComputesTheConditions) {
    CostFixture f;
    // Copied before the window opens, because opening works through the conditions; the copy shows
    // below that attenuation and panel height end up as they began.
    const DesignRecord before = f.program.design;
    Cost *w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "Cost");
    EXPECT_EQ(w->windowTitle().toStdString(),
              "BENEFIT/COST COMPARISON FOR Acme Insurance  Current File: ACME.DSG");
    // Opening disables the main window once. The matching enabling call comes at closing, so a
    // second entry here would mean the window had already let go.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_TRUE(f.ui.messages.shown.empty());

    // The working copy holds the conditions; the design got them through the restores.
    const DesignRecord &d = f.program.design;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(d.ConditionPI(i), f.program.temp.TempConditionPI(i));
    EXPECT_EQ(d.ConditionPI(2), d.ConditionPI(3)) << "bare carpet changes nothing";
    // Open plan against the full treatment: the index has to rise over the five conditions, or the
    // gains in the cost table would be zero or negative.
    EXPECT_LT(d.ConditionPI(1), d.ConditionPI(5));
    EXPECT_EQ(d.ModelAttenuation, before.ModelAttenuation);
    EXPECT_EQ(d.SeparatingPanelHeight, before.SeparatingPanelHeight);

    // A bar for each condition in its class colour, with its tool tip.
    const auto colours = cost::PrivacyColors(f.program.constants.Colors);
    // The boxes are kept in drawing order, and the loop below relies on that order being condition
    // 1 to 5.
    std::vector<Primitive> bars;
    for (const Primitive &p : w->graph().drawing())
        if (p.kind == Primitive::Box) bars.push_back(p);
    // An assertion rather than an expectation, since the loop indexes five bars and would read
    // past the end if fewer were drawn.
    ASSERT_EQ(bars.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        const int PI = d.ConditionPI(i);
        const Primitive &bar = bars[static_cast<size_t>(i - 1)];
        // A bar is two index units wide and centred on its value: an index of 40 spans 39 to 41.
        EXPECT_EQ(bar.x1, PI - 1) << i;
        EXPECT_EQ(bar.x2, PI + 1) << i;
        EXPECT_EQ(bar.color, colours(cost::PrivacyClass(PI))) << i;
        auto *box = w->findChild<QLabel *>(QString("Box%1").arg(i));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->toolTip().toStdString(),
                  "Privacy Index= " + std::to_string(PI) + " Click to hear voice sample.");
    }
    // Three dotted class limits.
    EXPECT_EQ(std::count_if(w->graph().drawing().begin(), w->graph().drawing().end(),
                            [](const Primitive &p) { return p.style == LineStyle::Dot; }),
              3);
}

TEST(CostWindow, CostTableTexts) {
    CostFixture f;
    Cost *w = f.open();
    const DesignRecord &d = f.program.design;
    // 96 x 192 in = 128 sq ft: panels $6.50, no carpet, ceiling $2.00, masking $1.50.
    const char *cum[6] = {"", "$0.00", "$832.00", "$832.00", "$1,088.00", "$1,280.00"};
    // Slot 0 is a filler so that the index equals the number in the label's name. Over 128 sq ft
    // the steps add 832, 0, 256 and 192 dollars, giving 1,280 in all, and 1,280 / 128 is the 10.00
    // of the totals row.
    const char *perSqFt[7] = {"", "", "$6.50", "$0.00", "$2.00", "$1.50", "$10.00"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(text(w, ("LabTotCost" + std::to_string(r)).c_str()), cum[r]) << r;
        EXPECT_EQ(text(w, ("LabSq" + std::to_string(r)).c_str()), perSqFt[r]) << r;
    }
    EXPECT_EQ(text(w, "LabSq6"), perSqFt[6]);
    EXPECT_EQ(w->findChild<QLabel *>("LabTotCost6"), nullptr) << "no cumulative cost in the totals";
    // The open office is the starting point, so it has neither a gain nor a cost for each point
    // gained.
    EXPECT_EQ(text(w, "LabPI1"), "");
    EXPECT_EQ(text(w, "LabCostPI1"), "");
    EXPECT_EQ(text(w, "LabID1"), "Open");
    EXPECT_EQ(text(w, "LabID5"), "Add Masking");
    EXPECT_EQ(text(w, "LabID6"), "Totals");
    EXPECT_EQ(text(w, "LabCostPI0"), "Cost/PI");

    // Bare carpet leaves the index where it was. There is no gain to divide by, so the ratio
    // column shows a word instead of an amount.
    EXPECT_EQ(text(w, "LabPI3"), "0");
    EXPECT_EQ(text(w, "LabCostPI3"), "High");
    const int gain2 = d.ConditionPI(2) - d.ConditionPI(1);
    // Must hold before the division two lines down; a gain of zero would make the expected text
    // meaningless.
    ASSERT_GT(gain2, 0);
    EXPECT_EQ(text(w, "LabPI2"), std::to_string(gain2));
    // The ratio uses the cost for each square foot, not the cumulative cost: with a gain of 10
    // points, 6.50 / 10 gives 0.65.
    EXPECT_EQ(text(w, "LabCostPI2"), currencyText(6.5f / static_cast<float>(gain2)));
    const int total = d.ConditionPI(5) - d.ConditionPI(1);
    EXPECT_EQ(text(w, "LabPI6"), std::to_string(total));
    // The totals row divides the whole 10.00 by the whole gain from condition 1 to 5, so it is not
    // the mean of the ratios above it.
    EXPECT_EQ(text(w, "LabCostPI6"), "Avg " + currencyText(10.0f / static_cast<float>(total)));
}

TEST(CostWindow, PiesAndScalesOnTheWindow) {
    CostFixture f;
    Cost *w = f.open();
    // These are the steps drawn on the window itself; the bars are recorded separately by the
    // graph.
    const auto &steps = w->form().drawing();
    std::vector<Primitive> wedges, ellipses, texts;
    for (const Primitive &p : steps) {
        if (p.kind == Primitive::Wedge) wedges.push_back(p);
        if (p.kind == Primitive::Ellipse) ellipses.push_back(p);
        if (p.kind == Primitive::Text) texts.push_back(p);
    }
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].x1, 6800);
    EXPECT_EQ(ellipses[0].y1, 1100);
    EXPECT_FLOAT_EQ(ellipses[0].aspect, 0.6f);
    EXPECT_EQ(ellipses[0].fillColor, (Rgb{0, 128, 0}));
    // Four cost wedges (the free carpet's has no width), eleven layers of the benefit side
    // and a wedge for each condition that gained.
    const auto cost =
        std::count_if(wedges.begin(), wedges.end(), [](const Primitive &p) { return p.y1 == 1000; });
    // The pies are told apart by the vertical position of their wedges, and 1000 picks out the
    // cost pie.
    EXPECT_EQ(cost, 4);
    const auto side = std::count_if(wedges.begin(), wedges.end(),
                                    [](const Primitive &p) { return p.y1 > 2800 && p.y1 <= 2900; });
    // The lower bound is exclusive, so a wedge at exactly 2800 is not part of this count.
    EXPECT_EQ(side, 10);
    // One heading and eleven scale labels. The indexes below depend on the heading being drawn
    // first and the labels following from 0 to 100.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0].text, "Privacy Index");
    EXPECT_EQ(texts[1].text, " 0");
    EXPECT_EQ(texts[11].text, " 100");
    // The last label sits 200 left of the scale's right end, 180 + 3972 - 200 = 3952, and the
    // labels start 50 below its bottom, at 3680.
    EXPECT_EQ(texts[11].x1, 180 + 3972 - 200);
    EXPECT_EQ(texts[1].y1, 315 + 3315 + 50);

    // The office type's picture.
    auto *ws = w->findChild<QLabel *>("PicWS");
    ASSERT_NE(ws, nullptr);
    EXPECT_FALSE(ws->pixmap().isNull());
}

// One frame serves for the class definitions: a click on a class label fills and shows it, and a
// click on the text inside hides it again.
TEST(CostWindow, PrivacyClassDefinitionsShowAndHide) {
    CostFixture f;
    Cost *w = f.open();
    auto *frame = w->findChild<QGroupBox *>("FramInfo");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    QTest::mouseClick(w->findChild<QLabel *>("LabPriv3"), Qt::LeftButton);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->title(), "Degrees of Privacy");
    EXPECT_EQ(text(w, "LabInfo"), cost::privacyClassDefinition(3));
    // The frame's height follows from the length of the definition and is worked out in twips, so
    // it is converted before being compared with the widget's pixels.
    EXPECT_EQ(frame->height(),
              twipsToPixels(cost::definitionFrameHeight(cost::privacyClassDefinition(3))));
    QTest::mouseClick(w->findChild<QLabel *>("LabInfo"), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
}

TEST(CostWindow, VoiceSampleOfEachCondition) {
    CostFixture f;
    Cost *w = f.open();
    auto *note = w->findChild<QLabel *>("LabNote");
    auto *done = w->findChild<QPushButton *>("cmdDone");
    auto *prt = w->findChild<QPushButton *>("CmdPrtScr");
    bool disabledWhilePlaying = false;
    std::string noteWhilePlaying;
    // The recording player calls this from inside the click, the one moment when the playing state
    // can be seen. By the time the click returns, the buttons are enabled again and the note is
    // hidden.
    f.ui.sound.onPlay = [&](const std::string &) {
        disabledWhilePlaying = !done->isEnabled() && !prt->isEnabled();
        // A hidden note gets a text of its own, so that a right text on an invisible label does
        // not pass.
        noteWhilePlaying = note->isVisible() ? note->text().toStdString() : "(hidden)";
    };
    QTest::mouseClick(w->findChild<QLabel *>("Box5"), Qt::LeftButton);
    ASSERT_EQ(f.ui.sound.played.size(), 1u);
    const std::string expected = cost::voiceSampleFile(f.program.design.ConditionPI(5));
    // The window has to hand the player the full path in the program's folder, not the bare sample
    // name.
    EXPECT_EQ(f.ui.sound.played[0], f.folder.file(expected));
    EXPECT_TRUE(disabledWhilePlaying);
    EXPECT_EQ(noteWhilePlaying, "Voice recording being played.....");
    // Then the buttons come back, the note says it is done for a second, and goes.
    EXPECT_NEAR(std::accumulate(f.ui.clock.waits.begin(), f.ui.clock.waits.end(), 0.0), 1.0, 0.02);
    EXPECT_TRUE(done->isEnabled());
    EXPECT_TRUE(prt->isEnabled());
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

// Three ways for a sample to fail, each ending in one message and a window that can still be used.
TEST(CostWindow, VoiceSampleThatCannotPlay) {
    struct Case {
        const char *name;
        PlayOutcome outcome;
        bool removeFile;
        std::string text, title;
        MsgIcon icon;
    } cases[] = {
        {"missing file", PlayOutcome::Played, true, "File not found occurred in playing the voice sample ",
         "File Error", MsgIcon::Critical},
        {"unplayable file", PlayOutcome::Unplayable, false,
         "Not a wave file occurred in playing the voice sample ", "File Error", MsgIcon::Critical},
        {"no sound output", PlayOutcome::NoAudioOutput, false,
         "This computer has no sound output to play the voice sample.", "Voice Sample", MsgIcon::Information},
    };
    for (const auto &c : cases) {
        CostFixture f;
        Cost *w = f.open();
        const std::string file = cost::voiceSampleFile(f.program.design.ConditionPI(1));
        // The player is set to succeed in this case, so the message can come only from the
        // window's own check for the file, made before it plays anything.
        if (c.removeFile) QFile::remove(QString::fromStdString(f.folder.file(file)));
        f.ui.sound.outcome = c.outcome;
        // Set for every case, but it shows up in the message for the unplayable file alone.
        f.ui.sound.error = "Not a wave file";
        w->Box_Click(1);
        ASSERT_EQ(f.ui.messages.shown.size(), 1u) << c.name;
        // The start is compared first because the sample's name depends on the computed index; the
        // file errors are then checked in full with that name and a full stop.
        EXPECT_EQ(f.ui.messages.shown[0].text.substr(0, c.text.size()), c.text) << c.name;
        if (c.icon == MsgIcon::Critical) {
            EXPECT_EQ(f.ui.messages.shown[0].text, c.text + file + ".");
        }
        EXPECT_EQ(f.ui.messages.shown[0].title, c.title);
        EXPECT_EQ(f.ui.messages.shown[0].icon, c.icon);
        // An attempt is recorded even when it fails, so zero here proves that the missing file
        // never reached the player.
        EXPECT_EQ(f.ui.sound.played.size(), c.removeFile ? 0u : 1u) << c.name;
        EXPECT_TRUE(w->findChild<QPushButton *>("cmdDone")->isEnabled()) << c.name;
        EXPECT_FALSE(w->findChild<QLabel *>("LabNote")->isVisible());
    }
}

// The real player on a machine without sound output: the information message, and the window
// goes on.
TEST(CostWindow, RealPlayerWithoutSoundOutputSaysSoAndGoesOn) {
    // A fresh directory has no socket in it, so a PulseAudio client pointed there finds no server.
    // The variable has to be set before the audio devices are queried below.
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", ("unix:" + nowhere.filePath("none")).toLocal8Bit());
    // Other sound systems ignore that variable, so an output may still be found; the sample would
    // then really play and the message would not appear.
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has a sound output";
    CostFixture f;
    QtWavePlayer player;
    f.program.services.sound = &player;
    Cost *w = f.open();
    QElapsedTimer t;
    t.start();
    w->Box_Click(2);
    EXPECT_LT(t.elapsed(), 5000) << "a guard against a hang: the message says nothing was played";
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].title, "Voice Sample");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
}

// Closing by the button and by the close box must do the same work: set the step, commit the
// conditions, ask about saving, and enable the main window again.
TEST(CostWindow, ClosingSetsTheStepCommitsAndOffersToSave) {
    struct Case {
        const char *name;
        bool byDone;
        bool titled;
        MsgAnswer answer;
        bool saved;
    } cases[] = {
        {"Done, saved", true, true, MsgAnswer::Yes, true},
        {"close box, not saved", false, true, MsgAnswer::No, false},
        {"no current file", true, false, MsgAnswer::Yes, false},
    };
    for (const auto &c : cases) {
        CostFixture f;
        // Cleared before opening: without a title there is no current file, and the question about
        // saving must not be asked.
        if (!c.titled) f.program.design.DesignTitle.clear();
        Cost *w = f.open();
        const auto conditions = f.program.temp.TempConditionPI;
        // With zeros in the design, the comparison after closing can succeed only if the commit
        // really copied the working values.
        f.program.design.ConditionPI.fill(0);  // the commit puts them back
        // Queued beforehand because the question comes up during the close itself. In the case
        // without a title the answer stays unused.
        f.ui.messages.answers = {c.answer};
        if (c.byDone)
            w->findChild<QPushButton *>("cmdDone")->click();
        else
            EXPECT_TRUE(w->close());
        // Lets events posted by the close be handled before its results are read.
        QApplication::processEvents();
        EXPECT_EQ(f.program.design.ModelingStep, 5) << c.name;
        EXPECT_EQ(f.program.design.ConditionPI, conditions) << c.name;
        if (c.titled) {
            ASSERT_EQ(f.ui.messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(f.ui.messages.shown[0].text, "Save any changes to ACME.DSG?");
            EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
            EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
        } else {
            EXPECT_TRUE(f.ui.messages.shown.empty()) << c.name;
        }
        EXPECT_EQ(f.folder.exists("ACME.DSG"), c.saved) << c.name;
        EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true})) << c.name;
        // The registry must have dropped the window, or the next opening would find the old one.
        EXPECT_EQ(openWindow("Cost"), nullptr) << c.name;
    }
}

TEST(CostWindow, PrtFormPrintsTheWindow) {
    CostFixture f;
    Cost *w = f.open();
    w->findChild<QPushButton *>("CmdPrtScr")->click();
    EXPECT_EQ(f.printer.only(PrintOp::Picture).size(), 1u);
    // The job has to be finished with EndDoc as its last operation, after the single picture.
    EXPECT_EQ(f.printer.ops.back().kind, PrintOp::EndDoc);
    EXPECT_TRUE(f.ui.messages.shown.empty());

    // Swapped in while the window stays open, so the second click has to pick up the printer
    // service current at that moment. The first print showed no message, which leaves the one
    // counted below to this failure.
    FailingEndPrinter failing;
    f.program.services.printer = &failing;
    w->findChild<QPushButton *>("CmdPrtScr")->click();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Printer error occurred during printing.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Print Error");
}

}  // namespace
}  // namespace calyx::test::costradius
