#pragma once
// Where a graph's picture lies on the window or frame that holds its scale texts.

namespace calyx {

// The picture's place, in twips of the area that holds it.
struct GraphPlace {
    int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace calyx
