#pragma once
// While a window shows an overlay (a frame it raises over controls it showed before, marked by
// markOverlay in Overlay.h), what the overlay covers is out of reach and nothing else changes:
// - a control it covers in part stays drawn under it, as a panel over a desktop hides part of
//   what lies under it, except a push button, which goes from sight whole; what it covers wholly,
//   or all but an edge a pixel or two wide, goes from sight too (also where another overlay over
//   it covers it in part), so that no cut sliver shows beside it. What goes from sight is masked
//   out, so that it keeps the place, size and shown state its window gives it;
// - what it covers, wholly or in part, takes no focus, click or key: Tab and Backtab pass it by,
//   access keys and arrow keys reach nothing under it, a click, a wheel or a context menu on its
//   part beside the overlay does nothing, and the focus put into it (by a key's handler, such as
//   a grid's arrow, or by other code) stays with the control that had it, or, where there is
//   none in reach, goes to the overlay's first control (or the overlay itself);
// - a container (a plain widget or frame, a group box, a stack, tabs) covered in part has its
//   controls judged one by one; covered wholly, all inside it is covered;
// - edges that meet a pixel or two apart, as twips round to pixels, are no cover: the control
//   stays whole in sight and in reach, and the overlay leaves out of its own drawing the strip
//   where it meets it, so that no control shows cut by an overlay's edge.
// Frames laid out beside their neighbours are no overlays: they change nothing.
//
// When the overlay goes (hidden, or moved off), everything is as before: each control takes the
// focus as it did, each push button shows as its window placed it and last showed or hid it,
// and the focus, when it was in the overlay, returns to the control that raised it (the one the
// user was on as the overlay came, also when the window disabled it meanwhile).
//
// A window's handler may show an overlay, then place and raise it: what an overlay covers is
// worked out once the handler is over, before the event loop does anything else; what an
// overlay that goes covered comes back at once.
//
// Installed on the application by installWindowKit; it watches every window.

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <utility>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace calyx {

class CoveringFrames : public QObject {
public:
    explicit CoveringFrames(QObject *parent = nullptr);
    ~CoveringFrames() override;

    // Whether an overlay covers the control now, wholly or in part (it, or a container it
    // lies in wholly under one), so that it is out of reach.
    bool covers(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    using FocusPolicies = std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>>;
    // A control out of reach and what it was before.
    struct Covered {
        QPointer<QWidget> control;
        QPointer<QWidget> window;
        QPointer<QWidget> overlay;    // the overlay over it
        bool container = false;       // only the container itself is out of reach, not its controls
        FocusPolicies focusPolicies;  // its own and those of what is inside it
        bool outOfSight = false;      // masked out while covered
        QRegion maskBefore;           // its own mask, given back
    };
    struct Raised {
        QPointer<QWidget> overlay;
        QPointer<QWidget> window;
        QPointer<QWidget> raisedBy;  // the control the user was on as the overlay came
        bool carved = false;         // strips left out of its drawing where controls meet its edge
        QRegion maskBefore;          // its own mask, given back
    };
    // The focus to give back once the handler that closed an overlay is over, where the control
    // that raised it could not take it at once (its window enables it only after).
    struct Return {
        QPointer<QWidget> window;
        QPointer<QWidget> to;
        QPointer<QWidget> movedOnTo;  // where Qt moved the focus on as the overlay went
    };
    // What a field showed as it lost the focus.
    struct Field {
        QPointer<QLineEdit> edit;
        int start = -1, length = 0, caret = 0;
    };
    // What the overlays cover, the topmost overlay's first.
    struct Under {
        QWidget *control;
        QWidget *overlay;
        bool container;   // a container, whose controls are judged one by one
        bool outOfSight;  // masked out while covered
    };
    using Cover = std::vector<Under>;
    // A control an overlay's edge meets a pixel or two deep: the strip, in pixels of the window.
    struct Edge {
        QWidget *control;
        QWidget *overlay;
        QRect strip;
    };

    // What the window does.
    void noteChange(QWidget *w, QEvent *event);
    void overlayShown(QWidget *overlay, QWidget *window);
    void overlayGone(QWidget *overlay);
    void lookLater(QWidget *window);
    bool hasRaised(const QWidget *window) const;

    // What the user does.
    const Covered *coverOver(const QWidget *w) const;
    bool outOfReach(const QObject *receiver) const;
    bool shortcutOutOfReach(const QObject *receiver) const;
    bool focusRedirected(QObject *receiver);
    void noteFocus(QObject *receiver, QEvent *event);
    void noteLost(QWidget *w);
    bool arrowKeptInReach(QObject *receiver, QKeyEvent *key);

    // The steps, once a window's handler is over.
    void update(QWidget *window);
    void forgetTheDeleted();
    std::vector<QWidget *> overlaysUp(QWidget *window) const;
    Cover whatTheyCover(QWidget *window, const std::vector<QWidget *> &overlays, std::vector<Edge> &edges) const;
    void judge(QWidget *control, QWidget *overlay, const QRect &area, QWidget *window, Cover &cover,
               std::vector<Edge> &edges) const;
    void giveBackWhatIsFree(QWidget *window, const Cover &cover);
    void focusOffWhatGoesUnder(QWidget *window, const Cover &cover);
    void takeOutOfReach(const Under &under, QWidget *window);
    void giveBack(const Covered &c);
    void leaveEdgesOut(QWidget *window, const std::vector<QWidget *> &overlays, const Cover &cover,
                       const std::vector<Edge> &edges);
    static void drawWhole(Raised &r);
    void returnFocus(QWidget *window);
    void keepFocusOnAShownControl(QWidget *window);

    QWidget *firstControl(QWidget *window, const QWidget *inside, const Cover &comingUnder) const;
    bool takesFocus(const QWidget *w, const QWidget *window) const;
    static bool comesUnder(const Cover &cover, const QWidget *w);
    Covered *coveredEntry(const QWidget *w);
    const Covered *coveredEntry(const QWidget *w) const;
    Raised *raisedEntry(const QWidget *overlay);

    std::vector<Covered> covered_;
    std::vector<Raised> raised_;
    std::vector<Return> returns_;
    std::vector<QPointer<QWidget>> later_;   // windows to look at when the event loop comes round
    QPointer<QWidget> justLost_;              // the control that lost the focus since the last one took it
    Field lostField_;                         // what its field showed then
    QPointer<QWidget> displaced_;             // a control the focus left as it was disabled or hidden
    QPointer<QWidget> movedOnTo_;             // where Qt moved the focus on to from it
    bool updating_ = false;                   // no update runs inside another
    bool redirecting_ = false;                // a focus redirected right now
    bool arrowing_ = false;                   // an arrow key handled with the groups held in reach
};

// The same asked of the window kit installed on the application, for a window's own code that
// moves the focus itself (a grid's keys): false where no window kit is installed.
bool coveredByFrame(const QWidget *control);

}  // namespace calyx
