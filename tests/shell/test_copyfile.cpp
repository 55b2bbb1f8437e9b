// Copying and moving design files between folders in the copy window, offscreen.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/DataFile.h"
#include "shell/CopyFile.h"

using namespace calyx;
using test::ShellFixture;
namespace fs = std::filesystem;

namespace {

// Prepares the state the window tests start from: a Source folder holding one PLAN.DSG, an empty
// Target folder beside it, and the copy window opened through the main window's PickCopy command.
// The folder member comes from ShellFixture, whose construction finishes before source and target
// are initialised, so their initialisers may use it. Tests drive the window by calling its change
// and click handlers directly or by pressing its buttons, then read the result back from the
// widgets, the recorded message boxes and the disk.
struct CopyFixture : ShellFixture {
    std::string source = folder.file("Source");
    std::string target = folder.file("Target");
    CopyFile *w = nullptr;

    CopyFixture() {
        fs::create_directories(source);
        fs::create_directories(target);
        folder.write("Source/PLAN.DSG", "\"ACME\",\"the plan\"\r\n");
        main->trigger("PickCopy");
        w = test::openWindow<CopyFile>("CopyFile");
    }
    // This helper and the next two find widgets by object name and use the result unchecked, so
    // the names here must match those set in the window.
    std::string note() const { return w->findChild<QLabel *>("LabNote")->text().toStdString(); }
    std::string field(const char *name) const { return w->findChild<QLineEdit *>(name)->text().toStdString(); }
    void press(const char *button) { w->findChild<QPushButton *>(button)->click(); }
    // The order matters: a change to a different source folder drops the chosen file, so the click
    // has to follow Dir1_Change. Choosing the target last fills DatTo with that folder plus the
    // name already clicked.
    void choose() {
        w->Dir1_Change(source);
        w->File1_Click("PLAN.DSG");
        w->Dir2_Change(target);
    }
    // The count covers every box since the list was last cleared, so a test that expects a second
    // box has to clear messages.shown first. The returned reference points into that list and must
    // not be used after a clear. EXPECT is used because gtest's ASSERT macros cannot return from a
    // function that yields a value.
    const test::ShownBox &onlyBox() const {
        EXPECT_EQ(ui.messages.shown.size(), 1u);
        return ui.messages.shown.back();
    }
};

}  // namespace

// A separator is added only where the folder does not already end in one: "/data/designs" gains a
// slash, while "/" and "C:\" are used as they are. An empty name still leaves the separator,
// giving "/data/", the same form DatTo shows while no target file is set.
TEST(CopyDesignFiles, FolderAndNameJoinWithOneSeparator) {
    struct Case {
        const char *folder, *name, *joined;
    } cases[] = {{"/data/designs", "A.DSG", "/data/designs/A.DSG"},
                 {"/", "A.DSG", "/A.DSG"},
                 {"C:\\", "A.DSG", "C:\\A.DSG"},
                 {"/data", "", "/data/"}};
    for (const auto &c : cases) EXPECT_EQ(joinPath(c.folder, c.name), c.joined) << c.folder;
}

TEST(CopyDesignFiles, WindowOpensOverTheWorkingFolderAndDisablesTheMainWindow) {
    CopyFixture f;
    ASSERT_NE(f.w, nullptr);
    EXPECT_EQ(f.w->windowTitle().toStdString(), "Copy or Move Design Files");
    EXPECT_FALSE(f.main->isEnabled());
    EXPECT_EQ(f.w->sourceFolder(), QDir::currentPath().toStdString());
    EXPECT_EQ(f.w->targetFolder(), QDir::currentPath().toStdString());
    // The note is compared character for character, so its spelling and double spaces are part of
    // what is expected.
    EXPECT_EQ(f.note(),
              "Click on Source Drive. If Source Folder already selected Click on file to copy. Otherwise click on "
              "desired folder then double-click on it. Click on the file to copy. By same method, Click on "
              "destination drive and folder.  The complete file specfications should show in the FROM-TO windows. "
              "Select either COPY or MOVE.");
    // Done has to undo both effects of opening: the main window accepts input again and no window
    // is found under the name CopyFile.
    f.press("CmdDone");
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_EQ(test::openWindow("CopyFile"), nullptr);
}

TEST(CopyDesignFiles, CopyPutsTheFileInTheDestinationAndReplacesSilently) {
    CopyFixture f;
    // The older file has different content, so the final comparison can only hold if the copy
    // really replaced it.
    f.folder.write("Target/PLAN.DSG", "an older plan");
    f.w->Dir1_Change(f.source);
    f.w->File1_Click("PLAN.DSG");
    EXPECT_EQ(f.field("DatFrom"), f.source + "/PLAN.DSG");
    f.w->Dir2_Change(f.target);
    EXPECT_EQ(f.field("DatTo"), f.target + "/PLAN.DSG");
    f.press("CmdCopy");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.note(), "File was copied.");
    EXPECT_EQ(f.folder.read("Target/PLAN.DSG"), f.folder.read("Source/PLAN.DSG"));
    EXPECT_TRUE(f.folder.exists("Source/PLAN.DSG"));
}

TEST(CopyDesignFiles, CopyChecksFolderAndSourceFirst) {
    CopyFixture f;
    // Both lists on one folder: the click sets no target, Copy refuses.
    f.w->Dir1_Change(f.source);
    f.w->Dir2_Change(f.source);
    f.w->File1_Click("PLAN.DSG");
    EXPECT_EQ(f.field("DatTo"), f.source + "/");
    f.press("CmdCopy");
    EXPECT_EQ(f.onlyBox().text, "You cannot copy the file to the same folder.  Choose another destination folder.");
    EXPECT_EQ(f.onlyBox().title, "Folder Error");
    EXPECT_EQ(f.onlyBox().icon, MsgIcon::Critical);

    // A new source folder forgets the file of the old one.
    f.ui.messages.shown.clear();
    // The target moves elsewhere first, so that the same-folder refusal cannot hide the
    // missing-source one. Dir1_Change then goes to the parent folder, which clears both the stored
    // path and DatFrom.
    f.w->Dir2_Change(f.target);
    f.w->Dir1_Change(f.folder.path());
    EXPECT_TRUE(f.w->sourcePath().empty());
    EXPECT_EQ(f.field("DatFrom"), "");
    f.press("CmdCopy");
    EXPECT_EQ(f.onlyBox().text, "You must choose a source file..");
    EXPECT_EQ(f.onlyBox().title, "File Error");
    EXPECT_FALSE(f.folder.exists("Target/PLAN.DSG"));
}

TEST(CopyDesignFiles, MoveRemovesTheSourceOnlyAfterTheCopy) {
    CopyFixture f;
    // Read before the move, because afterwards the source is no longer there to compare with.
    const std::string content = f.folder.read("Source/PLAN.DSG");
    f.choose();
    f.press("CmdMove");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.note(), "File was copied and removed from source folder.");
    EXPECT_EQ(f.folder.read("Target/PLAN.DSG"), content);
    EXPECT_FALSE(f.folder.exists("Source/PLAN.DSG"));
    // The source list went back to the drive's current folder and holds no source any more.
    EXPECT_EQ(f.w->sourceFolder(), QDir::currentPath().toStdString());

    // A second Move without a new click fails in its copy step and loses nothing.
    f.press("CmdMove");
    // The wording speaks of copying although Move was pressed, since a move starts with the copy.
    // Nothing is deleted when that step fails, so the file moved earlier survives in Target.
    EXPECT_EQ(f.onlyBox().text, "File not found occurred attempting to copy the file.");
    EXPECT_EQ(f.onlyBox().title, "File Error");
    EXPECT_EQ(f.onlyBox().icon, MsgIcon::Critical);
    EXPECT_EQ(f.folder.read("Target/PLAN.DSG"), content);
}

TEST(CopyDesignFiles, AFileChosenAsItsOwnTargetIsRefused) {
    CopyFixture f;
    // The destination is the source folder under another name.
    const std::string alias = f.folder.file("Alias");
    // The two paths now differ as text, one through Alias and one through Source, yet lead to the
    // same file. Comparing the path strings alone would let this case pass as a real copy.
    fs::create_directory_symlink(f.source, alias);
    // Kept to prove the refusal comes before any write or delete: a move onto itself could
    // otherwise destroy the only copy.
    const std::string content = f.folder.read("Source/PLAN.DSG");
    f.w->Dir1_Change(f.source);
    f.w->File1_Click("PLAN.DSG");
    f.w->Dir2_Change(alias);
    for (const char *button : {"CmdMove", "CmdCopy"}) {
        f.ui.messages.shown.clear();
        f.press(button);
        const bool move = std::string(button) == "CmdMove";
        EXPECT_EQ(f.onlyBox().text, std::string(move ? "You cannot move" : "You cannot copy") +
                                        " the file to the same folder.  Choose another destination folder.");
        EXPECT_EQ(f.onlyBox().title, "Folder Error");
        EXPECT_EQ(f.folder.read("Source/PLAN.DSG"), content);
    }
    // Both lists on the very same folder.
    f.ui.messages.shown.clear();
    f.w->Dir2_Change(f.source);
    f.w->File1_Click("PLAN.DSG");
    f.press("CmdMove");
    EXPECT_EQ(f.onlyBox().text, "You cannot move the file to the same folder.  Choose another destination folder.");
    EXPECT_EQ(f.folder.read("Source/PLAN.DSG"), content);
}

TEST(CopyDesignFiles, AMissingOrReadOnlyDestinationIsReportedAndTheSourceStays) {
    CopyFixture f;
    const std::string content = f.folder.read("Source/PLAN.DSG");
    test::ReadOnlyFolder locked(f.folder.file("Locked"));
    struct Case {
        std::string folder, description;
    };
    // An empty description means the system's wording is not checked, only the common ending of
    // the message. The read-only case joins the list only if the folder could really be locked.
    std::vector<Case> cases{{f.folder.file("Gone"), "Path not found"}};
    if (locked.ok()) cases.push_back({locked.path(), ""});
    for (const auto &c : cases) {
        // The folder must exist while it is being chosen. For one that is already there this call
        // does nothing.
        fs::create_directories(c.folder);
        f.w->Dir1_Change(f.source);
        f.w->File1_Click("PLAN.DSG");
        f.w->Dir2_Change(c.folder);
        if (c.folder == f.folder.file("Gone")) fs::remove(c.folder);  // taken away after it was chosen
        for (const char *button : {"CmdCopy", "CmdMove"}) {
            f.ui.messages.shown.clear();
            f.press(button);
            const std::string &text = f.onlyBox().text;
            const std::string tail = " occurred attempting to copy the file.";
            // Guards the subtraction below, which is unsigned and would wrap for a text shorter
            // than the tail. Being strictly greater also demands some description in front of the
            // tail.
            ASSERT_GT(text.size(), tail.size());
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
            if (!c.description.empty()) {
                EXPECT_EQ(text, c.description + tail);
            }
            EXPECT_EQ(f.onlyBox().title, "File Error");
            EXPECT_EQ(f.folder.read("Source/PLAN.DSG"), content) << button;
            EXPECT_FALSE(fs::exists(c.folder + "/PLAN.DSG"));
        }
    }
}

TEST(CopyDesignFiles, ADriveThatIsNotReadyIsReportedAndTheListGoesBack) {
    CopyFixture f;
    const std::string before = f.w->sourceFolder();
    f.w->Drive1_Change("/no-such-drive/");
    // The source drive list reports with the same "Destination drive" wording as the target list,
    // so both handlers are checked against one text.
    EXPECT_EQ(f.onlyBox().text, "Destination drive is not ready.");
    EXPECT_EQ(f.onlyBox().title, "Drive Error");
    EXPECT_EQ(f.onlyBox().icon, MsgIcon::Critical);
    EXPECT_EQ(f.w->sourceFolder(), before);
    f.ui.messages.shown.clear();
    f.w->Drive2_Change("/no-such-drive/");
    EXPECT_EQ(f.onlyBox().text, "Destination drive is not ready.");
}

TEST(CopyDesignFiles, AMoveWhoseSourceCannotBeRemovedKeepsBothFiles) {
    CopyFixture f;
    const std::string content = f.folder.read("Source/PLAN.DSG");
    f.choose();
    {
        // Deleting a file needs write access to its folder, while reading it does not, so the copy
        // succeeds and only the removal fails. The block ends the lock object's life before the
        // files are read back.
        test::ReadOnlyFolder locked(f.source);
        if (!locked.ok()) GTEST_SKIP() << "no way to make a folder read-only here";
        f.press("CmdMove");
    }
    EXPECT_EQ(f.onlyBox().text, "Permission denied occurred attempting to delete the file after copying.");
    EXPECT_EQ(f.onlyBox().title, "File Error");
    // This box carries the Information icon, unlike the Critical one for a failed copy: the copy
    // is in place and nothing is lost.
    EXPECT_EQ(f.onlyBox().icon, MsgIcon::Information);
    EXPECT_EQ(f.folder.read("Source/PLAN.DSG"), content);
    EXPECT_EQ(f.folder.read("Target/PLAN.DSG"), content);
}

TEST(CopyDesignFiles, ReadingTheSameSourceFolderAgainKeepsTheChosenFile) {
    CopyFixture f;
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::string working = QDir::currentPath().toStdString();
    // The drive's current folder is the source folder, so a move reads that folder again.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(f.source)));
    // Asked back from Qt because the system may spell the folder differently from f.source, for
    // instance with links resolved. The later comparisons use this spelling.
    const std::string source = QDir::currentPath().toStdString();
    f.w->Dir1_Change(source);
    f.w->File1_Click("PLAN.DSG");
    f.w->Dir2_Change(f.target);
    // Choosing the folder that is already current must not count as a change, in contrast to a
    // different folder, which forgets the file.
    f.w->Dir1_Change(source);
    EXPECT_EQ(f.w->sourcePath(), source + "/PLAN.DSG");
    EXPECT_EQ(f.field("DatTo"), f.target + "/PLAN.DSG");

    f.press("CmdMove");
    EXPECT_EQ(f.note(), "File was copied and removed from source folder.");
    EXPECT_EQ(f.w->sourceFolder(), source);
    // Source and target stay after the move, so a copy now fails in its copy step.
    EXPECT_EQ(f.w->sourcePath(), source + "/PLAN.DSG");
    EXPECT_EQ(f.field("DatFrom"), source + "/PLAN.DSG");
    f.press("CmdCopy");
    EXPECT_EQ(f.onlyBox().text, "File not found occurred attempting to copy the file.");
    EXPECT_TRUE(f.folder.exists("Target/PLAN.DSG"));
    QDir::setCurrent(QString::fromStdString(working));
}

// The note keeps its place and height whatever it says, and holds its longest text whole, so
// that the buttons above it stay under the pointer for the next copy.
TEST(CopyDesignFiles, TheButtonsAndTheNoteStayPutWhateverTheNoteSays) {
    CopyFixture f;
    auto *note = f.w->findChild<QLabel *>("LabNote");
    // Records each widget as text such as "CmdCopy at 10,20 80x24", so a failed comparison shows
    // which one moved or changed size.
    const auto places = [&f] {
        QApplication::processEvents();  // the layout follows the new text
        std::vector<std::string> out;
        for (const char *name : {"CmdCopy", "CmdMove", "CmdDone", "LabNote"}) {
            const QWidget *c = f.w->findChild<QWidget *>(name);
            // Positions are taken relative to the window, so a shift of an enclosing container is
            // noticed as well.
            const QPoint at = c->mapTo(f.w, QPoint(0, 0));
            out.push_back(std::string(name) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                          std::to_string(c->width()) + "x" + std::to_string(c->height()));
        }
        return out;
    };
    const std::vector<std::string> instructions = places();
    ASSERT_GT(note->height(), 0);
    // The longest text, the instructions, shows whole.
    QLabel probe(note->text());
    // The probe must share the note's font, wrapping and style sheet, or its height for the same
    // width would not be comparable.
    probe.setFont(note->font());
    probe.setWordWrap(true);
    probe.setStyleSheet(note->styleSheet());
    EXPECT_LE(probe.heightForWidth(note->width()), note->height());

    f.choose();
    f.press("CmdCopy");
    // Makes sure the note's text really changed; otherwise equal places would prove nothing.
    ASSERT_EQ(f.note(), "File was copied.");
    EXPECT_EQ(places(), instructions) << "after a copy";
    f.press("CmdMove");
    ASSERT_EQ(f.note(), "File was copied and removed from source folder.");
    EXPECT_EQ(places(), instructions) << "after a move";
}

// The file the source list highlights is the one copied, whether clicked or reached with the
// keys.
TEST(CopyDesignFiles, TheKeysChooseTheSourceFileAsAClickDoes) {
    CopyFixture f;
    f.folder.write("Source/SPARE.DSG", "\"ACME\",\"the spare\"\r\n");
    f.w->Dir1_Change(f.source);
    f.w->Dir2_Change(f.target);
    auto *list = f.w->findChild<QListWidget *>("File1");
    ASSERT_EQ(list->count(), 2);
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // viewport coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(f.field("DatFrom"), f.source + "/PLAN.DSG");
    // No handler is called here: the fields must follow the list's own current item as the key
    // moves it from PLAN.DSG to SPARE.DSG.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(f.field("DatFrom"), f.source + "/SPARE.DSG");
    EXPECT_EQ(f.field("DatTo"), f.target + "/SPARE.DSG");
    f.press("CmdCopy");
    EXPECT_EQ(f.note(), "File was copied.");
    EXPECT_EQ(f.folder.read("Target/SPARE.DSG"), f.folder.read("Source/SPARE.DSG"));
    // PLAN.DSG was clicked first, so its absence shows that the copy used the later choice.
    EXPECT_FALSE(f.folder.exists("Target/PLAN.DSG"));
    // Typing a letter jumps to the next entry that starts with it, regardless of case, which is a
    // third way of changing the chosen file.
    QTest::keyClicks(list, "p");
    EXPECT_EQ(f.field("DatFrom"), f.source + "/PLAN.DSG");
}
