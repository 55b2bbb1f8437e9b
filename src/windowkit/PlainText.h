#pragma once
// Texts from a file, a record or the user show as written, never read as markup. A QLabel left
// at its own default guesses rich text from the text, and rich text loads the pictures it
// names: a client name of <img src='/dev/zero'> read for ever. So every label of the program
// is plain text unless its window asks for rich text in so many words.

class QApplication;

namespace calyx {

// Makes plain text the text format of every label whose format was left at Qt::AutoText, as
// the label is first shown (polished), before it lays out or paints its text. A label set to
// Qt::RichText by its window keeps it: such a label must show fixed text only, or external
// text through QString::toHtmlEscaped(). Called once at start-up and by the window tests'
// main; calling it again changes nothing.
void installPlainTextLabels(QApplication &app);

}  // namespace calyx
