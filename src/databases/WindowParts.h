#pragma once
// Small pieces the database windows share: named buttons and labels, the note line's look and
// the question before leaving without saving. Controls
// are placed in twips with windowkit/Controls.h; graph lines and texts are drawn with
// officedraw/BandGraph.h.

#include "core/Constants.h"
#include "windowkit/Controls.h"

class QLabel;
class QPushButton;
class QWidget;

namespace calyx {

class Messages;

// A button or label with its name, caption and (when given) tool tip.
QPushButton *namedButton(QWidget *parent, const char *name, const char *caption, const char *tip = nullptr);
QLabel *namedLabel(QWidget *parent, const QString &name, const QString &caption = {}, const char *tip = nullptr);

// The editors' note line: yellow text on black, word-wrapped, framed; bold when asked.
void noteStyle(QLabel *label, bool bold = false);

// Asks "Ok to exit without saving changes?" under the caption; true when the user cancels and
// the window stays open. Without a message service nothing is asked and the window closes.
bool cancelsExitUnsaved(Messages *messages, const char *caption);

}  // namespace calyx
