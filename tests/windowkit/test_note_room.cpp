// A note its window places grows into the free room below it for its tallest text, never onto
// a control placed below it or past the frame that holds it; and a text still too long for the
// note shows whole in smaller type, its own type coming back with a text that fits. However long
// the text, choosing its type costs little more than showing it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "windowkit/NoteRoom.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace note_room_test {

const QString kLongNote =
    "The design critical path is Talker rear wall/panel to right wing wall/panel reflection and transmission "
    "through panel/wall.  If you need to make the sound attenuation better, it is recommended that you improve "
    "the dividing panel/wall STC and add a ceiling with a high NRC.";

QLabel *placedNote(QWidget *parent, const QRect &at) {
    auto *note = new QLabel(parent);
    note->setObjectName("LabNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(at);
    return note;
}

// The height the note's own layout of a text needs at its width.
int neededFor(QLabel *note, const QString &text) {
    const QString shown = note->text();
    note->setText(text);
    const int needed = note->heightForWidth(note->width());
    note->setText(shown);
    return needed;
}

void paintNow(QWidget *w) {
    w->repaint();
    QApplication::processEvents();
}

// The type a note shows a text in, worked out afresh: the largest size, from its own down in
// quarter points to three quarters of it, at which the text's layout fits the note's height;
// the smallest where none does.
double largestFittingSize(const QLabel *note, const QString &text, double own) {
    QLabel like;
    like.setWordWrap(true);
    like.setAlignment(note->alignment());
    like.setText(text);
    QFont type = note->font();
    double size = own;
    for (; size - 0.25 >= own * 0.75 - 1e-9; size -= 0.25) {
        type.setPointSizeF(size);
        like.setFont(type);
        if (like.heightForWidth(note->width()) <= note->height()) break;
    }
    return size;
}

QString textOfLength(qsizetype length) {
    QString text;
    while (text.size() < length) text += kLongNote + " ";
    return text.left(length);
}

double processorMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace note_room_test

using namespace note_room_test;

// What lies below a note decides how far it grows for a text that needs four times its height:
// all the way where nothing does, to a margin above a control (shown or hidden) or an overlay
// (which it would go in under), not past the foot of an overlay over it (out from under which a
// strip of it would show), and not past the foot of the frame it is in.
TEST(NoteRoom, APlacedNoteGrowsIntoFreeRoomOnly) {
    const struct {
        const char *below;
        std::function<void(QWidget *holder)> place;
        bool inFrame;
        int bottom;  // the note's foot at most; 0: as low as the text needs
    } cases[] = {
        {"nothing", [](QWidget *) {}, false, 0},
        {"a button", [](QWidget *h) { (new QPushButton("Done", h))->setGeometry(10, 80, 80, 24); }, false, 80 - 10},
        {"a hidden button",
         [](QWidget *h) {
             auto *b = new QPushButton("Done", h);
             b->setGeometry(10, 80, 80, 24);
             b->hide();
         },
         false, 80 - 10},
        {"a button beside it", [](QWidget *h) { (new QPushButton("Done", h))->setGeometry(320, 60, 80, 24); }, false,
         0},
        {"an overlay",
         [](QWidget *h) {
             auto *frame = new QGroupBox("Details", h);
             frame->setGeometry(0, 70, 300, 200);
             markOverlay(frame);
         },
         false, 70 - 10},
        {"the foot of an overlay over it",
         [](QWidget *h) {
             auto *frame = new QGroupBox("Details", h);
             frame->setGeometry(0, 0, 400, 100);
             markOverlay(frame);
             frame->hide();
         },
         false, 100},
        {"the foot of an overlay of the window over its frame",
         [](QWidget *h) {
             auto *frame = new QGroupBox("Details", h->window());
             frame->setGeometry(0, 0, 420, 90);
             markOverlay(frame);
         },
         true, 90},
        {"the foot of its frame", [](QWidget *) {}, true, 120 - 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.below);
        QWidget window(nullptr, kFixedWindowFlags);
        window.resize(420, 400);
        QWidget *holder = &window;
        if (c.inFrame) {
            holder = new QGroupBox("Recommendations", &window);
            holder->setGeometry(0, 0, 400, 120);
        }
        QLabel *note = placedNote(holder, QRect(10, 40, 300, 20));
        c.place(holder);
        const int needed = neededFor(note, kLongNote);
        ASSERT_GT(needed, 60);
        reserveNoteRoom(note, {"Short.", kLongNote});
        EXPECT_EQ(note->x(), 10);
        EXPECT_EQ(note->y(), 40);
        EXPECT_EQ(note->width(), 300);
        if (c.bottom == 0)
            EXPECT_EQ(note->height(), needed);
        else
            EXPECT_EQ(note->geometry().bottom() + 1, c.bottom);
    }
}

// A note that cannot grow shows a text too tall for it in smaller type, as large as fits; a
// text that fits brings its own type back, and a type its window gives it later is its own.
TEST(NoteRoom, ATextTooLongForItsNoteShowsWholeInSmallerType) {
    QWidget window(nullptr, kFixedWindowFlags);
    window.resize(420, 200);
    QLabel *note = placedNote(&window, QRect(10, 10, 300, 64));
    QFont own = note->font();
    own.setPointSizeF(9);
    note->setFont(own);
    keepNoteTextWhole(note);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    note->setText(kLongNote);
    ASSERT_GT(note->heightForWidth(note->width()), note->height()) << "the text is too tall for the note in its type";
    paintNow(note);
    EXPECT_LT(note->font().pointSizeF(), 9);
    EXPECT_GE(note->font().pointSizeF(), 9 * 0.75);
    EXPECT_LE(note->heightForWidth(note->width()), note->height());
    QFont larger = note->font();
    larger.setPointSizeF(larger.pointSizeF() + 0.25);
    QLabel like;
    like.setWordWrap(true);
    like.setFont(larger);
    like.setText(kLongNote);
    EXPECT_GT(like.heightForWidth(note->width()), note->height()) << "a quarter point larger would not fit";
    EXPECT_EQ(note->geometry(), QRect(10, 10, 300, 64)) << "the note keeps its place and size";

    note->setText("Form being printed....");
    paintNow(note);
    EXPECT_EQ(note->font().pointSizeF(), 9);

    QFont bold = own;
    bold.setBold(true);
    note->setFont(bold);
    note->setText("Click on file to see ID.");
    paintNow(note);
    EXPECT_TRUE(note->font().bold());
    EXPECT_EQ(note->font().pointSizeF(), 9);

    // A text too long for the note even in its smallest type shows in that type, cut.
    note->setText(kLongNote + " " + kLongNote + " " + kLongNote);
    paintNow(note);
    EXPECT_DOUBLE_EQ(note->font().pointSizeF(), 9 * 0.75);
    EXPECT_TRUE(note->font().bold());
}

// A text longer than a note could show at its own size gets the type it has always got, however
// long: its own where it fits, the largest smaller size that fits, the smallest where none does.
TEST(NoteRoom, ALongTextGetsTheLargestTypeThatFits) {
    const QString blanks(5000, ' ');
    const struct {
        const char *what;
        QSize note;
        QString text;
    } cases[] = {
        {"fits in its own type", {600, 560}, textOfLength(3000)},
        {"fits in a smaller type", {600, 400}, textOfLength(3000)},
        {"fits in none", {600, 200}, textOfLength(3000)},
        // Blanks take no room where a line breaks: a text many times longer than the note
        // could hold may still fit.
        {"a long run of blanks in its own type", {300, 64}, "Client:" + blanks + "ACME"},
        {"a long run of blanks in a smaller type", {300, 88}, "Client:" + blanks + kLongNote},
        {"a long run of blanks, then far too much", {300, 64}, "Client:" + blanks + textOfLength(20000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window(nullptr, kFixedWindowFlags);
        window.resize(c.note + QSize(20, 20));
        QLabel *note = placedNote(&window, QRect(QPoint(10, 10), c.note));
        QFont own = note->font();
        own.setPointSizeF(9);
        note->setFont(own);
        keepNoteTextWhole(note);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const double expected = largestFittingSize(note, c.text, 9);
        note->setText(c.text);
        paintNow(note);
        EXPECT_DOUBLE_EQ(note->font().pointSizeF(), expected);
        EXPECT_EQ(note->geometry(), QRect(QPoint(10, 10), c.note));
    }
}

// A megabyte of text (a client name in a design file) shows in the note's smallest type at the
// cost of about one layout of it, the one that paints it, and so does the note at a new size:
// laying it all out at each size took seconds. The work is bounded in units of a layout of the
// same text, measured here, so the bound holds on any machine and under any load.
TEST(NoteRoom, AMegabyteOfTextShowsForLittleMoreThanOneLayoutOfIt) {
    QWidget window(nullptr, kFixedWindowFlags);
    window.resize(420, 200);
    QLabel *note = placedNote(&window, QRect(10, 10, 300, 64));
    QFont own = note->font();
    own.setPointSizeF(9);
    note->setFont(own);
    keepNoteTextWhole(note);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString text = textOfLength(1 << 20);

    double start = processorMilliseconds();
    const QRect laidOut = note->fontMetrics().boundingRect(note->contentsRect(), Qt::TextWordWrap, text);
    const double oneLayout = processorMilliseconds() - start;
    ASSERT_GT(laidOut.height(), 1000 * note->height()) << "far too long for the note";

    start = processorMilliseconds();
    note->setText(text);
    paintNow(note);
    EXPECT_LT(processorMilliseconds() - start, 3 * oneLayout);
    EXPECT_DOUBLE_EQ(note->font().pointSizeF(), 9 * 0.75);

    start = processorMilliseconds();
    note->resize(note->width() + 40, note->height());
    paintNow(note);
    EXPECT_LT(processorMilliseconds() - start, 3 * oneLayout);
    EXPECT_DOUBLE_EQ(note->font().pointSizeF(), 9 * 0.75);
    EXPECT_EQ(note->text(), text);
}

