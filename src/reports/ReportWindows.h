#pragma once
// The Reports menu's print commands and the Print DataBases commands, registered as menu
// handlers of the main window.

namespace calyx {

struct Program;
class WindowRegistry;

void registerReportWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
