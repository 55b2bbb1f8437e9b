// The import window driven offscreen: the folders it refuses, the listing into scratch tables
// with its lettering, the copy with its count and reload report, and the conversion of an
// older-layout design file, which offers a changed design for saving before it replaces it.

#include <QCheckBox>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "OldDesignLayout.h"
#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/SpectrumFiles.h"
#include "databases/ImportFile.h"
#include "databases/ImportFiles.h"
#include "support/SampleDesigns.h"

using namespace calyx;
using test::DatabaseFixture;
using test::oldLayout;

namespace {

struct ImportFixture : DatabaseFixture {
    QPointer<ImportFile> w;
    test::TempFolder foreign;  // the folder files are imported from
    void openWindow() {
        w = open<ImportFile>("ImportFile", 8385, 4800);
        ASSERT_TRUE(w);
    }
    QCheckBox *box(int k) { return child<QCheckBox>(w, QString("ChkImport%1").arg(k)); }
    bool red(int k) { return box(k)->styleSheet().contains("red"); }
    bool enabled(const char *name) { return child<QPushButton>(w, name)->isEnabled(); }
    // The shipped file of a box copied into the foreign folder.
    void offer(int k) { foreign.write(importBox(k).file, readWholeFile(test::shippedDataFolder() + "/" + importBox(k).file)); }
    // The folder tree showing the foreign folder's subfolders, once the tree has read all
    // `rows` of them.
    QFileSystemModel *showForeignFolders(int rows) {
        auto *tree = child<QTreeView>(w, "Dir1");
        auto *folders = qobject_cast<QFileSystemModel *>(tree->model());
        if (!folders) return nullptr;
        QSignalSpy loaded(folders, &QFileSystemModel::directoryLoaded);
        const QModelIndex root = folders->setRootPath(QString::fromStdString(foreign.path()));
        tree->setRootIndex(root);
        for (int i = 0; i < 50 && folders->rowCount(root) < rows; ++i) loaded.wait(100);
        return folders->rowCount(root) == rows ? folders : nullptr;
    }
    std::map<std::string, std::string> programFiles() {
        std::map<std::string, std::string> files;
        for (const auto &e : std::filesystem::directory_iterator(folder.path()))
            if (e.is_regular_file()) files[e.path().filename().string()] = readWholeFile(e.path().string());
        return files;
    }
};

}  // namespace

TEST(ImportWindow, OpensDisablingTheMainWindowAndAsksForAFolder) {
    ImportFixture f;
    f.openWindow();
    EXPECT_EQ(f.w->windowTitle(), "Import Files ");
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(f.note(f.w), "Click on drive and folder where files to be imported are located.");
    EXPECT_FALSE(f.child<QListWidget>(f.w, "File1")->isEnabled());
    EXPECT_FALSE(f.enabled("CmdList"));
    EXPECT_FALSE(f.enabled("CmdImport"));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(f.box(k)->text().toStdString(), importBox(k).caption);
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
    EXPECT_EQ(f.ui.mainWindow.statusBarsShown, 1);
}

TEST(ImportWindow, TheProgramFolderIsRefusedHoweverItIsNamed) {
    ImportFixture f;
    std::filesystem::create_directory(f.foreign.file("sub"));
    std::filesystem::create_directory_symlink(f.folder.path(), f.foreign.file("link"));
    const auto before = f.programFiles();
    f.openWindow();
    // No folder chosen yet: nothing to list or import.
    for (int k = 1; k <= 8; ++k) f.box(k)->setChecked(true);
    f.w->CmdList_Click();
    f.w->CmdImport_Click();
    EXPECT_EQ(f.note(f.w), "Click on drive and folder where files to be imported are located.");
    const std::string names[] = {f.folder.path(), f.folder.path() + "/", f.foreign.file("link"),
                                 f.folder.path() + "/../" + std::filesystem::path(f.folder.path()).filename().string()};
    for (const std::string &name : names) {
        f.ui.messages.shown.clear();
        f.w->Dir1_Click(name);
        ASSERT_EQ(f.ui.messages.shown.size(), 1u) << name;
        EXPECT_EQ(f.ui.messages.shown[0].text, "The import folder is the same as the present folder. Try another.");
        EXPECT_EQ(f.ui.messages.shown[0].title, "Folder Error");
        EXPECT_FALSE(f.enabled("CmdList")) << name;
        EXPECT_FALSE(f.enabled("CmdImport")) << name;
        EXPECT_FALSE(f.child<QListWidget>(f.w, "File1")->isEnabled()) << name;
        // Pressed anyway, nothing is listed or copied.
        for (int k = 1; k <= 8; ++k) f.box(k)->setChecked(true);
        f.w->CmdList_Click();
        f.w->CmdImport_Click();
    }
    EXPECT_EQ(f.programFiles(), before);
    // A foreign folder is taken, without its trailing slash.
    f.ui.messages.shown.clear();
    f.w->Dir1_Click(f.foreign.file("sub") + "/");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.w->importFolder(), f.foreign.file("sub"));
    EXPECT_TRUE(f.enabled("CmdList"));
    EXPECT_EQ(f.note(f.w), "Files will be imported from " + f.foreign.file("sub") +
                               ".\nFor database files, press Find Data Files.\nFor design files, double click on "
                               "folder. Click on file to import.\nPress Import Design File.");
}

TEST(ImportWindow, ListingTestLoadsIntoScratchTablesAndLettersTheBoxes) {
    ImportFixture f;
    f.offer(1);
    f.offer(4);
    f.offer(5);
    f.foreign.write("WALL30.DAT", "\"broken\",\"wall\",1\r\n");
    std::filesystem::remove(f.folder.file("FURN30.DAT"));  // nothing there to overwrite
    // Marks in the live tables that a listing must not touch.
    f.program.databases.CeilingDB.CeilDBProduct(1) = "live ceiling";
    f.program.databases.FurnitureDB.FurnDBProduct(1) = "live panel";
    f.openWindow();
    f.w->Dir1_Click(f.foreign.path());
    f.click(f.w, "CmdList");
    const bool enabled[9] = {false, true, false, false, true, true, false, false, false};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(f.box(k)->isEnabled(), enabled[k]) << k;
    EXPECT_TRUE(f.red(1));
    EXPECT_FALSE(f.red(4));  // no loadable file in the program folder
    EXPECT_TRUE(f.red(5));
    // The masking spectra's loader reports its missing file, once.
    EXPECT_EQ(f.ui.messages.count("The masking data file SPECDATA.DAT was not found in this directory or is corrupted.  "
                                  "Program will end.",
                                  "File Error"),
              1);
    EXPECT_EQ(f.note(f.w), "Disabled boxes indicate import file was not found.\nRed lettering means existing target "
                           "file will be overwritten.\nBlack lettering means there is no existing target file.  Import "
                           "recommended.\nCheck boxes for files to import and then press Import Data Files.");
    EXPECT_EQ(f.program.databases.CeilingDB.CeilDBProduct(1), "live ceiling");
    EXPECT_EQ(f.program.databases.FurnitureDB.FurnDBProduct(1), "live panel");
}

TEST(ImportWindow, ImportingCopiesTheCheckedFilesAndReloadsTheTables) {
    ImportFixture f;
    f.offer(1);
    f.offer(4);
    f.offer(5);
    f.foreign.write("FURN30.DAT", "\"Maker\",\"Imported panel\",\"25\",.55\r\n");
    f.program.databases.FurnitureDB.FurnDBProduct(1) = "live panel";
    f.openWindow();
    f.w->Dir1_Click(f.foreign.path());
    f.click(f.w, "CmdList");
    f.ui.messages.shown.clear();
    f.box(1)->setChecked(true);
    f.box(4)->setChecked(true);
    f.box(7)->setChecked(true);  // disabled: not copied
    f.click(f.w, "CmdImport");
    EXPECT_EQ(f.note(f.w), " 2 files have been imported.");
    EXPECT_EQ(f.folder.read("FURN30.DAT"), f.foreign.read("FURN30.DAT"));
    EXPECT_EQ(f.program.databases.FurnitureDB.FurnDBCount, 1);
    EXPECT_EQ(f.program.databases.FurnitureDB.FurnDBProduct(1), "Imported panel");
    // The program folder has no test-source file yet: nothing to reload, nothing failed.
    EXPECT_TRUE(f.ui.messages.shown.empty());

    // Nothing checked: nothing copied, the reload all the same.
    f.program.databases.FurnitureDB.FurnDBProduct(1) = "live panel";
    for (int k = 1; k <= 8; ++k) f.box(k)->setChecked(false);
    f.click(f.w, "CmdImport");
    EXPECT_EQ(f.note(f.w), "No files have been imported.");
    EXPECT_EQ(f.program.databases.FurnitureDB.FurnDBProduct(1), "Imported panel");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(ImportWindow, TheReloadReportsATestSourceFileOnlyWhenOneIsThereAndCannotBeRead) {
    const std::string failure = " The test source files could not be opened.\nTry importing the missing ones again.";
    struct Case {
        const char *what;
        std::function<void(const test::TempFolder &)> prepare;
        bool reported;
    } cases[] = {
        {"none yet", [](const test::TempFolder &) {}, false},
        {"stored spectra", [](const test::TempFolder &folder) {
             TestSpectra spectra;
             for (int b = 22; b <= 39; ++b) spectra(1)(b) = 80.0f + static_cast<float>(b);
             SaveSourceData(folder.path(), 1, spectra);
         }, false},
        {"a file cut short", [](const test::TempFolder &folder) { folder.write("SOURCE.DAT", "80.5,81\r\n"); }, true},
        {"in small letters, cut short", [](const test::TempFolder &folder) { folder.write("source.dat", "1,2"); },
         true},
        {"a folder of that name", [](const test::TempFolder &folder) {
             std::filesystem::create_directory(folder.file("SOURCE.DAT"));
         }, true},
        {"a link that leads nowhere", [](const test::TempFolder &folder) {
             std::filesystem::create_symlink(folder.file("gone.dat"), folder.file("SOURCE.DAT"));
         }, true},
    };
    for (const Case &c : cases) {
        ImportFixture f;
        f.offer(4);
        c.prepare(f.folder);
        f.openWindow();
        f.w->Dir1_Click(f.foreign.path());
        f.click(f.w, "CmdList");
        f.ui.messages.shown.clear();
        f.box(4)->setChecked(true);
        f.click(f.w, "CmdImport");
        EXPECT_EQ(f.note(f.w), " 1 file has been imported.") << c.what;
        EXPECT_EQ(f.ui.messages.count(failure, "File Error"), c.reported ? 1 : 0) << c.what;
        EXPECT_EQ(f.ui.messages.shown.size(), c.reported ? 1u : 0u) << c.what;
    }
}

TEST(ImportWindow, ACopyThatFailsEndsTheImport) {
    ImportFixture f;
    f.offer(1);
    f.offer(5);
    f.openWindow();
    f.w->Dir1_Click(f.foreign.path());
    f.click(f.w, "CmdList");
    std::filesystem::remove(f.foreign.file("CEIL30.DAT"));
    f.ui.messages.shown.clear();
    f.box(1)->setChecked(true);
    f.box(5)->setChecked(true);
    const std::string note = f.note(f.w);
    const std::string mask = f.folder.read("MASK30.DAT");
    f.click(f.w, "CmdImport");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "File not foundoccurred in importing file CEIL30.DAT.  Click on the desired "
                                           "folder again.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "FileError");
    EXPECT_EQ(f.note(f.w), note);
    EXPECT_EQ(f.folder.read("MASK30.DAT"), mask);  // the later box was not copied
}

TEST(ImportWindow, AnOlderDesignConvertsUnderItsOwnName) {
    ImportFixture f;
    const DesignRecord source = test::analysedDesign(1);
    f.foreign.write("OLD1.DSG", oldLayout(source));
    f.foreign.write("other.dsg", oldLayout(source));
    f.foreign.write("notes.txt", "x");
    f.program.design.DesignTitle = "OPEN.DSG";
    f.openWindow();
    f.w->Dir1_Click(f.foreign.path());
    auto *files = f.child<QListWidget>(f.w, "File1");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "OLD1.DSG");
    f.w->File1_Click("OLD1.DSG");
    EXPECT_EQ(f.note(f.w), "Only one file can be imported at a time. The design file to import is " +
                               f.foreign.file("OLD1.DSG") + ".  Press Import Design File.");
    f.ui.messages.answers = {MsgAnswer::Yes};
    f.click(f.w, "CmdImport2");
    EXPECT_EQ(f.ui.messages.count("The open design file will have to be closed.  Ok?.", "File Conflict"), 1);
    EXPECT_EQ(f.program.design.DesignTitle, "");
    EXPECT_EQ(f.note(f.w), "You may choose another design file to import, or press Done to exit.");
    ASSERT_TRUE(f.folder.exists("OLD1.DSG"));
    DesignRecord converted;
    readDesignFile(f.folder.read("OLD1.DSG"), converted);
    EXPECT_EQ(converted.OfficeType, source.OfficeType);
    EXPECT_EQ(converted.TalkerX, source.TalkerX);
    EXPECT_EQ(converted.ModelMasking(30), source.ModelMasking(30));

    // Onto an existing file only after Yes.
    f.folder.write("OLD1.DSG", "kept");
    f.ui.messages.answers = {MsgAnswer::No};
    f.click(f.w, "CmdImport2");
    EXPECT_EQ(f.ui.messages.count("The design file already exists in " + f.folder.path() + ".  OverWrite?", "File Exists"),
              1);
    EXPECT_EQ(f.folder.read("OLD1.DSG"), "kept");

    // A file the older reader cannot read writes nothing.
    f.foreign.write("BAD.DSG", "1,2,3\r\n");
    f.w->File1_Click("BAD.DSG");
    f.click(f.w, "CmdImport2");
    EXPECT_FALSE(f.folder.exists("BAD.DSG"));
}

TEST(ImportWindow, AnOlderDesignOffersAChangedDesignForSavingBeforeItReplacesIt) {
    struct Case {
        const char *what;
        bool titled;      // a design file is open: the window's own question comes first
        bool changed;     // the design differs from the one on file
        MsgAnswer answer; // to the save question
        bool wantImport;
    } cases[] = {
        {"open and changed, cancel", true, true, MsgAnswer::Cancel, false},
        {"open and changed, no", true, true, MsgAnswer::No, true},
        {"open and changed, yes", true, true, MsgAnswer::Yes, true},
        {"open, unchanged", true, false, MsgAnswer::Cancel, true},
        {"unnamed and changed, cancel", false, true, MsgAnswer::Cancel, false},
        {"unnamed and changed, no", false, true, MsgAnswer::No, true},
        {"unnamed, unchanged", false, false, MsgAnswer::Cancel, true},
    };
    const char *const saveQuestion = "Save changes to the design before opening another design?";
    for (const Case &c : cases) {
        ImportFixture f;
        const DesignRecord source = test::analysedDesign(1);
        f.foreign.write("OLD1.DSG", oldLayout(source));
        DesignRecord &d = f.program.design;
        d = test::analysedDesign(2);
        d.DefaultDataPath = f.folder.file("ZIDE95.DAT");  // where a new design reads its defaults
        std::string mine;
        if (c.titled) {
            d.DesignPath = f.folder.file("MINE.DSG");
            std::string title;
            ASSERT_TRUE(SaveDesignFile(f.program, d.DesignPath, title));
            d.DesignTitle = title;
            mine = f.folder.read("MINE.DSG");
        } else {
            noteDesignOnFile(f.program);
        }
        if (c.changed) d.ClientInfo(2) = "UNSAVED STREET";
        const DesignRecord before = d;
        f.openWindow();
        f.w->Dir1_Click(f.foreign.path());
        f.w->File1_Click("OLD1.DSG");
        f.ui.messages.shown.clear();
        f.ui.messages.answers.clear();
        if (c.titled) f.ui.messages.answers.push_back(MsgAnswer::Yes);  // the file conflict
        f.ui.messages.answers.push_back(c.answer);
        f.ui.messages.answers.push_back(MsgAnswer::Ok);  // the saved note
        f.click(f.w, "CmdImport2");

        std::vector<std::string> asked;
        for (const auto &box : f.ui.messages.shown) asked.push_back(box.text);
        std::vector<std::string> want;
        if (c.titled) want.push_back("The open design file will have to be closed.  Ok?.");
        if (c.changed) want.push_back(saveQuestion);
        if (c.changed && c.answer == MsgAnswer::Yes) want.push_back("The file " + before.DesignPath + " was saved.");
        EXPECT_EQ(asked, want) << c.what;
        EXPECT_EQ(f.folder.exists("OLD1.DSG"), c.wantImport) << c.what;
        if (c.wantImport) {
            EXPECT_EQ(d.DesignTitle, "") << c.what;
            EXPECT_EQ(d.OfficeType, source.OfficeType) << c.what;
            EXPECT_FALSE(designChanged(f.program)) << c.what << ": the converted design is on file";
        } else {
            EXPECT_TRUE(d == before) << c.what << ": nothing changed";
            EXPECT_TRUE(designChanged(f.program)) << c.what;
        }
        if (c.titled) {
            const std::string want =
                c.changed && c.answer == MsgAnswer::Yes ? writeDesignFile(before) : mine;
            EXPECT_EQ(f.folder.read("MINE.DSG"), want) << c.what;
        }
    }
}

TEST(ImportWindow, AConversionThatFailsLeavesAClearedDesignWithNothingToSave) {
    ImportFixture f;
    f.foreign.write("BAD.DSG", "1,2,3\r\n");
    DesignRecord &d = f.program.design;
    d = test::analysedDesign(2);
    d.DefaultDataPath = f.folder.file("ZIDE95.DAT");
    d.DesignPath = f.folder.file("MINE.DSG");
    std::string title;
    ASSERT_TRUE(SaveDesignFile(f.program, d.DesignPath, title));
    d.DesignTitle = title;
    f.openWindow();
    f.w->Dir1_Click(f.foreign.path());
    f.w->File1_Click("BAD.DSG");
    f.ui.messages.answers = {MsgAnswer::Yes};
    f.click(f.w, "CmdImport2");
    EXPECT_FALSE(f.folder.exists("BAD.DSG"));
    EXPECT_EQ(d.DesignTitle, "");
    EXPECT_EQ(d.OfficeType, 0) << "the design record was started afresh";
    EXPECT_FALSE(designChanged(f.program)) << "a cleared design is no unsaved work";
}

// A click on a folder chooses it and a double click opens it; the folder stays under the
// pointer, also when its row shows only in part, so that the next click lands where the user
// sees it. The keyboard still brings the folder it moves to into view.
TEST(ImportWindow, TheFolderTreeKeepsStillUnderThePointer) {
    ImportFixture f;
    for (int i = 0; i < 40; ++i)
        std::filesystem::create_directories(f.foreign.file("folder" + std::to_string(10 + i) + "/inner"));
    f.openWindow();
    auto *tree = f.child<QTreeView>(f.w, "Dir1");
    QFileSystemModel *folders = f.showForeignFolders(40);
    ASSERT_NE(folders, nullptr);
    const QModelIndex root = tree->rootIndex();

    // Some way down and half a row off the rows' grid: the lowest row shows in part. (The
    // window kit keeps the tree a whole number of rows high, so the cut comes from scrolling
    // by pixels.)
    const QRect first = tree->visualRect(folders->index(0, 0, root));
    ASSERT_GT(first.height(), 0);
    tree->resize(tree->width(), 6 * first.height() + 2 * tree->frameWidth());
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QApplication::processEvents();
    const int rowsDown = tree->verticalScrollBar()->maximum() / 2 / first.height();
    tree->verticalScrollBar()->setValue(rowsDown * first.height() + first.height() / 2);
    QApplication::processEvents();
    const int viewHeight = tree->viewport()->height();
    const QModelIndex partial = tree->indexAt(QPoint(first.center().x(), viewHeight - 2));
    ASSERT_TRUE(partial.isValid());
    const QRect rect = tree->visualRect(partial);
    ASSERT_GT(rect.bottom(), viewHeight) << "the lowest row shows whole; the case needs it cut";
    const QPoint at(rect.center().x(), (rect.top() + viewHeight) / 2);
    const int scrolled = tree->verticalScrollBar()->value();

    // The view scrolls a pressed row into view once the double-click time has passed; that
    // time is shortened here, and waited for after each click.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(50);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(50 + 100 + 150);
    EXPECT_EQ(f.w->importFolder(), folders->filePath(partial).toStdString()) << "the click chose it";
    EXPECT_EQ(tree->verticalScrollBar()->value(), scrolled);
    const auto nameAt = [&](QPoint p) { return folders->fileName(tree->indexAt(p)).toStdString(); };
    const std::string name = folders->fileName(partial).toStdString();
    EXPECT_EQ(nameAt(at), name) << "another folder came under the pointer";

    // A double click as the window system delivers it: press, release, double click, release.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(50 + 100 + 150);
    hints->setMouseDoubleClickInterval(interval);
    EXPECT_TRUE(tree->isExpanded(partial)) << "the double click opens the folder under the pointer";
    EXPECT_EQ(tree->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(nameAt(at), name);

    // Down from the folder above the cut row: the keyboard brings it whole into view.
    tree->collapse(partial);
    tree->setCurrentIndex(partial.sibling(partial.row() - 1, 0));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentIndex(), partial);
    EXPECT_LE(tree->visualRect(partial).bottom(), viewHeight);
}

namespace {

// The import window over a foreign folder holding the subfolders alpha, bravo, charlie, link
// (the program folder under another name) and zulu, in that order in the tree.
struct FolderWalk {
    ImportFixture f;
    QTreeView *tree = nullptr;
    QFileSystemModel *folders = nullptr;
    static constexpr const char *kNames[] = {"alpha", "bravo", "charlie", "link", "zulu"};
    static constexpr const char *kRefused = "The import folder is the same as the present folder. Try another.";

    FolderWalk() {
        for (const char *name : {"alpha", "bravo", "charlie", "zulu"}) std::filesystem::create_directory(f.foreign.file(name));
        f.foreign.write("alpha/A.DSG", "an older design");
        f.foreign.write("alpha/AA.DSG", "an older design");
        f.foreign.write("bravo/B.DSG", "an older design");
        f.foreign.write(std::string("bravo/") + importBox(1).file,
                        readWholeFile(test::shippedDataFolder() + "/" + importBox(1).file));
        std::filesystem::create_directory_symlink(f.folder.path(), f.foreign.file("link"));
    }
    // Opens the window and waits until the tree shows the five folders in name order.
    bool open() {
        f.openWindow();
        if (!f.w) return false;
        tree = f.child<QTreeView>(f.w, "Dir1");
        folders = f.showForeignFolders(5);
        if (!folders) return false;
        const auto inOrder = [&] {
            for (int r = 0; r < 5; ++r)
                if (row(kNames[r]).row() != r) return false;
            return true;
        };
        // The model puts the folders in name order a moment after it has read them.
        for (int i = 0; i < 100 && !inOrder(); ++i) QTest::qWait(20);
        return inOrder();
    }
    QModelIndex row(const char *name) const { return folders->index(QString::fromStdString(f.foreign.file(name))); }
    QPoint at(const char *name) const { return tree->visualRect(row(name)).center(); }
    std::vector<std::string> designFiles() {
        std::vector<std::string> names;
        auto *list = f.child<QListWidget>(f.w, "File1");
        for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
        return names;
    }
    int refusals() { return f.ui.messages.count(kRefused, "Folder Error"); }
    // What the window shows for a chosen folder; List Files finds the ceiling file in bravo only.
    void expectChosen(const char *name, std::vector<std::string> files, bool ceilingFile) {
        const std::string folder = f.foreign.file(name);
        EXPECT_EQ(f.w->importFolder(), folder) << name;
        EXPECT_EQ(f.note(f.w), "Files will be imported from " + folder +
                                   ".\nFor database files, press Find Data Files.\nFor design files, double click on "
                                   "folder. Click on file to import.\nPress Import Design File.")
            << name;
        EXPECT_EQ(designFiles(), files) << name;
        EXPECT_TRUE(f.enabled("CmdList")) << name;
        f.click(f.w, "CmdList");
        EXPECT_EQ(f.box(1)->isEnabled(), ceilingFile) << name;
    }
};

}  // namespace

// The keys walk the folder tree without choosing: Down and Up move the highlight across the
// program folder with no refusal, and the window keeps the folder chosen before; a click, a
// double click or Enter chooses the folder, each once. The design file list still follows its
// keys.
TEST(ImportWindow, TheKeysWalkTheFoldersAndAClickOrEnterChoosesOne) {
    FolderWalk walk;
    ASSERT_TRUE(walk.open());
    ImportFixture &f = walk.f;
    QTreeView *tree = walk.tree;

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, walk.at("alpha"));
    walk.expectChosen("alpha", {"A.DSG", "AA.DSG"}, false);
    // The design file to import follows the keys.
    auto *files = f.child<QListWidget>(f.w, "File1");
    const auto toImport = [&](const char *name) {
        return "Only one file can be imported at a time. The design file to import is " +
               f.foreign.file(std::string("alpha/") + name) + ".  Press Import Design File.";
    };
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    EXPECT_EQ(f.note(f.w), toImport("A.DSG"));
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(f.note(f.w), toImport("AA.DSG"));
    const std::string alphaNote = f.note(f.w);

    // Down to zulu and Up to bravo, across the program folder both ways.
    f.ui.messages.shown.clear();
    tree->setFocus();
    const struct {
        Qt::Key key;
        const char *to;
    } steps[] = {{Qt::Key_Down, "bravo"}, {Qt::Key_Down, "charlie"}, {Qt::Key_Down, "link"}, {Qt::Key_Down, "zulu"},
                 {Qt::Key_Up, "link"},    {Qt::Key_Up, "charlie"},  {Qt::Key_Up, "bravo"}};
    for (const auto &step : steps) {
        QTest::keyClick(tree, step.key);
        EXPECT_EQ(tree->currentIndex(), walk.row(step.to)) << step.to << ": the folder highlighted";
        EXPECT_TRUE(f.ui.messages.shown.empty()) << step.to;
        EXPECT_EQ(f.w->importFolder(), f.foreign.file("alpha")) << step.to;
        EXPECT_EQ(f.note(f.w), alphaNote) << step.to;
        EXPECT_TRUE(f.enabled("CmdList")) << step.to;
    }
    QTest::keyClicks(tree, "ch");
    EXPECT_EQ(tree->currentIndex(), walk.row("charlie"));
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.w->importFolder(), f.foreign.file("alpha"));

    // Enter chooses the folder highlighted.
    QTest::keyClick(tree, Qt::Key_Return);
    walk.expectChosen("charlie", {}, false);

    // Enter on the program folder is refused once, and so is a click on it.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(walk.refusals(), 0);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(walk.refusals(), 1);
    EXPECT_FALSE(f.enabled("CmdList"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, walk.at("link"));
    EXPECT_EQ(walk.refusals(), 2);

    // A double click, as the window system delivers it, chooses its folder once: the program
    // folder is refused once, another folder is chosen.
    const auto doubleClick = [&](const char *name) {
        const QPoint at = walk.at(name);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    };
    f.ui.messages.shown.clear();
    doubleClick("link");
    EXPECT_EQ(walk.refusals(), 1);
    doubleClick("bravo");
    walk.expectChosen("bravo", {"B.DSG"}, true);
    EXPECT_EQ(walk.refusals(), 1);
}

// Typing into the tree while it is still reading the folder, and once it has read it, only
// moves the highlight: no folder is chosen, the program folder is not refused.
TEST(ImportWindow, TypingInTheFolderTreeBeforeAndAfterItHasReadTheFolderChoosesNothing) {
    FolderWalk walk;
    ImportFixture &f = walk.f;
    f.openWindow();
    ASSERT_TRUE(f.w);
    auto *tree = f.child<QTreeView>(f.w, "Dir1");
    auto *folders = qobject_cast<QFileSystemModel *>(tree->model());
    ASSERT_NE(folders, nullptr);
    // The foreign folder goes into the tree and the keys come at once, before it is read.
    const QModelIndex root = folders->setRootPath(QString::fromStdString(f.foreign.path()));
    tree->setRootIndex(root);
    tree->setFocus();
    QTest::keyClicks(tree, "l");
    QTest::keyClick(tree, Qt::Key_Down);
    QSignalSpy loaded(folders, &QFileSystemModel::directoryLoaded);
    for (int i = 0; i < 50 && folders->rowCount(root) < 5; ++i) loaded.wait(100);
    ASSERT_EQ(folders->rowCount(root), 5);
    QTest::keyClicks(tree, "l");
    EXPECT_EQ(folders->fileName(tree->currentIndex()).toStdString(), "link");
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(f.w->importFolder(), "");
    EXPECT_EQ(f.note(f.w), "Click on drive and folder where files to be imported are located.");
    EXPECT_FALSE(f.enabled("CmdList"));
}
