#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/Program.h"
#include "shell/Copyright.h"
#include "shell/MainMenu.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;

namespace {
struct Fixture {
    test::TempFolder folder;
    Program program;
    test::ScriptedMessages messages;
    test::RecordingPrinter printer;
    WindowRegistry windows;

    Fixture() {
        program.folder = folder.path();
        InitConstants(program.constants, program.defaults);
        program.OwnerInfo(1) = "Quiet Offices Ltd";
        program.services.messages = &messages;
        program.services.printer = &printer;
    }
};

QLabel *label(QWidget &w, const char *name) { return w.findChild<QLabel *>(name); }
}  // namespace

TEST(MainMenuWindow, FirstShowingGivesCaptionMenusAndClientPrompt) {
    Fixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle().toStdString(), "ACOUSTICAL DESIGN BY Quiet Offices Ltd  Current File: NONE");
    QWidget *bar1 = w.findChild<QWidget *>("StatusBarCalyx1");
    QWidget *bar2 = w.findChild<QWidget *>("StatusBarCalyx2");
    ASSERT_TRUE(bar1 && bar2);
    EXPECT_TRUE(bar1->isVisible());
    EXPECT_FALSE(bar2->isVisible());
    EXPECT_EQ(label(w, "StatusBarCalyx1Panel1")->text().toStdString(),
              "You must enter client data before proceeding. Do Client Data.");
    for (const char *name : {"PickSaveFile", "PickSaveAs", "DoDesign", "DoMeasure", "DoReports", "DoSetTune"})
        EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    for (const char *name : {"PickClient", "PickNew", "PickGetFile", "PickExit", "DoInfo"})
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    EXPECT_EQ(w.action("PickReceived")->text().toStdString(), " Office Received");
    for (int i = 0; i < kMainMenuItemCount; ++i)
        EXPECT_NE(w.action(kMainMenuItems[i]), nullptr) << kMainMenuItems[i];
}

TEST(MainMenuWindow, WorkflowStateDrivesTheMenusWhenItIsEnabledAgain) {
    Fixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A design window disables the main window, changes the steps and closes.
    w.setEnabled(false);
    f.program.design.ModelingStep = 2;
    f.program.design.DesignTitle = "OFFICE1.DSG";
    f.program.design.NICStep = 1;
    w.setEnabled(true);
    EXPECT_EQ(w.windowTitle().toStdString(), "ACOUSTICAL DESIGN BY Quiet Offices Ltd  Current File: OFFICE1.DSG");
    EXPECT_TRUE(w.action("PickAnalysis")->isEnabled());
    EXPECT_FALSE(w.action("PickTune")->isEnabled());
    EXPECT_TRUE(w.action("PickSTCReceive")->isEnabled());
    EXPECT_TRUE(w.findChild<QWidget *>("StatusBarCalyx2")->isVisible());
    EXPECT_EQ(label(w, "StatusBarCalyx2Panel2")->text().toStdString(),
              "FSTC source data entered. Do Measurements/STC Received.");
}

TEST(MainMenuWindow, CommandsSetTheirFlagsAndSayWhenTheWindowIsNotThere) {
    Fixture f;
    MainMenu w(f.program, f.windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
        const char *item;
        int nicMode, testSourceMode, equalizeMode;
    } cases[] = {
        {"PickTestSource", 0, -1, 0}, {"PickReceived", 0, 0, 0},      {"PickSTCSource", -1, -1, 0},
        {"PickSTCReceive", -1, 0, 0}, {"PickSetFixed", -1, 0, 3},    {"PickSetModel", -1, 0, 1},
        {"PickSetMeasurement", -1, 0, 2},
    };
    for (const auto &c : cases) {
        f.messages.shown.clear();
        w.trigger(c.item);
        EXPECT_EQ(f.program.design.NICMode, c.nicMode) << c.item;
        EXPECT_EQ(f.program.design.TestSourceMode, c.testSourceMode) << c.item;
        EXPECT_EQ(f.program.design.EqualizeMode, c.equalizeMode) << c.item;
        ASSERT_EQ(f.messages.shown.size(), 1u) << c.item;
        EXPECT_NE(f.messages.shown[0].text.find("not available yet"), std::string::npos) << c.item;
    }
    f.program.design.ModelSpectrumChoice = 7;
    w.trigger("PickDB");
    EXPECT_EQ(f.program.design.ModelSpectrumChoice, 0);
}

TEST(MainMenuWindow, RegisteredWindowOpensAtItsSizeWithStatusBarsHidden) {
    Fixture f;
    QWidget *made = nullptr;
    f.windows.add("Client", [&](Program &) {
        made = new QWidget;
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
    Fixture f;
    f.folder.write("TEST.DAT", "left by someone");
    f.printer.setOrientation(PageOrientation::Landscape);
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
    EXPECT_EQ(dialog.findChild<QLabel *>("LabNote")->text().toStdString().rfind(
                  " If you plan to download from the LarsonDavis 824 make sure no other programs have control of "
                  "the COM port.   One such program is Microsoft ActiveSync. The program is more versatile if your "
                  "computer has Microsoft Word and Excel.\n",
                  0),
              0u);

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
        Copyright dialog;
        QTimer::singleShot(0, [&] { dialog.close(); });
        dialog.exec();
        EXPECT_TRUE(dialog.exitChosen());
    }
}
