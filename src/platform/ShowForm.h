#pragma once
// Sizes a window in twips, centres it on the screen and shows it modeless, in front of the
// window that opened it.

#include <cstdint>
#include <vector>

class QWidget;

namespace calyx {

// opener: the window the new one stays in front of (its transient parent); when null, the
// active window, if there is one. The window stays a top-level window of its own, not a
// child of the opener: a child would be disabled with a disabled main window and deleted
// with an opener that closes first.
void ShowFormAt(QWidget *window, int16_t width, int16_t height, QWidget *opener = nullptr);

// Makes window stay in front of opener (both top-level windows): the window manager keeps a
// transient window above its parent. A plain window not yet shown takes the dialog type for
// it, which is what the window manager reads; a window already shown tells the window
// manager at once. Nothing happens when either is null or they are one.
void keepInFrontOf(QWidget *window, QWidget *opener);

// The shown windows that stay in front of opener (their transient parent is opener).
std::vector<QWidget *> windowsInFrontOf(QWidget *opener);

// Lets a window stand on its own: it no longer stays in front of the window that opened it,
// so a window manager that minimises that window with the windows in front of it leaves this
// one on screen. keepInFrontOf puts it in front again.
void standAlone(QWidget *window);

// The window that ShowFormAt is showing at this moment, while its first steps run (they may
// ask a question before the window becomes active); null at any other time.
QWidget *windowBeingShown();

}  // namespace calyx
