// Draws the main window's pictures for the shipped program folder: the status-bar icon and
// the two logo pictures. Neutral, invented marks. Run: calyx_shell_pictures <data folder>.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Each petal is drawn pointing up from the origin, and the painter is turned between petals; save
// and restore keep that shift and rotation from leaking into the caller's later drawing.
void drawPetals(QPainter &p, QPointF centre, double radius, const QColor &colour) {
    p.save();
    p.translate(centre);
    for (int i = 0; i < 5; ++i) {
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(radius * 0.45, -radius * 0.35, radius * 0.35, -radius, 0, -radius);
        petal.cubicTo(-radius * 0.35, -radius, -radius * 0.45, -radius * 0.35, 0, 0);
        p.fillPath(petal, colour);
        // Turns add up: five steps of 72 degrees make the full 360.
        p.rotate(72);
    }
    p.restore();
}

QImage icon() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Centre y is 17, not 16, because the top petal reaches y = 3 while the lowest tips stop near
    // 28.3, so the margins come out nearly even.
    drawPetals(p, QPointF(16, 17), 14, QColor(40, 110, 90));
    p.setBrush(QColor(240, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 17), 3.5, 3.5);
    return img;
}

QImage logo(int w, int h, const QString &word, const QString &line, const QColor &tone) {
    // This format has no alpha and the pixels start uninitialised, so the gradient must cover the
    // whole rectangle before anything else is drawn.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(235, 242, 240));
    g.setColorAt(1, QColor(200, 215, 210));
    p.fillRect(img.rect(), g);
    drawPetals(p, QPointF(h * 0.5, h * 0.52), h * 0.38, tone);
    QFont f("Liberation Serif");
    // Multiply before dividing: 188 * 38 / 100 gives 71 in integers, whereas 38 / 100 first would
    // give 0.
    f.setPixelSize(h * 38 / 100);
    f.setBold(true);
    p.setFont(f);
    p.setPen(tone.darker(140));
    // Text starts at x = h, clear of the flower, whose petals end by 0.88 h.
    p.drawText(QRectF(h * 1.0, h * 0.08, w - h * 1.05, h * 0.55), Qt::AlignLeft | Qt::AlignVCenter, word);
    QFont s("Liberation Sans");
    s.setPixelSize(h * 10 / 100);
    p.setFont(s);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(h * 1.0, h * 0.6, w - h * 1.08, h * 0.35), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               line);
    return img;
}

}  // namespace

int main(int argc, char **argv) {
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = icon().save(dir + "/TaskL.ico", "ICO");
    // The save stands left of && so it still runs after an earlier failure.
    ok = logo(376, 188, "Calyx", "Acoustical design for speech privacy", QColor(40, 110, 90))
             .save(dir + "/quorvane.jpg", "JPG", 92) && ok;
    ok = logo(507, 188, "Calyx", "Plan it quiet: model, mask, measure", QColor(70, 80, 140))
             .save(dir + "/KelvologoNew.jpg", "JPG", 92) && ok;
    return ok ? 0 : 1;
}
