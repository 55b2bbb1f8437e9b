#include "shell/WindowUtils.h"

#include "core/Program.h"

namespace calyx {

std::string fixedSpectrumName(const Program &program, int choice) {
    (void)program;
    (void)choice;
    return {};
}

}  // namespace calyx
