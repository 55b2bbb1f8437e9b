// The close box of the grey main window, as the window manager works it: its close command
// reaches the program, which closes the other windows first, each with its own question, and
// only then offers the design for saving.

#include <QPointer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DesignFile.h"
#include "desktop/DesktopRig.h"

namespace calyx::test {
namespace {

using desktop::waitFor;
using desktop::windowOf;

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

}  // namespace
}  // namespace calyx::test
