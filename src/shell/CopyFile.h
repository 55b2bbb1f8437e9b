#pragma once
// The copy window: copies or moves one design file from a source folder to a destination
// folder. It touches no design state.

#include <QWidget>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace calyx {

struct Program;

// Copies a file whole to Target, replacing a file of that name, and reads the copy back to
// check it. Raises a Fault ("File not found", "Path not found", "Permission denied", ...)
// when it fails; the target is then as it was.
void copyFileChecked(const std::string &Source, const std::string &Target);

class CopyFile : public QWidget {
    Q_OBJECT
public:
    explicit CopyFile(Program &program, QWidget *parent = nullptr);

    // The events of the window's lists, as the user gives them.
    void Drive1_Change(const std::string &drive);
    void Dir1_Change(const std::string &folder);
    void File1_Click(const std::string &name);
    void Drive2_Change(const std::string &drive);
    void Dir2_Change(const std::string &folder);
    void CmdCopy_Click();
    void CmdMove_Click();
    void CmdDone_Click();

    const std::string &sourcePath() const { return sourcePath_; }
    const std::string &targetPath() const { return targetPath_; }
    const std::string &sourceFolder() const { return dir1_; }
    const std::string &targetFolder() const { return dir2_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether a drive can be used; when not, says so and puts its list back.
    bool driveReady(const std::string &drive);
    void fillFolderList(QListWidget *list, const std::string &folder);
    void fillFileList();
    void showPaths();
    // Copies the source to the target; false after a failure (reported).
    bool copyOrReport(const char *sameFolderText);

    Program &program_;
    std::string workingFolder_;
    std::string fileName_, sourcePath_, targetPath_;
    std::string dir1_, dir2_, drive1_, drive2_;
    std::string lastDrive1_, lastDrive2_;
    QComboBox *drive1Box_ = nullptr;
    QComboBox *drive2Box_ = nullptr;
    QListWidget *dir1Box_ = nullptr;
    QListWidget *dir2Box_ = nullptr;
    QListWidget *file1Box_ = nullptr;
    QLineEdit *datFrom_ = nullptr;
    QLineEdit *datTo_ = nullptr;
    QLabel *labNote_ = nullptr;
    bool activated_ = false;
    bool filling_ = false;
};

}  // namespace calyx
