#include "windowkit/CoveringFrames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "windowkit/Overlay.h"

namespace calyx {

namespace {

// The widest strip of a control that an overlay may take in without covering it.
constexpr int kSliver = 2;

const QEvent::Type kLookAgain = static_cast<QEvent::Type>(QEvent::registerEventType());

// A widget that only holds controls: where an overlay covers part of it, its controls are
// judged one by one.
bool holdsControls(const QWidget *w) {
    const QMetaObject *m = w->metaObject();
    return qobject_cast<const QGroupBox *>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w);
}

// The part of a widget its ancestors let show, in pixels of its window.
QRect seenInWindow(const QWidget *w, const QWidget *window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

bool isOrIsInside(const QWidget *w, const QWidget *ancestor) { return w == ancestor || ancestor->isAncestorOf(w); }

enum class Overlap { None, Edge, Part, Whole };

// How much of a control (the part of it seen) an overlay's area takes in. Edges that meet a pixel
// or two apart, where twips round to pixels, are no cover; a control that lies under it all but
// such an edge is covered whole.
Overlap overlapOf(const QRect &seen, const QRect &area) {
    const QRect over = seen & area;
    if (over.isEmpty()) return Overlap::None;
    if (over == seen) return Overlap::Whole;
    if (over.width() <= kSliver || over.height() <= kSliver) return Overlap::Edge;
    if (area.contains(seen.adjusted(kSliver, kSliver, -kSliver, -kSliver))) return Overlap::Whole;
    return Overlap::Part;
}

// The visible overlays inside parent, in the order they are painted (back to front).
void collectOverlays(QWidget *parent, QWidget *window, std::vector<QWidget *> &found) {
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w->isHidden()) continue;
        if (isOverlay(w) && !seenInWindow(w, window).isEmpty()) found.push_back(w);
        collectOverlays(w, window, found);
    }
}

// A control and everything inside it (windows of its own, such as a drop-down's list, left
// out), each before what it holds.
void collectControlTree(QWidget *w, std::vector<QWidget *> &found) {
    found.push_back(w);
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow()) collectControlTree(c, found);
}

// The focus policies of widgets and of the widgets they pass their focus on to.
std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> withFocusProxies(std::vector<QWidget *> all) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (QWidget *proxy = all[i]->focusProxy(); proxy && std::find(all.begin(), all.end(), proxy) == all.end())
            all.push_back(proxy);
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> policies;
    for (QWidget *w : all) policies.emplace_back(w, w->focusPolicy());
    return policies;
}

// A widget passes its focus policy on to its focus proxy: a proxy's own policy is put back after
// that of each widget that passes it on.
void restoreFocusPolicy(const std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> &policies, std::size_t i,
                        std::vector<bool> &done) {
    if (done[i]) return;
    done[i] = true;
    QWidget *w = policies[i].first;
    if (!w) return;
    for (std::size_t j = 0; j < policies.size(); ++j)
        if (!done[j] && policies[j].first && policies[j].first->focusProxy() == w) restoreFocusPolicy(policies, j, done);
    w->setFocusPolicy(policies[i].second);
}

// A mask that leaves nothing of a widget in sight or under the pointer (an empty region would
// mean no mask at all).
const QRegion kNowhere(-1, -1, 1, 1);

void setOwnMask(QWidget *w, const QRegion &mask) {
    if (mask.isEmpty()) w->clearMask();
    else w->setMask(mask);
}

// The text field of a control that takes the focus: a field, or the field of a spin box or an
// editable drop-down; null for anything else.
QLineEdit *fieldOf(QWidget *w) {
    if (auto *edit = qobject_cast<QLineEdit *>(w)) return edit;
    if (qobject_cast<QAbstractSpinBox *>(w)) return w->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (auto *box = qobject_cast<QComboBox *>(w)) return box->lineEdit();
    return nullptr;
}

bool isArrowKey(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right; }

// The buttons among which an arrow key moves an exclusive choice from button.
QList<QAbstractButton *> choiceGroupOf(QAbstractButton *button) {
    if (QButtonGroup *group = button->group()) return group->buttons();
    QList<QAbstractButton *> group;
    if (QWidget *parent = button->parentWidget())
        for (QAbstractButton *b : parent->findChildren<QAbstractButton *>())
            if (b->autoExclusive() && !b->group()) group.push_back(b);
    return group;
}

}  // namespace

CoveringFrames::CoveringFrames(QObject *parent) : QObject(parent) { setObjectName("CoveringFrames"); }

CoveringFrames::~CoveringFrames() = default;

bool CoveringFrames::covers(const QWidget *control) const { return outOfReach(control); }

bool coveredByFrame(const QWidget *control) {
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || !control) return false;
    const auto *frames =
        dynamic_cast<const CoveringFrames *>(app->findChild<QObject *>("CoveringFrames", Qt::FindDirectChildrenOnly));
    return frames && frames->covers(control);
}

// ---- watching ------------------------------------------------------------------------------------

bool CoveringFrames::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        if (auto *w = qobject_cast<QWidget *>(watched)) noteChange(w, event);
        return false;
    case QEvent::FocusIn:
        if (focusRedirected(watched)) return true;
        noteFocus(watched, event);
        return false;
    case QEvent::FocusOut:
        // A covered control the focus was put into never took it, and hears nothing of it going.
        if (redirecting_) return outOfReach(watched);
        if (auto *w = qobject_cast<QWidget *>(watched)) noteLost(w);
        return false;
    case QEvent::KeyPress:
        return outOfReach(watched) || arrowKeptInReach(watched, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return outOfReach(watched);
    case QEvent::Shortcut:
        return shortcutOutOfReach(watched);
    default:
        return false;
    }
}

void CoveringFrames::noteChange(QWidget *w, QEvent *event) {
    const QEvent::Type type = event->type();
    if (w->isWindow()) {
        if (type == QEvent::Show && !event->spontaneous()) lookLater(w);
        return;
    }
    // A window minimised or brought back shows and hides nothing of its own.
    if (event->spontaneous()) return;
    QWidget *window = w->window();
    if (!window->isVisible()) return;
    if (isOverlay(w)) {
        if (type == QEvent::Show) overlayShown(w, window);
        if (type == QEvent::Hide) overlayGone(w);
        lookLater(window);
        return;
    }
    // Another control shown, hidden, moved, resized or raised: it may now lie under an overlay,
    // or no longer. A push button out of sight keeps its place and size with its window, and
    // reports each change.
    if (hasRaised(window)) lookLater(window);
}

// The control the user was on as the overlay came: the one with the focus; or, where the window
// took the focus from it as it raised the overlay (disabling or hiding the button that raised
// it, so that Qt moved the focus on or dropped it), that one; or, with no focus, the one that
// had it last.
void CoveringFrames::overlayShown(QWidget *overlay, QWidget *window) {
    if (raisedEntry(overlay)) return;
    const auto outside = [&](const QWidget *w) { return w && w->window() == window && !isOrIsInside(w, overlay); };
    QWidget *focus = window->focusWidget();
    QWidget *by = nullptr;
    if (outside(displaced_) && (!focus || focus == movedOnTo_)) by = displaced_;
    else if (outside(focus)) by = focus;
    else if (!focus && outside(justLost_)) by = justLost_;
    raised_.push_back({overlay, window, by, false, {}});
}

// At once as an overlay goes: what it covered comes back, it draws whole again, and the focus,
// if it was in the overlay, goes back to the control that raised it (else Qt moves it on to the
// next control shown); where that control takes no focus yet, once the handler is over.
void CoveringFrames::overlayGone(QWidget *overlay) {
    const auto under = std::stable_partition(covered_.begin(), covered_.end(),
                                             [overlay](const Covered &c) { return c.overlay != overlay; });
    const std::vector<Covered> back(under, covered_.end());
    covered_.erase(under, covered_.end());
    for (const Covered &c : back) giveBack(c);

    Raised *entry = raisedEntry(overlay);
    if (!entry) return;
    Raised r = *entry;
    raised_.erase(raised_.begin() + (entry - raised_.data()));
    drawWhole(r);
    if (!r.window) return;
    QWidget *focus = r.window->focusWidget();
    if (focus && !isOrIsInside(focus, overlay) && focus->isVisible()) return;
    if (!r.raisedBy || r.raisedBy->window() != r.window) return;
    if (takesFocus(r.raisedBy, r.window)) {
        r.raisedBy->setFocus(Qt::OtherFocusReason);
        return;
    }
    returns_.push_back({r.window, r.raisedBy, {}});
    lookLater(r.window);
}

bool CoveringFrames::hasRaised(const QWidget *window) const {
    return std::any_of(raised_.begin(), raised_.end(), [window](const Raised &r) { return r.window == window; });
}

// Once the handler that changed the window is over, and before anything else the event loop
// does: a window's handler may show an overlay, then place and raise it.
void CoveringFrames::lookLater(QWidget *window) {
    if (!window) return;
    const bool posted = !later_.empty();
    if (std::find(later_.begin(), later_.end(), window) == later_.end()) later_.push_back(window);
    if (!posted && !updating_) QCoreApplication::postEvent(this, new QEvent(kLookAgain), Qt::HighEventPriority);
}

void CoveringFrames::customEvent(QEvent *event) {
    if (event->type() != kLookAgain || updating_) return;
    const std::vector<QPointer<QWidget>> windows = std::move(later_);
    later_.clear();
    updating_ = true;
    for (const QPointer<QWidget> &w : windows)
        if (w && w->isVisible()) update(w);
    updating_ = false;
    // Windows that changed meanwhile (a handler the focus change ran) are looked at again.
    if (!later_.empty()) QCoreApplication::postEvent(this, new QEvent(kLookAgain), Qt::HighEventPriority);
}

// ---- what the user does --------------------------------------------------------------------------

// The entry of w, or of the covered control w is inside; null when w is in reach. A container
// covered keeps only itself out of reach: its controls are judged one by one.
const CoveringFrames::Covered *CoveringFrames::coverOver(const QWidget *w) const {
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (const Covered *c = coveredEntry(p); c && (!c->container || p == w)) return c;
        if (p->isWindow()) break;
    }
    return nullptr;
}

bool CoveringFrames::outOfReach(const QObject *receiver) const {
    if (covered_.empty()) return false;
    const auto *w = qobject_cast<const QWidget *>(receiver);
    return w && coverOver(w);
}

// An access key reaches nothing out of reach: neither a control under an overlay nor the
// buddy of a label.
bool CoveringFrames::shortcutOutOfReach(const QObject *receiver) const {
    if (covered_.empty()) return false;
    const auto *w = qobject_cast<const QWidget *>(receiver);
    if (!w && receiver->parent()) w = qobject_cast<const QWidget *>(receiver->parent());  // a QShortcut's widget
    if (!w) return false;
    if (coverOver(w)) return true;
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && label->buddy() && coverOver(label->buddy());
}

// The focus put into a covered control (by a key's handler, such as a grid moving to the next
// cell, or by other code) stays with the control it was taken from; where that one is out of
// reach or there is none, it goes to the first control of the overlay over it, or else to the
// overlay itself.
bool CoveringFrames::focusRedirected(QObject *receiver) {
    if (covered_.empty() || redirecting_) return false;
    const auto *w = qobject_cast<const QWidget *>(receiver);
    const Covered *c = w ? coverOver(w) : nullptr;
    if (!c || !c->overlay || !c->window) return false;
    QWidget *to = justLost_;
    const bool back = takesFocus(to, c->window);
    if (!back) to = firstControl(c->window, c->overlay, {});
    if (!to) to = c->overlay;
    const Field field = lostField_;
    redirecting_ = true;
    to->setFocus(Qt::OtherFocusReason);
    redirecting_ = false;
    // Back where it was, a field shows what it showed: its selection and caret.
    if (back && field.edit && fieldOf(to) == field.edit) {
        if (field.length <= 0) {
            field.edit->deselect();
            field.edit->setCursorPosition(field.caret);
        } else if (field.caret == field.start) {
            field.edit->setSelection(field.start + field.length, -field.length);
        } else {
            field.edit->setSelection(field.start, field.length);
        }
    }
    return true;
}

// The control that loses the focus, and what its field shows (which the field drops as it
// loses it), for a focus put into a covered control to come back to; and whether it loses it
// because it is disabled or hidden, when Qt moves the focus on from it or drops it.
void CoveringFrames::noteLost(QWidget *w) {
    justLost_ = w;
    lostField_ = {};
    if (QLineEdit *edit = fieldOf(w))
        lostField_ = {edit, edit->selectionStart(), static_cast<int>(edit->selectedText().size()), edit->cursorPosition()};
    displaced_ = !w->isEnabled() || !w->isVisible() ? w : nullptr;
    movedOnTo_ = nullptr;
}

// A control takes the focus: where Qt moved it on to from one disabled or hidden, that is
// noted. And where a focus to give back waits for a window, whether Qt moved the focus on (as a
// control that has it hides or is disabled) or the window put it somewhere on purpose, which
// stands.
void CoveringFrames::noteFocus(QObject *receiver, QEvent *event) {
    auto *w = qobject_cast<QWidget *>(receiver);
    if (!w) return;
    justLost_ = nullptr;
    lostField_ = {};
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (movedOn && displaced_ && displaced_->window() == w->window()) {
        movedOnTo_ = w;
    } else {
        displaced_ = nullptr;
        movedOnTo_ = nullptr;
    }
    for (Return &r : returns_) {
        if (r.window != w->window()) continue;
        if (movedOn) r.movedOnTo = w;
        else if (reason != Qt::ActiveWindowFocusReason) r.to = nullptr;
    }
}

// An arrow key moves an exclusive choice to the nearest button of its group, whatever that
// button's focus policy, and presses it: the group's buttons out of reach leave the group while
// the key is handled, so that the choice moves only among those in reach.
bool CoveringFrames::arrowKeptInReach(QObject *receiver, QKeyEvent *key) {
    if (covered_.empty() || arrowing_ || !isArrowKey(key->key())) return false;
    auto *button = qobject_cast<QAbstractButton *>(receiver);
    if (!button || !button->autoExclusive()) return false;
    std::vector<QPointer<QAbstractButton>> held;
    for (QAbstractButton *b : choiceGroupOf(button))
        if (b != button && b->autoExclusive() && coverOver(b)) held.emplace_back(b);
    if (held.empty()) return false;
    for (const QPointer<QAbstractButton> &b : held) b->setAutoExclusive(false);
    arrowing_ = true;
    QCoreApplication::sendEvent(receiver, key);
    arrowing_ = false;
    for (const QPointer<QAbstractButton> &b : held)
        if (b) b->setAutoExclusive(true);
    return true;
}

// ---- the steps -----------------------------------------------------------------------------------

void CoveringFrames::update(QWidget *window) {
    forgetTheDeleted();
    const std::vector<QWidget *> overlays = overlaysUp(window);
    // An overlay moved off, or gone while no one looked, gives back what it covered.
    std::vector<QPointer<QWidget>> gone;
    for (const Raised &r : raised_)
        if (r.window == window && std::find(overlays.begin(), overlays.end(), r.overlay) == overlays.end())
            gone.push_back(r.overlay);
    for (const QPointer<QWidget> &overlay : gone)
        if (overlay) overlayGone(overlay);
    for (QWidget *overlay : overlays) overlayShown(overlay, window);

    std::vector<Edge> edges;
    const Cover cover = whatTheyCover(window, overlays, edges);
    giveBackWhatIsFree(window, cover);
    focusOffWhatGoesUnder(window, cover);
    for (const Under &under : cover) takeOutOfReach(under, window);
    leaveEdgesOut(window, overlays, cover, edges);
    returnFocus(window);
    keepFocusOnAShownControl(window);
}

void CoveringFrames::forgetTheDeleted() {
    covered_.erase(std::remove_if(covered_.begin(), covered_.end(),
                                  [](const Covered &c) { return !c.control || !c.window; }),
                   covered_.end());
    raised_.erase(std::remove_if(raised_.begin(), raised_.end(), [](const Raised &r) { return !r.overlay || !r.window; }),
                  raised_.end());
    returns_.erase(std::remove_if(returns_.begin(), returns_.end(), [](const Return &r) { return !r.window; }),
                   returns_.end());
}

// The overlays a window shows, the one painted last (the topmost) first.
std::vector<QWidget *> CoveringFrames::overlaysUp(QWidget *window) const {
    std::vector<QWidget *> up;
    collectOverlays(window, window, up);
    std::reverse(up.begin(), up.end());
    return up;
}

// What the overlays cover, the topmost first: the controls painted under each (those before it,
// and before each of its ancestors, among their siblings) that it covers wholly or in part. A
// control a higher overlay covers stays with that one. The controls an overlay's edge only meets
// are noted in `edges`.
CoveringFrames::Cover CoveringFrames::whatTheyCover(QWidget *window, const std::vector<QWidget *> &overlays,
                                                    std::vector<Edge> &edges) const {
    Cover cover;
    for (QWidget *overlay : overlays) {
        const QRect area = seenInWindow(overlay, window);
        for (QWidget *branch = overlay; branch != window; branch = branch->parentWidget()) {
            QWidget *parent = branch->parentWidget();
            for (QObject *o : parent->children()) {
                if (o == branch) break;
                auto *c = qobject_cast<QWidget *>(o);
                if (c && !c->isWindow() && !c->isHidden()) judge(c, overlay, area, window, cover, edges);
            }
        }
    }
    return cover;
}

// A control the overlay covers wholly or in part is covered with all inside it; a container
// covered in part keeps only itself out of reach and has its controls judged one by one (so that
// a push button in it goes whether it is covered wholly or in part). A control the overlay's edge
// only meets is no cover; a container met so has its controls judged for the same.
void CoveringFrames::judge(QWidget *control, QWidget *overlay, const QRect &area, QWidget *window, Cover &cover,
                           std::vector<Edge> &edges) const {
    const auto found = std::find_if(cover.begin(), cover.end(), [control](const Under &u) { return u.control == control; });
    const QRect seen = seenInWindow(control, window);
    const Overlap overlap = overlapOf(seen, area);
    if (found != cover.end() && !found->container) {
        // A higher overlay covers it in part and this one wholly, but for an edge a pixel or two
        // wide: drawn, that edge would show as a cut sliver beside this one.
        if (overlap == Overlap::Whole) found->outOfSight = true;
        return;
    }
    if (overlap == Overlap::None) return;
    const auto judgeInside = [&] {
        for (QObject *o : control->children()) {
            auto *child = qobject_cast<QWidget *>(o);
            if (child && !child->isWindow() && !child->isHidden()) judge(child, overlay, area, window, cover, edges);
        }
    };
    const bool container = holdsControls(control) && overlap != Overlap::Whole;
    if (overlap == Overlap::Edge) {
        if (found != cover.end()) return;
        if (container) judgeInside();
        else edges.push_back({control, overlay, seen & area});
        return;
    }
    // Out of sight: a push button covered at all, and whatever lies under the overlay whole (but
    // for an edge a pixel or two wide, which would show as a cut sliver beside it).
    const bool outOfSight = overlap == Overlap::Whole || qobject_cast<QPushButton *>(control);
    if (found == cover.end()) cover.push_back({control, overlay, container, outOfSight});
    if (container) judgeInside();
}

// The controls no overlay covers any more come back, and so do those now covered otherwise (in
// sight or not), to be taken again; those still covered as they were stay with the overlay now
// over them.
void CoveringFrames::giveBackWhatIsFree(QWidget *window, const Cover &cover) {
    const auto free = std::stable_partition(covered_.begin(), covered_.end(), [&](Covered &c) {
        if (c.window != window) return true;
        const auto still = std::find_if(cover.begin(), cover.end(), [&](const Under &u) { return u.control == c.control; });
        return still != cover.end() && still->container == c.container && still->outOfSight == c.outOfSight;
    });
    const std::vector<Covered> back(free, covered_.end());
    covered_.erase(free, covered_.end());
    for (const Covered &c : back) giveBack(c);
}

// The focus leaves a control about to be covered, for the first control of the overlay over it
// that takes the keyboard, or else the overlay itself.
void CoveringFrames::focusOffWhatGoesUnder(QWidget *window, const Cover &cover) {
    QWidget *focus = window->focusWidget();
    if (!focus) return;
    for (const Under &under : cover) {
        if (under.container ? focus != under.control : !isOrIsInside(focus, under.control)) continue;
        QWidget *to = firstControl(window, under.overlay, cover);
        (to ? to : under.overlay)->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// Out of reach: no focus for it or anything inside it (for a container, itself), so that Tab
// passes it by; a push button, and what lies under the overlay whole, go from sight, masked out
// where they stand.
void CoveringFrames::takeOutOfReach(const Under &under, QWidget *window) {
    QWidget *control = under.control;
    if (Covered *c = coveredEntry(control)) {
        c->overlay = under.overlay;
        return;
    }
    Covered c{control, window, under.overlay, under.container, {}, false, {}};
    // A container that passes its focus on to one of its controls leaves the judging to it.
    if (!under.container || !control->focusProxy()) {
        std::vector<QWidget *> tree;
        if (under.container) tree.push_back(control);
        else collectControlTree(control, tree);
        c.focusPolicies = withFocusProxies(tree);
    }
    for (const auto &[w, policy] : c.focusPolicies)
        if (w && policy != Qt::NoFocus) w->setFocusPolicy(Qt::NoFocus);
    if (under.outOfSight) {
        c.outOfSight = true;
        c.maskBefore = control->mask();
        control->setMask(kNowhere);
    }
    covered_.push_back(c);
}

// A control no overlay covers any more is as it was: its focus policies, and in sight again
// where it went from sight.
void CoveringFrames::giveBack(const Covered &c) {
    std::vector<bool> done(c.focusPolicies.size(), false);
    for (std::size_t i = 0; i < c.focusPolicies.size(); ++i) restoreFocusPolicy(c.focusPolicies, i, done);
    if (c.outOfSight && c.control) setOwnMask(c.control, c.maskBefore);
}

// Each overlay leaves out of its drawing the strips where its edge meets a control a pixel or
// two deep, so that the control shows whole beside it; one that meets none draws whole.
void CoveringFrames::leaveEdgesOut(QWidget *window, const std::vector<QWidget *> &overlays, const Cover &cover,
                                   const std::vector<Edge> &edges) {
    for (QWidget *overlay : overlays) {
        Raised *r = raisedEntry(overlay);
        if (!r) continue;
        QRegion strips;
        for (const Edge &e : edges)
            if (e.overlay == overlay && !comesUnder(cover, e.control)) strips += e.strip;
        if (strips.isEmpty()) {
            drawWhole(*r);
            continue;
        }
        if (!r->carved) {
            r->maskBefore = overlay->mask();
            r->carved = true;
        }
        QRegion drawn = r->maskBefore.isEmpty() ? QRegion(overlay->rect()) : r->maskBefore;
        drawn -= strips.translated(-overlay->mapTo(window, QPoint(0, 0)));
        if (overlay->mask() != drawn) overlay->setMask(drawn);
    }
}

void CoveringFrames::drawWhole(Raised &r) {
    if (!r.carved) return;
    r.carved = false;
    if (r.overlay) setOwnMask(r.overlay, r.maskBefore);
}

// The focus an overlay that went could not give back at once, given back now that the handler
// that closed it is over: unless the window put the focus somewhere itself meanwhile.
void CoveringFrames::returnFocus(QWidget *window) {
    for (auto it = returns_.begin(); it != returns_.end();) {
        if (it->window != window) {
            ++it;
            continue;
        }
        const Return r = *it;
        it = returns_.erase(it);
        QWidget *focus = window->focusWidget();
        if (!r.to || (focus && focus != r.movedOnTo && focus->isVisible())) continue;
        if (takesFocus(r.to, window)) r.to->setFocus(Qt::OtherFocusReason);
    }
}

// Never the focus on a hidden control, as when an overlay went while its window was not the
// active one.
void CoveringFrames::keepFocusOnAShownControl(QWidget *window) {
    QWidget *focus = window->focusWidget();
    if (focus && focus != window && !focus->isVisible())
        if (QWidget *to = firstControl(window, nullptr, {})) to->setFocus(Qt::OtherFocusReason);
}

// ---- helpers -------------------------------------------------------------------------------------

// The first control in the window's focus chain (inside a widget, when one is given) that takes
// the keyboard and stays in reach.
QWidget *CoveringFrames::firstControl(QWidget *window, const QWidget *inside, const Cover &comingUnder) const {
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((!inside || inside->isAncestorOf(w)) && w->window() == window && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && !coverOver(w) && !comesUnder(comingUnder, w))
            return w;
    return nullptr;
}

// Whether a control of the window can have the focus now: shown, on, taking it, and in reach.
bool CoveringFrames::takesFocus(const QWidget *w, const QWidget *window) const {
    return w && w->window() == window && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
           !coverOver(w);
}

// Whether w is, or is inside, a control about to be covered.
bool CoveringFrames::comesUnder(const Cover &cover, const QWidget *w) {
    for (const Under &u : cover)
        if (u.container ? w == u.control : isOrIsInside(w, u.control)) return true;
    return false;
}

CoveringFrames::Covered *CoveringFrames::coveredEntry(const QWidget *w) {
    for (Covered &c : covered_)
        if (c.control == w) return &c;
    return nullptr;
}

const CoveringFrames::Covered *CoveringFrames::coveredEntry(const QWidget *w) const {
    for (const Covered &c : covered_)
        if (c.control == w) return &c;
    return nullptr;
}

CoveringFrames::Raised *CoveringFrames::raisedEntry(const QWidget *overlay) {
    for (Raised &r : raised_)
        if (r.overlay == overlay) return &r;
    return nullptr;
}

}  // namespace calyx
