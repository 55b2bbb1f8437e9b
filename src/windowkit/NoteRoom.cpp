#include "windowkit/NoteRoom.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "windowkit/Overlay.h"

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

// Whether `over` is painted over `w`: neither holds the other, and where their lines of
// ancestors part, over's comes later among its parent's children.
bool paintedOver(const QWidget *over, const QWidget *w) {
    if (over->isAncestorOf(w) || w->isAncestorOf(over)) return false;
    std::vector<const QWidget *> overLine{over}, wLine{w};
    while (!overLine.back()->isWindow()) overLine.push_back(overLine.back()->parentWidget());
    while (!wLine.back()->isWindow()) wLine.push_back(wLine.back()->parentWidget());
    if (overLine.back() != wLine.back()) return false;
    auto o = overLine.rbegin(), x = wLine.rbegin();
    while (*(o + 1) == *(x + 1)) ++o, ++x;
    const QObjectList &children = (*o)->children();
    return children.indexOf(*(o + 1)) > children.indexOf(*(x + 1));
}

// What a placed note may grow into: not onto any control placed below it across its width,
// shown or hidden (it may show later), and within a frame that holds it, not past the frame's
// foot (less the note's own inset from the frame's side, as a margin). A window takes its size
// only as it is shown, as its command gives it, and that size is the window's own business. An
// overlay of the window, up or not, bounds it too: the note grows neither in under one below it
// nor out from under one over it, where a strip of the note would show beside the overlay.
int freeBottomOf(const QLabel *note) {
    const QWidget *holder = note->parentWidget();
    const int margin = std::max(2, note->x() - holder->contentsRect().left());
    int bottom = holder->isWindow() ? std::numeric_limits<int>::max() : holder->contentsRect().bottom() + 1 - margin;
    const QRect at = note->geometry();
    for (const QObject *o : holder->children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w == note || w->isWindow() || isOverlay(w)) continue;
        const QRect g = w->geometry();
        if (g.right() < at.left() || g.left() > at.right() || g.top() < at.bottom() + 1) continue;
        bottom = std::min(bottom, g.top() - margin);
    }
    const QWidget *window = note->window();
    for (const QWidget *overlay : window->findChildren<QWidget *>()) {
        if (overlay->isWindow() || !isOverlay(overlay) || !paintedOver(overlay, note)) continue;
        const QRect g(holder->mapFrom(window, overlay->mapTo(window, QPoint(0, 0))), overlay->size());
        if (g.right() < at.left() || g.left() > at.right() || g.bottom() < at.bottom()) continue;
        bottom = std::min(bottom, g.top() > at.bottom() ? g.top() - margin : g.bottom() + 1);
    }
    return bottom;
}

// A note its window places: as tall as the tallest text needs at the note's width, measured
// with the note's own font, frame and padding, as far as the free room below it reaches.
void growPlacedNote(QLabel *note, const QStringList &texts) {
    note->ensurePolished();
    const QString shown = note->text();
    int height = note->height();
    for (const QString &text : texts) {
        note->setText(text);
        height = std::max(height, note->heightForWidth(note->width()));
    }
    note->setText(shown);
    if (note->parentWidget()) height = std::min(height, std::max(note->height(), freeBottomOf(note) - note->y()));
    note->resize(note->width(), height);
}

bool isRichNote(const QLabel *note, const QString &text) {
    return note->textFormat() == Qt::RichText || (note->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
}

// Whether the note shows its text whole at its present font: the height Qt's own layout of the
// text needs at the note's width, and the widest line, fit the note.
bool noteTextFits(const QLabel *note) {
    const QString text = note->text();
    if (text.isEmpty()) return true;
    if (note->heightForWidth(note->width()) > note->height()) return false;
    if (isRichNote(note, text)) return true;  // a document lays itself out; its height says it all
    const int m = note->margin();
    const QRect room = note->contentsRect().adjusted(m, m, -m, -m);
    const int flags = static_cast<int>(note->alignment()) | (note->wordWrap() ? Qt::TextWordWrap : 0);
    return note->fontMetrics().boundingRect(room, flags, text).width() <= room.width();
}

// The start of a plain text, about `length` characters long, ended where a word or line ends
// (or, in one long word, where a character ends), so that its lines are those the whole text
// begins with.
QString textStart(const QString &text, qsizetype length) {
    qsizetype end = length;
    while (end > length / 2 && !text.at(end).isSpace()) --end;
    if (end == length / 2) end = length;
    if (text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

// Whether a plain text too long to lay out at every size stays too long for the note in its
// smallest type: the lines a text starts with are those of any longer text that starts the same
// way, so a start that does not fit says so for the whole. The start grows fourfold from a
// little more than the note could hold, so that a text far too long costs the layout of a few
// notes' worth of it, and one that fits costs little more than its own.
bool tooLongEvenSmallest(QLabel *note, const QString &text) {
    const QFontMetrics fm = note->fontMetrics();
    const qsizetype holds = (note->width() / std::max(1, fm.averageCharWidth()) + 1) *
                            (note->height() / std::max(1, fm.lineSpacing()) + 1);
    bool fits = true;
    for (qsizetype length = std::max<qsizetype>(4 * holds, 1024); fits && length < text.size(); length *= 4) {
        note->setText(textStart(text, length));
        fits = noteTextFits(note);
    }
    note->setText(text);
    return !fits;
}

// Chooses the note's type as it is about to paint a text, or to paint at a size, it has not
// chosen one for yet.
class NoteTypeFit : public QObject {
public:
    explicit NoteTypeFit(QLabel *note) : QObject(note), note_(note), own_(note->font()) {
        setObjectName(kName);
        note->installEventFilter(this);
    }
    static constexpr const char *kName = "calyxNoteTypeFit";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != note_) return false;
        if (event->type() == QEvent::FontChange && !choosing_) {
            own_ = note_->font();  // the window gave the note another type of its own
            text_.reset();
        } else if (event->type() == QEvent::Paint) {
            choose();
        }
        return false;
    }

private:
    void choose() {
        if (text_ && *text_ == note_->text() && size_ == note_->size()) return;
        text_ = note_->text();
        size_ = note_->size();
        const double own = own_.pointSizeF();
        if (own <= 0) return;  // a type given in pixels is the window's to keep
        choosing_ = true;
        // In quarter points down to three quarters of its own size: each step still reads as
        // the note's type, only smaller.
        std::vector<double> sizes{own};
        for (double size = own - 0.25; size >= own * 0.75 - 1e-9; size -= 0.25) sizes.push_back(size);
        // A text longer than a few notes could hold is tried in the smallest type first, and
        // in part: laid out whole at each size, a megabyte of client name would take seconds.
        QFont type = own_;
        bool chosen = false;
        if (kLongText < text_->size() && !isRichNote(note_, *text_)) {
            type.setPointSizeF(sizes.back());
            note_->setFont(type);
            chosen = tooLongEvenSmallest(note_, *text_);
        }
        if (!chosen) {
            note_->setFont(own_);
            for (std::size_t i = 1; i < sizes.size() && !noteTextFits(note_); ++i) {
                type.setPointSizeF(sizes[i]);
                note_->setFont(type);
            }
        }
        choosing_ = false;
    }

    // A text this long may be tried in the smallest type first.
    static constexpr qsizetype kLongText = 1024;

    QLabel *note_;
    QFont own_;
    std::optional<QString> text_;
    QSize size_;
    bool choosing_ = false;
};

}  // namespace

void reserveNoteRoom(QLabel *note, const QStringList &texts) {
    QWidget *parent = note->parentWidget();
    QLayout *layout = parent ? layoutPlacing(parent->layout(), note) : nullptr;
    if (!layout) {
        growPlacedNote(note, texts);
        keepNoteTextWhole(note);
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
    keepNoteTextWhole(note);
}

void keepNoteTextWhole(QLabel *note) {
    if (note->findChild<QObject *>(NoteTypeFit::kName, Qt::FindDirectChildrenOnly)) return;
    new NoteTypeFit(note);
}

}  // namespace calyx
