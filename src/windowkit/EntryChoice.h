#pragma once
// Lists and folder trees in which the user chooses one entry: by a click, and by the keys as
// well, so that what the window does with the choice follows the entry the list highlights.

#include <functional>

class QAbstractItemView;
class QModelIndex;

namespace calyx {

// Calls choose with the entry the user chooses in a list or a tree that selects one entry at a
// time: the entry clicked; the entry the keys move to (the arrows, Page Up and Down, Home, End,
// or typing its first letters); the current entry again on Enter. Each choice calls it once,
// also a click, which makes its entry current as well. The entry a view makes current without
// selecting it, as it does when it takes the focus, is no choice, nor is an emptied view.
// Call it once the view has its model.
void onEntryChosen(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose);

}  // namespace calyx
