#pragma once
// Small pieces the database windows share: the note line's look, and drawing a graph's lines
// and texts on a picture. Controls are placed in twips with windowkit/Controls.h.

#include <string>
#include <vector>

#include "officedraw/BandGraph.h"
#include "windowkit/Controls.h"

class QLabel;
class QWidget;

namespace calyx {

class Picture;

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
