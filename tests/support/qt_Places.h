#pragma once
// Where a window's controls stand and what they hold, for checks that nothing moves or changes
// while the window works, and whether a label shows all of its text.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegion>
#include <QWidget>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace calyx::test {

// A control's name in a test's messages: its object name, else its class.
inline std::string controlName(const QWidget *w) {
    if (!w) return "nothing";
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// The part of a control its ancestors let show, in pixels of its window.
inline QRect seenInWindow(const QWidget *w) {
    const QWidget *window = w->window();
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

// Whether a control is in sight: shown, with some of it left by its own mask and those of its
// ancestors (a widget shows only the part its mask holds; one masked out whole shows nothing and
// takes no click, as a push button under a frame is).
inline bool inSight(const QWidget *w) {
    if (!w || !w->isVisible()) return false;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (!p->mask().isEmpty() && (p->mask() & p->rect()).isEmpty()) return false;
        if (p->isWindow()) break;
    }
    return true;
}

// The part of a widget the window shows, in pixels of the window: the part its ancestors let
// show, less what its own mask leaves out.
inline QRegion drawnInWindow(const QWidget *w) {
    QRegion r(seenInWindow(w));
    if (!w->mask().isEmpty()) r &= w->mask().translated(w->mapTo(w->window(), QPoint(0, 0)));
    return r;
}

// What each control of a window shows and holds, by name: whether it is shown, its text, its
// check, its position, its choice or its row. `leaveOut` and what it holds are not listed.
inline std::map<std::string, std::string> controlStates(const QWidget *window, const QWidget *leaveOut = nullptr) {
    std::map<std::string, std::string> state;
    int unnamed = 0;
    for (const QWidget *x : window->findChildren<QWidget *>()) {
        if (x->window() != window || (leaveOut && (x == leaveOut || leaveOut->isAncestorOf(x)))) continue;
        std::string value = x->isVisible() ? "shown" : "hidden";
        if (auto *l = qobject_cast<const QLabel *>(x)) value += " \"" + l->text().toStdString() + "\"";
        if (auto *e = qobject_cast<const QLineEdit *>(x)) value += " \"" + e->text().toStdString() + "\"";
        if (auto *b = qobject_cast<const QAbstractButton *>(x)) value += b->isChecked() ? " checked" : "";
        if (auto *s = qobject_cast<const QAbstractSlider *>(x)) value += " at " + std::to_string(s->value());
        if (auto *c = qobject_cast<const QComboBox *>(x)) value += " choice " + std::to_string(c->currentIndex());
        if (auto *l = qobject_cast<const QListWidget *>(x)) value += " row " + std::to_string(l->currentRow());
        state[x->objectName().isEmpty() ? controlName(x) + "#" + std::to_string(unnamed++) : controlName(x)] = value;
    }
    return state;
}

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
