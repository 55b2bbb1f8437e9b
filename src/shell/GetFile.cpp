#include "shell/GetFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/DataFile.h"
#include "core/DataPaths.h"
#include "core/DesignFile.h"
#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "core/Utilities.h"
#include "shell/FileCommands.h"
#include "windowkit/EntryChoice.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

const std::vector<FileFilter> kDesignFilter{{"Design Files", "*.DSG"}};

}  // namespace

ClientRecord readClientPreview(const std::string &path) {
    return memoryChecked([&] { return readClientHeader(readWholeFile(dataFileAt(path), kMaxDesignFileBytes)); });
}

std::string clientPreviewText(const ClientRecord &client) {
    return "Client: " + client(1) + "\nProject Date: " + client(9) + "\nProject Description: " + client(8);
}

GetFile::GetFile(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("GetFile");
    workingFolder_ = QDir::currentPath().toStdString();

    labOffice_ = new QLabel("Local Files", this);
    labOffice_->setObjectName("LabOffice");
    labOffice_->setFrameShape(QFrame::Box);
    labOffice_->setAlignment(Qt::AlignCenter);
    fileBox_ = new QListWidget(this);
    fileBox_->setObjectName("FileBoxOffice");
    cmdDone_ = new QPushButton("Open Local File", this);
    cmdDone_->setObjectName("CmdDone");
    cmdFile_ = new QPushButton("Find Other Files", this);
    cmdFile_->setObjectName("CmdFile");
    cmdCancel_ = new QPushButton("Done", this);
    cmdCancel_->setObjectName("CmdCancel");
    labNote_ = new QLabel(this);
    labNote_->setObjectName("LabNote");
    labNote_->setTextFormat(Qt::PlainText);  // the client record as the file holds it
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labNote_->setStyleSheet("background-color: black; color: yellow;");

    auto *grid = new QGridLayout(this);
    grid->addWidget(labOffice_, 0, 0);
    grid->addWidget(fileBox_, 1, 0, 4, 1);
    grid->addWidget(cmdDone_, 1, 1);
    grid->addWidget(cmdFile_, 2, 1);
    grid->addWidget(cmdCancel_, 3, 1);
    grid->addWidget(labNote_, 5, 0, 1, 2);
    grid->setRowStretch(4, 1);
    // The note keeps one size, so that the list does not move under the pointer as it shows
    // a file's preview: room for the preview's three lines and a second line for each of the
    // company and the project description, which may run long. A longer preview is cut at
    // the note's foot.
    ClientRecord longest;
    longest(1) = longest(8) = "W\nW";
    longest(9) = "12/31/2000";
    reserveNoteRoom(labNote_, {QString::fromStdString(clientPreviewText(longest))});

    // The file the list highlights is the one chosen, whether clicked or reached with the keys.
    onEntryChosen(fileBox_,
                  [this](const QModelIndex &index) { FileBoxOffice_Click(index.data().toString().toStdString()); });
    connect(cmdDone_, &QPushButton::clicked, this, [this] { CmdDone_Click(); });
    connect(cmdFile_, &QPushButton::clicked, this, [this] { CmdFile_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
}

void GetFile::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // The caller has set the mode; the chooser keeps it until it closes or is shown again.
    mode_ = program_.design.GetFileMode;
    forDesign_ = program_.design.GetFileForDesign;
    selection_ = mode_ == 0 ? program_.design.DesignPath : std::string();
    refreshList();
    setWindowTitle(QString::fromStdString((mode_ == 0 ? "Open a file in " : "Delete a file in ") + program_.folder));
    cmdCancel_->setToolTip("Exit this form");
    if (forDesign_ == 0) {
        // Picking an equalization file: a click names it; "Done" is the only way out, and
        // no design is opened, saved or deleted.
        fileBox_->setToolTip("Select a Equalization file to open");
        cmdDone_->hide();
        cmdFile_->hide();
        return;
    }
    cmdDone_->show();
    cmdFile_->show();
    fileBox_->setToolTip("Click to select and review ID.");
    cmdFile_->setEnabled(true);
    cmdFile_->setToolTip(mode_ == 0 ? "Open a file in another folder" : "Delete a file in another folder");
    cmdDone_->setToolTip(mode_ == 0 ? "Open a file in the list at left" : "Delete a file in the list at left");
}

void GetFile::refreshList() {
    fileBox_->clear();
    if (forDesign_ != 0) {
        fileBox_->addItems(designFileNames(program_.folder));
        return;
    }
    const QDir dir(QString::fromStdString(program_.folder));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QLatin1String(".EQ"), Qt::CaseInsensitive)) fileBox_->addItem(name);
}

void GetFile::FileBoxOffice_Click(const std::string &name) {
    selection_ = joinPath(program_.folder, name);
    if (forDesign_ == 0) {
        program_.design.EQFileName = selection_;
        return;
    }
    try {
        preview_ = readClientPreview(selection_);
    } catch (const Fault &f) {
        if (program_.services.messages)
            program_.services.messages->critical(
                f.description() + " occurred when finding " + selection_ + ". Press DONE.", "File Error");
        return;
    }
    labNote_->setText(QString::fromStdString(clientPreviewText(preview_)));
}

void GetFile::setSaveItems(bool save, bool saveAs) {
    MainWindowPort *main = program_.services.mainWindow;
    if (!main) return;
    main->setMenuItemEnabled("PickSaveFile", save);
    main->setMenuItemEnabled("PickSaveAs", saveAs);
}

void GetFile::openDesign(const std::string &path) {
    // A file that cannot be read must not cost the design that was open before, nor its file,
    // whatever fails on the way (running out of memory included).
    std::optional<DesignRecord> before;
    std::string title;
    Integer status = -1;
    try {
        memoryChecked([&] {
            before.emplace(program_.design);
            title = before->DesignTitle;
            ClearClientData(program_);
            ResetDesign(program_);
            ClearTuneData(program_);
            LoadDesignFile(program_, path, title, status);
        });
    } catch (const Fault &f) {
        // The load reports its own failures; this is one before or around it.
        status = -1;
        if (program_.services.messages)
            program_.services.messages->warn(f.description() + " occurred on line 37 in retrieving " + path + ".",
                                             "File Error");
    }
    if (status == 0) {
        program_.design.DesignPath = path;
        program_.design.DesignTitle = title;
        setSaveItems(true, true);
    } else if (before) {
        program_.design = std::move(*before);
    }
    if (MainWindowPort *main = program_.services.mainWindow) main->updateCaption();
}

bool GetFile::deleteDesignFile(const std::string &path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    FaultCode failure{};
    bool failed = false;
    const fs::path target = dataFileAt(path);
    if (!fs::is_regular_file(target, ec)) {
        failed = true;
        failure = fs::is_directory(target.parent_path(), ec) ? FaultCode::FileNotFound : FaultCode::PathNotFound;
    } else if (!fs::remove(target, ec) || ec) {
        failed = true;
        failure = ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
                          ec == std::errc::operation_not_permitted
                      ? FaultCode::PermissionDenied
                      : FaultCode::DeviceIO;
    }
    if (failed && program_.services.messages)
        program_.services.messages->critical(
            std::string(faultDescription(failure)) + " occurred attempting to delete " + path + ".", "File Error");
    return !failed;
}

void GetFile::forgetCurrentDesign() {
    // The design's file is gone: the design goes with it and no file is current. What is left
    // is a cleared design, nothing to save: whatever was changed went with the file.
    ClearClientData(program_);
    ResetDesign(program_);
    ClearTuneData(program_);
    program_.design.DesignPath.clear();
    program_.design.DesignTitle.clear();
    noteDesignOnFile(program_);
    if (MainWindowPort *main = program_.services.mainWindow) main->updateCaption();
}

void GetFile::CmdDone_Click() {
    if (forDesign_ == 0) {  // picking an equalization file: the click has named it
        close();
        return;
    }
    Messages *messages = program_.services.messages;
    if (mode_ == 0) {
        if (trimBlanks(selection_).empty()) {
            if (messages) messages->warn("Click on file to open first.", "File Error");
            return;
        }
        openDesign(selection_);
        restoreWorkingFolder();
        close();
        return;
    }
    if (trimBlanks(selection_).empty()) {
        if (messages) messages->inform("Choose a file to delete, or Press Done", "File Error");
        return;
    }
    const bool current = sameFile(selection_, program_.design.DesignPath);
    if (!deleteDesignFile(selection_)) return;
    if (current) forgetCurrentDesign();
    // The preview goes with its file: nothing is chosen until the next click.
    selection_.clear();
    preview_ = ClientRecord();
    labNote_->clear();
    refreshList();
}

void GetFile::CmdFile_Click() {
    FileChooser *files = program_.services.files;
    if (forDesign_ == 0) {  // picking an equalization file: nothing else to find
        close();
        return;
    }
    if (mode_ == 0) {
        const std::optional<std::string> chosen =
            files ? files->openFile("File to Retrieve", program_.folder, kDesignFilter) : std::nullopt;
        if (chosen && !chosen->empty()) openDesign(*chosen);
        close();
        return;
    }
    const std::optional<std::string> chosen =
        files ? files->openFile("File to Delete", program_.folder, kDesignFilter) : std::nullopt;
    if (chosen && !chosen->empty() && (*chosen)[0] != '*') {
        Messages *messages = program_.services.messages;
        if (messages &&
            messages->show("Delete " + *chosen + "?", MsgButtons::YesNo, MsgIcon::None, "Delete a File") ==
                MsgAnswer::Yes) {
            // The design stays open as it was, title and path included, so that it can
            // still be saved; as no file holds it any more, it now counts as unsaved.
            const bool current = sameFile(*chosen, program_.design.DesignPath);
            if (deleteDesignFile(*chosen) && current) noteDesignFileGone(program_);
        }
    }
    close();
}

void GetFile::CmdCancel_Click() {
    restoreWorkingFolder();
    close();
}

void GetFile::restoreWorkingFolder() { QDir::setCurrent(QString::fromStdString(workingFolder_)); }

void GetFile::closeEvent(QCloseEvent *event) {
    program_.design.GetFileMode = 0;
    program_.design.GetFileForDesign = 0;
    event->accept();
    // The main window has the focus again: caption and menus follow the design. Only the
    // File menu's use changes the design; looking through the files leaves the main window be.
    if (forDesign_ != 0)
        if (MainWindowPort *main = program_.services.mainWindow) main->GotFocus();
}

}  // namespace calyx
