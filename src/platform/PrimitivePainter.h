#pragma once
// Paints recorded drawing steps with a QPainter. Pictures on the screen, in images and on
// paper, and the printer's own lines, boxes, circles and texts all come through here, so a
// step looks the same wherever it is drawn.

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

private:
    double left_, top_, ox_, oy_, sx_ = 0, sy_ = 0, zoom_;
    bool valid_ = false;
};

// Paints one step. It sets the painter's pen, brush, font and antialiasing as it needs and
// leaves them so: callers save and restore the painter around a run of steps.
void paintPrimitive(QPainter &p, const Primitive &step, const DeviceMapping &m);
// Where a text step lands on the device (null for any other step or an empty text): as wide
// as its text and as high as its font. Without a device, the screen's resolution counts.
QRectF textBounds(const Primitive &step, const DeviceMapping &m, const QPaintDevice *device = nullptr);

}  // namespace calyx
