#pragma once
// What the two design-change windows ("Options" and "ReDesign") share: how they open, how they
// hold the design they found and give it back on closing, and the small controls they build.

#include <QString>
#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"

class QCloseEvent;
class QLabel;
class QWidget;

namespace calyx {

class DesignHold;
struct Program;

// A colour as a style sheet writes it.
QString cssColor(Rgb c);
// A word-wrapped text label at x, y, w x h twips, its text at the top left.
QLabel *makeText(QWidget *parent, const char *name, double x, double y, double w, double h);

// A design-change window's name, caption, font, fixed size (9600 twips wide) and back colour.
void setUpChangeWindow(QWidget *window, const char *name, double heightTwips);
// Takes the design as the window found it; on a failure it says so and the window closes once
// the current event is done. False then.
bool holdDesign(QWidget *window, DesignHold &hold, Program &program);
// The window's caption: lead, the client, and the design file (NONE without one).
std::string changeCaption(const std::string &lead, const DesignRecord &d);
// Closing: the held design goes back as the user entered it, with its modelling step, and the
// main window is usable again.
void giveDesignBack(const DesignHold &hold, Program &program, Integer modelingStep);

}  // namespace calyx
