// The material-price editor driven offscreen in a temporary program folder: choosing records,
// the frames of the 1/3-octave tab, prices entered, Done writing only the changed tables in
// their order, Cancel writing nothing, the design left alone, and file order kept.

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "core/DataFile.h"
#include "core/Formats.h"
#include "core/DefaultData.h"
#include "databases/MatData.h"
#include "support/RecordFill.h"

using namespace calyx;
using test::DatabaseFixture;

namespace {

// written() reports changed files in this order, so expected lists must follow it. It says nothing
// about the order in which the files were saved.
const char *const kFiles[] = {"CEIL30.DAT", "CEIL31.DAT", "FURN30.DAT", "WALL30.DAT", "MASK30.DAT", "ZIDE95.DAT"};

struct MatDataFixture : DatabaseFixture {
    // A QPointer turns null when the window is deleted, so a test can tell a closed window from an
    // open one without a dangling pointer.
    QPointer<MatData> w;
    std::map<std::string, std::string> before;
    MatDataFixture() {
        // The design is filled and the file contents are taken before a window exists, so later
        // differences come from the window.
        fillDesign();
        for (const char *f : kFiles) before[f] = folder.read(f);
    }
    void fillDesign() {
        // A design full of values, the program's own file paths kept.
        const std::string defaults = program.design.DefaultDataPath, spectra = program.design.DefaultSpectraPath;
        // fillDistinct overwrites the path fields too. They are put back afterwards, because the
        // carpet prices are saved to DefaultDataPath and must land in the temporary folder.
        test::fillDistinct(program.design, 7);
        program.design.DefaultDataPath = defaults;
        program.design.DefaultSpectraPath = spectra;
        // Fixed record numbers of the design, to show that choosing records in this window does
        // not move them.
        program.design.CeilingIndex = 2;
        program.design.PanelIndex = 3;
        program.design.WallIndex = 4;
    }
    void openWindow() {
        w = open<MatData>("MatData", 8400, 6300);
        // ASSERT in a helper leaves the helper alone; the calling test goes on.
        ASSERT_TRUE(w);
    }
    QTabWidget *tabs() { return child<QTabWidget>(w, "SSTab1"); }
    // The files whose bytes changed.
    std::vector<std::string> written() {
        std::vector<std::string> out;
        for (const char *f : kFiles)
            if (folder.read(f) != before[f]) out.push_back(f);
        return out;
    }
    // Adds up the waits recorded by the test clock, in seconds.
    double waited() {
        double s = 0;
        for (double x : ui.clock.waits) s += x;
        return s;
    }
    void enterPrice(const char *name, const char *text) {
        type(w, name, text);
        // The limits, the format and the storing happen when the field loses the focus. Without
        // this step the typed text would still be pending.
        child<QPushButton>(w, "CmdCancel")->setFocus(Qt::OtherFocusReason);  // leave it
    }
};

}  // namespace

TEST(MatDataWindow, OpensOnTheFirstTabWithNoRecordShown) {
    MatDataFixture f;
    const DesignRecord design = f.program.design;
    f.openWindow();
    EXPECT_EQ(f.w->windowTitle(), "Material Databases");
    // Exactly one call, which disables the main window while this one is open; closing must add
    // the matching enable.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(f.tabs()->currentIndex(), 0);
    EXPECT_EQ(f.note(f.w, "LabNote1"), "Only pricing data can be modified.");
    EXPECT_EQ(f.focusedName(), "CeilBox");
    EXPECT_EQ(f.note(f.w), "Click on box to choose record.");
    auto *box = f.child<QComboBox>(f.w, "CeilBox");
    EXPECT_EQ(box->count(), f.program.databases.CeilingDB.CeilDBCount);
    // An index of -1 means no selection, which lets the box show its placeholder.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText(), "Choose a suspended ceiling material here.");
    EXPECT_EQ(f.text(f.w, "DatCeil2"), "");
    // Masking and carpet prices belong to no record, so they are filled in at opening, while the
    // ceiling fields stay blank until a choice is made.
    EXPECT_EQ(f.text(f.w, "DatMask1"), formatNumber(f.program.databases.MaskingPrices(1), "0.00"));
    EXPECT_EQ(f.text(f.w, "DatFlr2"), formatNumber(f.program.defaults.CarpetPrices(2), "#0.00"));
    test::expectSameRecord(f.program.design, design);
}

TEST(MatDataWindow, ChoosingARecordShowsItAndOpensOnlyItsPrice) {
    MatDataFixture f;
    f.openWindow();
    // The picker counts from 0 and the tables from 1, so item 2 is record 3.
    f.w->choose(kCeilingTab, 2);  // the third item
    const CeilingTable &t = f.program.databases.CeilingDB;
    EXPECT_EQ(f.w->editor().record[kCeilingTab], 3);
    EXPECT_EQ(f.text(f.w, "DatCeil3"), formatNumber(t.CeilDBNRC(3), "0.00"));
    EXPECT_EQ(f.text(f.w, "DatCeilNRC5"), formatNumber(t.CeilDBAbsorption(3)(5), "0.00"));
    EXPECT_TRUE(f.edit(f.w, "DatCeil2")->isEnabled());
    EXPECT_FALSE(f.edit(f.w, "DatCeil3")->isEnabled());
    EXPECT_FALSE(f.edit(f.w, "DatCeilNRC1")->isEnabled());
    EXPECT_EQ(f.focusedName(), "DatCeil2");
    // The other ceiling tab keeps its own number, and the design's numbers stay as they were.
    f.tabs()->setCurrentIndex(1);
    EXPECT_EQ(f.child<QComboBox>(f.w, "Ceil13Box")->placeholderText(), "Choose a suspended ceiling material here.");
    EXPECT_EQ(f.program.design.CeilingIndex, 2);
    // Tab 1 shows the absorption frame; "Trans. Loss" the other; other tabs neither.
    EXPECT_TRUE(f.child<QGroupBox>(f.w, "FramCab")->isVisible());
    // The two frames of this tab take turns: the button hides the absorption frame and shows the
    // attenuation one.
    f.click(f.w, "CmdCeil13CAC");
    EXPECT_FALSE(f.child<QGroupBox>(f.w, "FramCab")->isVisible());
    EXPECT_TRUE(f.child<QGroupBox>(f.w, "FramCAC")->isVisible());
    f.tabs()->setCurrentIndex(3);
    EXPECT_EQ(f.focusedName(), "DatMask1");
    EXPECT_EQ(f.note(f.w), "Enter installed cost for a masked area less than 1000 square feet.");
    // The arrow wraps round, from the first price up to the last.
    f.key(f.w, "DatMask1", Qt::Key_Up);
    EXPECT_EQ(f.focusedName(), "DatMask7");
    // Return moves on to the next field, and after the last price to the Cancel button.
    f.key(f.w, "DatMask7", Qt::Key_Return);
    EXPECT_EQ(f.focusedName(), "CmdCancel");
}

TEST(MatDataWindow, DoneAtOnceWritesNothing) {
    MatDataFixture f;
    const DesignRecord design = f.program.design;
    f.openWindow();
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_TRUE(f.written().empty());
    EXPECT_EQ(f.waited(), 0.0);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
    test::expectSameRecord(f.program.design, design);
}

// Three tables are changed in a different order from the one in which they are saved. Done waits
// about 2 seconds for each, 6 in all, and the three unchanged files keep their bytes.
TEST(MatDataWindow, DoneWritesOnlyTheChangedTablesAfterTheirWaits) {
    MatDataFixture f;
    const DesignRecord design = f.program.design;
    f.openWindow();
    f.tabs()->setCurrentIndex(3);
    f.enterPrice("DatMask3", "4.75");
    EXPECT_TRUE(f.w->editor().changes.MaskChanged);
    f.tabs()->setCurrentIndex(2);
    f.w->choose(kWallTab, 0);
    f.enterPrice("DatWall2", "12.5");
    f.tabs()->setCurrentIndex(4);
    f.enterPrice("DatFlr1", "18");
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.written(), (std::vector<std::string>{"WALL30.DAT", "MASK30.DAT", "ZIDE95.DAT"}));
    EXPECT_NEAR(f.waited(), 6.0, 0.05);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // The files load back to the tables in memory.
    EXPECT_EQ(readWallDB(f.folder.read("WALL30.DAT")).WallDBCost(1), 12.5f);
    EXPECT_EQ(readMaskingPrices(f.folder.read("MASK30.DAT"))(3), 4.75f);
    // Both tables are written out and compared as text, which covers every stored field and not
    // just the changed price.
    EXPECT_EQ(writeWallDB(readWallDB(f.folder.read("WALL30.DAT"))), writeWallDB(f.program.databases.WallDB));
    DefaultFactors saved;
    parseDefaultData(f.folder.read("ZIDE95.DAT"), saved);
    EXPECT_EQ(saved.CarpetPrices(1), 18.0f);
    test::expectSameRecord(f.program.design, design);
}

// Choosing a record puts the focus in its price, which shows the table's price: what the user
// types then replaces that price, and Done writes it.
TEST(MatDataWindow, APriceTypedAfterChoosingARecordReplacesItAndDoneWritesIt) {
    MatDataFixture f;
    f.openWindow();
    f.tabs()->setCurrentIndex(2);
    f.w->choose(kWallTab, 0);
    ASSERT_EQ(f.focusedName(), "DatWall2");
    ASSERT_FALSE(f.text(f.w, "DatWall2").empty()) << "the table's price";
    // The keys go to the focused field with no clearing first, so the old price must be selected
    // by then; otherwise the digits would be added to it.
    QTest::keyClicks(f.focused(), "2.95");
    EXPECT_EQ(f.text(f.w, "DatWall2"), "2.95");
    // The field is not left by hand here: pressing Done has to bring in the price still being
    // typed.
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.written(), (std::vector<std::string>{"WALL30.DAT"}));
    EXPECT_EQ(readWallDB(f.folder.read("WALL30.DAT")).WallDBCost(1), 2.95f);
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(MatDataWindow, CancelAsksAndWritesNothingButKeepsTheEditsInMemory) {
    MatDataFixture f;
    f.openWindow();
    f.w->choose(kCeilingTab, 1);
    f.enterPrice("DatCeil2", "3.33");
    // The price goes into the table in memory as soon as the field is left, before Done or Cancel.
    EXPECT_EQ(f.program.databases.CeilingDB.CeilDBCost(2), 3.33f);
    f.ui.messages.answers = {MsgAnswer::Cancel};
    f.click(f.w, "CmdCancel");
    // Answering Cancel to the question keeps the window open; this must hold before the pointer is
    // used again.
    ASSERT_TRUE(f.w);
    f.ui.messages.answers = {MsgAnswer::Ok};
    f.w->close();  // the close box acts as Cancel
    EXPECT_TRUE(f.gone(f.w));
    // Asked twice, once for the button and once for the close box, so both go through the same
    // question.
    EXPECT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "No Change"), 2);
    EXPECT_TRUE(f.written().empty());
    EXPECT_NEAR(f.waited(), 1.0, 0.05);
    // Leaving without saving does not restore the table; the edit lasts in memory although the
    // file is unchanged.
    EXPECT_EQ(f.program.databases.CeilingDB.CeilDBCost(2), 3.33f);
}

TEST(MatDataWindow, ATableSortedInMemoryIsWrittenInFileOrder) {
    MatDataFixture f;
    SortCeilingsByName(f.program.databases);  // as the office window does
    // A copy taken after the sort, which still gives the file place of the first record by name.
    const CeilingTable sorted = f.program.databases.CeilingDB;
    f.openWindow();
    f.w->choose(kCeilingTab, 0);  // the first record in name order
    // FilePosition leads from a place in the sorted table to the place in the file. The new price
    // must turn up there and not at record 1.
    const int place = sorted.FilePosition(1);
    f.enterPrice("DatCeil2", "7.77");
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    const CeilingTable written = readCeilingDB(f.folder.read("CEIL30.DAT"));
    const CeilingTable original = readCeilingDB(f.before["CEIL30.DAT"]);
    // Equal counts are required before the loop, which reads both tables by the same number.
    ASSERT_EQ(written.CeilDBCount, original.CeilDBCount);
    for (int r = 1; r <= written.CeilDBCount; ++r) {
        EXPECT_EQ(written.CeilDBProduct(r), original.CeilDBProduct(r)) << r;
        // One record carries the new price; the others must match the original file one by one.
        EXPECT_EQ(written.CeilDBCost(r), r == place ? 7.77f : original.CeilDBCost(r)) << r;
    }
}
