// The sound-attenuation window offscreen: opened through the registry, its commands on
// designs of several office types, Done and Cancel with their questions, Prt Form, and a
// close asked for during a run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "analyses/AnalysesWindows.h"
#include "analyses/Analysis.h"
#include "pathmodel/Designs.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/WindowRegistry.h"

namespace calyx::test {
namespace {

// Opens the real window over the fixture's program and works it through its named child widgets.
// Commands are clicked, and the results are read back from labels, lists and the fixture's
// recorders.
struct AnalysisWindowTest : ::testing::Test {
    WindowFixture f;

    // Opens the window as the main window's "Sound Attenuation" command does.
    Analysis *open(const DesignRecord &design) {
        // The design has to be in the program before the window opens, because activation fills
        // the caption and the working copy from it.
        f.program.design = design;
        registerAnalysesWindows(f.windows, f.program);
        return f.openRegistered<Analysis>("Analysis", 9600, 7800);
    }
    // Buttons are the default type, so a command needs only its name, while lists, labels and
    // frames must name their type.
    template <typename T = QPushButton>
    static T *find(QWidget *w, const char *name) {
        return WindowFixture::child<T>(w, name);
    }
    static QString text(QWidget *w, const char *name) { return find<QLabel>(w, name)->text(); }
};

TEST_F(AnalysisWindowTest, OpensFromTheRegistryAndDisablesTheMainWindow) {
    Analysis *w = open(analysedDesign(1));
    ASSERT_TRUE(w);
    // The registry's lookup must return the very window that was opened. Later tests rely on the
    // same lookup returning null once the window has closed.
    EXPECT_EQ(openWindow<Analysis>("Analysis"), w);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, std::vector<bool>{false});
    EXPECT_EQ(w->windowTitle(), "SOUND ATTENUATION ANALYSIS FOR Acme Insurance  Current File: NONE");
    EXPECT_EQ(text(w, "LabNote"),
              "You may analyze one or all sound paths, or compare the effectiveness of ceiling or "
              "furntiure products.");
    for (const char *name : {"CmdDone", "CmdTLSave", "CmdTLClear", "CmdExcel"})
        EXPECT_FALSE(find(w, name)->isEnabled()) << name;
    // These commands need no earlier results, so they are available from the start.
    for (const char *name : {"CmdAnalyze", "CmdAnalyzeOne", "CmdCeil", "CmdFurn", "CmdPrtScr", "CmdCancel"})
        EXPECT_TRUE(find(w, name)->isEnabled()) << name;
    EXPECT_FALSE(find<QListWidget>(w, "ListPathOne")->isVisible());
    EXPECT_FALSE(find<QWidget>(w, "FramCompare")->isVisible());
}

TEST_F(AnalysisWindowTest, AnalyzeAllPathsOnEachOfficeType) {
    for (int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        Analysis *w = open(analysedDesign(k));
        EXPECT_EQ(find(w, "CmdFurn")->text(), k == 2 ? "Compare Walls" : "Compare Furniture");
        // The click returns only when the run has ended, so the results can be read straight away.
        find(w, "CmdAnalyze")->click();
        for (const char *name : {"CmdDone", "CmdTLSave", "CmdTLClear", "CmdExcel"})
            EXPECT_TRUE(find(w, name)->isEnabled()) << name;
        auto *list = find<QListWidget>(w, "ListPath");
        ASSERT_GE(list->count(), 3);
        EXPECT_EQ(list->item(0)->text().toStdString(), kPathListHeader);
        EXPECT_FALSE(text(w, "DatNIC").isEmpty());
        EXPECT_FALSE(text(w, "DatOverall").isEmpty());
        EXPECT_TRUE(text(w, "LabNote").startsWith("ANALYSIS COMPLETED.  The critical path was: "));

        // A click on a path line compares its pair with the overall.
        list->item(3)->setSelected(true);
        // Emitting the signal runs the handler but does not select the row as a real click would,
        // which is why the row is selected first.
        emit list->itemClicked(list->item(3));
        EXPECT_TRUE(text(w, "LabNote").startsWith("The path "));
        EXPECT_EQ(text(w, "DatNIC"), "");
        EXPECT_TRUE(find(w, "CmdDone")->isEnabled());
        // The window is deleted before the next design is opened, so each pass starts with a new
        // one. The pointers into it must not be used after this.
        WindowFixture::deleteWindows();
    }
}

TEST_F(AnalysisWindowTest, OnePathPickerAndComparisons) {
    Analysis *w = open(analysedDesign(3));
    find(w, "CmdAnalyze")->click();
    find(w, "CmdAnalyzeOne")->click();
    auto *picker = find<QListWidget>(w, "ListPathOne");
    ASSERT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->count(), 23);
    emit picker->itemClicked(picker->item(1));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(text(w, "LabNote").startsWith("The path Ceiling Reflection has been analyzed."));
    EXPECT_FALSE(find(w, "CmdDone")->isEnabled());
    EXPECT_FALSE(find<QListWidget>(w, "ListPath")->isEnabled());

    find(w, "CmdCeil")->click();
    auto *frame = find<QWidget>(w, "FramCompare");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(find<QListWidget>(w, "ListCompare")->count(), f.program.databases.CeilingDB.CeilDBCount);
    // The signal carries no item, so closing the comparison must not depend on which line was
    // double-clicked.
    emit find<QListWidget>(w, "ListCompare")->itemDoubleClicked(nullptr);
    EXPECT_FALSE(frame->isVisible());
    // Closing the comparison does not bring Done back: the single pair had already withdrawn it,
    // and only a new full run restores it.
    EXPECT_FALSE(find(w, "CmdDone")->isEnabled());
}

TEST_F(AnalysisWindowTest, DoneCommitsAtStepThreeAndAsksToSave) {
    DesignRecord d = analysedDesign(2);
    d.DesignTitle = "LEGAL.DSG";
    d.DesignPath = f.folder.file("LEGAL.DSG");
    Analysis *w = open(d);
    find(w, "CmdAnalyze")->click();
    // The answer is set before the click, because the question is asked and answered within it.
    f.ui.messages.answers = {MsgAnswer::No};
    find(w, "CmdDone")->click();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Save results to LEGAL.DSG?");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
    // The answer No refuses only the file. The results are committed to the design in memory all
    // the same.
    EXPECT_EQ(f.program.design.ModelingStep, 3);
    EXPECT_EQ(f.program.design.ModelAttenuation, f.program.temp.TempModelAttenuation);
    EXPECT_EQ(openWindow<Analysis>("Analysis"), nullptr);
    // One call on opening and one on closing. A window that closed without the second would leave
    // the main window disabled.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(f.folder.exists("LEGAL.DSG"));
}

TEST_F(AnalysisWindowTest, CancelAsksAndCommitsNothing) {
    const DesignRecord before = analysedDesign(1);
    Analysis *w = open(before);
    find(w, "CmdAnalyze")->click();
    find(w, "CmdCeil")->click();
    // The answers are used in order: the first click on Cancel gets Cancel and the second gets Ok.
    f.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    find(w, "CmdCancel")->click();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving analysis data?");
    EXPECT_EQ(openWindow<Analysis>("Analysis"), w);  // the question's Cancel keeps it open
    find(w, "CmdCancel")->click();
    EXPECT_EQ(openWindow<Analysis>("Analysis"), nullptr);
    EXPECT_EQ(f.program.design, before);
}

TEST_F(AnalysisWindowTest, CloseDuringARunWaitsForItsEnd) {
    Analysis *w = open(analysedDesign(1));
    f.ui.messages.answers = {MsgAnswer::Ok};
    // The close arrives while the run lets events in.
    QTimer::singleShot(0, w, [w] { w->close(); });
    // The timer of zero fires the first time the run lets events in, so the close arrives in the
    // middle of it. By the time the click returns, the run has ended and the put-off close has
    // been carried out.
    find(w, "CmdAnalyze")->click();
    EXPECT_EQ(openWindow<Analysis>("Analysis"), nullptr);
    // The question comes once, so the close held back during the run is not asked about a second
    // time at its end.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving analysis data?");
    // The run had finished: its results stayed in the working copy, not in the record.
    EXPECT_NE(f.program.temp.TempCriticalPath, 0);
    // The step is compared with that of a fresh sample design, which shows that the finished run
    // was not committed.
    EXPECT_EQ(f.program.design.ModelingStep, analysedDesign(1).ModelingStep);
}

TEST_F(AnalysisWindowTest, PrtFormPrintsTheWindowOrSaysWhyNot) {
    Analysis *w = open(analysedDesign(1));
    find(w, "CmdPrtScr")->click();
    // One picture and one end of document make a complete print job of a single page image.
    EXPECT_EQ(f.printer.only(PrintOp::Picture).size(), 1u);
    EXPECT_EQ(f.printer.only(PrintOp::EndDoc).size(), 1u);
    EXPECT_EQ(text(w, "LabNote"), "");

    FailingEndPrinter failing;
    // The printer is replaced while the window is open and the next click must use it, so the
    // window has to look it up for each print and not keep the one it opened with.
    f.program.services.printer = &failing;
    find(w, "CmdPrtScr")->click();
    // The first print went through without a message, so the only one shown belongs to the failing
    // printer.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Printer error occurred during printing.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Print Error");
}

TEST_F(AnalysisWindowTest, MissingPicturesLeaveEmptyPlaces) {
    // The files are removed before the window opens, so they are already missing when it loads its
    // pictures.
    for (const char *name : {"WS04.bmp", "T00.bmp", "T180.bmp", "Vertrgt.bmp", "lgtflat.bmp"})
        QFile::remove(QString::fromStdString(f.folder.file(name)));
    DesignRecord d = analysedDesign(1);  // office type 4, facing 1, a light fixture
    d.LightType = 1;
    Analysis *w = open(d);
    find(w, "CmdAnalyze")->click();
    const QLabel *ws = find<QLabel>(w, "PicWS");
    EXPECT_TRUE(ws->pixmap().isNull());
    // Grabbing the window paints it in full, so the empty places must not stop the drawing either.
    EXPECT_FALSE(w->grab().isNull());
    EXPECT_TRUE(find(w, "CmdDone")->isEnabled());
}

}  // namespace
}  // namespace calyx::test
