#pragma once
// The windows of the privacy analyses, registered by name for the main window.

namespace calyx {

class WindowRegistry;
struct Program;

void registerAnalysesWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
