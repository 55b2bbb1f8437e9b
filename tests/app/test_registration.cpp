// Every command of the main window either works (a registered window or a handler) or is on
// the one not-yet list, and a listed command still says it is not available yet.

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/AppWindows.h"
#include "app/NotYet.h"
#include "shell/MainMenu.h"
#include "shell/MenuModel.h"
#include "shell/WindowCommands.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace {

// Checks the command tables against what registration really provides, in both directions. Each
// test builds its own AllWindows, whose constructor registers the windows, and then asks works()
// and notYet() about the entries. The first two tests together put every non-menu entry of the
// main menu in exactly one group, working or listed; the third triggers the listed ones and reads
// the message recorded by the fixture.
bool notYet(const std::string &item) {
    return std::find(std::begin(kNotYetCommands), std::end(kNotYetCommands), item) != std::end(kNotYetCommands);
}

struct AllWindows : test::WindowFixture {
    AllWindows() : WindowFixture(Data::DefaultsOnly) { registerAllWindows(windows, program); }
    // Whether a menu item does something today.
    bool works(const std::string &item) const {
        // PickExit counts as working by name alone, with no lookup in windows, so putting it on
        // the not-yet list would fail the second test.
        if (item == "PickExit" || windows.hasHandler(item)) return true;
        const WindowCommand *command = findWindowCommand(item);
        return command && windows.has(command->window);
    }
};

}  // namespace

TEST(WindowRegistration, EveryCommandWorksOrIsOnTheNotYetList) {
    AllWindows f;
    for (int i = 0; i < kWindowCommandCount; ++i) {
        const WindowCommand &c = kWindowCommands[i];
        // Stricter than works(): a handler alone does not satisfy this, the window itself must be
        // registered or the item listed.
        EXPECT_TRUE(f.windows.has(c.window) || notYet(c.item)) << c.item << " opens " << c.window;
    }
    for (const MenuEntry &e : kMainMenuTree) {
        if (e.isMenu) continue;
        EXPECT_TRUE(f.works(e.name) || notYet(e.name)) << e.name << " (" << e.caption << ")";
    }
}

TEST(WindowRegistration, TheNotYetListNamesOnlyMenuCommandsThatDoNothingYet) {
    AllWindows f;
    std::set<std::string> seen;
    for (std::string_view listed : kNotYetCommands) {
        const std::string item(listed);
        EXPECT_TRUE(seen.insert(item).second) << item << " is listed twice";
        EXPECT_TRUE(std::any_of(std::begin(kMainMenuTree), std::end(kMainMenuTree),
                                [&](const MenuEntry &e) { return !e.isMenu && item == e.name; }))
            << item << " is no menu command";
        // Registering a window or handler for a listed item fails here until its entry is removed
        // from kNotYetCommands.
        EXPECT_FALSE(f.works(item)) << item << " works now: take it off the not-yet list";
    }
}

TEST(WindowRegistration, ACommandOnTheNotYetListSaysSoAndOpensNothing) {
    AllWindows f;
    MainMenu main(f.program, f.windows);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Counted once the main menu is showing, so that its own window is not taken for one a command
    // opened.
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    for (std::string_view listed : kNotYetCommands) {
        const std::string item(listed);
        // Emptied for each item, so the single message expected below can only come from this
        // trigger.
        f.ui.messages.shown.clear();
        main.trigger(item);
        ASSERT_EQ(f.ui.messages.shown.size(), 1u) << item;
        const std::string &text = f.ui.messages.shown[0].text;
        if (const WindowCommand *c = findWindowCommand(item))
            EXPECT_EQ(text, windowNotAvailableText(*c)) << item;
        else
            EXPECT_EQ(text, "This command is not available yet in this version of Calyx.") << item;
    }
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
}
