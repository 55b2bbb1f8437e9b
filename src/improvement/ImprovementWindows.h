#pragma once
// The design-options and improvement windows, added to the registry.

namespace calyx {

struct Program;
class WindowRegistry;

void registerImprovementWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
