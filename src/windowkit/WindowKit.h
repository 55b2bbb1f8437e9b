#pragma once
// What every window of the program does without its folder having to ask for it, installed
// once on the application at start-up (and by the window tests' main):
// - labels show plain text (PlainText.h);
// - drop-downs show their choice whole or end it in "…", and lists show whole rows (TextFit.h);
// - a frame (QGroupBox) fills its background, so that a frame placed over other controls
//   hides what lies under it instead of letting it show through; while an overlay (a frame
//   the window raises over controls it showed before, marked with markOverlay) is up, what it
//   covers wholly or in part stays drawn under it but is out of reach of the mouse and the
//   keyboard, a push button it covers hides whole, and nothing it does not cover changes;
//   frames laid out beside their neighbours change nothing (CoveringFrames.h, Overlay.h);
// - a field the program puts the focus in (a focus change for Qt::OtherFocusReason, which
//   QWidget::setFocus() gives, or the field a window has the focus in as it first becomes
//   active) has its whole text selected, so that typing replaces it; a click into a field
//   leaves the text as it was;
// - a window that comes back (after a message box or another window) shows its focused field
//   as it left it, the same selection and caret when the text is the same, whatever the
//   desktop did to them meanwhile; a text, selection or caret the program set in the field
//   meanwhile stays as the program set it;
// - Enter (or the keypad's Enter) on a focused push button presses it, as Space does. A
//   field's own Enter handling is untouched (the key goes to the field), and so are dialogs,
//   whose buttons already answer Enter as their default-button rules say. A held Enter
//   presses a window's button once: the key's auto-repeats are dropped.
// Calling it again changes nothing.

#include <QApplication>

namespace calyx {

// The application object of a program whose windows use the window kit. It delivers each event
// as QApplication does and, for as long as the delivery lasts, knows whether the desktop acts
// (the receiver of a focus change, or of what the keyboard, the mouse or an input method sends)
// or the program does (any other event, or no event at all): saved and restored around each
// delivery, so that an event delivered inside another leaves the outer one's verdict as it was,
// and none outlasts its own delivery.
class WindowKitApplication : public QApplication {
public:
    WindowKitApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The object the desktop acts on right now; null while the program acts.
    QObject *desktopActsOn() const { return desktopActsOn_; }

private:
    QObject *desktopActsOn_ = nullptr;
};

void installWindowKit(WindowKitApplication &app);

}  // namespace calyx
