// The improvement window offscreen: opened from the registry on an analysed design, its goal
// presets and statement, a Redesign run with its boxes and result, box clicks, a reset by a
// goal, a second run, the report, Prt Form, and closing with the design put back.

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

struct ReDesignWindow : ::testing::Test {
    WindowFixture f;
    DesignRecord atOpening;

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
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, std::vector<bool>{false});
    // Masking designed for Normal Privacy: Normal selected, the privacy goal the design's own.
    EXPECT_TRUE(find<QRadioButton>(w, "OptGoal2")->isChecked());
    EXPECT_FALSE(find<QGroupBox>(w, "FramGoal")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(w, "OptMS1")->isChecked());
    EXPECT_FALSE(shown(w, "OptGoal4"));
    EXPECT_EQ(w->state().PrivacyGoal, 80);
    EXPECT_EQ(w->state().MaskingGoal, f.program.defaults.OpenAcceptableLevel);
    EXPECT_EQ(text(w, "LabNote1"), w->state().LabNote1);
    EXPECT_NE(text(w, "LabNote1").find("Redesign is"), std::string::npos);
    EXPECT_EQ(text(w, "LabNote"), "The configuration was the Original Design");
    EXPECT_FALSE(find<QPushButton>(w, "CmdPrt")->isEnabled());
    EXPECT_FALSE(shown(w, "Box2"));
}

TEST_F(ReDesignWindow, RedesignShowsTheConfigurationsAndTheResult) {
    ReDesign *w = open(2);
    find<QPushButton>(w, "CmdGo")->click();
    const ImprovementEngine &e = w->state().engine;
    const int n = e.ConfigCount;
    ASSERT_GE(n, 2);
    for (int k = 2; k <= 20; ++k) EXPECT_EQ(shown(w, QString("Box%1").arg(k)), k <= n) << k;
    EXPECT_TRUE(find<QPushButton>(w, "CmdPrt")->isEnabled());
    EXPECT_EQ(find<QLabel>(w, "Box2")->toolTip().toStdString(), e.ConfigDescription(2));
    EXPECT_EQ(text(w, "LabNote1"), w->state().LabNote1);
    EXPECT_NE(text(w, "LabNote1").find("for the design change."), std::string::npos);
    EXPECT_NE(find<QLabel>(w, "LabNote1")->styleSheet().indexOf("background"), -1);

    w->clickBox(2);
    EXPECT_EQ(text(w, "LabNote"), w->state().ConfigNote(2));
    EXPECT_EQ(text(w, "DatNow"), std::to_string(e.ConfigPI(2)));
    EXPECT_NE(find<QLabel>(w, "Box2")->styleSheet().indexOf("background: rgb(0,255,255)"), -1);
    w->clickBox(1);
    EXPECT_EQ(find<QLabel>(w, "Box2")->styleSheet().indexOf("background: rgb(0,255,255)"), -1);
    EXPECT_EQ(text(w, "DatNow"), "");
    EXPECT_EQ(text(w, "DatOrigCost"), currencyText(e.ConfigCost(1)));
    EXPECT_EQ(text(w, "DatWSCost"), currencyText(e.ConfigCost(n)));
}

TEST_F(ReDesignWindow, GoalClickResetsToTheDesignAsOpened) {
    ReDesign *w = open(10);
    const Integer designPI = f.program.design.PrivacyIndex;
    w->redesign();
    ASSERT_GE(w->state().engine.ConfigCount, 2);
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
    expected.ModelingStep = 7;
    expectSameRecord(f.program.design, expected);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST_F(ReDesignWindow, FourthGoalTakesItsCaption) {
    EXPECT_TRUE(buildAnalysedDesign(f.program, 2));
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
    fourth->click();
    EXPECT_TRUE(fourth->isChecked());
    EXPECT_EQ(w->state().PrivacyGoal, 95);
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST_F(ReDesignWindow, ReportAndFormPrintToPdf) {
    if (!pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    f.program.services.printer = printer.get();
    ReDesign *w = open(2);
    w->redesign();
    w->printReport();
    PdfReadBack report(printer->lastOutput());
    EXPECT_GE(report.pageCount(), 1);
    EXPECT_NE(report.text().find("MARCH 5, 2009"), std::string::npos);
    EXPECT_NE(report.text().find("COST IMPLICATIONS"), std::string::npos);
    w->printForm();
    PdfReadBack form(printer->lastOutput());
    EXPECT_EQ(form.pageCount(), 1);
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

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

// A picture after a run, one configuration chosen, for a look at the layout.
TEST_F(ReDesignWindow, Screenshot) {
    const QByteArray folder = qgetenv("CALYX_SHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "CALYX_SHOT_DIR not set";
    ReDesign *w = open(2);
    const QString dir = QString::fromUtf8(folder);
    QDir().mkpath(dir);
    w->grab().save(dir + "/redesign-start.png");
    w->redesign();
    w->clickBox(3);
    QApplication::processEvents();
    w->grab().save(dir + "/redesign-run.png");
}

}  // namespace
}  // namespace calyx::test::improvement
