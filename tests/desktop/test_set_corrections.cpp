// Set Corrections minimises the main window on purpose and leaves the equalization window's
// narrow column on screen beside the unit, with the keyboard; Done brings the main window back.

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop/DesktopRig.h"

namespace calyx::test {
namespace {

using desktop::waitFor;
using desktop::windowOf;
using desktop::WmState;

// A masking target of the usual shape, at a level.
BandSpectrum targetAt(float level) {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = b <= 27 ? level : level - 1.5f * static_cast<float>(b - 27);
    return s;
}

TEST_F(DesktopTest, SetCorrectionsLeavesTheColumnOnScreenWithTheKeyboardUntilDone) {
    ProgramOnDesktop f;
    DesignRecord &d = f.program.design;
    d.ClientInfo(1) = "QUIET OFFICES";
    d.DesignTitle = "ROOM.DSG";
    d.DesignPath = f.folder.file("ROOM.DSG");
    d.ModelMasking = targetAt(48);
    d.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        d.MaskTest(1)(b) = targetAt(44)(b);
        d.MaskTest(2)(b) = targetAt(46)(b);
    }
    f.main->trigger("PickSetModel");
    QWidget *column = openWindow("Equalize");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(f.waitUntilAtWork(column));
    for (const char *button : {"CmdCalc", "CmdMatch", "CmdEQSet"}) {
        auto *b = column->findChild<QPushButton *>(button);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    const xcb_window_t main = windowOf(f.main.get()), columnId = windowOf(column);

    EXPECT_TRUE(waitFor([&] { return f.x.wmState(main) == WmState::Iconic && !f.x.viewable(main); }))
        << "the main window minimised";
    EXPECT_TRUE(f.waitUntilAtWork(column)) << "the column on screen, with the keyboard";
    EXPECT_TRUE(f.x.onScreen(columnId));
    EXPECT_NE(f.x.wmState(columnId), WmState::Iconic);

    // A click on Done, on the screen: the column goes and the main window comes back.
    f.ui.messages.answers = {MsgAnswer::No};
    auto *done = column->findChild<QPushButton *>("CmdDone");
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(f.clickOn(done));
    EXPECT_TRUE(waitFor([&] { return f.x.onScreen(main); })) << "the main window back";
    EXPECT_TRUE(waitFor([] { return openWindow("Equalize") == nullptr; })) << "the column closed";
}

}  // namespace
}  // namespace calyx::test
