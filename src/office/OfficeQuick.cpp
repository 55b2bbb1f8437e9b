// The quick analysis: up to 20 trial designs with their privacy index, before committing.
#include "office/OfficeEditor.h"

namespace calyx {

void OfficeEditor::activateQuick() { QuickCount = 0; }

void OfficeEditor::clearQuick() {
    FramQuick.visible = false;
    ListQuick.items.clear();
    ListQuick.index = -1;
    QuickPI.fill(0);
    QuickMS.fill(0);
}

void OfficeEditor::CmdQuick_Click() {}
void OfficeEditor::CmdQuickClose_Click() { FramQuick.visible = false; }
void OfficeEditor::CmdQuickClr_Click() {}

}  // namespace calyx
