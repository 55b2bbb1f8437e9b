/*
 * Edits the client texts, analysis date and two floor areas of the current design through working
 * copies, so that the design itself changes only on Done. Activate loads the copies at the first
 * show; leaving a field cleans its text and stores it, with the event filter turning focus and key
 * events into those calls. Each way out passes through closeEvent, where exitFlag_ chooses between
 * asking to drop the changes and running commit, which checks the areas, writes the record and
 * offers to save the file. The main window stays disabled from Activate until a close is accepted.
 */
#include "shell/Client.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <cmath>
#include <limits>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "shell/MenuModel.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

const char *const kClientLabels[9] = {"", "Company", "Address", "City", "State", "Zip", "Phone", "Contact",
                                      "Project Description"};
const char *const kClientTips[9] = {"",
                                    "Client company",
                                    "Client street address",
                                    "Client city",
                                    "Client state code",
                                    "Client Zip code",
                                    "Client contact phone number",
                                    "Client contact",
                                    "Description to aid in recovery"};
const char *const kClientHints[9] = {"",
                                     "Enter the client company name.",
                                     "Enter the client street address.",
                                     "Enter enter the client city",
                                     "Enter the client state symbol (XX).",
                                     "Enter the client zip code.",
                                     "Enter the client phone number.",
                                     "Enter the name of the client contact.",
                                     "Enter a brief description of the project."};
const char *const kActivationNote = " Use TAB,ENTER or ARROWS to pass between data.";
const char *const kDateHint = "Open calendar and pick the analysis date. Use arrow boxes to change month. Use arrow "
                              "keys to change date. then CLICK on date.";
// What leaving an area field at 0 says (field 1 closed, 2 open offices).
const char *const kZeroAreaNotes[3] = {"", "You will not be able to design any offices with closed offices.",
                                       "You will not be able to design any offices with open areas."};

// The hint of an area field (1 closed, 2 open offices), with a warning when the other area is 0.
std::string areaHint(int k, bool otherAreaZero) {
    std::string text = k == 1 ? "Enter the total area of closed offices." : "Enter the total area of open offices.";
    if (otherAreaZero)
        text += k == 1 ? "\nYou will not be able to design any offices with open areas if the open area is set to "
                         "zero."
                       : "\nYou will not be able to design any offices with closed offices if the close area is set "
                         "to zero.";
    return text;
}

}  // namespace

// Numbers 9 and 10 stand for the two area boxes here, whereas entry 9 of a ClientRecord is the
// analysis date. An empty result is itself a rule: clientFieldAccepts then bars only a double
// quote.
std::string clientFieldAllowed(int field) {
    if (field == 4) return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (field == 9 || field == 10) return "0123456789.,";
    return {};
}

// Looks at the last character alone, so a pasted text may carry other characters further in.
// clientFieldValue and readAreaText therefore clean up again when the field is left.
bool clientFieldAccepts(int field, const std::string &text) {
    const std::string allowed = clientFieldAllowed(field);
    return allowed.empty() ? lastCharacterNotQuote(text) : lastCharacterAllowed(text, allowed);
}

// Trimming comes before the cuts, so leading blanks use up none of the places. The cut looks
// nothing up: "texas" becomes "TE".
std::string clientFieldValue(int field, const std::string &text) {
    // Cut by characters, not bytes, so that no letter is split.
    QString value = QString::fromStdString(toCapitals(trimBlanks(sanitizeFileText(text))));
    if (field == 4) value = value.left(2);
    if (field == 5) value = value.left(10);
    return value.toStdString();
}

// Gathers digits and at most one point for strtod to convert. "1,250.5 sf" collects "1250.5",
// stops at the blank and rounds to 1250, while 1251.5 would give 1252. No sign is accepted, so
// "-5" stops at once and gives 0.
Single readAreaText(const std::string &text) {
    // Commas group digits ("1,250,000"); the number is read up to the first character that
    // cannot belong to it.
    std::string digits;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') continue;
        if (c >= '0' && c <= '9') digits += c;
        else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    if (digits.empty() || digits == ".") return 0;
    const double value = std::nearbyint(std::strtod(digits.c_str(), nullptr));
    // A long enough run of digits makes strtod return infinity, which fails this test too. It has
    // to come before the cast, since converting a double beyond the float range is undefined.
    if (!(value <= std::numeric_limits<float>::max())) return 0;  // no number that large is an area
    return static_cast<Single>(value);
}

std::string areaFieldText(Single area) {
    // Written as a negated range so that a NaN is turned away along with zero, negative and
    // infinite areas.
    if (!(area > 0 && area <= std::numeric_limits<float>::max())) return {};
    // The number as it stands: an area read from a file may hold a fraction. A whole number
    // is written out in full, never with an exponent, so that leaving the field reads it back.
    const double whole = std::floor(static_cast<double>(area));
    if (whole == area) return std::to_string(static_cast<long long>(whole));
    std::string text = formatSingle(area);
    if (text.front() == '.') text.insert(text.begin(), '0');
    return text;
}

void fillEmptyClientTexts(ClientRecord &client, const std::string &today) {
    for (int i = 1; i <= 9; ++i)
        if (trimBlanks(client(i)).empty()) client(i) = i == 9 ? today : "UNK";
}

// Builds and wires the widgets but loads no data; that waits for Activate. Edit boxes are stored
// from slot 1, leaving slot 0 null, so that loops and filters can use the field numbers directly.
Client::Client(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags),
      program_(program) {
    setObjectName("Client");

    auto *framClient = new QGroupBox("Client Data", this);
    framClient->setObjectName("FramClient");
    framClient->setToolTip("Information about cllient for report and file");
    auto *g1 = new QGridLayout(framClient);
    for (int i = 1; i <= 8; ++i) {
        auto *label = new QLabel(kClientLabels[i], framClient);
        label->setObjectName(QString("LabClient%1").arg(i - 1));
        datClient_[i] = new QLineEdit(framClient);
        datClient_[i]->setObjectName(QString("DatClient%1").arg(i));
        datClient_[i]->setToolTip(kClientTips[i]);
        // The filter runs long after this loop has ended, so i is captured by value; a reference
        // would dangle.
        setFieldFilter(datClient_[i], [i](const std::string &t) { return clientFieldAccepts(i, t); });
        datClient_[i]->installEventFilter(this);
        g1->addWidget(label, i - 1, 0);
        g1->addWidget(datClient_[i], i - 1, 1);
    }

    auto *framTest = new QGroupBox("Project Data", this);
    framTest->setObjectName("FramTest");
    framTest->setToolTip("Information about test");
    auto *g2 = new QGridLayout(framTest);
    const char *areaLabels[3] = {"", "Closed Office Area SF", "Open Office Area SF"};
    const char *areaTips[3] = {"", "Total area of closed offices in project", "Total area of open office in project"};
    for (int k = 1; k <= 2; ++k) {
        auto *label = new QLabel(areaLabels[k], framTest);
        label->setObjectName(QString("LabData%1").arg(k));
        datArea_[k] = new QLineEdit(framTest);
        datArea_[k]->setObjectName(QString("DatArea%1").arg(k));
        datArea_[k]->setToolTip(areaTips[k]);
        datArea_[k]->setMaxLength(15);
        // Boxes 1 and 2 map to filter numbers 9 and 10.
        setFieldFilter(datArea_[k], [k](const std::string &t) { return clientFieldAccepts(8 + k, t); });
        datArea_[k]->installEventFilter(this);
        g2->addWidget(label, k - 1, 0);
        g2->addWidget(datArea_[k], k - 1, 1);
    }
    auto *labDate = new QLabel("Analysis Date", framTest);
    labDate->setObjectName("LabData0");
    picker_ = new QDateEdit(framTest);
    picker_->setObjectName("DTPicker1");
    // Must be on before calendarWidget() is asked for below, which returns null for a picker
    // without a popup.
    picker_->setCalendarPopup(true);
    picker_->setDisplayFormat("M/d/yyyy");
    picker_->installEventFilter(this);
    g2->addWidget(labDate, 2, 0);
    g2->addWidget(picker_, 2, 1);

    cmdPrtScr_ = new QPushButton("Prt Form", this);
    cmdPrtScr_->setObjectName("CmdPrtScr");
    cmdPrtScr_->setToolTip("Print this form");
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("CmdCancel");
    cmdCancel_->setToolTip("Exit without saving changes");
    cmdDone_ = new QPushButton("Done", this);
    cmdDone_->setObjectName("CmdDone");
    cmdDone_->setToolTip("Record changes and exit");
    labNote_ = new QLabel(this);
    labNote_->setObjectName("LabNote");
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labNote_->setStyleSheet("background-color: black; color: yellow;");
    auto *picture1 = new QLabel(this);  // where a print capture is held; never shown
    picture1->setObjectName("Picture1");
    picture1->hide();

    auto *grid = new QGridLayout(this);
    grid->addWidget(framClient, 0, 0, 1, 3);
    grid->addWidget(framTest, 1, 0, 1, 3);
    grid->addWidget(cmdPrtScr_, 2, 0);
    grid->addWidget(cmdCancel_, 2, 1);
    grid->addWidget(cmdDone_, 2, 2);
    grid->addWidget(labNote_, 3, 0, 1, 3);
    // The note keeps the room of its tallest text, so that a longer hint never lifts the
    // buttons from under the pointer: an area hint is at its tallest with its warning.
    QStringList notes{kActivationNote, kDateHint, kFormPrintingNote};
    for (int i = 1; i <= 8; ++i) notes << kClientHints[i];
    for (int k = 1; k <= 2; ++k) notes << QString::fromStdString(areaHint(k, true)) << kZeroAreaNotes[k];
    reserveNoteRoom(labNote_, notes);

    connect(cmdDone_, &QPushButton::clicked, this, [this] { CmdDone_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { CmdPrtScr_Click(); });
    // Enter in the picker emits this without a loss of focus. When focus does leave, eventFilter
    // makes the same call, and storing the same date twice changes nothing.
    connect(picker_, &QDateEdit::editingFinished, this, [this] { DTPicker1_LostFocus(); });
    // However the calendar closes (a date clicked, Enter, Escape, a click outside), the focus
    // goes on to Done.
    if (QCalendarWidget *calendar = picker_->calendarWidget()) {
        // The Hide event that eventFilter waits for goes to the top-level popup around the
        // calendar, hence window().
        calendarPopup_ = calendar->window();
        calendarPopup_->installEventFilter(this);
    }
}

// The working areas live in program_.temp and not in the window. Calling this again discards
// whatever was typed since the last call.
void Client::CreateTempVariables() {
    work_ = program_.design.ClientInfo;
    program_.temp.TempClosedArea = program_.design.ClosedArea;
    program_.temp.TempOpenArea = program_.design.OpenArea;
}

// Copies without any check, so commit calls it only after the areas have passed and the old values
// have been compared. TotalArea is derived and is recomputed here to stay equal to the sum of the
// two areas.
void Client::CreatePermVariables() {
    DesignRecord &d = program_.design;
    d.ClientInfo = work_;
    d.ClosedArea = program_.temp.TempClosedArea;
    d.OpenArea = program_.temp.TempOpenArea;
    d.TotalArea = d.OpenArea + d.ClosedArea;
}

void Client::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The window is activated once, when it is shown; a message box closing is no new start.
    if (!activated_) {
        // A second Activate would reload the working copies from the design and wipe out what was
        // typed.
        activated_ = true;
        Activate();
    }
}

// The working copies are loaded before the fields, which are filled from work_ and program_.temp.
// An area of 0 appears as a blank box here, though leaving the box later shows "0".
void Client::Activate() {
    setMainWindowEnabled(program_, false);
    CreateTempVariables();
    const std::string &title = program_.design.DesignTitle;
    setWindowTitle(QString::fromStdString(title.empty() ? "CLIENT AND PROJECT INFORMATION  Current File: NONE"
                                                        : "CLIENT AND PROJECT INFORMATION Current File: " + title));
    for (int i = 1; i <= 8; ++i) datClient_[i]->setText(QString::fromStdString(work_(i)));
    QDate date = QDate::fromString(QString::fromStdString(work_(9)), "M/d/yyyy");
    if (!date.isValid()) {  // also for a date the text cannot be read as
        const CalendarDate t = today();
        date = QDate(t.year, t.month, t.day);
    }
    picker_->setDate(date);
    datArea_[1]->setText(QString::fromStdString(areaFieldText(program_.temp.TempClosedArea)));
    datArea_[2]->setText(QString::fromStdString(areaFieldText(program_.temp.TempOpenArea)));
    // Until Done clears this flag, closing by the title bar counts as leaving without saving and
    // gets the same question as Cancel.
    exitFlag_ = true;
    labNote_->setText(kActivationNote);
}

// Stores the cleaned text and shows it again, so that box and working copy agree once the field is
// left.
void Client::DatClient_LostFocus(int i) {
    work_(i) = clientFieldValue(i, datClient_[i]->text().toStdString());
    datClient_[i]->setText(QString::fromStdString(work_(i)));
}

// Puts the parsed number back into the box without commas: "1,250.5" is stored as 1250 and shown
// as "1250", and a blank box becomes "0".
void Client::DatArea_LostFocus(int k) {
    const Single area = readAreaText(datArea_[k]->text().toStdString());
    (k == 1 ? program_.temp.TempClosedArea : program_.temp.TempOpenArea) = area;
    // This note lasts until another field is entered, whose hint then replaces it.
    if (area == 0) labNote_->setText(kZeroAreaNotes[k]);
    datArea_[k]->setText(QString::fromStdString(std::to_string(static_cast<long long>(area))));
}

void Client::DTPicker1_LostFocus() { work_(9) = picker_->date().toString("M/d/yyyy").toStdString(); }

// An area hint consults the working value of the other area, not the text in its box. A widget
// that is none of the fields leaves the note alone.
void Client::enterField(QWidget *field) {
    for (int i = 1; i <= 8; ++i)
        if (field == datClient_[i]) labNote_->setText(kClientHints[i]);
    if (field == datArea_[1])
        labNote_->setText(QString::fromStdString(areaHint(1, program_.temp.TempOpenArea == 0)));
    else if (field == datArea_[2])
        labNote_->setText(QString::fromStdString(areaHint(2, program_.temp.TempClosedArea == 0)));
    else if (field == picker_)
        labNote_->setText(kDateHint);
}

// Finds where Enter or an arrow key leads. Forward from client text 8 is the closed area; backward
// from text 1 stays there. In the areas Enter goes from closed to open to date, while Up and Down
// only switch between the two boxes, so Up never returns to the client texts. Null means that the
// key is no move and keeps its usual effect.
QWidget *Client::fieldAfter(QWidget *field, bool forward, bool byEnter) const {
    for (int i = 1; i <= 8; ++i) {
        if (field != datClient_[i]) continue;
        if (forward) return i < 8 ? static_cast<QWidget *>(datClient_[i + 1]) : datArea_[1];
        return i > 1 ? datClient_[i - 1] : datClient_[1];
    }
    if (field == datArea_[1] || field == datArea_[2]) {
        const bool first = field == datArea_[1];
        if (byEnter) return first ? static_cast<QWidget *>(datArea_[2]) : picker_;
        return first ? datArea_[2] : datArea_[1];  // the arrows wrap between the two
    }
    return nullptr;
}

// Focus events are acted on and still passed along, since the widgets need them for their own
// cursor and selection. Only a key that moved the focus is swallowed.
bool Client::eventFilter(QObject *watched, QEvent *event) {
    if (watched == calendarPopup_ && event->type() == QEvent::Hide) {
        cmdDone_->setFocus(Qt::OtherFocusReason);
        return QWidget::eventFilter(watched, event);
    }
    auto *field = qobject_cast<QWidget *>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        enterField(field);
    } else if (field && event->type() == QEvent::FocusOut) {
        for (int i = 1; i <= 8; ++i)
            if (field == datClient_[i]) DatClient_LostFocus(i);
        for (int k = 1; k <= 2; ++k)
            if (field == datArea_[k]) DatArea_LostFocus(k);
        if (field == picker_) DTPicker1_LostFocus();
    } else if (field && event->type() == QEvent::KeyPress && field != picker_) {
        // The picker is excluded from this branch because it uses the arrow keys to change the
        // date.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            if (QWidget *next = fieldAfter(field, key != Qt::Key_Up, enter)) {
                // In an active window this sends FocusOut to the old box and FocusIn to the next,
                // so the old text is stored and the new hint shown before the call returns.
                next->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Client::leaveFocusedField() {
    // A button pressed from the keyboard or by a script leaves the field without a focus
    // change; what was typed there still counts.
    QWidget *focused = QApplication::focusWidget();
    for (int i = 1; i <= 8; ++i)
        if (focused == datClient_[i]) DatClient_LostFocus(i);
    for (int k = 1; k <= 2; ++k)
        if (focused == datArea_[k]) DatArea_LostFocus(k);
}

// The focused field is stored first, because close() runs closeEvent, and with it commit, before
// returning. exitFlag_ must be false by then, or the close would ask to drop the changes.
void Client::CmdDone_Click() {
    leaveFocusedField();
    exitFlag_ = false;
    close();
}

// The flag is set again because a Done that commit refused has left it false.
void Client::CmdCancel_Click() {
    exitFlag_ = true;
    close();
}

CalendarDate Client::today() const {
    // Without a clock (never in the program) the date stays a fixed, valid day.
    return program_.services.clock ? program_.services.clock->today() : CalendarDate{};
}

void Client::CmdPrtScr_Click() { printForm(this, labNote_, program_); }

// Returns false, which keeps the window open, when both areas are 0 or the save question is
// answered with Cancel. A single area of 0 is accepted.
bool Client::commit() {
    DesignRecord &d = program_.design;
    Messages *messages = program_.services.messages;
    // Runs before the comparison below, so filled-in values count as changes: a blank company in
    // the record differs from "UNK" and marks the data as edited.
    fillEmptyClientTexts(work_, shortDateText(today()));
    if (program_.temp.TempClosedArea == 0 && program_.temp.TempOpenArea == 0) {
        if (messages)
            messages->critical(
                "Area entries are incomplete.  You must enter either one of an open or closed area, or both.",
                "Data Error");
        return false;
    }
    // The comparison must come before CreatePermVariables, which makes the record equal to the
    // working copies.
    bool changed = program_.temp.TempClosedArea != d.ClosedArea || program_.temp.TempOpenArea != d.OpenArea;
    for (int i = 1; i <= 9; ++i) changed = changed || work_(i) != d.ClientInfo(i);
    CreatePermVariables();
    if (changed) {
        if (d.DesignTitle.empty()) {
            if (messages) messages->inform("You may save these data to a file.  Press SAVE AS..", "Save to File");
        } else {
            // Without a message service there is nobody to ask, and the file is left unwritten.
            const MsgAnswer answer =
                messages ? messages->show("Save results to " + d.DesignTitle + "?", MsgButtons::YesNoCancel,
                                          MsgIcon::Information, "Save to File")
                         : MsgAnswer::No;
            if (answer == MsgAnswer::Cancel) return false;
            if (answer == MsgAnswer::Yes) {
                std::string title = d.DesignTitle;
                if (SaveDesignFile(program_, d.DesignPath, title)) d.DesignTitle = title;
            }
        }
        // Reached for the answer No and for an untitled design too: the step depends on the
        // changed data, not on a file being saved.
        d.ModelingStep = 1;
    }
    return true;
}

// Without a message service the path without saving closes at once. An ignored event leaves this
// window open and the main window disabled; only an accepted close enables it again.
void Client::closeEvent(QCloseEvent *event) {
    if (exitFlag_) {
        Messages *messages = program_.services.messages;
        if (messages && messages->show("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None,
                                       "Save to File") == MsgAnswer::Cancel) {
            event->ignore();
            return;
        }
    } else if (!commit()) {
        event->ignore();
        return;
    }
    event->accept();
    setMainWindowEnabled(program_, true);
}

}  // namespace calyx
