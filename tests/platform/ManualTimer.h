#pragma once
// A stand-in for QTimer whose time moves only when the test moves it, so that a wait bounded at
// days or weeks runs out at once. Like QTimer it refuses a negative interval, with Qt's own
// warning, and is then not running: nothing would ever end a wait on it.

#include <QObject>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace calyx::test {

class ManualTimer : public QObject {
    Q_OBJECT
public:
    void setSingleShot(bool) {}
    void setTimerType(Qt::TimerType) {}
    void start(int ms) {
        started.push_back(ms);
        dueMs_.reset();
        if (ms < 0) {
            qWarning("QObject::startTimer: Timers cannot have negative intervals");
            return;
        }
        dueMs_ = nowMs + ms;
    }
    void stop() { dueMs_.reset(); }
    bool isActive() const { return dueMs_.has_value(); }

    // Moves the time on to when the timer is due and fires it; false when it is not running.
    bool runOut() {
        if (!dueMs_) return false;
        nowMs = *dueMs_;
        dueMs_.reset();
        emit timeout();
        return true;
    }

    qint64 nowMs = 0;          // the timer's time, in milliseconds
    std::vector<int> started;  // every interval it was started with, in order

signals:
    void timeout();

private:
    std::optional<qint64> dueMs_;
};

}  // namespace calyx::test
