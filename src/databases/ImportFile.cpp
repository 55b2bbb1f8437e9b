#include "databases/ImportFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "databases/ImportFiles.h"
#include "databases/WindowParts.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/DesignSave.h"
#include "windowkit/EntryChoice.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

QFont boldButtonFont() {
    QFont f("Liberation Sans");
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

void letter(QCheckBox *box, bool red) { box->setStyleSheet(red ? "color: red;" : "color: black;"); }

// The folder tree keeps still under the pointer. A press on a folder whose row shows only in
// part would scroll that row whole into view once the double-click time has passed, so the
// next click, or the double click that opens the chosen folder, would land on the folder a
// row away. The keyboard still brings the folder it moves to into view.
class FolderTree : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        const bool autoScrolls = hasAutoScroll();
        setAutoScroll(false);
        QTreeView::mousePressEvent(event);
        setAutoScroll(autoScrolls);
    }
};

}  // namespace

ImportFile::ImportFile(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("ImportFile");
    setWindowTitle("Import Files ");
    setFont(windowFont());
    setBackColor(this, Rgb{192, 192, 192});
    build();
    new ActivationWatch(this, [this] { Activate(); });
}

void ImportFile::build() {
    auto *source = new QLabel("Folder of Import Files", this);
    source->setObjectName("LabSourceFolder");
    source->setAlignment(Qt::AlignCenter);
    source->setFont(windowFont(true));
    placeAt(source, 60, 45, 2415, 375);

    // The volumes of the machine, and the folders of the chosen one.
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    placeAt(Drive1, 60, 450, 2415, 315);
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1 = new FolderTree(this);
    Dir1->setObjectName("Dir1");
    Dir1->setModel(folders_);
    Dir1->setHeaderHidden(true);
    for (int c = 1; c < folders_->columnCount(); ++c) Dir1->hideColumn(c);
    placeAt(Dir1, 60, 810, 2415, 2115);
    // A folder is chosen by a click (a double click's first one included) or by Enter. The keys
    // only move the highlight: walking the tree past a folder, the program folder among them,
    // chooses nothing, and neither does typing while the tree is still reading its folders.
    onEntryChosen(
        Dir1, [this](const QModelIndex &index) { Dir1_Click(folders_->filePath(index).toStdString()); },
        KeysMove::Highlight);
    int current = 0;
    const QString home = QString::fromStdString(program_.folder);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        Drive1->addItem(volume.rootPath());
        if (home.startsWith(volume.rootPath()) &&
            volume.rootPath().size() >= Drive1->itemText(current).size())
            current = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(current);
    Drive1_Change(current);
    connect(Drive1, &QComboBox::activated, this, [this](int index) { Drive1_Change(index); });

    FramImport = new QGroupBox("Data Files to Import", this);
    FramImport->setObjectName("FramImport");
    FramImport->setStyleSheet("QGroupBox { color: blue; font-weight: bold; }");
    placeAt(FramImport, 2580, 0, 3315, 2940);
    QFont boxFont("Liberation Sans");
    boxFont.setPointSizeF(9.75);
    for (int k = 1; k <= 8; ++k) {
        ChkImport[k] = new QCheckBox(importBox(k).caption, FramImport);
        ChkImport[k]->setObjectName(QString("ChkImport%1").arg(k));
        ChkImport[k]->setFont(boxFont);
        letter(ChkImport[k], false);
        placeAt(ChkImport[k], 180, 315 * k, 2835, 252);
    }

    auto *designs = new QLabel("Design Files", this);
    designs->setObjectName("LabDesFile");
    designs->setAlignment(Qt::AlignCenter);
    designs->setFont(windowFont(true));
    placeAt(designs, 6000, 90, 2295, 375);
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    placeAt(File1, 6000, 495, 2295, 2430);
    onEntryChosen(File1, [this](const QModelIndex &index) { File1_Click(index.data().toString().toStdString()); });

    const auto button = [this](const char *name, const char *caption, double x, double y, double w, double h) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFont(boldButtonFont());
        placeAt(b, x, y, w, h);
        return b;
    };
    CmdList = button("CmdList", "List Files to Import", 60, 3015, 2475, 420);
    CmdImport = button("CmdImport", "Import Data Files", 3060, 3015, 2175, 420);
    CmdImport2 = button("CmdImport2", "Import Design File", 6060, 3015, 2295, 375);
    CmdDone = button("CmdDone", "Done", 6720, 3735, 1155, 420);
    connect(CmdList, &QPushButton::clicked, this, [this] { CmdList_Click(); });
    connect(CmdImport, &QPushButton::clicked, this, [this] { CmdImport_Click(); });
    connect(CmdImport2, &QPushButton::clicked, this, [this] { CmdImport2_Click(); });
    connect(CmdDone, &QPushButton::clicked, this, [this] { close(); });
    // Nothing to list or import before a folder is chosen.
    CmdList->setEnabled(false);
    CmdImport->setEnabled(false);

    LabNote = new QLabel(" ", this);
    LabNote->setObjectName("LabNote");
    noteStyle(LabNote, true);
    placeAt(LabNote, 60, 3510, 5775, 1275);
    // The note names the folder the user chose, at whatever length: a long one shows whole in
    // smaller type.
    keepNoteTextWhole(LabNote);
}

void ImportFile::setNote(const std::string &text) { LabNote->setText(qs(text)); }

void ImportFile::Activate() {
    setMainWindowEnabled(program_, false);
    setNote("Click on drive and folder where files to be imported are located.");
    ProgramFolder = program_.folder;
    File1->setEnabled(false);
}

void ImportFile::Drive1_Change(int index) {
    const QString root = Drive1->itemText(index);
    if (root.isEmpty() || !QDir(root).exists()) {
        if (program_.services.messages)
            program_.services.messages->critical("Chosen drive is not available. Choose another. ", "Drive Error");
        return;
    }
    Dir1->setRootIndex(folders_->setRootPath(root));
}

void ImportFile::Dir1_Click(const std::string &folder) {
    ImportFolder = chosenFolder(folder);
    File1->clear();
    for (const std::string &name : designFilesIn(ImportFolder)) File1->addItem(qs(name));
    if (!sameFolder(ImportFolder, ProgramFolder)) {
        File1->setEnabled(true);
        CmdList->setEnabled(true);
        CmdImport->setEnabled(true);
        setNote("Files will be imported from " + ImportFolder + ".\nFor database files, press Find Data Files.\n"
                "For design files, double click on folder. Click on file to import.\nPress Import Design File.");
    } else {
        // The program folder is no source: nothing could be imported from it but onto itself.
        if (program_.services.messages)
            program_.services.messages->critical("The import folder is the same as the present folder. Try another.",
                                                 "Folder Error");
        File1->setEnabled(false);
        CmdList->setEnabled(false);
        CmdImport->setEnabled(false);
    }
}

void ImportFile::CheckImportFiles() {
    for (int k = 1; k <= 8; ++k) ChkImport[k]->setEnabled(testLoad(k, ImportFolder, program_.services.messages));
}

void ImportFile::CheckExistingFiles() {
    for (int k = 1; k <= 8; ++k)
        if (ChkImport[k]->isEnabled()) letter(ChkImport[k], testLoad(k, ProgramFolder, program_.services.messages));
}

void ImportFile::CmdList_Click() {
    if (ImportFolder.empty() || sameFolder(ImportFolder, ProgramFolder)) return;
    const Hourglass busy;
    FramImport->setEnabled(true);
    CheckImportFiles();
    CheckExistingFiles();
    setNote("Disabled boxes indicate import file was not found.\nRed lettering means existing target file will be "
            "overwritten.\nBlack lettering means there is no existing target file.  Import recommended.\nCheck "
            "boxes for files to import and then press Import Data Files.");
}

void ImportFile::CmdImport_Click() {
    if (ImportFolder.empty() || sameFolder(ImportFolder, ProgramFolder)) return;
    Messages *messages = program_.services.messages;
    int count = 0;
    for (int k = 1; k <= 8; ++k) {
        if (!ChkImport[k]->isChecked() || !ChkImport[k]->isEnabled()) continue;
        try {
            if (copyImportFile(k, ImportFolder, ProgramFolder)) ++count;
        } catch (const Fault &f) {
            if (messages)
                messages->critical(f.description() + "occurred in importing file " + importBox(k).file +
                                       ".  Click on the desired folder again.",
                                   "FileError");
            return;
        }
    }
    setNote(importedNote(count));
    std::array<bool, 9> failed{};
    for (int k = 1; k <= 8; ++k) failed[static_cast<std::size_t>(k)] = !reloadImported(program_, k, ImportSourceCount, ImportSourceSpectra);
    const std::string list = failedImportList(failed);
    if (!list.empty() && messages)
        messages->critical(" The " + list + " files could not be opened.\nTry importing the missing ones again.",
                           "File Error");
}

void ImportFile::File1_Click(const std::string &name) {
    ImportDesignName = name;
    setNote("Only one file can be imported at a time. The design file to import is " + joinPath(ImportFolder, name) +
            ".  Press Import Design File.");
}

void ImportFile::CmdImport2_Click() {
    Messages *messages = program_.services.messages;
    try {
        // The design in memory gives way to the imported one: what was not saved of it is
        // offered for saving first.
        const auto startAfresh = [this] {
            if (!saveChangesBefore(program_, "opening another design")) return false;
            NewDesign(program_);
            return true;
        };
        bool fresh = false;
        if (!program_.design.DesignTitle.empty()) {
            if (!messages || messages->show("The open design file will have to be closed.  Ok?.", MsgButtons::YesNo,
                                            MsgIcon::None, "File Conflict") != MsgAnswer::Yes)
                return;
            if (!startAfresh()) return;
            fresh = true;
        }
        if (!program_.design.DesignTitle.empty() || ImportDesignName.empty()) return;
        const std::string target = joinPath(ProgramFolder, ImportDesignName);
        if (QFileInfo::exists(qs(target)) &&
            (!messages || messages->show("The design file already exists in " + ProgramFolder + ".  OverWrite?",
                                         MsgButtons::YesNo, MsgIcon::None, "File Exists") != MsgAnswer::Yes))
            return;
        // An older design never inherits what the record held before.
        if (!fresh && !startAfresh()) return;
        Integer status = 0;
        ImportOldDesignFile(program_, joinPath(ImportFolder, ImportDesignName), status);
        if (status != 0) return;
        std::string title;
        SaveDesignFile(program_, target, title);
        setNote("You may choose another design file to import, or press Done to exit.");
    } catch (const std::exception &e) {
        if (messages)
            messages->show(std::string(e.what()) + " occurred in design file import module.", MsgButtons::Ok,
                           MsgIcon::Information, "File Error");
    }
}

void ImportFile::closeEvent(QCloseEvent *event) {
    setMainWindowEnabled(program_, true);
    if (program_.services.mainWindow) program_.services.mainWindow->showStatusBars();
    event->accept();
}

}  // namespace calyx
