/*
 * Lets the user edit the eight owner fields and save them to the owner file. The first show
 * disables the main window and loads the record; a field writes its value into program_.OwnerInfo
 * when it loses the focus, and an accepted close enables the main window again. exitFlag_ chooses
 * what a close does: true asks whether to leave without saving, false checks that the fields are
 * filled and writes the file. It is false until a load succeeds, and CmdDone_Click clears it
 * before closing.
 */
#include "shell/OwnerData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DataFile.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "shell/MenuModel.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// Entry 0 is unused in these tables, so a field number from 1 to 8 indexes them directly.
const char *const kLabelNames[9] = {"", "LabName", "LabAddress", "LabCity", "LabState",
                                    "LabZip", "LabPhone", "LabFax", "LabEMail"};
const char *const kLabels[9] = {"", "Name", "Address", "City", "State", "Zip", "Phone", "Fax", "Email"};
const char *const kFieldNames[9] = {"",         "company name", "street address", "city",         "state",
                                    "zip code", "phone number", "fax number",     "email address"};

}  // namespace

bool ownerFieldAccepts(int field, const std::string &text) {
    if (field == 5) return lastCharacterAllowed(text, "0123456789-");
    if (field == 6 || field == 7) return lastCharacterAllowed(text, "0123456789-()");
    return true;
}

std::string ownerFieldValue(int field, const std::string &text) {
    QString value = QString::fromStdString(toCapitals(sanitizeFileText(text)));
    // Only the state is shortened: "Texas" is stored as "TE".
    if (field == 4) value = value.left(2);
    return value.toStdString();
}

int firstMissingOwnerField(const OwnerRecord &owner) {
    for (int i = 1; i <= 8; ++i)
        if (trimBlanks(owner(i)).empty()) return i;
    return 0;
}

std::string ownerMissingText(int field) { return std::string("The ") + kFieldNames[field] + " is missing. Please complete."; }

OwnerData::OwnerData(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags),
      program_(program) {
    setObjectName("OwnerData");
    setWindowTitle("Owner Database");
    auto *grid = new QGridLayout(this);
    for (int i = 1; i <= 8; ++i) {
        auto *label = new QLabel(kLabels[i], this);
        label->setObjectName(kLabelNames[i]);
        datName_[i] = new QLineEdit(this);
        datName_[i]->setObjectName(QString("DatName%1").arg(i));
        setFieldFilter(datName_[i], [i](const std::string &t) { return ownerFieldAccepts(i, t); });
        datName_[i]->installEventFilter(this);
        grid->addWidget(label, i - 1, 0);
        grid->addWidget(datName_[i], i - 1, 1);
    }
    cmdDone_ = new QPushButton("Done", this);
    cmdDone_->setObjectName("CmdDone");
    grid->addWidget(cmdDone_, 8, 1);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { CmdDone_Click(); });
}

void OwnerData::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window shown again must not load again, since that would overwrite the text in the fields.
    if (!activated_) {
        activated_ = true;
        setMainWindowEnabled(program_, false);
        Activate();
    }
}

void OwnerData::Activate() {
    Integer status = 0;
    LoadOwnerData(program_, program_.folder, status);
    if (status != 0) {
        if (program_.services.messages)
            program_.services.messages->critical("File DNAME.DAT is missing or currupted.", "File Error");
        return;  // blank fields; closing checks them and writes a new owner file
    }
    for (int i = 1; i <= 8; ++i) datName_[i]->setText(QString::fromStdString(program_.OwnerInfo(i)));
    exitFlag_ = true;
}

void OwnerData::DatName_LostFocus(int i) {
    const std::string text = datName_[i]->text().toStdString();
    if (i == 8) {
        // An address without @ is not stored, and the setText below then puts the last stored one
        // back. An accepted address skips ownerFieldValue and its capitals.
        if (text.find('@') != std::string::npos) {
            program_.OwnerInfo(8) = sanitizeFileText(text);
        } else if (program_.services.messages) {
            program_.services.messages->warn("The email address lacks the symbol @", "");
        }
    } else {
        program_.OwnerInfo(i) = ownerFieldValue(i, text);
    }
    datName_[i]->setText(QString::fromStdString(program_.OwnerInfo(i)));
}

bool OwnerData::eventFilter(QObject *watched, QEvent *event) {
    for (int i = 1; i <= 8; ++i) {
        if (watched != datName_[i]) continue;
        if (event->type() == QEvent::FocusOut) {
            // The event still goes on to the base class, so the line edit handles its own loss of
            // focus.
            DatName_LostFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return goes on to the next field and from field 8 to Done; Down and Up wrap round,
            // as 8 % 8 + 1 gives 1 and Up from 1 gives 8. A key used this way is consumed, so the
            // line edit does not see it.
            QWidget *next = nullptr;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) next = i < 8 ? static_cast<QWidget *>(datName_[i + 1]) : cmdDone_;
            else if (key == Qt::Key_Down) next = datName_[i % 8 + 1];
            else if (key == Qt::Key_Up) next = datName_[i == 1 ? 8 : i - 1];
            if (next) {
                next->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OwnerData::CmdDone_Click() {
    // A field left by pressing the button from the keyboard still gives its value.
    QWidget *focused = QApplication::focusWidget();
    for (int i = 1; i <= 8; ++i)
        if (focused == datName_[i]) DatName_LostFocus(i);
    exitFlag_ = false;
    close();
}

void OwnerData::closeEvent(QCloseEvent *event) {
    Messages *messages = program_.services.messages;
    if (exitFlag_) {
        // Without a message service there is nobody to ask, and the window closes.
        if (messages && messages->show("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None,
                                       "") == MsgAnswer::Cancel) {
            event->ignore();
            return;
        }
    } else {
        // The check reads the stored record, not the line edits, and reports the lowest missing
        // number: with state and fax both empty, the state is named first. The refused close
        // leaves the window open.
        if (const int missing = firstMissingOwnerField(program_.OwnerInfo)) {
            if (messages) messages->show(ownerMissingText(missing), MsgButtons::Ok, MsgIcon::Question, "Missiing Data");
            event->ignore();
            return;
        }
        try {
            SaveOwnerData(program_, program_.folder);
        } catch (const Fault &f) {
            if (messages)
                messages->critical(f.description() + " occurred. File " + joinPath(program_.folder, "DNAME.DAT") +
                                       " was not saved.",
                                   "File Error");
            // The user may fix the folder and press Done again, or leave without saving.
            exitFlag_ = true;
            event->ignore();
            return;
        }
    }
    event->accept();
    // Reached only by an accepted close; the early returns above leave the main window disabled
    // while this window stays open.
    setMainWindowEnabled(program_, true);
}

}  // namespace calyx
