#include "windowkit/TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace calyx {

void setTextToFit(QAbstractButton *button, const QString &text) {
    button->setText(text);
    const QFontMetrics fm = button->fontMetrics();
    const int textWidth = fm.horizontalAdvance(text);
    // What the control needs beside its text: the indicator, the spacing and the margins.
    const int room = button->width() - (button->sizeHint().width() - textWidth);
    if (textWidth > room) button->setText(fm.elidedText(text, Qt::ElideRight, std::max(0, room)));
}

void fitListToItems(QComboBox *box) {
    QAbstractItemView *list = box->view();
    list->setTextElideMode(Qt::ElideRight);
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) widest = std::max(widest, list->sizeHintForIndex(box->model()->index(i, 0)).width());
    if (box->count() > box->maxVisibleItems())
        widest += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    list->setMinimumWidth(widest + 2 * list->frameWidth());
}

}  // namespace calyx
