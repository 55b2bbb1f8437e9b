#pragma once
// Small pieces the database windows share: the note line's look and coloured labels. Controls
// are placed in twips with windowkit/Controls.h; graph lines and texts are drawn with
// officedraw/BandGraph.h.

#include "core/Constants.h"
#include "windowkit/Controls.h"

class QLabel;

namespace calyx {

// The editors' note line: yellow text on black, word-wrapped, framed; bold when asked.
void noteStyle(QLabel *label, bool bold = false);

}  // namespace calyx
