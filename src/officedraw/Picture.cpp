/*
 * Records drawing steps in a list that grows until Cls empties it, and keeps named child pictures.
 * Lines, boxes, ellipses and texts all pass through step, which stamps the current pen on a new
 * primitive; the calling method then adds fill, radius or font. Each primitive holds copies of
 * these settings, so changing a pen or font affects only later steps.
 */
#include "officedraw/Picture.h"

#include <algorithm>
#include <stdexcept>

namespace calyx {

void Picture::setScale(double x1, double y1, double x2, double y2) {
    // Stores signed extents, so swapped corners turn an axis round: (4, 108) to (308, 0) gives
    // width 304 and height -108, with y growing upward.
    scale_ = {x1, y1, x2 - x1, y2 - y1};
}

void setTwipsSurface(Picture &surface, double w, double h) {
    surface.setScale(0, 0, w, h);
    surface.LayoutWidthTwips = static_cast<int>(w);
    surface.LayoutHeightTwips = static_cast<int>(h);
    surface.Opaque = false;
}

void Picture::Cls() {
    drawing_.clear();
    ++clearCount_;
}

// The returned reference points into the vector and is good only until the next step is added, so
// callers complete it at once.
Primitive &Picture::step(Primitive::Kind kind, float x1, float y1, float x2, float y2, Rgb color) {
    Primitive &p = drawing_.emplace_back();
    p.kind = kind;
    // The width is stored in one byte; unclamped, 300 would wrap to 44.
    p.width = static_cast<uint8_t>(std::clamp(DrawWidth, 1, 255));
    p.style = DrawStyle;
    p.color = color;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    return p;
}

void Picture::line(float x1, float y1, float x2, float y2, Rgb color) {
    step(Primitive::Line, x1, y1, x2, y2, color);
    CurrentX = x2;
    CurrentY = y2;
}

void Picture::lineTo(float x, float y, Rgb color) { line(CurrentX, CurrentY, x, y, color); }

void Picture::box(float x1, float y1, float x2, float y2, Rgb color) {
    Primitive &p = step(Primitive::Box, x1, y1, x2, y2, color);
    // A filled box ignores the pen's width and style, so its edge stays one solid line in the fill
    // colour.
    p.width = 1;
    p.style = LineStyle::Solid;
    p.fill = FillPattern::Solid;
    p.fillColor = color;
    CurrentX = x2;
    CurrentY = y2;
}

void Picture::outline(float x1, float y1, float x2, float y2, Rgb color) {
    Primitive &p = step(Primitive::Outline, x1, y1, x2, y2, color);
    p.fill = FillStyle;
    p.fillColor = FillColor;
    CurrentX = x2;
    CurrentY = y2;
}

void Picture::ellipseStep(Primitive::Kind kind, float x, float y, float radius, float start, float end, Rgb color,
                          float aspect) {
    Primitive &p = step(kind, x, y, x, y, color);
    p.radius = radius;
    p.aspect = aspect;
    p.start = start;
    p.end = end;
    // An arc is open and has no area, so it keeps the default fill.
    if (kind != Primitive::Arc) {
        p.fill = FillStyle;
        p.fillColor = FillColor;
    }
    CurrentX = x;
    CurrentY = y;
}

void Picture::circle(float x, float y, float radius, Rgb color, float aspect) {
    ellipseStep(Primitive::Ellipse, x, y, radius, 0, 0, color, aspect);
}

void Picture::arc(float x, float y, float radius, float start, float end, Rgb color, float aspect) {
    ellipseStep(Primitive::Arc, x, y, radius, start, end, color, aspect);
}

void Picture::wedge(float x, float y, float radius, float start, float end, Rgb color, float aspect) {
    ellipseStep(Primitive::Wedge, x, y, radius, start, end, color, aspect);
}

// Unlike the other steps, a text leaves CurrentX and CurrentY alone, so a following lineTo
// continues from the last shape.
void Picture::text(float x, float y, const std::string &text, TextAlign align) {
    Primitive &p = step(Primitive::Text, x, y, x, y, ForeColor);
    p.align = align;
    p.text = text;
    p.fontName = FontName;
    p.fontSize = FontSize;
    p.bold = FontBold;
}

Picture &Picture::addChild(const std::string &name) {
    // Throws before anything is added, so a duplicate name leaves the picture unchanged.
    if (byName_.count(name)) throw std::logic_error("two child pictures named " + name);
    // Children are held by pointer, so their addresses stay valid as the vector grows; the name
    // map and callers rely on that.
    children_.push_back(std::make_unique<Picture>(name));
    Picture &c = *children_.back();
    byName_[name] = &c;
    return c;
}

Picture *Picture::child(const std::string &name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Picture *Picture::child(const std::string &name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace calyx
