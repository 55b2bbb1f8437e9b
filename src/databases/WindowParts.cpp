#include "databases/WindowParts.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "officedraw/Picture.h"

namespace calyx {

void colourLabel(QLabel *label, Rgb text, Rgb back) {
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(back.r, back.g, back.b));
    p.setColor(QPalette::WindowText, QColor(text.r, text.g, text.b));
    label->setPalette(p);
}

void noteStyle(QLabel *label, bool bold) {
    label->setFrameShape(QFrame::Box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(3);
    colourLabel(label, Rgb{255, 255, 0}, Rgb{0, 0, 0});
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
}

void drawLines(Picture &picture, const std::vector<GraphLine> &lines) {
    for (const GraphLine &l : lines) {
        picture.DrawWidth = l.width;
        picture.DrawStyle = l.style;
        picture.line(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.x2),
                     static_cast<float>(l.y2), l.color);
    }
    picture.DrawWidth = 1;
    picture.DrawStyle = LineStyle::Solid;
}

void setTextSurface(Picture &surface, double w, double h, const std::string &font, float size, bool bold) {
    surface.setScale(0, 0, w, h);
    surface.LayoutWidthTwips = static_cast<int>(w);
    surface.LayoutHeightTwips = static_cast<int>(h);
    surface.Opaque = false;
    surface.FontName = font;
    surface.FontSize = size;
    surface.FontBold = bold;
    surface.ForeColor = Rgb{0, 0, 0};
    surface.Cls();
}

void printTexts(Picture &surface, const std::vector<AxisText> &texts) {
    for (const AxisText &t : texts) surface.text(static_cast<float>(t.x), static_cast<float>(t.y), t.text);
}

}  // namespace calyx
