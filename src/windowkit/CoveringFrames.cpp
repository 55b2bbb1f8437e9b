#include "windowkit/CoveringFrames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace calyx {

namespace {

// The widest strip of a control that a frame may hide without covering it.
constexpr int kSliver = 2;

const QEvent::Type kLookAgain = static_cast<QEvent::Type>(QEvent::registerEventType());

// A frame that hides what lies under it: a group box (the window kit fills its background),
// or a plain bordered QFrame that fills its own.
bool isCoveringFrame(const QWidget *w) {
    if (qobject_cast<const QGroupBox *>(w)) return true;
    if (w->metaObject() != &QFrame::staticMetaObject) return false;
    const auto *f = static_cast<const QFrame *>(w);
    return f->autoFillBackground() && f->frameShape() != QFrame::NoFrame;
}

// A widget that only holds controls: where a frame covers part of it, its controls are judged
// one by one.
bool holdsControls(const QWidget *w) {
    const QMetaObject *m = w->metaObject();
    return qobject_cast<const QGroupBox *>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w);
}

// Where a group box's title stands, in pixels of its window; empty without a title.
QRect titleInWindow(const QGroupBox *box, const QWidget *window) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect r = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    return r.translated(box->mapTo(window, QPoint(0, 0)));
}

// The part of a widget its ancestors let show, in pixels of its window.
QRect seenInWindow(const QWidget *w, const QWidget *window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

bool isOrIsInside(const QWidget *w, const QWidget *ancestor) { return w == ancestor || ancestor->isAncestorOf(w); }

template <typename T>
void addOnce(std::vector<QPointer<T>> &list, T *item) {
    for (const QPointer<T> &p : list)
        if (p == item) return;
    list.push_back(item);
}

}  // namespace

CoveringFrames::CoveringFrames(QObject *parent) : QObject(parent) { setObjectName("CoveringFrames"); }

CoveringFrames::~CoveringFrames() = default;

CoveringFrames::Covered *CoveringFrames::coveredEntry(const QWidget *w) {
    for (Covered &c : covered_)
        if (c.widget == w) return &c;
    return nullptr;
}

// Whether the window shows w as far as its own show and hide calls go, up to (not including)
// `upTo`: a control hidden only because a frame covers it counts as shown.
bool CoveringFrames::shownByItsWindow(const QWidget *w, const QWidget *upTo) {
    for (const QWidget *p = w; p && p != upTo; p = p->parentWidget()) {
        if (p->isWindow()) break;
        const Covered *c = coveredEntry(p);
        if (c ? !c->shown : p->isHidden()) return false;
    }
    return true;
}

void CoveringFrames::setShown(QWidget *w, bool shown) {
    if (!w) return;
    QWidget *outer = changing_;
    changing_ = w;
    w->setVisible(shown);
    changing_ = outer;
}

// A control no frame covers any more comes back as its window last asked.
void CoveringFrames::uncover(const Covered &c) {
    if (!c.shown || !c.widget) return;
    setShown(c.widget, true);
    if (c.widget) c.widget->setAttribute(Qt::WA_WState_ExplicitShowHide, c.explicitShowHide);
}

bool CoveringFrames::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        break;
    default:
        return false;
    }
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return false;
    // What this object's own showing and hiding sends is no news.
    if (changing_ && isOrIsInside(w, changing_)) return false;

    if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        Covered *c = coveredEntry(w);
        if (!c) return false;
        // The window shows or hides a covered control itself: that is what the control gets
        // when the frame goes. While the frame is up, one shown again is hidden again at once.
        c->shown = type == QEvent::ShowToParent;
        c->explicitShowHide = true;
        if (c->shown) {
            setShown(w, false);
            w->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            updateLater(w->window());
        }
        return false;
    }
    if (w->isWindow()) {
        if (type == QEvent::Show && !event->spontaneous()) updateLater(w);
        return false;
    }
    QWidget *window = w->window();
    if (!window->isVisible()) return false;
    if (isCoveringFrame(w)) {
        if (type == QEvent::Show) frameShown(w, window);
        if (type == QEvent::Hide) frameGone(w, window);
        updateLater(window);
        return false;
    }
    // Another control shown, hidden, moved or raised: it may now lie under a frame, or no
    // longer.
    for (const QPointer<QWidget> &f : framed_)
        if (f == window) {
            updateLater(window);
            break;
        }
    return false;
}

void CoveringFrames::frameShown(QWidget *frame, QWidget *window) {
    addOnce(framed_, window);
    QWidget *focus = window->focusWidget();
    if (focus && isOrIsInside(focus, frame)) focus = nullptr;
    for (FrameFocus &f : frameFocus_)
        if (f.frame == frame) {
            f.before = focus;
            return;
        }
    frameFocus_.push_back({frame, focus});
}

// At once as a frame goes: what it covered comes back, and the focus, if it was in the frame,
// goes back to the control that had it before the frame came (else Qt moves it on to the next
// control shown).
void CoveringFrames::frameGone(QWidget *frame, QWidget *window) {
    const auto under = std::stable_partition(covered_.begin(), covered_.end(),
                                             [frame](const Covered &c) { return c.frame != frame; });
    const std::vector<Covered> back(under, covered_.end());
    covered_.erase(under, covered_.end());
    for (const Covered &c : back) uncover(c);
    QPointer<QWidget> before;
    for (auto it = frameFocus_.begin(); it != frameFocus_.end();) {
        if (it->frame == frame || !it->frame) {
            if (it->frame == frame) before = it->before;
            it = frameFocus_.erase(it);
        } else {
            ++it;
        }
    }
    QWidget *focus = window->focusWidget();
    if (!focus || !isOrIsInside(focus, frame)) return;
    if (before && before->window() == window && before->isVisible() && before->isEnabled() &&
        before->focusPolicy() != Qt::NoFocus)
        before->setFocus(Qt::OtherFocusReason);
}

void CoveringFrames::customEvent(QEvent *event) {
    if (event->type() != kLookAgain) return;
    if (updating_) return;
    const std::vector<QPointer<QWidget>> windows = std::move(later_);
    later_.clear();
    updating_ = true;
    for (const QPointer<QWidget> &w : windows)
        if (w && w->isVisible()) update(w);
    updating_ = false;
    // Windows that changed meanwhile (a handler the focus change ran) are looked at again.
    if (!later_.empty()) QCoreApplication::postEvent(this, new QEvent(kLookAgain), Qt::HighEventPriority);
}

// Once the handler that changed the window is over, and before anything else the event loop
// does: a window's handler may show a frame, then place and raise it.
void CoveringFrames::updateLater(QWidget *window) {
    if (!window) return;
    const bool posted = !later_.empty();
    addOnce(later_, window);
    if (!posted && !updating_) QCoreApplication::postEvent(this, new QEvent(kLookAgain), Qt::HighEventPriority);
}

void CoveringFrames::update(QWidget *window) {
    covered_.erase(std::remove_if(covered_.begin(), covered_.end(),
                                  [](const Covered &c) { return !c.widget || !c.window; }),
                   covered_.end());
    framed_.erase(std::remove_if(framed_.begin(), framed_.end(), [](const QPointer<QWidget> &w) { return !w; }),
                  framed_.end());

    // The window's controls as they are painted, back to front, as far as the window shows them.
    std::vector<QWidget *> painted;
    const auto collect = [&](const auto &self, QWidget *parent) -> void {
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || !shownByItsWindow(w, parent)) continue;
            painted.push_back(w);
            self(self, w);
        }
    };
    collect(collect, window);

    // What each frame covers, the frame painted last first: a frame that a later one covers
    // covers nothing itself.
    std::map<QWidget *, QWidget *> cover;  // covered control -> the frame over it
    const auto insideCovered = [&](const QWidget *w) {
        for (const QWidget *p = w; p && p != window; p = p->parentWidget())
            if (cover.count(const_cast<QWidget *>(p))) return true;
        return false;
    };
    for (auto it = painted.rbegin(); it != painted.rend(); ++it) {
        QWidget *frame = *it;
        if (!isCoveringFrame(frame) || insideCovered(frame)) continue;
        addOnce(framed_, window);
        const QRect area = seenInWindow(frame, window);
        if (area.isEmpty()) continue;
        const auto judge = [&](const auto &self, QWidget *c) -> void {
            if (cover.count(c)) return;
            const QRect seen = seenInWindow(c, window);
            const QRect over = seen & area;
            if (over.isEmpty()) return;
            // Edges that meet a pixel or two apart, where twips round to pixels, are no cover.
            if (over != seen && (over.width() <= kSliver || over.height() <= kSliver)) return;
            if (over == seen) {
                cover[c] = frame;
                return;
            }
            // Covered in part: a container's controls, and the controls on a ground that holds
            // the whole frame, are judged one by one; any other control goes, and so does a
            // frame whose title the frame over it cuts.
            const auto *box = qobject_cast<const QGroupBox *>(c);
            const QRect title = box ? titleInWindow(box, window) & seen : QRect();
            const QRect titleOver = title & area;
            const bool titleCut = !titleOver.isEmpty() && titleOver != title && titleOver.width() > kSliver &&
                                  titleOver.height() > kSliver;
            if (!titleCut && (seen.contains(area) || holdsControls(c))) {
                for (QObject *o : c->children()) {
                    auto *child = qobject_cast<QWidget *>(o);
                    if (child && !child->isWindow() && shownByItsWindow(child, c)) self(self, child);
                }
                return;
            }
            cover[c] = frame;
        };
        // Painted under the frame: what comes before it, and before each of its ancestors,
        // among their siblings.
        for (QWidget *branch = frame; branch != window; branch = branch->parentWidget()) {
            QWidget *parent = branch->parentWidget();
            for (QObject *o : parent->children()) {
                if (o == branch) break;
                auto *c = qobject_cast<QWidget *>(o);
                if (c && !c->isWindow() && shownByItsWindow(c, parent)) judge(judge, c);
            }
        }
    }
    // A control inside a covered one goes with it.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> toCover;
    for (const auto &[c, frame] : cover)
        if (!insideCovered(c->parentWidget())) toCover.emplace_back(c, frame);

    // The controls no frame covers any more come back.
    const auto free = std::stable_partition(covered_.begin(), covered_.end(), [&](Covered &c) {
        if (c.window != window) return true;
        const auto still = std::find_if(toCover.begin(), toCover.end(), [&](const auto &p) { return p.first == c.widget; });
        if (still == toCover.end()) return false;
        c.frame = still->second;
        return true;
    });
    const std::vector<Covered> back(free, covered_.end());
    covered_.erase(free, covered_.end());
    for (const Covered &c : back) uncover(c);

    // The focus leaves a control about to be covered, for the first control of the frame over
    // it that takes the keyboard, or else the frame itself.
    const auto coveredNow = [&](const QWidget *w) {
        for (const auto &[c, frame] : toCover)
            if (c && isOrIsInside(w, c)) return true;
        return false;
    };
    const auto firstControl = [&](const QWidget *inside) -> QWidget * {
        for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            if ((!inside || inside->isAncestorOf(w)) && w->window() == window && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && shownByItsWindow(w, window) && !coveredNow(w))
                return w;
        return nullptr;
    };
    if (QWidget *focus = window->focusWidget()) {
        for (const auto &[c, frame] : toCover) {
            if (!c || !frame || !isOrIsInside(focus, c)) continue;
            QWidget *to = firstControl(frame);
            (to ? to : frame.data())->setFocus(Qt::OtherFocusReason);
            break;
        }
    }

    // Newly covered controls go; one its window showed again meanwhile goes again.
    for (const auto &[c, frame] : toCover) {
        if (!c) continue;
        if (coveredEntry(c)) {
            if (!c->isHidden()) {
                setShown(c, false);
                if (c) c->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            }
            continue;
        }
        covered_.push_back(Covered{c, window, frame, true, c->testAttribute(Qt::WA_WState_ExplicitShowHide)});
        setShown(c, false);
        // Cleared, so that the window's own hide of the hidden control still reports itself.
        if (c) c->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }

    // Never the focus on a hidden control, as when a frame went while its window was not the
    // active one.
    QWidget *focus = window->focusWidget();
    if (focus && focus != window && !focus->isVisible())
        if (QWidget *to = firstControl(nullptr)) to->setFocus(Qt::OtherFocusReason);
}

}  // namespace calyx
