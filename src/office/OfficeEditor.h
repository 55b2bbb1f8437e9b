#pragma once
// The office-design window without its widgets: the working copy it edits, the state of
// every control, the window's variables and all of its handlers, with the drawings they
// keep up to date. Tests drive it without a screen; the Office widget mirrors it.
//
// The editor keeps the written handler cascade: a control set from code runs its handler
// as a user's change would (OfficeControls.h), and most handlers act only while HandlersOn is
// set. Messages and questions go through the program's messages service.

#include <functional>
#include <string>
#include <vector>

#include "core/Program.h"
#include "office/DesignSnapshot.h"
#include "office/OfficeControls.h"
#include "office/MaterialRules.h"
#include "office/OfficeRules.h"
#include "officedraw/OfficeDrawing.h"

namespace calyx {

class OfficeEditor : public DrawingControls {
public:
    OfficeEditor(Program &program, OfficeWindowState &memory);
    OfficeEditor(const OfficeEditor &) = delete;
    OfficeEditor &operator=(const OfficeEditor &) = delete;

    Program &program;
    TempDesignRecord &temp;  // the program's working copy
    OfficeWindowState &memory;    // what outlives a closing
    OfficeDrawing drawing;   // plan, elevation and workstation sketch

    // ---- window variables -----------------------------------------------------------------
    bool ExitWithoutSaving = true;
    bool NewDesignStarted = false;
    bool HandlersOn = false;
    bool DoneAllowed = false;
    bool SavedGrilles = false;
    Integer CeilingNoteHeight = 152;
    Integer PictureSet = 1;
    office::PlanOrigins origins;  // TalkerRearX, SeparatorX, SeparatorX2, TalkerSideY, ListenerSideY
    std::string Caption;  // the window's title
    // Set when the window has accepted to close (Done, Cancel or the close box).
    bool closed = false;
    // The control the window asks to take the focus (empty: none); the widget takes it.
    std::string focusRequest;
    // The system beep of a rejected cost.
    std::function<void()> beep;

    // ---- controls -------------------------------------------------------------------------
    Button CmdDone, CmdCancel, CmdNew, CmdRevert, CmdNext, CmdMaterial, CmdQuick, CmdGoClear,
        CmdGoFurniture, CmdPrtScr, CmdTalkRotate, CmdListRotate, CmdDoorPos, CmdDoorPosNo, CmdQuickClr,
        CmdQuickClose, CmdMatDone, CmdMatCancel;
    IndexedArray<Button, 1, 6> CmdPick;
    IndexedArray<PictureBox, 1, 6> PicWS;
    Frame FramOffice, FramTalk, FramList, FramWall, FramCeil, FramPan, FramPan2, FramInfo, FramMaterial,
        FramLight, FramDoor, FramTDoor, FramLDoor, FramQuick, FramCeilType, FramFloor, PicPlan, PicVert,
        PicOffice, PicAbs, PicTL;
    TextLabel LabNote, LabCeilNote, LabInfo, LabPan, DatPan, DatStruct, DatCeil, DatPlenum, LabPlenum, DatGapL,
        DatTalkIn, DatTalkFt, DatListIn, DatListFt, DatWidIn, DatWidFt, DatTalkX, DatTalkY, DatListX, DatListY,
        DatTalkDoor, DatListDoor, DatSepPan, DatSepPan2, LabTalkSide, LabListSide, LabTalkFace, LabListFace;
    IndexedArray<TextLabel, 1, 3> DatT, DatT2, DatL, DatL2;
    ScrollBar HScrTalk, HScrList, HScrWid, HScrStruct, HScrCeil, HScrGapL, HScrTalkDoor, HScrListDoor, HScrPan,
        HScrSepPan, HScrSepPan2;
    IndexedArray<ScrollBar, 1, 3> HScrT, HScrT2, HScrL, HScrL2;
    CheckBox ChkBook, ChkCeil, ChkLight, ChkGrille, ChkDoor, ChkTalk, ChkList;
    IndexedArray<CheckBox, 1, 4> ChkWall;
    OptionGroup OptLIght, OptTDoor, OptLDoor;
    UpDown UpDownTalkX, UpDownTalkY, UpDownListX, UpDownListY;

    // ---- user actions (the widget calls these) -------------------------------------------
    // A bar moved, a box clicked, an option chosen, as by the user.
    void set(ScrollBar &bar, int value);
    void set(CheckBox &box, bool checked);
    void select(OptionGroup &group, int index);
    void setMax(ScrollBar &bar, int max);
    void setMin(ScrollBar &bar, int min);

    // ---- lifecycle --------------------------------------------------------------------------
    void Load();
    void Activate();
    void CmdNew_Click();
    void CmdRevert_Click();
    void CmdCancel_Click();
    void CmdDone_Click();
    void CmdDone_GotFocus();
    // The window is asked to close; true when it may (it has then committed or restored).
    bool Unload();
    void StoreFile();
    void RecoverFile();

    // ---- type choice ------------------------------------------------------------------------
    void CmdNext_Click();
    void CmdPick_Click(int i);
    void PicWS_Click(int i);
    void FramInfo_Click();
    void LoadOfficePictures1();
    void LoadOfficePictures2();
    void SetOfficeTypeDefaults();
    void ShowGeometryFrames(bool visible);
    void ShowPopupFrames(bool visible);
    void PrepareSketch();
    void ShowDimensions();

    // ---- bars -------------------------------------------------------------------------------
    void HScrTalk_Change();
    void HScrList_Change();
    void HScrWid_Change();
    void HScrStruct_Change();
    void HScrCeil_Change();
    void HScrGapL_Change();
    void HScrTalkDoor_Change();
    void HScrListDoor_Change();
    void HScrPan_Change();
    void furniturePanelChange(int k);  // HScrT(i), HScrSepPan, HScrL(i)
    void clearPanelChange(int k);      // HScrT2(i), HScrSepPan2, HScrL2(i)
    void ShowPanelHeights();
    void SetPanScrolls(const bool (&flags)[8]);
    void SetPanelScrollMax(int k, int max);
    void SetAllPanelsMax(int max);

    // ---- limits -----------------------------------------------------------------------------
    void SetScrollMinMax();
    void SetPanelMin();
    void SetPanelMax();
    void SetGapScroll();
    void SetClearMax(int k, int max);
    void ShowClearPanelHeights();
    void SetWallHeights(int h);
    void LimitPanelsToCeiling();
    void SetGrilleAvailability();

    // ---- element boxes, doors, light fixture, facings -------------------------------------------
    void ChkBook_Click();
    void ChkCeil_Click();
    void ChkLight_Click();
    void OptLIght_Click(int index);
    void OptLIght_LostFocus();
    void ChkGrille_Click();
    void ChkDoor_Click();
    void OptTDoor_Click(int index);
    void OptLDoor_Click(int index);
    void CmdDoorPos_Click();
    void CmdDoorPosNo_Click();
    void ChkWall_Click(int index);
    void ChkTalk_Click();
    void ChkList_Click();
    void CmdTalkRotate_Click();
    void CmdListRotate_Click();
    void CmdGoClear_Click();
    void CmdGoFurniture_Click();
    void SetCheckBoxes();
    void SetChkBook();
    void SetChkCeil();
    void SetChkLight();
    void SetChkGrille();
    void SetChkDoor();
    void SetChkWall();
    // A user's click on an option button runs its handler even when it is selected already.
    void click(OptionGroup &group, int index);

    // ---- positions --------------------------------------------------------------------------
    // The markers that can be dragged on the plan.
    using Marker = PlanMarker;
    Marker dragging = Marker::None;
    double DragOffsetX = 0, DragOffsetY = 0;
    // Mouse down on a marker at (x, y) in the marker's own inches.
    void MarkerMouseDown(Marker marker, double x, double y);
    // The dragged marker dropped on the plan at (X, Y) in plan inches.
    void PicPlan_DragDrop(double X, double Y);
    // The dragged marker dropped on a marker (target) at (X, Y) in the target's own inches.
    void Marker_DragDrop(Marker target, double X, double Y);
    void UpDownTalkX_Click(bool up);
    void UpDownTalkY_Click(bool up);
    void UpDownListX_Click(bool up);
    void UpDownListY_Click(bool up);
    void SetUpDownLimits();
    // The plan picture of a marker (nullptr for None).
    Picture *markerPicture(Marker marker);

    // ---- materials ------------------------------------------------------------------------------
    OptionGroup OptCeilType, OptFloor;
    ComboBox DatCeilType, DatPanType, DatWallType;
    TextLabel DatCeilSTC, DatCeilNRC, DatPanSTC, DatPanNRC, DatWallSTC, DatWallNRC, LabCeilSTC, LabCeilNRC,
        LabCeilCost, LabPanSTC, LabPanNRC, LabPancost, LabWallSTC, LabWallNRC, LabWallCost, MaterialNote, LabSyn,
        LabAbs, LabTL;
    TextBox TxtCeilCost, TxtPanCost, TxtWallCost;
    Frame PicMatBase;
    // The read-outs over the two graphs, placed in the graph's own units.
    struct Readout {
        std::string text;
        double left = 0, top = 0;
    } BoxALevel, BoxTLevel;
    // The two graphs and the area holding them, whose texts are placed in twips.
    Picture AbsGraph{"PicAbs"}, TLGraph{"PicTL"}, MatBase{"PicMatBase"};
    GraphPlace absPlace{500, 350, 3500, 1800}, tlPlace{500, 2950, 3500, 1700};
    Integer MatGraphKind = 0;  // 1 ceiling, 2 furniture panel, 3 wall, 4 floor
    Integer AbsGraphTop = 10;  // top of the absorption graph, 10 or 20 dB

    void CmdMaterial_Click();
    void DatCeilType_Click(int position);  // the chosen item, -1 none
    void DatPanType_Click(int position);
    void DatWallType_Click(int position);
    void OptCeilType_Click(int k);
    void OptFloor_Click(int k);
    // A cost box's text changed (box: TxtCeilCost, TxtPanCost or TxtWallCost).
    void TxtCost_Change(TextBox &box);
    void TxtCost_LostFocus(TextBox &box);
    void Material_GotFocus(const std::string &control);
    // The Down and Up arrows and Enter in a field of the frame.
    void Material_Key(MaterialField field, MaterialKey key);
    void CmdMatDone_Click();
    void CmdMatDone_GotFocus();
    void CmdMatCancel_Click();
    void MakeMatGraph(Integer kind);
    void PicAbs_MouseMove(double x, double y, double labelHeight);
    void PicTL_MouseMove(double x, double y, double labelHeight);

    // ---- quick analysis ---------------------------------------------------------------------
    Integer QuickCount = 0;
    IndexedArray<Integer, 1, 20> QuickPI, QuickMS;
    IndexedArray<Single, 1, 20> QuickLoss;
    TextLabel LabQuick, LabTest;
    ListBox ListQuick;
    void CmdQuick_Click();
    void CmdQuickClose_Click();
    void CmdQuickClr_Click();

    // The furniture bar, label, clear bar and clear label of surface k (1..7).
    ScrollBar &panelBar(int k);
    TextLabel &panelLabel(int k);
    ScrollBar &clearBar(int k);
    TextLabel &clearLabel(int k);

    // ---- DrawingControls --------------------------------------------------------------------
    void setCaption(DrawingControls::Label label, const std::string &text) override;
    void setWallOptionEnabled(int index, bool enabled) override;
    void check(Box box) override;
    bool isChecked(Box box) const override;

    // The drawing, handed the working copy as it stands.
    OfficeDrawing &draw();
    void DrawOffice();

private:
    void initControls();
    void fire(ScrollBar &bar);
    // Puts a working-copy value into its bar; a value outside the bar's range takes the
    // nearer end of the range, so the bar and the working copy agree.
    void fillBar(ScrollBar &bar, Integer &member);
    // Gives a bar a lower maximum and sets it to that maximum, as a change.
    void lowerBarTo(ScrollBar &bar, int max);
    // Moves a bar to show a value without running its handler.
    void showOnBar(ScrollBar &bar, int value);
    void keepDoorInOffice(ScrollBar &bar, Integer &distance, TextLabel &label);
    void showGrilleBox() { ChkGrille.checked = temp.TempGrilles; }
    void refreshPanelBars();
    void setChk(CheckBox &box, bool flag);
    void fixtureLoss();
    void upDown(UpDown &control, Integer &member, bool up, TextLabel &label);
    void placeMarker(Marker marker, double left, double top);
    void enableCommitButtons();
    bool commitDesign();
    void activateQuick();
    void clearQuick();
    void activateGraphs();
    void setAbsorptionScale(const BandSpectrum &spectrum);
    void DrawMatGraphGrid();
    void DrawMatGraphAxes();
    void showChoice(ComboBox &list, const std::string &maker, const std::string &product, Integer index,
                    TextLabel &rating, Integer ratingValue, TextLabel &nrc, Single nrcValue, TextBox &cost,
                    Single costValue);
    void readout(Readout &box, bool absorption, double x, double y, double labelHeight);
};

}  // namespace calyx
