#include "windowkit/WindowKit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVariant>

#include "windowkit/CoveringFrames.h"
#include "windowkit/PlainText.h"
#include "windowkit/TextFit.h"

namespace calyx {

namespace {

bool isEnterKey(const QKeyEvent *key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Set on a window once it has been the active window and left it.
const char *const kWasActive = "calyxWasActive";
// The name of what a field showed as its window stopped being the active one.
const char *const kShownWhenLeft = "calyxShownWhenLeft";

// The text field of a focus widget: a field, or the field inside a spin box or a drop-down
// that takes typing; null for anything else.
QLineEdit *textFieldOf(QObject *focused) {
    if (auto *field = qobject_cast<QLineEdit *>(focused)) return field;
    if (qobject_cast<QAbstractSpinBox *>(focused))
        return focused->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (auto *combo = qobject_cast<QComboBox *>(focused)) return combo->lineEdit();
    return nullptr;
}

// The events through which the desktop, rather than the program, acts on a field: the focus
// going and coming, and what the keyboard, the mouse and an input method send it.
bool desktopEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::InputMethod:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// What a field showed as its window stopped being the active one (text, selection start and
// length, caret), kept with the field until the focus comes back to it. A change the program
// makes to the field meanwhile (a text, a selection or a caret it sets, after a message box
// say) is the program's own choice, which the kept one never overrides; a change the desktop
// makes through the field's own events (a selection dropped as the focus leaves) is not.
class ShownWhenLeft : public QObject {
public:
    ShownWhenLeft(QLineEdit *field, QWidget *focused, const WindowKitApplication *kit)
        : QObject(field),
          text(field->text()),
          start(field->selectionStart()),
          length(static_cast<int>(field->selectedText().size())),
          caret(field->cursorPosition()) {
        setObjectName(kShownWhenLeft);
        const auto changed = [this, field, focused, kit] {
            if (kit->desktopActsOn() != field && kit->desktopActsOn() != focused) programChanged = true;
        };
        connect(field, &QLineEdit::textChanged, this, changed);
        connect(field, &QLineEdit::selectionChanged, this, changed);
        connect(field, &QLineEdit::cursorPositionChanged, this, changed);
    }

    const QString text;
    const int start, length, caret;
    bool programChanged = false;
};

ShownWhenLeft *shownWhenLeft(const QLineEdit *field) {
    return dynamic_cast<ShownWhenLeft *>(field->findChild<QObject *>(kShownWhenLeft, Qt::FindDirectChildrenOnly));
}

// A window that stops being the active one notes what its focused field shows, so that the
// field shows it again when the window comes back (below), whatever the desktop did to the
// selection meanwhile. What it noted before on any field goes.
void noteFieldAsWindowLeaves(QWidget *window, const WindowKitApplication *kit) {
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        if (ShownWhenLeft *old = shownWhenLeft(field)) delete old;
    QWidget *focused = window->focusWidget();
    QLineEdit *field = textFieldOf(focused);
    if (!field) return;
    new ShownWhenLeft(field, focused, kit);
}

// The focus coming back with its window: the field shows the selection and caret it had as
// the window left, when its text is still the same and the program set nothing in it
// meanwhile; no text is selected that was not. Any other focus change forgets what was noted.
void showFieldAsWindowLeftIt(QObject *watched, const QFocusEvent *focus) {
    QLineEdit *field = textFieldOf(watched);
    if (!field) return;
    ShownWhenLeft *noted = shownWhenLeft(field);
    if (!noted) return;
    const bool show = focus->reason() == Qt::ActiveWindowFocusReason && !noted->programChanged && noted->text == field->text();
    const int start = noted->start, length = noted->length, caret = noted->caret;
    delete noted;
    if (!show) return;
    if (length <= 0) field->setCursorPosition(caret);
    else if (caret == start) field->setSelection(start + length, -length);  // selected leftwards
    else field->setSelection(start, length);
}

// A field the program gives the focus to shows its text selected, so that what the user types
// replaces it: a focus change from code, or the field a window opens with. Tab already
// selects; a click places the caret, and a window coming back keeps what the field showed.
void selectOnProgramFocus(QObject *watched, const QFocusEvent *focus) {
    const auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return;
    const bool opening = focus->reason() == Qt::ActiveWindowFocusReason && !w->window()->property(kWasActive).toBool();
    if (focus->reason() != Qt::OtherFocusReason && !opening) return;
    if (auto *field = qobject_cast<QLineEdit *>(watched)) {
        if (!field->isReadOnly()) field->selectAll();
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(watched)) {
        spin->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(watched)) {
        if (QLineEdit *edit = combo->lineEdit()) edit->selectAll();
    }
}

class WindowKitBehaviour : public QObject {
public:
    explicit WindowKitBehaviour(WindowKitApplication *kit) : QObject(kit), kit_(kit) {
        setObjectName("WindowKitBehaviour");
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish) {
            // A frame paints its window's colour under its controls, so that it hides what it
            // is shown over; a frame over nothing looks the same either way.
            if (auto *frame = qobject_cast<QGroupBox *>(watched)) frame->setAutoFillBackground(true);
        } else if (event->type() == QEvent::FocusIn) {
            selectOnProgramFocus(watched, static_cast<QFocusEvent *>(event));
            showFieldAsWindowLeftIt(watched, static_cast<QFocusEvent *>(event));
        } else if (event->type() == QEvent::WindowDeactivate) {
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow()) {
                w->setProperty(kWasActive, true);
                noteFieldAsWindowLeaves(w, kit_);
            }
        } else if (event->type() == QEvent::KeyPress) {
            // The key event goes to the focused widget first, so watched is the button that
            // has the focus. Buttons that answer Enter themselves (a dialog's default and
            // auto-default buttons) are left to do so, or the button would fire twice.
            auto *button = qobject_cast<QPushButton *>(watched);
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!button || !isEnterKey(key) || qobject_cast<QDialog *>(button->window())) return false;
            // A key held down presses the button once: its repeats are dropped, also for a
            // button that answers Enter itself.
            if (key->isAutoRepeat()) return true;
            if (!button->autoDefault() && !button->isDefault() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }

private:
    const WindowKitApplication *kit_;
};

}  // namespace

WindowKitApplication::WindowKitApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool WindowKitApplication::notify(QObject *receiver, QEvent *event) {
    // Widgets live on this thread; what other threads deliver is none of the desktop's doing
    // on them.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    struct Restore {
        QObject *&actsOn;
        QObject *const outer;
        ~Restore() { actsOn = outer; }
    } restore{desktopActsOn_, desktopActsOn_};
    desktopActsOn_ = desktopEvent(event->type()) ? receiver : nullptr;
    return QApplication::notify(receiver, event);
}

void installWindowKit(WindowKitApplication &app) {
    installPlainTextLabels(app);
    installTextFit(app);
    if (app.findChild<QObject *>("WindowKitBehaviour", Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new WindowKitBehaviour(&app));
    app.installEventFilter(new CoveringFrames(&app));
}

}  // namespace calyx
