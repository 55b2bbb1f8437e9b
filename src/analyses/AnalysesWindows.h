#pragma once
// The privacy analyses' windows, registered by name for the main window's commands.

namespace calyx {

class WindowRegistry;
struct Program;

void registerAnalysesWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
