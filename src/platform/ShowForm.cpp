#include "platform/ShowForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Twips.h"

namespace calyx {

void ShowFormAt(QWidget *window, int16_t width, int16_t height) {
    if (!window) return;
    window->resize(twipsToPixels(width), twipsToPixels(height));
    // Read back what the toolkit made of the size, then centre; a window larger than the
    // screen gets a negative corner and is shown all the same.
    const QSize size = window->size();
    QRect screen(0, 0, 1024, 768);
    if (auto *s = QGuiApplication::primaryScreen()) screen = s->geometry();
    window->move(screen.x() + (screen.width() - size.width()) / 2,
                 screen.y() + (screen.height() - size.height()) / 2);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace calyx
