// The default-factors window driven offscreen: opening, moving through the fields, the typing
// filter, the closing questions and the save, the quick-analysis list, and the printer.

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "core/DefaultData.h"
#include "databases/DefaultData.h"
#include "databases/PrinterSettings.h"
#include "platform/Printer.h"
#include "support/qt_Places.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;
using test::DatabaseFixture;

namespace {

// Adds the window under test to the program over temporary data. Tests set up factors, spectra or
// the printer first and call openWindow after that, because the window reads and repairs them as
// it opens.
struct Fixture : DatabaseFixture {
    // The window deletes itself when it closes. The guarded pointer then turns null, which is how
    // a test tells a closed window from one that stayed open.
    QPointer<DefaultData> w;
    void openWindow() { w = open<DefaultData>("DefaultData", 7900, 7300); }
    QTabWidget *tabs() { return child<QTabWidget>(w, "SSTab1"); }
    std::vector<std::string> listLines(const char *name) {
        std::vector<std::string> lines;
        auto *list = child<QListWidget>(w, name);
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    // The factors file as it is on disk in the temporary folder, compared before and after to
    // prove that nothing was written.
    std::string file() { return folder.read("ZIDE95.DAT"); }
};

// The fields of the four tabs with numbered boxes. The port field DatComm is left out, as it
// behaves differently and is checked separately.
const char *const kAllFields[] = {
    "DatOffice1", "DatOffice2", "DatOffice3", "DatOffice4", "DatOffice5", "DatOffice6", "DatOffice7",
    "DatOffice8", "DatOffice9", "DatOffice10", "DatOffice11", "DatOffice12", "DatOffice13", "DatLimit1",
    "DatLimit2", "DatLimit3", "DatLimit4", "DatLimit5", "DatLimit6", "DatLimit7", "DatCost1",
    "DatCost2", "DatCost3", "DatCost4", "DatCost5", "DatCost6", "DatPcost1", "DatPcost2",
    "DatPcost3", "DatPcost4", "DatPcost5", "DatPcost6", "DatPcost7"};

}  // namespace

TEST(DefaultDataWindow, OpensOnMiscellaneousWithEveryFieldFilled) {
    Fixture f;
    f.openWindow();
    ASSERT_TRUE(f.w);
    EXPECT_EQ(f.w->windowTitle(), "Default Factors Database");
    // The main window is disabled once while this one is open. Later tests expect a matching true
    // when it closes.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(f.tabs()->currentIndex(), 4);
    EXPECT_EQ(f.tabs()->tabText(4), "Miscellaneous");
    for (const char *name : kAllFields) EXPECT_FALSE(f.text(f.w, name).empty()) << name;
    // The shipped factors as the fields show them.
    EXPECT_EQ(f.text(f.w, "DatOffice1"), "3");
    EXPECT_EQ(f.text(f.w, "DatOffice9"), "69");
    EXPECT_EQ(f.text(f.w, "DatLimit1"), "47");
    EXPECT_EQ(f.text(f.w, "DatCost6"), "0.15");
    // A price shows two decimals even where the last one is 0.
    EXPECT_EQ(f.text(f.w, "DatCost3"), "0.30");
    EXPECT_EQ(f.text(f.w, "DatPcost1"), "0.35");
    // The port field has the focus and its hint.
    EXPECT_EQ(f.focusedName(), "DatComm");
    EXPECT_EQ(f.text(f.w, "DatComm"), "1");
    EXPECT_EQ(f.note(f.w), factorFieldHint(FactorGroup::Port, 1));
    // The shipped file decides this box, so the test compares it with the factor and not with a
    // fixed state.
    EXPECT_TRUE(f.child<QCheckBox>(f.w, "ChkCeil")->isChecked() == (f.program.defaults.NoNegativeCeilings != 0));
    EXPECT_TRUE(f.child<QRadioButton>(f.w, "OptPrtSize1")->isChecked());  // the shipped scale is 1
    EXPECT_TRUE(f.child<QRadioButton>(f.w, "OptMSChoice1")->isChecked());
    EXPECT_EQ(f.note(f.w, "LabMSNote"), quickAnalysisNote());
    EXPECT_EQ(f.child<QLabel>(f.w, "LabSpectrum")->text().toStdString(), f.program.maskingSpectra.SpecName(2));
    EXPECT_EQ(f.listLines("ListPrinterData"),
              (std::vector<std::string>{"   CURRENT PRINTER", "Recording printer", "Font: Times New Roman",
                                        "Font Size: Variable", "Orientation: Portrait", "Mode: Color",
                                        "Print Quality: 600 DPI"}));
}

// Down and Return go forward, Up goes back, and both ends wrap within the tab's own group: Up from
// field 1 reaches 13. The port field is alone in its group, so Return leads to Done instead.
TEST(DefaultDataWindow, ArrowsAndEnterMoveAlongEachGroupAndWrap) {
    Fixture f;
    f.openWindow();
    f.tabs()->setCurrentIndex(0);
    EXPECT_EQ(f.focusedName(), "DatOffice1");
    struct Step {
        const char *from;
        Qt::Key key;
        const char *to;
    } steps[] = {
        {"DatOffice1", Qt::Key_Up, "DatOffice13"},   {"DatOffice13", Qt::Key_Down, "DatOffice1"},
        {"DatOffice1", Qt::Key_Return, "DatOffice2"}, {"DatOffice2", Qt::Key_Down, "DatOffice3"},
        {"DatOffice13", Qt::Key_Return, "DatOffice1"},
    };
    for (const Step &s : steps) {
        // The focus is placed by hand so that a step does not depend on where the last one ended.
        f.edit(f.w, s.from)->setFocus(Qt::OtherFocusReason);
        f.key(f.w, s.from, s.key);
        EXPECT_EQ(f.focusedName(), s.to) << s.from;
    }
    f.tabs()->setCurrentIndex(1);
    f.edit(f.w, "DatLimit7")->setFocus(Qt::OtherFocusReason);
    f.key(f.w, "DatLimit7", Qt::Key_Return);
    EXPECT_EQ(f.focusedName(), "DatLimit1");
    f.tabs()->setCurrentIndex(4);
    f.key(f.w, "DatComm", Qt::Key_Up);  // no arrows in the port field
    EXPECT_EQ(f.focusedName(), "DatComm");
    // Return moves to Done without pressing it, which the check for a visible window below
    // confirms.
    f.key(f.w, "DatComm", Qt::Key_Return);
    EXPECT_EQ(f.focusedName(), "CmdDone");
    EXPECT_TRUE(f.w->isVisible());
}

TEST(DefaultDataWindow, TabsMoveTheFocusToTheirFirstControl) {
    Fixture f;
    f.openWindow();
    // The focus target in tab order. The last is a radio button, and it is the one currently
    // selected: another test finds OptMSChoice2 there after that choice was made.
    const char *first[] = {"DatOffice1", "DatLimit1", "DatCost1", "DatPcost1", "DatComm", "OptMSChoice1"};
    for (int tab = 0; tab < 6; ++tab) {
        f.tabs()->setCurrentIndex(tab);
        EXPECT_EQ(f.focusedName(), first[tab]) << tab;
    }
}

TEST(DefaultDataWindow, TypedTextIsFilteredAndStoredWhenTheFieldIsLeft) {
    Fixture f;
    f.openWindow();
    f.tabs()->setCurrentIndex(2);
    // The filter works on single characters, so it drops the letter but lets a second point
    // through. Reading the number on leaving stops at that point and gives 1.2.
    f.type(f.w, "DatCost2", "1a.2.3");  // the letter never arrives
    EXPECT_EQ(f.text(f.w, "DatCost2"), "1.2.3");
    EXPECT_EQ(f.note(f.w), "Enter the value to multiply database ceiling costs by for your area.");
    // Leaving the field is what stores it. Until then the typed text exists only in the field.
    f.key(f.w, "DatCost2", Qt::Key_Down);
    EXPECT_EQ(f.text(f.w, "DatCost2"), "1.20");
    EXPECT_EQ(f.program.defaults.CeilingMultiplier, 1.2f);

    // A geometry entry out of range: the box, the corrected value, the listener's copy.
    f.tabs()->setCurrentIndex(0);
    f.type(f.w, "DatOffice5", "13");
    // 13 feet is over the limit, so leaving shows the box and stores 12 feet, 144 inches, for
    // talker and listener.
    f.key(f.w, "DatOffice5", Qt::Key_Return);
    EXPECT_EQ(f.ui.messages.count("Set the default value of office width between 6 and 12 feet.", "Data Error"), 1);
    EXPECT_EQ(f.ui.messages.shown.back().icon, MsgIcon::Information);
    EXPECT_EQ(f.text(f.w, "DatOffice5"), "12");
    EXPECT_EQ(f.program.defaults.DefaultTalkerWidth, 144);
    EXPECT_EQ(f.program.defaults.DefaultListenerWidth, 144);
}

TEST(DefaultDataWindow, AZeroIsEmptiedOnEntryAndAnEmptyFieldBeepsAndIsReportedAtDone) {
    Fixture f;
    // Set before the window opens, so that the field is filled with a 0.
    f.program.defaults.CACDegradation = 0;
    f.openWindow();
    f.tabs()->setCurrentIndex(1);
    // A field showing 0 is emptied on entry, so typing does not have to remove it first. That
    // alone must not beep.
    f.edit(f.w, "DatLimit6")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(f.text(f.w, "DatLimit6"), "");
    EXPECT_EQ(f.ui.messages.beeps, 0);
    // Leaving the empty field beeps once and keeps the factor. No box appears until Done, where
    // the gap is put as a question.
    f.edit(f.w, "DatLimit5")->setFocus(Qt::OtherFocusReason);  // leave it empty
    EXPECT_EQ(f.ui.messages.beeps, 1);
    EXPECT_EQ(f.program.defaults.CACDegradation, 0);
    // The field entered next shows its hint over the empty-field note.
    EXPECT_EQ(f.note(f.w), factorFieldHint(FactorGroup::Limits, 5));

    const std::string before = f.file();
    // Answers are set before the click because the question is asked and answered while the click
    // is being handled.
    f.ui.messages.answers = {MsgAnswer::No};
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.ui.messages.count("Data are missing in  the Limits Tab,. Save data anyway?", "Default Data Error"), 1);
    EXPECT_EQ(f.file(), before);  // No closes without writing
    // The main window is enabled again even when the user declines to save.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(DefaultDataWindow, DoneWithEveryFieldFilledSavesWithoutAQuestion) {
    Fixture f;
    // Neither the old nor the new seated height, so the 44 expected below cannot be left over from
    // before.
    f.program.defaults.DefaultTalkerHeight = 60;
    f.openWindow();
    f.tabs()->setCurrentIndex(0);
    f.type(f.w, "DatOffice8", "44");
    // The click moves the focus off field 8 first, so the typed 44 is stored before the save
    // begins, without a Return.
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.program.defaults.DefaultSittingHeight, 44);
    EXPECT_EQ(f.program.defaults.DefaultTalkerHeight, 44);  // both default heights seated
    EXPECT_EQ(f.program.defaults.DefaultListenerHeight, 44);
    // The file reads back to the factors in memory.
    const DefaultFactors saved = f.program.defaults;
    // Emptied first, so that values still in memory cannot pass for values read from the file.
    f.program.defaults = DefaultFactors{};
    // Starts nonzero, so the 0 expected below has to come from a load that succeeded.
    int16_t status = 1;
    LoadDefaultData(f.program, status);
    ASSERT_EQ(status, 0);
    // Comparing the formatted text checks the factors exactly as the file holds them, without
    // listing members.
    EXPECT_EQ(formatDefaultData(f.program.defaults), formatDefaultData(saved));
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
}

TEST(DefaultDataWindow, DoneWithMissingDataAndYesSaves) {
    Fixture f;
    f.openWindow();
    // The port field has the focus from opening, so the click on Done leaves it empty. The port is
    // refused and keeps its number, and the gap still brings up the question.
    f.edit(f.w, "DatComm")->clear();
    f.ui.messages.answers = {MsgAnswer::Yes};
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    // The empty port is refused in the note; the question names no tab.
    EXPECT_EQ(f.ui.messages.count("Data are missing in . Save data anyway?", "Default Data Error"), 1);
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(f.file().find("\r\n1\r\n"), std::string::npos);  // the port kept its number
}

// Cancel gives up the write to the file and nothing else. Factors change as fields are left, so
// the 90 stays in memory for the rest of the session while the file keeps its old value.
TEST(DefaultDataWindow, CancelAsksAndKeepsTheEditsInMemoryOnly) {
    Fixture f;
    f.openWindow();
    const std::string before = f.file();
    f.tabs()->setCurrentIndex(1);
    f.type(f.w, "DatLimit5", "90");
    f.ui.messages.answers = {MsgAnswer::Cancel};
    // The click takes the focus off the limit field, which stores the 90 before the question comes
    // up.
    f.click(f.w, "CmdCancel");
    ASSERT_TRUE(f.w);  // Cancel in the question keeps the window open
    EXPECT_TRUE(f.w->isVisible());
    EXPECT_EQ(f.text(f.w, "DatLimit5"), "90");
    f.ui.messages.answers = {MsgAnswer::Ok};
    f.w->close();  // the close box acts as Cancel
    EXPECT_TRUE(f.gone(f.w));
    // One question for the button and one for the close box.
    ASSERT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "Save to File"), 2);
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(f.file(), before);
    EXPECT_EQ(f.program.defaults.DistractionPI, 90);
    // A single true: the close that was called off must not enable the main window.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(DefaultDataWindow, AFailedSaveIsReportedAndTheWindowCloses) {
    Fixture f;
    f.openWindow();
    const std::string before = f.file();
    // Changed after opening, so the window starts with good data and only the save meets a folder
    // that does not exist.
    f.program.design.DefaultDataPath = f.folder.file("no such folder/ZIDE95.DAT");
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    // Two boxes in order: the save routine names the error and its module, then the window says
    // the changes are lost. It closes all the same.
    ASSERT_EQ(f.ui.messages.shown.size(), 2u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Path not found occurred in Module SaveDefaultData.");
    EXPECT_EQ(f.ui.messages.shown[1].text, "Changes could not be saved, default file was not found.");
    EXPECT_EQ(f.ui.messages.shown[1].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[1].icon, MsgIcon::Information);
    EXPECT_EQ(f.file(), before);

    // After "Save data anyway?" the same message carries the error icon.
    Fixture g;
    g.openWindow();
    g.program.design.DefaultDataPath = g.folder.file("no such folder/ZIDE95.DAT");
    g.edit(g.w, "DatComm")->clear();
    g.ui.messages.answers = {MsgAnswer::Yes};
    g.click(g.w, "CmdDone");
    // The question comes first here, which moves the window's own message to index 2.
    ASSERT_EQ(g.ui.messages.shown.size(), 3u);
    EXPECT_EQ(g.ui.messages.shown[2].icon, MsgIcon::Critical);
}

TEST(DefaultDataWindow, QuickAnalysisListChoosesBySpectrumNumber) {
    Fixture f;
    MaskingSpectra &s = f.program.maskingSpectra;
    s.SpecName(3) = "Empty";
    s.SpecName(4) = "Spectrum four";
    // Band 22 gets 62 and band 39 gets 79, the values looked for after the choice.
    for (int b = 22; b <= 39; ++b) s.SpecLevel(4)(b) = 40.0f + b;
    f.program.defaults.QuickSpectrumChoice = 25;  // out of range: spectrum 2
    f.program.defaults.QuickGoalKind = 3;         // out of range: privacy index
    f.openWindow();
    EXPECT_EQ(f.program.defaults.QuickSpectrumChoice, 2);
    EXPECT_EQ(f.program.defaults.QuickGoalKind, 1);
    f.tabs()->setCurrentIndex(5);
    auto *list = f.child<QListWidget>(f.w, "LstSpectrum");
    // Rows count from 0 and the unused spectrum 3 has no row, so row 2 holds spectrum 4 while row
    // 1 still holds spectrum 2.
    EXPECT_EQ(list->item(2)->text(), "Spectrum four");
    EXPECT_EQ(list->currentRow(), 1);  // spectrum 2
    EXPECT_EQ(f.focusedName(), "OptMSChoice1");
    EXPECT_EQ(f.note(f.w), "");

    // Item rectangles are relative to the viewport, so the click has to go there and not to the
    // list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(f.program.defaults.QuickSpectrumChoice, 4);
    EXPECT_EQ(f.program.defaults.QuickSpectrum(22), 62.0f);
    EXPECT_EQ(f.program.defaults.QuickSpectrum(39), 79.0f);
    EXPECT_EQ(f.child<QLabel>(f.w, "LabSpectrum")->text(), "Spectrum four");
    f.child<QRadioButton>(f.w, "OptMSChoice2")->click();
    EXPECT_EQ(f.program.defaults.QuickGoalKind, 2);

    // Coming back to the tab selects spectrum 4 again and refreshes its levels.
    f.tabs()->setCurrentIndex(4);
    // Damaged on purpose while another tab is in front, to show that returning copies the levels
    // again and does not just select the row.
    f.program.defaults.QuickSpectrum(22) = 0;
    f.tabs()->setCurrentIndex(5);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(f.program.defaults.QuickSpectrum(22), 62.0f);
    EXPECT_EQ(f.focusedName(), "OptMSChoice2");

    // A choice naming an "Empty" spectrum selects nothing and keeps the levels.
    f.tabs()->setCurrentIndex(4);
    // Spectrum 3 has no row to select. The number is kept, and the levels are still those copied
    // from spectrum 4.
    f.program.defaults.QuickSpectrumChoice = 3;
    f.tabs()->setCurrentIndex(5);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(f.program.defaults.QuickSpectrumChoice, 3);
    EXPECT_EQ(f.program.defaults.QuickSpectrum(22), 62.0f);
}

TEST(DefaultDataWindow, ReportOptionsAndPrintSizeGoStraightIntoTheFactors) {
    Fixture f;
    // A scale of 0 is repaired on opening to 0.75, with the second option selected to match.
    f.program.defaults.PrintScale = 0;
    f.openWindow();
    EXPECT_TRUE(f.child<QRadioButton>(f.w, "OptPrtSize2")->isChecked());
    EXPECT_EQ(f.program.defaults.PrintScale, 0.75f);
    f.child<QRadioButton>(f.w, "OptPrtSize3")->click();
    EXPECT_EQ(f.program.defaults.PrintScale, 0.5f);
    auto *ceil = f.child<QCheckBox>(f.w, "ChkCeil");
    // Clicked twice, so both states are checked whichever one the shipped file starts with.
    ceil->click();
    EXPECT_EQ(f.program.defaults.NoNegativeCeilings, ceil->isChecked() ? 1 : 0);
    ceil->click();
    EXPECT_EQ(f.program.defaults.NoNegativeCeilings, ceil->isChecked() ? 1 : 0);
}

TEST(DefaultDataWindow, PortNumberNotes) {
    Fixture f;
    f.openWindow();
    f.type(f.w, "DatComm", "12");
    // Return moves to Done, which puts no hint of its own in the note, so the port's warning stays
    // readable.
    f.key(f.w, "DatComm", Qt::Key_Return);
    EXPECT_EQ(f.program.defaults.PortNumber, 12);
    EXPECT_EQ(f.note(f.w), "A Port Number of 12may be incorrect. Please check.");
    // 0 is refused: the factor keeps 12, but the field keeps the typed 0, so the two differ until
    // a valid number is entered.
    f.type(f.w, "DatComm", "0");
    f.key(f.w, "DatComm", Qt::Key_Return);
    EXPECT_EQ(f.program.defaults.PortNumber, 12);
    EXPECT_EQ(f.note(f.w), "Please enter a Port Number in the box.");
    EXPECT_EQ(f.text(f.w, "DatComm"), "0");
}

TEST(DefaultDataWindow, ChoosingAPrinterAndSwitchingItsOrientation) {
    Fixture f;
    // The entries are name, colour code, quality and an optional port. Code 1 reads Black and
    // White, code 3 gives no mode line, and the plotter without a port gives no port line.
    f.printer.installed = {{"Office Laser", 1, 600, std::string("LPT1:")}, {"Plotter", 3, -4, {}}};
    // Landscape at the start shows that choosing a printer sets the page back to portrait.
    f.printer.setOrientation(PageOrientation::Landscape);
    f.openWindow();
    auto *printers = f.child<QListWidget>(f.w, "ListPrinter");
    ASSERT_EQ(printers->count(), 2);
    EXPECT_EQ(printers->item(1)->text(), "Plotter");

    QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, printers->visualItemRect(printers->item(1)).center());
    EXPECT_EQ(f.printer.chosen, 1);
    EXPECT_EQ(f.printer.orientation(), PageOrientation::Portrait);
    // A colour code other than 1 or 2 drops its line; a quality code prints as it is.
    EXPECT_EQ(f.listLines("ListPrinterData"),
              (std::vector<std::string>{"   CURRENT PRINTER", "Plotter", "Font: Times New Roman", "Font Size: Variable",
                                        "Orientation: Portrait", "Print Quality: -4 DPI"}));
    f.click(f.w, "CmdOrient");
    // Orientation stands before the mode line, so its index is 4 even for a printer whose mode
    // line is dropped.
    EXPECT_EQ(f.listLines("ListPrinterData")[4], "Orientation: Landscape");
    f.click(f.w, "CmdOrient");
    EXPECT_EQ(f.listLines("ListPrinterData")[4], "Orientation: Portrait");

    QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, printers->visualItemRect(printers->item(0)).center());
    EXPECT_EQ(f.listLines("ListPrinterData"),
              (std::vector<std::string>{"   CURRENT PRINTER", "Office Laser", "Font: Times New Roman",
                                        "Font Size: Variable", "Orientation: Portrait", "Mode: Black and White",
                                        "Print Quality: 600 DPI", "Port: LPT1:"}));
}

TEST(DefaultDataWindow, TestPageIsOneCentredLineAfterATwoSecondWait) {
    Fixture f;
    f.openWindow();
    f.click(f.w, "CmdPrt");
    double waited = 0;
    // The waits are summed, so the test holds whether the two seconds are taken at once or in
    // short pieces.
    for (double s : f.ui.clock.waits) waited += s;
    EXPECT_NEAR(waited, 2.0, 0.011);
    const auto texts = f.printer.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, kTestPageLine);
    EXPECT_EQ(texts[0].size, 14);
    EXPECT_EQ(texts[0].font, "Times New Roman");
    const double width = measureTextTwips("Times New Roman", 14, false, kTestPageLine).width();
    // The line's middle must fall at 5760 twips, half of a printable width of 11520, or 8 inches.
    // The width is measured with the font and size that were printed.
    EXPECT_NEAR(texts[0].x + width / 2, 11520 / 2, 1.0);
    EXPECT_EQ(f.printer.ops.back().kind, test::PrintOp::EndDoc);
    EXPECT_EQ(f.note(f.w), "");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(DefaultDataWindow, ATestPageThatCannotBeEndedIsReportedOnce) {
    // Declared before the fixture so that it is destroyed after it, since the program keeps a
    // pointer to it.
    test::FailingEndPrinter failing;
    Fixture f;
    f.program.services.printer = &failing;
    f.openWindow();
    f.click(f.w, "CmdPrt");
    // The failure gives one plain box with no title or icon, and the printing notice is cleared as
    // after a good page.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Printer error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(f.ui.messages.shown[0].title, "");
    EXPECT_EQ(f.note(f.w), "");
}

TEST(DefaultDataWindow, TestPagePrintsToPdfWithItsLineCentred) {
    QTemporaryDir pdfFolder;
    auto pdf = QtPrinter::pdfOnly(pdfFolder.path().toStdString());
    Fixture f;
    // Put in place before opening, because the printer list is filled as the window opens.
    f.program.services.printer = pdf.get();
    f.openWindow();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line. The folder after it changes from run to run.
    EXPECT_TRUE(f.listLines("ListPrinterData")[1].rfind("PDF files in ", 0) == 0);
    f.click(f.w, "CmdPrt");
    ASSERT_TRUE(f.ui.messages.shown.empty());
    const QString path = QString::fromStdString(pdf->lastOutput());
    ASSERT_TRUE(QFileInfo::exists(path));
    QProcess tool;
    tool.start("pdftotext", {"-bbox", path, "-"});
    // False covers a tool that could not start as well as one that took over 20 seconds. Either
    // way the test is skipped, not failed.
    if (!tool.waitForFinished(20000)) GTEST_SKIP() << "pdftotext not available";
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    const auto p = page.match(html);
    ASSERT_TRUE(p.hasMatch()) << html.toStdString();
    // The extremes start reversed, so the first word replaces all four. The result is the box
    // round the whole line.
    double left = 1e9, right = 0, top = 1e9, bottom = 0;
    QStringList words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        left = std::min(left, m.captured(1).toDouble());
        top = std::min(top, m.captured(2).toDouble());
        right = std::max(right, m.captured(3).toDouble());
        bottom = std::max(bottom, m.captured(4).toDouble());
        words << m.captured(5);
    }
    EXPECT_EQ(words.join(' ').toStdString(), kTestPageLine);
    // Positions are in points, and the tolerances allow for word boxes that follow the font's
    // metrics and not the ink. The line is centred down the page as well as across.
    EXPECT_NEAR((left + right) / 2, p.captured(1).toDouble() / 2, 3.0);
    EXPECT_NEAR((top + bottom) / 2, p.captured(2).toDouble() / 2, 6.0);
}

namespace {

// A printer that lets a test look at the window while the test page prints.
struct DefaultDataWatchingPrinter : test::RecordingPrinter {
    std::function<void()> whilePrinting;
    // The hook runs before the document is passed on, while the printing notice is still in the
    // note. An empty hook is skipped, since calling an empty std::function throws.
    void sendDocument() override {
        if (whilePrinting) whilePrinting();
        RecordingPrinter::sendDocument();
    }
};

}  // namespace

// Whatever the note beside Done and Cancel says (a field's hint, a note on leaving a field, the
// test page's notice naming a printer whose name is wider than the note), Done, Cancel and
// the tabs stay where they were, and the note shows each of the window's own texts whole.
TEST(DefaultDataWindow, DoneAndCancelStayPutWhateverTheNoteSays) {
    Fixture f;
    DefaultDataWatchingPrinter printer;
    // A print queue's name holds no blank, so it cannot wrap.
    printer.standard.deviceName = "Kyocera_TASKalfa_5054ci_KX_Third_Floor_North_Wing_Copy_Room_Beside_The_Kitchen_Queue_2";
    f.program.services.printer = &printer;
    f.openWindow();
    auto *note = f.child<QLabel>(f.w, "LabNote");
    const auto names = {"SSTab1", "CmdDone", "CmdCancel", "LabNote"};
    // The places right after opening. Everything later is compared with these, so a slow drift
    // over many notes would show as well.
    const std::vector<std::string> first = test::placesOf(f.w, names);

    const struct {
        int tab;
        const char *field;
        FactorGroup group;
    } groups[] = {{0, "DatOffice", FactorGroup::Geometry},
                  {1, "DatLimit", FactorGroup::Limits},
                  {2, "DatCost", FactorGroup::Cost},
                  {3, "DatPcost", FactorGroup::Furniture}};
    for (const auto &g : groups) {
        f.tabs()->setCurrentIndex(g.tab);
        for (int i = 1; i <= factorGroupSize(g.group); ++i) {
            const QString name = QString("%1%2").arg(g.field).arg(i);
            // Entering the field puts its hint in the note. This runs through every field of the
            // four groups, so the longest hint is covered without being named.
            f.edit(f.w, name)->setFocus(Qt::OtherFocusReason);
            EXPECT_EQ(f.note(f.w), factorFieldHint(g.group, i)) << name.toStdString();
            EXPECT_EQ(test::placesOf(f.w, names), first) << name.toStdString();
            EXPECT_TRUE(test::showsWholeText(note)) << name.toStdString();
        }
    }
    // Typing nothing still selects the text and deletes it, which leaves the field empty.
    f.type(f.w, "DatPcost7", "");
    // Focus alone, without a press, leaves the field. The button has no hint, so the empty-field
    // note stays to be measured.
    f.child<QPushButton>(f.w, "CmdCancel")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(f.note(f.w), "Please enter data in the box you just left.");
    EXPECT_EQ(test::placesOf(f.w, names), first) << "an empty field";
    EXPECT_TRUE(test::showsWholeText(note)) << "an empty field";

    f.tabs()->setCurrentIndex(4);
    EXPECT_EQ(f.note(f.w), factorFieldHint(FactorGroup::Port, 1));
    EXPECT_EQ(test::placesOf(f.w, names), first) << "the port";
    EXPECT_TRUE(test::showsWholeText(note)) << "the port";
    // A five-digit port makes the warning long, and 0 brings up the refusal.
    for (const char *port : {"32767", "0"}) {
        f.type(f.w, "DatComm", port);
        f.key(f.w, "DatComm", Qt::Key_Return);
        EXPECT_EQ(f.note(f.w), port[0] == '0' ? "Please enter a Port Number in the box."
                                              : "A Port Number of 32767may be incorrect. Please check.");
        EXPECT_EQ(test::placesOf(f.w, names), first) << port;
        EXPECT_TRUE(test::showsWholeText(note)) << port;
    }

    std::string printing;
    std::vector<std::string> whilePrinting;
    // Both results are copied out during printing, because the notice is gone again when the click
    // returns. The checks wait until then.
    printer.whilePrinting = [&] {
        printing = f.note(f.w);
        whilePrinting = test::placesOf(f.w, names);
    };
    f.click(f.w, "CmdPrt");
    // The name is too wide for the note, so just its text and the places are checked here, not
    // whether it is shown whole.
    EXPECT_EQ(printing, "Printing to " + *printer.standard.deviceName);
    EXPECT_EQ(whilePrinting, first) << "while printing";
    EXPECT_EQ(test::placesOf(f.w, names), first) << "after printing";
}
