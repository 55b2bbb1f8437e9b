#pragma once
// The one place where the shell's windows join the main window's registry and its other
// commands get their handlers; later windows add their lines here the same way.

namespace calyx {

struct Program;
class MainMenu;
class WindowRegistry;

void wireShell(MainMenu &main, WindowRegistry &windows, Program &program);

}  // namespace calyx
