// An exception that escapes a window's handler ends in one place: a "Program Error" box with
// its description, and the program goes on taking events.

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CalyxApplication.h"
#include "core/Fault.h"
#include "support/FakeUi.h"

namespace calyx {
namespace {

TEST(EscapedExceptions, AHandlerThatThrowsShowsProgramErrorAndTheProgramGoesOn) {
    auto *app = dynamic_cast<CalyxApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr) << "the tests run under the program's application object";
    test::ScriptedMessages messages;
    app->setMessages(&messages);

    QWidget window;
    auto *thrower = new QPushButton("Throw", &window);
    auto *counter = new QPushButton("Count", &window);
    counter->move(0, 40);
    int counted = 0;
    QObject::connect(counter, &QPushButton::clicked, [&] { ++counted; });
    window.show();

    struct Case {
        const char *what;
        std::function<void()> handler;
        std::string description;
    } cases[] = {
        {"a fault", [] { raise(FaultCode::Overflow); }, "Overflow"},
        {"memory that ran out", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"an index out of range", [] { (void)std::vector<int>().at(3); }, "Subscript out of range"},
        {"any other exception", [] { throw std::runtime_error("Broken link"); }, "Broken link"},
    };
    for (const auto &c : cases) {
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
    app->setMessages(nullptr);
}

}  // namespace
}  // namespace calyx
