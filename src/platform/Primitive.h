#pragma once
// One drawing step as pictures record it and as the printer receives it: a line, a box, an
// ellipse or a part of one, or a text, with its pen, fill and font. Plain data, so that tests
// read what was drawn; PrimitivePainter.h turns a step into pixels.

#include <cstdint>
#include <string>

#include "core/Constants.h"

namespace calyx {

enum class LineStyle : uint8_t { Solid, Dash, Dot };
// How closed shapes (box outlines, circles, wedges) are filled; a filled box is always solid.
enum class FillPattern : uint8_t { Transparent, Solid, UpwardDiagonal, DownwardDiagonal };
// Where a text stands against its x: starting at it, centred on it, or ending at it. Its top
// edge is always at y.
enum class TextAlign : uint8_t { Left, Centre, Right };

struct Primitive {
    enum Kind : uint8_t {
        Line,     // (x1, y1) to (x2, y2)
        Box,      // filled box with corners (x1, y1), (x2, y2), in color
        Outline,  // box outline with those corners, filled by the fill pattern
        Ellipse,  // whole ellipse round (x1, y1), filled by the fill pattern
        Arc,      // open arc from start to end, never filled
        Wedge,    // pie wedge from start to end, both radii drawn, filled by the fill pattern
        Text,     // text with its top edge at y1, placed at x1 by align
    } kind = Line;
    uint8_t width = 1;  // pen width in pixels of the laid-out picture (1/96 inch on paper)
    LineStyle style = LineStyle::Solid;
    FillPattern fill = FillPattern::Transparent;
    TextAlign align = TextAlign::Left;
    Rgb color;      // pen, box or text colour
    Rgb fillColor;  // of the fill pattern
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Ellipses, arcs and wedges: the horizontal radius in x units, the ratio of the vertical
    // to the horizontal radius as seen (1 draws a round circle whatever the scale), and the
    // angles in radians counter-clockwise from the +x direction as seen; the arc runs
    // counter-clockwise from start to end.
    float radius = 0, aspect = 1, start = 0, end = 0;
    // Texts: the text and its font (point size; the name as the program gives it).
    std::string text;
    std::string fontName;
    float fontSize = 0;
    bool bold = false;

    bool operator==(const Primitive &) const = default;
};

}  // namespace calyx
