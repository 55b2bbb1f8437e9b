#pragma once
// While a window shows an overlay (a frame it raises over controls it showed before, marked by
// markOverlay in Overlay.h), what the overlay covers is out of reach and nothing else changes:
// - a control it covers in part stays drawn under it, as a panel over a desktop hides part of
//   what lies under it, except a push button, which hides whole (as does one it covers wholly);
// - what it covers, wholly or in part, takes no focus, click or key: Tab and Backtab pass it by,
//   access keys and arrow keys reach nothing under it, a click, a wheel or a context menu on its
//   part beside the overlay does nothing, and the focus put into it goes to the overlay's first
//   control (or the overlay itself);
// - a container (a plain widget or frame, a group box, a stack, tabs) covered in part has its
//   controls judged one by one; covered wholly, all inside it is covered;
// - edges that meet a pixel or two apart, as twips round to pixels, are no cover.
// Frames laid out beside their neighbours are no overlays: they change nothing.
//
// When the overlay goes (hidden, or moved off), everything is as before: each control takes the
// focus as it did, each push button shows as its window last asked, and the focus, when it was
// in the overlay, returns to the control that had it before the overlay came.
//
// The window's own show and hide calls on a covered push button stay authoritative: one it hides
// meanwhile stays hidden when the overlay goes, and one it shows meanwhile is hidden again while
// the overlay is up and shown after.
//
// A window's handler may show an overlay, then place and raise it: what an overlay covers is
// worked out once the handler is over, before the event loop does anything else; what an
// overlay that goes covered comes back at once.
//
// Installed on the application by installWindowKit; it watches every window.

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QKeyEvent;
class QWidget;

namespace calyx {

class CoveringFrames : public QObject {
public:
    explicit CoveringFrames(QObject *parent = nullptr);
    ~CoveringFrames() override;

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
        bool hidden = false;          // a push button, hidden while covered
        bool shownByWindow = true;    // what its window last asked for it
        bool explicitShowHide = false;
    };
    struct Raised {
        QPointer<QWidget> overlay;
        QPointer<QWidget> window;
        QPointer<QWidget> focusBefore;  // the control that had the focus as the overlay came
    };
    // What the overlays cover, the topmost overlay's first.
    struct Under {
        QWidget *control;
        QWidget *overlay;
        bool container;  // a container, whose controls are judged one by one
    };
    using Cover = std::vector<Under>;

    // What the window does.
    void noteChange(QWidget *w, QEvent *event);
    void windowAsks(QWidget *control, bool shown);
    void overlayShown(QWidget *overlay, QWidget *window);
    void overlayGone(QWidget *overlay);
    void lookLater(QWidget *window);
    bool hasRaised(const QWidget *window) const;

    // What the user does.
    const Covered *coverOver(const QWidget *w) const;
    bool outOfReach(const QObject *receiver) const;
    bool shortcutOutOfReach(const QObject *receiver) const;
    bool focusRedirected(QObject *receiver);
    bool arrowKeptInReach(QObject *receiver, QKeyEvent *key);

    // The steps, once a window's handler is over.
    void update(QWidget *window);
    void forgetTheDeleted();
    std::vector<QWidget *> overlaysUp(QWidget *window) const;
    Cover whatTheyCover(QWidget *window, const std::vector<QWidget *> &overlays) const;
    void judge(QWidget *control, QWidget *overlay, const QRect &area, QWidget *window, Cover &cover) const;
    void giveBackWhatIsFree(QWidget *window, const Cover &cover);
    void focusOffWhatGoesUnder(QWidget *window, const Cover &cover);
    void takeOutOfReach(const Under &under, QWidget *window);
    void giveBack(const Covered &c);
    void keepFocusOnAShownControl(QWidget *window);

    QWidget *firstControl(QWidget *window, const QWidget *inside, const Cover &comingUnder) const;
    static bool comesUnder(const Cover &cover, const QWidget *w);
    Covered *coveredEntry(const QWidget *w);
    const Covered *coveredEntry(const QWidget *w) const;
    bool shownByItsWindow(const QWidget *w, const QWidget *upTo) const;
    void setShown(QWidget *w, bool shown);

    std::vector<Covered> covered_;
    std::vector<Raised> raised_;
    std::vector<QPointer<QWidget>> later_;  // windows to look at when the event loop comes round
    QWidget *changing_ = nullptr;           // the control this object shows or hides right now
    bool updating_ = false;                 // no update runs inside another
    bool redirecting_ = false;              // a focus redirected right now
    bool arrowing_ = false;                 // an arrow key handled with the groups held in reach
};

}  // namespace calyx
