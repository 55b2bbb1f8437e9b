// Exit while the paging run goes on, as the screen shows it: the window manager's close of the
// grey main window brings up the exit's notice in front of the run's window, the run goes on
// drawing under it while nobody answers, and a click on the notice's Cancel withdraws the exit:
// the run ends and every window stays. The notice is on screen whole, over the run's window and
// with the keyboard, by the time the program goes back to its run, and Escape withdraws the exit.

#include <QAbstractButton>
#include <QPointer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "desktop/DesktopRig.h"
#include "platform/QtMessages.h"
#include "platform/SystemClock.h"
#include "support/SampleDesigns.h"

namespace calyx::test {
namespace {

using desktop::waitFor;
using desktop::windowOf;

// An analysed design with a masking spectrum and two masking tests measured, which both the
// paging and the analysis window run on.
DesignRecord designWithMaskingTests() {
    DesignRecord d = analysedDesign(2);
    d.EqualizationStep = 1;
    d.MeasurementStep = 3;
    for (int b = 22; b <= 39; ++b) d.ModelMasking(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
    d.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        d.MaskTest(1)(b) = d.ModelMasking(b) - 4.0f;
        d.MaskTest(2)(b) = d.ModelMasking(b) - 2.0f;
    }
    d.PageSpectrum.fill(22, 39, 0.0f);
    return d;
}

// Questions answered by the script, notices put on the screen as the program puts them.
class NoticesOnScreen : public ScriptedMessages {
public:
    std::unique_ptr<Notice> notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                   const std::string &title, std::function<void(MsgAnswer)> answered) override {
        shown.push_back(ShownBox{text, title, icon, buttons, false, {}, true});
        return qt_.notify(text, buttons, icon, title, std::move(answered));
    }

private:
    QtMessages qt_;
};

QMessageBox *noticeOnScreen() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) return box;
    return nullptr;
}

// The widgets painted since the set was last emptied.
class Paints : public QObject {
public:
    Paints() { QCoreApplication::instance()->installEventFilter(this); }
    std::set<const QObject *> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) painted.insert(watched);
        return false;
    }
};

// Every part of a box that the user reads or clicks (its texts and its buttons) was painted.
bool drawnWhole(const QMessageBox *box, const std::set<const QObject *> &painted) {
    std::vector<const QWidget *> parts;
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty()) parts.push_back(label);
    for (const QAbstractButton *button : box->buttons()) parts.push_back(button);
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), [&](const QWidget *w) { return painted.count(w) > 0; });
}

// Notices put on the screen as the program puts them, each looked at as the call that showed it
// returns: from then on the program may let no events through for a while (a run pauses).
class NoticesLookedAt : public ScriptedMessages {
public:
    explicit NoticesLookedAt(desktop::Desktop &x) : x_(x) {}
    struct Look {
        bool onScreen = false;
        bool drawn = false;
    };
    std::vector<Look> looks;
    std::unique_ptr<Notice> notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                   const std::string &title, std::function<void(MsgAnswer)> answered) override {
        shown.push_back(ShownBox{text, title, icon, buttons, false, {}, true});
        paints_.painted.clear();
        std::unique_ptr<Notice> notice = qt_.notify(text, buttons, icon, title, std::move(answered));
        QMessageBox *box = noticeOnScreen();
        Look look;
        if (box) {
            look.onScreen = x_.onScreen(windowOf(box));
            look.drawn = drawnWhole(box, paints_.painted);
        }
        looks.push_back(look);
        return notice;
    }

private:
    desktop::Desktop &x_;
    QtMessages qt_;
    Paints paints_;
};

TEST_F(DesktopTest, TheExitNoticeStaysInFrontWhileTheRunGoesOnAndItsCancelWithdrawsTheExit) {
    ProgramOnDesktop f;
    NoticesOnScreen messages;
    f.program.services.messages = &messages;
    SystemClock clock;  // the run pauses between its steps in real time
    f.program.services.clock = &clock;
    f.program.design = designWithMaskingTests();
    noteDesignOnFile(f.program);
    ASSERT_TRUE(f.main->openWindow("Page"));
    QWidget *page = openWindow("Page");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(f.waitUntilAtWork(page));
    auto *calculate = page->findChild<QPushButton *>("CmdCalculate");
    auto *done = page->findChild<QPushButton *>("CmdDone");
    auto *ai = page->findChild<QLabel *>("DatAI");
    ASSERT_TRUE(calculate && done && ai);
    const xcb_window_t main = windowOf(f.main.get()), pageId = windowOf(page);

    // The user's doings, at the turns of the run's event handling.
    enum class Step { Exit, NoticeUp, RunGoesOn, Withdrawn, Over } step = Step::Exit;
    bool inFront = false;
    std::string aiUnderTheNotice;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QMessageBox *notice = noticeOnScreen();
        switch (step) {
        case Step::Exit:
            if (done->isEnabled()) return;  // the run has not started yet
            f.x.closeByWindowManager(main);
            step = Step::NoticeUp;
            return;
        case Step::NoticeUp:
            if (!notice || !f.x.onScreen(windowOf(notice))) return;
            inFront = f.x.isAbove(windowOf(notice), pageId);
            aiUnderTheNotice = ai->text().toStdString();
            step = Step::RunGoesOn;
            return;
        case Step::RunGoesOn:
            if (!notice || ai->text().toStdString() == aiUnderTheNotice) return;
            f.clickOn(notice->button(QMessageBox::Cancel));
            step = Step::Withdrawn;
            return;
        case Step::Withdrawn:
            if (!notice) step = Step::Over;
            return;
        case Step::Over: return;
        }
    });
    user.start(20);
    ASSERT_TRUE(f.clickOn(calculate));
    EXPECT_TRUE(waitFor([&] { return step == Step::Over && done->isEnabled(); }))
        << "the exit came, its notice showed, the run went on under it and Cancel took it away, before the run "
           "ended (step "
        << static_cast<int>(step) << ")";
    user.stop();
    EXPECT_TRUE(inFront) << "the notice in front of the run's window";
    EXPECT_GE(ai->text().toDouble(), 0.9) << "the run reached its end";

    // Nothing closes once the run has ended.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_TRUE(f.x.onScreen(pageId));
    EXPECT_TRUE(f.x.onScreen(main));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Calyx exits when the run in the window \"Paging Over Masking\" has ended.");
}

// A click on the grey main window's close box during a run, twice, each time answered with
// Escape: the notice is on screen and drawn whole as the program goes back to its run,
// stands over the run's window in front of it and stays in its place, has the keyboard with its
// first button focused, and Escape withdraws the exit. The run ends, and every window stays.
TEST_F(DesktopTest, TheExitNoticeComesUpWholeOverTheRunsWindowWithTheKeyboardAndEscapeWithdrawsIt) {
    struct Case {
        const char *window;
        const char *run;      // the button that starts the run
        const char *running;  // a button disabled while the run goes on
        const char *tick;     // a check box ticked first, or null
    } cases[] = {
        {"Page", "CmdCalculate", "CmdDone", nullptr},
        {"Analysis", "CmdAnalyze", "CmdCancel", "ChkSlow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        ProgramOnDesktop f;
        NoticesLookedAt messages(f.x);
        f.program.services.messages = &messages;
        QuickClock clock;  // the run pauses between its steps
        f.program.services.clock = &clock;
        f.program.design = designWithMaskingTests();
        noteDesignOnFile(f.program);
        ASSERT_TRUE(f.main->openWindow(c.window));
        QWidget *w = openWindow(c.window);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(f.waitUntilAtWork(w));
        auto *run = w->findChild<QPushButton *>(c.run);
        auto *running = w->findChild<QPushButton *>(c.running);
        ASSERT_TRUE(run && running);
        if (c.tick) {
            auto *box = w->findChild<QCheckBox *>(c.tick);
            ASSERT_TRUE(box && f.clickOn(box));
            ASSERT_TRUE(waitFor([&] { return box->isChecked(); }));
        }
        const xcb_window_t main = windowOf(f.main.get()), runId = windowOf(w);
        const std::string waits = "Calyx exits when the run in the window \"" + w->windowTitle().toStdString() +
                                  "\" has ended.";

        // The user's doings, at the turns of the run's event handling: twice an exit, the notice
        // looked at until it has the keyboard, and Escape.
        enum class Step { Exit, NoticeUp, Keyboard, Withdrawn, Over } step = Step::Exit;
        int rounds = 0, turnsWithTheKeyboard = 0;
        bool over = true, inFront = true, stayed = true, kept = true;
        QRect place;
        QPointer<QMessageBox> notice;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            switch (step) {
            case Step::Exit:
                if (running->isEnabled()) return;  // the run has not started yet
                f.x.clickCloseBox(main);
                step = Step::NoticeUp;
                return;
            case Step::NoticeUp:
                notice = noticeOnScreen();
                if (!notice || !f.x.onScreen(windowOf(notice))) return;
                place = f.x.onScreenRect(notice);
                over = over && f.x.onScreenRect(w).contains(place.center());
                inFront = inFront && f.x.isAbove(windowOf(notice), runId);
                step = Step::Keyboard;
                return;
            case Step::Keyboard:
                if (!notice) return;
                stayed = stayed && f.x.onScreenRect(notice) == place;
                // The window manager gives it the keyboard, and within it the first button has
                // the focus: a key the user presses goes there.
                if (f.x.activeWindow() != windowOf(notice) || notice->focusWidget() != notice->defaultButton()) {
                    kept = kept && turnsWithTheKeyboard == 0;
                    return;
                }
                // The keyboard stays with it for some turns of the run, then Escape.
                if (++turnsWithTheKeyboard < 3) return;
                turnsWithTheKeyboard = 0;
                f.x.press(0xff1b);  // Escape
                step = Step::Withdrawn;
                return;
            case Step::Withdrawn:
                if (noticeOnScreen()) return;
                step = ++rounds < 2 ? Step::Exit : Step::Over;
                return;
            case Step::Over: return;
            }
        });
        user.start(20);
        ASSERT_TRUE(f.clickOn(run));
        EXPECT_TRUE(waitFor([&] { return step == Step::Over && running->isEnabled(); }))
            << "twice the exit came, its notice took the keyboard and Escape took it away, before the run ended (round "
            << rounds << ", step " << static_cast<int>(step) << ")";
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        user.stop();

        ASSERT_EQ(messages.looks.size(), 2u);
        for (const NoticesLookedAt::Look &look : messages.looks) {
            EXPECT_TRUE(look.onScreen) << "on screen as the program went back to its run";
            EXPECT_TRUE(look.drawn) << "drawn whole as the program went back to its run";
        }
        EXPECT_TRUE(over) << "over the run's window";
        EXPECT_TRUE(inFront) << "in front of the run's window";
        EXPECT_TRUE(stayed) << "in one place";
        EXPECT_TRUE(kept) << "the keyboard stays with it once it has it";
        std::vector<std::string> asked;
        for (const ShownBox &box : messages.shown) asked.push_back(box.text);
        EXPECT_EQ(asked, (std::vector<std::string>{waits, waits})) << "nothing else was asked";
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(f.main->isVisible());
        EXPECT_TRUE(f.x.onScreen(runId));
        EXPECT_TRUE(f.x.onScreen(main));
    }
}

}  // namespace
}  // namespace calyx::test
