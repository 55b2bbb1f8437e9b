// The drawings of the twelve office types: one common scheme (wall options, sketch, plan,
// elevation, finishing) and what each type changes in it.
#include <algorithm>

#include "officedraw/OfficeDrawing.h"

namespace calyx {

// Holds what sets one office type apart; planOf fills it and drawType only reads it. The defaults
// describe type 1: no room walls, no closed office and a separating panel of full length. The
// surfaces are numbered 1 to 7 here and in all the picture arrays, so one index k picks the same
// surface in sketch, plan and elevation.
struct OfficeDrawing::TypePlan {
    int type = 0;
    bool leftWall = false, farWall = false, rightWall = false, hallWall = false;
    IndexedArray<bool, 1, 7> officeWall;  // the surface is an office wall, not a panel
    bool talkerClosed = false, listenerClosed = false;
    bool gap = false;                      // the separating panel stops at the gap
    // Left and right ends of the horizontal scale given to the far-wall picture, followed by the
    // range handed to DrawFarWallElevation. They stay zero for types without a far wall, where
    // drawType skips the branch that reads them.
    double farScaleLeft = 0, farScaleRight = 0;
    Integer farDrawLeft = 0, farDrawRight = 0;
};

namespace {

using TypePlan = OfficeDrawing::TypePlan;

// Works out the traits from the type number alone, so the design has no influence on them. A
// number outside 1 to 12 would give the same traits as type 1.
TypePlan planOf(int type) {
    TypePlan t;
    t.type = type;
    t.leftWall = type == 3 || type == 4 || type == 5 || type == 11;
    t.farWall = type == 2 || type == 3 || type == 5 || type == 10 || type == 11;
    t.rightWall = type == 5;
    t.hallWall = type == 12;
    t.talkerClosed = type == 7 || type == 9 || type == 10 || type == 12;
    t.listenerClosed = type == 8 || type == 9 || type == 11 || type == 12;
    for (int k = 1; k <= 7; ++k) {
        // Surface 4 separates the two offices and belongs to both sides, so closing either office
        // turns it into a wall. Type 7 closes the talker's office: surfaces 1 to 4 are walls and 5
        // to 7 stay panels. Type 8 gives walls 4 to 7, and types 9 and 12 give seven walls.
        const bool talkerSide = k <= 4, listenerSide = k >= 4;
        t.officeWall(k) = (t.talkerClosed && talkerSide) || (t.listenerClosed && listenerSide);
    }
    t.gap = type == 2 || type == 3 || type == 5;
    switch (type) {
    case 2: case 10: t.farScaleLeft = 0, t.farScaleRight = 312, t.farDrawLeft = 0, t.farDrawRight = 312; break;
    case 3: t.farScaleLeft = 4, t.farScaleRight = 308, t.farDrawLeft = 0, t.farDrawRight = 308; break;
    case 5: case 11: t.farScaleLeft = 4, t.farScaleRight = 308, t.farDrawLeft = 4, t.farDrawRight = 308; break;
    default: break;
    }
    return t;
}

Integer max2(Integer a, Integer b) { return std::max(a, b); }
Integer max3(Integer a, Integer b, Integer c) { return std::max({a, b, c}); }
// Keeps picture sizes from going below zero when a length or a difference of heights is negative;
// such a picture gets size 0.
double nonNegative(double v) { return v < 0 ? 0 : v; }

}  // namespace

// Draws one type from the traits in t and the measurements in design. The sketch part also reads
// the Sketch members, so PrepareSketch has to run first. The child pictures outlive a type, which
// is why visibility and colours are set again on each call and not assumed from the last one.
void OfficeDrawing::drawType(const TypePlan &t, Integer x0, Integer y0) {
    const DrawingDesign &d = design;
    OfficeViews &v = views;
    const Palette &pal = pal_;
    const int type = t.type;
    const bool closed = type >= 7;
    const auto &h = d.TempPanelHeights;
    const auto &c = d.TempClearHeights;
    const Integer S = d.TempSuspendedHeight;
    const float s = S;

    // 1. Wall options.
    controls_.setWallOptionEnabled(1, t.leftWall);
    controls_.setWallOptionEnabled(2, t.farWall);
    controls_.setWallOptionEnabled(3, t.rightWall);
    // "Structure High" matters only where something can rise to the structure: a room wall or an
    // office-wall surface. Types 1 and 6 have neither.
    controls_.setWallOptionEnabled(4, type != 1 && type != 6);

    // 2. Sketch, back to front.
    const Single tl = SketchTalkerLength, ll = SketchListenerLength, wd = SketchWidth;
    const Single gap = t.gap ? SketchGap : 0.0f;
    // In types 7 to 12 surface 4 is an office wall and ends at the suspended ceiling; in the open
    // types it ends at its own panel height.
    const Integer separatingTop = closed ? S : h(4);
    const Integer leftJoinTop = max2(h(1), h(5));
    const Rgb line = pal.LineColor;
    // The sketch is a record of steps in which later ones cover earlier ones, so the order is the
    // depth order: floor, left and far walls, surfaces, corner lines, then the right and hall
    // walls. Moving a step changes what hides what.
    DrawSketchFloor(x0, y0);
    if (t.leftWall) DrawSketchWall(1, x0, y0, tl, ll, SketchHallWall);
    if (t.farWall) DrawSketchWall(2, x0, y0, tl, ll, SketchHallWall);
    for (Integer k = 1; k <= 7; ++k) {
        if (t.officeWall(k))
            DrawSketchPanel(k, x0, y0, 0, S, separatingTop, leftJoinTop, tl, ll, wd, gap, pal.WallColor, line);
        else
            DrawSketchPanel(k, x0, y0, 0, h(k), separatingTop, leftJoinTop, tl, ll, wd, gap, pal.PanelColor, line);
        // The clear part stands on the furniture panel: it runs from h(k) up to c(k), so c is a
        // height above the floor and not the height of the clear part alone.
        if (type == 6)
            DrawSketchPanel(k, x0, y0, h(k), c(k), separatingTop, leftJoinTop, tl, ll, wd, gap,
                            pal.ClearPanelColor, pal.ClearPanelEdgeColor);
        // This corner is recorded between surfaces 2 and 3, so that the surfaces still to come can
        // cover it.
        if (k == 2) {
            // The corner behind the talker on the far side.
            switch (type) {
            case 6: cornerLine(x0, y0, 0, 0, 0, c(2), line); break;
            case 8: cornerLine(x0, y0, 0, 0, 0, h(2), line); break;
            // Two pieces leave a break where a higher panel 1 stands. With h(1) = 60, h(2) = 48
            // and s = 108 the lines run from 0 to 48 and from 60 to 108.
            case 11:
                cornerLine(x0, y0, 0, 0, 0, h(2), line);
                cornerLine(x0, y0, 0, 0, max2(h(1), h(2)), s, line);
                break;
            default: cornerLine(x0, y0, 0, 0, 0, s, line); break;
            }
        }
        if (k == 5 && type == 6) cornerLine(x0, y0, tl, 0, 0, h(5), line);
    }
    // Corner lines B, C, D, E, F.
    if (type == 6) {
        const Rgb clear = pal.ClearPanelEdgeColor;
        // Draws a corner in two colours, the furniture part from the floor and the clear part
        // above it. Each top is the highest of the surfaces meeting there: with h(2) = 48, h(3) =
        // 60, c(2) = 72 and c(3) = 66, corner B is dark from 0 to 60 and clear from 60 to 72.
        auto twoPart = [&](float l, float w, Integer furniture, Integer clearTop) {
            cornerLine(x0, y0, l, w, 0, furniture, line);
            cornerLine(x0, y0, l, w, furniture, clearTop, clear);
        };
        // Only the upper part is needed here, because the line recorded after surface 2 already
        // rises from the floor to c(2); this one recolours its part above the furniture.
        cornerLine(x0, y0, 0, 0, max2(h(1), h(2)), max2(c(1), c(2)), clear);
        twoPart(0, wd, max2(h(2), h(3)), max2(c(2), c(3)));
        twoPart(tl, wd, max3(h(3), h(4), h(6)), max3(c(3), c(4), c(6)));
        twoPart(tl + ll, 0, max2(h(5), h(7)), max2(c(5), c(7)));
        twoPart(tl + ll, wd, max2(h(6), h(7)), max2(c(6), c(7)));
    } else {
        float zB, zD, zE, zF;
        float zC = -1;  // no line at C
        // A corner touching an office wall rises to s, one between panels only to the higher
        // panel. D touches surface 4, so it reaches s in every closed type. C gets a line of its
        // own only in types 7 and 10, where the talker's office is closed and the listener's is
        // open.
        switch (type) {
        case 7: case 10:
            zB = s, zC = s, zD = s, zE = max2(h(5), h(7)), zF = max2(h(6), h(7));
            break;
        case 8: case 11:
            zB = max2(h(2), h(3)), zD = s, zE = s, zF = s;
            break;
        case 9: case 12:
            zB = s, zD = s, zE = s, zF = s;
            break;
        default:  // the open types 1 to 5
            zB = max2(h(2), h(3)), zD = max3(h(3), h(4), h(6)), zE = max2(h(5), h(7)), zF = max2(h(6), h(7));
            break;
        }
        cornerLine(x0, y0, 0, wd, 0, zB, line);
        if (zC >= 0) cornerLine(x0, y0, tl, 0, 0, zC, line);
        cornerLine(x0, y0, tl, wd, 0, zD, line);
        cornerLine(x0, y0, tl + ll, 0, 0, zE, line);
        cornerLine(x0, y0, tl + ll, wd, 0, zF, line);
    }
    // Walls in front of the workstations, closed at the ceiling height.
    if (t.rightWall) {
        DrawSketchWall(3, x0, y0, tl, ll, SketchHallWall);
        const float end = tl + ll, depth = SketchFloorWidth;
        sketchLine(x0, y0, end, depth, s, end, 0, s, line);
        cornerLine(x0, y0, end, 0, 0, s, line);
        cornerLine(x0, y0, end, depth, 0, s, line);
    }
    if (t.hallWall) {
        DrawSketchWall(4, x0, y0, tl, ll, SketchHallWall);
        const float hw = SketchHallWall, length = SketchFloorLength;
        cornerLine(x0, y0, 0, hw, 0, s, line);
        sketchLine(x0, y0, 0, hw, s, length, hw, s, line);
        cornerLine(x0, y0, length, hw, 0, s, line);
    }

    // 3. Plan.
    const Long TL = d.TempTalkerLength, LL = d.TempListenerLength, W = d.TempTalkerWidth,
               G = d.TempLeftGapWidth, H = d.TempHallWallPosition;
    // A left or far wall takes up the first 4 units of the plan, so the workstations shift right
    // or down by that much.
    const Long ox = t.leftWall ? 4 : 0, oy = t.farWall ? 4 : 0;
    v.PicPlan.Visible = true;
    FillPlanFloor(192, 312);
    v.PicWall(1)->Visible = t.leftWall;
    v.PicWall(2)->Visible = t.farWall;
    v.PicWall(3)->Visible = t.rightWall;
    v.PicWall(4)->Visible = t.hallWall;
    if (t.leftWall) {
        v.PicWall(1)->Left = 0, v.PicWall(1)->Top = 0, v.PicWall(1)->Height = 192;
    }
    if (t.farWall) {
        v.PicWall(2)->Left = ox, v.PicWall(2)->Top = 0, v.PicWall(2)->Width = 312 - ox;
    }
    if (t.rightWall) {
        v.PicWall(3)->Left = TL + LL + 16, v.PicWall(3)->Top = 4, v.PicWall(3)->Height = 188;
    }
    if (t.hallWall) {
        v.PicWall(4)->Left = 0, v.PicWall(4)->Top = H;
    }
    // Left edges of the bars by surface, with entry 0 unused; the elevation uses them too, which
    // keeps both views aligned. Each upright bar is allowed 4 units. With ox = 4, TL = 100 and LL
    // = 90, bars 1 to 7 start at 8, 4, 8, 108, 112, 112 and 202, and the right wall of type 5
    // follows at 206.
    const double barLeft[8] = {0, double(ox + 4), double(ox), double(ox + 4), double(ox + TL + 4),
                               double(ox + TL + 8), double(ox + TL + 8), double(ox + TL + LL + 8)};
    for (int k = 1; k <= 7; ++k) {
        Picture &bar = *v.PicPan(k);
        // A surface lower than 2 counts as absent and its bar is hidden. Type 6 judges by the
        // clear top, since a clear panel may stand where the furniture is low; types 9 and 12
        // consist of office walls and show all bars.
        if (type == 6) bar.Visible = c(k) >= 2;
        else if (type == 9 || type == 12) bar.Visible = true;
        else bar.Visible = h(k) >= 2;
        bar.BackColor = t.officeWall(k) ? pal.WallEdgeColor : pal.PanelEdgeColor;
        bar.Left = barLeft[k];
    }
    v.PicPan(1)->Top = oy, v.PicPan(1)->Width = nonNegative(TL);
    // The extra 8 spans the 4 units of the bars along both long sides, so the corners close: with
    // oy = 0 and W = 96, bar 3 starts at 100 and bar 2 runs from 0 to 104.
    v.PicPan(2)->Top = oy, v.PicPan(2)->Height = nonNegative(W + 8);
    v.PicPan(3)->Top = oy + W + 4, v.PicPan(3)->Width = nonNegative(TL);
    // With a gap the bar starts G lower and is G shorter, so its lower end stays put: for W = 96
    // and G = 30 it runs from 30 to 104 instead of 0 to 104.
    v.PicPan(4)->Top = t.gap ? oy + G : oy;
    v.PicPan(4)->Height = nonNegative(t.gap ? W - G + 8 : W + 8);
    v.PicPan(5)->Top = oy, v.PicPan(5)->Width = nonNegative(LL);
    v.PicPan(6)->Top = oy + W + 4, v.PicPan(6)->Width = nonNegative(LL);
    v.PicPan(7)->Top = oy, v.PicPan(7)->Height = nonNegative(W + 8);

    // 4. Elevation.
    v.PicVert.Visible = true;
    v.PicVWall(1)->Visible = t.leftWall;
    v.PicVWall(2)->Visible = t.farWall;
    v.PicVWall(3)->Visible = t.rightWall;
    for (int k = 1; k <= 7; ++k) {
        v.PicVPan(k)->Visible = true;
        // Hides the clear panels an earlier type 6 drawing may have left; the loop below shows
        // them again for type 6 only.
        v.PicVClr(k)->Visible = false;
    }
    DrawStructuralCeiling();
    DrawSuspendedCeiling();
    // In the elevation, room walls and office-wall surfaces go up to the structure when that
    // option is set, otherwise to the suspended ceiling. The office-wall surfaces of the sketch
    // end at S either way.
    const Integer wallTop = d.TempStructureHigh ? d.TempStructuralHeight : S;
    if (t.leftWall) {
        Picture &w = *v.PicVWall(1);
        // Heights count upward from the floor, so Top is the upper edge, and an equal Height
        // brings the lower edge down to 0.
        w.Left = 0, w.Top = wallTop, w.Height = nonNegative(wallTop);
    }
    if (t.farWall) {
        Picture &w = *v.PicVWall(2);
        w.move(ox, wallTop, 312 - ox, nonNegative(wallTop));
        // The wall keeps its drawing between calls, so without clearing it each redraw would pile
        // up on the last. The scale then runs from wallTop at the upper edge to 0 at the floor, so
        // what is drawn inside uses heights above the floor.
        w.Cls();
        w.setScale(t.farScaleLeft, wallTop, t.farScaleRight, 0);
        if (d.TempWindowWalls(2))
            DrawFarWallElevation(t.farDrawLeft, t.farDrawRight);
        else
            w.box(static_cast<float>(t.farScaleLeft), 0, static_cast<float>(t.farScaleRight),
                  static_cast<float>(wallTop), pal.WallColor);
    }
    if (t.rightWall) {
        Picture &w = *v.PicVWall(3);
        w.Left = TL + LL + 16, w.Top = wallTop, w.Height = nonNegative(wallTop);
    }
    for (int k = 1; k <= 7; ++k) {
        Picture &r = *v.PicVPan(k);
        // Surfaces 1, 3, 5 and 6 run along the offices and show their face, so they take the
        // office length as width. Surfaces 2, 4 and 7 are seen from the end; they get the edge
        // colour and keep the width they have.
        const bool faceOn = k == 1 || k == 3 || k == 5 || k == 6;
        const Integer drawn = t.officeWall(k) ? wallTop : h(k);
        r.Left = barLeft[k];
        if (k == 1 || k == 3) r.Width = nonNegative(TL);
        if (k == 5 || k == 6) r.Width = nonNegative(LL);
        r.Top = drawn;
        r.Height = nonNegative(drawn);
        if (t.officeWall(k)) r.BackColor = faceOn ? pal.WallColor : pal.WallEdgeColor;
        else r.BackColor = faceOn ? pal.PanelColor : pal.PanelEdgeColor;
        if (type == 6) {
            Picture &clear = *v.PicVClr(k);
            clear.Left = r.Left;
            clear.Width = r.Width;
            clear.Top = c(k);
            // The clear picture hangs from c(k) down to the furniture top: c = 72 and h = 48 give
            // height 24. A clear top below the furniture gives height 0.
            clear.Height = nonNegative(c(k) - h(k));
            clear.Visible = true;
        }
    }

    // 5. Finishing.
    if (t.talkerClosed) ShowTalkerDoor(d.TempTalkerDoor);
    if (t.listenerClosed) ShowListenerDoor(d.TempListenerDoor);
    // The flags are passed on even when false, so that a redraw also applies a fixture that is
    // switched off.
    if (type <= 5) {
        ShowBookShelves(d.TempBookShelves);
        ShowLightFixture(d.TempLightFixture);
    } else {
        ShowGrilles(d.TempGrilles);
    }
    PlacePeople();
}

// Each of the twelve entry points builds its traits afresh, so nothing carries over from one type
// to the next except the state of the views.
void OfficeDrawing::DrawOfficeType1(Integer x0, Integer y0) { drawType(planOf(1), x0, y0); }
void OfficeDrawing::DrawOfficeType2(Integer x0, Integer y0) { drawType(planOf(2), x0, y0); }
void OfficeDrawing::DrawOfficeType3(Integer x0, Integer y0) { drawType(planOf(3), x0, y0); }
void OfficeDrawing::DrawOfficeType4(Integer x0, Integer y0) { drawType(planOf(4), x0, y0); }
void OfficeDrawing::DrawOfficeType5(Integer x0, Integer y0) { drawType(planOf(5), x0, y0); }
void OfficeDrawing::DrawOfficeType6(Integer x0, Integer y0) { drawType(planOf(6), x0, y0); }
void OfficeDrawing::DrawOfficeType7(Integer x0, Integer y0) { drawType(planOf(7), x0, y0); }
void OfficeDrawing::DrawOfficeType8(Integer x0, Integer y0) { drawType(planOf(8), x0, y0); }
void OfficeDrawing::DrawOfficeType9(Integer x0, Integer y0) { drawType(planOf(9), x0, y0); }
void OfficeDrawing::DrawOfficeType10(Integer x0, Integer y0) { drawType(planOf(10), x0, y0); }
void OfficeDrawing::DrawOfficeType11(Integer x0, Integer y0) { drawType(planOf(11), x0, y0); }
void OfficeDrawing::DrawOfficeType12(Integer x0, Integer y0) { drawType(planOf(12), x0, y0); }

}  // namespace calyx
