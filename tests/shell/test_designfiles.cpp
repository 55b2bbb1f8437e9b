// The File menu's design-file commands and the design-file chooser, driven offscreen through
// the main window with scripted questions and file choices.

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "ShellFixture.h"
#include "core/DesignFile.h"
#include "shell/FileCommands.h"
#include "shell/GetFile.h"
#include "support/FileWatch.h"
#include "support/qt_Places.h"

using namespace calyx;
using test::ShellFixture;
using test::chooser;

namespace {

// Runs the File menu's design commands from trigger to result: a test scripts answers and paths in
// f.ui, triggers a command, then checks messages, files on disk, the design record and the
// caption. Opening and deleting go through the GetFile chooser, where a click in the list sets the
// selection and the preview, CmdDone acts on that selection, and CmdFile takes its path from the
// file dialog instead. Answers and paths have to be in place before the step that asks for them.
// The shown messages pile up until a test clears them, so counts and indexes depend on the earlier
// steps.
const char *kNone = "ACOUSTICAL DESIGN BY QUIET OFFICES  Current File: NONE";

std::string labelText(QWidget *w, const char *name) { return w->findChild<QLabel *>(name)->text().toStdString(); }

// QPushButton::click does nothing on a disabled button, so a passing test also shows that the
// button was enabled.
void click(QWidget *w, const char *button) { w->findChild<QPushButton *>(button)->click(); }

// Gives the processor time of the calling thread, not elapsed time, so waiting while other
// processes run does not count. Seconds and nanoseconds are joined as milliseconds: 2 s and 500000
// ns give 2000.5.
double processorMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A design with a client and a file that is open.
void openCurrent(ShellFixture &f, const std::string &name) {
    const std::string path = f.folder.file(name);
    // designFile writes the file and returns its record; the fields assigned below change only the
    // record in memory.
    f.program.design = f.designFile(path, "ACME", "FLOOR 3");
    f.program.design.DefaultDataPath = f.folder.file("ZIDE95.DAT");
    f.program.design.DesignPath = path;
    f.program.design.DesignTitle = designFileTitle(path);
    f.main->menuState().set("PickSaveFile", true);  // as opening it does
    f.main->GotFocus();
}

}  // namespace

// Cancel leaves the design alone, Yes clears everything and No keeps the client data alone. The
// modeling step tells the three apart: it stays 3 after Cancel, falls to 0 after Yes and to 1
// after No.
TEST(DesignFileCommands, NewAsksAndClearsByTheAnswer) {
    struct Case {
        MsgAnswer answer;
        bool clientKept, cleared;
        Integer step;
    } cases[] = {{MsgAnswer::Cancel, true, false, 3}, {MsgAnswer::Yes, false, true, 0}, {MsgAnswer::No, true, true, 1}};
    for (const auto &c : cases) {
        // A fresh fixture for each answer, so that no case starts from the design or the messages
        // the one before it left.
        ShellFixture f;
        openCurrent(f, "OFFICE.DSG");
        // Both steps start above zero, so that clearing them can be seen.
        f.program.design.ModelingStep = 3;
        f.program.design.MeasurementStep = 2;
        f.main->GotFocus();
        f.ui.messages.answers = {c.answer};
        f.main->trigger("PickNew");
        ASSERT_EQ(f.ui.messages.shown.size(), 1u);
        const auto &box = f.ui.messages.shown[0];
        EXPECT_EQ(box.text, "YES to clear all data.\nNO to save only Client data.");
        EXPECT_EQ(box.title, "Data Deletion");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
        const DesignRecord &d = f.program.design;
        // Compares two truth values: the name must be ACME exactly when the case keeps the client.
        EXPECT_EQ(d.ClientInfo(1) == "ACME", c.clientKept) << int(c.answer);
        EXPECT_EQ(d.ModelingStep, c.step);
        EXPECT_EQ(d.DesignPath.empty(), c.cleared);
        EXPECT_EQ(d.DesignTitle.empty(), c.cleared);
        EXPECT_EQ(d.MeasurementStep == 0, c.cleared);
        // After Cancel the caption still names the file, and the checks further down hold only for
        // a cleared design.
        if (!c.cleared) {
            EXPECT_EQ(f.caption(), "ACOUSTICAL DESIGN BY QUIET OFFICES  Current File: OFFICE.DSG");
            continue;
        }
        EXPECT_EQ(f.caption(), kNone);
        EXPECT_FALSE(f.enabled("PickSaveFile"));
        // After No there is client data to save, so Save As is offered though no file is current;
        // after Yes there is nothing to save.
        EXPECT_EQ(f.enabled("PickSaveAs"), c.step == 1);
        if (c.step == 1) {
            EXPECT_TRUE(f.enabled("PickOffice"));
        }
    }
}

TEST(DesignFileCommands, SaveWritesTheCurrentFileAndSaysSo) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    // Changed after the file was written, so a save that wrote nothing would fail the comparison
    // below.
    f.program.design.ClientInfo(7) = "J. SMITH";
    f.main->trigger("PickSaveFile");
    EXPECT_EQ(f.folder.read("OFFICE.DSG"), writeDesignFile(f.program.design));
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "The file " + f.folder.file("OFFICE.DSG") + " was saved.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Save");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
}

TEST(DesignFileCommands, SaveIntoAReadOnlyFolderKeepsTheOldFileAndSaysItWasNotSaved) {
    ShellFixture f;
    const std::string dir = f.folder.file("Locked");
    const std::string path = dir + "/OFFICE.DSG";
    std::filesystem::create_directories(dir);
    // The old file has to be written and read before the folder is locked, since no file can be
    // created there afterwards.
    f.designFile(path, "OLD CLIENT", "OLD");
    const std::string before = f.folder.read("Locked/OFFICE.DSG");
    test::ReadOnlyFolder locked(dir);
    // Without a working lock the save would succeed, so the test is skipped rather than failed.
    if (!locked.ok()) GTEST_SKIP() << "no way to make a folder read-only here";
    f.program.design.DesignPath = path;
    f.program.design.DesignTitle = "OFFICE.DSG";
    f.program.design.ClientInfo(1) = "NEW CLIENT";
    f.main->trigger("PickSaveFile");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    const std::string &text = f.ui.messages.shown[0].text;
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    // Compares the end of the sentence and leaves open the error text that stands before it.
    EXPECT_NE(text.find(" occurred. File " + path + " was not saved."), std::string::npos) << text;
    // The old contents must survive byte for byte, so a failed save may neither empty the file nor
    // leave part of a new one.
    EXPECT_EQ(f.folder.read("Locked/OFFICE.DSG"), before);
}

// Blanks at the ends go, the name is upper-cased and .DSG is added unless it is there already, so
// plan.txt becomes PLAN.TXT.DSG. The folder keeps its case, and a backslash ends a folder as a
// slash does. An empty result means there is no name to save under, as for a bare .DSG.
TEST(DesignFileCommands, SaveAsPathUpperCasesOnlyTheNameAndGivesTheExtension) {
    struct Case {
        const char *returned, *expected;
    } cases[] = {
        {"/work/Designs/abc", "/work/Designs/ABC.DSG"},
        {"  /work/Designs/abc.dsg ", "/work/Designs/ABC.DSG"},
        {"/work/Designs/plan.txt", "/work/Designs/PLAN.TXT.DSG"},
        {"/work/Designs/.DSG", ""},
        {".DSG", ""},
        {"", ""},
        {"C:\\Mixed\\ab", "C:\\Mixed\\AB.DSG"},
    };
    for (const auto &c : cases) EXPECT_EQ(saveAsPath(c.returned), c.expected) << c.returned;
}

// Four rounds on one fixture: dialog cancelled, verification cancelled, saved, and overwriting
// refused. The design's path and title may change in the third alone.
TEST(DesignFileCommands, SaveAsAsksBeforeReplacingAndTakesTheNewNameOnlyWhenWritten) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    const std::string dir = f.folder.file("Designs");
    std::filesystem::create_directories(dir);

    // Cancelled dialog: nothing happens.
    f.ui.files.paths = {std::nullopt};
    f.main->trigger("PickSaveAs");
    ASSERT_EQ(f.ui.files.calls.size(), 1u);
    EXPECT_EQ(f.ui.files.calls[0].kind, "save");
    EXPECT_EQ(f.ui.files.calls[0].title, "File to Save");
    EXPECT_EQ(f.ui.files.calls[0].folder, f.folder.path());
    // The suggestion is the bare extension. A user who accepts it without typing a name gives the
    // case that saveAsPath turns into an empty path.
    EXPECT_EQ(f.ui.files.calls[0].suggestedName, ".DSG");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.program.design.DesignTitle, "OFFICE.DSG");

    // Verification cancelled: nothing written.
    f.ui.files.paths = {dir + "/abc"};
    f.ui.messages.answers = {MsgAnswer::Cancel};
    f.main->trigger("PickSaveAs");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    // The question names the path after saveAsPath has worked on it: abc was typed, ABC.DSG is
    // asked about.
    EXPECT_EQ(f.ui.messages.shown[0].text, "File to save is " + dir + "/ABC.DSG");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Verification");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_FALSE(std::filesystem::exists(dir + "/ABC.DSG"));
    EXPECT_EQ(f.program.design.DesignPath, f.folder.file("OFFICE.DSG"));

    // Confirmed: written, the new file is current.
    f.ui.messages.shown.clear();
    f.ui.files.paths = {dir + "/abc"};
    f.ui.messages.answers = {MsgAnswer::Ok};
    f.main->trigger("PickSaveAs");
    EXPECT_EQ(f.folder.read("Designs/ABC.DSG"), writeDesignFile(f.program.design));
    EXPECT_EQ(f.program.design.DesignPath, dir + "/ABC.DSG");
    EXPECT_EQ(f.program.design.DesignTitle, "ABC.DSG");
    EXPECT_EQ(f.caption(), "ACOUSTICAL DESIGN BY QUIET OFFICES  Current File: ABC.DSG");
    EXPECT_TRUE(f.enabled("PickSaveFile"));
    // The first box is the verification, the second the notice that the file was saved.
    ASSERT_EQ(f.ui.messages.shown.size(), 2u);
    EXPECT_EQ(f.ui.messages.shown[1].text, "The file " + dir + "/ABC.DSG was saved.");

    // An existing file, overwrite refused: nothing changes.
    f.ui.messages.shown.clear();
    // With a changed client, an overwrite in spite of the refusal would alter the file and show in
    // the comparison.
    f.program.design.ClientInfo(1) = "OTHER";
    const std::string before = f.folder.read("Designs/ABC.DSG");
    // Makes the earlier file current again, so that a refused save that still took the new name
    // would be noticed.
    f.program.design.DesignPath = f.folder.file("OFFICE.DSG");
    f.program.design.DesignTitle = "OFFICE.DSG";
    f.ui.files.paths = {dir + "/ABC.DSG"};
    f.ui.messages.answers = {MsgAnswer::No};
    f.main->trigger("PickSaveAs");
    // For an existing file the overwrite question comes first, and No ends the command there
    // without the verification box.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "The file already exists.  OverWrite?");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File conflict");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.folder.read("Designs/ABC.DSG"), before);
    EXPECT_EQ(f.program.design.DesignTitle, "OFFICE.DSG");
}

TEST(DesignFileCommands, SaveAsIntoAReadOnlyOrMissingFolderKeepsTheCurrentFile) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    test::ReadOnlyFolder locked(f.folder.file("Locked"));
    // The missing folder is tried on every machine and the read-only one where the lock works, so
    // the test has a target in any case.
    std::vector<std::string> targets{f.folder.file("Missing/NEW.DSG")};
    if (locked.ok()) targets.push_back(locked.path() + "/NEW.DSG");
    for (const auto &target : targets) {
        f.ui.messages.shown.clear();
        f.ui.files.paths = {target};
        f.ui.messages.answers = {MsgAnswer::Ok};
        f.main->trigger("PickSaveAs");
        // Verification is answered with Ok, so the error is the second box.
        ASSERT_EQ(f.ui.messages.shown.size(), 2u) << target;
        EXPECT_EQ(f.ui.messages.shown[1].title, "File Error");
        // The targets are already upper case with their extension, so saveAsPath leaves them as
        // they are and the message can be compared with the same string.
        EXPECT_NE(f.ui.messages.shown[1].text.find(" occurred. File " + target + " was not saved."),
                  std::string::npos)
            << f.ui.messages.shown[1].text;
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(f.program.design.DesignPath, f.folder.file("OFFICE.DSG"));
        EXPECT_EQ(f.program.design.DesignTitle, "OFFICE.DSG");
    }
}

TEST(DesignFileCommands, UserManualOpensTheShippedDocumentOrSaysItCouldNot) {
    ShellFixture f;
    // Puts the manual into the program folder; the path and the contents checked below depend on
    // it.
    f.folder.copyShippedData();
    f.program.defaults.WordFolder = "/opt/word";
    f.main->trigger("PickUserManual");
    ASSERT_EQ(f.ui.documents.opened.size(), 1u);
    EXPECT_EQ(f.ui.documents.opened[0], f.folder.file("CALYX30.DOC"));
    EXPECT_EQ(f.ui.documents.folders[0], "/opt/word");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // The manual is a real word-processor document.
    EXPECT_EQ(f.folder.read("CALYX30.DOC").rfind("{\\rtf1", 0), 0u);
    // The desktop's application gives up on it later: the same message, then.
    ASSERT_TRUE(f.ui.documents.failLater(0));
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, f.folder.file("CALYX30.DOC") + " could not be opened.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    f.ui.messages.shown.clear();

    // From here the opening is refused at once instead of later; the message must be the same.
    f.ui.documents.succeed = false;
    f.main->trigger("PickUserManual");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, f.folder.file("CALYX30.DOC") + " could not be opened.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);

    // With no document service at all, the text has no path in front of it. The box is the second
    // because the list was not cleared after the refused opening.
    f.program.services.documents = nullptr;
    f.main->trigger("PickUserManual");
    ASSERT_EQ(f.ui.messages.shown.size(), 2u);
    EXPECT_EQ(f.ui.messages.shown[1].text, " could not be opened.");
}

TEST(DesignFileChooser, OpenPreviewsTheClickedFileAndLoadsIt) {
    ShellFixture f;
    f.designFile(f.folder.file("ALPHA.DSG"), "ALPHA CORP", "FIRST FLOOR");
    // The last argument is the modeling step, which is checked again once the file is loaded.
    const DesignRecord beta = f.designFile(f.folder.file("BETA.DSG"), "BETA INC", "CALL CENTRE", 3);
    // Must stay out of the list, which is expected to count two entries.
    f.folder.write("NOTES.TXT", "not a design");
    f.main->trigger("PickGetFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Open a file in " + f.folder.path());
    auto *list = w->findChild<QListWidget *>("FileBoxOffice");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().toStdString(), "ALPHA.DSG");
    EXPECT_EQ(list->toolTip().toStdString(), "Click to select and review ID.");
    EXPECT_EQ(w->findChild<QPushButton *>("CmdDone")->text().toStdString(), "Open Local File");
    EXPECT_EQ(w->findChild<QPushButton *>("CmdFile")->toolTip().toStdString(), "Open a file in another folder");
    EXPECT_EQ(w->findChild<QPushButton *>("CmdCancel")->text().toStdString(), "Done");
    // The main window stays usable while the chooser is open.
    EXPECT_TRUE(f.main->isEnabled());

    // Calls the click handler directly; the tests of the keys and of the layout go through real
    // mouse events.
    w->FileBoxOffice_Click("BETA.DSG");
    EXPECT_EQ(labelText(w, "LabNote"), "Client: BETA INC\nProject Date: 3/4/2025\nProject Description: CALL CENTRE");
    click(w, "CmdDone");
    // A successful opening closes the chooser, while a click on Open with nothing to open leaves
    // it up.
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.program.design.ClientInfo(1), "BETA INC");
    EXPECT_EQ(f.program.design.ModelingStep, 3);
    EXPECT_EQ(f.program.design.DesignPath, f.folder.file("BETA.DSG"));
    EXPECT_EQ(f.program.design.DesignTitle, "BETA.DSG");
    // Both chooser settings are part of the design record and must be back at 0 after loading,
    // whatever the chooser set them to.
    EXPECT_EQ(f.program.design.GetFileMode, 0);
    EXPECT_EQ(f.program.design.GetFileForDesign, 0);
    EXPECT_EQ(f.caption(), "ACOUSTICAL DESIGN BY QUIET OFFICES  Current File: BETA.DSG");
    EXPECT_TRUE(f.enabled("PickSaveFile"));
    EXPECT_TRUE(f.enabled("PickSaveAs"));
}

// A client name that reads as markup shows as written: nothing it names is read, however
// large or endless (a device, a gigabyte file), and nothing is drawn from it.
TEST(DesignFileChooser, AClientNameOfMarkupShowsAsWrittenAndReadsNothing) {
    ShellFixture f;
    const std::string picture = f.folder.file("red.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(picture)));
    // The watch starts after the picture is saved, so the writing of it above is not counted as a
    // reading.
    test::FileWatch watch(picture);
    ASSERT_TRUE(watch.ok());
    // Names a picture that really exists, so a label that took the text as markup would have
    // something to load and draw.
    const std::string name = "<img src='" + picture + "'>";
    f.designFile(f.folder.file("MARKUP.DSG"), name, "<b>Big</b>");
    f.main->trigger("PickGetFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    w->FileBoxOffice_Click("MARKUP.DSG");
    auto *note = w->findChild<QLabel *>("LabNote");
    EXPECT_EQ(note->text().toStdString(), "Client: " + name + "\nProject Date: 3/4/2025\nProject Description: <b>Big</b>");
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    // Grabbing paints the whole chooser. Markup would have to be laid out and its picture drawn by
    // now, which gives the pixel count and the watch below their meaning.
    const QImage shot = w->grab().toImage();
    // The picture is 40 by 40, so drawn at full size it would add 1600 pixels of pure red.
    int redPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) redPixels += shot.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_EQ(redPixels, 0);
    EXPECT_EQ(watch.opens(), 0) << "the picture the name names was read";
    click(w, "CmdDone");
    // The name is also loaded unchanged: showing it as plain text must not alter or strip what the
    // design holds.
    EXPECT_EQ(f.program.design.ClientInfo(1), name);
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(DesignFileChooser, OpenWithoutAClickAsksForOneOrReopensTheCurrentFile) {
    ShellFixture f;
    f.main->trigger("PickGetFile");
    click(chooser(), "CmdDone");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Click on file to open first.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Exclamation);
    // The chooser stays open after the message, so the user can still pick a file.
    ASSERT_NE(chooser(), nullptr);
    click(chooser(), "CmdCancel");
    EXPECT_EQ(chooser(), nullptr);

    openCurrent(f, "OFFICE.DSG");
    // This edit is in memory only. Getting ACME back shows that the file was read again and not
    // merely left open.
    f.program.design.ClientInfo(1) = "EDITED IN MEMORY";
    f.main->trigger("PickGetFile");
    click(chooser(), "CmdDone");
    EXPECT_EQ(f.program.design.ClientInfo(1), "ACME");
}

TEST(DesignFileChooser, ADamagedFileIsReportedAndTheOpenDesignStays) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    // Makes the open design differ from its own file, so that falling back to a reload of
    // OFFICE.DSG would be noticed as well.
    f.program.design.ClientInfo(2) = "UNSAVED STREET";
    const DesignRecord before = f.program.design;
    // The client line is whole, the rest of the file is cut off.
    const std::string whole = writeDesignFile(f.designFile(f.folder.file("BROKEN.DSG"), "BROKEN", "HALF"));
    // A third of the text still holds what the preview reads, so the click succeeds and the damage
    // shows only when the file is loaded.
    f.folder.write("BROKEN.DSG", whole.substr(0, whole.size() / 3));
    f.main->trigger("PickGetFile");
    chooser()->FileBoxOffice_Click("BROKEN.DSG");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    click(chooser(), "CmdDone");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    // The message names the line where reading stopped. The cut falls at a third of the
    // characters, so a change in the file's layout can move the number.
    EXPECT_NE(f.ui.messages.shown[0].text.find(" occurred on line 37 in retrieving " + f.folder.file("BROKEN.DSG") + "."),
              std::string::npos);
    // Compares the whole record: a load that fails half way must not leave the fields read so far
    // in the open design.
    EXPECT_EQ(f.program.design, before);
    EXPECT_EQ(f.caption(), "ACOUSTICAL DESIGN BY QUIET OFFICES  Current File: OFFICE.DSG");
    EXPECT_TRUE(f.enabled("PickSaveFile"));
}

TEST(DesignFileChooser, AnUnreadablePreviewIsReportedAndKeepsTheNote) {
    ShellFixture f;
    f.designFile(f.folder.file("GOOD.DSG"), "GOOD", "PLAN");
    f.folder.write("EMPTY.DSG", "");
    f.main->trigger("PickGetFile");
    GetFile *w = chooser();
    w->FileBoxOffice_Click("GOOD.DSG");
    const std::string note = labelText(w, "LabNote");
    w->FileBoxOffice_Click("EMPTY.DSG");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text,
              "Input past end of file occurred when finding " + f.folder.file("EMPTY.DSG") + ". Press DONE.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    // After a failed preview the note and the selection differ: the note still describes GOOD.DSG
    // while the selection has moved on to EMPTY.DSG.
    EXPECT_EQ(labelText(w, "LabNote"), note);
    EXPECT_EQ(w->selection(), f.folder.file("EMPTY.DSG"));
}

TEST(DesignFileChooser, DeletingTheCurrentFileClearsTheDesignAndStaysInDeleteMode) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    f.designFile(f.folder.file("SPARE.DSG"), "SPARE", "SPARE");
    f.main->trigger("PickDelFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Delete a file in " + f.folder.path());
    EXPECT_EQ(w->findChild<QPushButton *>("CmdDone")->text().toStdString(), "Delete Local File");
    EXPECT_EQ(w->findChild<QPushButton *>("CmdFile")->text().toStdString(), "Delete Other File");
    EXPECT_EQ(w->findChild<QPushButton *>("CmdDone")->toolTip().toStdString(), "Delete a file in the list at left");

    // An open design does not stand in for a selection here. Open mode falls back to the current
    // file, delete mode asks for a choice.
    click(w, "CmdDone");  // nothing chosen
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Choose a file to delete, or Press Done");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");

    w->FileBoxOffice_Click("OFFICE.DSG");
    click(w, "CmdDone");
    EXPECT_FALSE(f.folder.exists("OFFICE.DSG"));
    EXPECT_TRUE(f.program.design.ClientInfo(1).empty());
    EXPECT_TRUE(f.program.design.DesignPath.empty());
    EXPECT_TRUE(f.program.design.DesignTitle.empty());
    EXPECT_EQ(f.caption(), kNone);
    // The same window stays open after a local delete, still in delete mode and with its list read
    // again.
    ASSERT_EQ(chooser(), w);
    EXPECT_TRUE(w->deleteMode());
    EXPECT_EQ(w->findChild<QListWidget *>("FileBoxOffice")->count(), 1);

    // The next click selects for deleting, not for opening.
    w->FileBoxOffice_Click("SPARE.DSG");
    click(w, "CmdDone");
    EXPECT_FALSE(f.folder.exists("SPARE.DSG"));
    EXPECT_TRUE(f.program.design.ClientInfo(1).empty());
    // Still the single box from the click with nothing chosen: Delete Local File asks no question
    // before it deletes.
    EXPECT_EQ(f.ui.messages.shown.size(), 1u);
    click(w, "CmdCancel");
    EXPECT_EQ(f.program.design.GetFileMode, 0);
}

TEST(DesignFileChooser, DeletingAnotherFileLeavesTheDesignAlone) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    f.designFile(f.folder.file("OTHER.DSG"), "OTHER", "X");
    f.main->trigger("PickDelFile");
    // Copied after the trigger, because the chooser's mode is kept in the same record and could
    // otherwise count as a difference.
    const DesignRecord before = f.program.design;
    chooser()->FileBoxOffice_Click("OTHER.DSG");
    click(chooser(), "CmdDone");
    EXPECT_FALSE(f.folder.exists("OTHER.DSG"));
    EXPECT_EQ(f.program.design, before);
}

// The file the list highlights is the one chosen, whether clicked or reached with the keys:
// the preview follows it, and Delete Local File deletes that file and no other.
TEST(DesignFileChooser, TheKeysChooseAFileAsAClickDoes) {
    ShellFixture f;
    for (const char *name : {"ALPHA", "BRAVO", "CHARLIE"})
        f.designFile(f.folder.file(std::string(name) + ".DSG"), std::string(name) + " CO", "FLOOR 1");
    f.main->trigger("PickDelFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QListWidget *>("FileBoxOffice");
    ASSERT_EQ(list->count(), 3);
    // The prefix is "Client: " with 8 characters, the name, and " CO" with 3. For ALPHA that makes
    // 16 characters, "Client: ALPHA CO".
    const auto expectChosen = [&](const std::string &name) {
        EXPECT_EQ(w->selection(), f.folder.file(name + ".DSG"));
        EXPECT_EQ(labelText(w, "LabNote").substr(0, 8 + name.size() + 3), "Client: " + name + " CO");
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    expectChosen("ALPHA");
    QTest::keyClick(list, Qt::Key_Down);
    expectChosen("BRAVO");
    // Letters typed in quick succession are searched for together, so "ch" jumps to CHARLIE.
    QTest::keyClicks(list, "ch");
    expectChosen("CHARLIE");
    QTest::keyClick(list, Qt::Key_Up);
    expectChosen("BRAVO");
    // The last mouse click was on ALPHA and the last key moved to BRAVO. A delete that went by the
    // last click would remove the wrong file.
    click(w, "CmdDone");
    EXPECT_FALSE(f.folder.exists("BRAVO.DSG"));
    EXPECT_TRUE(f.folder.exists("ALPHA.DSG"));
    EXPECT_TRUE(f.folder.exists("CHARLIE.DSG"));
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(DesignFileChooser, AFailedDeleteIsReportedAndChangesNothing) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    f.main->trigger("PickDelFile");
    const DesignRecord before = f.program.design;
    GetFile *w = chooser();
    w->FileBoxOffice_Click("OFFICE.DSG");
    {
        // The lock lasts for this block only, since the file has to be removable again further
        // down.
        test::ReadOnlyFolder locked(f.folder.path());
        if (!locked.ok()) GTEST_SKIP() << "no way to make a folder read-only here";
        click(w, "CmdDone");
    }
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text,
              "Permission denied occurred attempting to delete " + f.folder.file("OFFICE.DSG") + ".");
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_TRUE(f.folder.exists("OFFICE.DSG"));
    EXPECT_EQ(f.program.design, before);
    // The selection and the preview both stay, so the same button can be pressed again without
    // another click in the list.
    EXPECT_EQ(w->selection(), f.folder.file("OFFICE.DSG"));
    EXPECT_EQ(labelText(w, "LabNote").substr(0, 13), "Client: ACME\n");

    // A file that vanished in the meantime.
    std::filesystem::remove(f.folder.file("OFFICE.DSG"));
    f.ui.messages.shown.clear();
    click(w, "CmdDone");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "File not found occurred attempting to delete " + f.folder.file("OFFICE.DSG") + ".");
    EXPECT_EQ(f.program.design, before);
    EXPECT_EQ(labelText(w, "LabNote").substr(0, 13), "Client: ACME\n");
}

// Delete Local File takes the preview with the file, whether others are left in the list or
// none; a delete that fails keeps it.
TEST(DesignFileChooser, DeletingAFileEmptiesItsPreview) {
    ShellFixture f;
    f.designFile(f.folder.file("FIRST.DSG"), "FIRST CO", "FLOOR 1");
    f.designFile(f.folder.file("LAST.DSG"), "LAST CO", "FLOOR 9");
    f.main->trigger("PickDelFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QListWidget *>("FileBoxOffice");
    // The first round leaves one file in the list and the second leaves none, so the note must
    // empty in both situations.
    for (const char *name : {"FIRST.DSG", "LAST.DSG"}) {
        SCOPED_TRACE(name);
        w->FileBoxOffice_Click(name);
        // Makes sure there was a preview to begin with; otherwise the check for an empty note
        // would prove nothing.
        ASSERT_EQ(labelText(w, "LabNote").substr(0, 8), "Client: ");
        click(w, "CmdDone");
        EXPECT_FALSE(f.folder.exists(name));
        EXPECT_EQ(labelText(w, "LabNote"), "");
    }
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(f.ui.messages.shown.empty());

    // With no file chosen, Delete Local File asks for one and the note stays empty.
    click(w, "CmdDone");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(labelText(w, "LabNote"), "");
}

TEST(DesignFileChooser, DeleteOtherFileAsksAndRecognisesTheCurrentFileByItsRealPath) {
    ShellFixture f;
    openCurrent(f, "OFFICE.DSG");
    // Cancelled dialog, then a refused question: nothing is deleted.
    for (int round = 0; round < 2; ++round) {
        f.main->trigger("PickDelFile");
        if (round == 0) f.ui.files.paths = {std::nullopt};
        else {
            // The same file under another spelling: compared as text the two paths differ, and
            // they match only once they are resolved.
            f.ui.files.paths = {f.folder.path() + "/./OFFICE.DSG"};
            f.ui.messages.answers = {MsgAnswer::No};
        }
        click(chooser(), "CmdFile");
        // Unlike a local delete, this way closes the chooser, even when the dialog is cancelled or
        // the question refused.
        EXPECT_EQ(chooser(), nullptr);
        EXPECT_TRUE(f.folder.exists("OFFICE.DSG"));
    }
    ASSERT_EQ(f.ui.files.calls.size(), 2u);
    EXPECT_EQ(f.ui.files.calls[0].title, "File to Delete");
    // One box for two rounds: a cancelled dialog leads to no question.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Delete " + f.folder.path() + "/./OFFICE.DSG?");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Delete a File");
    EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::YesNo);

    f.main->trigger("PickDelFile");
    f.ui.files.paths = {f.folder.path() + "/./OFFICE.DSG"};
    f.ui.messages.answers = {MsgAnswer::Yes};
    click(chooser(), "CmdFile");
    EXPECT_FALSE(f.folder.exists("OFFICE.DSG"));
    EXPECT_TRUE(designChanged(f.program)) << "the open design's own file is gone, under another spelling";
    // After a remote delete the next caller finds open mode (once the design that no file
    // holds now has been offered for saving).
    f.ui.messages.answers = {MsgAnswer::No};
    f.main->trigger("PickGetFile");
    ASSERT_NE(chooser(), nullptr);
    EXPECT_FALSE(chooser()->deleteMode());
    click(chooser(), "CmdCancel");
}

// Deleting a file through the file dialog leaves the open design as it was, also when the
// file was the design's own: the user can still save it. Nothing on disk holds it then, so it
// counts as unsaved and Exit offers to save it.
TEST(DesignFileChooser, DeleteOtherFileLeavesTheOpenDesignOpen) {
    // ownFile decides what is expected after the delete: whether the design counts as changed,
    // whether Exit asks, and which contents the file ends up with.
    struct Case {
        const char *what;
        const char *deleted;
        bool ownFile;
    } cases[] = {
        {"the open design's own file", "OFFICE.DSG", true},
        {"another design file", "OTHER.DSG", false},
    };
    for (const Case &c : cases) {
        ShellFixture f;
        openCurrent(f, "OFFICE.DSG");
        // Marks the design as matching its file. The case that deletes another file relies on it,
        // because designChanged must be false there.
        noteDesignOnFile(f.program);  // as opening it does
        f.designFile(f.folder.file("OTHER.DSG"), "OTHER", "X");
        // Can be copied before the trigger here, since the chooser is closed again, and its mode
        // reset, when the records are compared.
        const DesignRecord before = f.program.design;
        const std::string caption = f.caption();
        const std::string onFile = f.folder.read("OFFICE.DSG");
        f.main->trigger("PickDelFile");
        f.ui.files.paths = {f.folder.file(c.deleted)};
        f.ui.messages.answers = {MsgAnswer::Yes};
        click(chooser(), "CmdFile");
        EXPECT_FALSE(f.folder.exists(c.deleted)) << c.what;
        EXPECT_EQ(chooser(), nullptr) << c.what;
        EXPECT_EQ(f.program.design, before) << c.what;
        EXPECT_EQ(f.program.design.DesignPath, f.folder.file("OFFICE.DSG")) << c.what;
        EXPECT_EQ(f.program.design.DesignTitle, "OFFICE.DSG") << c.what;
        EXPECT_EQ(f.caption(), caption) << c.what;
        EXPECT_TRUE(f.enabled("PickSaveFile")) << c.what;
        EXPECT_EQ(designChanged(f.program), c.ownFile) << c.what;

        // Exit: the design no file holds is offered for saving, and Yes writes it back.
        f.ui.messages.shown.clear();
        // Scripted for both cases, but used only where Exit asks; with the other file deleted no
        // box may appear.
        f.ui.messages.answers = {MsgAnswer::Yes};
        f.main->trigger("PickExit");
        std::vector<std::string> asked;
        for (const auto &box : f.ui.messages.shown) asked.push_back(box.text);
        const std::vector<std::string> want =
            c.ownFile ? std::vector<std::string>{"Save changes to the design before exiting?",
                                                 "The file " + f.folder.file("OFFICE.DSG") + " was saved."}
                      : std::vector<std::string>{};
        EXPECT_EQ(asked, want) << c.what;
        EXPECT_FALSE(f.main->isVisible()) << c.what;
        ASSERT_TRUE(f.folder.exists("OFFICE.DSG")) << c.what;
        // The deleted file comes back with the contents of the design in memory. The file that was
        // not deleted must still hold exactly what it held before.
        EXPECT_EQ(f.folder.read("OFFICE.DSG"), c.ownFile ? writeDesignFile(before) : onFile) << c.what;
    }
}

TEST(DesignFileChooser, FindOtherFilesOpensADesignElsewhere) {
    ShellFixture f;
    const std::string dir = f.folder.file("Elsewhere");
    std::filesystem::create_directories(dir);
    // Lower case on purpose of the checks below: the path keeps the spelling found on disk, while
    // the title is upper-cased to FAR.DSG.
    f.designFile(dir + "/far.dsg", "FAR AWAY", "REMOTE");
    f.main->trigger("PickGetFile");
    f.ui.files.paths = {std::nullopt};
    click(chooser(), "CmdFile");
    // Cancelling the dialog closes the chooser as well, so the command has to be triggered again
    // for the second attempt.
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(f.program.design.DesignPath.empty());

    f.main->trigger("PickGetFile");
    f.ui.files.paths = {dir + "/far.dsg"};
    click(chooser(), "CmdFile");
    EXPECT_EQ(f.ui.files.calls.back().title, "File to Retrieve");
    EXPECT_EQ(f.program.design.ClientInfo(1), "FAR AWAY");
    EXPECT_EQ(f.program.design.DesignPath, dir + "/far.dsg");
    EXPECT_EQ(f.program.design.DesignTitle, "FAR.DSG");
}

TEST(DesignFileChooser, PickingAnEqualizationFileOnlyNamesIt) {
    ShellFixture f;
    f.designFile(f.folder.file("ALPHA.DSG"), "ALPHA CORP", "FIRST FLOOR");
    // Two equalization files whose extensions differ in case and one file of another kind; with
    // ALPHA.DSG, two of the four must stay out of the list.
    for (const char *name : {"ROOM1.EQ", "lobby.eq", "NOTES.TXT"}) {
        std::ofstream(f.folder.file(name)) << "x";
    }
    // Has to be set before the chooser is made: with 0 it lists equalization files instead of
    // designs.
    f.program.design.GetFileForDesign = 0;
    auto *w = new GetFile(f.program);
    // The window deletes itself when CmdCancel closes it, so the pointer must not be used after
    // that click.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    auto *list = w->findChild<QListWidget *>("FileBoxOffice");
    ASSERT_NE(list, nullptr);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    // The order ignores case as well: by plain character codes ROOM1.EQ would come before
    // lobby.eq.
    EXPECT_EQ(shown, (QStringList{"lobby.eq", "ROOM1.EQ"})) << "equalization files of any case, no design files";
    EXPECT_EQ(list->toolTip(), "Select a Equalization file to open");
    EXPECT_FALSE(w->findChild<QPushButton *>("CmdDone")->isVisible());
    EXPECT_EQ(w->findChild<QPushButton *>("CmdCancel")->text(), "Done");

    w->FileBoxOffice_Click("lobby.eq");
    // The click alone stores the path. The button that opens a file is hidden here, and Done
    // merely closes the window.
    EXPECT_EQ(f.program.design.EQFileName, f.folder.file("lobby.eq"));
    click(w, "CmdCancel");
    EXPECT_TRUE(f.program.design.ClientInfo(1).empty());
    EXPECT_TRUE(f.program.design.DesignPath.empty());
    EXPECT_EQ(chooser(), nullptr);
}

TEST(DesignFileChooser, ASecondOpenOrDeleteReplacesTheChooser) {
    ShellFixture f;
    f.main->trigger("PickGetFile");
    GetFile *first = chooser();
    ASSERT_NE(first, nullptr);
    f.main->trigger("PickDelFile");
    GetFile *second = chooser();
    ASSERT_NE(second, nullptr);
    // The first pointer is compared as an address and not used otherwise, because its window may
    // be gone by now.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->deleteMode());
    // Counts the visible choosers among all top-level windows, since chooser() hands back a single
    // one and could not show a second.
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<GetFile *>(w) && w->isVisible()) ++open;
    EXPECT_EQ(open, 1);
    click(second, "CmdCancel");
}

// The preview changes as the user clicks from file to file; the list, the buttons and the note
// stay where they were, so that the next click lands on the file aimed at. A preview whose
// company and description each run onto a second line shows whole; a longer one is cut at the
// note's foot and moves nothing either.
TEST(DesignFileChooser, TheListTheButtonsAndTheNoteStayPutWhateverThePreviewSays) {
    ShellFixture f;
    f.designFile(f.folder.file("A.DSG"), "ACME", "FLOOR 3");
    f.designFile(f.folder.file("B.DSG"), "NORTHERN ACOUSTICAL CONSULTING AND ENGINEERING SERVICES",
                 "RENOVATION OF THE THIRD FLOOR OPEN PLAN OFFICES");
    // Forty times 13 characters make a description of 520, too long for the note at any size it
    // uses.
    std::string endless;
    for (int i = 0; i < 40; ++i) endless += "OPEN OFFICES ";
    f.designFile(f.folder.file("C.DSG"), "ACME", endless);
    f.main->trigger("PickGetFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QListWidget *>("FileBoxOffice");
    auto *note = w->findChild<QLabel *>("LabNote");
    const auto names = {"LabOffice", "FileBoxOffice", "CmdDone", "CmdFile", "CmdCancel", "LabNote"};
    // Taken before the first click, while the note is still without a preview, so the step from
    // empty to filled is checked too.
    const std::vector<std::string> first = test::placesOf(w, names);

    // The short preview comes first and again last, so the places are also compared on the way
    // back from the longest text.
    const struct {
        int row;
        const char *company;
        bool whole;
    } clicks[] = {{0, "ACME", true},
                  {1, "NORTHERN ACOUSTICAL CONSULTING AND ENGINEERING SERVICES", true},
                  {2, "ACME", false},
                  {0, "ACME", true}};
    for (const auto &c : clicks) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.row)).center());
        // Shows that the click landed on the row aimed at, before the places are compared.
        EXPECT_EQ(labelText(w, "LabNote").rfind(std::string("Client: ") + c.company + "\n", 0), 0u) << c.row;
        EXPECT_EQ(test::placesOf(w, names), first) << c.row;
        // Only the endless description may be cut; the one that wraps onto second lines has to
        // fit.
        EXPECT_EQ(test::showsWholeText(note), c.whole) << c.row;
    }
}

// A client name of a megabyte shows in the preview at once, in the note's smallest type and cut
// at its foot: choosing the type costs about one layout of the preview (the one that paints
// it), never one at each size, which took seconds a click. The bound is in units of a layout of
// the same preview, measured here, so it holds on any machine and under any load.
TEST(DesignFileChooser, AMegabyteClientNameShowsAtOnce) {
    ShellFixture f;
    // The phrase has 31 characters, so the loop below stops after 33826 rounds at 1048606
    // characters, just over a megabyte.
    std::string company;
    while (company.size() < (std::size_t{1} << 20)) company += "NORTHERN ACOUSTICAL CONSULTING ";
    f.designFile(f.folder.file("HUGE.DSG"), company, "FLOOR 3");
    f.designFile(f.folder.file("SMALL.DSG"), "ACME", "FLOOR 3");
    f.main->trigger("PickGetFile");
    GetFile *w = chooser();
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QListWidget *>("FileBoxOffice");
    auto *note = w->findChild<QLabel *>("LabNote");
    // Read before the first preview, because showing a long text makes the note's type smaller.
    const double own = note->font().pointSizeF();
    const QString preview = QString::fromStdString(clientPreviewText(readClientPreview(f.folder.file("HUGE.DSG"))));
    // Times one word-wrapped layout of the long preview at the note's own size. This is the unit
    // for the bound below.
    double start = processorMilliseconds();
    (void)note->fontMetrics().boundingRect(note->contentsRect(), Qt::TextWordWrap, preview);
    const double oneLayout = processorMilliseconds() - start;

    // Row 0 is HUGE.DSG and row 1 SMALL.DSG, so the long preview is timed both as the first one
    // and after a short one.
    for (int row : {0, 1, 0}) {
        SCOPED_TRACE(row);
        start = processorMilliseconds();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        (void)w->grab();
        // The time covers the click and the painting forced by the grab. If one layout takes 20
        // ms, both together must stay under 60 ms.
        EXPECT_LT(processorMilliseconds() - start, 3 * oneLayout);
    }
    // The label keeps the whole text; the cut at its foot is a matter of display.
    EXPECT_EQ(note->text(), preview);
    // The type must end at three quarters of its own size or less than a quarter point above: for
    // 12 points, from 9 to just under 9.25.
    EXPECT_LT(note->font().pointSizeF(), own * 0.75 + 0.25);
    EXPECT_GE(note->font().pointSizeF(), own * 0.75);
}
