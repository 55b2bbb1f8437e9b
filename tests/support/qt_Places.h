#pragma once
// Where a window's controls stand, for checks that nothing moves while the window works, and
// whether a label shows all of its text.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

namespace calyx::test {

// The window's size, then the place in the window and the size of each named control, once
// the layout has followed the last change.
inline std::vector<std::string> placesOf(QWidget *window, std::initializer_list<const char *> names) {
    QApplication::processEvents();
    auto size = [](const QWidget *w) { return std::to_string(w->width()) + "x" + std::to_string(w->height()); };
    std::vector<std::string> out{"window " + size(window)};
    for (const char *name : names) {
        const QWidget *c = window->findChild<QWidget *>(name);
        if (!c) {
            out.push_back(std::string(name) + " missing");
            continue;
        }
        const QPoint at = c->mapTo(window, QPoint(0, 0));
        out.push_back(std::string(name) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                      size(c));
    }
    return out;
}

// Whether a label is tall enough for all of its text at its width.
inline bool showsWholeText(const QLabel *label) {
    QLabel probe;
    probe.setTextFormat(label->textFormat());
    probe.setText(label->text());
    probe.setWordWrap(label->wordWrap());
    probe.setFont(label->font());
    probe.setFrameStyle(label->frameStyle());
    probe.setLineWidth(label->lineWidth());
    probe.setMargin(label->margin());
    probe.setIndent(label->indent());
    probe.setContentsMargins(label->contentsMargins());
    probe.setStyleSheet(label->styleSheet());
    const int needed = label->wordWrap() ? probe.heightForWidth(label->width()) : probe.sizeHint().height();
    return needed <= label->height();
}

}  // namespace calyx::test
