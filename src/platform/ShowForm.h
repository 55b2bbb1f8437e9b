#pragma once
// Sizes a window in twips, centres it on the screen and shows it modeless.

#include <cstdint>

class QWidget;

namespace calyx {

void ShowFormAt(QWidget *window, int16_t width, int16_t height);

}  // namespace calyx
