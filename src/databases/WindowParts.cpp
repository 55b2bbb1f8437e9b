#include "databases/WindowParts.h"

#include <QLabel>
#include <QPalette>


namespace calyx {

void colourLabel(QLabel *label, Rgb text, Rgb back) {
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(back.r, back.g, back.b));
    p.setColor(QPalette::WindowText, QColor(text.r, text.g, text.b));
    label->setPalette(p);
}

void noteStyle(QLabel *label, bool bold) {
    label->setFrameShape(QFrame::Box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(3);
    colourLabel(label, Rgb{255, 255, 0}, Rgb{0, 0, 0});
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
}

}  // namespace calyx
