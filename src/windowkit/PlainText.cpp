/*
 * An event filter on the application, owned by it, catches Polish events and resets the format of
 * labels there.
 */
#include "windowkit/PlainText.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace calyx {

namespace {

class PlainTextLabels : public QObject {
public:
    explicit PlainTextLabels(QObject *parent) : QObject(parent) { setObjectName("PlainTextLabels"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish) {
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        }
        // False passes the event on, so the label still gets its own polishing.
        return false;
    }
};

}  // namespace

void installPlainTextLabels(QApplication &app) {
    // Finds an earlier filter by the object name its constructor sets; the two strings must match.
    if (app.findChild<QObject *>("PlainTextLabels", Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new PlainTextLabels(&app));
}

}  // namespace calyx
