#pragma once
// A picture area as the drawings see it: a logical coordinate window (its scale), a drawing
// that persists until it is cleared, and named child pictures placed over it in the
// picture's own units. Nothing here paints: the drawing code records lines, boxes, circles,
// arcs, wedges and texts with the pen, fill and font in force, and a renderer
// (PictureRenderer.h) turns the record into pixels for the screen, an image or a printer.
// Tests read the record and the children's geometry directly.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Constants.h"
#include "platform/Primitive.h"

namespace calyx {

// A coordinate window: x runs from left to left + width across the picture, y from top to
// top + height down it. A negative height makes y grow upward.
struct PictureScale {
    double left = 0, top = 0, width = 1, height = 1;
    bool operator==(const PictureScale &) const = default;

    // A point of an area widthPx x heightPx pixels in these units, and back. An area or a
    // window without size maps everything to its corner.
    double unitsX(double px, double widthPx) const { return widthPx > 0 ? left + px * width / widthPx : left; }
    double unitsY(double py, double heightPx) const { return heightPx > 0 ? top + py * height / heightPx : top; }
    double pixelsX(double x, double widthPx) const { return width != 0 ? (x - left) * widthPx / width : 0; }
    double pixelsY(double y, double heightPx) const { return height != 0 ? (y - top) * heightPx / height : 0; }
};

class Picture {
public:
    explicit Picture(std::string name = {}) : name_(std::move(name)) {}
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    const std::string &name() const { return name_; }

    // Placement in the parent's scale: the left edge, the top edge (in a view whose y grows
    // upward the height of the upper edge) and the size, which always extends rightward and
    // downward on the screen.
    double Left = 0, Top = 0, Width = 0, Height = 0;
    Rgb BackColor{0, 0, 0};
    bool Opaque = true;  // false: only the bitmap and the drawing show, not the back colour
    bool BorderSingle = false;
    bool Visible = true;
    // Bitmap shown stretched over the picture: a file name of the program folder, empty
    // for none. A file that cannot be read shows nothing.
    std::string PictureFile;
    // Size of the picture as laid out on the window, in twips; 0 when it has none of its own
    // (a child sized in its parent's units). Renderers use it to scale line widths.
    int LayoutWidthTwips = 0, LayoutHeightTwips = 0;
    // The drawing fills areas with lines about a laid-out pixel apart (a floor), whose texture
    // is the pixels they cover. Shown on a screen larger than laid out, such a drawing keeps its
    // lines across and down to the laid-out pixels, so that it looks as at its laid-out size.
    bool LinesMakeTexture = false;

    // The inner coordinate window used by drawing and by the children's placement.
    const PictureScale &scale() const { return scale_; }
    void setScale(double x1, double y1, double x2, double y2);  // corners (x1,y1) to (x2,y2)

    // Drawing that persists until Cls. Every step takes the pen, fill and font in force
    // below; the coordinates are in the scale.
    void Cls();
    void line(float x1, float y1, float x2, float y2, Rgb color);
    // A line from the end of the last line (or the last point set) to (x, y).
    void lineTo(float x, float y, Rgb color);
    void box(float x1, float y1, float x2, float y2, Rgb color);      // filled box, solid
    void outline(float x1, float y1, float x2, float y2, Rgb color);  // box outline, filled by FillStyle
    // A circle of the given radius in x units round (x, y), outlined in color and filled by
    // FillStyle; aspect is the vertical to horizontal radius as seen (an ellipse when not 1).
    void circle(float x, float y, float radius, Rgb color, float aspect = 1);
    // Part of that circle from angle start to end (radians, counter-clockwise from +x as
    // seen): an open arc, or a wedge with both radii drawn and filled by FillStyle.
    void arc(float x, float y, float radius, float start, float end, Rgb color, float aspect = 1);
    void wedge(float x, float y, float radius, float start, float end, Rgb color, float aspect = 1);
    // A text in the font and ForeColor, its top edge at y and placed at x by align.
    void text(float x, float y, const std::string &text, TextAlign align = TextAlign::Left);

    // Pen, fill and font in force for the next steps.
    int DrawWidth = 1;  // pixels of the laid-out picture
    LineStyle DrawStyle = LineStyle::Solid;
    FillPattern FillStyle = FillPattern::Transparent;
    Rgb FillColor{0, 0, 0};
    Rgb ForeColor{0, 0, 0};  // texts
    std::string FontName = "MS Sans Serif";
    float FontSize = 8.25f;
    bool FontBold = false;
    // The last point drawn to: the end of a line, the centre of a circle.
    float CurrentX = 0, CurrentY = 0;

    const std::vector<Primitive> &drawing() const { return drawing_; }
    // Counts the Cls calls, so that a backing image knows when to start afresh.
    uint64_t clearCount() const { return clearCount_; }

    // Children in drawing order (later ones lie over earlier ones).
    Picture &addChild(const std::string &name);
    Picture *child(const std::string &name);
    const Picture *child(const std::string &name) const;
    const std::vector<std::unique_ptr<Picture>> &children() const { return children_; }

    // Moves and sizes in one step, as the toolkit's Move does.
    void move(double left, double top, double width, double height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }

private:
    Primitive &step(Primitive::Kind kind, float x1, float y1, float x2, float y2, Rgb color);
    void ellipseStep(Primitive::Kind kind, float x, float y, float radius, float start, float end, Rgb color,
                     float aspect);

    std::string name_;
    PictureScale scale_;
    std::vector<Primitive> drawing_;
    uint64_t clearCount_ = 0;
    std::vector<std::unique_ptr<Picture>> children_;
    std::unordered_map<std::string, Picture *> byName_;
};

// Makes a picture a surface for texts and marks placed in twips of the area it covers: its
// scale runs from 0, 0 at the top-left to w, h twips, it is laid out at that size, and only what
// is drawn on it shows, not its back colour.
void setTwipsSurface(Picture &surface, double w, double h);

}  // namespace calyx
