// Pictures of the design-change windows on an analysed open-plan design: the what-if options
// before and after the wall panel option, and the improvement window before and after a run
// with one configuration chosen.

#include <QApplication>
#include <gtest/gtest.h>

#include "Shots.h"
#include "improvement/ImprovementFixture.h"
#include "improvement/ImprovementWindows.h"
#include "improvement/Options.h"
#include "improvement/ReDesign.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::improvement {
namespace {

using shots::save;

// The design of the office type as the window finds it, the window opened by its command.
template <typename W>
W *openOn(WindowFixture &f, const char *name, int height, const char *title = nullptr) {
    EXPECT_TRUE(buildAnalysedDesign(f.program, 2));
    f.program.design.ClientInfo(1) = "Harbor Legal";
    if (title) f.program.design.DesignTitle = title;
    registerImprovementWindows(f.windows, f.program);
    return f.openRegistered<W>(name, 9600, height);
}

TEST(ImprovementWindows, Options) {
    WindowFixture f;
    Options *w = openOn<Options>(f, "Options", 7800, "HARBOR.DSG");
    ASSERT_NE(w, nullptr);
    save(w, "options-list.png");
    w->go(5);
    w->clickBox(4);
    QApplication::processEvents();
    save(w, "options-results.png");
}

TEST(ImprovementWindows, ReDesign) {
    WindowFixture f;
    ReDesign *w = openOn<ReDesign>(f, "ReDesign", 7700);
    ASSERT_NE(w, nullptr);
    save(w, "redesign-start.png");
    w->redesign();
    w->clickBox(3);
    QApplication::processEvents();
    save(w, "redesign-run.png");
}

}  // namespace
}  // namespace calyx::test::improvement
