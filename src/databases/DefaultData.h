/*
 * Declares a window that keeps a reference to the Program it is given and has one builder function
 * for each tab page. Its number boxes are grouped by FactorGroup, and what a typed text means,
 * which limits apply and what is shown afterwards is decided by the functions of
 * DefaultDataFields, which know nothing of widgets.
 */
#pragma once
// The default-factors window: the installation's settings edited in place (geometry defaults,
// masking limits, cost factors, report options, printer and print size, the meter's port, the
// quick analysis) and written to the default-factors file on Done.

#include <QWidget>
#include <initializer_list>
#include <map>

#include "databases/DefaultDataFields.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace calyx {

struct Program;
class FieldArray;

class DefaultData : public QWidget {
    Q_OBJECT
public:
    explicit DefaultData(Program &program, QWidget *parent = nullptr);

    void CmdDone_Click();
    void CmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildGeometryTab();
    QWidget *buildLimitsTab();
    QWidget *buildCostTab();
    QWidget *buildFurnitureTab();
    QWidget *buildMiscellaneousTab();
    QWidget *buildQuickTab();
    QLineEdit *makeField(FactorGroup group, int index);
    void fieldRows(QGroupBox *box, FactorGroup group, std::initializer_list<int> indexes);
    FieldArray *makeArray(FactorGroup group);

    void Activate();
    void fillFields();
    void SSTab1_Click(int tab);
    void LstSpectrum_Click(int row);
    void showQuickSpectrum();
    void ShowPrinterData();
    void ListPrinter_Click(int row);
    void CmdOrient_Click();
    void CmdPrt_Click();
    void save(bool afterQuestion);
    void setNote(const std::string &text);

    // Held by reference, so the Program must outlive the window.
    Program &program_;
    bool ExitWithoutSaving = true;
    bool FieldsReady = false;

    QTabWidget *SSTab1 = nullptr;
    QLabel *LabNote = nullptr;
    QPushButton *CmdDone = nullptr;
    QPushButton *CmdCancel = nullptr;
    // Looking up a group with operator[] before its array is entered adds a null pointer, so fill
    // the map before the boxes are read or written.
    std::map<FactorGroup, FieldArray *> arrays_;
    QCheckBox *ChkCeil = nullptr;
    QCheckBox *ChkFurn = nullptr;
    // Four slots cover the answers 0 to 3 of printSizeOption, where 1 to 3 are the sizes and 0
    // means that none matches.
    QRadioButton *OptPrtSize[4] = {};
    QGroupBox *FramPrinter = nullptr;
    QListWidget *ListPrinter = nullptr;
    QListWidget *ListPrinterData = nullptr;
    QPushButton *CmdOrient = nullptr;
    QPushButton *CmdPrt = nullptr;
    QListWidget *LstSpectrum = nullptr;
    QLabel *LabSpectrum = nullptr;
    QLabel *LabMSNote = nullptr;
    QRadioButton *OptMSChoice[3] = {};
};

}  // namespace calyx
