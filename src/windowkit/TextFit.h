#pragma once
// Texts that can be longer than the control that shows them (names the user types, product
// names from the tables): cut at their end where the control is narrower, and lists that open
// wide enough for their longest entry.

#include <QFont>
#include <QPointer>
#include <QString>
#include <vector>

class QAbstractButton;
class QApplication;
class QComboBox;
class QLabel;
class QWidget;

namespace calyx {

// Shows the text on an option button or check box whole when it fits beside the indicator,
// else cut at its end with an ellipsis.
void setTextToFit(QAbstractButton *button, const QString &text);
// Shows a one-line label's text whole when it fits across the label, else cut at its end with
// an ellipsis and the whole text as the label's tool tip; the label's own tip comes back with a
// text that fits. For a label whose text a choice sets (a name from a table or the user).
void setLabelTextToFit(QLabel *label, const QString &text);
// The text last given to setLabelTextToFit, whole; any other label's text as it stands.
QString wholeLabelText(const QLabel *label);

// While it lives, every label of the window that setLabelTextToFit cut shows its whole text in
// its place, its letters narrowed across as far as the label needs, for a picture of the
// window: a printed form shows no tool tips. A text that would need its letters narrower than
// half their width stays cut. The labels come back as they were when it goes.
class WholeLabelTexts {
public:
    explicit WholeLabelTexts(QWidget *window);
    ~WholeLabelTexts();
    WholeLabelTexts(const WholeLabelTexts &) = delete;
    WholeLabelTexts &operator=(const WholeLabelTexts &) = delete;

private:
    struct Kept {
        QPointer<QLabel> label;
        QString text;
        QFont font;
        bool ownFont = false;  // its window set its font (else it takes its parent's)
    };
    std::vector<Kept> kept_;
};

// Lets a drop-down list open at least as wide as its longest entry, so that no entry is cut;
// call it again when the entries change.
void fitListToItems(QComboBox *box);

// What every window's drop-down lists and lists do with their texts, installed once on the
// application (by installWindowKit):
// - A closed drop-down shows its choice whole where its window has room: placed by its window
//   (not by a layout), it grows to the right as far as its longest entry needs, and to the
//   left only where that makes its present choice whole, within the free room beside it
//   (never over another control of its parent, never into the area of an overlay of its
//   window, shown or not, never past its parent or its window); one whose place already lies
//   under an overlay stays as its window placed it. A
//   choice that still does not fit ends in "…" and the whole choice is the drop-down's tool
//   tip, following the choice as it changes. An edit field shows its text in full while it
//   has the focus, as typing needs it.
// - A list (and a folder tree) is a whole number of rows high: it gives up the part of a row
//   at its foot, so its last row shows whole. It never grows, so it stays where its window
//   put it.
// Calling it again changes nothing.
void installTextFit(QApplication &app);

// The text a closed drop-down shows for its current choice: the choice itself when it fits,
// else its beginning and "…".
QString shownChoice(const QComboBox *box);

}  // namespace calyx
