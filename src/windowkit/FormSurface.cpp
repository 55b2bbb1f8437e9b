/*
 * Paints a picture on a window and reports where its texts stand, both from the same area and zoom
 * so the two agree. The picture is held by reference and must outlive the surface.
 */
#include "windowkit/FormSurface.h"

#include <QPainter>
#include <QWidget>

#include "officedraw/Picture.h"
#include "platform/Twips.h"

namespace calyx {

FormSurface::FormSurface(const Picture &picture, QWidget *window, double widthTwips, double heightTwips)
    : QObject(window), picture_(picture), window_(window), widthTwips_(widthTwips), heightTwips_(heightTwips) {
    setObjectName("FormSurface");
}

QRectF FormSurface::area() const {
    // Both sizes must be positive; 8200 by 0 falls back to the whole window.
    if (widthTwips_ > 0 && heightTwips_ > 0)
        return QRectF(0, 0, twipsToPixels(widthTwips_), twipsToPixels(heightTwips_));
    return QRectF(window_->rect());
}

void FormSurface::paint(QPainter &p) const {
    const QRectF all = area();
    paintDrawing(p, picture_, all, viewZoom(picture_, all.width()));
}

std::vector<PlacedText> FormSurface::placedTexts() const {
    const QRectF all = area();
    return calyx::placedTexts(picture_, all, viewZoom(picture_, all.width()));
}

}  // namespace calyx
