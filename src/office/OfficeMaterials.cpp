// The materials frame: product choice, costs and spectra.
#include "office/OfficeEditor.h"

namespace calyx {

void OfficeEditor::CmdMaterial_Click() {
    CmdDone.enabled = false;
    FramMaterial.visible = true;
}

void OfficeEditor::CmdMatDone_Click() {
    Integer code = 0;
    std::string message;
    CheckMaterials(temp, code, message);
    if (code == 0) {
        CreatePermMaterials(temp, program.design, memory.CeilingDataChoice);
        FramMaterial.visible = false;
        CmdDone.enabled = true;
        DoneAllowed = true;
        CmdQuick.enabled = true;
        return;
    }
    MaterialNote.text = message;
    static const char *const kFieldOfCode[8] = {"",           "DatCeilType", "TxtCeilCost", "DatPanType",
                                                "TxtPanCost", "DatWallType", "TxtWallCost", "OptFloor(2)"};
    focusRequest = kFieldOfCode[code];
}

void OfficeEditor::CmdMatDone_GotFocus() { MaterialNote.text.clear(); }

void OfficeEditor::CmdMatCancel_Click() {
    FramMaterial.visible = false;
    if (DoneAllowed) CmdDone.enabled = true;
}

void OfficeEditor::activateGraphs() { AbsGraphTop = 10; }

}  // namespace calyx
