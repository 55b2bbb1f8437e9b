#include "officedraw/Picture.h"

#include <algorithm>
#include <stdexcept>

namespace calyx {

void Picture::setScale(double x1, double y1, double x2, double y2) {
    scale_ = {x1, y1, x2 - x1, y2 - y1};
}

void Picture::Cls() {
    drawing_.clear();
    ++clearCount_;
}

void Picture::line(float x1, float y1, float x2, float y2, Rgb color) {
    Primitive p;
    p.kind = Primitive::Line;
    p.width = static_cast<uint8_t>(std::clamp(DrawWidth, 1, 255));
    p.color = color;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    drawing_.push_back(p);
}

void Picture::box(float x1, float y1, float x2, float y2, Rgb color) {
    Primitive p;
    p.kind = Primitive::Box;
    p.color = color;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    drawing_.push_back(p);
}

Picture &Picture::addChild(const std::string &name) {
    if (byName_.count(name)) throw std::logic_error("two child pictures named " + name);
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
