/*
 * Keeps the overlay mark as a dynamic property on the widget itself, so an unmarked widget reads
 * as false.
 */
#include "windowkit/Overlay.h"

#include <QVariant>
#include <QWidget>

namespace calyx {

namespace {
const char *const kOverlay = "calyxOverlay";
}

void markOverlay(QWidget *frame) { frame->setProperty(kOverlay, true); }

bool isOverlay(const QWidget *widget) { return widget->property(kOverlay).toBool(); }

}  // namespace calyx
