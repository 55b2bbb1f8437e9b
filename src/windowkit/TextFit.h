#pragma once
// Texts that can be longer than the control that shows them (names the user types, product
// names from the tables): cut at their end where the control is narrower, and lists that open
// wide enough for their longest entry.

class QAbstractButton;
class QComboBox;
class QString;

namespace calyx {

// Shows the text on an option button or check box whole when it fits beside the indicator,
// else cut at its end with an ellipsis.
void setTextToFit(QAbstractButton *button, const QString &text);
// Lets a drop-down list open at least as wide as its longest entry, so that no entry is cut;
// call it again when the entries change.
void fitListToItems(QComboBox *box);

}  // namespace calyx
