#pragma once
// A note line that keeps its size whatever it says, as tall as its tallest text needs.

#include <QStringList>

class QLabel;

namespace calyx {

// Gives a note label the room of the tallest of the texts it may show, and from then on keeps
// its size whatever it says (one of these texts, nothing, or a text longer than all of them,
// which is cut at the note's edge):
// - a note in a layout gets that room at the width the layout gives it, and asks its layout
//   for no room of its own, so the controls around it keep their places and sizes, and a click
//   aimed at one of them lands. Call it once the note is in its layout.
// - a note its window places keeps its place and width and grows downwards as far as its
//   tallest text needs; one already tall enough is left as it is. Call it once the note has its
//   place, its font and its style.
void reserveNoteRoom(QLabel *note, const QStringList &texts);

}  // namespace calyx
