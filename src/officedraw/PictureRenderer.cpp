/*
 * Paints recorded drawings, stretched over a pixel rectangle, onto whatever a QPainter is open on.
 * paintView is the centre: it fills the background, derives one zoom from the target width, paints
 * the view's own primitives, then its visible children, and hands that same zoom to each step. A
 * child gets its rectangle from childRect and goes back through paintDrawing with its own scale.
 * printView and renderView only supply a painter and a target for paintView, while placedTexts
 * uses the same mapping to report where texts land.
 */
#include "officedraw/PictureRenderer.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "core/DataFile.h"
#include "platform/PrimitivePainter.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The map from a picture's scale to a pixel rectangle.
struct Mapping {
    double ox, oy, sx, sy;
    // A scale of left 0 and width 200 over a target 400 pixels wide gives sx 2, so 50 lands 100
    // pixels right of the target's edge. A negative scale height gives a negative sy, which turns
    // the y axis over.
    Mapping(const PictureScale &s, const QRectF &r)
        : ox(r.x()), oy(r.y()), sx(r.width() / s.width), sy(r.height() / s.height), left(s.left), top(s.top) {}
    double left, top;
    double x(double v) const { return ox + (v - left) * sx; }
    double y(double v) const { return oy + (v - top) * sy; }
};

// A screen or an image, where a drawing is made of pixels (paper is not).
bool onPixels(const QPainter &p) {
    const QPaintDevice *device = p.device();
    if (!device) return false;
    const int type = device->devType();
    return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

}  // namespace

// The result is cached even when the name is empty or the file fails to load, so a missing bitmap
// is looked up once. The reference points into the hash, so use it before the next call, which may
// insert and move entries.
const QImage &BitmapStore::image(const std::string &name) {
    const QString key = QString::fromStdString(name);
    auto it = cache_.find(key);
    if (it != cache_.end()) return *it;
    QImage img;
    if (!name.empty()) {
        if (auto path = findFile(folder_, name)) {
            img.load(QString::fromStdString(*path));
            if (!img.isNull()) {
                // The fixed 32-bit format lets the loop below read each row as QRgb and gives
                // every pixel an alpha byte to clear.
                img = img.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < img.height(); ++y) {
                    auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
                    for (int x = 0; x < img.width(); ++x)
                        if ((row[x] & 0xFFFFFF) == 0xFF00FF) row[x] = 0;
                }
            }
        }
    }
    return *cache_.insert(key, img);
}

// There are 1440 twips to the inch, so 15 twips make one pixel: 4800 twips give 320.
double layoutPixels(int twips) { return twips * 96.0 / 1440.0; }

// Only the width counts. A view laid out 320 pixels wide and drawn at 640 has zoom 2; one without
// a positive width gets 1, which also avoids dividing by zero.
double viewZoom(const Picture &view, double widthPixels) {
    if (view.LayoutWidthTwips <= 0) return 1.0;
    return widthPixels / layoutPixels(view.LayoutWidthTwips);
}

void paintDrawing(QPainter &p, const Picture &picture, const QRectF &target, double zoom, size_t from) {
    const auto &prims = picture.drawing();
    if (from >= prims.size()) return;
    const PictureScale &s = picture.scale();
    DeviceMapping m(s.left, s.top, s.width, s.height, target, zoom);
    if (!m.valid()) return;
    if (picture.LinesMakeTexture && onPixels(p)) m.keepToLaidOutPixels();
    p.save();
    // Intersecting keeps the clip that paintChildren has already set, so a child cannot paint
    // outside its parent.
    p.setClipRect(target, Qt::IntersectClip);
    for (size_t i = from; i < prims.size(); ++i) paintPrimitive(p, prims[i], m);
    p.restore();
}

std::vector<PlacedText> placedTexts(const Picture &picture, const QRectF &target, double zoom) {
    std::vector<PlacedText> texts;
    const PictureScale &s = picture.scale();
    const DeviceMapping m(s.left, s.top, s.width, s.height, target, zoom);
    for (const Primitive &q : picture.drawing()) {
        const QRectF r = textBounds(q, m);
        if (!r.isNull()) texts.push_back({q.text, r});
    }
    for (const auto &child : picture.children()) {
        if (!child->Visible) continue;
        for (PlacedText &t : placedTexts(*child, childRect(picture, *child, target), zoom)) texts.push_back(std::move(t));
    }
    return texts;
}

// The absolute scales keep width and height positive when the parent's axis runs backwards; the
// position still uses the signed scale.
QRectF childRect(const Picture &parent, const Picture &child, const QRectF &target) {
    const Mapping m(parent.scale(), target);
    return QRectF(m.x(child.Left), m.y(child.Top), child.Width * std::fabs(m.sx), child.Height * std::fabs(m.sy));
}

void paintChild(QPainter &p, const Picture &child, const QRectF &rect, double zoom, BitmapStore *bitmaps) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    if (child.Opaque) p.fillRect(rect, qcolor(child.BackColor));
    if (bitmaps && !child.PictureFile.empty()) {
        const QImage &img = bitmaps->image(child.PictureFile);
        if (!img.isNull()) p.drawImage(rect, img);
    }
    paintDrawing(p, child, rect, zoom);
    if (child.BorderSingle) {
        p.save();
        QPen pen(Qt::black);
        // A cosmetic pen is measured in device pixels whatever the painter's transform, so the
        // zoom is applied by hand: 2.4 gives a width of 2, and 0.3 still gives 1.
        pen.setCosmetic(true);
        pen.setWidthF(std::max(1.0, std::round(zoom)));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.restore();
    }
}

void paintChildren(QPainter &p, const Picture &picture, const QRectF &target, double zoom, BitmapStore *bitmaps) {
    p.save();
    p.setClipRect(target, Qt::IntersectClip);
    for (const auto &c : picture.children()) {
        if (!c->Visible) continue;
        paintChild(p, *c, childRect(picture, *c, target), zoom, bitmaps);
    }
    p.restore();
}

void paintView(QPainter &p, const Picture &view, const QRectF &target, BitmapStore *bitmaps) {
    p.fillRect(target, qcolor(view.BackColor));
    const double zoom = viewZoom(view, target.width());
    paintDrawing(p, view, target, zoom);
    paintChildren(p, view, target, zoom, bitmaps);
}

void printView(Printer &printer, const Picture &view, double x, double y, double width, double height,
               BitmapStore *bitmaps) {
    printer.paintDrawing(x, y, width, height, [&view, bitmaps](QPainter &p, const QRectF &target) {
        paintView(p, view, target, bitmaps);
    });
}

// A new QImage holds uninitialised pixels; the background fill in paintView covers all of them.
QImage renderView(const Picture &view, QSize size, BitmapStore *bitmaps) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    paintView(p, view, QRectF(0, 0, size.width(), size.height()), bitmaps);
    return img;
}

}  // namespace calyx
