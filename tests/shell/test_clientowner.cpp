// The client and owner windows, driven offscreen: typing filters, leaving fields, the checks
// on Done and the questions before leaving.

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/SpectrumFiles.h"
#include "shell/Client.h"
#include "shell/OwnerData.h"
#include "support/qt_Places.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;
using test::ShellFixture;

namespace {

// Gives null when the window has no line edit of that name. The callers below use the result
// unchecked, so the name must match the field's object name exactly.
QLineEdit *edit(QWidget *w, const QString &name) { return w->findChild<QLineEdit *>(name); }

// Types into a field as the user does, then leaves it with Enter.
void type(QWidget *w, const QString &name, const QString &text) {
    QLineEdit *e = edit(w, name);
    e->setFocus();
    // With the old text selected, the first key accepted replaces it, so the new text is not
    // appended to what the field held.
    e->selectAll();
    // The keys go in one by one, so a filter can refuse a single character and let the rest
    // through. An empty text sends no key at all and leaves the old text in the field, merely
    // selected.
    QTest::keyClicks(e, text);
}
// Return goes to the field itself, whether or not it has the focus. In the client window this also
// moves the focus on, so afterwards the note shows the hint of the next field.
void leave(QWidget *w, const QString &name) { QTest::keyClick(edit(w, name), Qt::Key_Return); }

// Opens the client window through the main menu's own action. The pointer w is looked up afresh by
// each open(), so a test that closes the window and wants it again must call open() once more.
struct ClientFixture : ShellFixture {
    Client *w = nullptr;
    void open() {
        main->trigger("PickClient");
        w = test::openWindow<Client>("Client");
        // A failed ASSERT returns from open() and not from the test that called it.
        ASSERT_NE(w, nullptr);
        // Qt delivers focus events to the active window, and the hints in the note follow the
        // focus, so the tests wait here until the window is active.
        w->activateWindow();
        (void)calyx::test::waitUntilActive(w);
    }
    // click() runs the button's handler before it returns, so results can be checked on the next
    // line. It does not move the focus as a mouse click may, and a disabled button ignores it.
    void press(const char *button) { w->findChild<QPushButton *>(button)->click(); }
    std::string note() const { return w->findChild<QLabel *>("LabNote")->text().toStdString(); }
};

// A printer that lets a test look at the window while Prt Form prints it.
struct ClientWatchingPrinter : test::RecordingPrinter {
    // May stay empty; the picture is then recorded without a callback.
    std::function<void()> whilePrinting;
    void paintPicture(const CapturedPicture &picture, double x, double y, double w, double h) override {
        // The callback runs in the middle of the print call, before the picture is recorded, so it
        // sees the note and the layout as they are while the form prints.
        if (whilePrinting) whilePrinting();
        RecordingPrinter::paintPicture(picture, x, y, w, h);
    }
};

// The places come back in the order of the names, so two snapshots can be compared with ==. The
// note is among the names, so its own place is checked as well as that of the widgets round it.
std::vector<std::string> clientPlaces(QWidget *w) {
    return test::placesOf(w, {"FramClient", "FramTest", "CmdPrtScr", "CmdCancel", "CmdDone", "LabNote"});
}

// The same arrangement for the owner window: open() goes through the main menu and must run before
// w or fillAll() is used.
struct OwnerFixture : ShellFixture {
    OwnerData *w = nullptr;
    void open() {
        main->trigger("PickName");
        w = test::openWindow<OwnerData>("OwnerData");
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        (void)calyx::test::waitUntilActive(w);
    }
    void fillAll() {
        // Entry 0 is a filler so that the index equals the field number. The texts are mostly
        // lower case, so a test can tell the stored form from the typed one.
        const char *values[9] = {"", "kelvo acoustics", "12 main st", "boston", "ma", "02110", "(617)555-0100",
                                 "617-555-0101", "Info@Kelvo.com"};
        for (int i = 1; i <= 8; ++i) {
            type(w, QString("DatName%1").arg(i), values[i]);
            // The handler is called directly instead of relying on the focus to move. Field 8 is
            // the last one typed, and no later field would take the focus from it.
            w->DatName_LostFocus(i);
        }
    }
};

}  // namespace

TEST(ClientEntry, FieldRulesAsTables) {
    // Commas are skipped, reading stops at the first character that is no part of a number, and a
    // text without a number gives 0. Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives
    // 14, and "44.5x" is read as 44.5 and gives 44.
    struct Area {
        const char *text;
        float area;
    } areas[] = {{"1,250", 1250}, {"1,250,000", 1250000}, {"12.5", 12}, {"13.5", 14},
                 {"", 0},         {"abc", 0},             {"44.5x", 44}, {" 7", 7}};
    for (const auto &a : areas) EXPECT_EQ(readAreaText(a.text), a.area) << a.text;

    // Stored texts are trimmed and put in upper case, double quotes become single ones and a line
    // break becomes a blank. Field 4 is cut to two characters and field 5 to ten, counted in
    // characters and not in UTF-8 bytes: the accented "A\xc3\x89" is three bytes long yet counts
    // as two. The literals are split after \xa9 because a hex escape would otherwise take the
    // following b or 0 as a further digit.
    struct Value {
        int field;
        const char *typed, *stored;
    } values[] = {{4, "nyc", "NY"},
                  {5, "123456789012", "1234567890"},
                  {1, "  acme \"west\" ", "ACME 'WEST'"},
                  {8, "floor\n3", "FLOOR 3"},
                  {7, "j. smith", "J. SMITH"},
                  {4, "qu\xc3\xa9", "QU"},
                  {4, "a\xc3\xa9" "b", "A\xc3\x89"},
                  {5, "123456789\xc3\xa9" "0", "123456789\xc3\x89"}};
    for (const auto &v : values) EXPECT_EQ(clientFieldValue(v.field, v.typed), v.stored) << v.typed;

    // The filter is given the whole text as it would stand after a key. A quote is refused at the
    // end of field 1 but accepted inside "a\"b", and an empty text passes, so that a field can be
    // emptied.
    struct Typed {
        int field;
        const char *text;
        bool accepted;
    } typed[] = {{4, "n", true},    {4, "n1", false}, {4, "", true},      {1, "abc\"", false},
                 {1, "a\"b", true}, {9, "1,2", true}, {9, "12a", false},  {10, "3.5 ", true}};
    for (const auto &t : typed) EXPECT_EQ(clientFieldAccepts(t.field, t.text), t.accepted) << t.text;
    // An area shows as the plain number when the window opens: a fraction from a file stays.
    struct Shown {
        // Zero and negative areas show as an empty field. Large areas must show all their digits
        // and no exponent; 12345678 lies below 2^24 = 16777216, so a float still holds it exactly.
        float area;
        const char *text;
    } shown[] = {{1250, "1250"}, {0, ""}, {-5, ""}, {1250.5f, "1250.5"}, {0.5f, "0.5"}, {1250000, "1250000"},
                    {12345678, "12345678"}};
    for (const auto &a : shown) EXPECT_EQ(areaFieldText(a.area), a.text) << a.area;
}

TEST(ClientEntry, EmptyTextsBecomeUnknownAndAnEmptyDateToday) {
    ClientRecord c;
    // Each field gets a different text, so a value written to the wrong field would show up below.
    for (int i = 1; i <= 9; ++i) c(i) = "T" + std::to_string(i);
    c(2) = "";
    // A text of blanks alone counts as empty, just as a text of no length does.
    c(6) = "   ";
    c(9) = " ";
    fillEmptyClientTexts(c, "5/6/2026");
    const char *expected[] = {"T1", "UNK", "T3", "T4", "T5", "UNK", "T7", "T8", "5/6/2026"};
    // The record counts its fields from 1 and the array from 0, so expected[8] belongs to field 9,
    // the date.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(c(i), expected[i - 1]) << i;
    // A filled date is kept.
    c(9) = "1/2/2020";
    fillEmptyClientTexts(c, "5/6/2026");
    EXPECT_EQ(c(9), "1/2/2020");
}

TEST(ClientEntry, TypingFiltersRejectCharactersBeforeTheyReachTheField) {
    ClientFixture f;
    f.open();
    // The digit is refused at its own key and the y then follows the n, which leaves "ny".
    type(f.w, "DatClient4", "n1y");
    EXPECT_EQ(edit(f.w, "DatClient4")->text().toStdString(), "ny");
    type(f.w, "DatClient1", "acme\"");
    EXPECT_EQ(edit(f.w, "DatClient1")->text().toStdString(), "acme");
    // The x is dropped at its key, so the field holds "1,250" until it is left; leaving rewrites
    // it as the plain number, without the comma.
    type(f.w, "DatArea1", "1,2x50");
    EXPECT_EQ(edit(f.w, "DatArea1")->text().toStdString(), "1,250");
    leave(f.w, "DatArea1");
    EXPECT_EQ(edit(f.w, "DatArea1")->text().toStdString(), "1250");
    // Leaving an area field puts the number into program.temp. The design itself receives its
    // areas on Done.
    EXPECT_EQ(f.program.temp.TempClosedArea, 1250.0f);
    // The client texts go to the window's working copy when a field is left, and the converted
    // form is shown in the field again. The cut to two letters and the upper case are therefore
    // visible before Done.
    f.w->DatClient_LostFocus(4);
    EXPECT_EQ(f.w->workingClient()(4), "NY");
    EXPECT_EQ(edit(f.w, "DatClient4")->text().toStdString(), "NY");
}

TEST(ClientEntry, HintsAndTheZeroAreaNote) {
    ClientFixture f;
    f.open();
    // With no file open the caption has two blanks before "Current File"; with a design file open
    // it has one, as a later test expects.
    EXPECT_EQ(f.w->windowTitle().toStdString(), "CLIENT AND PROJECT INFORMATION  Current File: NONE");
    // The activation note gives way at once to the hint of the first field.
    EXPECT_EQ(f.note(), "Enter the client company name.");
    edit(f.w, "DatClient3")->setFocus();
    EXPECT_EQ(f.note(), "Enter enter the client city");
    edit(f.w, "DatArea1")->setFocus();
    // The second sentence of an area hint depends on the other area. Here the open area is still
    // empty, which counts as zero.
    EXPECT_EQ(f.note(), "Enter the total area of closed offices.\nYou will not be able to design any offices with "
                        "open areas if the open area is set to zero.");
    type(f.w, "DatArea1", "0");
    // Enter takes the focus to the open area, so the next check reads the hint of that field,
    // extended because the closed area is now zero.
    leave(f.w, "DatArea1");
    EXPECT_EQ(f.note(), "Enter the total area of open offices.\nYou will not be able to design any offices with "
                        "closed offices if the close area is set to zero.");
    // The field was never typed into; its empty text reads as 0 and brings the same warning as a
    // typed zero.
    f.w->DatArea_LostFocus(2);
    EXPECT_EQ(f.note(), "You will not be able to design any offices with open areas.");
}

TEST(ClientEntry, ClosingTheCalendarMovesOnToDoneAndKeepsTheDate) {
    ClientFixture f;
    f.open();
    auto *picker = f.w->findChild<QDateEdit *>("DTPicker1");
    picker->setFocus();
    EXPECT_EQ(f.note(), "Open calendar and pick the analysis date. Use arrow boxes to change month. Use arrow "
                        "keys to change date. then CLICK on date.");
    picker->setDate(QDate(2026, 3, 4));
    // Closed without a click on a date (Escape, or a click elsewhere) as well.
    QWidget *popup = picker->calendarWidget()->window();
    // Showing and hiding the popup stands for opening the calendar and closing it without choosing
    // a day. The focus must still move on to Done, and the date set above must be kept.
    popup->show();
    popup->hide();
    EXPECT_EQ(QApplication::focusWidget(), f.w->findChild<QPushButton *>("CmdDone"));
    // The date is stored as month, day and year without leading zeros.
    EXPECT_EQ(f.w->workingClient()(9), "3/4/2026");
}

TEST(ClientEntry, DoneNeedsAnAreaAndFillsEmptyTextsThenSuggestsSaveAs) {
    ClientFixture f;
    f.program.design.ModelingStep = 0;
    // A fixed clock makes the date that Done fills in predictable.
    f.ui.clock.date = {2024, 11, 30};
    f.open();
    f.press("CmdDone");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text,
              "Area entries are incomplete.  You must enter either one of an open or closed area, or both.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Data Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(test::openWindow("Client"), f.w);
    // A refused Done must leave the design untouched: not even the texts are filled with UNK yet.
    EXPECT_TRUE(f.program.design.ClientInfo(1).empty());

    f.ui.messages.shown.clear();
    // The field is not left before Done is pressed, so Done has to read the area from the field
    // itself; 5,000 arrives in the design as 5000.
    type(f.w, "DatArea2", "5,000");
    f.press("CmdDone");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    // The design has no path yet, so the window suggests SAVE AS. With a path it asks whether to
    // save to that file instead, as the next test shows.
    EXPECT_EQ(f.ui.messages.shown[0].text, "You may save these data to a file.  Press SAVE AS..");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
    const DesignRecord &d = f.program.design;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(d.ClientInfo(i), "UNK") << i;
    EXPECT_EQ(d.ClientInfo(9), "11/30/2024");  // today, from the clock
    EXPECT_EQ(d.OpenArea, 5000.0f);
    // The closed area was left empty and adds nothing, so the total equals the open area.
    EXPECT_EQ(d.TotalArea, 5000.0f);
    EXPECT_EQ(d.ModelingStep, 1);
    EXPECT_EQ(test::openWindow("Client"), nullptr);
    EXPECT_TRUE(f.main->isEnabled());
}

TEST(ClientEntry, AChangeAsksToSaveTheCurrentFile) {
    // Yes writes the file and closes, No closes without writing, and Cancel does neither.
    struct Case {
        MsgAnswer answer;
        bool written, closed;
    } cases[] = {{MsgAnswer::Yes, true, true}, {MsgAnswer::No, false, true}, {MsgAnswer::Cancel, false, false}};
    for (const auto &c : cases) {
        // A new fixture for each answer brings a new program folder, so JOB.DSG can exist at the
        // end only if this case wrote it.
        ClientFixture f;
        DesignRecord &d = f.program.design;
        // The texts, the date and one area are filled so that Done has nothing to complete or
        // refuse; the edit to field 8 is then the one change it finds.
        for (int i = 1; i <= 8; ++i) d.ClientInfo(i) = "X";
        d.ClientInfo(9) = "1/2/2024";
        d.ClosedArea = 800;
        d.ModelingStep = 5;
        d.DesignPath = f.folder.file("JOB.DSG");
        d.DesignTitle = "JOB.DSG";
        f.open();
        EXPECT_EQ(f.w->windowTitle().toStdString(), "CLIENT AND PROJECT INFORMATION Current File: JOB.DSG");
        type(f.w, "DatClient8", "new wing");
        f.ui.messages.answers = {c.answer};
        f.press("CmdDone");
        ASSERT_EQ(f.ui.messages.shown.size(), 1u);
        EXPECT_EQ(f.ui.messages.shown[0].text, "Save results to JOB.DSG?");
        EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
        EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
        EXPECT_EQ(d.ClientInfo(8), "NEW WING");  // committed whatever the answer
        EXPECT_EQ(f.folder.exists("JOB.DSG"), c.written);
        // Closing after a change takes the modeling step back from 5 to 1, whether or not the file
        // was written. Cancel leaves it at 5.
        EXPECT_EQ(d.ModelingStep, c.closed ? 1 : 5);
        EXPECT_EQ(test::openWindow("Client") == nullptr, c.closed);
        // The first Done had already committed NEW WING to the design, so a second one compares
        // equal texts. This is why the step stays at 5 here although the project text did change.
        if (!c.closed) {
            // Done again finds nothing changed and closes without a question.
            f.press("CmdDone");
            EXPECT_EQ(f.ui.messages.shown.size(), 1u);
            EXPECT_EQ(test::openWindow("Client"), nullptr);
            EXPECT_EQ(d.ModelingStep, 5);
        }
    }
}

TEST(ClientEntry, DoneWithoutChangesAsksNothingAndCancelAsksBeforeLeaving) {
    ClientFixture f;
    DesignRecord &d = f.program.design;
    for (int i = 1; i <= 8; ++i) d.ClientInfo(i) = "SAME";
    d.ClientInfo(9) = "1/2/2024";
    d.OpenArea = 300;
    d.ModelingStep = 4;
    f.open();
    f.press("CmdDone");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // An unchanged record must not set the modeling step back.
    EXPECT_EQ(d.ModelingStep, 4);

    f.open();
    type(f.w, "DatClient1", "changed");
    // The answers are used in order: Cancel for the button, which keeps the window open, then Ok
    // for the close that follows.
    f.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    f.press("CmdCancel");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving changes?");
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(f.ui.messages.shown[0].title, "Save to File");
    EXPECT_EQ(test::openWindow("Client"), f.w);
    f.w->close();  // the close box asks the same
    EXPECT_EQ(f.ui.messages.shown.size(), 2u);
    EXPECT_EQ(test::openWindow("Client"), nullptr);
    // The typed text was held in the window, so leaving with Ok drops it and the design keeps the
    // old name.
    EXPECT_EQ(d.ClientInfo(1), "SAME");
    EXPECT_TRUE(f.main->isEnabled());
}

TEST(OwnerEntry, FieldRulesAsTables) {
    // Field 5 takes digits and hyphens, and field 6 takes parentheses too. Field 1 lets a double
    // quote through here, unlike the client's field 1; the conversion to a single quote comes when
    // the value is stored.
    struct Typed {
        int field;
        const char *text;
        bool accepted;
    } typed[] = {{5, "0211", true},     {5, "02-", true},     {5, "02a", false},   {6, "(617)", true},
                 {6, "555-01x", false}, {7, "617-", true},    {1, "any\"", true},  {8, "a@b", true}};
    for (const auto &t : typed) EXPECT_EQ(ownerFieldAccepts(t.field, t.text), t.accepted) << t.text;
    EXPECT_EQ(ownerFieldValue(4, "mass"), "MA");
    EXPECT_EQ(ownerFieldValue(1, "kelvo \"acoustics\""), "KELVO 'ACOUSTICS'");
    OwnerRecord owner;
    for (int i = 1; i <= 8; ++i) owner(i) = "X";
    // 0 stands for no missing field, which is free for this use because the fields count from 1.
    EXPECT_EQ(firstMissingOwnerField(owner), 0);
    owner(7) = "  ";
    owner(8) = "";
    // With fields 7 and 8 both missing the lower number is reported. Field 7 holds blanks alone,
    // and these count as missing.
    EXPECT_EQ(firstMissingOwnerField(owner), 7);
    EXPECT_EQ(ownerMissingText(7), "The fax number is missing. Please complete.");
    EXPECT_EQ(ownerMissingText(1), "The company name is missing. Please complete.");
}

TEST(OwnerEntry, AMissingOwnerFileIsReportedAndDoneCreatesIt) {
    OwnerFixture f;
    f.open();
    // The fixture's folder has no DNAME.DAT, so this message comes from opening the window, before
    // any input.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "File DNAME.DAT is missing or currupted.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(f.main->isEnabled());
    EXPECT_EQ(f.w->windowTitle().toStdString(), "Owner Database");
    f.fillAll();
    f.w->findChild<QPushButton *>("CmdDone")->click();
    // The count is still that of the message shown on opening, so Done itself reported nothing.
    EXPECT_EQ(f.ui.messages.shown.size(), 1u);
    ASSERT_TRUE(f.folder.exists("DNAME.DAT"));
    const OwnerRecord saved = readOwnerData(f.folder.read("DNAME.DAT"));
    // The texts are stored in upper case, but the e-mail address in field 8 keeps its letters as
    // typed.
    const char *expected[9] = {"", "KELVO ACOUSTICS", "12 MAIN ST", "BOSTON", "MA", "02110", "(617)555-0100",
                               "617-555-0101", "Info@Kelvo.com"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(saved(i), expected[i]) << i;
    EXPECT_EQ(test::openWindow("OwnerData"), nullptr);
    EXPECT_TRUE(f.main->isEnabled());
}

TEST(OwnerEntry, AnEmptyFieldIsNamedAndNothingIsWritten) {
    OwnerFixture f;
    f.open();
    f.fillAll();
    type(f.w, "DatName7", "");
    // Typing an empty text sends no keys, so the field has to be cleared directly before it is
    // left.
    edit(f.w, "DatName7")->clear();
    f.w->DatName_LostFocus(7);
    // Drops the message about the missing file, so that the count below covers Done alone.
    f.ui.messages.shown.clear();
    f.w->findChild<QPushButton *>("CmdDone")->click();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "The fax number is missing. Please complete.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Missiing Data");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Question);
    // The other seven fields are complete, yet one empty field must keep the whole file from being
    // written.
    EXPECT_FALSE(f.folder.exists("DNAME.DAT"));
    EXPECT_EQ(test::openWindow("OwnerData"), f.w);
}

TEST(OwnerEntry, TypingAndLeavingFields) {
    OwnerFixture f;
    f.open();
    type(f.w, "DatName6", "(617)x555-");
    EXPECT_EQ(edit(f.w, "DatName6")->text().toStdString(), "(617)555-");
    type(f.w, "DatName4", "mas");
    f.w->DatName_LostFocus(4);
    // Leaving an owner field stores its value in the program's record at once, without waiting for
    // Done. The client window holds its texts in a working copy instead.
    EXPECT_EQ(f.program.OwnerInfo(4), "MA");
    EXPECT_EQ(edit(f.w, "DatName4")->text().toStdString(), "MA");
    // A valid address is stored first, so that the refused one has an earlier value to fall back
    // to.
    type(f.w, "DatName8", "good@mail.com");
    f.w->DatName_LostFocus(8);
    f.ui.messages.shown.clear();
    type(f.w, "DatName8", "no-at-sign");
    f.w->DatName_LostFocus(8);
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "The email address lacks the symbol @");
    EXPECT_EQ(f.ui.messages.shown[0].title, "");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Exclamation);
    // An address without @ is not stored, and the field returns to the last accepted one, so that
    // record and window agree again.
    EXPECT_EQ(f.program.OwnerInfo(8), "good@mail.com");
    EXPECT_EQ(edit(f.w, "DatName8")->text().toStdString(), "good@mail.com");
}

TEST(OwnerEntry, ClosingAfterAReadAsksAndLeavesTheFileAlone) {
    OwnerFixture f;
    OwnerRecord owner;
    for (int i = 1; i <= 8; ++i) owner(i) = "OLD " + std::to_string(i);
    owner(8) = "old@x.com";
    // The file is written with the program's own writer, so the window must read it without a
    // complaint.
    f.folder.write("DNAME.DAT", writeOwnerData(owner));
    const std::string before = f.folder.read("DNAME.DAT");
    f.open();
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(edit(f.w, "DatName2")->text().toStdString(), "OLD 2");
    type(f.w, "DatName1", "new name");
    f.w->DatName_LostFocus(1);
    f.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    f.w->close();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Ok to exit without saving changes?");
    EXPECT_EQ(f.ui.messages.shown[0].title, "");
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(test::openWindow("OwnerData"), f.w);
    f.w->close();
    EXPECT_EQ(test::openWindow("OwnerData"), nullptr);
    // Leaving with Ok protects the file alone: the name committed when the field was left stays in
    // the program's record, as the next check shows.
    EXPECT_EQ(f.folder.read("DNAME.DAT"), before);
    EXPECT_EQ(f.program.OwnerInfo(1), "NEW NAME");
}

TEST(OwnerEntry, AFailedWriteIsReportedAndTheWindowStays) {
    OwnerFixture f;
    OwnerRecord owner;
    for (int i = 1; i <= 8; ++i) owner(i) = "OLD";
    owner(8) = "old@x.com";
    f.folder.write("DNAME.DAT", writeOwnerData(owner));
    const std::string before = f.folder.read("DNAME.DAT");
    f.open();
    type(f.w, "DatName1", "new \"quoted\" name");
    {
        // A read-only folder bars new entries, not writes into a file already there, so the test
        // counts on saving by way of a new entry in the folder. The block ends before the second
        // Done because the destructor makes the folder writable again.
        test::ReadOnlyFolder locked(f.folder.path());
        if (!locked.ok()) GTEST_SKIP() << "no way to make a folder read-only here";
        f.w->findChild<QPushButton *>("CmdDone")->click();
    }
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    // The message begins with a description of the error that is not compared here; the fixed
    // wording and the full path are.
    EXPECT_NE(f.ui.messages.shown[0].text.find(" occurred. File " + f.folder.file("DNAME.DAT") + " was not saved."),
              std::string::npos)
        << f.ui.messages.shown[0].text;
    EXPECT_EQ(test::openWindow("OwnerData"), f.w);
    EXPECT_EQ(f.folder.read("DNAME.DAT"), before);
    // Once the folder can be written again, Done saves, without the double quote.
    f.ui.messages.shown.clear();
    // The field was never left explicitly and click() moves no focus, so Done must take the typed
    // name from the field itself.
    f.w->findChild<QPushButton *>("CmdDone")->click();
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(readOwnerData(f.folder.read("DNAME.DAT"))(1), "NEW 'QUOTED' NAME");
    EXPECT_EQ(test::openWindow("OwnerData"), nullptr);
}

TEST(ClientEntry, PrtFormPrintsTheWindowAndClearsTheNote) {
    ClientFixture f;
    test::RecordingPrinter printer;
    f.program.services.printer = &printer;
    f.program.defaults.PrintScale = 1;
    f.open();
    f.press("CmdPrtScr");
    bool picture = false, ended = false;
    // Looks for the two operations anywhere in the recording; their order and number are not
    // checked.
    for (const auto &op : printer.ops) {
        picture = picture || op.kind == test::PrintOp::Picture;
        ended = ended || op.kind == test::PrintOp::EndDoc;
    }
    EXPECT_TRUE(picture);
    EXPECT_TRUE(ended);
    EXPECT_EQ(f.note(), "");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(ClientEntry, PrtFormReportsAFailedEndOfTheDocumentAsAPrintingError) {
    ClientFixture f;
    test::FailingEndPrinter printer;
    f.program.services.printer = &printer;
    f.program.defaults.PrintScale = 1;
    f.open();
    f.press("CmdPrtScr");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Printer error occurred during printing.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Print Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.note(), "");
    // Qt returns null when no override cursor is set, so this shows that a cursor set for printing
    // is taken back even when the printer fails.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Whatever the note says as the user moves through the fields and types, the fields above it
// and the buttons stay where they were, so that a click aimed at Done lands on Done, and the
// note shows each text whole.
TEST(ClientEntry, TheButtonsAndTheNoteStayPutWhateverTheNoteSays) {
    ClientFixture f;
    ClientWatchingPrinter printer;
    f.program.services.printer = &printer;
    f.program.defaults.PrintScale = 1;
    f.open();
    auto *note = f.w->findChild<QLabel *>("LabNote");
    ASSERT_EQ(f.note(), "Enter the client company name.");
    // This snapshot, taken under the first hint, is what each later step is compared with, so slow
    // drift over several steps is caught too.
    const std::vector<std::string> first = clientPlaces(f.w);
    EXPECT_TRUE(test::showsWholeText(note));

    // The helpers return actions that run later, in the loop. They capture the name by value,
    // since the parameter is gone by then, and the fixture by reference.
    auto focus = [&f](const char *name) { return [&f, name] { f.w->findChild<QWidget *>(name)->setFocus(); }; };
    // Enter moves the focus on, so the note expected after such a step is the hint of the
    // following field.
    auto typeAndLeave = [&f](const char *name, const char *text) {
        return [&f, name, text] {
            type(f.w, name, text);
            leave(f.w, name);
        };
    };
    // The handler is called directly because Enter would move the focus and the next field's hint
    // would replace the warning at once.
    auto typeZero = [&f](const char *name, int k) {
        return [&f, name, k] {
            type(f.w, name, "0");
            f.w->DatArea_LostFocus(k);
        };
    };
    // The steps share one window and depend on their order. Both areas are zero until 5,000 is
    // typed as the open area; after that the hint for the closed area loses its second sentence,
    // and after 1200 so does the hint for the open area.
    const struct {
        const char *what;
        std::function<void()> act;
        const char *says;
    } steps[] = {
        {"address", focus("DatClient2"), "Enter the client street address."},
        {"city", focus("DatClient3"), "Enter enter the client city"},
        {"state", focus("DatClient4"), "Enter the client state symbol (XX)."},
        {"zip", focus("DatClient5"), "Enter the client zip code."},
        {"phone", focus("DatClient6"), "Enter the client phone number."},
        {"contact", focus("DatClient7"), "Enter the name of the client contact."},
        {"description", focus("DatClient8"), "Enter a brief description of the project."},
        {"closed area while the open area is 0", focus("DatArea1"),
         "Enter the total area of closed offices.\nYou will not be able to design any offices with open areas if "
         "the open area is set to zero."},
        {"closed area left at 0", typeZero("DatArea1", 1),
         "You will not be able to design any offices with closed offices."},
        {"open area while the closed area is 0", focus("DatArea2"),
         "Enter the total area of open offices.\nYou will not be able to design any offices with closed offices if "
         "the close area is set to zero."},
        {"open area left at 0", typeZero("DatArea2", 2), "You will not be able to design any offices with open areas."},
        {"open area typed, on to the date", typeAndLeave("DatArea2", "5,000"),
         "Open calendar and pick the analysis date. Use arrow boxes to change month. Use arrow keys to change date. "
         "then CLICK on date."},
        {"closed area while the open area is given", focus("DatArea1"), "Enter the total area of closed offices."},
        {"closed area typed, on to the open area", typeAndLeave("DatArea1", "1200"),
         "Enter the total area of open offices."},
        {"company again", focus("DatClient1"), "Enter the client company name."},
    };
    for (const auto &step : steps) {
        step.act();
        EXPECT_EQ(f.note(), step.says) << step.what;
        EXPECT_EQ(clientPlaces(f.w), first) << step.what;
        EXPECT_TRUE(test::showsWholeText(note)) << step.what;
    }

    // Both stay empty unless the printer calls back, so the checks after the button also fail when
    // no picture is printed.
    std::string printing;
    std::vector<std::string> whilePrinting;
    // Note and places are copied inside the callback because the text is gone once the button's
    // handler returns.
    printer.whilePrinting = [&] {
        printing = f.note();
        whilePrinting = clientPlaces(f.w);
    };
    f.press("CmdPrtScr");
    EXPECT_EQ(printing, "Form being printed....");
    EXPECT_EQ(whilePrinting, first) << "while printing";
    EXPECT_EQ(f.note(), "");
    EXPECT_EQ(clientPlaces(f.w), first) << "after printing";
}
