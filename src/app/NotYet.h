#pragma once
// The main window's commands that are not part of this version yet: no window is registered
// for them and no handler runs them, so the main window answers that they are not available
// yet. A window or report that lands registers itself and takes its lines off this list; the
// registration test fails on a line whose command works, and on a command that neither works
// nor is listed.

#include <string_view>

namespace calyx {

inline constexpr std::string_view kNotYetCommands[] = {
    // Windows
    "PickSetFixed",        // To Fixed Masking Spectrum
    "PickSetModel",        // To Model Masking Spectrum
    "PickSetMeasurement",  // To Measured Masking Spectrum
    "PickPage",            // Paging Spectrum
};

}  // namespace calyx
