// The materials frame: product choice, costs and spectra.
#include "office/OfficeEditor.h"

namespace calyx {

void OfficeEditor::CmdMaterial_Click() {
    CmdDone.enabled = false;
    FramMaterial.visible = true;
}

void OfficeEditor::activateGraphs() { AbsGraphTop = 10; }

}  // namespace calyx
