// Exit with the program's own windows open (the main window disabled by them): each window
// closes as its own close box closes it, with its own question and its own restoring of the
// design; a Cancel there keeps everything as it was; only then is the design offered for
// saving, as those windows left it.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "improvement/ImprovementFixture.h"
#include "improvement/ReDesign.h"
#include "platform/QtSerialPort.h"
#include "shell/MainMenu.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace {

// Every window registered, and the real main window over them. The serial ports are those of
// the temporary folder (no device is there: nothing here downloads).
struct ExitRig : test::WindowFixture {
    QtSerialPorts ports{folder.path(), folder.path()};
    std::unique_ptr<MainMenu> main;
    ExitRig() {
        program.services.serial = &ports;
        registerAllWindows(windows, program);
        main = std::make_unique<MainMenu>(program, windows);
        main->show();
        (void)QTest::qWaitForWindowExposed(main.get());
    }
    ~ExitRig() override {
        deleteWindows(main.get());
        main.reset();
    }
    // The design saved to a file of the folder and open, as File / Open leaves it.
    void openAsSaved(const DesignRecord &d, const std::string &name) {
        program.design = d;
        program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
        program.design.DesignPath = folder.file(name);
        std::string title;
        ASSERT_TRUE(SaveDesignFile(program, program.design.DesignPath, title));
        program.design.DesignTitle = title;
    }
    std::vector<std::string> asked() const {
        std::vector<std::string> texts;
        for (const auto &box : ui.messages.shown) texts.push_back(box.text);
        return texts;
    }
};

// File / Exit, or the close box: a close request through the main window's platform window,
// as the window manager makes it (it works on the disabled main window too).
enum class Leave { MenuExit, CloseBox };
void exitBy(ExitRig &f, Leave way) {
    if (way == Leave::MenuExit) f.main->trigger("PickExit");
    else f.main->windowHandle()->close();
}

const char *const kNoChange = "Ok to exit without saving changes?";
const char *const kSaveOnExit = "Save changes to the design before exiting?";

// A design the analysis, improvement and paging windows can run on, saved and then changed,
// so that the exit ends with the save question.
void openRunnableDesign(ExitRig &f) {
    ASSERT_TRUE(test::improvement::buildAnalysedDesign(f.program, 2));
    DesignRecord d = f.program.design;
    d.ModelingStep = 7;
    d.EqualizationStep = 1;
    for (int b = 22; b <= 39; ++b) d.ModelMasking(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
    f.openAsSaved(d, "OFFICE.DSG");
    f.program.design.ClientInfo(2) = "UNSAVED STREET";
}

}  // namespace

TEST(ExitWithWindows, TheTestSourceWindowsCancelKeepsBothWindowsAndAsksNothingMore) {
    for (Leave way : {Leave::MenuExit, Leave::CloseBox}) {
        ExitRig f;
        noteDesignOnFile(f.program);  // as start-up leaves it
        f.main->trigger("PickTestSource");
        QPointer<QWidget> source = test::openWindow("TuneAvg");
        ASSERT_TRUE(source);
        ASSERT_FALSE(f.main->isEnabled()) << "the test-source window disables the main window";

        f.ui.messages.answers = {MsgAnswer::Cancel};
        exitBy(f, way);
        EXPECT_EQ(f.asked(), std::vector<std::string>{kNoChange});
        EXPECT_EQ(f.ui.messages.shown[0].title, "No Change");
        EXPECT_TRUE(f.main->isVisible());
        EXPECT_FALSE(f.main->isEnabled());
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->isVisible());

        // Again, and OK: the window closes, nothing was changed, the program ends.
        f.ui.messages.shown.clear();
        f.ui.messages.answers = {MsgAnswer::Ok};
        exitBy(f, way);
        EXPECT_EQ(f.asked(), std::vector<std::string>{kNoChange});
        EXPECT_TRUE(!source || !source->isVisible());
        EXPECT_FALSE(f.main->isVisible());
    }
}

TEST(ExitWithWindows, AfterARedesignRunTheDesignSavedIsTheOneBeforeTheRun) {
    ExitRig f;
    ASSERT_TRUE(test::improvement::buildAnalysedDesign(f.program, 2));
    DesignRecord d = f.program.design;
    d.ModelingStep = 7;  // the step the improvement window leaves behind
    f.openAsSaved(d, "OFFICE.DSG");
    f.program.design.ClientInfo(2) = "UNSAVED STREET";  // work not saved yet
    test::writeDesign(f.folder.file("BEFORE.DSG"), f.program.design);

    ASSERT_TRUE(f.main->openWindow("ReDesign"));
    auto *redesign = test::openWindow<ReDesign>("ReDesign");
    ASSERT_NE(redesign, nullptr);
    redesign->redesign();
    ASSERT_GE(redesign->state().engine.ConfigCount, 2);
    ASSERT_NE(writeDesignFile(f.program.design), f.folder.read("BEFORE.DSG"))
        << "the run leaves a trial configuration in the design while the window is open";

    f.ui.messages.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    exitBy(f, Leave::MenuExit);
    const std::string saved = "The file " + f.folder.file("OFFICE.DSG") + " was saved.";
    EXPECT_EQ(f.asked(), (std::vector<std::string>{kSaveOnExit, saved}));
    EXPECT_FALSE(f.main->isVisible());
    EXPECT_EQ(f.folder.read("OFFICE.DSG"), f.folder.read("BEFORE.DSG"));
}

TEST(ExitWithWindows, AnOfficeValueNotCommittedIsLeftToTheOfficeWindowsOwnQuestion) {
    ExitRig f;
    f.openAsSaved(test::analysedDesign(2), "OFFICE.DSG");
    f.program.design.ClientInfo(2) = "UNSAVED STREET";  // work not saved yet
    const DesignRecord atOpening = f.program.design;
    const std::string onDisk = f.folder.read("OFFICE.DSG");
    f.main->trigger("PickOffice");
    QPointer<QWidget> office = test::openWindow("Office");
    ASSERT_TRUE(office);
    auto *length = office->findChild<QScrollBar *>("HScrTalk");
    ASSERT_NE(length, nullptr);
    const int moved = length->value() + 12;
    length->setValue(moved);  // a value changed and not committed

    // Cancel at the office window's question: nothing more is asked, nothing is written.
    f.ui.messages.answers = {MsgAnswer::Cancel};
    exitBy(f, Leave::CloseBox);
    EXPECT_EQ(f.asked(), std::vector<std::string>{kNoChange});
    ASSERT_TRUE(office);
    EXPECT_TRUE(office->isVisible());
    EXPECT_EQ(length->value(), moved);
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_EQ(f.folder.read("OFFICE.DSG"), onDisk);

    // OK there drops the value knowingly; the design the office window gives back is the one
    // offered for saving.
    f.ui.messages.shown.clear();
    f.ui.messages.answers = {MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::Ok};
    exitBy(f, Leave::MenuExit);
    EXPECT_EQ(f.asked(), (std::vector<std::string>{kNoChange, kSaveOnExit,
                                                   "The file " + f.folder.file("OFFICE.DSG") + " was saved."}));
    EXPECT_FALSE(f.main->isVisible());
    EXPECT_EQ(f.folder.read("OFFICE.DSG"), writeDesignFile(atOpening));
}

// Exit while a window's run goes on: the window holds its close until the run has ended. The
// user is told what the exit waits for (again when asking again meanwhile, which starts no
// second round); when the run ends the window closes, and the exit goes on to the save question.
TEST(ExitWithWindows, AnExitDuringARunGoesOnOnceTheRunHasEndedAndItsWindowClosed) {
    struct Case {
        const char *window;
        const char *run;   // the button that starts the run
        const char *idle;  // a button disabled while the run goes on
        std::vector<std::string> closing;  // the window's own questions as it closes
    } cases[] = {
        {"Analysis", "CmdAnalyze", "CmdCancel", {"Ok to exit without saving analysis data?"}},
        {"ReDesign", "CmdGo", "CmdDone", {}},
        {"Page", "CmdCalculate", "CmdDone", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        ExitRig f;
        openRunnableDesign(f);
        ASSERT_TRUE(f.main->openWindow(c.window));
        QPointer<QWidget> w = test::openWindow(c.window);
        ASSERT_TRUE(w);
        const std::string waits = "Calyx exits when the run in the window \"" + w->windowTitle().toStdString() +
                                  "\" has ended.";
        auto *run = test::WindowFixture::child<QPushButton>(w, c.run);
        auto *idle = test::WindowFixture::child<QPushButton>(w, c.idle);
        ASSERT_TRUE(run && idle);

        f.ui.messages.answers = {MsgAnswer::Ok, MsgAnswer::Ok};
        for (std::size_t i = 0; i < c.closing.size(); ++i) f.ui.messages.answers.push_back(MsgAnswer::Ok);
        f.ui.messages.answers.push_back(MsgAnswer::No);
        bool running = false, bothOpen = false;
        std::vector<std::string> toldMeanwhile;
        QTimer::singleShot(0, w, [&] {
            running = !idle->isEnabled();
            exitBy(f, Leave::CloseBox);
            exitBy(f, Leave::MenuExit);
            bothOpen = f.main->isVisible() && w && w->isVisible();
            toldMeanwhile = f.asked();
        });
        QTest::mouseClick(run, Qt::LeftButton);  // the run goes on until the click returns
        EXPECT_TRUE(running) << "the exit came while the run went on";
        EXPECT_TRUE(bothOpen);
        EXPECT_EQ(toldMeanwhile, (std::vector<std::string>{waits, waits}));
        EXPECT_TRUE(!w || !w->isVisible()) << "the window closes when its run has ended";

        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.main->isVisible(); }, 10000)) << "the exit went on";
        QCoreApplication::processEvents();  // nothing more was waiting to go on
        std::vector<std::string> asked{waits, waits};
        asked.insert(asked.end(), c.closing.begin(), c.closing.end());
        asked.push_back(kSaveOnExit);
        EXPECT_EQ(f.asked(), asked);
    }
}

// The window's own question at the end of the run answered Cancel keeps it open: the exit ends
// there, as when that question is asked at once, and a later exit starts afresh.
TEST(ExitWithWindows, ACancelAtTheWindowsQuestionAfterItsRunEndsTheWaitingExit) {
    ExitRig f;
    openRunnableDesign(f);
    ASSERT_TRUE(f.main->openWindow("Analysis"));
    QPointer<QWidget> w = test::openWindow("Analysis");
    ASSERT_TRUE(w);
    const std::string waits =
        "Calyx exits when the run in the window \"" + w->windowTitle().toStdString() + "\" has ended.";
    const char *const question = "Ok to exit without saving analysis data?";
    f.ui.messages.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    QTimer::singleShot(0, w, [&] { exitBy(f, Leave::CloseBox); });
    QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdAnalyze"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.asked(), (std::vector<std::string>{waits, question}));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(f.main->isVisible());

    f.ui.messages.shown.clear();
    f.ui.messages.answers = {MsgAnswer::Ok, MsgAnswer::No};
    exitBy(f, Leave::MenuExit);
    EXPECT_EQ(f.asked(), (std::vector<std::string>{question, kSaveOnExit}));
    EXPECT_FALSE(f.main->isVisible());
}

namespace {

// Message boxes that come up as windows of their own, as on a desktop: the window the user
// was in stops being the active one while a box is up and becomes it again once the box is
// answered. Some desktops drop a field's selection meanwhile; `meanwhile` plays that.
class BoxesAsWindows : public test::ScriptedMessages {
public:
    std::function<void()> meanwhile;
    MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon, const std::string &title) override {
        QWidget *before = QApplication::activeWindow();
        QDialog box;
        box.setWindowTitle(QString::fromStdString(title));
        box.show();
        box.activateWindow();
        EXPECT_TRUE(test::waitUntilActive(&box));
        if (meanwhile) meanwhile();
        const MsgAnswer answer = ScriptedMessages::show(text, buttons, icon, title);
        box.hide();
        if (before) {
            before->activateWindow();
            EXPECT_TRUE(test::waitUntilActive(before));
        }
        return answer;
    }
};

}  // namespace

// The default-data window's port field, then the main window's close box, its question
// answered Cancel, and a key typed: the field is as it was before the question, its text
// selected (the key replaces it) or its caret where it stood (the key goes in there).
TEST(ExitWithWindows, AWindowBackFromTheExitQuestionKeepsItsFieldAsItWas) {
    struct Case {
        const char *what;
        const char *text;
        int caret;  // -1: the whole text selected, as the window opened with it
        const char *typed;
    } cases[] = {
        {"the text selected", "1", -1, "7"},
        {"a caret in the middle", "12", 1, "172"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExitRig f;
        BoxesAsWindows boxes;
        f.program.services.messages = &boxes;
        f.main->trigger("PickGeneral");
        QWidget *window = test::openWindow("DefaultData");
        ASSERT_TRUE(window);
        ASSERT_TRUE(test::waitUntilActive(window));
        auto *port = test::WindowFixture::child<QLineEdit>(window, "DatComm");
        ASSERT_TRUE(port && port->hasFocus());
        port->setText(c.text);
        if (c.caret < 0) port->selectAll();
        else port->setCursorPosition(c.caret);
        // The desktop leaves the caret at the end of the text, nothing selected, through the
        // events it sends the field (here the key End).
        boxes.meanwhile = [port] { QTest::keyClick(port, Qt::Key_End); };

        boxes.answers = {MsgAnswer::Cancel};
        exitBy(f, Leave::CloseBox);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, kNoChange);
        ASSERT_TRUE(test::waitUntilActive(window));
        ASSERT_TRUE(port->hasFocus());
        QTest::keyClicks(port, "7");
        EXPECT_EQ(port->text().toStdString(), c.typed);
    }
}
