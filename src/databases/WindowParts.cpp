#include "databases/WindowParts.h"

#include <QLabel>
#include <QPalette>


namespace calyx {

void noteStyle(QLabel *label, bool bold) {
    label->setFrameShape(QFrame::Box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(3);
    setColors(label, Rgb{255, 255, 0}, Rgb{0, 0, 0});
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
}

}  // namespace calyx
