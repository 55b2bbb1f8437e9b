// The Qt forms of the message and clock seams, offscreen: a box shows its exact title and
// text with the icon and buttons asked for, and hands back the button the user pressed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/QtMessages.h"
#include "platform/ShowForm.h"
#include "platform/SystemClock.h"
#include "support/FakeUi.h"

using namespace calyx;

namespace {

// Runs `act` on the first modal dialog that appears (polling, bounded to five seconds).
void whenModalAppears(std::function<void(QWidget *)> act) {
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && clock->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (w) act(w);
    });
    timer->start(10);
}

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

}  // namespace

TEST(QtMessages, BoxShowsExactTextTitleIconButtonsAndReturnsTheAnswer) {
    struct Case {
        const char *what;
        std::string text, title;
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButton press;  // NoButton: the Escape key
        QString wantTitle;
        QMessageBox::Icon wantIcon;
        QMessageBox::StandardButtons wantButtons;
        MsgAnswer wantAnswer;
    } cases[] = {
        {"critical ok", "Overflow occurred in Module SaveDefaultData.", "File Error", MsgButtons::Ok,
         MsgIcon::Critical, QMessageBox::Ok, "File Error", QMessageBox::Critical, QMessageBox::Ok, MsgAnswer::Ok},
        {"empty title", "Default data could not be reinstalled.  The default file was not found.", "",
         MsgButtons::Ok, MsgIcon::Exclamation, QMessageBox::Ok, "Calyx", QMessageBox::Warning,
         QMessageBox::Ok, MsgAnswer::Ok},
        {"question answered no", "Save results to OFFICE1.DSG?", "Save", MsgButtons::YesNoCancel,
         MsgIcon::Question, QMessageBox::No, "Save", QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, MsgAnswer::No},
        {"escape on yes/no", "Leave without saving?", "Calyx", MsgButtons::YesNo, MsgIcon::None,
         QMessageBox::NoButton, "Calyx", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, MsgAnswer::No},
        {"retry", "Printer not ready", "Print Error", MsgButtons::RetryCancel, MsgIcon::Information,
         QMessageBox::Retry, "Print Error", QMessageBox::Information, QMessageBox::Retry | QMessageBox::Cancel,
         MsgAnswer::Retry},
        {"escape on ok/cancel", "Continue?", "", MsgButtons::OkCancel, MsgIcon::Question, QMessageBox::NoButton,
         "Calyx", QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, MsgAnswer::Cancel},
    };
    for (const Case &c : cases) {
        Seen seen;
        bool appeared = false;
        whenModalAppears([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                w->close();
                return;
            }
            appeared = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.defaultButton = box->standardButton(box->defaultButton());
            if (c.press == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(c.press)->click();
            }
        });
        QtMessages messages;
        const MsgAnswer answer = messages.show(c.text, c.buttons, c.icon, c.title);
        ASSERT_TRUE(appeared) << c.what;
        EXPECT_EQ(seen.title, c.wantTitle) << c.what;
        EXPECT_EQ(seen.text.toStdString(), c.text) << c.what;
        EXPECT_EQ(seen.icon, c.wantIcon) << c.what;
        EXPECT_EQ(seen.buttons, c.wantButtons) << c.what;
        EXPECT_NE(seen.defaultButton, QMessageBox::NoButton) << c.what;
        EXPECT_EQ(answer, c.wantAnswer) << c.what;
    }
}

namespace {

QMessageBox *shownBoxWithText(const QString &text) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && box->text() == text) return box;
    return nullptr;
}

}  // namespace

// A notice returns at once and holds nothing up: no modal box, and work that goes on meanwhile
// goes on (a disabled window elsewhere does not disable it). The user's answer comes once,
// later: the button pressed, or for Escape and the box's close box what Escape gives; a notice
// taken down by its handle answers nothing.
TEST(QtMessages, ANoticeHoldsNothingUpAndAnswersOnceLater) {
    struct Case {
        const char *what;
        std::function<void(QMessageBox *)> user;  // null: the handle goes, nobody answers
        std::vector<MsgAnswer> wantAnswers;
    } cases[] = {
        {"OK", [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); }, {MsgAnswer::Ok}},
        {"Cancel", [](QMessageBox *box) { box->button(QMessageBox::Cancel)->click(); }, {MsgAnswer::Cancel}},
        {"Escape", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); }, {MsgAnswer::Cancel}},
        {"its close box", [](QMessageBox *box) { box->close(); }, {MsgAnswer::Cancel}},
        {"taken down", nullptr, {}},
    };
    const QString text = QStringLiteral("Calyx exits when the run in the window \"Paging Spectrum\" has ended.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget disabledMain;
        disabledMain.resize(300, 200);
        disabledMain.show();
        disabledMain.setEnabled(false);
        QtMessages messages(&disabledMain);
        std::vector<MsgAnswer> answers;
        std::unique_ptr<Notice> notice =
            messages.notify(text.toStdString(), MsgButtons::OkCancel, MsgIcon::Information, "Exit",
                            [&answers](MsgAnswer a) { answers.push_back(a); });
        ASSERT_TRUE(notice);
        QMessageBox *box = shownBoxWithText(text);
        ASSERT_NE(box, nullptr) << "the notice is up when the call returns";
        EXPECT_TRUE(notice->shown());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(box->windowModality(), Qt::NonModal);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->windowTitle(), "Exit");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);

        // Work goes on meanwhile; nothing is answered by it.
        int ticks = 0;
        QTimer work;
        QObject::connect(&work, &QTimer::timeout, [&ticks] { ++ticks; });
        work.start(0);
        EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 3; }, 5000));
        EXPECT_TRUE(answers.empty());

        if (c.user) {
            c.user(box);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 5000));
            EXPECT_FALSE(notice->shown());
        } else {
            notice.reset();
            EXPECT_EQ(shownBoxWithText(text), nullptr);
        }
        QCoreApplication::processEvents();
        notice.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, c.wantAnswers);
    }
}

// A notice stands in front of the window it is about, centred over it: the window its boxes
// belong to (which need not be the active one), else the active window. It is on screen and
// painted when the call returns, as the program may handle no events for a while after.
TEST(QtMessages, ANoticeStandsOverTheWindowItIsAboutDrawnAsTheCallReturns) {
    QWidget active, about;
    active.setGeometry(40, 40, 300, 200);
    about.setGeometry(500, 300, 400, 300);
    about.show();
    active.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    struct Case {
        const char *what;
        QWidget *belongsTo;  // null: none named
        QWidget *wantOver;
    } cases[] = {
        {"the window named", &about, &about},
        {"the active window", nullptr, &active},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        active.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
        const QString text = QStringLiteral("Calyx exits when the run in the window \"%1\" has ended.").arg(c.what);
        // The box's texts and buttons painted, from its first show on.
        struct Paints : QObject {
            std::vector<const QObject *> painted;
            bool eventFilter(QObject *watched, QEvent *event) override {
                if (event->type() == QEvent::Paint) painted.push_back(watched);
                return false;
            }
        } paints;
        qApp->installEventFilter(&paints);
        QtMessages messages;
        std::unique_ptr<Notice> notice;
        {
            std::unique_ptr<BoxesBelongTo> belongs;
            if (c.belongsTo) belongs = std::make_unique<BoxesBelongTo>(c.belongsTo);
            notice = messages.notify(text.toStdString(), MsgButtons::OkCancel, MsgIcon::Information, "Exit", {});
        }
        qApp->removeEventFilter(&paints);
        QMessageBox *box = shownBoxWithText(text);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->windowHandle(), nullptr);
        EXPECT_EQ(box->windowHandle()->transientParent(), c.wantOver->windowHandle());
        EXPECT_TRUE(c.wantOver->geometry().contains(box->geometry().center()));
        EXPECT_TRUE(box->windowHandle()->isExposed());
        const auto painted = [&paints](const QObject *o) {
            return std::find(paints.painted.begin(), paints.painted.end(), o) != paints.painted.end();
        };
        for (QAbstractButton *button : box->buttons()) EXPECT_TRUE(painted(button));
        bool textPainted = false;
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == text) textPainted = painted(label);
        EXPECT_TRUE(textPainted);
        EXPECT_EQ(box->focusWidget(), box->defaultButton());
        notice.reset();
    }
}

TEST(QtMessages, InputBoxReturnsTheTextOrNothingWhenCancelled) {
    for (bool accept : {true, false}) {
        QString title, label, initial;
        whenModalAppears([&](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            if (!dialog) {
                w->close();
                return;
            }
            title = dialog->windowTitle();
            label = dialog->labelText();
            initial = dialog->textValue();
            dialog->setTextValue("OFFICE2");
            if (accept) dialog->accept();
            else dialog->reject();
        });
        QtMessages messages;
        const auto got = messages.input("Enter the file name:", "", "OFFICE1");
        EXPECT_EQ(title, "Calyx");
        EXPECT_EQ(label, "Enter the file name:");
        EXPECT_EQ(initial, "OFFICE1");
        if (accept) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, "OFFICE2");
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

// A wait lasts at least the seconds asked; its upper bound is a guard against a hang (seconds
// taken as milliseconds), not a speed figure.
TEST(SystemClock, WaitsAtLeastTheSecondsAskedAndNeverHangs) {
    SystemClock clock;
    const double now = clock.secondsSinceMidnight();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 86400.0);
    const auto start = std::chrono::steady_clock::now();
    clock.wait(0.05);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(took.count(), 50);
    EXPECT_LT(took.count(), 5050);
}

// A wait of no time, or of less than none, returns at once: it waits for no tick of the
// clock, no default length, nothing. A loaded machine may hold any one call up for a while,
// but not each of several alike, so the quickest of a few tries tells a call that waits from
// one that does not; a tenth of a second is far beyond what a call that returns at once takes
// even there.
TEST(SystemClock, AWaitOfNoTimeReturnsAtOnce) {
    SystemClock clock;
    using Ms = std::chrono::duration<double, std::milli>;
    constexpr int kTries = 5;
    constexpr double kAtOnceMs = 100;
    for (const double seconds : {0.0, -1.0, -0.0, -1e300}) {
        Ms quickest = Ms::max();
        for (int i = 0; i < kTries; ++i) {
            const auto start = std::chrono::steady_clock::now();
            clock.wait(seconds);
            quickest = std::min<Ms>(quickest, std::chrono::steady_clock::now() - start);
        }
        EXPECT_LT(quickest.count(), kAtOnceMs) << seconds << " s: the quickest of " << kTries << " tries";
    }
}

TEST(FakeClock, AdvancesOnlyWhenToldAndWrapsAtMidnight) {
    calyx::test::FakeClock clock;
    clock.now = 86399.5;
    clock.wait(1.0);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 0.5);
    clock.wait(0);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 0.5);
    ASSERT_EQ(clock.waits.size(), 2u);
    EXPECT_EQ(clock.waits[0], 1.0);
}

TEST(ScriptedMessages, RecordsEveryBoxAndGivesScriptedThenDefaultAnswers) {
    calyx::test::ScriptedMessages m;
    m.answers = {MsgAnswer::No};
    m.defaultAnswer = MsgAnswer::Yes;
    EXPECT_EQ(m.show("first?", MsgButtons::YesNo, MsgIcon::Question, "One"), MsgAnswer::No);
    EXPECT_EQ(m.show("second?", MsgButtons::YesNo, MsgIcon::Question, "Two"), MsgAnswer::Yes);
    m.critical("bad", "File Error");
    ASSERT_EQ(m.shown.size(), 3u);
    EXPECT_EQ(m.shown[2].icon, MsgIcon::Critical);
    EXPECT_EQ(m.count("bad", "File Error"), 1);
    m.inputs = {std::nullopt};
    EXPECT_FALSE(m.input("Name:", "", "A").has_value());
    EXPECT_EQ(m.input("Name:", "", "B"), std::optional<std::string>("B"));
}

// A box stays in front of the window that asked: the window being shown while its first steps
// ask (it is not active yet), else the active window.
TEST(QtMessages, BoxStaysInFrontOfTheWindowThatAsks) {
    QWidget active;
    active.setObjectName("Active");
    active.resize(300, 200);
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));

    QWidget *boxParent = nullptr;
    auto answerAndNoteParent = [&boxParent] {
        whenModalAppears([&boxParent](QWidget *w) {
            boxParent = w->parentWidget();
            if (auto *box = qobject_cast<QMessageBox *>(w)) box->button(QMessageBox::Ok)->click();
            else w->close();
        });
    };

    // Asked from a window's first steps while it is being shown: the new window.
    struct Asking : QWidget {
        void showEvent(QShowEvent *) override {
            QtMessages messages;
            messages.show("Were measurements made here?", MsgButtons::Ok, MsgIcon::None, "");
        }
    } asking;
    asking.setObjectName("Asking");
    answerAndNoteParent();
    ShowFormAt(&asking, 3000, 3000);
    EXPECT_EQ(boxParent, &asking);

    // Asked at any other time: the active window.
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    boxParent = nullptr;
    answerAndNoteParent();
    QtMessages messages;
    messages.show("Saved.", MsgButtons::Ok, MsgIcon::None, "");
    EXPECT_EQ(boxParent, &active);
}
