#include "windowkit/NoteRoom.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>

#include <algorithm>

namespace calyx {

namespace {

// The note's place in its layout: each of its texts lies here unseen, one over the other,
// taking its room, and the note lies over them all, as large as the place.
class NotePlace : public QWidget {
public:
    NotePlace(QLabel *note, QWidget *parent) : QWidget(parent), note_(note) {}

protected:
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        note_->setGeometry(rect());
    }

private:
    QLabel *note_;
};

QLayout *layoutPlacing(QLayout *layout, const QWidget *w) {
    if (!layout) return nullptr;
    if (layout->indexOf(w) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *found = layoutPlacing(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

// An unseen label that needs the room the note needs to show the text.
QLabel *unseenText(const QLabel *note, const QString &text, QWidget *parent) {
    auto *room = new QLabel(parent);
    room->setTextFormat(note->textFormat());
    room->setText(text);
    room->setWordWrap(note->wordWrap());
    if (note->testAttribute(Qt::WA_SetFont)) room->setFont(note->font());
    room->setFrameStyle(note->frameStyle());
    room->setLineWidth(note->lineWidth());
    room->setMidLineWidth(note->midLineWidth());
    room->setMargin(note->margin());
    room->setIndent(note->indent());
    room->setContentsMargins(note->contentsMargins());
    room->setStyleSheet(note->styleSheet());
    QSizePolicy policy = room->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    room->setSizePolicy(policy);
    room->hide();
    return room;
}

// A note its window places: as tall as the tallest text needs at the note's width, measured
// with the note's own font, frame and padding.
void growPlacedNote(QLabel *note, const QStringList &texts) {
    note->ensurePolished();
    const QString shown = note->text();
    int height = note->height();
    for (const QString &text : texts) {
        note->setText(text);
        height = std::max(height, note->heightForWidth(note->width()));
    }
    note->setText(shown);
    note->resize(note->width(), height);
}

}  // namespace

void reserveNoteRoom(QLabel *note, const QStringList &texts) {
    QWidget *parent = note->parentWidget();
    QLayout *layout = parent ? layoutPlacing(parent->layout(), note) : nullptr;
    if (!layout) {
        growPlacedNote(note, texts);
        return;
    }
    auto *place = new NotePlace(note, parent);
    place->setSizePolicy(note->sizePolicy());
    place->setMinimumSize(note->minimumSize());
    place->setMaximumSize(note->maximumSize());
    auto *stack = new QGridLayout(place);
    stack->setContentsMargins(0, 0, 0, 0);
    for (const QString &text : texts) stack->addWidget(unseenText(note, text, place), 0, 0);
    // The place takes the note's cell (or its stretch in a row), and the note goes into it.
    delete layout->replaceWidget(note, place);
    const bool hidden = note->isHidden() && note->testAttribute(Qt::WA_WState_ExplicitShowHide);
    note->setParent(place);
    note->setVisible(!hidden);
    note->raise();
}

}  // namespace calyx
