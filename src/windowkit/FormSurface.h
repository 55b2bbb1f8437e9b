#pragma once
// The texts and marks a window prints on its own surface, under its controls (a graph's scale
// beside its picture, a title). The window paints it from its paintEvent; anything that looks
// at the window finds it among the window's children, to learn where those texts stand.
//
//     surface_ = new FormSurface(drawing_, this, 8200, 5625);   // in the constructor
//     QPainter p(this); surface_->paint(p);                     // in paintEvent

#include <QObject>
#include <QRectF>
#include <vector>

#include "officedraw/PictureRenderer.h"

class QPainter;
class QWidget;

namespace calyx {

class Picture;

class FormSurface : public QObject {
    Q_OBJECT
public:
    // The picture is painted over widthTwips x heightTwips from the window's top-left corner,
    // or over the whole window when a size is 0.
    FormSurface(const Picture &picture, QWidget *window, double widthTwips = 0, double heightTwips = 0);

    // The area the picture covers, in pixels of the window.
    QRectF area() const;
    void paint(QPainter &p) const;
    // The texts printed on the surface, in pixels of the window.
    std::vector<PlacedText> placedTexts() const;

private:
    const Picture &picture_;
    QWidget *window_;
    double widthTwips_, heightTwips_;
};

}  // namespace calyx
