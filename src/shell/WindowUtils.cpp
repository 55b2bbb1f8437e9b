/*
 * Looks up a masking spectrum's name, checking the choice before the table is read.
 */
#include "shell/WindowUtils.h"

#include "core/Program.h"

namespace calyx {

std::string fixedSpectrumName(const Program &program, int choice) {
    if (choice < 0 || choice > 20) return {};
    return program.maskingSpectra.SpecName(choice);
}

}  // namespace calyx
