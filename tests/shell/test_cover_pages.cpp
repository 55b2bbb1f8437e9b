// The cover documents: the Reports menu's cover list in its two modes, a click on an entry,
// and the template opened by "Create New Cover Pages".

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/CoverPages.h"

using namespace calyx;

namespace {

// Drives the cover-document commands through the main window over a temporary program folder, then
// checks the design record, the message boxes and the documents handed to the desktop. The
// constructor writes the folder's files before a command shows the list, which is filled from that
// folder. With CoverListMode 0 a click stores the entry's path in the design; with -1 it explains
// saving and opens the document, choosing nothing. The last test needs no window and calls the two
// functions behind a click directly.
struct Covers : test::ShellFixture {
    Covers() {
        folder.write("COVER.DOC", "{\\rtf1 general}");
        folder.write("COVER12.DOC", "{\\rtf1 twelve}");
        // A .DOC file that is no cover: the exact list comparisons fail if it ever shows.
        folder.write("LETTER.DOC", "{\\rtf1 not a cover}");
        // Differs from the program folder, so a failure message shows which of the two it names.
        program.defaults.WordFolder = "/opt/word";
    }
    QListWidget *list() const { return main->findChild<QListWidget *>("CoverFile"); }
    // Sends the click to the viewport, where item views take mouse events. A failed ASSERT_EQ
    // returns from this helper alone, so the calling test goes on with its own checks.
    void click(const QString &entry) {
        const auto found = list()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        const QRect r = list()->visualItemRect(found[0]);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Joins title and text, so one vector comparison checks number, order and wording of the
    // boxes.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const test::ShownBox &b : ui.messages.shown) out.push_back(b.title + "|" + b.text);
        return out;
    }
    bool barsVisible() const {
        return main->findChild<QWidget *>("StatusBarCalyx1")->isVisible() ||
               main->findChild<QWidget *>("StatusBarCalyx2")->isVisible();
    }
};

QStringList entries(QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

TEST(CoverPages, ChoosingAnEntryMakesItTheReportsCoverDocumentQuietly) {
    Covers f;
    f.main->SetMenus();
    f.main->trigger("PickCover");
    EXPECT_FALSE(f.barsVisible());
    EXPECT_EQ(f.program.design.CoverListMode, 0);
    ASSERT_TRUE(f.list()->isVisible());
    EXPECT_EQ(entries(f.list()), (QStringList{"COVER.DOC", "COVER12.DOC"}));
    f.click("COVER12.DOC");
    // The design gets the full path, not the bare entry.
    EXPECT_EQ(f.program.design.CoverDocument, f.folder.file("COVER12.DOC"));
    EXPECT_TRUE(f.boxes().empty());
    EXPECT_TRUE(f.ui.documents.opened.empty());
    EXPECT_FALSE(f.list()->isVisible());
}

TEST(CoverPages, TheListIsReadAfreshEachTimeItIsShown) {
    Covers f;
    f.main->trigger("PickCover");
    f.click("COVER.DOC");
    f.folder.write("Cover3.doc", "{\\rtf1 saved from the word processor}");
    f.main->trigger("PickCover");
    // Names compare character by character, not by number, so 12 stands before 3.
    EXPECT_EQ(entries(f.list()), (QStringList{"COVER.DOC", "COVER12.DOC", "Cover3.doc"}));
}

// How the opening of a document ends: opened, not opened, or opened and given up on later by
// the desktop's application.
enum class CoverOpening { Opened, NotOpened, GivenUpLater };

TEST(CoverPages, EditingAnEntryExplainsSavingThenOpensItAndHidesTheList) {
    for (CoverOpening opening : {CoverOpening::Opened, CoverOpening::NotOpened, CoverOpening::GivenUpLater}) {
        SCOPED_TRACE(static_cast<int>(opening));
        const bool wordProcessor = opening == CoverOpening::Opened;
        Covers f;
        // GivenUpLater starts as a success too; its failure comes with failLater below.
        f.ui.documents.succeed = opening != CoverOpening::NotOpened;
        f.main->trigger("PickCoverNew");
        EXPECT_EQ(f.program.design.CoverListMode, -1);
        f.click("COVER12.DOC");
        // Until the failure arrives only the explanation has been shown. Afterwards the boxes must
        // equal those of an opening refused at once.
        if (opening == CoverOpening::GivenUpLater) {
            EXPECT_EQ(f.boxes().size(), 1u);
            EXPECT_TRUE(f.ui.documents.failLater(0));
        }
        const std::string path = f.folder.file("COVER12.DOC");
        std::vector<std::string> want = {
            "Cover Pages|If you wish to create a new cover page file, choose Save As in Word\n"
            "  and create a name Coverxx.doc where xx is a number from 1 to 99"};
        if (!wordProcessor)
            want.push_back("File Error|Either MS Word was not found in /opt/word\nor the file " + path +
                           " was not found.");
        EXPECT_EQ(f.boxes(), want);
        EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{path});
        // The folder handed over is WordFolder, not the one the document lies in.
        EXPECT_EQ(f.ui.documents.folders, std::vector<std::string>{"/opt/word"});
        EXPECT_EQ(f.program.design.CoverDocument, "") << "editing chooses nothing";
        EXPECT_FALSE(f.list()->isVisible());
    }
}

TEST(CoverPages, CreateNewCoverPagesOpensTheTemplateAndNamesTheProgramFolderWhenItFails) {
    for (CoverOpening opening : {CoverOpening::Opened, CoverOpening::NotOpened, CoverOpening::GivenUpLater}) {
        SCOPED_TRACE(static_cast<int>(opening));
        const bool wordProcessor = opening == CoverOpening::Opened;
        Covers f;
        f.ui.documents.succeed = opening != CoverOpening::NotOpened;
        // This command opens one fixed document, so no click on the list follows.
        f.main->trigger("PickNewCover");
        if (opening == CoverOpening::GivenUpLater) {
            EXPECT_EQ(f.boxes().size(), 1u);
            EXPECT_TRUE(f.ui.documents.failLater(0));
        }
        // "Cover.doc" is found whatever the case of its name; the message names it as built.
        const std::string path = f.folder.file("COVER.DOC");
        std::vector<std::string> want = {"IMPORTANT NOTE|When done editing, choose Save As in MSWord and create a name "
                                         "Coverxx.doc where xx is a number from 1 to 99"};
        if (!wordProcessor)
            want.push_back("File Error|Either MS Word was not found in " + f.folder.path() + "\nor the file " +
                           f.folder.path() + "/Cover.doc was not found.");
        EXPECT_EQ(f.boxes(), want);
        EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{path});
    }
}

// Blanks at both ends go before the name is joined to the folder with a slash: one in front and
// two behind in the first check.
TEST(CoverPages, AnEntryIsTheProgramFolderAndItsTrimmedName) {
    EXPECT_EQ(coverDocumentPath("/calyx", " COVER4.DOC  "), "/calyx/COVER4.DOC");
    test::TempFolder folder;
    Program program;
    test::TestServices ui;
    program.services = ui.services();
    program.folder = folder.path();
    program.design.CoverListMode = 0;
    // COVER4.DOC is not written here: in mode 0 the click records the path without needing the
    // file.
    CoverFileClick(program, "COVER4.DOC ");
    EXPECT_EQ(program.design.CoverDocument, folder.file("COVER4.DOC"));
}
