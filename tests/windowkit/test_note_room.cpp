// A note its window places grows into the free room below it for its tallest text, never onto
// a control placed below it or past the frame that holds it; and a text still too long for the
// note shows whole in smaller type, its own type coming back with a text that fits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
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

}  // namespace note_room_test

using namespace note_room_test;

// What lies below a note decides how far it grows for a text that needs four times its height:
// all the way where nothing does, to a margin above a control (shown or hidden), over an
// overlay, which covers whatever lies under it, and not past the foot of the frame it is in.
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
         false, 0},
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
