// Exit with the program's own windows open (the main window disabled by them): each window
// closes as its own close box closes it, with its own question and its own restoring of the
// design; a Cancel there keeps everything as it was; only then is the design offered for
// saving, as those windows left it.

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppWindows.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "improvement/ImprovementFixture.h"
#include "improvement/ReDesign.h"
#include "masking/MaskingWindow.h"
#include "masking/MaskingWindowFixtures.h"
#include "measurement/Equalize.h"
#include "measurement/TuneAvg.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "shell/MainMenu.h"
#include "support/FakeMeter.h"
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
    // Two measured masking spectra, a little under and over the model's, for the equalization.
    d.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        d.MaskTest(1)(b) = d.ModelMasking(b) - 4.0f;
        d.MaskTest(2)(b) = d.ModelMasking(b) - 2.0f;
    }
    f.openAsSaved(d, "OFFICE.DSG");
    f.program.design.ClientInfo(2) = "UNSAVED STREET";
}

// A design measured in an open office with three received tests, for the measured masking
// window, saved and then changed.
void openMeasuredDesign(ExitRig &f) {
    f.openAsSaved(test::masking::measuredDesign(f.folder.path(), 3), "MEAS.DSG");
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

namespace {

std::string exitWaitsText(const QWidget *w) {
    return "Calyx exits when the run in the window \"" + w->windowTitle().toStdString() + "\" has ended.";
}

// A run watched from inside, at each turn of its event handling, as a user looking at the
// screen sees it: while `going` says the run goes on, each turn calls `turn` (the user's
// doing), then notes what `progress` shows and whether the exit's notice is up.
class RunWatch {
public:
    struct Seen {
        bool noticeUp;
        std::string progress;
    };
    RunWatch(const test::ScriptedMessages &messages, std::function<bool()> going, std::function<void()> turn,
             std::function<std::string()> progress = {}) {
        QObject::connect(&timer_, &QTimer::timeout, [&messages, going, turn, progress, this] {
            if (!going()) return;
            turn();
            seen.push_back({messages.noticesUp() > 0, progress ? progress() : std::string()});
        });
        timer_.start(0);
    }
    // The different things the run showed while the notice was up: more than one when the
    // run went on under it.
    std::size_t shownUnderTheNotice() const {
        std::set<std::string> shown;
        for (const Seen &s : seen)
            if (s.noticeUp) shown.insert(s.progress);
        return shown.size();
    }
    std::vector<Seen> seen;

private:
    QTimer timer_;
};

}  // namespace

// Exit while a window's run goes on leaves the run to it: a notice says that Calyx exits when
// the run has ended, and the run goes on under it (what it shows keeps changing) without
// anyone answering; a second exit meanwhile brings the notice back to the front. When the run
// has ended the notice goes, the window closes as its close box closes it, and the exit goes
// on to the save question.
TEST(ExitWithWindows, AnExitDuringARunLetsItGoOnAndExitsOnceItHasEnded) {
    struct Case {
        const char *window;
        const char *command;  // the menu command that opens it, or null: opened by its name
        const char *prepare;  // a button that readies the run, or null
        const char *run;      // the control whose click starts the run
        std::function<bool(QWidget *)> going;
        std::function<std::string(ExitRig &, QWidget *)> progress;  // null: the run shows nothing meanwhile
        std::vector<std::string> closing;  // the window's own questions as it closes
        void (*design)(ExitRig &) = openRunnableDesign;
        std::vector<MsgAnswer> opening = {};  // answers to the window's questions as it opens
    };
    const auto disabled = [](const char *button) {
        return [button](QWidget *w) { return !test::WindowFixture::child<QPushButton>(w, button)->isEnabled(); };
    };
    const auto text = [](const char *control) {
        return [control](ExitRig &, QWidget *w) {
            return test::WindowFixture::child<QWidget>(w, control)->property("text").toString().toStdString();
        };
    };
    const auto designing = [](QWidget *w) { return qobject_cast<masking::MaskingWindow *>(w)->model().Running; };
    const Case cases[] = {
        {"Analysis", nullptr, nullptr, "CmdAnalyze", disabled("CmdCancel"), text("LabNote"),
         {"Ok to exit without saving analysis data?"}},
        {"ReDesign", nullptr, nullptr, "CmdGo", disabled("CmdDone"), nullptr, {}},
        {"Page", nullptr, nullptr, "CmdCalculate", disabled("CmdDone"), text("DatAI"), {}},
        {"Equalize", "PickSetModel", "CmdCalc", "CmdMatch", [](QWidget *w) { return qobject_cast<Equalize *>(w)->model().running; },
         [](ExitRig &f, QWidget *) { return std::to_string(f.ui.clock.waits.size()); },
         {"Ok to exit without saving changes?"}},
        // The masking design (Tune) and the spectra comparison (Compare Spectra) of both masking
        // windows; the comparison follows a design. The measured window is told the office is
        // not open plan, where the goal needs masking and the comparison is offered.
        {"Tune", "PickTune", nullptr, "CmdTuneOne", designing, text("DatdBA"), {kNoChange}},
        {"Tune", "PickTune", "CmdTuneOne", "CmdTuneAll", designing, text("DatdBA"), {kNoChange}},
        {"TuneM", "PickMasking", nullptr, "CmdTuneOne", designing, text("DatdBA"), {kNoChange}, openMeasuredDesign,
         {MsgAnswer::No}},
        {"TuneM", "PickMasking", "CmdTuneOne", "CmdTuneAll", designing, text("DatdBA"), {kNoChange},
         openMeasuredDesign, {MsgAnswer::No}},
        // A voice sample of the benefit/cost window plays for seconds.
        {"Cost", "PickCost", nullptr, "Box1", disabled("cmdDone"), nullptr, {"Save any changes to OFFICE.DSG?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.run);
        ExitRig f;
        c.design(f);
        f.ui.messages.answers.assign(c.opening.begin(), c.opening.end());
        if (c.command) f.main->trigger(c.command);
        else ASSERT_TRUE(f.main->openWindow(c.window));
        QPointer<QWidget> w = test::openWindow(c.window);
        ASSERT_TRUE(w);
        const auto clickable = [&w](const char *name) {
            auto *b = test::WindowFixture::child<QWidget>(w, name);
            return QTest::qWaitFor([b] { return b->isVisible() && b->isEnabled(); }, 5000) ? b : nullptr;
        };
        if (c.prepare) {
            auto *prepare = clickable(c.prepare);
            ASSERT_TRUE(prepare);
            QTest::mouseClick(prepare, Qt::LeftButton);
        }
        auto *run = clickable(c.run);
        ASSERT_TRUE(run);
        f.ui.messages.shown.clear();

        for (std::size_t i = 0; i < c.closing.size(); ++i) f.ui.messages.answers.push_back(MsgAnswer::Ok);
        f.ui.messages.answers.push_back(MsgAnswer::No);
        std::string waits;
        bool bothOpen = false;
        int turns = 0;
        RunWatch watch(
            f.ui.messages, [&] { return w && c.going(w); },
            [&] {
                if (turns++ > 0) return;
                waits = exitWaitsText(w);
                exitBy(f, Leave::CloseBox);
                exitBy(f, Leave::MenuExit);
                bothOpen = f.main->isVisible() && w && w->isVisible();
            },
            [&] { return c.progress ? c.progress(f, w) : std::string(); });
        QTest::mouseClick(run, Qt::LeftButton);  // the run goes on until the click returns
        ASSERT_GT(turns, 0) << "the exit came while the run went on";
        EXPECT_TRUE(bothOpen);
        ASSERT_EQ(f.ui.messages.notices.size(), 1u);
        const test::ScriptedNotice &notice = *f.ui.messages.notices[0];
        EXPECT_EQ(notice.box.text, waits);
        EXPECT_EQ(notice.box.title, "Exit");
        EXPECT_EQ(notice.raised, 1) << "the second exit brought the notice to the front";
        EXPECT_TRUE(std::all_of(watch.seen.begin(), watch.seen.end(), [](const auto &s) { return s.noticeUp; }))
            << "the notice stays up while the run goes on";
        if (c.progress) {
            EXPECT_GT(watch.shownUnderTheNotice(), 1u) << "the run went on under the notice";
        }

        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.main->isVisible(); }, 10000)) << "the exit went on";
        EXPECT_TRUE(!w || !w->isVisible()) << "the window closed when its run had ended";
        EXPECT_EQ(f.ui.messages.noticesUp(), 0) << "the notice went with the wait";
        QCoreApplication::processEvents();  // nothing more was waiting to go on
        std::vector<std::string> asked{waits};
        asked.insert(asked.end(), c.closing.begin(), c.closing.end());
        asked.push_back(kSaveOnExit);
        EXPECT_EQ(f.asked(), asked);
    }
}

// The exit can be withdrawn until the run ends: Cancel at the notice, or OK (the exit still
// waits) and then Cancel at the notice a second exit brings back. The run ends and nothing
// closes; a later exit starts afresh.
TEST(ExitWithWindows, AnExitWithdrawnDuringTheRunClosesNothingWhenItEnds) {
    struct Case {
        const char *how;
        std::vector<MsgAnswer> atTheNotices;  // answered one a turn; an OK is followed by another exit
    } cases[] = {
        {"Cancel at the notice", {MsgAnswer::Cancel}},
        {"OK, then Cancel at the next exit's notice", {MsgAnswer::Ok, MsgAnswer::Cancel}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        ExitRig f;
        openRunnableDesign(f);
        ASSERT_TRUE(f.main->openWindow("Page"));
        QPointer<QWidget> w = test::openWindow("Page");
        ASSERT_TRUE(w);
        auto *done = test::WindowFixture::child<QPushButton>(w, "CmdDone");
        std::size_t turns = 0;
        bool withdrawn = false;
        RunWatch watch(
            f.ui.messages, [&] { return w && !done->isEnabled(); },
            [&] {
                const std::size_t turn = turns++;
                if (turn == 0) exitBy(f, Leave::MenuExit);
                if (turn == 0 || turn > c.atTheNotices.size()) return;
                const MsgAnswer answer = c.atTheNotices[turn - 1];
                EXPECT_TRUE(f.ui.messages.answerNotice(answer));
                if (answer == MsgAnswer::Ok) exitBy(f, Leave::CloseBox);
                else withdrawn = true;
            });
        QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdCalculate"), Qt::LeftButton);
        ASSERT_TRUE(withdrawn) << "the run lasted for the answers";

        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(f.main->isVisible());
        EXPECT_EQ(f.asked(), std::vector<std::string>(c.atTheNotices.size(), exitWaitsText(w)));
        EXPECT_EQ(f.ui.messages.noticesUp(), 0);

        f.ui.messages.shown.clear();
        f.ui.messages.answers = {MsgAnswer::No};
        exitBy(f, Leave::MenuExit);
        EXPECT_EQ(f.asked(), std::vector<std::string>{kSaveOnExit});
        EXPECT_FALSE(f.main->isVisible());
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
    const std::string waits = exitWaitsText(w);
    const char *const question = "Ok to exit without saving analysis data?";
    f.ui.messages.answers = {MsgAnswer::Cancel};
    QTimer::singleShot(0, w, [&] { exitBy(f, Leave::CloseBox); });
    QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdAnalyze"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.asked().size() == 2; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.asked(), (std::vector<std::string>{waits, question}));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_EQ(f.ui.messages.noticesUp(), 0);

    f.ui.messages.shown.clear();
    f.ui.messages.answers = {MsgAnswer::Ok, MsgAnswer::No};
    exitBy(f, Leave::MenuExit);
    EXPECT_EQ(f.asked(), (std::vector<std::string>{question, kSaveOnExit}));
    EXPECT_FALSE(f.main->isVisible());
}

namespace {

// Questions answered by the script; at the first, the user's doing while it is up.
class QuestionsWithADoing : public test::ScriptedMessages {
public:
    std::function<void()> atTheQuestion;
    MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon, const std::string &title) override {
        if (auto doing = std::exchange(atTheQuestion, nullptr)) doing();
        return ScriptedMessages::show(text, buttons, icon, title);
    }
};

// A second request to close, made while a window's question is up: a click on the main
// window's close box or the window's own, as the window system delivers it to their platform
// windows; File / Exit; or a request to quit the program, as Qt makes one when it takes the
// program's last window to have gone.
enum class Again { MainCloseBox, MenuExit, WindowCloseBox, Quit };
void askAgain(ExitRig &f, QWidget *window, Again again) {
    QCloseEvent close;
    QEvent quit(QEvent::Quit);
    switch (again) {
    case Again::MainCloseBox: QCoreApplication::sendEvent(f.main->windowHandle(), &close); break;
    case Again::MenuExit: f.main->trigger("PickExit"); break;
    case Again::WindowCloseBox: QCoreApplication::sendEvent(window->windowHandle(), &close); break;
    case Again::Quit: QCoreApplication::sendEvent(QCoreApplication::instance(), &quit); break;
    }
}

const char *againText(Again again) {
    switch (again) {
    case Again::MainCloseBox: return "the main window's close box";
    case Again::MenuExit: return "File / Exit";
    case Again::WindowCloseBox: return "the window's own close box";
    case Again::Quit: return "a request to quit";
    }
    return "";
}

}  // namespace

// Cancel at the sound-attenuation window's question during an exit, with a second request to
// close made while the question is up: the exit ends there, whatever came before it (a run the
// exit waited for, or none). Both windows stay on screen, the question does not come back,
// and a later exit starts afresh.
TEST(ExitWithWindows, ACancelAtAWindowsQuestionKeepsItAndTheProgramWhateverCameBefore) {
    const char *const question = "Ok to exit without saving analysis data?";
    for (const bool afterARun : {false, true}) {
        for (const Again again : {Again::MainCloseBox, Again::MenuExit, Again::WindowCloseBox, Again::Quit}) {
            SCOPED_TRACE(std::string(afterARun ? "after a run, " : "") + againText(again) + " at the question");
            ExitRig f;
            QuestionsWithADoing boxes;
            f.program.services.messages = &boxes;
            openRunnableDesign(f);
            ASSERT_TRUE(f.main->openWindow("Analysis"));
            QPointer<QWidget> w = test::openWindow("Analysis");
            ASSERT_TRUE(w);
            const std::string waits = exitWaitsText(w);
            boxes.answers = {MsgAnswer::Cancel};
            boxes.atTheQuestion = [&f, &w, again] { askAgain(f, w, again); };
            std::vector<std::string> asked{question};
            if (afterARun) {
                QTimer::singleShot(0, w, [&f] { exitBy(f, Leave::CloseBox); });
                QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdAnalyze"), Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&boxes] { return boxes.shown.size() >= 2; }, 10000));
                asked.insert(asked.begin(), waits);
            } else {
                exitBy(f, Leave::CloseBox);
            }
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();

            std::vector<std::string> shown;
            for (const auto &box : boxes.shown) shown.push_back(box.text);
            EXPECT_EQ(shown, asked) << "the question was asked once";
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible() && w->windowHandle()->handle()) << "the window on screen";
            EXPECT_TRUE(f.main->isVisible() && f.main->windowHandle()->handle()) << "the main window on screen";
            EXPECT_EQ(boxes.noticesUp(), 0);

            boxes.shown.clear();
            boxes.answers = {MsgAnswer::Ok, MsgAnswer::No};
            exitBy(f, Leave::MenuExit);
            shown.clear();
            for (const auto &box : boxes.shown) shown.push_back(box.text);
            EXPECT_EQ(shown, (std::vector<std::string>{question, kSaveOnExit}));
            EXPECT_FALSE(f.main->isVisible());
        }
    }
}

// A request to quit the program that does not come from the main window (Qt makes one when it
// takes the program's last window to have gone, and then closes the windows in an order of its
// own) is taken as a click on the main window's close box: during a run the exit waits for the
// run, says so, and goes on once the run has ended, to the design's question.
TEST(ExitWithWindows, ARequestToQuitDuringARunIsTheMainWindowsExit) {
    ExitRig f;
    openRunnableDesign(f);
    ASSERT_TRUE(f.main->openWindow("Page"));
    QPointer<QWidget> w = test::openWindow("Page");
    ASSERT_TRUE(w);
    auto *done = test::WindowFixture::child<QPushButton>(w, "CmdDone");
    const std::string waits = exitWaitsText(w);
    f.ui.messages.answers = {MsgAnswer::No};
    int turns = 0;
    RunWatch watch(
        f.ui.messages, [&] { return w && !done->isEnabled(); },
        [&] {
            if (turns++ > 0) return;
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        });
    QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdCalculate"), Qt::LeftButton);
    ASSERT_GT(turns, 0) << "the request came while the run went on";
    EXPECT_GE(f.ui.messages.notices.size(), 1u) << "the exit said it waits for the run";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.main->isVisible(); }, 10000)) << "the exit went on";
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(f.asked(), (std::vector<std::string>{waits, kSaveOnExit}));
}

// A click on the grey main window while the exit's notice is up (the window manager activates
// it for a moment) hands the keyboard on to the notice, the window the user answers next, not
// to the window whose run goes on behind it.
TEST(ExitWithWindows, AClickOnTheGreyMainWindowWhileTheExitWaitsHandsTheKeyboardToTheNotice) {
    ExitRig f;
    openRunnableDesign(f);
    ASSERT_TRUE(f.main->openWindow("Page"));
    QPointer<QWidget> w = test::openWindow("Page");
    ASSERT_TRUE(w);
    auto *done = test::WindowFixture::child<QPushButton>(w, "CmdDone");
    f.ui.messages.answers = {MsgAnswer::No};
    int turns = 0, raisedBeforeTheClick = -1;
    bool mainWasActive = false;
    const auto watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow *window) {
        if (window && window == f.main->windowHandle()) mainWasActive = true;
    });
    RunWatch watchRun(
        f.ui.messages, [&] { return w && !done->isEnabled(); },
        [&] {
            const int turn = turns++;
            if (turn == 0) exitBy(f, Leave::CloseBox);
            if (turn != 1 || f.ui.messages.notices.empty()) return;
            raisedBeforeTheClick = f.ui.messages.notices[0]->raised;
            test::activateAsAClickDoes(f.main.get());
        });
    QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdCalculate"), Qt::LeftButton);
    QObject::disconnect(watch);
    ASSERT_EQ(f.ui.messages.notices.size(), 1u);
    ASSERT_GE(raisedBeforeTheClick, 0) << "the click came while the exit waited";
    EXPECT_TRUE(mainWasActive) << "the click activated the main window";
    EXPECT_GT(f.ui.messages.notices[0]->raised, raisedBeforeTheClick) << "the notice was brought to the front";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.main->isVisible(); }, 10000)) << "the exit went on";
}

// The material-price window takes a second or more to close, its notes painted meanwhile: an
// exit then waits for it to close, and goes on.
TEST(ExitWithWindows, AnExitWhileTheMaterialPriceWindowClosesWaitsForItToClose) {
    ExitRig f;
    noteDesignOnFile(f.program);
    ASSERT_TRUE(f.main->openWindow("MatData"));
    QPointer<QWidget> w = test::openWindow("MatData");
    ASSERT_TRUE(w);
    auto *note = test::WindowFixture::child<QLabel>(w, "LabNote");
    f.ui.messages.answers = {MsgAnswer::Ok};  // leave without saving
    std::string waits;
    int turns = 0;
    RunWatch watch(
        f.ui.messages, [&] { return w && w->isVisible() && note->text() == "NO changes to files will be made."; },
        [&] {
            if (turns++ > 0) return;
            waits = exitWaitsText(w);
            exitBy(f, Leave::CloseBox);
        });
    QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdCancel"), Qt::LeftButton);
    ASSERT_GT(turns, 0) << "the exit came while the window closed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.main->isVisible(); }, 10000)) << "the exit went on";
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(f.asked(), (std::vector<std::string>{kNoChange, waits}));
}

namespace {

// A fake LD824 on port 7 of the rig's folder holding eight files, file n at 50 + n dB in every
// band, and the program on the system clock, as a download waits for the meter in real time.
struct MeterOnPort7 {
    explicit MeterOnPort7(ExitRig &f) {
        meter.linkAsPort(f.folder.path(), 7);
        for (int n = 1; n <= 8; ++n)
            instrument.files.push_back(test::Ld824::spectrum(std::vector<double>(18, 50.0 + n)));
        meter.setResponder(instrument.responder());
        f.program.defaults.PortNumber = 7;
        f.program.defaults.BaudRate = "9600";
        f.program.services.clock = &clock;
    }
    test::FakeMeter meter;
    test::Ld824 instrument;
    SystemClock clock;
};

}  // namespace

// Exit after the first file of a download of files 1 to 8: the download goes on to its last
// file, then the window closes as its close box closes it. Cancel at its question keeps the
// window with every test downloaded, and the exit ends there. The window's own close box in
// the middle still stops the download, as it always does, and its question's Cancel ends the
// exit too (no second question).
TEST(ExitWithWindows, AnExitDuringADownloadLetsItFetchEveryFile) {
    struct Case {
        const char *window;
        bool closeBoxToo;  // the window's own close box after the second file
    } cases[] = {
        {"TuneAvg", false},
        {"Equalize", false},
        {"TuneAvg", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.closeBoxToo ? " and its close box" : ""));
        ExitRig f;
        MeterOnPort7 rig(f);
        ASSERT_TRUE(rig.meter.ok());
        noteDesignOnFile(f.program);
        MeasurementGrid *grid = nullptr;
        DownloadState *state = nullptr;
        QPointer<QWidget> w;
        if (std::string(c.window) == "TuneAvg") {
            for (int k = 1; k <= 8; ++k) f.program.design.SourceTest(k).fill(22, 39, 40.0f);
            f.program.design.SourceTestCount = 8;
            f.main->trigger("PickTestSource");
            auto *source = test::openWindow<TuneAvg>("TuneAvg");
            ASSERT_TRUE(source);
            ASSERT_EQ(source->model().grid.TestCount, 8) << "the window holds the design's eight tests";
            grid = &source->model().grid;
            state = &source->model().download.state;
            w = source;
        } else {
            openRunnableDesign(f);
            f.main->trigger("PickSetModel");
            auto *equalize = test::openWindow<Equalize>("Equalize");
            ASSERT_TRUE(equalize);
            grid = &equalize->model().grid;
            state = &equalize->model().download.state;
            w = equalize;
        }
        f.ui.messages.shown.clear();
        f.ui.messages.answers = {MsgAnswer::Cancel};  // at the window's question
        state->StartFileNumber = 1;
        state->EndFileNumber = 8;

        std::string waits;
        bool exited = false, closed = false;
        std::size_t exitTurn = 0;
        RunWatch watch(
            f.ui.messages, [&] { return w && state->DownloadRunning; },
            [&] {
                if (!exited && rig.meter.count("R173") >= 1) {
                    exited = true;
                    exitTurn = watch.seen.size();
                    waits = exitWaitsText(w);
                    exitBy(f, Leave::CloseBox);
                }
                if (c.closeBoxToo && !closed && rig.meter.count("R173") >= 2) {
                    closed = true;
                    w->close();
                }
            });
        QTest::mouseClick(test::WindowFixture::child<QPushButton>(w, "CmdDownload"), Qt::LeftButton);
        ASSERT_TRUE(exited) << "the exit came during the download";
        EXPECT_TRUE(std::all_of(watch.seen.begin() + static_cast<std::ptrdiff_t>(exitTurn), watch.seen.end(),
                                [](const auto &s) { return s.noticeUp; }))
            << "the notice stays up while the download goes on";
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.ui.messages.count(kNoChange, "No Change") > 0; }, 10000));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();

        EXPECT_EQ(f.asked(), (std::vector<std::string>{waits, kNoChange})) << "one question, from the window";
        EXPECT_EQ(f.ui.messages.noticesUp(), 0);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(f.main->isVisible()) << "the exit ended at the window's Cancel";
        if (c.closeBoxToo) {
            EXPECT_LT(rig.meter.count("R173"), 8) << "the window's close box stopped the download";
            continue;
        }
        EXPECT_EQ(rig.meter.count("R173"), 8) << "every file was asked of the meter";
        ASSERT_EQ(grid->TestCount, 8);
        for (int k = 1; k <= 8; ++k)
            for (int slot = 1; slot <= 18; ++slot)
                ASSERT_DOUBLE_EQ(grid->cellValue(k, slot), 50.0 + k) << "test " << k << ", band slot " << slot;
    }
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
