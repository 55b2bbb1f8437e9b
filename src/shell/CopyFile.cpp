/*
 * Copies or moves .DSG files from one folder to another. The handlers of the drive, folder and
 * file lists keep the two folders and the file name, and build from them the source and target
 * paths shown in the read-only boxes. Copy and Move both go through copyOrReport to
 * copyFileChecked, which writes the target and reads it back; Move deletes the source only after
 * that has succeeded. The main window is disabled while this one is in use, and closing enables it
 * and restores the process's current folder.
 */
#include "shell/CopyFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "core/DataFile.h"
#include "core/Program.h"
#include "shell/FileCommands.h"
#include "windowkit/EntryChoice.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// Folder items keep their full path under this role, because the text they show may be just ".."
// or a bare name.
constexpr int kPathRole = Qt::UserRole;

bool endsWithSeparator(const std::string &s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

// The drive (file-system root) that holds a folder.
std::string driveOf(const std::string &folder) {
    const QString f = QString::fromStdString(folder);
    // More than one root can be a prefix of the folder, so the longest match wins. When none
    // matches, the first three characters serve, such as "C:\" of "C:\plans".
    QString best;
    for (const QFileInfo &drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        if (f.startsWith(root, Qt::CaseInsensitive) && root.size() > best.size()) best = root;
    }
    return best.isEmpty() ? folder.substr(0, std::min<std::size_t>(folder.size(), 3)) : best.toStdString();
}

// What the note says: how to use the window, and what a copy or a move did.
const char *const kInstructions =
    "Click on Source Drive. If Source Folder already selected Click on file to copy. Otherwise click on desired "
    "folder then double-click on it. Click on the file to copy. By same method, Click on destination drive and "
    "folder.  The complete file specfications should show in the FROM-TO windows. Select either COPY or MOVE.";
const char *const kCopied = "File was copied.";
const char *const kMoved = "File was copied and removed from source folder.";

// The current folder of a drive: the process's current folder when it lies on that drive,
// otherwise the drive's root.
std::string currentFolderOf(const std::string &drive) {
    // With the current folder at "C:/plans", the drive "C:/" gives "C:/plans" and "D:/" gives
    // "D:/".
    const std::string current = QDir::currentPath().toStdString();
    return driveOf(current) == drive ? current : drive;
}

}  // namespace

// Reports every failure it detects by raising a Fault, and returns normally only when the target
// holds the same bytes as the source. Both paths are checked before anything is read or written.
void copyFileChecked(const std::string &Source, const std::string &Target) {
    if (Source.empty() || endsWithSeparator(Source)) raise(FaultCode::FileNotFound);
    if (Target.empty() || endsWithSeparator(Target)) raise(FaultCode::PathNotFound);
    const std::string content = readWholeFile(Source);
    writeFileAtomically(Target, content);
    // Only a copy that reads back whole may stand in for the source.
    std::string back;
    // A target that cannot be read back is reported as a device error; letting the original fault
    // through could make it look as if the source were at fault.
    try {
        back = readWholeFile(Target);
    } catch (const Fault &) {
        raise(FaultCode::DeviceIO);
    }
    if (back != content) raise(FaultCode::DeviceIO);
}

// Folders, drives and lists are filled before the signals are connected, so the handlers first run
// on a choice by the user. The main window is not touched until showEvent.
CopyFile::CopyFile(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags),
      program_(program) {
    setObjectName("CopyFile");
    setWindowTitle("Copy or Move Design Files");

    auto *framSource = new QGroupBox("Source File/Folder", this);
    framSource->setObjectName("FramSource");
    file1Box_ = new QListWidget(framSource);
    file1Box_->setObjectName("File1");
    dir1Box_ = new QListWidget(framSource);
    dir1Box_->setObjectName("Dir1");
    drive1Box_ = new QComboBox(framSource);
    drive1Box_->setObjectName("Drive1");
    auto *gs = new QGridLayout(framSource);
    gs->addWidget(drive1Box_, 0, 0);
    gs->addWidget(dir1Box_, 1, 0);
    gs->addWidget(file1Box_, 0, 1, 2, 1);

    auto *framTarget = new QGroupBox("Destination Folder", this);
    framTarget->setObjectName("FramTarget");
    dir2Box_ = new QListWidget(framTarget);
    dir2Box_->setObjectName("Dir2");
    drive2Box_ = new QComboBox(framTarget);
    drive2Box_->setObjectName("Drive2");
    auto *gt = new QGridLayout(framTarget);
    gt->addWidget(drive2Box_, 0, 0);
    gt->addWidget(dir2Box_, 1, 0);

    for (const QFileInfo &drive : QDir::drives()) {
        drive1Box_->addItem(drive.absoluteFilePath());
        drive2Box_->addItem(drive.absoluteFilePath());
    }

    auto *cmdCopy = new QPushButton("Copy", this);
    cmdCopy->setObjectName("CmdCopy");
    auto *cmdMove = new QPushButton("Move", this);
    cmdMove->setObjectName("CmdMove");
    auto *cmdDone = new QPushButton("Done", this);
    cmdDone->setObjectName("CmdDone");
    auto *labFrom = new QLabel("From", this);
    labFrom->setObjectName("LabFrom");
    datFrom_ = new QLineEdit(this);
    datFrom_->setObjectName("DatFrom");
    datFrom_->setReadOnly(true);
    auto *labTo = new QLabel("To", this);
    labTo->setObjectName("LabTo");
    datTo_ = new QLineEdit(this);
    datTo_->setObjectName("DatTo");
    datTo_->setReadOnly(true);
    labNote_ = new QLabel(this);
    labNote_->setObjectName("LabNote");
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labNote_->setStyleSheet("background-color: black; color: yellow;");

    auto *grid = new QGridLayout(this);
    grid->addWidget(framSource, 0, 0, 1, 3);
    grid->addWidget(framTarget, 1, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdMove);
    buttons->addWidget(cmdDone);
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(labFrom, 2, 0);
    grid->addWidget(datFrom_, 2, 1, 1, 2);
    grid->addWidget(labTo, 3, 0);
    grid->addWidget(datTo_, 3, 1, 1, 2);
    grid->addWidget(labNote_, 4, 0, 1, 3);
    // Whatever the note says, the buttons stay under the pointer for the next copy.
    reserveNoteRoom(labNote_, {kInstructions, kCopied, kMoved});

    // Load: both folder lists at the working folder, both drive lists at its drive.
    workingFolder_ = QDir::currentPath().toStdString();
    drive1_ = drive2_ = driveOf(workingFolder_);
    drive1Box_->setCurrentText(QString::fromStdString(drive1_));
    drive2Box_->setCurrentText(QString::fromStdString(drive2_));
    dir1_ = dir2_ = workingFolder_;
    fillFolderList(dir1Box_, dir1_);
    fillFolderList(dir2Box_, dir2_);
    fillFileList();

    // textActivated is emitted for a user's choice only, so the setCurrentText calls inside the
    // drive handlers do not start them again.
    connect(drive1Box_, &QComboBox::textActivated, this, [this](const QString &d) { Drive1_Change(d.toStdString()); });
    connect(drive2Box_, &QComboBox::textActivated, this, [this](const QString &d) { Drive2_Change(d.toStdString()); });
    connect(dir1Box_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The path is taken out as a separate string, because Dir1_Change clears the list and
        // thereby deletes the item.
        Dir1_Change(item->data(kPathRole).toString().toStdString());
    });
    connect(dir2Box_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        Dir2_Change(item->data(kPathRole).toString().toStdString());
    });
    // The file the list highlights is the source, whether clicked or reached with the keys.
    onEntryChosen(file1Box_, [this](const QModelIndex &index) { File1_Click(index.data().toString().toStdString()); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { CmdCopy_Click(); });
    connect(cmdMove, &QPushButton::clicked, this, [this] { CmdMove_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { CmdDone_Click(); });
}

void CopyFile::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Show events can come again, for instance after minimizing; the instructions must not then
    // replace the result of a copy.
    if (activated_) return;
    activated_ = true;
    setMainWindowEnabled(program_, false);
    labNote_->setText(kInstructions);
}

// Lists the folder itself, then its parent, then its subfolders by name. At a root cdUp fails and
// the ".." entry is left out. Each item is created with the list as its parent, so the list owns
// it and clear() deletes it.
void CopyFile::fillFolderList(QListWidget *list, const std::string &folder) {
    list->clear();
    const QDir dir(QString::fromStdString(folder));
    auto add = [list](const QString &text, const QString &path) {
        auto *item = new QListWidgetItem(text, list);
        item->setData(kPathRole, path);
    };
    add(dir.absolutePath(), dir.absolutePath());
    QDir up = dir;
    if (up.cdUp()) add("..", up.absolutePath());
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(sub, dir.absoluteFilePath(sub));
}

void CopyFile::fillFileList() {
    file1Box_->clear();
    const QDir dir(QString::fromStdString(dir1_));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QLatin1String(".DSG"), Qt::CaseInsensitive)) file1Box_->addItem(name);
}

void CopyFile::showPaths() {
    datFrom_->setText(QString::fromStdString(sourcePath_));
    datTo_->setText(QString::fromStdString(targetPath_));
}

bool CopyFile::driveReady(const std::string &drive) {
    const QDir dir(QString::fromStdString(drive));
    return dir.exists() && dir.isReadable();
}

// A drive that cannot be read is replaced by the last one that could, or by the working folder's
// drive when none is recorded. The combo box already shows the rejected choice, so its text is set
// back as well.
void CopyFile::Drive1_Change(const std::string &drive) {
    std::string chosen = drive;
    if (!driveReady(drive)) {
        if (program_.services.messages)
            program_.services.messages->critical("Destination drive is not ready.", "Drive Error");
        chosen = lastDrive1_.empty() ? driveOf(workingFolder_) : lastDrive1_;
    } else {
        lastDrive1_ = drive;
    }
    drive1_ = chosen;
    drive1Box_->setCurrentText(QString::fromStdString(chosen));
    Dir1_Change(currentFolderOf(chosen));
}

void CopyFile::Dir1_Change(const std::string &folder) {
    // Compared before dir1_ is overwritten. The lists are read again in either case, so that a
    // file just moved away disappears.
    const bool moved = folder != dir1_;
    dir1_ = folder;
    fillFolderList(dir1Box_, dir1_);
    fillFileList();
    // A file of the old folder is no source in the new one; the same folder read again
    // (after a move) keeps the file, source and target as they were.
    if (!moved) return;
    fileName_.clear();
    sourcePath_.clear();
    targetPath_ = joinPath(dir2_, "");
    showPaths();
}

void CopyFile::File1_Click(const std::string &name) {
    fileName_ = name;
    sourcePath_ = joinPath(dir1_, name);
    // With both folders the same the target stays as it was; copying is refused for such a pair
    // anyway, by comparing the folders.
    if (dir1_ != dir2_) targetPath_ = joinPath(dir2_, name);
    showPaths();
}

// The chosen file is kept, so one file can be copied to several folders in turn. With no file
// chosen the target is the folder alone.
void CopyFile::Dir2_Change(const std::string &folder) {
    dir2_ = folder;
    fillFolderList(dir2Box_, dir2_);
    targetPath_ = joinPath(dir2_, fileName_);
    showPaths();
}

void CopyFile::Drive2_Change(const std::string &drive) {
    std::string chosen = drive;
    if (!driveReady(drive)) {
        if (program_.services.messages)
            program_.services.messages->critical("Destination drive is not ready.", "Drive Error");
        chosen = lastDrive2_.empty() ? driveOf(workingFolder_) : lastDrive2_;
    } else {
        lastDrive2_ = drive;
    }
    drive2_ = chosen;
    drive2Box_->setCurrentText(QString::fromStdString(chosen));
    // Set directly and not through Dir2_Change; the same refresh of list and target follows here.
    dir2_ = currentFolderOf(chosen);
    fillFolderList(dir2Box_, dir2_);
    targetPath_ = joinPath(dir2_, fileName_);
    showPaths();
}

// Turns a Fault into a message and a false result, which is what keeps CmdMove_Click from deleting
// a source that was not copied.
bool CopyFile::copyOrReport(const char *sameFolderText) {
    Messages *messages = program_.services.messages;
    // Two different strings can still name one folder or file, so sameFile is asked as well. If
    // source and target were one file, a move would delete the only copy.
    if (dir1_ == dir2_ || sameFile(dir1_, dir2_) || sameFile(sourcePath_, targetPath_)) {
        if (messages) messages->critical(sameFolderText, "Folder Error");
        return false;
    }
    try {
        copyFileChecked(sourcePath_, targetPath_);
    } catch (const Fault &f) {
        if (messages) messages->critical(f.description() + " occurred attempting to copy the file.", "File Error");
        return false;
    }
    return true;
}

void CopyFile::CmdCopy_Click() {
    Messages *messages = program_.services.messages;
    const char *same = "You cannot copy the file to the same folder.  Choose another destination folder.";
    // The folders are tested first, so pressing Copy in a freshly opened window reports the equal
    // folders and not the missing file.
    if (dir1_ == dir2_) {
        if (messages) messages->critical(same, "Folder Error");
        return;
    }
    if (sourcePath_.empty()) {
        if (messages) messages->critical("You must choose a source file..", "File Error");
        return;
    }
    if (targetPath_.empty()) {
        if (messages) messages->critical("You must choose a target path.", "Path Error");
        return;
    }
    if (copyOrReport(same)) labNote_->setText(kCopied);
}

// An empty source is not tested here: once the folders differ, copyFileChecked raises FileNotFound
// for it and copyOrReport shows that.
void CopyFile::CmdMove_Click() {
    if (!copyOrReport("You cannot move the file to the same folder.  Choose another destination folder.")) return;
    std::error_code ec;
    // This overload reports through ec and does not throw. It returns false with ec clear when the
    // file is already gone, which the mapping below turns into FileNotFound.
    if (!std::filesystem::remove(sourcePath_, ec) || ec) {
        const FaultCode code = ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
                                       ec == std::errc::operation_not_permitted
                                   ? FaultCode::PermissionDenied
                                   : ec ? FaultCode::DeviceIO : FaultCode::FileNotFound;
        if (program_.services.messages)
            program_.services.messages->inform(
                std::string(faultDescription(code)) + " occurred attempting to delete the file after copying.",
                "File Error");
        // The copy has been made by now, so a failed deletion leaves the file in both folders and
        // the note unchanged.
        return;
    }
    labNote_->setText(kMoved);
    Dir1_Change(currentFolderOf(drive1_));
}

void CopyFile::CmdDone_Click() { close(); }

// The current folder belongs to the whole process, so it is put back to the one the constructor
// recorded. There is nothing to confirm, and the close is always accepted.
void CopyFile::closeEvent(QCloseEvent *event) {
    QDir::setCurrent(QString::fromStdString(workingFolder_));
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
