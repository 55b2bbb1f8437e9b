/*
 * Answers the time of day and the date from Qt's local clock, while waits are timed by polling the
 * steady clock.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <QDate>
#include <QTime>

namespace calyx {

double SystemClock::secondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

CalendarDate SystemClock::today() {
    const QDate d = QDate::currentDate();
    return CalendarDate{d.year(), d.month(), d.day()};
}

void SystemClock::wait(double seconds) {
    // Written as a negation so that NaN returns at once too; an infinite wait would never end.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::duration<double> length(seconds);
    while (std::chrono::steady_clock::now() - start < length) std::this_thread::yield();
}

}  // namespace calyx
