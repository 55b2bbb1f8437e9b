// The what-if window offscreen: opened from the registry, the option list, GO with its boxes
// and texts, box clicks, Return, Prt Form, and closing with the design put back.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImprovementFixture.h"
#include "improvement/EvaluationPanel.h"
#include "improvement/ImprovementWindows.h"
#include "improvement/Options.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "support/RecordFill.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::improvement {
namespace {

// Builds an analysed design, opens the window on it through the registry and keeps a copy of the
// record, against which the tests check what closing leaves behind.
struct OptionsWindow : ::testing::Test {
    WindowFixture f;
    DesignRecord atOpening;

    // The copy is taken after the client and title are set but before the window opens, so it
    // holds the state that closing must bring back. A test may call this again after closing; the
    // design is then rebuilt and the copy renewed.
    Options *open(int officeType) {
        EXPECT_TRUE(buildAnalysedDesign(f.program, officeType));
        f.program.design.ClientInfo(1) = "Harbor Legal";
        f.program.design.DesignTitle = "HARBOR.DSG";
        atOpening = f.program.design;
        registerImprovementWindows(f.windows, f.program);
        return f.openRegistered<Options>("Options", 9600, 7800);
    }
    template <typename T>
    static T *find(QWidget *w, const char *name) {
        return WindowFixture::child<T>(w, name);
    }
    // isVisibleTo asks whether the widget would show if w did, so the answer does not depend on w
    // being on screen. A name that does not exist counts as not shown, which lets the loops ask
    // for numbered widgets without checking them first.
    static bool shown(QWidget *w, const char *name) {
        QWidget *c = w->findChild<QWidget *>(name);
        return c && c->isVisibleTo(w);
    }
};

TEST_F(OptionsWindow, OpensOnTheOptionsOfTheOfficeType) {
    Options *w = open(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "Options");
    EXPECT_EQ(w->windowTitle(), "DESIGN OPTIONS FOR Harbor Legal  Current File: HARBOR.DSG");
    // One call with false: the main window is disabled while this one is open. Closing must add
    // the matching true.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, std::vector<bool>{false});
    EXPECT_TRUE(shown(w, "FramChange"));
    EXPECT_FALSE(shown(w, "FramGraph"));
    // Type 2 with a suspended ceiling and a light fixture offers 1, 2, 5, 8, 11, 13 and 14.
    for (int i = 1; i <= 14; ++i) {
        const bool offered = i == 1 || i == 2 || i == 5 || i == 8 || i == 11 || i == 13 || i == 14;
        EXPECT_EQ(shown(w, QString("CmdGo%1").arg(i).toUtf8().constData()), offered) << i;
    }
    EXPECT_EQ(find<QLabel>(w, "LabOpt1")->text(), "Add Acoustical Panels to Walls");
    // The frame grows with the list: 360 twips plus 348 for each of the seven offered options,
    // 2796 in all.
    EXPECT_EQ(find<QGroupBox>(w, "FramChange")->height(), twipsToPixels(360 + 348 * 7));
}

TEST_F(OptionsWindow, GoShowsTheConditionsAndBoxesCompareThem) {
    Options *w = open(2);
    find<QPushButton>(w, "CmdGo2")->click();
    const WhatIfResults &r = w->results();
    EXPECT_EQ(w->windowTitle(), "Compare Acoustical and Non-acoustical Panels");
    EXPECT_TRUE(shown(w, "FramGraph"));
    EXPECT_EQ(r.VariantCount, 3);
    EXPECT_TRUE(shown(w, "Box3"));
    EXPECT_FALSE(shown(w, "Box4"));
    // Condition 1 is the one the others are compared with. Until another box is chosen, its own
    // text and index are shown and DatNow stays empty.
    EXPECT_EQ(find<QLabel>(w, "LabNote2")->text().toStdString(), r.VariantText(1));
    EXPECT_EQ(find<QLabel>(w, "LabNote")->text().toStdString(), r.LabNote);
    EXPECT_EQ(find<QGroupBox>(w, "FramRecommend")->title(), "Recommendations");
    EXPECT_FALSE(find<QLabel>(w, "LabNote3")->text().isEmpty());
    EXPECT_EQ(find<QLabel>(w, "DatPI")->text().toStdString(), std::to_string(r.VariantPI(1)));
    EXPECT_EQ(find<QLabel>(w, "DatNow")->text(), "");
    EXPECT_EQ(find<QLabel>(w, "Box3")->toolTip().toStdString(), r.VariantText(3));
    EXPECT_EQ(find<QWidget>(w, "PicMS1")->toolTip(), "Design Masking Level");
    EXPECT_EQ(find<QWidget>(w, "PicMS")->toolTip(), "Modified Masking Level");

    w->clickBox(3);
    EXPECT_EQ(w->selectedBox(), 3);
    EXPECT_EQ(find<QLabel>(w, "LabNote2")->text().toStdString(), CompareWithDesign(r, 3));
    EXPECT_EQ(find<QLabel>(w, "DatNow")->text().toStdString(), std::to_string(r.VariantPI(3)));
    // indexOf gives -1 when the text is absent, so this checks that the chosen box has the
    // highlight colour, and the same search after box 1 is clicked checks that it has lost it.
    EXPECT_NE(find<QLabel>(w, "Box3")->styleSheet().indexOf("background: rgb(0,255,255)"), -1);
    // Both bars and the line from box 3 are on the graph.
    int bars = 0;
    // Adds 1 for each Box primitive; lines and other kinds add 0.
    for (const Primitive &p : w->panel()->display().graph.drawing()) bars += p.kind == Primitive::Box;
    EXPECT_EQ(bars, 2);

    // Box 1 has nothing to be compared with but itself, so choosing it clears the comparison and
    // brings back the opening state.
    w->clickBox(1);
    EXPECT_EQ(find<QLabel>(w, "LabNote2")->text().toStdString(), r.VariantText(1));
    EXPECT_EQ(find<QLabel>(w, "Box3")->styleSheet().indexOf("background: rgb(0,255,255)"), -1);
    EXPECT_EQ(find<QLabel>(w, "DatNow")->text(), "");

    find<QPushButton>(w, "CmdBack")->click();
    EXPECT_FALSE(shown(w, "FramGraph"));
    EXPECT_EQ(w->windowTitle(), "Optional Changes in Chosen Design");
    // A GO with fewer conditions hides the boxes of the earlier one.
    w->go(11);
    EXPECT_TRUE(shown(w, "FramGraph"));
    // Box3 was shown by the run of option 2, so its absence now proves that a GO also hides boxes
    // and does not only show the ones it needs.
    EXPECT_EQ(w->results().VariantCount, 2);
    EXPECT_FALSE(shown(w, "Box3"));
}

TEST_F(OptionsWindow, ClosingPutsTheDesignBackAfterRunsAndMessages) {
    Options *w = open(10);
    for (int option : {3, 4, 9, 14}) w->go(option);
    // A run whose masking design cannot finish shows its messages; nothing is backed up again.
    f.program.design.ModelPrivacyGoal = 3;
    // An articulation goal below zero cannot be reached, which makes the equalizing fail on
    // purpose.
    f.program.design.ModelAIGoal = -0.5f;
    w->go(14);
    EXPECT_FALSE(f.ui.messages.shown.empty());
    // Three boxes are expected, so a failed evaluation does not stop the option from going on to
    // its next one.
    EXPECT_EQ(f.ui.messages.count("There was an error in equalizing the masking.", "Equalization Error"), 3);
    // The test changed these two goals itself, so it puts them back before closing; the comparison
    // then covers only what the window did.
    f.program.design.ModelPrivacyGoal = atOpening.ModelPrivacyGoal;
    f.program.design.ModelAIGoal = atOpening.ModelAIGoal;
    find<QPushButton>(w, "CmdDone")->click();
    DesignRecord expected = atOpening;
    // ModelingStep is the one field expected to differ from the opening record after closing.
    expected.ModelingStep = 8;
    expectSameRecord(f.program.design, expected);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(openWindow("Options"), nullptr);
}

TEST_F(OptionsWindow, PrtFormPrintsOneLandscapePage) {
    if (!pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    // The services get a plain pointer; the local unique_ptr keeps ownership and must live until
    // printing is done.
    f.program.services.printer = printer.get();
    Options *w = open(2);
    w->go(2);
    // Choosing a box fills LabNote2 with a comparison, so finding it empty afterwards is the work
    // of printForm.
    w->clickBox(2);
    w->printForm();
    EXPECT_EQ(find<QLabel>(w, "LabNote2")->text(), "");
    PdfReadBack pdf(printer->lastOutput());
    EXPECT_EQ(pdf.pageCount(), 1);
    const QSizeF size = pdf.pageSizePoints();
    EXPECT_GT(size.width(), size.height());
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST_F(OptionsWindow, EveryListedOptionRunsOnOpenPlanAndClosedOffices) {
    for (int type : {2, 10}) {
        Options *w = open(type);
        // The list is made once, before the first click, so what the runs do to the design cannot
        // change which options are visited.
        for (const OptionRow &row : ListDesignOptions(f.program.design).rows) {
            // Back is not pressed between options, so each GO after the first starts from the
            // graph of the one before.
            find<QPushButton>(w, QString("CmdGo%1").arg(row.option).toUtf8().constData())->click();
            EXPECT_TRUE(shown(w, "FramGraph")) << type << " " << row.option;
            EXPECT_GE(w->results().VariantCount, 1) << row.option;
            // Box k must be visible exactly when k is within the count, which also catches boxes
            // left over from an option with more conditions.
            for (int k = 2; k <= 20; ++k)
                EXPECT_EQ(shown(w, QString("Box%1").arg(k).toUtf8().constData()), k <= w->results().VariantCount);
        }
        // Closes the window directly instead of through CmdDone; the design must be put back
        // either way.
        w->close();
        DesignRecord expected = atOpening;
        expected.ModelingStep = 8;
        expectSameRecord(f.program.design, expected);
        EXPECT_TRUE(f.ui.messages.shown.empty());
    }
}

}  // namespace
}  // namespace calyx::test::improvement
