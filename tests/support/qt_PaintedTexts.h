#pragma once
// The texts a control paints, each with where its letters stand and the clip it was painted
// under, read from the painting itself: a check that a text shows whole looks at what reaches
// the screen, not at what the control says it shows.

#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

namespace calyx::test {

struct PaintedText {
    QString text;
    QRectF letters;  // across its advance, down its ascent and descent; in the control's pixels
    QRectF clip;     // the painter's clip then, in the control's pixels; null when unclipped
    // Whether part of the text lies outside its clip or outside the control (half a pixel of
    // rounding allowed).
    bool cutAcross(const QRectF &control) const;
};

// Paints the control (with its children) as the screen would and returns the texts in the
// order painted.
std::vector<PaintedText> paintedTexts(QWidget *w);

}  // namespace calyx::test
