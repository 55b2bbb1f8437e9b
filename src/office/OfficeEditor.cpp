// The editor's controls: their names, captions and start state, how a change from code runs
// their handlers, and the few controls the drawings set.
#include "office/OfficeEditor.h"

#include <algorithm>

#include "officedraw/Picture.h"

namespace calyx {

namespace {

// Builds the array-style name of a control, so base "HScrT" with i = 2 gives "HScrT(2)".
std::string indexed(const char *base, int i) { return std::string(base) + "(" + std::to_string(i) + ")"; }

// Takes the common base, so labels, combo boxes and text boxes can all pass through it. It writes
// visible on each call, so a control that starts hidden must be hidden after being named, or named
// with visible = false.
void name(ControlBase &c, const std::string &n, bool visible = true) {
    c.name = n;
    c.visible = visible;
}

void button(Button &b, const char *n, const char *caption, const char *tip = "") {
    b.name = n;
    b.caption = caption;
    b.toolTip = tip;
}

// Sets only the name and the page step. The range stays 0 to 32767 and the value 0 until setMin,
// setMax and set change them; the handler is attached separately.
void bar(ScrollBar &b, const std::string &n, Integer largeChange) {
    b.name = n;
    b.largeChange = largeChange;
}

void box(CheckBox &b, const std::string &n, const char *caption) {
    b.name = n;
    b.caption = caption;
}

}  // namespace

// temp refers to the program's own working copy, so an edit here is at once an edit there. The
// drawing receives *this before the controls exist, since they are declared after it; its
// constructor may keep the reference but must not call the overrides that reach them.
OfficeEditor::OfficeEditor(Program &p, OfficeWindowState &m)
    : program(p), temp(p.temp), memory(m), drawing(p.constants, p.folder, *this) {
    drawing.DefaultHallWidth = p.defaults.DefaultHallWidth;
    initControls();
}

// Runs once, from the constructor. It writes the fields directly instead of calling set or select,
// so no handler runs while the controls are half prepared. The handlers attached here capture
// this, which ties them to this one object; the class therefore cannot be copied.
void OfficeEditor::initControls() {
    button(CmdDone, "CmdDone", "Done", "Save design and exit");
    button(CmdCancel, "CmdCancel", "Cancel", "Exit wihout saving the design");
    button(CmdNew, "CmdNew", "New Design", "Start a new design");
    button(CmdRevert, "CmdRevert", "Revert", "Go back to first design");
    button(CmdNext, "CmdNext", "Next Set");
    button(CmdMaterial, "CmdMaterial", "Materials");
    button(CmdQuick, "CmdQuick", "Quick Analysis", "Show Privacy Index and sound attenuation for this design");
    button(CmdGoClear, "CmdGoClear", "Adjust Clear Panel Heights");
    button(CmdGoFurniture, "CmdGoFurniture", "Adjust Furniture Panel Heights");
    button(CmdPrtScr, "CmdPrtScr", "Prt Form", "Print this form");
    button(CmdTalkRotate, "CmdTalkRotate", "Rotate");
    button(CmdListRotate, "CmdListRotate", "Rotate");
    button(CmdDoorPos, "CmdDoorPos", "Set Conditions");
    button(CmdDoorPosNo, "CmdDoorPosNo", "Cancel");
    button(CmdQuickClr, "CmdQuickClr", "Clear", "Clear the data shown");
    button(CmdQuickClose, "CmdQuickClose", "Close", "Close this display");
    button(CmdMatDone, "CmdMatDone", "Done");
    button(CmdMatCancel, "CmdMatCancel", "Cancel");
    CmdGoClear.visible = false;
    for (int i = 1; i <= 6; ++i) {
        CmdPick(i).name = indexed("CmdPick", i);
        CmdPick(i).caption = " " + std::to_string(i);
        PicWS(i).name = indexed("PicWS", i);
    }

    // The first entry fixes the tuple type and the braced ones after it convert to it, so each
    // entry must point to a Frame. The loop copies the tuples, but the pointers still lead to the
    // members themselves.
    for (auto [f, n, caption] : {std::tuple{&FramOffice, "FramOffice", "Office"},
                                 {&FramTalk, "FramTalk", "Talker Position"},
                                 {&FramList, "FramList", "Listener Position"},
                                 {&FramWall, "FramWall", "Walls"},
                                 {&FramCeil, "FramCeil", "Ceiling"},
                                 {&FramPan, "FramPan", "Furniture Panel Heights"},
                                 {&FramPan2, "FramPan2", "Clear Panel Heights"},
                                 {&FramInfo, "FramInfo", "Description of Office"},
                                 {&FramMaterial, "FramMaterial", "Materials Choice"},
                                 {&FramLight, "FramLight", "Light Fixture"},
                                 {&FramDoor, "FramDoor", "Door Conditions"},
                                 {&FramTDoor, "FramTDoor", "Talker"},
                                 {&FramLDoor, "FramLDoor", "Listener"},
                                 {&FramQuick, "FramQuick", "Quick Analysis Results"},
                                 {&FramCeilType, "FramCeilType", "Ceiling Data Type"},
                                 {&FramFloor, "FramFloor", "Carpet"},
                                 {&PicPlan, "PicPlan", ""},
                                 {&PicVert, "PicVert", ""},
                                 {&PicOffice, "PicOffice", ""},
                                 {&PicAbs, "PicAbs", ""},
                                 {&PicTL, "PicTL", ""}}) {
        f->name = n;
        f->caption = caption;
    }
    for (Frame *f : {&FramPan2, &FramInfo, &FramMaterial, &FramLight, &FramDoor, &FramQuick}) f->visible = false;

    // The window's layout in twips: the sketch at the left, plan and elevation beside it, the
    // panel heights at the right; the office, ceiling and wall frames below them, then the
    // positions and the command buttons. The pop-up frames are placed when they open.
    auto place = [](auto &c, int left, int top, int width, int height) {
        // The parameter is generic because Frame and PictureBox each declare their own place;
        // ControlBase has none.
        c.left = left, c.top = top, c.width = width, c.height = height;
    };
    place(PicOffice, 60, 60, kOfficeWidthTwips, kOfficeHeightTwips);
    place(PicPlan, 4320, 60, kPlanWidthTwips, kPlanHeightTwips);
    place(PicVert, 4320, 2150, kVertWidthTwips, kVertHeightTwips);
    place(FramPan, 8000, 45, 3640, 3850);
    // This frame spans 7620 to 11260 across and FramPan 8000 to 11640, over the same height. They
    // overlap, which is why this one starts hidden.
    place(FramPan2, 7620, 45, 3640, 3850);
    place(FramOffice, 60, 4260, 4200, 1660);
    place(FramCeil, 4320, 4260, 3620, 1660);
    place(FramWall, 8000, 3960, 3640, 1960);
    place(FramTalk, 60, 5980, 4200, 1230);
    place(FramList, 4320, 5980, 3620, 1230);
    place(FramMaterial, 1020, 780, 8880, 6480);
    for (int i = 1; i <= 6; ++i) {
        // Lays the six pictures out in two rows of three, counting from zero. For i = 5, row = 4 /
        // 3 = 1 and col = 4 % 3 = 1, so the picture stands at left 900 + 3720 = 4620 and top 300 +
        // 3000 = 3300.
        const int row = (i - 1) / 3, col = (i - 1) % 3;
        place(PicWS(i), 900 + col * 3720, 300 + row * 3000, 3000, 2100);
    }

    for (auto [l, n] : {std::pair{&LabNote, "LabNote"}, {&LabCeilNote, "LabCeilNote"}, {&LabInfo, "LabInfo"},
                        {&LabPan, "LabPan"}, {&DatPan, "DatPan"}, {&DatStruct, "DatStruct"}, {&DatCeil, "DatCeil"},
                        {&DatPlenum, "DatPlenum"}, {&LabPlenum, "LabPlenum"}, {&DatGapL, "DatGapL"},
                        {&DatTalkIn, "DatTalkIn"}, {&DatTalkFt, "DatTalkFt"}, {&DatListIn, "DatListIn"},
                        {&DatListFt, "DatListFt"}, {&DatWidIn, "DatWidIn"}, {&DatWidFt, "DatWidFt"},
                        {&DatTalkX, "DatTalkX"}, {&DatTalkY, "DatTalkY"}, {&DatListX, "DatListX"},
                        {&DatListY, "DatListY"}, {&DatTalkDoor, "DatTalkDoor"}, {&DatListDoor, "DatListDoor"},
                        {&DatSepPan, "DatSepPan"}, {&DatSepPan2, "DatSepPan2"}, {&LabTalkSide, "LabTalkSide"},
                        {&LabListSide, "LabListSide"}, {&LabTalkFace, "LabTalkFace"}, {&LabListFace, "LabListFace"}})
        name(*l, n);
    name(MaterialNote, "MaterialNote");
    name(LabQuick, "LabQuick");
    name(LabTest, "LabTest");
    LabTest.text = "Test      PI    Loss(dB) MS(dBA)";
    ListQuick.name = "ListQuick";
    LabCeilNote.text = "Ceiling not to scale";
    // Has to follow the naming loop above, because name() makes each label visible.
    LabCeilNote.visible = false;
    LabPan.text = "All Side Panels";
    LabPlenum.text = "Plenum Depth";
    LabTalkSide.text = "Talker's Office";
    LabListSide.text = "Listener's Office";
    for (int i = 1; i <= 3; ++i) {
        name(DatT(i), indexed("DatT", i));
        name(DatT2(i), indexed("DatT2", i));
        name(DatL(i), indexed("DatL", i));
        name(DatL2(i), indexed("DatL2", i));
    }

    bar(HScrTalk, "HScrTalk", 6);
    bar(HScrList, "HScrList", 6);
    bar(HScrWid, "HScrWid", 6);
    bar(HScrStruct, "HScrStruct", 6);
    bar(HScrCeil, "HScrCeil", 6);
    bar(HScrGapL, "HScrGapL", 1);
    bar(HScrTalkDoor, "HScrTalkDoor", 6);
    bar(HScrListDoor, "HScrListDoor", 6);
    bar(HScrPan, "HScrPan", 6);
    bar(HScrSepPan, "HScrSepPan", 6);
    bar(HScrSepPan2, "HScrSepPan2", 6);
    HScrTalk.onChange = [this] { HScrTalk_Change(); };
    HScrList.onChange = [this] { HScrList_Change(); };
    HScrWid.onChange = [this] { HScrWid_Change(); };
    HScrStruct.onChange = [this] { HScrStruct_Change(); };
    HScrCeil.onChange = [this] { HScrCeil_Change(); };
    HScrGapL.onChange = [this] { HScrGapL_Change(); };
    HScrTalkDoor.onChange = [this] { HScrTalkDoor_Change(); };
    HScrListDoor.onChange = [this] { HScrListDoor_Change(); };
    HScrPan.onChange = [this] { HScrPan_Change(); };
    // Surfaces are numbered 1 to 7: 1 to 3 are the HScrT bars, 4 is the separating one and 5 to 7
    // are the HScrL bars. panelBar and clearBar turn the number back into the bar, so both sides
    // must keep the same numbering.
    HScrSepPan.onChange = [this] { furniturePanelChange(4); };
    HScrSepPan2.onChange = [this] { clearPanelChange(4); };
    for (int i = 1; i <= 3; ++i) {
        bar(HScrT(i), indexed("HScrT", i), 6);
        bar(HScrT2(i), indexed("HScrT2", i), 6);
        bar(HScrL(i), indexed("HScrL", i), 6);
        bar(HScrL2(i), indexed("HScrL2", i), 6);
        // i is captured by value because the loop variable is gone when the handler runs. HScrL(2)
        // reports surface 6, and panelBar(6) leads back to HScrL(2).
        HScrT(i).onChange = [this, i] { furniturePanelChange(i); };
        HScrL(i).onChange = [this, i] { furniturePanelChange(i + 4); };
        HScrT2(i).onChange = [this, i] { clearPanelChange(i); };
        HScrL2(i).onChange = [this, i] { clearPanelChange(i + 4); };
    }

    box(ChkBook, "ChkBook", "Add Closed Book Shelves");
    box(ChkCeil, "ChkCeil", "Suspended");
    box(ChkLight, "ChkLight", "Light");
    box(ChkGrille, "ChkGrille", "Return Air Grille");
    box(ChkDoor, "ChkDoor", "Doors");
    box(ChkTalk, "ChkTalk", "Standing");
    box(ChkList, "ChkList", "Standing");
    const char *walls[4] = {"Left Wall is Window", "Far Wall is Window", "Right Wall is Window", "Structure High"};
    // The boxes count from 1 and the captions from 0, hence i - 1. The fourth box is about the
    // wall height, not a window.
    for (int i = 1; i <= 4; ++i) box(ChkWall(i), indexed("ChkWall", i), walls[i - 1]);

    ChkBook.onClick = [this] { ChkBook_Click(); };
    ChkCeil.onClick = [this] { ChkCeil_Click(); };
    ChkLight.onClick = [this] { ChkLight_Click(); };
    ChkGrille.onClick = [this] { ChkGrille_Click(); };
    ChkDoor.onClick = [this] { ChkDoor_Click(); };
    ChkTalk.onClick = [this] { ChkTalk_Click(); };
    ChkList.onClick = [this] { ChkList_Click(); };
    for (int i = 1; i <= 4; ++i) ChkWall(i).onClick = [this, i] { ChkWall_Click(i); };
    // Assigned directly because the click handler is already attached: going through set() would
    // run ChkCeil_Click during construction.
    ChkCeil.checked = true;

    OptLIght.name = "OptLIght";
    OptLIght.captions = {"Flat Lensed ", "Parabolic", "Pendant"};
    OptTDoor.name = "OptTDoor";
    OptTDoor.captions = {"None", "Closed", "Open"};
    OptLDoor.name = "OptLDoor";
    OptLDoor.captions = {"None", "Closed", "Open"};

    // k is the 1-based place of the button in captions, so 2 means "Parabolic" here. select() does
    // not pass 0 to these handlers.
    OptLIght.onClick = [this](int k) { OptLIght_Click(k); };
    OptTDoor.onClick = [this](int k) { OptTDoor_Click(k); };
    OptLDoor.onClick = [this](int k) { OptLDoor_Click(k); };

    OptCeilType.name = "OptCeilType";
    OptCeilType.captions = {"1 Octave Band Data", "1/3 Octave Band Data"};
    OptCeilType.onClick = [this](int k) { OptCeilType_Click(k); };
    OptFloor.name = "OptFloor";
    OptFloor.captions = {"None", "Wear Resistant", "Deep Pile"};
    OptFloor.onClick = [this](int k) { OptFloor_Click(k); };
    for (auto [c, n] : {std::pair{&DatCeilType, "DatCeilType"}, {&DatPanType, "DatPanType"},
                        {&DatWallType, "DatWallType"}})
        name(*c, n);
    for (auto [c, n] : {std::pair{&TxtCeilCost, "TxtCeilCost"}, {&TxtPanCost, "TxtPanCost"},
                        {&TxtWallCost, "TxtWallCost"}})
        name(*c, n);
    for (auto [l, n, text] : {std::tuple{&DatCeilSTC, "DatCeilSTC", ""}, {&DatCeilNRC, "DatCeilNRC", ""},
                              {&DatPanSTC, "DatPanSTC", ""}, {&DatPanNRC, "DatPanNRC", ""},
                              {&DatWallSTC, "DatWallSTC", ""}, {&DatWallNRC, "DatWallNRC", ""},
                              {&LabCeilSTC, "LabCeilSTC", "CAC"}, {&LabCeilNRC, "LabCeilNRC", "NRC"},
                              {&LabCeilCost, "LabCeilCost", "Cost/Square Foot of Ceiling"},
                              {&LabPanSTC, "LabPanSTC", "STC"}, {&LabPanNRC, "LabPanNRC", "NRC"},
                              {&LabPancost, "LabPancost", "Cost/Square  Foot of Floor"},
                              {&LabWallSTC, "LabWallSTC", "STC"}, {&LabWallNRC, "LabWallNRC", "NRC"},
                              {&LabWallCost, "LabWallCost", "Cost/Square Foot of Wall"},
                              {&LabSyn, "LabSyn", ""}, {&LabAbs, "LabAbs", "Sound Absorption Attenuation, dB"},
                              {&LabTL, "LabTL", ""}}) {
        name(*l, n);
        l->text = text;
    }
    LabSyn.visible = LabTL.visible = false;
    PicAbs.visible = PicTL.visible = false;
    PicMatBase.name = "PicMatBase";
    // Must come before setTwipsSurface below, which takes its 4300 by 5150 twips from this frame.
    place(PicMatBase, 4450, 250, 4300, 5150);
    // The pair holds a pointer to the graph but a copy of its place, so the loop changes the
    // pictures and leaves absPlace and tlPlace as they are.
    for (auto [graph, at] : {std::pair{&AbsGraph, absPlace}, {&TLGraph, tlPlace}}) {
        graph->BackColor = {0, 0, 0};
        graph->LayoutWidthTwips = at.width;
        graph->LayoutHeightTwips = at.height;
    }
    // Texts beside the graphs are placed in twips of the area that holds them.
    setTwipsSurface(MatBase, PicMatBase.width, PicMatBase.height);

    UpDownTalkX.name = "UpDownTalkX";
    UpDownTalkY.name = "UpDownTalkY";
    UpDownListX.name = "UpDownListX";
    UpDownListY.name = "UpDownListY";
}

// ---- changes from code and from the user ------------------------------------------------------

void OfficeEditor::fire(ScrollBar &bar) {
    // Calling an empty std::function throws, so a bar without a handler is passed over.
    if (bar.onChange) bar.onChange();
}

// The value is limited while still an int, so a large one cannot wrap when narrowed: 40000 on a
// bar ending at 32767 gives 32767. std::clamp needs min <= max, so callers that move both ends
// must leave them in order before calling this.
void OfficeEditor::set(ScrollBar &bar, int value) {
    const Integer v = static_cast<Integer>(std::clamp<int>(value, bar.min, bar.max));
    // Compares the limited value, not the requested one. A bar standing at its maximum of 60 and
    // asked for 80 does not change, and its handler does not run.
    if (v == bar.value) return;
    // Stored before the handler runs, since the handler may read the bar.
    bar.value = v;
    fire(bar);
}

// No handler runs here, even when the value moves. A bar at 90 given a maximum of 72 drops to 72
// silently, and the caller must bring the working copy and labels into line.
void OfficeEditor::setMax(ScrollBar &bar, int max) {
    bar.max = int16Checked(max);
    // The bar pulls its value into the new range; what the value stands for is the caller's.
    if (bar.value > bar.max) bar.value = bar.max;
}

// The counterpart of setMax: a value below the new minimum is raised to it, again without running
// the handler.
void OfficeEditor::setMin(ScrollBar &bar, int min) {
    bar.min = int16Checked(min);
    if (bar.value < bar.min) bar.value = bar.min;
}

void OfficeEditor::lowerBarTo(ScrollBar &bar, int max) {
    // Taken before setMax, which may already pull the value to the new maximum and so hide the
    // change. With a value of 90 and a new maximum of 72, the bar reads 72 afterwards, and only
    // the earlier 90 shows that the handler is due.
    const Integer before = bar.value;
    setMax(bar, max);
    // A value below the new maximum is raised to it as well: 60 with a maximum of 72 becomes 72
    // and runs the handler. Only a bar that already stood at 72 is left alone.
    if (before != bar.max) {
        bar.value = bar.max;
        fire(bar);
    }
}

void OfficeEditor::fillBar(ScrollBar &bar, Integer &member) {
    set(bar, member);
    // Needed even when set() does nothing. If the bar stands at its maximum of 120 and the member
    // holds 130, the limited value equals the bar's, no handler runs, and only this line brings
    // the member to 120.
    member = bar.value;
}

// Unlike fillBar, this does not write the limited value back, so a value outside the range leaves
// the bar and its source different.
void OfficeEditor::showOnBar(ScrollBar &bar, int value) {
    bar.value = static_cast<Integer>(std::clamp<int>(value, bar.min, bar.max));
}

void OfficeEditor::set(CheckBox &box, bool checked) {
    if (box.checked == checked) return;
    // Changed before the handler is called, so the handler finds the new state in the box.
    box.checked = checked;
    if (box.onClick) box.onClick();
}

void OfficeEditor::select(OptionGroup &group, int index) {
    if (group.selected == index) return;
    group.selected = index;
    // Index 0 clears the selection without running the handler. Choosing the selected button again
    // has returned above; a user's repeated click goes through click() instead.
    if (index > 0 && group.onClick) group.onClick(index);
}

// ---- the surfaces' bars ----------------------------------------------------------------------

ScrollBar &OfficeEditor::panelBar(int k) { return k <= 3 ? HScrT(k) : k == 4 ? HScrSepPan : HScrL(k - 4); }
// Uses the same numbering as panelBar, so k = 6 gives DatL(2). k must be 1 to 7: anything else
// falls into the first or last branch with an index outside 1 to 3.
TextLabel &OfficeEditor::panelLabel(int k) { return k <= 3 ? DatT(k) : k == 4 ? DatSepPan : DatL(k - 4); }
ScrollBar &OfficeEditor::clearBar(int k) { return k <= 3 ? HScrT2(k) : k == 4 ? HScrSepPan2 : HScrL2(k - 4); }
TextLabel &OfficeEditor::clearLabel(int k) { return k <= 3 ? DatT2(k) : k == 4 ? DatSepPan2 : DatL2(k - 4); }

// ---- what the drawings set ---------------------------------------------------------------------

void OfficeEditor::setCaption(DrawingControls::Label label, const std::string &text) {
    // The qualified call runs the base version first and avoids calling this override again. A
    // label without a case below reaches only the base class.
    DrawingControls::setCaption(label, text);
    switch (label) {
    case DrawingControls::LabNote: LabNote.text = text; break;
    case DrawingControls::LabTalkFace: LabTalkFace.text = text; break;
    case DrawingControls::LabListFace: LabListFace.text = text; break;
    }
}

void OfficeEditor::setWallOptionEnabled(int index, bool enabled) {
    DrawingControls::setWallOptionEnabled(index, enabled);
    // Changes only whether the box can be used; its tick stays and no handler runs.
    ChkWall(index).enabled = enabled;
}

void OfficeEditor::check(Box b) {
    // While the window fills its controls (HandlersOn clear), SetCheckBoxes alone puts the boxes
    // from the working copy: the drawings show the shelves or the fixture and leave the box as
    // it was. So a box that the opening finds unchecked and disabled keeps the design's flag,
    // and only a box left checked from before clears it.
    if (!HandlersOn) return;
    set(b == DrawingControls::ChkBook ? ChkBook : ChkLight, true);
}

// The qualified name is the drawing's enumerator, while the plain ChkBook is the check box member
// that hides it. Any value other than the book one is read as the light box.
bool OfficeEditor::isChecked(Box b) const { return (b == DrawingControls::ChkBook ? ChkBook : ChkLight).checked; }

OfficeDrawing &OfficeEditor::draw() {
    // The design is filled afresh from temp at each call. After changing temp, reach the drawing
    // through draw(), not through the member directly, or it may draw from the earlier design.
    drawing.design = readWorkingCopy(temp);
    return drawing;
}

void OfficeEditor::DrawOffice() {
    OfficeDrawing &d = draw();
    // Passes the drawing's own stored origin back to it, so the sketch is redrawn where it already
    // stands.
    d.DrawOffice(d.SketchOriginX, d.SketchOriginY);
    // Placing the people takes the plan origins again, so a drop after a length change counts
    // from where the separating element now stands.
    GetPlanOrigins(temp.TempOfficeType, temp.TempTalkerLength, origins);
}

}  // namespace calyx
