#pragma once
// The real clock: the time of day, and a timed wait that holds the user-interface thread.

#include "core/Ui.h"

namespace calyx {

class SystemClock : public Clock {
public:
    double secondsSinceMidnight() override;
    CalendarDate today() override;
    // Returns after the given seconds without running any window events: the windows stay
    // as they are while it waits. Measured on a monotonic timer, so a wait across
    // midnight or a change of the system time still ends after the requested time.
    void wait(double seconds) override;
};

}  // namespace calyx
