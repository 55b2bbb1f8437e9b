#include "windowkit/WindowKit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "windowkit/CoveringFrames.h"
#include "windowkit/PlainText.h"

namespace calyx {

namespace {

bool isEnterKey(const QKeyEvent *key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class WindowKitBehaviour : public QObject {
public:
    explicit WindowKitBehaviour(QObject *parent) : QObject(parent) { setObjectName("WindowKitBehaviour"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish) {
            // A frame over other controls hides them, as frames did where the program began;
            // it fills with its window's colour, so a frame over nothing looks as before.
            if (auto *frame = qobject_cast<QGroupBox *>(watched)) frame->setAutoFillBackground(true);
        } else if (event->type() == QEvent::KeyPress) {
            // The key event goes to the focused widget first, so watched is the button that
            // has the focus. Buttons that answer Enter themselves (a dialog's default and
            // auto-default buttons) are left to do so, or the button would fire twice.
            auto *button = qobject_cast<QPushButton *>(watched);
            if (button && isEnterKey(static_cast<QKeyEvent *>(event)) && !button->autoDefault() &&
                !button->isDefault() && !qobject_cast<QDialog *>(button->window()) && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void installWindowKit(QApplication &app) {
    installPlainTextLabels(app);
    if (app.findChild<QObject *>("WindowKitBehaviour", Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new WindowKitBehaviour(&app));
    app.installEventFilter(new CoveringFrames(&app));
}

}  // namespace calyx
