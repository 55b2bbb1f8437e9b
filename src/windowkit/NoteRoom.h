#pragma once
// A note line that a layout places, and that keeps its size whatever it says.

#include <QStringList>

class QLabel;

namespace calyx {

// Gives a note label in a layout the room of the tallest of the texts it may show, at the width
// the layout gives it, and from then on no other: the note asks its layout for no room of its
// own, so whatever it says (one of these texts, nothing, or a text longer than all of them,
// which is cut at the note's edge) the controls around it keep their places and sizes, and a
// click aimed at one of them lands. Call it once the note is in its layout; a note that no
// layout places is left as it is.
void reserveNoteRoom(QLabel *note, const QStringList &texts);

}  // namespace calyx
