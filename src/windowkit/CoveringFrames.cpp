#include "windowkit/CoveringFrames.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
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

enum class Overlap { None, Part, Whole };

// How much of a control (the part of it seen) an overlay's area takes in.
Overlap overlapOf(const QRect &seen, const QRect &area) {
    const QRect over = seen & area;
    if (over.isEmpty()) return Overlap::None;
    if (over == seen) return Overlap::Whole;
    // Edges that meet a pixel or two apart, where twips round to pixels, are no cover.
    if (over.width() <= kSliver || over.height() <= kSliver) return Overlap::None;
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

// ---- watching ------------------------------------------------------------------------------------

bool CoveringFrames::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        if (auto *w = qobject_cast<QWidget *>(watched)) noteChange(w, event);
        return false;
    case QEvent::FocusIn:
        return focusRedirected(watched);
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
    // What this object's own showing and hiding sends is no news.
    if (changing_ && isOrIsInside(w, changing_)) return;
    const QEvent::Type type = event->type();
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        windowAsks(w, type == QEvent::ShowToParent);
        return;
    }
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
    // Another control shown, hidden, moved or raised: it may now lie under an overlay, or no
    // longer.
    if (hasRaised(window)) lookLater(window);
}

// The window shows or hides a push button hidden under an overlay: that is what the button gets
// when the overlay goes. While the overlay is up, one shown again is hidden again at once.
void CoveringFrames::windowAsks(QWidget *control, bool shown) {
    Covered *c = coveredEntry(control);
    if (!c || !c->hidden) return;
    c->shownByWindow = shown;
    c->explicitShowHide = true;
    if (!shown) return;
    setShown(control, false);
    control->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    lookLater(control->window());
}

void CoveringFrames::overlayShown(QWidget *overlay, QWidget *window) {
    for (const Raised &r : raised_)
        if (r.overlay == overlay) return;
    QWidget *focus = window->focusWidget();
    if (focus && isOrIsInside(focus, overlay)) focus = nullptr;
    raised_.push_back({overlay, window, focus});
}

// At once as an overlay goes: what it covered comes back, and the focus, if it was in the
// overlay, goes back to the control that had it before the overlay came (else Qt moves it on to
// the next control shown).
void CoveringFrames::overlayGone(QWidget *overlay) {
    const auto under = std::stable_partition(covered_.begin(), covered_.end(),
                                             [overlay](const Covered &c) { return c.overlay != overlay; });
    const std::vector<Covered> back(under, covered_.end());
    covered_.erase(under, covered_.end());
    for (const Covered &c : back) giveBack(c);

    const auto raised = std::find_if(raised_.begin(), raised_.end(), [overlay](const Raised &r) { return r.overlay == overlay; });
    if (raised == raised_.end()) return;
    const Raised r = *raised;
    raised_.erase(raised);
    if (!r.window) return;
    QWidget *focus = r.window->focusWidget();
    if (focus && !isOrIsInside(focus, overlay) && focus->isVisible()) return;
    QWidget *before = r.focusBefore;
    if (before && before->window() == r.window && before->isVisible() && before->isEnabled() &&
        before->focusPolicy() != Qt::NoFocus && !coverOver(before))
        before->setFocus(Qt::OtherFocusReason);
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

// The focus put into a covered control (by code, or as its window becomes active) goes to the
// first control of the overlay over it, or else to the overlay itself.
bool CoveringFrames::focusRedirected(QObject *receiver) {
    if (covered_.empty() || redirecting_) return false;
    const auto *w = qobject_cast<const QWidget *>(receiver);
    const Covered *c = w ? coverOver(w) : nullptr;
    if (!c || !c->overlay || !c->window) return false;
    QWidget *to = firstControl(c->window, c->overlay, {});
    if (!to) to = c->overlay;
    redirecting_ = true;
    to->setFocus(Qt::OtherFocusReason);
    redirecting_ = false;
    return true;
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

    const Cover cover = whatTheyCover(window, overlays);
    giveBackWhatIsFree(window, cover);
    focusOffWhatGoesUnder(window, cover);
    for (const Under &under : cover) takeOutOfReach(under, window);
    keepFocusOnAShownControl(window);
}

void CoveringFrames::forgetTheDeleted() {
    covered_.erase(std::remove_if(covered_.begin(), covered_.end(),
                                  [](const Covered &c) { return !c.control || !c.window; }),
                   covered_.end());
    raised_.erase(std::remove_if(raised_.begin(), raised_.end(), [](const Raised &r) { return !r.overlay || !r.window; }),
                  raised_.end());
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
// control a higher overlay covers stays with that one.
CoveringFrames::Cover CoveringFrames::whatTheyCover(QWidget *window, const std::vector<QWidget *> &overlays) const {
    Cover cover;
    for (QWidget *overlay : overlays) {
        const QRect area = seenInWindow(overlay, window);
        for (QWidget *branch = overlay; branch != window; branch = branch->parentWidget()) {
            QWidget *parent = branch->parentWidget();
            for (QObject *o : parent->children()) {
                if (o == branch) break;
                auto *c = qobject_cast<QWidget *>(o);
                if (c && !c->isWindow() && shownByItsWindow(c, parent)) judge(c, overlay, area, window, cover);
            }
        }
    }
    return cover;
}

// A control the overlay covers wholly or in part is covered with all inside it; a container
// covered keeps only itself out of reach and has its controls judged one by one (so that a push
// button in it hides whether it is covered wholly or in part).
void CoveringFrames::judge(QWidget *control, QWidget *overlay, const QRect &area, QWidget *window, Cover &cover) const {
    const auto found = std::find_if(cover.begin(), cover.end(), [control](const Under &u) { return u.control == control; });
    if (found != cover.end() && !found->container) return;
    if (overlapOf(seenInWindow(control, window), area) == Overlap::None) return;
    const bool container = holdsControls(control);
    if (found == cover.end()) cover.push_back({control, overlay, container});
    if (!container) return;
    for (QObject *o : control->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (child && !child->isWindow() && shownByItsWindow(child, control)) judge(child, overlay, area, window, cover);
    }
}

// The controls no overlay covers any more come back; those still covered stay with the overlay
// now over them.
void CoveringFrames::giveBackWhatIsFree(QWidget *window, const Cover &cover) {
    const auto free = std::stable_partition(covered_.begin(), covered_.end(), [&](Covered &c) {
        if (c.window != window) return true;
        const auto still = std::find_if(cover.begin(), cover.end(), [&](const Under &u) { return u.control == c.control; });
        return still != cover.end() && still->container == c.container;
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
// passes it by; a push button hides.
void CoveringFrames::takeOutOfReach(const Under &under, QWidget *window) {
    QWidget *control = under.control;
    if (Covered *c = coveredEntry(control)) {
        c->overlay = under.overlay;
        if (c->hidden && !control->isHidden()) {
            setShown(control, false);
            control->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        }
        return;
    }
    Covered c{control, window, under.overlay, under.container, {}};
    // A container that passes its focus on to one of its controls leaves the judging to it.
    if (!under.container || !control->focusProxy()) {
        std::vector<QWidget *> tree;
        if (under.container) tree.push_back(control);
        else collectControlTree(control, tree);
        c.focusPolicies = withFocusProxies(tree);
    }
    for (const auto &[w, policy] : c.focusPolicies)
        if (w && policy != Qt::NoFocus) w->setFocusPolicy(Qt::NoFocus);
    if (qobject_cast<QPushButton *>(control)) {
        c.hidden = true;
        c.explicitShowHide = control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    }
    covered_.push_back(c);
    if (!c.hidden) return;
    setShown(control, false);
    // Cleared, so that the window's own hide of the hidden button still reports itself.
    if (control) control->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

// A control no overlay covers any more is as it was: its focus policies, and a push button shown
// as its window last asked.
void CoveringFrames::giveBack(const Covered &c) {
    std::vector<bool> done(c.focusPolicies.size(), false);
    for (std::size_t i = 0; i < c.focusPolicies.size(); ++i) restoreFocusPolicy(c.focusPolicies, i, done);
    if (!c.hidden || !c.shownByWindow || !c.control) return;
    setShown(c.control, true);
    if (c.control) c.control->setAttribute(Qt::WA_WState_ExplicitShowHide, c.explicitShowHide);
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

// Whether the window shows w as far as its own show and hide calls go, up to (not including)
// `upTo`: a push button hidden only because an overlay covers it counts as shown.
bool CoveringFrames::shownByItsWindow(const QWidget *w, const QWidget *upTo) const {
    for (const QWidget *p = w; p && p != upTo; p = p->parentWidget()) {
        if (p->isWindow()) break;
        const Covered *c = coveredEntry(p);
        if (c && c->hidden ? !c->shownByWindow : p->isHidden()) return false;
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

}  // namespace calyx
