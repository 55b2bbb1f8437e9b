#pragma once
// The client window: the client and project record of the current design (eight client
// texts, the analysis date) and the two floor areas of the project. It edits working copies
// and commits them on Done; committing changed data is the first modeling step.

#include <QWidget>
#include <string>

#include "core/DesignRecord.h"
#include "core/Formats.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calyx {

struct Program;

// The characters a client field lets through as its last character, compared in capitals
// (field 1..8 client texts, 9 and 10 the closed and open areas). Empty: any but a double quote.
std::string clientFieldAllowed(int field);
// Whether a field takes Text after a keystroke or a paste: its trimmed last character must
// pass the field's filter.
bool clientFieldAccepts(int field, const std::string &text);
// What a client text becomes when its field is left: trimmed, in capitals, the state cut to
// 2 characters and the zip to 10, with no double quote or line break.
std::string clientFieldValue(int field, const std::string &text);
// The area typed in an area field: digit-grouping commas dropped, the leading number read and
// rounded to a whole number, halves to even; 0 when there is no number.
Single readAreaText(const std::string &text);
// An area as the field shows it when the window opens: the plain number; empty when it is
// not greater than 0.
std::string areaFieldText(Single area);
// Today's date as the client record keeps it ("M/d/yyyy").
std::string todayText();
// Done fills what was left empty: a blank text 1..8 becomes "UNK", a blank date (9) today.
void fillEmptyClientTexts(ClientRecord &client, const std::string &today);

class Client : public QWidget {
    Q_OBJECT
public:
    explicit Client(Program &program, QWidget *parent = nullptr);

    // Fills the working copies from the committed record, and commits them.
    void CreateTempVariables();
    void CreatePermVariables();

    // What leaving a field does (client texts 1..8, areas 1..2, the date picker).
    void DatClient_LostFocus(int i);
    void DatArea_LostFocus(int k);
    void DTPicker1_LostFocus();

    void CmdDone_Click();
    void CmdCancel_Click();
    void CmdPrtScr_Click();

    const ClientRecord &workingClient() const { return work_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activate();
    bool commit();  // true when the window may close
    CalendarDate today() const;
    void leaveFocusedField();
    void enterField(QWidget *field);
    QWidget *fieldAfter(QWidget *field, bool forward, bool byEnter) const;

    Program &program_;
    ClientRecord work_;
    bool exitFlag_ = true;
    bool activated_ = false;
    QLineEdit *datClient_[9] = {};
    QLineEdit *datArea_[3] = {};
    QDateEdit *picker_ = nullptr;
    QWidget *calendarPopup_ = nullptr;
    QLabel *labNote_ = nullptr;
    QPushButton *cmdDone_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdPrtScr_ = nullptr;
};

}  // namespace calyx
