#pragma once
// Paints recorded drawing steps with a QPainter. Pictures on the screen, in images and on
// paper, and the printer's own lines, boxes, circles and texts all come through here, so a
// step looks the same wherever it is drawn.

#include <QPointF>
#include <QRectF>

#include "platform/Primitive.h"

class QPainter;
class QPaintDevice;

namespace calyx {

// Where user units land on the device: the target rectangle shows the user window
// left .. left + width across and top .. top + height down (a negative height makes y grow
// upward). zoom is the device pixels of one pixel of the laid-out picture (1/96 inch): pen
// widths, dash lengths, hatching and font sizes grow with it.
class DeviceMapping {
public:
    DeviceMapping(double left, double top, double width, double height, const QRectF &target, double zoom);
    // False for a user window without width or height, which shows nothing.
    bool valid() const { return valid_; }
    double x(double v) const { return ox_ + (v - left_) * sx_; }
    double y(double v) const { return oy_ + (v - top_) * sy_; }
    // Device pixels per user unit across; negative for a mirrored axis.
    double unitsX() const { return sx_; }
    double zoom() const { return zoom_; }
    // For a picture on a screen or in an image: shown larger than laid out, its solid lines
    // across and down keep to the laid-out pixels (each of them one or two device pixels at
    // 1.5), so that it looks as at its laid-out size, only larger, textures of close lines
    // included. On paper lines stand where they fall.
    void keepToLaidOutPixels() { laidOutPixels_ = true; }
    bool keepsToLaidOutPixels() const { return laidOutPixels_ && zoom_ > 1.05; }
    // The device position of the target's top-left corner, where the laid-out pixels start.
    QPointF origin() const { return {ox_, oy_}; }

private:
    double left_, top_, ox_, oy_, sx_ = 0, sy_ = 0, zoom_;
    bool valid_ = false, laidOutPixels_ = false;
};

// Paints one step. It sets the painter's pen, brush, font and antialiasing as it needs and
// leaves them so: callers save and restore the painter around a run of steps.
void paintPrimitive(QPainter &p, const Primitive &step, const DeviceMapping &m);
// Where a text step lands on the device (null for any other step or an empty text): as wide
// as its text and as high as its font. Without a device, the screen's resolution counts.
QRectF textBounds(const Primitive &step, const DeviceMapping &m, const QPaintDevice *device = nullptr);

}  // namespace calyx
