#pragma once
// Small pieces for building a window's controls: positions in twips, program texts as Qt
// texts, and which focus changes are the user's own.

#include <QColor>
#include <QRect>
#include <QString>
#include <QtCore/qnamespace.h>
#include <string>

#include "core/Constants.h"

class QEvent;
class QWidget;

namespace calyx {

// Twips as pixels of the screen.
int px(double twips);
// A rectangle given in twips, in pixels of the screen.
QRect twipsRect(double x, double y, double wide, double high);
// Places a control at x, y, wide x high twips of its parent.
void placeAt(QWidget *w, double x, double y, double wide, double high);

// A control's colours: its back colour filled in, its text colour, or both.
void setBackColor(QWidget *w, Rgb back);
void setTextColor(QWidget *w, Rgb text);
void setColors(QWidget *w, Rgb text, Rgb back);

inline QString qs(const std::string &s) { return QString::fromStdString(s); }
inline QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Whether a focus change came from the window as a whole becoming active or inactive, or from
// a menu or popup: not the user moving between the window's controls. A control's GotFocus
// and LostFocus steps do not run for such a change.
bool windowLevelFocus(Qt::FocusReason reason);
// The same for a FocusIn or FocusOut event.
bool windowLevelFocus(const QEvent *focusEvent);

}  // namespace calyx
