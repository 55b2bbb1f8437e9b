#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "core/Program.h"
#include "platform/Twips.h"
#include "shell/Copyright.h"
#include "shell/MainMenu.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;

namespace {
// Program is handed the addresses of this object's own members, so a fixture must stay where it
// was built and outlive the windows made from it. The tests declare it first, which makes a local
// window go before it.
struct MenuFixture {
    test::TempFolder folder;
    Program program;
    test::ScriptedMessages messages;
    test::RecordingPrinter printer;
    // Starts empty, so a command that opens a window ends in the "not available yet" message
    // unless the test adds a maker first.
    WindowRegistry windows;

    MenuFixture() {
        // Files the window looks for, such as TEST.DAT and the cover documents, are sought in this
        // temporary folder, so a test sets them up by writing there.
        program.folder = folder.path();
        InitConstants(program.constants, program.defaults);
        // The owner's name goes in after InitConstants, so nothing that call sets can replace it;
        // the window captions expected below contain it.
        program.OwnerInfo(1) = "Quiet Offices Ltd";
        program.services.messages = &messages;
        program.services.printer = &printer;
    }
};

// findChild searches the whole widget tree and gives null when no label has that name. Callers use
// the result at once, so the name must match the window's object name exactly.
QLabel *label(QWidget &w, const char *name) { return w.findChild<QLabel *>(name); }
}  // namespace

TEST(MainMenuWindow, FirstShowingGivesCaptionMenusAndClientPrompt) {
    MenuFixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    // A child's isVisible() is true only once its window is shown too, so the status bar checks
    // below depend on this step.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // With no design title set, the caption ends in NONE. The two spaces before "Current File" are
    // part of the expected text.
    EXPECT_EQ(w.windowTitle().toStdString(), "ACOUSTICAL DESIGN BY Quiet Offices Ltd  Current File: NONE");
    QWidget *bar1 = w.findChild<QWidget *>("StatusBarCalyx1");
    QWidget *bar2 = w.findChild<QWidget *>("StatusBarCalyx2");
    ASSERT_TRUE(bar1 && bar2);
    EXPECT_TRUE(bar1->isVisible());
    EXPECT_FALSE(bar2->isVisible());
    EXPECT_EQ(label(w, "StatusBarCalyx1Panel1")->text().toStdString(),
              "You must enter client data before proceeding. Do Client Data.");
    // Without client data the items that save, design, measure, report or equalize stay grey,
    // while those that enter data, open a file or leave remain usable.
    for (const char *name : {"PickSaveFile", "PickSaveAs", "DoDesign", "DoMeasure", "DoReports", "DoSetTune"})
        EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    for (const char *name : {"PickClient", "PickNew", "PickGetFile", "PickExit", "DoInfo"})
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    // The leading space belongs to the caption and is compared as it stands.
    EXPECT_EQ(w.action("PickReceived")->text().toStdString(), " Office Received");
    for (int i = 0; i < kMainMenuItemCount; ++i)
        EXPECT_NE(w.action(kMainMenuItems[i]), nullptr) << kMainMenuItems[i];
}

TEST(MainMenuWindow, WorkflowStateDrivesTheMenusWhenItIsEnabledAgain) {
    MenuFixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A design window disables the main window, changes the steps and closes.
    w.setEnabled(false);
    // Nothing tells the window about these changes; it picks them up when it is enabled again. Qt
    // sends no change event when the enabled state stays the same, so the window has to be
    // disabled before this point.
    f.program.design.ModelingStep = 2;
    f.program.design.DesignTitle = "OFFICE1.DSG";
    f.program.design.NICStep = 1;
    w.setEnabled(true);
    EXPECT_EQ(w.windowTitle().toStdString(), "ACOUSTICAL DESIGN BY Quiet Offices Ltd  Current File: OFFICE1.DSG");
    // ModelingStep 2 reaches Sound Attenuation but not yet Sound Masking, and NICStep 1 separately
    // opens NIC Received.
    EXPECT_TRUE(w.action("PickAnalysis")->isEnabled());
    EXPECT_FALSE(w.action("PickTune")->isEnabled());
    EXPECT_TRUE(w.action("PickSTCReceive")->isEnabled());
    // This bar is hidden at the first showing and appears once there is progress to report.
    EXPECT_TRUE(w.findChild<QWidget *>("StatusBarCalyx2")->isVisible());
    EXPECT_EQ(label(w, "StatusBarCalyx2Panel2")->text().toStdString(),
              "FSTC source data entered. Do Measurements/STC Received.");

    // A working hall-wall position left over from the office window is not copied into the
    // design: the office window commits its own, and a design opened since would be spoilt.
    w.setEnabled(false);
    f.program.design.HallWall = 1;
    // The two positions differ, 100 against 150, so a copy from the working value would show in
    // the check.
    f.program.design.HallWallPosition = 100;
    f.program.temp.TempHallWallPosition = 150;
    w.setEnabled(true);
    EXPECT_EQ(f.program.design.HallWallPosition, 100);
}

TEST(MainMenuWindow, CommandsSetTheirFlagsAndSayWhenTheWindowIsNotThere) {
    MenuFixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The rows share one design record and run in order, so a row also states what earlier
    // commands left behind. The three PickSet rows expect -1 and 0 only because PickSTCReceive ran
    // just before them; they change EqualizeMode alone. Reordering the rows changes the expected
    // numbers.
    struct Case {
        const char *item;
        int nicMode, testSourceMode, equalizeMode;
    } cases[] = {
        {"PickTestSource", 0, -1, 0}, {"PickReceived", 0, 0, 0},      {"PickSTCSource", -1, -1, 0},
        {"PickSTCReceive", -1, 0, 0}, {"PickSetFixed", -1, 0, 3},    {"PickSetModel", -1, 0, 1},
        {"PickSetMeasurement", -1, 0, 2},
    };
    for (const auto &c : cases) {
        // Emptied for each row, so that the count of one below means one message for this command.
        f.messages.shown.clear();
        // No window is registered, yet the flags are still expected to change: they are set
        // whether or not a window can be opened.
        w.trigger(c.item);
        EXPECT_EQ(f.program.design.NICMode, c.nicMode) << c.item;
        EXPECT_EQ(f.program.design.TestSourceMode, c.testSourceMode) << c.item;
        EXPECT_EQ(f.program.design.EqualizeMode, c.equalizeMode) << c.item;
        ASSERT_EQ(f.messages.shown.size(), 1u) << c.item;
        EXPECT_NE(f.messages.shown[0].text.find("not available yet"), std::string::npos) << c.item;
    }
    // Starts from a value other than 0, so the 0 afterwards must come from the command.
    f.program.design.ModelSpectrumChoice = 7;
    w.trigger("PickDB");
    EXPECT_EQ(f.program.design.ModelSpectrumChoice, 0);
}

TEST(MainMenuWindow, RegisteredWindowOpensAtItsSizeWithStatusBarsHidden) {
    MenuFixture f;
    QWidget *made = nullptr;
    // The key is the window name from the command table, not the menu item's name; PickClient
    // leads to "Client". The maker keeps the pointer so the test can look at the widget the menu
    // opened.
    f.windows.add("Client", [&](Program &) {
        made = new QWidget;
        // The test holds only a plain pointer, so the widget has to delete itself when it is
        // closed at the end; the pointer must not be used after that.
        made->setAttribute(Qt::WA_DeleteOnClose);
        return made;
    });
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.trigger("PickClient");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isVisible());
    EXPECT_FALSE(w.findChild<QWidget *>("StatusBarCalyx1")->isVisible());
    EXPECT_FALSE(w.findChild<QWidget *>("StatusBarCalyx2")->isVisible());
    EXPECT_TRUE(f.messages.shown.empty());
    made->close();
}

TEST(MainMenuWindow, ExitDeletesTestFileAndTurnsThePrinterToPortrait) {
    MenuFixture f;
    f.folder.write("TEST.DAT", "left by someone");
    // Set to landscape first, so that portrait afterwards proves the exit changed it.
    f.printer.setOrientation(PageOrientation::Landscape);
    // Made with new because WA_DeleteOnClose lets Qt delete the window when it closes; a local
    // object would be destroyed twice. After the exit only the fixture is looked at, not the
    // window.
    auto *w = new MainMenu(f.program, f.windows);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->trigger("PickExit");
    EXPECT_FALSE(f.folder.exists("TEST.DAT"));
    EXPECT_EQ(f.printer.orientation(), PageOrientation::Portrait);
    EXPECT_TRUE(f.messages.shown.empty());
    // Without the file there is nothing to say either.
    auto *again = new MainMenu(f.program, f.windows);
    again->setAttribute(Qt::WA_DeleteOnClose);
    again->show();
    again->trigger("PickExit");
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(AgreementScreen, ListsTheBodyAndAcceptsWithEnter) {
    Copyright dialog;
    auto *combo = dialog.findChild<QComboBox *>("ComboCopy");
    ASSERT_NE(combo, nullptr);
    // The text has 40 lines; the first goes to the label LabAgree and the other 39 fill the list.
    EXPECT_EQ(combo->count(), 39);
    EXPECT_EQ(combo->currentIndex(), -1);
    AgreementLines lines;
    int16_t count = 0;
    Copyright::LoadText(count, lines);
    EXPECT_EQ(count, 40);
    EXPECT_EQ(dialog.findChild<QLabel *>("LabAgree")->text().toStdString(), lines(1));
    for (int i = 2; i <= 40; ++i) {
        EXPECT_LE(lines(i).size(), 93u) << i;
        EXPECT_EQ(combo->itemText(i - 2).toStdString(), lines(i));
    }
    // rfind with position 0 can match only at the start, so this asks whether the note begins with
    // the text; whatever follows is left open.
    EXPECT_EQ(dialog.findChild<QLabel *>("LabNote")->text().toStdString().rfind(
                  " If you plan to download from the LarsonDavis 824 make sure no other programs have control of "
                  "the COM port.   One such program is Microsoft ActiveSync. The program is more versatile if your "
                  "computer has Microsoft Word and Excel.\n",
                  0),
              0u);

    // exec() blocks until the dialog ends, so the key press is queued first and delivered once the
    // dialog's event loop runs.
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.exitChosen());
}

TEST(AgreementScreen, ExitAndTheCloseBoxBothEndTheProgram) {
    {
        Copyright dialog;
        QTimer::singleShot(0, [&] { dialog.findChild<QPushButton *>("CmdExit")->click(); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(dialog.exitChosen());
    }
    {
        // A fresh dialog, so the exit recorded by the first one cannot make this check pass.
        Copyright dialog;
        QTimer::singleShot(0, [&] { dialog.close(); });
        dialog.exec();
        EXPECT_TRUE(dialog.exitChosen());
    }
}

TEST(MainMenuWindow, MenuTreeNamesCaptionsAndOrder) {
    MenuFixture f;
    MainMenu w(f.program, f.windows);
    // Each menu with its items in order: name and caption; "" is the menu bar.
    struct Menu {
        const char *menu;
        std::vector<std::pair<const char *, const char *>> items;
    };
    // A submenu appears twice: as an item of its parent and as a row of its own. DoPrint, for
    // instance, closes the DoReports row and heads the last one. Names are compared with their
    // exact case, so spellings such as PIckPrtAll and Pickspectra must stay as they are.
    const std::vector<Menu> tree = {
        {"",
         {{"DoFile", "File"}, {"DoInfo", "Information"}, {"PickClient", "Client Data"},
          {"DoDesign", "MODELING"}, {"DoMeasure", "MEASUREMENTS"}, {"DoSetTune", "EQUALIZATION"},
          {"DoReports", "Reports"}}},
        {"DoFile",
         {{"PickNew", "New"}, {"PickGetFile", "Open"}, {"PickSaveFile", "Save"}, {"PickSaveAs", "SaveAs.."},
          {"PickDelFile", "Delete"}, {"PickCopy", "Copy"}, {"PickCompare", "Review"}, {"PickExit", "Exit"}}},
        {"DoInfo", {{"DoDatabase", "DataBases"}, {"DoDocs", "Documents"}}},
        {"DoDatabase",
         {{"PickDB", "Masking Spectra"}, {"PickGeneral", "Default Data"}, {"Pickspectra", "Default Spectra"},
          {"PickName", "Owner"}, {"DoDataPrint", "Print DataBases"}}},
        {"DoDataPrint",
         {{"PickDBAll", "All"}, {"PickDBGen", "Default Data"}, {"PickDBFurn", "Furniture"},
          {"PickDBCeil", "Ceiling"}, {"PickDBWall", "Walls"}, {"PickdBMask", "Masking Prices"},
          {"PickDBSpec", "Masking Spectra"}, {"PickdBDefault", "Default Spectra"}}},
        {"DoDocs", {{"PickNewCover", "Create New Cover Pages"}, {"PickUserManual", "User Manual"}}},
        {"DoDesign",
         {{"PickOffice", "Office Design"}, {"PickAnalysis", "Sound Attenuation"}, {"PickTune", "Sound Masking"},
          {"PickCost", "Benefit/Cost"}, {"PickPPriv", "Radius of Distraction"}, {"PickReDesign", "Improvement"},
          {"PickOptions", "Options"}}},
        {"DoMeasure",
         {{"PickTestSource", "Office Test Source"}, {"PickReceived", " Office Received"},
          {"PickMasking", "Office Masking"}, {"PickSTCSource", "NIC Test Source"},
          {"PickSTCReceive", "NIC Received"}}},
        {"DoSetTune",
         {{"PickSetFixed", "To Fixed Masking Spectrum"}, {"PickSetModel", "To Model Masking Spectrum"},
          {"PickSetMeasurement", "To Measured Masking Spectrum"}, {"PickPage", "Paging Spectrum"}}},
        {"DoReports",
         {{"PickCoverNew", "Modify Existing Cover Pages"}, {"PickCover", "Choose Cover Pages"},
          {"DoPrint", "Print"}}},
        {"DoPrint",
         {{"PIckPrtAll", "Complete Report"}, {"PickPrtCover", "Cover Pages Only"},
          {"PickPrtTech", "Technical Pages Only"}}},
    };
    int count = 0;
    for (const auto &menu : tree) {
        QList<QAction *> actions;
        if (menu.menu[0] == '\0') {
            actions = w.menuBar()->actions();
        } else {
            auto *m = w.findChild<QMenu *>(menu.menu);
            ASSERT_NE(m, nullptr) << menu.menu;
            actions = m->actions();
        }
        // actions() includes separators, so adding one to a menu would break this count. The test
        // stops here on a mismatch because the loop below indexes both lists together.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.items.size())) << menu.menu;
        for (size_t i = 0; i < menu.items.size(); ++i) {
            EXPECT_EQ(actions[static_cast<qsizetype>(i)]->objectName().toStdString(), menu.items[i].first)
                << menu.menu;
            EXPECT_EQ(actions[static_cast<qsizetype>(i)]->text().toStdString(), menu.items[i].second)
                << menu.items[i].first;
            ++count;
        }
    }
    // The rows add up to 54 items. Together with the null check on kMainMenuItems in the first
    // test, this keeps the name list and the tree in step.
    EXPECT_EQ(count, kMainMenuItemCount) << "every named item sits in the tree once";
}

TEST(WindowCommandTable, EveryCommandOpensItsWindowAtItsSize) {
    struct Row {
        const char *item, *caption, *window;
        int width, height;
    } rows[] = {
        {"PickClient", "Client Data", "Client", 6400, 5900},
        {"PickOffice", "Office Design", "Office", 11700, 8000},
        {"PickAnalysis", "Sound Attenuation", "Analysis", 9600, 7800},
        {"PickTune", "Sound Masking", "Tune", 9600, 7400},
        {"PickCost", "Benefit/Cost", "Cost", 9600, 6800},
        {"PickPPriv", "Radius of Distraction", "RadiusD", 7410, 8330},
        {"PickReDesign", "Improvement", "ReDesign", 9600, 7700},
        {"PickOptions", "Options", "Options", 9600, 7800},
        {"PickTestSource", "Office Test Source", "TuneAvg", 6300, 8400},
        {"PickReceived", " Office Received", "TuneAvg", 6400, 8300},
        {"PickMasking", "Office Masking", "TuneM", 9600, 7700},
        {"PickSTCSource", "NIC Test Source", "TuneAvg", 6400, 8400},
        {"PickSTCReceive", "NIC Received", "TuneAvg", 6400, 8400},
        {"PickSetFixed", "To Fixed Masking Spectrum", "Equalize", 8000, 8200},
        {"PickSetModel", "To Model Masking Spectrum", "Equalize", 8000, 8200},
        {"PickSetMeasurement", "To Measured Masking Spectrum", "Equalize", 8000, 8200},
        {"PickPage", "Paging Spectrum", "Page", 8200, 5625},
        {"PickDB", "Masking Spectra", "MaskDB", 9765, 6225},
        {"PickGeneral", "Default Data", "DefaultData", 7900, 7300},
        {"Pickspectra", "Default Spectra", "DefaultSpectra", 6900, 7050},
        {"PickName", "Owner", "OwnerData", 6000, 3600},
        {"PickCopy", "Copy", "CopyFile", 6200, 5300},
        {"PickCompare", "Review", "Review", 7380, 7265},
    };
    // Equal counts, with each row found by name below, mean a command added to the table without a
    // row here fails the test.
    EXPECT_EQ(kWindowCommandCount, static_cast<int>(std::size(rows)));
    for (const auto &r : rows) {
        const WindowCommand *c = findWindowCommand(r.item);
        ASSERT_NE(c, nullptr) << r.item;
        EXPECT_STREQ(c->caption, r.caption) << r.item;
        EXPECT_STREQ(c->window, r.window) << r.item;
        EXPECT_EQ(c->width, r.width) << r.item;
        EXPECT_EQ(c->height, r.height) << r.item;
        DesignRecord d;
        // 9 is a value none of the commands sets, so a field still at 9 afterwards was left alone.
        d.NICMode = d.TestSourceMode = d.EqualizeMode = d.ModelSpectrumChoice = 9;
        // Commands without flags have no function here, so it is tested before the call.
        if (c->setFlags) c->setFlags(d);
        // The four TuneAvg commands share one window and differ by these two flags, so both must
        // be set; other commands must touch neither.
        const bool measurement = std::string(r.window) == "TuneAvg";
        EXPECT_EQ(d.NICMode != 9, measurement) << r.item;
        EXPECT_EQ(d.TestSourceMode != 9, measurement) << r.item;
        EXPECT_EQ(d.EqualizeMode != 9, std::string(r.window) == "Equalize") << r.item;
        EXPECT_EQ(d.ModelSpectrumChoice != 9, std::string(r.item) == "PickDB") << r.item;
    }
}

TEST(MainMenuWindow, LogosCentredAtTheirTopsEachTimeTheWindowComesBack) {
    MenuFixture f;
    MainMenu w(f.program, f.windows);
    w.resize(800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *image1 = w.findChild<QLabel *>("Image1");
    auto *image2 = w.findChild<QLabel *>("Image2");
    ASSERT_TRUE(image1 && image2);
    // The width is read at each call, so the same check serves before and after the resize. At 15
    // twips to the pixel, Image1 would be 188 pixels wide, with its left edge at (800 - 188) / 2 =
    // 306 and later at (1000 - 188) / 2 = 406. The tops do not depend on the window's size.
    auto check = [&](const char *when) {
        EXPECT_EQ(image1->geometry(), QRect((w.width() - twipsToPixels(2820)) / 2, twipsToPixels(1000),
                                            twipsToPixels(2820), twipsToPixels(1410)))
            << when;
        EXPECT_EQ(image2->geometry(), QRect((w.width() - twipsToPixels(3800)) / 2, twipsToPixels(2500),
                                            twipsToPixels(3800), twipsToPixels(1410)))
            << when;
        EXPECT_TRUE(image1->isVisible() && image2->isVisible()) << when;
    };
    check("first showing");
    // A window opened from the menus hides the bars and disables the main window; meanwhile the
    // main window changes width. When it is enabled again the logos are centred anew, and the
    // status bars coming back do not move them.
    w.hideStatusBars();
    w.setEnabled(false);
    w.resize(1000, 700);
    f.program.design.ModelingStep = 1;
    w.setEnabled(true);
    // Lets pending layout and show events run, so the logos are checked after the bars have
    // returned.
    QApplication::processEvents();
    EXPECT_TRUE(w.findChild<QWidget *>("StatusBarCalyx1")->isVisible());
    check("enabled again");
}

TEST(MainMenuWindow, CoverListHoldsTheCoverDocumentsHidden) {
    MenuFixture f;
    // Three names match the cover pattern in differing case; Notes.doc fails on its stem and
    // Cover3.txt on its extension. They are written before the window is built, so they are there
    // whenever it reads the folder.
    for (const char *name : {"Cover2.doc", "COVER1.DOC", "Cover.doc", "Notes.doc", "Cover3.txt"})
        f.folder.write(name, "x");
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *list = w.findChild<QListWidget *>("CoverFile");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    // The order ignores case: by plain character codes COVER1.DOC would come first, since capital
    // O sorts before small o.
    EXPECT_EQ(names, (std::vector<std::string>{"Cover.doc", "COVER1.DOC", "Cover2.doc"}));
}

TEST(MainMenuWindow, StatusBarsShowAgainWhenAWindowAsks) {
    MenuFixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *bar1 = w.findChild<QWidget *>("StatusBarCalyx1");
    auto *bar2 = w.findChild<QWidget *>("StatusBarCalyx2");
    ASSERT_TRUE(bar1 && bar2);
    w.hideStatusBars();
    EXPECT_FALSE(bar1->isVisible());
    EXPECT_FALSE(bar2->isVisible());
    w.showStatusBars();  // as the import window does when it closes
    EXPECT_TRUE(bar1->isVisible());
    // The second bar is shown even though no design step has been taken, unlike at the first
    // showing: the call brings back both bars whatever the workflow state.
    EXPECT_TRUE(bar2->isVisible());
}
