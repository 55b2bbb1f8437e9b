#pragma once
// The measurement windows, added to the registry.

namespace calyx {

struct Program;
class WindowRegistry;

void registerMeasurementWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
