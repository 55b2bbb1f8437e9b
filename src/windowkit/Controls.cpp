/*
 * Converts twips to pixels for placing controls, sets their colours through the palette, and sorts
 * window-level focus changes from the user's own.
 */
#include "windowkit/Controls.h"

#include <QFocusEvent>
#include <QPalette>
#include <QWidget>

#include "platform/Twips.h"

namespace calyx {

int px(double twips) { return twipsToPixels(twips); }

QRect twipsRect(double x, double y, double wide, double high) { return QRect(px(x), px(y), px(wide), px(high)); }

void placeAt(QWidget *w, double x, double y, double wide, double high) { w->setGeometry(twipsRect(x, y, wide, high)); }

void setBackColor(QWidget *w, Rgb back) {
    // Changes a copy of the palette, so the control's other colours stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qcolor(back));
    w->setPalette(p);
    // Without this, a plain child widget would not paint its background colour.
    w->setAutoFillBackground(true);
}

void setTextColor(QWidget *w, Rgb text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, qcolor(text));
    w->setPalette(p);
}

void setColors(QWidget *w, Rgb text, Rgb back) {
    setBackColor(w, back);
    setTextColor(w, text);
}

bool windowLevelFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool windowLevelFocus(const QEvent *focusEvent) {
    // The cast is unchecked: pass only focus events.
    return windowLevelFocus(static_cast<const QFocusEvent *>(focusEvent)->reason());
}

}  // namespace calyx
