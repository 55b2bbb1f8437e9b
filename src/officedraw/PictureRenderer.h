#pragma once
// Turns recorded pictures into pixels with a QPainter: on the screen, into an image, or on
// a printer page. A picture is stretched over the target rectangle; line widths grow with
// the ratio of the target to the picture's laid-out size, so a magnified view stays solid.

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "officedraw/Picture.h"

class QPainter;

namespace calyx {

class Printer;

// The bitmaps of the program folder, read once each. A file that is missing or cannot be
// read gives a null image, which draws nothing. Pure magenta (255, 0, 255) is transparent.
class BitmapStore {
public:
    explicit BitmapStore(std::string folder) : folder_(std::move(folder)) {}
    const QImage &image(const std::string &name);

private:
    std::string folder_;
    QHash<QString, QImage> cache_;
};

// Device pixels of a picture's laid-out size at the screen's nominal 96 dots per inch.
double layoutPixels(int twips);

// Paints the picture's recorded drawing, primitives [from, end), into target.
void paintDrawing(QPainter &p, const Picture &picture, const QRectF &target, double zoom, size_t from = 0);
// Paints a child picture (back colour, bitmap, drawing, border) into its rectangle.
void paintChild(QPainter &p, const Picture &child, const QRectF &rect, double zoom, BitmapStore *bitmaps);
// Paints the visible children of a picture over target, in their order.
void paintChildren(QPainter &p, const Picture &picture, const QRectF &target, double zoom, BitmapStore *bitmaps);
// Where a child lies in pixels when its parent fills target.
QRectF childRect(const Picture &parent, const Picture &child, const QRectF &target);
// A whole view (back colour, drawing, children) over target: for a printed page or any
// other painter.
void paintView(QPainter &p, const Picture &view, const QRectF &target, BitmapStore *bitmaps);
// A whole view on the printer's current page, stretched over the rectangle at (x, y) of the
// given size in twips: the same painting as on the screen, at the paper's resolution.
void printView(Printer &printer, const Picture &view, double x, double y, double width, double height,
               BitmapStore *bitmaps = nullptr);
// A whole view at the given size in pixels.
QImage renderView(const Picture &view, QSize size, BitmapStore *bitmaps);
// Zoom of a view drawn at the given width: 1 at its laid-out size.
double viewZoom(const Picture &view, double widthPixels);

// A text of a drawing and the rectangle it covers where the drawing is painted.
struct PlacedText {
    std::string text;
    QRectF rect;
};
// The texts of a picture's drawing, and those of its visible children, as painted over target.
std::vector<PlacedText> placedTexts(const Picture &picture, const QRectF &target, double zoom);

}  // namespace calyx
