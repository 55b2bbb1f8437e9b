#pragma once
// A note line that keeps its size whatever it says, as tall as its tallest text needs where its
// window has the room, and that shows a text too long for it in smaller type.

#include <QStringList>

class QLabel;

namespace calyx {

// Gives a note label the room of the tallest of the texts it may show, and from then on keeps
// its size whatever it says:
// - a note in a layout gets that room at the width the layout gives it, and asks its layout
//   for no room of its own, so the controls around it keep their places and sizes, and a click
//   aimed at one of them lands. Call it once the note is in its layout.
// - a note its window places keeps its place and width and grows downwards as far as its
//   tallest text needs, into free room only: never past what holds it, never onto a control
//   placed below it, and neither in under an overlay of its window below it nor out from under
//   one over it (where a strip of it would show beside the overlay); one already tall enough is
//   left as it is. Call it once the note has its place, its font and its style, and the controls
//   around it theirs (its overlays included).
// Either way the note then keeps its texts whole as keepNoteTextWhole says, so that a text its
// room is too small for (a longer name than any listed, a window without room to grow into)
// shows whole in smaller type rather than cut.
void reserveNoteRoom(QLabel *note, const QStringList &texts);

// From then on the note shows each text in its own type where the text fits the note, and else
// in the largest smaller type, down to three quarters of its own, in which the text fits across
// and down; only a text too long for that is cut at the note's edge. The note keeps its size and
// place; the type is chosen again whenever its text or its size has changed when it is painted
// (a printout of its window included), however long the text at little more than the cost of
// painting it.
void keepNoteTextWhole(QLabel *note);

}  // namespace calyx
