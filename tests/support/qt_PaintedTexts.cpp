/*
 * Renders a widget onto a paint device that has no pixels and notes the text drawing calls. The
 * widget's painter asks the surface for its engine, the engine turns each text item into a
 * rectangle and a clip in device pixels, and the collected list goes back to the caller. The list
 * can then be checked for letters cut off at the sides.
 */
#include "support/qt_PaintedTexts.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTextItem>
#include <QWidget>
#include <climits>
#include <cmath>

namespace calyx::test {

// Looks at the left and right edges, not at the height. In a control 100 wide, letters ending at
// 100.4 pass and letters ending at 100.6 count as cut.
bool PaintedText::cutAcross(const QRectF &control) const {
    constexpr double slack = 0.5;
    QRectF room = control;
    // A null clip means unclipped; intersecting with it would leave no room at all.
    if (!clip.isNull()) room &= clip;
    return letters.left() < room.left() - slack || letters.right() > room.right() + slack;
}

namespace {

// A paint engine that keeps the texts and lets every other drawing go.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(AllFeatures) {}
    std::vector<PaintedText> texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }

    // The point given is the left end of the baseline, so the top lies one ascent above it:
    // baseline 20, ascent 12 and descent 4 span 8 to 24. The clip is in the painter's logical
    // coordinates and needs the same transform as the letters to be comparable.
    void drawTextItem(const QPointF &at, const QTextItem &item) override {
        const QPainter *p = painter();
        const QTransform toDevice = p->deviceTransform();
        const QRectF letters(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.push_back({item.text(), toDevice.mapRect(letters),
                         p->hasClipping() ? toDevice.mapRect(p->clipBoundingRect()) : QRectF()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
};

// A surface of the control's size at the screen's resolution, so that fonts measure as on
// the screen.
class TextSurface : public QPaintDevice {
public:
    explicit TextSurface(QSize size) : size_(size) {}
    QPaintEngine *paintEngine() const override { return &engine_; }
    std::vector<PaintedText> &texts() { return engine_.texts; }

protected:
    // The sizes in millimetres follow from the pixels and the resolution: 192 pixels at 96 dpi are
    // 50.8, rounded to 51. The pixel ratio is 1, so device pixels equal the control's own pixels.
    int metric(PaintDeviceMetric m) const override {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * 25.4 / dpi));
        case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * 25.4 / dpi));
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return static_cast<int>(std::lround(dpi));
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
    // Mutable because paintEngine() is const yet must hand out an engine that can be written to.
    mutable TextRecorder engine_;
};

}  // namespace

// The surface is local, so the list is moved out before it goes. Text in several lines or fonts
// can arrive as several entries.
std::vector<PaintedText> paintedTexts(QWidget *w) {
    TextSurface surface(w->size());
    w->render(&surface);
    return std::move(surface.texts());
}

}  // namespace calyx::test
