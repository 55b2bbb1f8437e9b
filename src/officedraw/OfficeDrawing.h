#pragma once
// The office drawings: plan, elevation and workstation sketch of the twelve office types,
// with people, facings, doors, grilles, light fixture, book shelves and ceilings. An
// OfficeDrawing belongs to the office-design window: it keeps the window's drawing state
// (scales, sketch constants, plan origins), records its drawing into the three views of
// OfficeViews and sets the few labels and check boxes of the window through DrawingControls.
// It reads only the DrawingDesign it is given and writes nothing into the design, except
// that PrepareSketch works out the hall-wall position for the window to keep.

#include <string>

#include "core/Constants.h"
#include "officedraw/DrawingDesign.h"
#include "officedraw/OfficeViews.h"

namespace calyx {

// The labels and check boxes of the office window that the drawings set.
class DrawingControls {
public:
    enum Label { LabNote, LabTalkFace, LabListFace };
    enum Box { ChkBook, ChkLight };

    virtual ~DrawingControls() = default;
    virtual void setCaption(Label label, const std::string &text) { captions_[label] = text; }
    const std::string &caption(Label label) const { return captions_[label]; }
    // The four wall options: 1 "Left Wall is Window", 2 "Far Wall is Window",
    // 3 "Right Wall is Window", 4 "Structure High". The drawings only enable or disable them.
    virtual void setWallOptionEnabled(int index, bool enabled) { wallEnabled_(index) = enabled; }
    bool wallOptionEnabled(int index) const { return wallEnabled_(index); }
    // Checks a box that is unchecked; the window's own handling of the box then runs as for
    // a click. A box that is checked already is left alone.
    virtual void check(Box box) { checked_[box] = true; }
    virtual bool isChecked(Box box) const { return checked_[box]; }

private:
    std::string captions_[3];
    IndexedArray<bool, 1, 4> wallEnabled_;
    bool checked_[2] = {false, false};
};

class OfficeDrawing {
public:
    OfficeDrawing(const Constants &constants, std::string programFolder, DrawingControls &controls);

    OfficeViews views;
    DrawingDesign design;       // the working copy as last handed over
    Integer DefaultHallWidth = 0;  // from the default factors

    // Drawing state of the window.
    Single SketchFloorWidth = 0, SketchFloorLength = 0;
    Integer SketchCenterX = 0, SketchCenterY = 0;
    Integer SketchOriginX = 0, SketchOriginY = 0;
    Single SketchGap = 0, SketchWidth = 0, SketchTalkerLength = 0, SketchListenerLength = 0;
    Single SketchHallWall = 0;
    Single SketchTalkerDoorDistance = 0, SketchListenerDoorDistance = 0;
    Single SketchDoorWidth = 0;
    Integer MaxScaledCeiling = 0;
    Long TalkerOriginX = 0, ListenerOriginX = 0, TalkerOriginY = 0, ListenerOriginY = 0;

    const std::string &programFolder() const { return folder_; }

    // ---- what the office window does --------------------------------------------------
    // Its activation: the sketch constants, the scales and, with a type chosen, the whole
    // drawing with its fixtures. Returns whether "Ceiling not to scale" is to be shown.
    bool Activate();
    // Picking a type (or any full redraw after one): PrepareSketch, GetPlanOrigins,
    // DrawOffice and the five fixture operations.
    void PickType();
    // Prepares the sketch state for the type; returns the hall-wall position it worked out,
    // which the window keeps as TempHallWallPosition (also set in design).
    Integer PrepareSketch();

    // ---- views, scales and dispatch ------------------------------------------------------
    void SetScales();
    void SetSketchConstants();
    void DrawOffice(Integer originX, Integer originY);
    void GetPlanOrigins(Long &talkerX, Long &listenerX, Long &talkerY, Long &listenerY) const;
    void FillPlanFloor(Integer height, Integer width);
    void DrawStructuralCeiling();
    void DrawSuspendedCeiling();
    void DrawFarWallElevation(Integer leftX, Integer rightX);

    // ---- people, facings and fixtures ----------------------------------------------------
    void PlacePeople();
    void SetTalkerFace();
    void SetListenerFace();
    void ShowBookShelves(bool flag);
    void ShowGrilles(bool flag);
    void ShowLightFixture(bool flag);
    void ShowTalkerDoor(Integer doorCode);
    void ShowListenerDoor(Integer doorCode);

    // ---- workstation sketch --------------------------------------------------------------
    void DrawSketchFloor(Integer originX, Integer originY);
    void DrawSketchPanel(Integer surface, Integer originX, Integer originY, Integer bottom,
                         Integer top, Integer separatingTop, Integer leftJoinTop, Single talkerLength,
                         Single listenerLength, Single width, Single gap, Rgb fillColor, Rgb edgeColor);
    void DrawSketchWall(Integer wall, Integer originX, Integer originY, Single talkerLength,
                        Single listenerLength, Single hallWall);
    void DrawTalkerBookShelf(bool flag, Integer x1, Integer y1, Integer wallHeight, Single lengthT,
                             Single width, Single gap);
    void DrawListenerBookShelf(bool flag, Integer x1, Integer y1, Integer wallHeight, Single lengthT,
                               Single width, Single gap);

    // ---- the twelve office types ---------------------------------------------------------
    void DrawOfficeType1(Integer x0, Integer y0);
    void DrawOfficeType2(Integer x0, Integer y0);
    void DrawOfficeType3(Integer x0, Integer y0);
    void DrawOfficeType4(Integer x0, Integer y0);
    void DrawOfficeType5(Integer x0, Integer y0);
    void DrawOfficeType6(Integer x0, Integer y0);
    void DrawOfficeType7(Integer x0, Integer y0);
    void DrawOfficeType8(Integer x0, Integer y0);
    void DrawOfficeType9(Integer x0, Integer y0);
    void DrawOfficeType10(Integer x0, Integer y0);
    void DrawOfficeType11(Integer x0, Integer y0);
    void DrawOfficeType12(Integer x0, Integer y0);

    // A point of the sketch: sketch length l along the talker-listener axis, width w across
    // from the offices' left side, height z in inches, from the origin (x0, y0).
    struct Point {
        float x, y;
    };
    static Point SketchPoint(Integer x0, Integer y0, float l, float w, float z) {
        return {static_cast<float>(x0) + l - w, static_cast<float>(y0) + 0.75f * (l + w) - z};
    }

    struct TypePlan;  // what distinguishes one office type's drawing from another's

private:
    void drawType(const TypePlan &t, Integer x0, Integer y0);
    void refreshPlanOrigins();
    void hatch(Integer x0, Integer y0, float l1, float w1, float l2, float w2, float bottom, float top,
               Rgb color);
    void sketchLine(Integer x0, Integer y0, float l1, float w1, float z1, float l2, float w2, float z2,
                    Rgb color);
    void cornerLine(Integer x0, Integer y0, float l, float w, float fromZ, float toZ, Rgb color);

    const Constants &constants_;
    const Palette &pal_;
    std::string folder_;
    DrawingControls &controls_;
};

}  // namespace calyx
