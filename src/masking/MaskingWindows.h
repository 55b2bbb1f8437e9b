#pragma once
// The masking folder's windows: "Tune" (the model masking window) and "TuneM" (the measured
// masking window), opened by the main window's Sound Masking and Office Masking commands.

namespace calyx {

class WindowRegistry;
struct Program;

void registerMaskingWindows(WindowRegistry &windows, Program &program);

}  // namespace calyx
