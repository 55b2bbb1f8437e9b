// The improvement window offscreen: opened from the registry on an analysed design, its goal
// presets and statement, a Redesign run with its boxes and result, box clicks, a reset by a
// goal, a second run, the report, Prt Form, closing with the design put back, and runs on
// played-back results, one of them ended by a failed evaluation.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "ImprovementFixture.h"
#include "improvement/EvaluationPanel.h"
#include "improvement/ImprovementWindows.h"
#include "improvement/ReDesign.h"
#include "core/Formats.h"
#include "platform/Printer.h"
#include "support/RecordFill.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::improvement {
namespace {

// Drives the real window through its buttons, boxes and goal choices, then compares the labels,
// the window's state and the program's design record. open() builds an analysed design, keeps a
// copy of it and opens the window through the registry; tests that need other design values build
// and register for themselves, because the goals are preset on opening. The last two tests
// construct the window directly to hand it a scripted evaluator. The fixture's program is shared
// with the window, so the design and the printer service have to be in place before they are used.
struct ReDesignWindow : ::testing::Test {
    WindowFixture f;
    DesignRecord atOpening;

    // The client's name is set before the copy is taken and before the window is made, so it is in
    // both the title and the record that later comparisons use. The checks here are EXPECT because
    // ASSERT can't be used in a function that returns a value; a caller may get null.
    ReDesign *open(int officeType) {
        EXPECT_TRUE(buildAnalysedDesign(f.program, officeType));
        f.program.design.ClientInfo(1) = "Harbor Legal";
        atOpening = f.program.design;
        registerImprovementWindows(f.windows, f.program);
        return f.openRegistered<ReDesign>("ReDesign", 9600, 7700);
    }
    template <typename T>
    static T *find(QWidget *w, const char *name) {
        return WindowFixture::child<T>(w, name);
    }
    // isVisibleTo asks whether the child would show if the window did, so the answer follows the
    // child's own hidden state and doesn't depend on the window being on screen. A name that isn't
    // found counts as not shown.
    static bool shown(QWidget *w, const QString &name) {
        QWidget *c = w->findChild<QWidget *>(name);
        return c && c->isVisibleTo(w);
    }
    static std::string text(QWidget *w, const char *name) { return find<QLabel>(w, name)->text().toStdString(); }
};

TEST_F(ReDesignWindow, OpensOnTheDesignWithItsGoals) {
    ReDesign *w = open(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "DESIGN IMPROVEMENT FOR Harbor Legal  Current File: NONE");
    // Exactly one call, which disables the main window while this one is open; closing adds the
    // call that enables it again.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, std::vector<bool>{false});
    // Masking designed for Normal Privacy: Normal selected, the privacy goal the design's own.
    EXPECT_TRUE(find<QRadioButton>(w, "OptGoal2")->isChecked());
    // The privacy goal comes from the design, so its frame is locked and only the masking goal
    // stays open to choice.
    EXPECT_FALSE(find<QGroupBox>(w, "FramGoal")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(w, "OptMS1")->isChecked());
    EXPECT_FALSE(shown(w, "OptGoal4"));
    EXPECT_EQ(w->state().PrivacyGoal, 80);
    EXPECT_EQ(w->state().MaskingGoal, f.program.defaults.OpenAcceptableLevel);
    EXPECT_EQ(text(w, "LabNote1"), w->state().LabNote1);
    // Both closing sentences, for and against a redesign, contain these words, so the check holds
    // whichever the analysed design earns.
    EXPECT_NE(text(w, "LabNote1").find("Redesign is"), std::string::npos);
    EXPECT_EQ(text(w, "LabNote"), "The configuration was the Original Design");
    // The report button stays disabled until a run has produced something to print.
    EXPECT_FALSE(find<QPushButton>(w, "CmdPrt")->isEnabled());
    EXPECT_FALSE(shown(w, "Box2"));
}

TEST_F(ReDesignWindow, RedesignShowsTheConfigurationsAndTheResult) {
    ReDesign *w = open(2);
    find<QPushButton>(w, "CmdGo")->click();
    const ImprovementEngine &e = w->state().engine;
    // The count includes the design as configuration 1, so a run that changed anything gives at
    // least 2.
    const int n = e.ConfigCount;
    ASSERT_GE(n, 2);
    // Boxes beyond the count must stay hidden, so the whole range is checked and not just the
    // boxes in use.
    for (int k = 2; k <= 20; ++k) EXPECT_EQ(shown(w, QString("Box%1").arg(k)), k <= n) << k;
    EXPECT_TRUE(find<QPushButton>(w, "CmdPrt")->isEnabled());
    EXPECT_EQ(find<QLabel>(w, "Box2")->toolTip().toStdString(), e.ConfigDescription(2));
    EXPECT_EQ(text(w, "LabNote1"), w->state().LabNote1);
    EXPECT_NE(text(w, "LabNote1").find("for the design change."), std::string::npos);
    EXPECT_NE(find<QLabel>(w, "LabNote1")->styleSheet().indexOf("background"), -1);

    // Picking a box shows its note and its privacy index, and marks it with a cyan background.
    // Picking box 1, the design, takes the mark off Box2 and blanks DatNow.
    w->clickBox(2);
    EXPECT_EQ(text(w, "LabNote"), w->state().ConfigNote(2));
    EXPECT_EQ(text(w, "DatNow"), std::to_string(e.ConfigPI(2)));
    EXPECT_NE(find<QLabel>(w, "Box2")->styleSheet().indexOf("background: rgb(0,255,255)"), -1);
    w->clickBox(1);
    EXPECT_EQ(find<QLabel>(w, "Box2")->styleSheet().indexOf("background: rgb(0,255,255)"), -1);
    EXPECT_EQ(text(w, "DatNow"), "");
    // The two costs belong to the design and to the run's last configuration; they don't follow
    // the box picked, which is 1 at this point.
    EXPECT_EQ(text(w, "DatOrigCost"), currencyText(e.ConfigCost(1)));
    EXPECT_EQ(text(w, "DatWSCost"), currencyText(e.ConfigCost(n)));
}

TEST_F(ReDesignWindow, GoalClickResetsToTheDesignAsOpened) {
    ReDesign *w = open(10);
    // Read before the run, so the later comparison doesn't rest on whatever the run leaves in the
    // record.
    const Integer designPI = f.program.design.PrivacyIndex;
    w->redesign();
    ASSERT_GE(w->state().engine.ConfigCount, 2);
    // Choosing another goal discards the run: the count falls back to 1, the boxes and the report
    // button go, and the design record equals the copy from the opening. Choice 2 takes the
    // unacceptable level as the new masking goal.
    w->clickMaskingGoal(2);
    EXPECT_EQ(w->state().engine.ConfigCount, 1);
    EXPECT_EQ(w->state().engine.ConfigPI(1), designPI);
    EXPECT_EQ(w->state().MaskingGoal, f.program.defaults.OpenUnacceptableLevel);
    EXPECT_FALSE(shown(w, "Box2"));
    EXPECT_FALSE(find<QPushButton>(w, "CmdPrt")->isEnabled());
    expectSameRecord(f.program.design, atOpening);
    // A second run starts again from the design as opened.
    w->redesign();
    EXPECT_GE(w->state().engine.ConfigCount, 2);
    find<QPushButton>(w, "CmdDone")->click();
    DesignRecord expected = atOpening;
    // Closing after a run puts the design back except for the modeling step, so the expected
    // record is the opening copy with that one field changed.
    expected.ModelingStep = 7;
    expectSameRecord(f.program.design, expected);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST_F(ReDesignWindow, FourthGoalTakesItsCaption) {
    EXPECT_TRUE(buildAnalysedDesign(f.program, 2));
    // Changed before the window is made, because the goals are preset on opening: 0.15 gives an
    // index of 85, which becomes the fourth caption.
    f.program.design.ModelAIGoal = 0.15f;
    registerImprovementWindows(f.windows, f.program);
    QWidget *made = f.windows.make("ReDesign", f.program);
    ShowFormAt(made, 9600, 7700);
    auto *w = qobject_cast<ReDesign *>(made);
    QRadioButton *fourth = find<QRadioButton>(w, "OptGoal4");
    EXPECT_TRUE(fourth->isVisibleTo(w));
    EXPECT_EQ(fourth->text(), "PI=85");
    EXPECT_TRUE(fourth->isChecked());
    EXPECT_EQ(w->state().PrivacyGoal, 85);
    // The number is read from the caption when the choice is clicked. "PI=x5" can't be read, so
    // one message appears and the goal of 85 stays in force.
    fourth->setText("PI=x5");
    w->clickGoal(4);
    EXPECT_EQ(f.ui.messages.count("There is an error in the Privacy Index goal.  Choose another.", "Choice Error"), 1);
    EXPECT_EQ(w->state().PrivacyGoal, 85);
}

// Masking designed for a fixed level: the privacy goals can be chosen, the blank fourth one
// among them, which keeps the goal chosen before.
TEST_F(ReDesignWindow, FixedLevelLeavesTheBlankFourthGoalToChoose) {
    EXPECT_TRUE(buildAnalysedDesign(f.program, 2));
    f.program.design.ModelPrivacyGoal = 4;
    // No AI goal together with a level goal makes this a fixed-level design: the privacy frame
    // opens, the masking frame locks, and 45 is used directly in place of an acceptable level from
    // the defaults.
    f.program.design.ModelAIGoal = 0;
    f.program.design.ModelLevelGoal = 45;
    registerImprovementWindows(f.windows, f.program);
    QWidget *made = f.windows.make("ReDesign", f.program);
    ShowFormAt(made, 9600, 7700);
    auto *w = qobject_cast<ReDesign *>(made);
    EXPECT_TRUE(find<QGroupBox>(w, "FramGoal")->isEnabled());
    EXPECT_FALSE(find<QGroupBox>(w, "FramMS")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(w, "OptGoal2")->isChecked());
    EXPECT_EQ(w->state().PrivacyGoal, 80);
    EXPECT_EQ(w->state().MaskingGoal, 45);
    QRadioButton *fourth = find<QRadioButton>(w, "OptGoal4");
    ASSERT_TRUE(fourth->isVisibleTo(w));
    EXPECT_EQ(fourth->text(), " ");
    find<QRadioButton>(w, "OptGoal1")->click();
    EXPECT_EQ(w->state().PrivacyGoal, 95);
    // A blank caption is accepted without giving a number, so the 95 from the first choice remains
    // and no message is shown.
    fourth->click();
    EXPECT_TRUE(fourth->isChecked());
    EXPECT_EQ(w->state().PrivacyGoal, 95);
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST_F(ReDesignWindow, ReportAndFormPrintToPdf) {
    // The PDFs are read back with outside tools, so without them the test is skipped instead of
    // failing.
    if (!pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    // The program gets a plain pointer while the local variable keeps ownership, so the printer
    // has to live through both print calls.
    f.program.services.printer = printer.get();
    ReDesign *w = open(2);
    w->redesign();
    w->printReport();
    // lastOutput gives the latest document, so the report is read back before the form is printed.
    PdfReadBack report(printer->lastOutput());
    EXPECT_GE(report.pageCount(), 1);
    EXPECT_NE(report.text().find("MARCH 5, 2009"), std::string::npos);
    EXPECT_NE(report.text().find("COST IMPLICATIONS"), std::string::npos);
    w->printForm();
    PdfReadBack form(printer->lastOutput());
    EXPECT_EQ(form.pageCount(), 1);
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

// A fault in the printer must end in a message box and not as an exception out of printReport.
// Only the first message is checked, for its title and the end of its text.
TEST_F(ReDesignWindow, PrinterFaultInTheReportIsShownAsAPrintError) {
    FailingEndPrinter failing;
    f.program.services.printer = &failing;
    ReDesign *w = open(2);
    w->redesign();
    w->printReport();
    ASSERT_FALSE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.ui.messages.shown[0].title, "Print Error");
    EXPECT_NE(f.ui.messages.shown[0].text.find(" occurred during printing."), std::string::npos);
}

// The window given an evaluator that plays back chosen results: panels under a high ceiling
// rise 6 in at a time, the privacy goal is never reached, so the run ends at twenty
// configurations. Each box, note, the run's result and the report show the results played.
TEST_F(ReDesignWindow, FixedResultsFillTwentyBoxesTheirNotesAndTheReport) {
    ASSERT_TRUE(buildAnalysedDesign(f.program, 2));
    DesignRecord &d = f.program.design;
    d.ClientInfo(1) = "Harbor Legal";
    // Panels start at 0 and gain 6 inches per change, so nineteen changes reach 114 inches, far
    // below the ceiling at 400; the height limit can't end the run early.
    d.SuspendedHeight = 400;
    d.StructuralHeight = 500;
    d.SeparatingPanelHeight = 0;
    d.CriticalPath = 2;
    d.PrivacyIndex = 50;
    d.ModelMaskingLevel = 46.0f;
    // The highest index played is 70 for configuration 20, short of the goal of 80, so reaching
    // the goal can't end the run either.
    const auto pi = [](int k) { return static_cast<Integer>(50 + k); };         // 52 .. 70
    // Around the design's 46 dBA, even configurations are 1 lower and odd ones 1 higher, so the
    // notes need both the "reduced" and the "increased" wording.
    const auto masking = [](int k) { return k % 2 == 0 ? 45.0f : 47.0f; };       // around 46
    auto scripted = std::make_unique<ScriptedEvaluator>();
    // Starts at 2 because configuration 1 is the design, which isn't evaluated again: nineteen
    // results serve configurations 2 to 20.
    for (int k = 2; k <= 20; ++k) scripted->script.push_back({pi(k), masking(k), 2});
    // Taken before the evaluator is moved into the window. The move passes on ownership but leaves
    // the object where it is, so the reference can still be read afterwards.
    ScriptedEvaluator &evaluator = *scripted;
    auto *w = new ReDesign(f.program, std::move(scripted));
    w->setAttribute(Qt::WA_DeleteOnClose);
    ShowFormAt(w, 9600, 7700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_EQ(w->state().PrivacyGoal, 80);
    const Integer acceptable = f.program.defaults.OpenAcceptableLevel;
    ASSERT_TRUE(d.ListenerOpen);
    // The result text expected below calls the last level, 45 dBA, acceptable. The defaults here
    // are the fixture's own, so that condition is checked first.
    ASSERT_GE(acceptable, 45) << "the last configuration's masking is acceptable";

    find<QPushButton>(w, "CmdGo")->click();
    const ImprovementEngine &e = w->state().engine;
    ASSERT_EQ(e.ConfigCount, 20);
    // One evaluation per change and an empty script together show that each result was used once.
    EXPECT_EQ(evaluator.seen.size(), 19u);
    EXPECT_TRUE(evaluator.script.empty());
    EXPECT_TRUE(f.ui.messages.shown.empty());

    // The boxes: every one shown and clickable, its tip the change it stands for.
    for (int k = 2; k <= 20; ++k) {
        const QString name = QString("Box%1").arg(k);
        ASSERT_TRUE(shown(w, name)) << k;
        EXPECT_TRUE(find<QLabel>(w, name.toUtf8().constData())->isEnabled()) << k;
        EXPECT_EQ(find<QLabel>(w, name.toUtf8().constData())->toolTip().toStdString(),
                  "Redesigned condition: Panel Height=" + std::to_string(6 * (k - 1)) + " inches.")
            << k;
        EXPECT_EQ(e.ConfigPI(k), pi(k)) << k;
    }

    // The notes: against configuration 1 (index 50, masking 46 dBA), each box its own.
    struct Note {
        int box;
        const char *privacy, *masking;
    } notes[] = {
        {2, " The Privacy Index was improved by  2 percent.", " The masking level was reduced by   1 dBA."},
        {11, " The Privacy Index was improved by  11 percent.", " The masking level was increased by  1 dBA."},
        {20, " The Privacy Index was improved by  20 percent.", " The masking level was reduced by   1 dBA."},
    };
    for (const Note &n : notes) {
        w->clickBox(n.box);
        const std::string change = "Redesigned condition: Panel Height=" + std::to_string(6 * (n.box - 1)) + " inches.";
        // The expected note says that the cost increased, which is right only if this
        // configuration costs more than the design.
        ASSERT_GT(e.ConfigCost(n.box), e.ConfigCost(1)) << n.box;
        EXPECT_EQ(text(w, "LabNote"), "The configuration was the " + change + " " + n.privacy + n.masking +
                                          " The cost increased by " +
                                          currencyText(e.ConfigCost(n.box) - e.ConfigCost(1)) + ".")
            << n.box;
        EXPECT_EQ(text(w, "DatNow"), std::to_string(pi(n.box))) << n.box;
    }

    // The run's result: the goal missed with the index of the twentieth configuration.
    EXPECT_EQ(text(w, "LabNote1"), "There was an added cost of " + currencyText(e.ConfigCost(20) - e.ConfigCost(1)) +
                                       " for the design change.\n The privacy goal of PI= 80 was not achieved with a"
                                       " final PI= 70.\n The final masking level of 45 dBA is acceptable to most open"
                                       " office occupants.\n THE DESIGN CHANGE DID NOT MEET OBJECTIVES. Print report"
                                       " for details.");

    // The report: one block per improved configuration, in order, with the results played.
    f.printer.ops.clear();
    find<QPushButton>(w, "CmdPrt")->click();
    std::vector<std::string> texts;
    for (const auto &op : f.printer.texts()) texts.push_back(op.text);
    // Each search starts at the last hit, which forces the texts to come in order. Masking levels
    // repeat every second block, but the numbered heading found first in each block keeps a search
    // from matching an earlier one.
    std::size_t at = 0;
    for (int k = 2; k <= 20; ++k) {
        for (const std::string &wanted :
             {"IMPROVED CONDITION:  " + std::to_string(k), "Privacy Index=" + std::to_string(pi(k)),
              "Masking Level=" + std::to_string(static_cast<int>(masking(k))) + " dBA",
              "The panel height was changed to " + std::to_string(6 * (k - 1)) + " inches."}) {
            const auto found = std::find(texts.begin() + static_cast<std::ptrdiff_t>(at), texts.end(), wanted);
            ASSERT_NE(found, texts.end()) << k << ": " << wanted;
            at = static_cast<std::size_t>(found - texts.begin());
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "The new total cost is approximately " + currencyText(e.ConfigCost(20))),
              texts.end());
    EXPECT_FALSE(f.printer.only(test::PrintOp::NewPage).empty()) << "nineteen blocks take more than one page";
    // The print job has to be closed, with nothing sent to the printer after it.
    EXPECT_EQ(f.printer.ops.back().kind, test::PrintOp::EndDoc);
}

// The window given an evaluator whose run fails on the third change: that configuration is
// recorded as failed, with no privacy index or masking level of its own, and the run stops
// there as the engine stops, with no further evaluation; its box is the last one shown.
TEST_F(ReDesignWindow, AConfigurationWhoseEvaluationFailsIsMarkedFailedAndEndsTheRun) {
    ASSERT_TRUE(buildAnalysedDesign(f.program, 2));
    DesignRecord &d = f.program.design;
    d.SuspendedHeight = 400;
    d.StructuralHeight = 500;
    d.SeparatingPanelHeight = 0;
    d.CriticalPath = 2;
    d.PrivacyIndex = 50;
    d.ModelMaskingLevel = 46.0f;
    auto scripted = std::make_unique<ScriptedEvaluator>();
    // Two good results, 55 and 60, both short of the goal of 80, and then one flagged to fail.
    // They serve configurations 2, 3 and 4, so the failure falls on number 4.
    scripted->script = {{55, 45.0f, 2}, {60, 45.0f, 2}, {0, 0.0f, 2, true}};
    ScriptedEvaluator &evaluator = *scripted;
    auto *w = new ReDesign(f.program, std::move(scripted));
    w->setAttribute(Qt::WA_DeleteOnClose);
    ShowFormAt(w, 9600, 7700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_EQ(w->state().PrivacyGoal, 80) << "no configuration reaches the goal";

    find<QPushButton>(w, "CmdGo")->click();
    const ImprovementEngine &e = w->state().engine;
    // The failed configuration is counted too: the design, two good changes and the failed one
    // make 4.
    ASSERT_EQ(e.ConfigCount, 4);
    EXPECT_EQ(evaluator.seen.size(), 3u) << "nothing is evaluated after the failed run";
    EXPECT_FALSE(e.ConfigFailed(2));
    EXPECT_FALSE(e.ConfigFailed(3));
    EXPECT_TRUE(e.ConfigFailed(4));
    EXPECT_EQ(e.ConfigPI(3), 60);
    EXPECT_EQ(e.ConfigPI(4), 0) << "a failed configuration keeps no numbers of the one before";
    EXPECT_EQ(e.ConfigMasking(4), 0);
    // The description is kept in spite of the failure and names the height that was tried, three
    // steps of 6 inches.
    EXPECT_EQ(e.ConfigDescription(4), "Redesigned condition: Panel Height=18 inches.");
    for (int k = 2; k <= 20; ++k) EXPECT_EQ(shown(w, QString("Box%1").arg(k)), k <= 4) << k;
    // A failed evaluation must not leave the window locked; another run can still be started.
    EXPECT_TRUE(find<QPushButton>(w, "CmdGo")->isEnabled());
    EXPECT_EQ(text(w, "LabNote1"), w->state().LabNote1);
}

}  // namespace
}  // namespace calyx::test::improvement
