#pragma once
// A picture area on the screen: shows one recorded view stretched over the widget. The
// view's own drawing is kept in a backing image that grows with what is drawn and starts
// afresh when the view is cleared, resized or rescaled; the child pictures are painted over
// it at every paint.

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>

#include "officedraw/Picture.h"
#include "officedraw/PictureRenderer.h"

namespace calyx {

class DrawingCanvas : public QWidget {
    Q_OBJECT
public:
    DrawingCanvas(const Picture &view, BitmapStore *bitmaps, QWidget *parent = nullptr);

    const Picture &view() const { return view_; }
    // The laid-out size in pixels at the screen's logical resolution.
    QSize sizeHint() const override;
    // A point of the widget in the view's own units (for drops, clicks and read-outs), and a
    // point in view units as a point of the widget (to place a label over the view).
    QPointF toViewUnits(QPointF widgetPoint) const;
    QPointF toPixels(QPointF viewPoint) const;

    // Called with the pointer's position in view units while it moves over the canvas. When
    // unset, the move goes on to the canvas's parent.
    std::function<void(QPointF)> onMouseMove;
    // The widget as the screen shows it, rendered offscreen.
    QImage renderImage() const;
    // The texts the canvas shows, in pixels of the widget.
    std::vector<PlacedText> placedTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void bringBackingUpToDate();

    const Picture &view_;
    BitmapStore *bitmaps_;
    QImage backing_;
    uint64_t backingClears_ = ~uint64_t{0};
    size_t backingCount_ = 0;
    PictureScale backingScale_;
};

}  // namespace calyx
