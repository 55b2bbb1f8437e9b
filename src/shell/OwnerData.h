#pragma once
// The owner window: the name and address of the designer's company, which the main window's
// caption and every report carry, kept in the owner file of the program folder.

#include <QWidget>
#include <string>

#include "core/DesignRecord.h"

class QLineEdit;
class QPushButton;

namespace calyx {

struct Program;

// Whether owner field 1..8 takes Text after a keystroke or a paste (zip, phone and fax
// judge their trimmed last character).
bool ownerFieldAccepts(int field, const std::string &text);
// What an owner field stores when it is left (the email is checked apart): the state its
// first two characters in capitals, every other field in capitals; no double quote or line
// break.
std::string ownerFieldValue(int field, const std::string &text);
// The first field 1..8 that is empty after trimming, or 0 when all are filled.
int firstMissingOwnerField(const OwnerRecord &owner);
// "The <name> is missing. Please complete." for a field 1..8.
std::string ownerMissingText(int field);

class OwnerData : public QWidget {
    Q_OBJECT
public:
    explicit OwnerData(Program &program, QWidget *parent = nullptr);

    void DatName_LostFocus(int i);
    void CmdDone_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activate();

    Program &program_;
    bool exitFlag_ = false;
    bool activated_ = false;
    QLineEdit *datName_[9] = {};
    QPushButton *cmdDone_ = nullptr;
};

}  // namespace calyx
