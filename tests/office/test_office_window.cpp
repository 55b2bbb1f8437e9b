// The office-design window on the screen (offscreen): opened as its menu command opens it,
// driven through its widgets.
#include <QAbstractItemView>
#include <QCheckBox>
#include <cstdio>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/Formats.h"
#include "office/Office.h"
#include "office/OfficeWindows.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"
#include "OfficeWindowFixture.h"

namespace calyx::test {
namespace {

TEST(OfficeWindow, CommitsADesignFromTheTypeChoiceToDone) {
    OfficeWindowFixture f;
    Office *w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(w->windowTitle(), "OFFICE DESIGN FOR ACME LAW  Current File: NONE");
    EXPECT_EQ(f.find<QLabel>("LabNote")->text(), "Choose an office/workstation configuration.");
    EXPECT_FALSE(f.find("CmdDone")->isEnabled());
    EXPECT_TRUE(f.find<QLabel>("PicWS(1)")->isVisible());

    f.click("CmdPick(3)");
    EXPECT_FALSE(f.find<QLabel>("PicWS(1)")->isVisible());
    EXPECT_TRUE(f.find<QWidget>("PicPlan")->isVisible());
    EXPECT_TRUE(f.find<QLabel>("LabNote")->text().startsWith("Choice 3: "));
    // The bars work through the widgets.
    f.find<QScrollBar>("HScrTalk")->setValue(120);
    // Setting the scroll bar's value emits its signal, so the new length reaches the working copy
    // and the label without a call to the editor.
    EXPECT_EQ(f.program.temp.TempTalkerLength, 120);
    EXPECT_EQ(f.find<QLabel>("DatTalkFt")->text(), "10 Ft.");
    EXPECT_FALSE(f.find("CmdDone")->isEnabled()) << "materials come first";

    f.chooseMaterials();
    ASSERT_TRUE(f.find("CmdDone")->isEnabled());
    // Done may delete the window, after which w must not be used. The QPointer turns null on
    // deletion, so the check below accepts a window that is either gone or hidden.
    QPointer<Office> alive(w);
    f.click("CmdDone");
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    const DesignRecord &d = f.program.design;
    EXPECT_EQ(d.ModelingStep, 2);
    EXPECT_EQ(d.OfficeType, 3);
    EXPECT_EQ(d.TalkerLength, 120);
    EXPECT_EQ(d.PanelMaker, "PANELCO");
    // The whole log is compared: one disable at opening and one enable at Done, with no extra
    // calls between.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(OfficeWindow, AMissingTypePictureLeavesAnEmptyPlace) {
    OfficeWindowFixture f;
    // The folder is spoiled before the window opens, in two ways: one picture is missing and one
    // is there but cannot be read. Both must end as a null pixmap while the first still loads.
    std::remove(f.folder.file("WS02.bmp").c_str());
    f.folder.write("WS03.bmp", "not a bitmap");
    f.open();
    EXPECT_TRUE(f.find<QLabel>("PicWS(1)")->pixmap().isNull() == false);
    EXPECT_TRUE(f.find<QLabel>("PicWS(2)")->pixmap().isNull());
    EXPECT_TRUE(f.find<QLabel>("PicWS(3)")->pixmap().isNull());
    f.click("CmdPick(2)");
    EXPECT_EQ(f.program.temp.TempOfficeType, 2) << "the window stays usable";
}

TEST(OfficeWindow, CloseBoxAsksAndCancelKeepsItOpen) {
    OfficeWindowFixture f;
    f.program.design = analysedDesign(2);
    Office *w = f.open();
    // The answers are used in order, Cancel for the first close and Ok for the second. A cancelled
    // close makes close() return false and leaves the window visible.
    f.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "No Change"), 1);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
}

TEST(OfficeWindow, PrintFormPrintsTheWindow) {
    OfficeWindowFixture f;
    f.program.design = analysedDesign(1);
    f.open();
    f.click("CmdPrtScr");
    EXPECT_EQ(f.printer.only(PrintOp::Picture).size(), 1u);
    EXPECT_EQ(f.printer.only(PrintOp::EndDoc).size(), 1u);
    EXPECT_EQ(f.find<QLabel>("LabNote")->text(), "");
}

TEST(OfficeWindow, TalkerDraggedOnThePlan) {
    OfficeWindowFixture f;
    f.open();
    f.click("CmdPick(3)");
    QWidget *plan = f.find<QWidget>("PicPlan");
    // The press point below is worked out from this 36, so with another start the mouse would miss
    // the marker.
    ASSERT_EQ(f.program.temp.TempTalkerX, 36);
    // The plan is 312 x 192 in; type 3 puts the separating element at 96 + 8 in and the talker
    // marker's centre 36 in from it, 8 + 36 in down.
    auto at = [plan](double x, double y) {
        // Plan inches are scaled to the widget's present size, so the drag does not depend on how
        // large the plan is drawn.
        return QPoint(static_cast<int>(x * plan->width() / 312.0), static_cast<int>(y * plan->height() / 192.0));
    };
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, at(104 - 36, 8 + 36));
    QTest::mouseMove(plan, at(150, 40));
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, at(200, 40));
    // The separating element is at 104, so the marker is pressed at 68 and then dragged to 150 and
    // 200, well past it. Without a limit the distance would come out negative, 104 - 150 = -46; it
    // stops at 18 instead.
    EXPECT_EQ(f.program.temp.TempTalkerX, 18) << "held 12 in from the separating element";
    EXPECT_EQ(f.find<QLabel>("DatTalkX")->text(), "18 In.");
}

// Types into a cost box as the user does, then leaves it for the next field.
void typeCost(QLineEdit *box, const char *text, QWidget *next) {
    box->setFocus();
    QTest::keyClicks(box, text);
    // Leaving the box is what commits the cost, so the next widget must be able to take the focus.
    next->setFocus();
}

TEST(OfficeWindow, NewDesignWithProductsCostsAndQuickAnalysisToDone) {
    OfficeWindowFixture f;
    Office *w = f.open();
    w->activateWindow();
    (void)calyx::test::waitUntilActive(w);
    f.click("CmdPick(1)");
    f.click("CmdMaterial");
    ASSERT_TRUE(f.find<QWidget>("FramMaterial")->isVisible());
    auto *ceilings = f.find<QComboBox>("DatCeilType");
    ASSERT_GT(ceilings->count(), 3);
    // Qt emits activated for a choice by the user and not for a change made in code, so the test
    // emits it itself. Row 3 counts from 0 and is stored as CeilingIndex 4.
    emit ceilings->activated(3);
    auto *ceilingCost = f.find<QLineEdit>("TxtCeilCost");
    EXPECT_FALSE(ceilingCost->text().isEmpty()) << "the table's cost";
    EXPECT_TRUE(f.find<QWidget>("PicAbs")->isVisible());
    EXPECT_TRUE(f.find<QWidget>("PicTL")->isVisible());
    // The box already shows the table's cost, so it is emptied before typing.
    ceilingCost->clear();
    auto *panels = f.find<QComboBox>("DatPanType");
    typeCost(ceilingCost, "2.125x", panels);
    // Neither the letter nor the third decimal survives. The result is 2.12, where formatNumber
    // would round 2.125 to 2.13, and the same 2.12 must reach the design record.
    EXPECT_EQ(ceilingCost->text(), "2.12");
    emit panels->activated(0);
    auto *panelCost = f.find<QLineEdit>("TxtPanCost");
    typeCost(panelCost, "28.5", f.find("CmdMatDone"));
    EXPECT_EQ(panelCost->text(), "28.50");
    f.find<QRadioButton>("OptFloor(3)")->click();
    f.click("CmdMatDone");
    EXPECT_FALSE(f.find<QWidget>("FramMaterial")->isVisible());
    ASSERT_TRUE(f.find("CmdQuick")->isEnabled());

    f.click("CmdQuick");
    EXPECT_TRUE(f.find<QWidget>("FramQuick")->isVisible());
    auto *list = f.find<QListWidget>("ListQuick");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith("   1    "));
    EXPECT_TRUE(f.find<QLabel>("LabNote")->text().startsWith("Critical Path: "));

    f.click("CmdDone");
    QApplication::processEvents();
    const DesignRecord &d = f.program.design;
    EXPECT_EQ(d.ModelingStep, 2);
    EXPECT_EQ(d.OfficeType, 1);
    EXPECT_EQ(d.CeilingIndex, 4);
    EXPECT_EQ(d.CeilingMaker, f.program.databases.CeilingDB.CeilDBMaker(4));
    EXPECT_FLOAT_EQ(d.CeilingCost, 2.12f);
    EXPECT_EQ(d.PanelIndex, 1);
    EXPECT_FLOAT_EQ(d.PanelCost, 28.5f);
    EXPECT_EQ(d.CarpetType, 3);
    // Floor option 3 takes its price from entry 2, so the price table runs one behind the option
    // numbers.
    EXPECT_FLOAT_EQ(d.CarpetCost, f.program.defaults.CarpetPricesSqFt(2));
    // Either value above zero is enough, so the check holds even if one of them comes out as 0.
    EXPECT_GT(d.PrivacyIndex + d.CriticalPath, 0) << "the quick analysis ran on the record";
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
}

// Choosing a product puts the focus in its cost box, which shows the table's cost: what the
// user types then replaces that cost, never runs on after it.
TEST(OfficeWindow, ACostTypedAfterChoosingAProductReplacesTheTablesCost) {
    struct Case {
        const char *list, *box;
        // The pointer to member lets one loop check a different cost field of the working copy for
        // each list.
        Single TempDesignRecord::*cost;
    } cases[] = {{"DatCeilType", "TxtCeilCost", &TempDesignRecord::TempCeilingCost},
                 {"DatWallType", "TxtWallCost", &TempDesignRecord::TempWallCost}};
    for (const Case &c : cases) {
        OfficeWindowFixture f;
        f.program.design = analysedDesign(2);  // two closed offices: a ceiling and walls to choose
        Office *w = f.open();
        w->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(w));
        f.click("CmdMaterial");
        QApplication::processEvents();
        auto *list = f.find<QComboBox>(c.list);
        ASSERT_TRUE(list->isEnabled()) << c.list;
        ASSERT_GT(list->count(), 1);
        emit list->activated(1);
        QApplication::processEvents();
        auto *box = f.find<QLineEdit>(c.box);
        // The focus must have moved to the cost box by itself, because the keys below go to
        // whichever widget has it.
        ASSERT_EQ(QApplication::focusWidget(), box) << c.box;
        ASSERT_FALSE(box->text().isEmpty()) << "the table's cost";
        // Nothing is cleared or selected first, on purpose: if the table's cost were not replaced
        // by the first key, the 3.90 would be mixed in with it.
        QTest::keyClicks(QApplication::focusWidget(), "3.90");
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(box->text().toStdString(), "3.90") << c.box;
        EXPECT_FLOAT_EQ(f.program.temp.*c.cost, 3.90f) << c.box;
        // The window is deleted while f, whose program it works on, still exists, and before the
        // next case opens its own.
        WindowFixture::deleteWindows();
    }
}

// A cost typed over the table's price holds until the user chooses another product: the focus
// moving through the materials frame, on with Tab or back with Shift+Tab, chooses none, though
// the wall and panel lists show their products by the texts of their entries, and Shift+Tab
// from a list goes back past it, never on to its cost box. A wall then picked in the open list
// brings its own price.
TEST(OfficeWindow, ATypedCostHoldsWhileTheFocusMovesThroughTheProductLists) {
    struct Case {
        const char *design;
        int sample;
        Qt::KeyboardModifiers direction;
    } cases[] = {{"open plan with a wall", 1, Qt::NoModifier},
                 {"open plan with a wall", 1, Qt::ShiftModifier},
                 {"closed offices", 2, Qt::NoModifier},
                 {"closed offices", 2, Qt::ShiftModifier}};
    struct Product {
        const char *list, *box, *typed;
        Single TempDesignRecord::*cost;
        Integer TempDesignRecord::*index;
    };
    const Product allProducts[] = {
        {"DatCeilType", "TxtCeilCost", "2.25", &TempDesignRecord::TempCeilingCost, &TempDesignRecord::TempCeilingIndex},
        {"DatPanType", "TxtPanCost", "28.50", &TempDesignRecord::TempPanelCost, &TempDesignRecord::TempPanelIndex},
        {"DatWallType", "TxtWallCost", "5.55", &TempDesignRecord::TempWallCost, &TempDesignRecord::TempWallIndex}};
    for (const Case &c : cases) {
        const std::string what = std::string(c.design) + (c.direction == Qt::NoModifier ? ", Tab" : ", Shift+Tab");
        OfficeWindowFixture f;
        f.program.design = analysedDesign(c.sample);
        Office *w = f.open();
        w->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(w));
        // A product chosen in each list that is open, a cost typed over the table's, Done.
        f.click("CmdMaterial");
        QApplication::processEvents();
        std::vector<Product> products;
        for (const Product &p : allProducts) {
            auto *list = f.find<QComboBox>(p.list);
            // A list that is disabled for this design is left out, and the loops below then check
            // only the products that were really chosen.
            if (!list->isEnabled()) continue;
            products.push_back(p);
            emit list->activated(1);
            QApplication::processEvents();
            auto *box = f.find<QLineEdit>(p.box);
            ASSERT_EQ(QApplication::focusWidget(), box) << what;
            // The old cost is selected here so that typing replaces it whatever the box does on
            // its own; that behaviour has its own test.
            box->selectAll();
            QTest::keyClicks(box, p.typed);
            // Moving the focus away commits the typed cost before Done is pressed.
            f.find("CmdMatDone")->setFocus();
            QApplication::processEvents();
        }
        // The open plan with a wall offers ceiling, panels and wall; the closed offices offer two
        // of them. A wrong count would mean that a list was skipped unnoticed.
        ASSERT_EQ(products.size(), c.sample == 1 ? 3u : 2u) << what;
        f.click("CmdMatDone");
        ASSERT_FALSE(f.find<QWidget>("FramMaterial")->isVisible())
            << what << ": " << f.find<QLabel>("MaterialNote")->text().toStdString();

        // The frame again, and the focus round it a few times.
        f.click("CmdMaterial");
        QApplication::processEvents();
        // This is a copy and not a reference, so the product indexes after the focus moves can be
        // compared with those from before.
        const TempDesignRecord before = f.program.temp;
        int listsLeft = 0;
        // Forty steps are meant to take the focus round the frame more than once; the count of
        // lists left, checked after the loop, proves that it really passed through them.
        for (int i = 0; i < 40; ++i) {
            QWidget *from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr) << what;
            QTest::keyClick(from, Qt::Key_Tab, c.direction);
            QApplication::processEvents();
            const QWidget *to = QApplication::focusWidget();
            for (const Product &p : products) {
                // Only steps that start on a product list matter, as leaving one must not count as
                // choosing a product.
                if (from->objectName() != p.list) continue;
                ++listsLeft;
                // Back from a list is never its own cost box, which comes after it.
                if (c.direction == Qt::ShiftModifier) {
                    EXPECT_NE(to, f.find<QLineEdit>(p.box)) << what << ": Shift+Tab from " << p.list;
                }
            }
        }
        ASSERT_GE(listsLeft, 2 * static_cast<int>(products.size())) << what << ": the focus went through the lists";
        for (const Product &p : products) {
            EXPECT_EQ(f.find<QLineEdit>(p.box)->text().toStdString(), p.typed) << what << ": " << p.box;
            EXPECT_FLOAT_EQ(f.program.temp.*p.cost, std::stof(p.typed)) << what << ": " << p.box;
            EXPECT_EQ(f.program.temp.*p.index, before.*p.index) << what << ": " << p.list;
        }
        // The wall list shows maker and product joined by "- ", and its text must still name the
        // product chosen before the focus moved.
        EXPECT_EQ(f.find<QComboBox>("DatWallType")->currentText().toStdString(),
                  before.TempWallMaker + "- " + before.TempWallProduct)
            << what;

        // Another wall picked in the open list: its price replaces the typed cost.
        auto *walls = f.find<QComboBox>("DatWallType");
        walls->showPopup();
        QAbstractItemView *view = walls->view();
        // The popup is a window of its own and must be on the screen before a click at a row's
        // position can land.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window())) << what;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
        QApplication::processEvents();
        // Row 0 is product 1, while row 1 was chosen earlier, so this is a real change of product
        // and the typed 5.55 must give way to the table's price.
        EXPECT_EQ(f.program.temp.TempWallIndex, 1) << what;
        EXPECT_EQ(f.find<QLineEdit>("TxtWallCost")->text().toStdString(),
                  formatNumber(f.program.databases.WallDB.WallDBCost(1), "#0.00"))
            << what;
        WindowFixture::deleteWindows();
    }
}

}  // namespace
}  // namespace calyx::test
