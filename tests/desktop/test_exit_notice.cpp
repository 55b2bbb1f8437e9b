// Exit while the paging run goes on, as the screen shows it: the window manager's close of the
// grey main window brings up the exit's notice in front of the run's window, the run goes on
// drawing under it while nobody answers, and a click on the notice's Cancel withdraws the exit:
// the run ends and every window stays.

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "desktop/DesktopRig.h"
#include "platform/QtMessages.h"
#include "platform/SystemClock.h"
#include "support/SampleDesigns.h"

namespace calyx::test {
namespace {

using desktop::waitFor;
using desktop::windowOf;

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

TEST_F(DesktopTest, TheExitNoticeStaysInFrontWhileTheRunGoesOnAndItsCancelWithdrawsTheExit) {
    ProgramOnDesktop f;
    NoticesOnScreen messages;
    f.program.services.messages = &messages;
    SystemClock clock;  // the run pauses between its steps in real time
    f.program.services.clock = &clock;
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
    f.program.design = d;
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

}  // namespace
}  // namespace calyx::test
