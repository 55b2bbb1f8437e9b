#pragma once
#include <string>

#include "platform/ShowForm.h"

namespace calyx {
struct Program;
// Name of fixed masking spectrum 0..20 of the masking-spectra table; empty out of range.
std::string fixedSpectrumName(const Program &program, int choice);
}  // namespace calyx
