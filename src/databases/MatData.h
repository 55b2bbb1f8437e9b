#pragma once
// The material-price editor: every record of the five material tables shown tab by tab, the
// installed prices (ceilings, walls, masking, carpets) edited, the NRC and CAC offered from the
// band data, and the changed tables written on Done. No menu command opens it.

#include <QWidget>
#include <map>

#include "databases/MaterialPrices.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace calyx {

struct Program;
class FieldArray;

class MatData : public QWidget {
    Q_OBJECT
public:
    explicit MatData(Program &program, QWidget *parent = nullptr);

    const MaterialPriceEditor &editor() const { return editor_; }
    // A record chosen in a tab's picker (position counted from 0, as the picker counts).
    void choose(PriceTab tab, int position);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildRecordTab(PriceTab tab, const char *picker, const char *prompt);
    QWidget *buildCeiling13Tab();
    QWidget *buildPriceTab(PriceFamily family, const char *frame, const char *caption);
    FieldArray *makeFamily(PriceFamily family);
    QLineEdit *field(PriceFamily family, int i) const;
    void addFields(QWidget *parent, PriceFamily family, double x, double y, double captionWidth, double rowStep);
    void Activate();
    void SSTab1_Click(int tab);
    void showFrame(bool absorption);
    void leaveField(PriceFamily family, int i);
    void setNote(const std::string &text);

    Program &program_;
    MaterialPriceEditor editor_;
    bool ExitWithoutSaving = true;
    QObject *dormant_ = nullptr;  // the control that had the focus when the window went inactive

    QTabWidget *SSTab1 = nullptr;
    std::map<PriceTab, QComboBox *> pickers_;
    std::map<PriceFamily, FieldArray *> families_;
    QGroupBox *FramCab = nullptr;
    QGroupBox *FramCAC = nullptr;
    QLabel *LabNote = nullptr;
    QLabel *LabNote1 = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdDone = nullptr;
};

}  // namespace calyx
