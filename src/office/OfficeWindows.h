#pragma once
// The office folder's windows in the registry: the office-design window ("Office").

namespace calyx {

struct Program;
class WindowRegistry;

void registerOfficeWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
