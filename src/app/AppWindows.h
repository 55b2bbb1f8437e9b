#pragma once
// The one place where every window folder's windows and menu handlers join the registry.
// A new window folder adds its registerXWindows call to registerAllWindows and takes its
// commands off the not-yet list (app/NotYet.h).

namespace calyx {

struct Program;
class WindowRegistry;

void registerAllWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
