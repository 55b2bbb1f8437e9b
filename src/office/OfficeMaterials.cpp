// The materials frame: product choice from the sorted tables, costs, carpet, the spectra
// graphs with their read-outs, and the frame's Done and Cancel.
#include <cmath>

#include "core/Formats.h"
#include "core/Utilities.h"
#include "core/SurfaceSpectra.h"
#include "office/OfficeEditor.h"
#include "officedraw/BandGraph.h"

namespace calyx {

namespace {

const char *const kCeilingNote =
    "CEILING: 1/3 Octave Data Synthesized from CAC Rating and  1 Octave Absorption Data";
const char *const kPanelNote = "PANELS: 1/3 Octave Data Synthesized from NRC and STC Ratings";
const char *const kWallNote = "WALL: 1/3 Octave Data Synthesized from NRC Rating and 1 Octave Transmission Loss Data";
const char *const kFloorNote = "FLOOR: 1/3 Octave Data Synthesized from NRC Rating";

// Turns a field into the control name that focusRequest holds. A field without a name here gives
// an empty string, so a new field needs its own case.
const char *fieldName(MaterialField f) {
    switch (f) {
    case MaterialField::DatCeilType: return "DatCeilType";
    case MaterialField::TxtCeilCost: return "TxtCeilCost";
    case MaterialField::DatPanType: return "DatPanType";
    case MaterialField::TxtPanCost: return "TxtPanCost";
    case MaterialField::DatWallType: return "DatWallType";
    case MaterialField::TxtWallCost: return "TxtWallCost";
    case MaterialField::CmdMatDone: return "CmdMatDone";
    default: return "";
    }
}

}  // namespace

// ---- opening ------------------------------------------------------------------------------------

void OfficeEditor::showChoice(ComboBox &list, const std::string &maker, const std::string &product, Integer index,
                              TextLabel &rating, Integer ratingValue, TextLabel &nrc, Single nrcValue, TextBox &cost,
                              Single costValue) {
    // Cleared before anything else, so the box stays empty both without a product and when the
    // product has no cost yet.
    cost.text.clear();
    // Product indices start at 1; 0 is what the choice handlers store when a choice fails, and it
    // shows as an empty list with no ratings.
    if (index < 1) {
        list.text.clear();
        list.index = -1;
        rating.text.clear();
        nrc.text.clear();
        return;
    }
    // Other windows sort the tables too: the frame shows the product by its texts.
    list.text = maker + "- " + product;
    list.index = -1;
    rating.text = formatNumber(ratingValue, "#0");
    nrc.text = formatNumber(nrcValue, "0.00");
    // A cost of 0 is left blank rather than shown as "0.00", so the user can see it is still to be
    // entered.
    if (costValue > 0) cost.text = formatNumber(costValue, "#0.00");
}

void OfficeEditor::CmdMaterial_Click() {
    MaterialDatabases &db = program.databases;
    // A reference, not a copy: changes made to temp further down can be seen through t.
    const TempDesignRecord &t = temp;
    // The window's Done is locked while this frame is open. CmdMatDone_Click unlocks it, and so
    // does CmdMatCancel_Click if DoneAllowed is set.
    CmdDone.enabled = false;
    FramMaterial.visible = true;

    const bool ceiling = t.TempSuspendedCeiling;
    DatCeilType.enabled = ceiling;
    DatCeilType.items.clear();
    for (auto *c : {&DatCeilSTC, &DatCeilNRC, &LabCeilSTC, &LabCeilNRC, &LabCeilCost}) c->visible = ceiling;
    TxtCeilCost.visible = ceiling;
    if (ceiling) {
        OptCeilType.selected = t.TempCeilingDataType;
        // The table is sorted before the list is filled from it, because DatCeilType_Click turns a
        // list position straight into a table position. Sorting later would make the list point at
        // other products.
        if (t.TempCeilingDataType == 2)
            SortCeilings13ByName(db);
        else
            SortCeilingsByName(db);
        DatCeilType.items = ceilingItems(db, t.TempCeilingDataType);
        showChoice(DatCeilType, t.TempCeilingMaker, t.TempCeilingProduct, t.TempCeilingIndex, DatCeilSTC,
                   t.TempCeilingCAC, DatCeilNRC, t.TempCeilingNRC, TxtCeilCost, t.TempCeilingCost);
    } else {
        DatCeilType.text.clear();
        DatCeilType.index = -1;
    }

    // Classes below 6 use furniture panels; for the others the list is emptied and its labels
    // hidden.
    const bool panels = t.TempOfficeClass < 6;
    DatPanType.enabled = panels;
    DatPanType.items.clear();
    for (auto *c : {&DatPanSTC, &DatPanNRC, &LabPanSTC, &LabPanNRC, &LabPancost}) c->visible = panels;
    TxtPanCost.visible = panels;
    if (panels) {
        SortFurnitureByName(db);
        DatPanType.items = furnitureItems(db);
        showChoice(DatPanType, t.TempPanelMaker, t.TempPanelProduct, t.TempPanelIndex, DatPanSTC, t.TempPanelSTC,
                   DatPanNRC, t.TempPanelNRC, TxtPanCost, t.TempPanelCost);
    } else {
        DatPanType.text.clear();
        DatPanType.index = -1;
    }

    // Walls are asked for when there is at least one bounding wall, and for classes 5 and 6 in any
    // case. Class 5 thus needs both panels and walls, class 6 walls but no panels.
    const bool walls = t.TempBoundingWalls > 0 || t.TempOfficeClass == 5 || t.TempOfficeClass == 6;
    DatWallType.enabled = walls;
    DatWallType.items.clear();
    for (auto *c : {&DatWallSTC, &DatWallNRC, &LabWallSTC, &LabWallNRC, &LabWallCost}) c->visible = walls;
    TxtWallCost.visible = walls;
    if (walls) {
        SortWallsByName(db);
        DatWallType.items = wallItems(db);
        showChoice(DatWallType, t.TempWallMaker, t.TempWallProduct, t.TempWallIndex, DatWallSTC, t.TempWallSTC,
                   DatWallNRC, t.TempWallNRC, TxtWallCost, t.TempWallCost);
    } else {
        DatWallType.text.clear();
        DatWallType.index = -1;
        TxtWallCost.text.clear();
    }

    // The carpet option shows the choice; the cost is the current price of that carpet.
    OptFloor.selected = t.TempCarpetType;
    // Carpet type 1 costs nothing and type k takes price k - 1, so type 2 reads the first price.
    temp.TempCarpetCost = t.TempCarpetType < 2 ? 0.0f : program.defaults.CarpetPricesSqFt(t.TempCarpetType - 1);

    LabSyn.visible = LabTL.visible = false;
    AbsGraph.Cls();
    TLGraph.Cls();
    MatBase.Cls();
    PicAbs.visible = PicTL.visible = false;
    BoxALevel.text.clear();
    BoxTLevel.text.clear();
    // A value above 0 in band 30 is taken as the sign that a spectrum has been loaded. The ceiling
    // is shown before the panels, the panels before the walls, and the floor only when none of
    // these three has data.
    if (t.TempCeilingReflLoss(30) > 0 || t.TempPanelReflLoss(30) > 0 || t.TempWallReflLoss(30) > 0) {
        const Integer kind = t.TempCeilingReflLoss(30) > 0 ? 1 : t.TempPanelReflLoss(30) > 0 ? 2 : 3;
        // The scale must be set before MakeMatGraph, whose grid and axis texts use AbsGraphTop.
        setAbsorptionScale(kind == 1 ? t.TempCeilingReflLoss : kind == 2 ? t.TempPanelReflLoss : t.TempWallReflLoss);
        PicAbs.visible = PicTL.visible = true;
        MatGraphKind = kind;
        MakeMatGraph(MatGraphKind);
        LabSyn.text = kind == 1 ? kCeilingNote : kind == 2 ? kPanelNote : kWallNote;
        // The note speaks of synthesized data, which does not apply to ceilings from the second
        // data table.
        LabSyn.visible = !(kind == 1 && t.TempCeilingDataType == 2);
        LabTL.text = kind == 1 ? "Two Room TL, dB" : "Transmission Loss, dB";
        LabTL.visible = true;
    } else if (t.TempFloorReflLoss(30) > 0) {
        setAbsorptionScale(t.TempFloorReflLoss);
        PicAbs.visible = true;
        // The floor has no transmission loss spectrum, so its graph is hidden.
        PicTL.visible = false;
        MatGraphKind = 4;
        MakeMatGraph(MatGraphKind);
        LabSyn.text = kFloorNote;
        LabSyn.visible = true;
    }

    // The focus goes to the first list that is in use but still has no product, in the order
    // ceiling, panels, walls; if all are filled it goes to the frame's Done.
    if (DatCeilType.enabled && DatCeilType.text.empty())
        focusRequest = "DatCeilType";
    else if (DatPanType.enabled && DatPanType.text.empty())
        focusRequest = "DatPanType";
    else if (DatWallType.enabled && DatWallType.text.empty())
        focusRequest = "DatWallType";
    else
        focusRequest = "CmdMatDone";
}

// ---- product choice -------------------------------------------------------------------------------

void OfficeEditor::DatCeilType_Click(int position) {
    TempDesignRecord &t = temp;
    DatCeilType.index = position;
    // List positions start at 0 and the tables at 1, so position 4 asks for product 5. With
    // nothing selected, -1 becomes 0, which is no product.
    if (!ChooseCeiling(position + 1, t.TempCeilingDataType, program.databases, program.shapes, t)) {
        // A failed choice sets the index to 0, which showChoice treats as no product, and leaves
        // the texts and graphs as they are.
        t.TempCeilingIndex = 0;
        return;
    }
    MatGraphKind = 1;
    setAbsorptionScale(t.TempCeilingReflLoss);
    if (position < static_cast<int>(DatCeilType.items.size()))
        DatCeilType.text = DatCeilType.items[static_cast<size_t>(position)];
    DatCeilSTC.text = formatNumber(t.TempCeilingCAC, "#0");
    DatCeilNRC.text = formatNumber(t.TempCeilingNRC, "0.00");
    TxtCeilCost.text = formatNumber(t.TempCeilingCost, "#0.00");
    LabSyn.text = kCeilingNote;
    // Ceilings of data type 2 come without the synthesis note, as in CmdMaterial_Click.
    LabSyn.visible = t.TempCeilingDataType == 1;
    PicAbs.visible = PicTL.visible = LabTL.visible = true;
    MakeMatGraph(MatGraphKind);
    const Palette &pal = program.constants.Colors;
    // The ceiling in the drawing shows its absorption by colour: an NRC of 0.75 gives light grey,
    // 0.85 the ceiling colour.
    drawing.views.PicCeil->BackColor = t.TempCeilingNRC < 0.8f ? pal.LightGreyColor : pal.CeilingColor;
    LabTL.text = "Two Room TL, dB";
    focusRequest = "TxtCeilCost";
}

void OfficeEditor::DatPanType_Click(int position) {
    TempDesignRecord &t = temp;
    DatPanType.index = position;
    // The position is raised by 1 for the table, which must still be in the order the list was
    // filled from.
    if (!ChoosePanel(position + 1, program.databases, program.constants, program.shapes, t)) {
        t.TempPanelIndex = 0;
        return;
    }
    setAbsorptionScale(t.TempPanelReflLoss);
    if (position < static_cast<int>(DatPanType.items.size()))
        DatPanType.text = DatPanType.items[static_cast<size_t>(position)];
    DatPanSTC.text = formatNumber(t.TempPanelSTC, "#0");
    DatPanNRC.text = formatNumber(t.TempPanelNRC, "0.00");
    // Unlike the ceiling and wall handlers, this one does not fill the cost box; the focus goes
    // there so the user can add the cost.
    LabSyn.text = kPanelNote;
    LabTL.text = "Transmission Loss, dB";
    PicAbs.visible = PicTL.visible = LabSyn.visible = LabTL.visible = true;
    MatGraphKind = 2;
    MakeMatGraph(MatGraphKind);
    focusRequest = "TxtPanCost";
}

void OfficeEditor::DatWallType_Click(int position) {
    TempDesignRecord &t = temp;
    DatWallType.index = position;
    // Works as for the ceiling, with the wall table sorted by CmdMaterial_Click.
    if (!ChooseWall(position + 1, program.databases, program.constants, program.shapes, t)) {
        t.TempWallIndex = 0;
        return;
    }
    setAbsorptionScale(t.TempWallReflLoss);
    if (position < static_cast<int>(DatWallType.items.size()))
        DatWallType.text = DatWallType.items[static_cast<size_t>(position)];
    DatWallSTC.text = formatNumber(t.TempWallSTC, "#0");
    DatWallNRC.text = formatNumber(t.TempWallNRC, "0.00");
    TxtWallCost.text = formatNumber(t.TempWallCost, "#0.00");
    LabSyn.text = kWallNote;
    LabTL.text = "Transmission Loss, dB";
    PicAbs.visible = PicTL.visible = LabSyn.visible = LabTL.visible = true;
    MatGraphKind = 3;
    MakeMatGraph(MatGraphKind);
    focusRequest = "TxtWallCost";
}

void OfficeEditor::OptCeilType_Click(int k) {
    TempDesignRecord &t = temp;
    OptCeilType.selected = k;
    // Goes on only when the data type really changes. Clicking the type already in use must not
    // throw away the chosen product.
    if (!((k == 1 && t.TempCeilingDataType == 2) || (k == 2 && t.TempCeilingDataType == 1))) return;
    if (k == 2)
        SortCeilings13ByName(program.databases);
    else
        SortCeilingsByName(program.databases);
    // The list is filled after the sort, so its positions match the rows of the table that has
    // just become the current one.
    DatCeilType.items = ceilingItems(program.databases, static_cast<Integer>(k));
    DatCeilType.index = -1;
    t.TempCeilingDataType = static_cast<Integer>(k);
    // The maker goes: the frame's Done then asks for a ceiling of the new table.
    t.TempCeilingMaker.clear();
    // The cost belonged to a product of the other table, so it goes together with the maker.
    t.TempCeilingCost = 0;
    DatCeilType.text = "Choose a ceiling material";
    DatCeilSTC.text.clear();
    DatCeilNRC.text.clear();
    TxtCeilCost.text.clear();
}

void OfficeEditor::OptFloor_Click(int k) {
    // The group's selection must already be k, as OfficeEditor::click makes sure by storing it
    // first; a call for an option that is not selected is ignored.
    if (OptFloor.selected != k) return;
    TempDesignRecord &t = temp;
    t.TempCarpetType = static_cast<Integer>(k);
    // Type 1 is free and the prices start with type 2: type 3 reads price 2. CmdMaterial_Click
    // uses the same rule, so change both together.
    t.TempCarpetCost = k == 1 ? 0.0f : program.defaults.CarpetPricesSqFt(k - 1);
    // The spectrum is worked out before the scale and the graph below, which read it.
    CarpetReflectionLoss(program.constants, t.TempCarpetType, t.TempFloorReflLoss, t.TempCarpetNRC);
    setAbsorptionScale(t.TempFloorReflLoss);
    PicAbs.visible = true;
    // Hides what an earlier ceiling, panel or wall left on show, as a floor has absorption only.
    PicTL.visible = false;
    LabSyn.text = kFloorNote;
    LabSyn.visible = true;
    LabTL.visible = false;
    LabTL.text.clear();
    MatGraphKind = 4;
    MakeMatGraph(MatGraphKind);
}

// ---- costs ------------------------------------------------------------------------------------

void OfficeEditor::TxtCost_Change(TextBox &box) {
    // The text is written back only if the filter took something out. Blank text is left alone, so
    // the user can empty the box while typing.
    const std::string kept = filterCostText(box.text);
    if (!trimBlanks(box.text).empty() && kept != trimBlanks(box.text)) box.text = kept;
}

void OfficeEditor::TxtCost_LostFocus(TextBox &box) {
    // The box is recognised by its address. Anything other than the ceiling and panel boxes is
    // taken for the wall cost, here and in the message below, so a fourth cost box would need its
    // own case.
    Single *member = &box == &TxtCeilCost  ? &temp.TempCeilingCost
                     : &box == &TxtPanCost ? &temp.TempPanelCost
                                           : &temp.TempWallCost;
    const char *message = &box == &TxtCeilCost  ? "Enter a ceiling cost."
                          : &box == &TxtPanCost ? "Enter a furniture panel cost."
                                                : "Enter an installation cost for walls.";
    if (const std::optional<Single> cost = ParseCost(box.text)) {
        *member = *cost;
        // Rewrites the entry in the common form, so 2.5 reads "2.50".
        box.text = formatNumber(*cost, "#0.00");
        return;
    }
    // The entry could not be read as a cost: the box is emptied and a note shown, but the working
    // copy keeps the cost it had before.
    if (beep) beep();
    MaterialNote.text = message;
    box.text.clear();
}

// A control name that is not listed leaves the note unchanged; the frame's Done clears it.
void OfficeEditor::Material_GotFocus(const std::string &control) {
    if (control == "TxtCeilCost") MaterialNote.text = " Enter the cost per square foot for the ceiling panels.";
    if (control == "TxtPanCost") MaterialNote.text = " Enter the cost per square foot for furniture panels.";
    if (control == "TxtWallCost") MaterialNote.text = " Enter the cost per square foot for office walls.";
    if (control == "DatCeilType") MaterialNote.text = "Choose a ceiling manufacturer, then update product costs.";
    if (control == "DatPanType") MaterialNote.text = "Choose a panel manufacturer, then add product cost.";
    if (control == "DatWallType") MaterialNote.text = "Choose a wall type and update product cost.";
    if (control == "CmdMatDone") CmdMatDone_GotFocus();
}

void OfficeEditor::Material_Key(MaterialField field, MaterialKey key) {
    // The enabled states are passed along because the lists in use differ from office to office. A
    // result of None leaves the focus where it is.
    const MaterialField to =
        materialFocusAfter(field, key, DatCeilType.enabled, DatPanType.enabled, DatWallType.enabled);
    if (to != MaterialField::None) focusRequest = fieldName(to);
}

// ---- Done and Cancel ------------------------------------------------------------------------------

void OfficeEditor::CmdMatDone_Click() {
    Integer code = 0;
    std::string message;
    CheckMaterials(temp, code, message);
    if (code == 0) {
        // The materials go into the design now and not just when the window closes; leaving
        // without saving takes them back through RecoverFile.
        CreatePermMaterials(temp, program.design, memory.CeilingDataChoice);
        FramMaterial.visible = false;
        CmdDone.enabled = true;
        DoneAllowed = true;
        CmdQuick.enabled = true;
        return;
    }
    MaterialNote.text = message;
    // The code from CheckMaterials picks the control to go to, so 3 leads to the panel list. The
    // table holds codes 0 to 7, and a new code must get its entry here or the read runs past the
    // end.
    static const char *const kFieldOfCode[8] = {"",           "DatCeilType", "TxtCeilCost", "DatPanType",
                                                "TxtPanCost", "DatWallType", "TxtWallCost", "OptFloor(2)"};
    focusRequest = kFieldOfCode[code];
}

void OfficeEditor::CmdMatDone_GotFocus() { MaterialNote.text.clear(); }

void OfficeEditor::CmdMatCancel_Click() {
    FramMaterial.visible = false;
    // Opening the frame locked the window's Done; it comes back only if DoneAllowed was set
    // earlier.
    if (DoneAllowed) CmdDone.enabled = true;
}

// ---- graphs -----------------------------------------------------------------------------------

void OfficeEditor::activateGraphs() {
    AbsGraphTop = 10;
    // Bands 22 to 39 run from left to right and 0 lies at the bottom. The absorption top of 10 is
    // a start value that setAbsorptionScale replaces for each spectrum; the transmission loss top
    // stays at 70.
    AbsGraph.setScale(22, 10, 39, 0);
    TLGraph.setScale(22, 70, 39, 0);
}

void OfficeEditor::setAbsorptionScale(const BandSpectrum &spectrum) {
    // The top is kept in a member as well as in the graph's scale, because the grid and the axis
    // texts need the same value.
    AbsGraphTop = absorptionGraphTop(spectrum);
    AbsGraph.setScale(22, AbsGraphTop, 39, 0);
}

void OfficeEditor::DrawMatGraphGrid() {
    // Absorption every 2 dB up to its top, transmission loss every 10 dB up to 70.
    BandGrid grid{.bottom = 0, .top = static_cast<double>(AbsGraphTop), .step = 2,
                  .color = program.constants.Colors.GridColor};
    AbsGraph.Cls();
    drawGraphLines(AbsGraph, bandGridLines(grid));
    TLGraph.Cls();
    // Kinds 1 to 3 have a transmission loss curve. For the floor, kind 4, that graph is cleared
    // and gets no grid.
    if (MatGraphKind > 3) return;
    // The same grid is used again with a new top and step, so the bottom and the colour stay equal
    // in both graphs.
    grid.top = 70;
    grid.step = 10;
    drawGraphLines(TLGraph, bandGridLines(grid));
}

void OfficeEditor::DrawMatGraphAxes() {
    MatBase.FontSize = 8;
    MatBase.Cls();
    // The texts are drawn on the base picture around the graphs, and depend on the kind and the
    // current absorption top.
    for (const GraphText &t : materialGraphTexts(MatGraphKind, AbsGraphTop, absPlace, tlPlace, program.constants))
        MatBase.text(static_cast<float>(t.x), static_cast<float>(t.y), t.text);
}

void OfficeEditor::MakeMatGraph(Integer kind) {
    AbsGraph.Cls();
    TLGraph.Cls();
    BoxALevel.text.clear();
    BoxTLevel.text.clear();
    // The grid comes before the curves: it clears both graphs, so drawn later it would wipe them
    // out. It reads MatGraphKind and not the argument, so callers set that member first.
    DrawMatGraphGrid();
    DrawMatGraphAxes();
    const TempDesignRecord &t = temp;
    // An unknown kind gives no spectrum, and the graphs then show no curve.
    const BandSpectrum *abs = kind == 1 ? &t.TempCeilingReflLoss
                              : kind == 2 ? &t.TempPanelReflLoss
                              : kind == 3 ? &t.TempWallReflLoss
                              : kind == 4 ? &t.TempFloorReflLoss
                                          : nullptr;
    const BandSpectrum *tl = kind == 1 ? &t.TempCeilingTL : kind == 2 ? &t.TempPanelTL : kind == 3 ? &t.TempWallTL : nullptr;
    const Rgb yellow{255, 255, 0};
    // Each step joins the band before to band b, so the loop starts at 23 for the line from 22 to
    // 23 and ends with the one from 38 to 39, 17 lines in all.
    for (int b = 23; b <= 39; ++b) {
        const float x0 = static_cast<float>(b - 1), x1 = static_cast<float>(b);
        if (abs) AbsGraph.line(x0, (*abs)(b - 1), x1, (*abs)(b), yellow);
        if (tl) TLGraph.line(x0, (*tl)(b - 1), x1, (*tl)(b), yellow);
    }
}

void OfficeEditor::readout(Readout &box, bool absorption, double x, double y, double labelHeight) {
    // Rounds the mouse position to the nearest band: 29.4 reads band 29, 29.6 band 30.
    const int b = static_cast<int>(std::floor(x + 0.5));
    box.left = b - 2;
    box.top = y + labelHeight;
    const TempDesignRecord &t = temp;
    // Reads the kind last drawn, so the number belongs to the curve the user sees. The choice of
    // spectrum must stay the same as in MakeMatGraph.
    const Integer kind = MatGraphKind;
    const BandSpectrum *s = nullptr;
    if (absorption) {
        s = kind == 1 ? &t.TempCeilingReflLoss
            : kind == 2 ? &t.TempPanelReflLoss
            : kind == 3 ? &t.TempWallReflLoss
            : kind == 4 ? &t.TempFloorReflLoss
                        : nullptr;
    } else {
        s = kind == 1 ? &t.TempCeilingTL : kind == 2 ? &t.TempPanelTL : kind == 3 ? &t.TempWallTL : nullptr;
    }
    // No curve of this sort exists, as with the transmission loss of a floor. The text stays empty
    // from MakeMatGraph.
    if (!s) return;
    // Past the graph's bands there is nothing to read.
    if (b < 22 || b > 39 || !((*s)(b) > 0)) {
        box.text.clear();
        return;
    }
    box.text = std::to_string(toInteger((*s)(b)));
}

void OfficeEditor::PicAbs_MouseMove(double x, double y, double labelHeight) {
    readout(BoxALevel, true, x, y, labelHeight);
}

void OfficeEditor::PicTL_MouseMove(double x, double y, double labelHeight) {
    readout(BoxTLevel, false, x, y, labelHeight);
}

}  // namespace calyx
