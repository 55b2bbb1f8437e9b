#include "platform/PrimitivePainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/Printer.h"

namespace calyx {

namespace {

QColor qcolor(Rgb c) { return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255)); }

bool finite(double v) { return std::isfinite(v); }

// Dash and dot lengths in pixels of the laid-out picture: on and off.
constexpr double kDashOn = 18, kDashOff = 6, kDotOn = 3, kDotOff = 3;

QPen makePen(const Primitive &q, double zoom) {
    QPen pen(qcolor(q.color));
    pen.setCosmetic(true);
    const double w = std::max(1.0, std::round(std::max<int>(1, q.width) * zoom));
    pen.setWidthF(w);
    pen.setJoinStyle(Qt::MiterJoin);
    if (q.style == LineStyle::Solid) {
        pen.setCapStyle(Qt::SquareCap);
    } else {
        // Dash lengths are given in pen widths; a flat cap keeps the gaps open.
        pen.setCapStyle(Qt::FlatCap);
        const bool dash = q.style == LineStyle::Dash;
        const double on = (dash ? kDashOn : kDotOn) * zoom / w, off = (dash ? kDashOff : kDotOff) * zoom / w;
        pen.setDashPattern({std::max(on, 1.0), std::max(off, 1.0)});
    }
    return pen;
}

// The device pixels [first, end) whose centres lie on the laid-out pixels [from, to) of a
// picture zoomed by zoom from origin.
std::pair<int, int> devicePixels(double origin, double zoom, double from, double to) {
    return {static_cast<int>(std::ceil(origin + from * zoom - 0.5)),
            static_cast<int>(std::ceil(origin + to * zoom - 0.5))};
}

// The laid-out pixels [first, end) from a - ext to b + ext (a <= b): those whose centres lie
// past the first and up to the last, as a painter fills them at the laid-out size.
std::pair<double, double> laidOutPixels(double a, double b, double ext) {
    // A position that lands on a pixel's edge stays there, whatever the rounding of the zoom.
    constexpr double kEdge = 1e-6;
    return {std::floor(a - ext - 0.5 + kEdge) + 1, std::floor(b + ext - 0.5 + kEdge) + 1};
}

// A solid line across or down, on the laid-out pixels it covers at the laid-out size (its
// square ends half its width past its end points), each of them drawn as the device pixels
// that stand for it.
void paintGridLine(QPainter &p, const Primitive &q, const DeviceMapping &m, double x1, double y1, double x2,
                   double y2) {
    const double z = m.zoom();
    const QPointF o = m.origin();
    const double half = std::max<int>(1, q.width) / 2.0;
    const bool across = y1 == y2;
    // Laid-out coordinates: along the line and across it.
    double a1 = ((across ? x1 : y1) - (across ? o.x() : o.y())) / z;
    double a2 = ((across ? x2 : y2) - (across ? o.x() : o.y())) / z;
    if (a2 < a1) std::swap(a1, a2);
    const double c = ((across ? y1 : x1) - (across ? o.y() : o.x())) / z;
    const auto [along0, along1] = laidOutPixels(a1, a2, half);
    const auto [side0, side1] = laidOutPixels(c, c, half);
    const auto [l0, l1] = devicePixels(across ? o.x() : o.y(), z, along0, along1);
    const auto [s0, s1] = devicePixels(across ? o.y() : o.x(), z, side0, side1);
    if (l1 <= l0 || s1 <= s0) return;
    p.fillRect(across ? QRect(l0, s0, l1 - l0, s1 - s0) : QRect(s0, l0, s1 - s0, l1 - l0), qcolor(q.color));
}

// Fills an area by the pattern: solid, or hatched with lines 8 laid-out pixels apart rising
// to the right ("/") or falling to the right ("\"). The hatching is drawn as lines, so it
// keeps its spacing on every device.
void fillArea(QPainter &p, const QPainterPath &area, FillPattern fill, Rgb color, double zoom) {
    if (fill == FillPattern::Transparent || area.isEmpty()) return;
    if (fill == FillPattern::Solid) {
        p.fillPath(area, qcolor(color));
        return;
    }
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    QPen pen(qcolor(color));
    pen.setCosmetic(true);
    pen.setWidthF(std::max(1.0, std::round(zoom)));
    p.setPen(pen);
    const QRectF r = area.boundingRect();
    const double step = 8 * zoom, h = r.height();
    const bool rising = fill == FillPattern::UpwardDiagonal;
    // Lines at 45 degrees, anchored to the device grid so neighbouring areas line up.
    const double first = std::floor((r.left() - h) / step) * step;
    for (double x = first; x <= r.right(); x += step) {
        if (rising) p.drawLine(QPointF(x, r.bottom()), QPointF(x + h, r.top()));
        else p.drawLine(QPointF(x, r.top()), QPointF(x + h, r.bottom()));
    }
    p.restore();
}

QFont makeFont(const Primitive &q, const QPaintDevice *device, double zoom) {
    QFont f(renderedFontFamily(q.fontName.empty() ? std::string("MS Sans Serif") : q.fontName));
    // A point is 96/72 laid-out pixels; the device shows zoom device pixels for each.
    const double pixels = std::max(0.5, static_cast<double>(q.fontSize > 0 ? q.fontSize : 8.25)) * 96.0 / 72.0 * zoom;
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    f.setPointSizeF(pixels * 72.0 / dpi);
    f.setBold(q.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Where a text step stands on the device: its x placed by the alignment, its top edge at y,
// as wide as the text and as high as the font.
QRectF textBox(const Primitive &q, double x, double y, const QFont &f, const QPaintDevice *device) {
    const QFontMetricsF fm = device ? QFontMetricsF(f, device) : QFontMetricsF(f);
    const double w = fm.horizontalAdvance(QString::fromStdString(q.text));
    if (q.align != TextAlign::Left) x -= q.align == TextAlign::Centre ? w / 2 : w;
    return QRectF(x, y, w, fm.height());
}

// Angles in degrees for Qt, counter-clockwise from 3 o'clock as seen: the start in [0, 360)
// and the span counter-clockwise to the end, 0 when the two are equal.
void arcAngles(double start, double end, double &startDeg, double &spanDeg) {
    const double full = 2 * std::numbers::pi;
    double s = std::fmod(start, full), e = std::fmod(end, full);
    if (s < 0) s += full;
    if (e < 0) e += full;
    double span = e - s;
    if (span < 0) span += full;
    startDeg = s * 180.0 / std::numbers::pi;
    spanDeg = span * 180.0 / std::numbers::pi;
}

}  // namespace

DeviceMapping::DeviceMapping(double left, double top, double width, double height, const QRectF &target, double zoom)
    : left_(left), top_(top), ox_(target.x()), oy_(target.y()), zoom_(zoom > 0 && finite(zoom) ? zoom : 1.0) {
    valid_ = width != 0 && height != 0 && finite(width) && finite(height) && finite(left) && finite(top) &&
             target.width() > 0 && target.height() > 0;
    if (valid_) {
        sx_ = target.width() / width;
        sy_ = target.height() / height;
    }
}

void paintPrimitive(QPainter &p, const Primitive &q, const DeviceMapping &m) {
    if (!m.valid()) return;
    const double x1 = m.x(q.x1), y1 = m.y(q.y1), x2 = m.x(q.x2), y2 = m.y(q.y2);
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (q.kind) {
    case Primitive::Line:
        if (m.keepsToLaidOutPixels() && q.style == LineStyle::Solid && (x1 == x2 || y1 == y2)) {
            paintGridLine(p, q, m, x1, y1, x2, y2);
            break;
        }
        p.setPen(makePen(q, m.zoom()));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        break;
    case Primitive::Box: {
        // A filled box covers its corners, so even a thin one shows.
        QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        if (r.width() < 1) r.setWidth(1);
        if (r.height() < 1) r.setHeight(1);
        p.fillRect(r, qcolor(q.color));
        break;
    }
    case Primitive::Outline: {
        const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        QPainterPath area;
        area.addRect(r);
        fillArea(p, area, q.fill, q.fillColor, m.zoom());
        p.setPen(makePen(q, m.zoom()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    }
    case Primitive::Ellipse:
    case Primitive::Arc:
    case Primitive::Wedge: {
        const double rx = std::fabs(static_cast<double>(q.radius) * m.unitsX());
        const double ry = rx * std::fabs(static_cast<double>(q.aspect));
        if (!finite(rx) || !finite(ry)) break;
        const QRectF r(x1 - rx, y1 - ry, 2 * rx, 2 * ry);
        const QPen pen = makePen(q, m.zoom());
        p.setBrush(Qt::NoBrush);
        if (q.kind == Primitive::Ellipse) {
            QPainterPath area;
            area.addEllipse(r);
            fillArea(p, area, q.fill, q.fillColor, m.zoom());
            p.setPen(pen);
            p.drawEllipse(r);
            break;
        }
        double startDeg = 0, spanDeg = 0;
        arcAngles(q.start, q.end, startDeg, spanDeg);
        const int a = static_cast<int>(std::lround(startDeg * 16)), s = static_cast<int>(std::lround(spanDeg * 16));
        if (q.kind == Primitive::Arc) {
            p.setPen(pen);
            if (s > 0) p.drawArc(r, a, s);
        } else if (s > 0) {
            QPainterPath area(QPointF(x1, y1));
            area.arcTo(r, startDeg, spanDeg);
            area.closeSubpath();
            fillArea(p, area, q.fill, q.fillColor, m.zoom());
            p.setPen(pen);
            p.drawPie(r, a, s);
        } else {
            p.setPen(pen);
            // A wedge without an angle is its one radius.
            const double t = q.start;
            p.drawLine(QPointF(x1, y1), QPointF(x1 + rx * std::cos(t), y1 - ry * std::sin(t)));
        }
        break;
    }
    case Primitive::Text: {
        if (q.text.empty()) break;
        const QFont f = makeFont(q, p.device(), m.zoom());
        p.setFont(f);
        p.setPen(qcolor(q.color));
        const QRectF r = textBox(q, x1, y1, f, p.device());
        p.drawText(QPointF(r.left(), r.top() + QFontMetricsF(f, p.device()).ascent()), QString::fromStdString(q.text));
        break;
    }
    }
}

QRectF textBounds(const Primitive &q, const DeviceMapping &m, const QPaintDevice *device) {
    if (q.kind != Primitive::Text || q.text.empty() || !m.valid()) return {};
    const double x1 = m.x(q.x1), y1 = m.y(q.y1);
    if (!finite(x1) || !finite(y1)) return {};
    return textBox(q, x1, y1, makeFont(q, device, m.zoom()), device);
}

}  // namespace calyx
