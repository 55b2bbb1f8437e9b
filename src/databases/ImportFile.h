#pragma once
// The import window: data files copied in from another folder after a test load, and design
// files of the older layout converted into the program folder. No menu command opens it.

#include <QWidget>
#include <string>

#include "core/Bands.h"
#include "core/DesignRecord.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace calyx {

struct Program;

class ImportFile : public QWidget {
    Q_OBJECT
public:
    explicit ImportFile(Program &program, QWidget *parent = nullptr);

    // A folder chosen in the folder list by a click or Enter, and a design file chosen in the
    // file list by a click or with the keys.
    void Dir1_Click(const std::string &folder);
    void File1_Click(const std::string &name);
    void CmdList_Click();
    void CmdImport_Click();
    void CmdImport2_Click();

    const std::string &importFolder() const { return ImportFolder; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void Activate();
    void Drive1_Change(int index);
    void CheckImportFiles();
    void CheckExistingFiles();
    void setNote(const std::string &text);

    Program &program_;
    std::string ImportFolder;
    std::string ImportDesignName;
    std::string ProgramFolder;
    Integer ImportSourceCount = 0;
    TestSpectra ImportSourceSpectra;

    QComboBox *Drive1 = nullptr;
    QTreeView *Dir1 = nullptr;
    QFileSystemModel *folders_ = nullptr;
    QGroupBox *FramImport = nullptr;
    QCheckBox *ChkImport[9] = {};
    QListWidget *File1 = nullptr;
    QPushButton *CmdList = nullptr;
    QPushButton *CmdImport = nullptr;
    QPushButton *CmdImport2 = nullptr;
    QPushButton *CmdDone = nullptr;
    QLabel *LabNote = nullptr;
};

}  // namespace calyx
