#pragma once
// The design-file chooser: the design files of the program folder with a preview of the
// client record of the one chosen (clicked or reached with the keys); it opens or deletes a
// design file, or lets the user pick one anywhere through the file dialog. For the
// equalization window it lists the equalization files (*.EQ) of the program folder instead,
// and choosing one only names the file.

#include <QWidget>
#include <string>

#include "core/DesignRecord.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace calyx {

struct Program;

// The first nine items of a design file: its client record. Raises a Fault when the file
// cannot be read or holds fewer than nine items.
ClientRecord readClientPreview(const std::string &path);
// The three preview lines of a client record.
std::string clientPreviewText(const ClientRecord &client);

class GetFile : public QWidget {
    Q_OBJECT
public:
    // It reaches the main window through the program's port to it.
    explicit GetFile(Program &program, QWidget *parent = nullptr);

    // The events of the window, as the user gives them.
    void FileBoxOffice_Click(const std::string &name);
    void CmdDone_Click();
    void CmdFile_Click();
    void CmdCancel_Click();

    const std::string &selection() const { return selection_; }
    bool deleteMode() const { return mode_ != 0; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshList();
    void openDesign(const std::string &path);
    // Deletes a file; true when it is gone. A failure is reported and changes nothing.
    bool deleteDesignFile(const std::string &path);
    void forgetCurrentDesign();
    void restoreWorkingFolder();
    void setSaveItems(bool save, bool saveAs);

    Program &program_;
    std::string workingFolder_;
    Integer mode_ = 0;           // GetFileMode as the caller set it
    Integer forDesign_ = 0;      // GetFileForDesign as the caller set it
    std::string selection_;
    ClientRecord preview_;
    QLabel *labOffice_ = nullptr;
    QListWidget *fileBox_ = nullptr;
    QPushButton *cmdDone_ = nullptr;
    QPushButton *cmdFile_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QLabel *labNote_ = nullptr;
};

}  // namespace calyx
