#pragma once
// A frame shown over other controls takes what it covers out of reach. While a frame (a
// QGroupBox, or a plain bordered QFrame that fills its background) is shown, every control
// painted under it that it covers wholly or in part is hidden: it takes no focus, no click and
// no key, and none shows in part beside the frame. A container covered in part stays and its
// controls are judged one by one, unless the frame cuts its title; a control that holds the
// whole frame (a form-sized drawing the frame stands on) is its ground and stays; edges that
// meet a pixel or two apart, as twips round to pixels, are no cover. When the frame goes, or
// moves off, everything comes back as it was.
//
// The window's own show and hide calls stay authoritative: a covered control that the window
// hides meanwhile stays hidden when the frame goes, and one it shows meanwhile is hidden again
// while the frame is up and shown after.
//
// The keyboard follows: the focus never stays in a covered control (it goes to the frame's
// first control, or to the frame itself), and when the frame goes it returns to the control
// that had it as the frame came, or else moves on to a control that is shown.
//
// A window's handler may show a frame, then place and raise it: what a frame covers is worked
// out once the handler is over, before the event loop does anything else (what a frame that
// goes covered comes back at once).
//
// Installed on the application by installWindowKit; it watches every window.

#include <QObject>
#include <QPointer>
#include <vector>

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
    struct Covered {
        QPointer<QWidget> widget;
        QPointer<QWidget> window;
        QPointer<QWidget> frame;  // the frame over it
        bool shown = true;        // what its window last asked for
        bool explicitShowHide = false;
    };
    struct FrameFocus {
        QPointer<QWidget> frame;
        QPointer<QWidget> before;  // the control that had the focus as the frame came
    };

    void frameShown(QWidget *frame, QWidget *window);
    void frameGone(QWidget *frame, QWidget *window);
    void updateLater(QWidget *window);
    void update(QWidget *window);
    Covered *coveredEntry(const QWidget *w);
    bool shownByItsWindow(const QWidget *w, const QWidget *window);
    void setShown(QWidget *w, bool shown);
    void uncover(const Covered &c);

    std::vector<Covered> covered_;
    std::vector<FrameFocus> frameFocus_;
    std::vector<QPointer<QWidget>> framed_;  // windows that showed a frame
    std::vector<QPointer<QWidget>> later_;   // windows to look at when the event loop comes round
    QWidget *changing_ = nullptr;            // the control this object shows or hides right now
    bool updating_ = false;                  // no update runs inside another
};

}  // namespace calyx
