// The Reports menu and the Print DataBases menu of the main window, run from their commands
// through the registered handlers and the seams.

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AppWindows.h"
#include "shell/MainMenu.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace {

struct MainWithReports : test::WindowFixture {
    std::unique_ptr<MainMenu> main;
    MainWithReports() {
        registerAllWindows(windows, program);
        program.design = test::analysedDesign(1);
        program.design.CarpetType = 2;
        program.design.ModelingStep = 8;
        main = std::make_unique<MainMenu>(program, windows);
        main->show();
        (void)QTest::qWaitForWindowExposed(main.get());
        program.design.ModelingStep = 8;  // the window's start puts the step to 0
    }
    ~MainWithReports() override {
        deleteWindows(main.get());
        main.reset();
    }
    int sheets() const {
        int n = 0;
        for (const auto &op : printer.ops) n += op.kind == test::PrintOp::NewPage;
        return n;
    }
};

}  // namespace

TEST(ReportCommands, ThePrintCommandsPrintMarkTheDesignAndShowTheStatus) {
    struct Case {
        const char *item;
        std::optional<std::string> copies;
        int sheets;
        bool opens;
        Integer step;
    } cases[] = {{"PIckPrtAll", std::string("1"), 6, true, 9},
                 {"PickPrtCover", std::string("1"), 2, true, 9},
                 {"PickPrtTech", std::string("1"), 4, false, 9},
                 {"PIckPrtAll", std::nullopt, 0, false, 8}};
    for (const Case &c : cases) {
        MainWithReports f;
        f.ui.messages.inputs = {c.copies};
        f.main->trigger(c.item);
        EXPECT_EQ(f.sheets(), c.sheets) << c.item;
        EXPECT_EQ(f.ui.documents.opened.size(), c.opens ? 1u : 0u) << c.item;
        EXPECT_EQ(f.program.design.ModelingStep, c.step) << c.item;
        // The menus and status bars follow the step.
        EXPECT_TRUE(f.main->findChild<QWidget *>("StatusBarCalyx1")->isVisible()) << c.item;
        if (c.step == 9)
            EXPECT_EQ(f.main->menuState().bar1Text, "Report printed. Do Equalize/To Model Spectrum.") << c.item;
    }
}

TEST(ReportCommands, TheCoverCommandsWorkThroughTheMainWindow) {
    MainWithReports f;
    auto *list = f.main->findChild<QListWidget *>("CoverFile");
    ASSERT_NE(list, nullptr);
    f.main->trigger("PickCover");
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->count(), 1);
    const auto cover = list->findItems("COVER.DOC", Qt::MatchExactly);
    ASSERT_EQ(cover.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(cover[0]).center());
    EXPECT_EQ(f.program.design.CoverDocument, f.folder.file("COVER.DOC"));

    f.main->trigger("PickCoverNew");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    f.main->trigger("PickNewCover");
    EXPECT_EQ(f.ui.documents.opened, (std::vector<std::string>{f.folder.file("COVER.DOC"), f.folder.file("COVER.DOC")}));
    EXPECT_EQ(f.ui.messages.count("When done editing, choose Save As in MSWord and create a name Coverxx.doc where xx "
                                  "is a number from 1 to 99",
                                  "IMPORTANT NOTE"),
              1);
}
