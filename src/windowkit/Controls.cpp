#include "windowkit/Controls.h"

#include <QFocusEvent>
#include <QWidget>

#include "platform/Twips.h"

namespace calyx {

int px(double twips) { return twipsToPixels(twips); }

QRect twipsRect(double x, double y, double wide, double high) { return QRect(px(x), px(y), px(wide), px(high)); }

void placeAt(QWidget *w, double x, double y, double wide, double high) { w->setGeometry(twipsRect(x, y, wide, high)); }

bool windowLevelFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool windowLevelFocus(const QEvent *focusEvent) {
    return windowLevelFocus(static_cast<const QFocusEvent *>(focusEvent)->reason());
}

}  // namespace calyx
