/*
 * Turns the raw Qt events of a set of line edits into entering, leaving and key steps, and hands
 * these to the callbacks in Setup. eventFilter finds the field's index and calls enter, leave or
 * key; key moves the focus, which brings further focus events back through the same filter.
 * fields_ is ordered by index, and that order decides where arrows and Enter go. dormant_ links a
 * focus loss at window level with the return that follows, so neither runs a rule.
 */
#include "databases/FieldArray.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "core/Ui.h"
#include "core/Utilities.h"
#include "databases/FieldText.h"
#include "windowkit/Controls.h"
#include "windowkit/FieldFilter.h"

namespace calyx {

FieldArray::FieldArray(QObject *parent, Setup setup) : QObject(parent), setup_(std::move(setup)) {}

void FieldArray::add(int i, QLineEdit *field) {
    fields_[i] = field;
    field->installEventFilter(this);
    // The filter keeps its own copies of both settings, so changing setup_ later would not reach
    // fields already added.
    const std::string allowed = setup_.allowed;
    const std::function<bool()> active = setup_.typingActive;
    setFieldFilter(field, [allowed, active](const std::string &text) {
        if (active && !active()) return true;
        return lastCharacterAllowed(text, allowed);
    });
}

QLineEdit *FieldArray::field(int i) const {
    const auto it = fields_.find(i);
    return it == fields_.end() ? nullptr : it->second;
}

// An empty family gives 0 here and in last(), so 0 alone does not prove that such a field exists.
int FieldArray::first() const { return fields_.empty() ? 0 : fields_.begin()->first; }
int FieldArray::last() const { return fields_.empty() ? 0 : fields_.rbegin()->first; }

std::optional<int> FieldArray::indexOf(const QObject *widget) const {
    for (const auto &[i, f] : fields_)
        if (f == widget) return i;
    return std::nullopt;
}

// Takes the nearest higher index, so gaps are skipped and i itself need not exist. With fields 22
// to 39, next(30) is 31 and next(39) wraps to 22.
int FieldArray::next(int i) const {
    auto it = fields_.upper_bound(i);
    return it == fields_.end() ? first() : it->first;
}

int FieldArray::previous(int i) const {
    auto it = fields_.lower_bound(i);
    if (it == fields_.begin()) return last();
    return std::prev(it)->first;
}

void FieldArray::focus(int i) {
    if (QLineEdit *f = field(i)) f->setFocus(Qt::OtherFocusReason);
}

void FieldArray::refocus(int i) {
    QPointer<QLineEdit> f = field(i);
    // A zero timer fires once control is back in the event loop. The QPointer covers a field
    // destroyed before then, and the context object cancels the call if the family goes first.
    QTimer::singleShot(0, this, [f] {
        if (f) f->setFocus(Qt::OtherFocusReason);
    });
}

void FieldArray::leaveFocused() {
    if (const auto i = indexOf(QApplication::focusWidget())) leave(*i);
}

void FieldArray::enter(int i) {
    dormant_.reset();
    if (setup_.hint && setup_.setNote)
        if (const auto note = setup_.hint(i)) setup_.setNote(*note);
    // Asked before gotFocus, whose work could change the answer; the text is read after it, so
    // whatever gotFocus puts in the field counts.
    const bool zero = !setup_.zeroApplies || setup_.zeroApplies(i);
    if (setup_.gotFocus) setup_.gotFocus(i);
    QLineEdit *f = field(i);
    if (!zero || !f) return;
    const std::string text = f->text().toStdString();
    switch (setup_.zero) {
    case ZeroRule::Keep: break;
    case ZeroRule::ValueZero:
        if (leadingNumber(text) == 0.0) f->clear();
        break;
    case ZeroRule::TextZero: {
        std::string compact;
        for (char c : text)
            if (c != ' ') compact += c;
        // Stricter than ValueZero: " 0 " is emptied but "0.0" stays.
        if (compact == "0") f->clear();
        break;
    }
    }
}

// With an emptyNote set, a blank field stops here and its rule never sees it; without one, the
// rule must cope with blank text itself.
void FieldArray::leave(int i) {
    QLineEdit *f = field(i);
    if (!f) return;
    if (!setup_.emptyNote.empty() && trimBlanks(f->text().toStdString()).empty()) {
        if (setup_.messages) setup_.messages->beep();
        if (setup_.setNote) setup_.setNote(setup_.emptyNote);
        return;
    }
    if (setup_.leave) setup_.leave(i);
}

// Returns true when the key is used up, which keeps it from the line edit. Moving the focus runs
// the leaving rule of field i before this returns.
bool FieldArray::key(int i, int k) {
    if (setup_.arrows && k == Qt::Key_Down) {
        focus(next(i));
        return true;
    }
    if (setup_.arrows && k == Qt::Key_Up) {
        focus(previous(i));
        return true;
    }
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    switch (setup_.enter) {
    case EnterMove::None: return false;
    case EnterMove::Target:
        if (setup_.enterTarget) setup_.enterTarget->setFocus(Qt::OtherFocusReason);
        return true;
    case EnterMove::Next:
        if (i == last() && setup_.enterTarget) setup_.enterTarget->setFocus(Qt::OtherFocusReason);
        else focus(next(i));
        return true;
    }
    return false;
}

bool FieldArray::eventFilter(QObject *watched, QEvent *event) {
    const auto i = indexOf(watched);
    if (!i) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back to the window gives the focus back to the field it left: no new entry.
        if (windowLevelFocus(event) && dormant_ == i) {
            dormant_.reset();
            break;
        }
        enter(*i);
        break;
    }
    case QEvent::FocusOut:
        if (windowLevelFocus(event)) {
            // Remembers the field instead of leaving it, so a rule that opens a message box is not
            // run again by the focus loss this causes.
            dormant_ = *i;
            break;
        }
        leave(*i);
        break;
    case QEvent::KeyPress:
        if (key(*i, static_cast<QKeyEvent *>(event)->key())) return true;
        break;
    default: break;
    }
    // The base filter returns false, so the line edit still handles its own focus events and
    // unused keys.
    return QObject::eventFilter(watched, event);
}

}  // namespace calyx
