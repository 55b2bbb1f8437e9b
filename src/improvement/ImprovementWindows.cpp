/*
 * Registers the design-options and improvement windows under the names by which they are opened.
 */
#include "improvement/ImprovementWindows.h"

#include <memory>

#include "improvement/Evaluation.h"
#include "improvement/Options.h"
#include "improvement/ReDesign.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerImprovementWindows(WindowRegistry &windows, Program &) {
    windows.add("Options", windowOf<Options>());
    windows.add("ReDesign", [](Program &p) -> QWidget * {
        auto *w = new ReDesign(p, std::make_unique<ImprovementEvaluator>());
        // Qt deletes the window once it closes, so a kept pointer dangles afterwards.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

}  // namespace calyx
