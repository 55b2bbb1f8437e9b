// The close box of the grey main window, as the window manager works it: its close command
// reaches the program, which closes the other windows first, each with its own question, and
// only then offers the design for saving. A second close while a window's question is up
// changes nothing: Cancel there keeps every window.

#include <QAbstractNativeEventFilter>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DesignFile.h"
#include "desktop/DesktopRig.h"
#include "platform/QtMessages.h"
#include "support/SampleDesigns.h"

namespace calyx::test {
namespace {

using desktop::waitFor;
using desktop::windowOf;

// Questions and notices put on the screen as the program puts them, and recorded as the
// scripted ones are.
class BoxesOnScreen : public ScriptedMessages {
public:
    MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon, const std::string &title) override {
        shown.push_back(ShownBox{text, title, icon, buttons, false, {}});
        return qt_.show(text, buttons, icon, title);
    }
    std::unique_ptr<Notice> notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                   const std::string &title, std::function<void(MsgAnswer)> answered) override {
        shown.push_back(ShownBox{text, title, icon, buttons, false, {}, true});
        return qt_.notify(text, buttons, icon, title, std::move(answered));
    }

private:
    QtMessages qt_;
};

// The window manager's requests that a window close (WM_DELETE_WINDOW), counted as they reach
// the program.
class CloseRequests : public QAbstractNativeEventFilter {
public:
    CloseRequests(xcb_window_t window, xcb_atom_t deleteWindow) : window_(window), deleteWindow_(deleteWindow) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~CloseRequests() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t") return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto *m = static_cast<const xcb_client_message_event_t *>(message);
        if (m->window == window_ && m->format == 32 && m->data.data32[0] == deleteWindow_) ++count;
        return false;
    }
    int count = 0;

private:
    xcb_window_t window_;
    xcb_atom_t deleteWindow_;
};

QMessageBox *boxOnScreen(const std::string &text) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && box->text().toStdString() == text)
            return box;
    return nullptr;
}

TEST_F(DesktopTest, TheWindowManagersCloseOfTheGreyMainWindowAsksTheOpenWindowFirst) {
    ProgramOnDesktop f;
    noteDesignOnFile(f.program);  // as start-up leaves it
    f.program.design.ClientInfo(2) = "UNSAVED STREET";
    f.main->trigger("PickTestSource");
    QPointer<QWidget> source = openWindow("TuneAvg");
    ASSERT_TRUE(source);
    ASSERT_TRUE(f.waitUntilAtWork(source));
    ASSERT_FALSE(f.main->isEnabled()) << "the test-source window disables the main window";
    const xcb_window_t main = windowOf(f.main.get()), sourceId = windowOf(source);
    const std::string noChange = "Ok to exit without saving changes?";

    // Cancel at the test-source window's question keeps both windows on screen.
    f.ui.messages.answers = {MsgAnswer::Cancel};
    f.x.closeByWindowManager(main);
    ASSERT_TRUE(waitFor([&] { return !f.ui.messages.shown.empty(); })) << "the close command reached the program";
    EXPECT_EQ(f.asked(), std::vector<std::string>{noChange});
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isVisible());
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_TRUE(f.x.onScreen(main));
    EXPECT_TRUE(f.x.onScreen(sourceId));

    // OK there closes that window and goes on to the design's question; No leaves unsaved.
    f.ui.messages.shown.clear();
    f.ui.messages.answers = {MsgAnswer::Ok, MsgAnswer::No};
    f.x.closeByWindowManager(main);
    ASSERT_TRUE(waitFor([&] { return f.ui.messages.shown.size() >= 2; })) << "the close command reached the program";
    EXPECT_EQ(f.asked(), (std::vector<std::string>{noChange, "Save changes to the design before exiting?"}));
    EXPECT_TRUE(waitFor([&] { return !f.x.viewable(main); })) << "the main window closed";
    EXPECT_TRUE(!source || !source->isVisible());
}

// The sound-attenuation run with Slow ticked and the main window's close box during it: the
// notice, then, when the run has ended, the window's question. The close box once more while
// the question is up, then Cancel: both windows stay on screen and nothing more is asked.
TEST_F(DesktopTest, TheCloseBoxAgainAtAWindowsQuestionAfterARunLeavesBothWindowsOnCancel) {
    ProgramOnDesktop f;
    BoxesOnScreen boxes;
    f.program.services.messages = &boxes;
    QuickClock clock;  // the slow run pauses after each path pair
    f.program.services.clock = &clock;
    f.program.design = analysedDesign(2);
    noteDesignOnFile(f.program);
    ASSERT_TRUE(f.main->openWindow("Analysis"));
    QPointer<QWidget> analysis = openWindow("Analysis");
    ASSERT_TRUE(analysis);
    ASSERT_TRUE(f.waitUntilAtWork(analysis));
    auto *slow = analysis->findChild<QCheckBox *>("ChkSlow");
    auto *analyze = analysis->findChild<QPushButton *>("CmdAnalyze");
    auto *cancel = analysis->findChild<QPushButton *>("CmdCancel");
    ASSERT_TRUE(slow && analyze && cancel);
    ASSERT_TRUE(f.clickOn(slow));
    ASSERT_TRUE(waitFor([&] { return slow->isChecked(); }));
    const xcb_window_t main = windowOf(f.main.get()), analysisId = windowOf(analysis);
    CloseRequests requests(main, f.x.atom("WM_DELETE_WINDOW"));
    const std::string question = "Ok to exit without saving analysis data?";
    const std::string waits = "Calyx exits when the run in the window \"" + analysis->windowTitle().toStdString() +
                              "\" has ended.";

    // The user's doings, at the turns of the program's event handling.
    enum class Step { Exit, Question, Reached, Cancel, Over } step = Step::Exit;
    int requestsBefore = 0;
    QPointer<QMessageBox> asking;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        switch (step) {
        case Step::Exit:
            if (cancel->isEnabled()) return;  // the run has not started yet
            f.x.clickCloseBox(main);
            step = Step::Question;
            return;
        case Step::Question:
            asking = boxOnScreen(question);
            if (!asking || !f.x.onScreen(windowOf(asking))) return;
            requestsBefore = requests.count;
            f.x.clickCloseBox(main);
            step = Step::Reached;
            return;
        case Step::Reached:
            // The program has had the request; Cancel at the next turn.
            if (requests.count > requestsBefore) step = Step::Cancel;
            return;
        case Step::Cancel:
            if (asking) f.clickOn(asking->button(QMessageBox::Cancel));
            step = Step::Over;
            return;
        case Step::Over: return;
        }
    });
    user.start(20);
    ASSERT_TRUE(f.clickOn(analyze));
    EXPECT_TRUE(waitFor([&] { return step == Step::Over && !asking; }))
        << "the exit came during the run, the question after it, the second close and Cancel (step "
        << static_cast<int>(step) << ")";
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    user.stop();
    EXPECT_EQ(boxOnScreen(question), nullptr) << "the question did not come back";
    std::vector<std::string> asked;
    for (const ShownBox &box : boxes.shown) asked.push_back(box.text);
    EXPECT_EQ(asked, (std::vector<std::string>{waits, question}));
    ASSERT_TRUE(analysis);
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_TRUE(f.x.onScreen(analysisId));
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_TRUE(f.x.onScreen(main)) << "the main window on screen";
}

}  // namespace
}  // namespace calyx::test
