/*
 * Paints a recorded view onto a widget and converts points between widget pixels and view units. A
 * paint first has bringBackingUpToDate() add newly recorded primitives to the backing image, then
 * stretches that image over the widget and puts the child pictures on top. The clear count, scale
 * and primitive count kept beside the image tell how much of the recording it already holds.
 * renderImage() and placedTexts() work from the view itself and need no earlier paint.
 */
#include "officedraw/DrawingCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace calyx {

DrawingCanvas::DrawingCanvas(const Picture &view, BitmapStore *bitmaps, QWidget *parent)
    : QWidget(parent), view_(view), bitmaps_(bitmaps) {
    setObjectName(QString::fromStdString(view.name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QSize DrawingCanvas::sizeHint() const {
    // Twips to pixels at the logical resolution of the screen.
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    return QSize(static_cast<int>(std::lround(view_.LayoutWidthTwips * dpiX / 1440.0)),
                 static_cast<int>(std::lround(view_.LayoutHeightTwips * dpiY / 1440.0)));
}

QPointF DrawingCanvas::toViewUnits(QPointF pt) const {
    const PictureScale &s = view_.scale();
    // The size is raised to at least 1, so a widget without width or height is not passed on as
    // zero pixels.
    return QPointF(s.unitsX(pt.x(), std::max(1, width())), s.unitsY(pt.y(), std::max(1, height())));
}

QPointF DrawingCanvas::toPixels(QPointF pt) const {
    const PictureScale &s = view_.scale();
    return QPointF(s.pixelsX(pt.x(), width()), s.pixelsY(pt.y(), height()));
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (!onMouseMove) {
        event->ignore();
        return;
    }
    onMouseMove(toViewUnits(event->position()));
}

void DrawingCanvas::bringBackingUpToDate() {
    // The image is kept in device pixels: a widget 200 wide at a ratio of 1.5 gets an image 300
    // wide.
    const qreal dpr = devicePixelRatioF();
    const QSize px(static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
    const auto &prims = view_.drawing();
    const bool fresh = backing_.size() != px || backingClears_ != view_.clearCount() ||
                       !(backingScale_ == view_.scale()) || backingCount_ > prims.size();
    if (fresh) {
        backing_ = QImage(px, QImage::Format_RGB32);
        backing_.fill(QColor(view_.BackColor.r, view_.BackColor.g, view_.BackColor.b));
        backingClears_ = view_.clearCount();
        backingScale_ = view_.scale();
        backingCount_ = 0;
    }
    // With 40 primitives painted and 45 recorded, only the last 5 are drawn.
    if (backingCount_ < prims.size()) {
        QPainter p(&backing_);
        paintDrawing(p, view_, QRectF(0, 0, px.width(), px.height()), viewZoom(view_, px.width()), backingCount_);
        backingCount_ = prims.size();
    }
}

void DrawingCanvas::paintEvent(QPaintEvent *) {
    if (!view_.Visible) {
        // The widget is declared opaque, so Qt erases nothing beforehand and the hidden view's
        // area has to be filled here.
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        return;
    }
    bringBackingUpToDate();
    QPainter p(this);
    p.drawImage(QRectF(rect()), backing_);
    paintChildren(p, view_, QRectF(rect()), viewZoom(view_, width()), bitmaps_);
}

QImage DrawingCanvas::renderImage() const {
    return renderView(view_, size(), bitmaps_);
}

std::vector<PlacedText> DrawingCanvas::placedTexts() const {
    if (!view_.Visible) return {};
    return calyx::placedTexts(view_, QRectF(rect()), viewZoom(view_, width()));
}

}  // namespace calyx
