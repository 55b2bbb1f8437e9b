#pragma once
// Lists and folder trees in which the user chooses one entry: by a click, and by the keys as
// well, so that what the window does with the choice follows the entry the list highlights;
// or, where choosing an entry acts (a folder tree whose choice may be refused), by a click or
// Enter only, so that the keys walk past entries without choosing them. And drop-down lists
// that take typing, in which only the user's own choice chooses, never the focus moving on.

#include <functional>

class QAbstractItemView;
class QComboBox;
class QModelIndex;

namespace calyx {

// What the keys that move through a view do: the arrows, Page Up and Down, Home, End, and
// typing an entry's first letters.
enum class KeysMove {
    Choose,     // they choose the entry they move to, as a click chooses it
    Highlight,  // they move the highlight only; a click or Enter chooses
};

// Calls choose with the entry the user chooses in a list or a tree that selects one entry at a
// time: the entry clicked (the first click of a double click included); the current entry again
// on Enter; and, as `keys` says, the entry the keys move to. Each choice calls it once, also a
// click, which makes its entry current as well. The entry a view makes current without
// selecting it, as it does when it takes the focus, is no choice, nor is an emptied view.
// Call it once the view has its model.
void onEntryChosen(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose,
                   KeysMove keys = KeysMove::Choose);

// Makes box a drop-down list that also takes typing (what is typed is never added as an entry)
// and calls choose with the position of the entry the user chooses: the entry clicked, or
// taken with Enter, in the open list; the entry an arrow key moves to in the closed list; the
// entry whose text Enter confirms in the field. The focus leaving the field,
// for another control, another window or the list's own pop-up, chooses nothing, even when the
// field holds an entry's text: the field and the list's choice stay as they were.
void makeEditableList(QComboBox *box, std::function<void(int)> choose);

}  // namespace calyx
