#pragma once
// When a window's Activate steps run: when it is shown, and when it becomes the active window
// again straight after another Calyx window the user could work in (shown and enabled) was
// active. Never because a message box, an input box or a file dialog closed, nor because the
// disabled main window was active for a moment, nor because the user came back from another
// application: running them then would wipe what the user typed.
//
//     ActivationWatch *watch = new ActivationWatch(this, [this] { Activate(); });
//
// The watch is a child of the window and goes with it.

#include <QObject>
#include <functional>

class QWidget;

namespace calyx {

class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget *window, std::function<void()> activate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    std::function<void()> activate_;
    bool otherWindowWasActive_ = false;
};

}  // namespace calyx
