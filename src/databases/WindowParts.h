#pragma once
// Small pieces the database windows share: placing controls in twips, the note line's look,
// and drawing a graph's lines and texts on a picture.

#include <QRect>
#include <string>
#include <vector>

#include "officedraw/BandGraph.h"

class QLabel;
class QWidget;

namespace calyx {

class Picture;

// A rectangle in twips as pixels of the screen.
QRect twipsRect(double x, double y, double w, double h);
// Places a control at x, y, w x h twips of its parent.
void placeAt(QWidget *w, double x, double y, double wide, double high);
// The editors' note line: yellow text on black, word-wrapped, framed; bold when asked.
void noteStyle(QLabel *label, bool bold = false);
// A label with its text in one colour on another.
void colourLabel(QLabel *label, Rgb text, Rgb back);
// The lines of a graph, each with its own width and style; the pen is left 1 pixel, solid.
void drawLines(Picture &picture, const std::vector<GraphLine> &lines);
// A surface of w x h twips on which texts are printed in twips, clear and transparent.
void setTextSurface(Picture &surface, double w, double h, const std::string &font, float size, bool bold);
void printTexts(Picture &surface, const std::vector<AxisText> &texts);

}  // namespace calyx
