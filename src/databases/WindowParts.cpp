/*
 * Builds and styles the small Qt widgets the database windows share and asks before unsaved
 * changes are dropped; it keeps no state of its own.
 */
#include "databases/WindowParts.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "core/Ui.h"

namespace calyx {

QPushButton *namedButton(QWidget *parent, const char *name, const char *caption, const char *tip) {
    // With a parent given, Qt deletes the button along with it, so the caller holds only a plain
    // pointer.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(tip);
    return b;
}

QLabel *namedLabel(QWidget *parent, const QString &name, const QString &caption, const char *tip) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    if (tip) l->setToolTip(tip);
    return l;
}

void noteStyle(QLabel *label, bool bold) {
    label->setFrameShape(QFrame::Box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(3);
    setColors(label, Rgb{255, 255, 0}, Rgb{0, 0, 0});
    if (bold) {
        // The bold flag is set on a copy of the label's font, which keeps its family and size.
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
}

bool cancelsExitUnsaved(Messages *messages, const char *caption) {
    return messages && messages->show("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None,
                                      caption) == MsgAnswer::Cancel;
}

}  // namespace calyx
