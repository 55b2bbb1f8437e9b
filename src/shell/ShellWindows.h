#pragma once
// The shell's windows (client, owner, copy, review, the design-file chooser) and its menu
// handlers (the File menu's design-file commands, the user manual), added to the registry.

namespace calyx {

struct Program;
class WindowRegistry;

void registerShellWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
