#pragma once
// The database editors (default factors, masking spectra, default spectra) and the windows no
// menu command opens (material prices, import), added to the registry.

namespace calyx {

struct Program;
class WindowRegistry;

void registerDatabaseWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
