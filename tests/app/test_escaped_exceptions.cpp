// An exception that escapes a window's handler ends in one place: a "Program Error" box with
// its description, and the program goes on taking events. A close whose handler failed leaves
// its window open; without the message boxes the fault is written to standard error.

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "app/CalyxApplication.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "shell/MainMenu.h"
#include "support/FakeUi.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx {
namespace {

// These tests make handlers of live Qt windows fail, by a click, a timer or a close request, and
// then check what the user would be told and that the window is still there. The application
// object is one for the whole process, so a test hands it a scripted message object, lets Qt
// deliver the event, and reads the boxes collected in `shown`. Null goes back in before that
// object is destroyed: by hand in the first test, through GuardedBy in the others. The close tests
// run each failure through both QWidget::close() and the platform window.
TEST(EscapedExceptions, AHandlerThatThrowsShowsProgramErrorAndTheProgramGoesOn) {
    auto *app = dynamic_cast<CalyxApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr) << "the tests run under the program's application object";
    test::ScriptedMessages messages;
    app->setMessages(&messages);

    QWidget window;
    auto *thrower = new QPushButton("Throw", &window);
    auto *counter = new QPushButton("Count", &window);
    // Child widgets without a layout start at the window's top left corner, so the second button
    // moves down to clear the first.
    counter->move(0, 40);
    int counted = 0;
    QObject::connect(counter, &QPushButton::clicked, [&] { ++counted; });
    window.show();

    struct Case {
        const char *what;
        std::function<void()> handler;
        // The exact text of the box: a standard exception gets the program's own words, and the
        // runtime_error its what() text.
        std::string description;
    } cases[] = {
        {"a fault", [] { raise(FaultCode::Overflow); }, "Overflow"},
        {"memory that ran out", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"an index out of range", [] { (void)std::vector<int>().at(3); }, "Subscript out of range"},
        {"any other exception", [] { throw std::runtime_error("Broken link"); }, "Broken link"},
    };
    for (const auto &c : cases) {
        // Connected for one case only. If the first handler stayed connected, it would run first
        // in the second case too, and its Overflow would leave the signal before the bad_alloc
        // handler was reached.
        const auto connection = QObject::connect(thrower, &QPushButton::clicked, c.handler);
        messages.shown.clear();
        QTest::mouseClick(thrower, Qt::LeftButton);
        QObject::disconnect(connection);
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].text, c.description) << c.what;
        EXPECT_EQ(messages.shown[0].title, "Program Error") << c.what;
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical) << c.what;

        // The program goes on: the window takes clicks and timers still fire.
        const int before = counted;
        QTest::mouseClick(counter, Qt::LeftButton);
        EXPECT_EQ(counted, before + 1) << c.what;
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(fired) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
    }

    // A handler that throws from a timer, outside any click, ends in the same place.
    messages.shown.clear();
    QTimer::singleShot(0, [] { raise(FaultCode::DivisionByZero); });
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Division by zero");
    // `messages` is a local of this test, so the application must let go of it here.
    app->setMessages(nullptr);
}

// A window whose close handler fails.
class FailingCloseWindow : public QWidget {
protected:
    // Qt hands over a close event already accepted and the throw leaves it so; the window stays
    // open only if the application refuses the close. The `calyx::` is needed because
    // QWidget::raise() would otherwise hide the function.
    void closeEvent(QCloseEvent *) override { calyx::raise(FaultCode::Overflow); }
};

// A save chooser that fails when it is asked for a name.
class FailingSaveChooser : public test::ScriptedFileChooser {
public:
    // Reached when a save has to ask for a file name, as in the last case below.
    std::optional<std::string> saveFile(const std::string &, const std::string &, const std::string &,
                                        const std::vector<FileFilter> &) override {
        throw std::bad_alloc();
    }
};

// The application's message boxes for the length of a test.
struct GuardedBy {
    CalyxApplication *app;
    // Under another kind of application object the cast gives null, and both constructor and
    // destructor then do nothing.
    GuardedBy(Messages *messages) : app(dynamic_cast<CalyxApplication *>(QCoreApplication::instance())) {
        if (app) app->setMessages(messages);
    }
    // Puts back null, not the messages set before, so these guards do not nest.
    ~GuardedBy() {
        if (app) app->setMessages(nullptr);
    }
};

TEST(EscapedExceptions, ACloseHandlerThatFailsLeavesItsWindowOpen) {
    enum class Closing { ByCall, ByPlatformWindow };
    struct Case {
        const char *what;
        bool mainWindow;
        std::function<void(test::WindowFixture &)> prepare;  // for the main window
        std::vector<MsgAnswer> answers;
        // The texts of the boxes in order. An empty string stands for the "was not saved" text,
        // which holds the temporary folder's path and so is built at run time.
        std::vector<std::string> wantShown;
    };
    // Gives the design a path and a good file on disk. The path is set after the assignment, which
    // overwrites the whole record.
    const auto openDesign = [](test::WindowFixture &f) {
        DesignRecord &d = f.program.design;
        d = test::analysedDesign(1);
        d.DesignPath = f.folder.file("OFFICE.DSG");
        std::string title;
        ASSERT_TRUE(SaveDesignFile(f.program, d.DesignPath, title));
        d.DesignTitle = title;
    };
    const Case cases[] = {
        {"another window", false, nullptr, {}, {"Overflow"}},
        {"the main window with a design that cannot be written", true,
         [openDesign](test::WindowFixture &f) {
             openDesign(f);
             // Set after the good save, so the design differs from its file: the exit asks, Yes
             // starts the save, and that save fails on the value.
             f.program.design.ModelAIGoal = std::numeric_limits<float>::quiet_NaN();
         },
         {MsgAnswer::Yes},
         {"Save changes to the design before exiting?", ""}},
        {"the main window whose save fails on the way", true,
         [](test::WindowFixture &f) {
             // The design counts as saved and is then changed, so the exit asks. No file is set up
             // here, and the Yes leads to FailingSaveChooser.
             noteDesignOnFile(f.program);
             f.program.design.ClientInfo(1) = "UNSAVED CLIENT";
         },
         {MsgAnswer::Yes},
         {"Save changes to the design before exiting?", "Out of memory"}},
    };
    for (const Case &c : cases) {
        // Each pair gets a fresh fixture: three cases by two ways of closing make six runs.
        for (Closing closing : {Closing::ByCall, Closing::ByPlatformWindow}) {
            test::WindowFixture f;
            FailingSaveChooser chooser;
            f.program.services.files = &chooser;
            // Declared after the fixture and so destroyed before it, while the messages it points
            // to still exist.
            GuardedBy guard(&f.ui.messages);
            std::unique_ptr<QWidget> window;
            if (c.mainWindow) {
                registerAllWindows(f.windows, f.program);
                window = std::make_unique<MainMenu>(f.program, f.windows);
                c.prepare(f);
            } else {
                window = std::make_unique<FailingCloseWindow>();
            }
            // show() also creates the platform window that windowHandle() returns below.
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << c.what;
            // Copied after `prepare`, so the comparison covers only what the failed close did.
            const DesignRecord before = f.program.design;
            f.ui.messages.answers.assign(c.answers.begin(), c.answers.end());

            if (closing == Closing::ByCall) EXPECT_FALSE(window->close()) << c.what;
            else window->windowHandle()->close();
            // Runs whatever the close left queued, so a late extra box would be counted too.
            QCoreApplication::processEvents();

            EXPECT_TRUE(window->isVisible()) << c.what;
            ASSERT_EQ(f.ui.messages.shown.size(), c.wantShown.size()) << c.what;
            for (std::size_t i = 0; i < c.wantShown.size(); ++i) {
                // The save of a design that cannot be written says so in its own words.
                const std::string notSaved =
                    "Overflow occurred. File " + f.program.design.DesignPath + " was not saved.";
                const std::string want = c.wantShown[i].empty() ? notSaved : c.wantShown[i];
                EXPECT_EQ(f.ui.messages.shown[i].text, want) << c.what << " #" << i;
            }
            // The unwritable design is left out, as its last box comes from the save itself.
            if (!c.mainWindow || c.wantShown.back() == "Out of memory") {
                EXPECT_EQ(f.ui.messages.shown.back().title, "Program Error") << c.what;
            }
            // The design is as it was (a value that is not finite included).
            const DesignRecord &now = f.program.design;
            EXPECT_EQ(now.ClientInfo(1), before.ClientInfo(1)) << c.what;
            EXPECT_EQ(now.DesignPath, before.DesignPath) << c.what;
            // NaN never equals itself, so for the unwritable design the isnan half decides.
            EXPECT_TRUE(now.ModelAIGoal == before.ModelAIGoal ||
                        (std::isnan(now.ModelAIGoal) && std::isnan(before.ModelAIGoal)))
                << c.what;
            if (c.mainWindow) test::WindowFixture::deleteWindows(window.get());
        }
    }
}

TEST(EscapedExceptions, AFaultBeforeTheMessageBoxesExistIsWrittenToStandardError) {
    GuardedBy guard(nullptr);
    FailingCloseWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Started once the window is up, so output from showing it is not captured.
    testing::internal::CaptureStderr();
    QTimer::singleShot(0, [] { raise(FaultCode::DivisionByZero); });
    QCoreApplication::processEvents();
    const bool closed = window.close();
    // One capture holds both faults, the timer's and the close's. Each is searched for, as other
    // output may share the stream.
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Program Error: Division by zero"), std::string::npos) << written;
    EXPECT_NE(written.find("Program Error: Overflow"), std::string::npos) << written;
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace calyx
