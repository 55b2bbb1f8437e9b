// The oblique workstation sketch: floor, surfaces with their doors, bounding walls and
// windows, and the book shelves on the separating panel.
#include "officedraw/OfficeDrawing.h"

namespace calyx {

namespace {

// Where the door opening stands in a right-hand office wall, and how high it is.
constexpr float kDoorHeight = 86;

}  // namespace

// Projects both ends from office coordinates (l along the offices, w across them, z up) through
// SketchPoint and joins them with a straight line in the sketch.
void OfficeDrawing::sketchLine(Integer x0, Integer y0, float l1, float w1, float z1, float l2, float w2,
                               float z2, Rgb color) {
    const Point a = SketchPoint(x0, y0, l1, w1, z1);
    const Point b = SketchPoint(x0, y0, l2, w2, z2);
    views.PicOffice.line(a.x, a.y, b.x, b.y, color);
}

// Fills an upright face between two plan points. From 0 to 60 this makes 81 lines. A top that is
// no multiple of 0.75 above the bottom is not reached: from 0 to 86 the last line lies at 85.5. A
// bottom above the top draws nothing.
void OfficeDrawing::hatch(Integer x0, Integer y0, float l1, float w1, float l2, float w2, float bottom,
                          float top, Rgb color) {
    // One line per 0.75 in of height, counted in single precision from the bottom to the top
    // inclusive; on the screen the lines merge into a solid face.
    for (float z = bottom; z <= top; z += 0.75f) sketchLine(x0, y0, l1, w1, z, l2, w2, z, color);
}

void OfficeDrawing::cornerLine(Integer x0, Integer y0, float l, float w, float fromZ, float toZ, Rgb color) {
    sketchLine(x0, y0, l, w, fromZ, l, w, toZ, color);
}

// Lines one unit apart across the width, both borders included, each running the full floor length
// at height 0.
void OfficeDrawing::DrawSketchFloor(Integer originX, Integer originY) {
    for (float w = 0; w <= SketchFloorWidth; w += 1.0f)
        sketchLine(originX, originY, 0, w, 0, SketchFloorLength, w, 0, pal_.FloorColor);
}

// Draws one upright surface, chosen by number: its fill, a door if it carries one, its top edge,
// and whatever hangs on its neighbours. Later lines cover earlier ones, so the order of the steps
// here, and of the calls for the seven surfaces, decides what stays visible.
void OfficeDrawing::DrawSketchPanel(Integer surface, Integer originX, Integer originY, Integer bottom,
                                    Integer top, Integer separatingTop, Integer leftJoinTop,
                                    Single talkerLength, Single listenerLength, Single width, Single gap,
                                    Rgb fillColor, Rgb edgeColor) {
    if (top < 2) return;  // a surface of height 0 or 1 is absent
    const float tl = talkerLength, ll = listenerLength, wd = width, g = gap;
    float l1 = 0, w1 = 0, l2 = 0, w2 = 0;
    // Each case gives the surface's two ends in plan. With both lengths 96, width 96 and gap 12,
    // surface 4, the separating panel, stands at l = 96 and runs from w = 96 to w = 12, leaving
    // the gap open; surface 7 closes the far end at l = 192.
    switch (surface) {
    case 1: l1 = 0, w1 = 0, l2 = tl, w2 = 0; break;
    case 2: l1 = 0, w1 = wd, l2 = 0, w2 = 0; break;
    case 3: l1 = 0, w1 = wd, l2 = tl, w2 = wd; break;
    case 4: l1 = tl, w1 = wd, l2 = tl, w2 = g; break;
    case 5: l1 = tl, w1 = 0, l2 = tl + ll, w2 = 0; break;
    case 6: l1 = tl, w1 = wd, l2 = tl + ll, w2 = wd; break;
    case 7: l1 = tl + ll, w1 = wd, l2 = tl + ll, w2 = 0; break;
    default: return;
    }
    const float b = bottom, t = top;
    const Integer ceiling = design.TempSuspendedHeight;

    // A right-hand office wall up to the ceiling carries the office's door.
    const bool talkerWall = surface == 3 && top >= ceiling;
    const bool listenerWall = surface == 6 && top >= ceiling;
    if (talkerWall || listenerWall) {
        const Integer code = talkerWall ? design.TempTalkerDoor : design.TempListenerDoor;
        // The distance is measured from the separating panel at l = tl, back into the talker's
        // side or on into the listener's. With tl 96, distance 12 and a door 36 wide, the talker's
        // opening runs from 48 to 84 and the listener's from 108 to 144. lo must stay the smaller
        // end, since the wall pieces below are split there.
        const float d = talkerWall ? SketchTalkerDoorDistance : SketchListenerDoorDistance;
        const float dw = SketchDoorWidth;
        const float lo = talkerWall ? tl - d - dw : tl + d;
        const float hi = talkerWall ? tl - d : tl + d + dw;
        if (code == 3) {
            // Open: the wall in three pieces around the empty opening.
            hatch(originX, originY, l1, wd, lo, wd, b, t, fillColor);
            hatch(originX, originY, hi, wd, l2, wd, b, t, fillColor);
            hatch(originX, originY, lo, wd, hi, wd, kDoorHeight, t, fillColor);
        } else {
            hatch(originX, originY, l1, w1, l2, w2, b, t, fillColor);
            // The door is hatched after the whole wall so that its colour lies on top. Codes other
            // than 2 and 3 leave a plain wall.
            if (code == 2) hatch(originX, originY, lo, wd, hi, wd, b, kDoorHeight, pal_.DoorColor);
        }
        // The frame starts at height 0, not at the surface's bottom, and follows the fills so that
        // they do not cover it.
        if (code == 2 || code == 3) {
            cornerLine(originX, originY, lo, wd, 0, kDoorHeight, edgeColor);
            cornerLine(originX, originY, hi, wd, 0, kDoorHeight, edgeColor);
            sketchLine(originX, originY, lo, wd, kDoorHeight, hi, wd, kDoorHeight, edgeColor);
        }
    } else {
        hatch(originX, originY, l1, w1, l2, w2, b, t, fillColor);
    }
    sketchLine(originX, originY, l1, w1, t, l2, w2, t, edgeColor);

    // The shelves and the separating panel's corner posts are drawn along with surfaces 2 and 5,
    // not with surface 4. A caller that leaves out surface 2 or 5, or passes it a top below 2,
    // therefore loses that side's shelf as well.
    if (surface == 2) {
        DrawTalkerBookShelf(design.TempBookShelves, originX, originY, separatingTop, talkerLength, width, gap);
    } else if (surface == 5) {
        cornerLine(originX, originY, tl, 0, 0, static_cast<float>(leftJoinTop), edgeColor);
        cornerLine(originX, originY, tl, g, 0, static_cast<float>(separatingTop), edgeColor);
        DrawListenerBookShelf(design.TempBookShelves, originX, originY, separatingTop, talkerLength, width, gap);
    }
}

// Draws a bounding wall from the floor to the suspended height. Walls 1 and 3 stand across the
// offices at their two ends, walls 2 and 4 run along the floor's length; another number draws
// nothing.
void OfficeDrawing::DrawSketchWall(Integer wall, Integer originX, Integer originY, Single talkerLength,
                                   Single listenerLength, Single hallWall) {
    float l1 = 0, w1 = 0, l2 = 0, w2 = 0;
    bool window = false;
    switch (wall) {
    case 1: l1 = 0, w1 = 0, l2 = 0, w2 = SketchFloorWidth; break;
    case 2: l1 = 0, w1 = 0, l2 = SketchFloorLength, w2 = 0; break;
    case 3:
        l1 = talkerLength + listenerLength, w1 = 0;
        l2 = talkerLength + listenerLength, w2 = SketchFloorWidth;
        break;
    case 4: l1 = 0, w1 = hallWall, l2 = SketchFloorLength, w2 = hallWall; break;
    default: return;
    }
    // Only walls 1 to 3 have a window flag, so wall 4 stays solid.
    if (wall <= 3) window = design.TempWindowWalls(wall);
    const float s = design.TempSuspendedHeight;
    if (!window) {
        hatch(originX, originY, l1, w1, l2, w2, 0, s, pal_.WallColor);
        return;
    }
    // A window wall is solid up to 36 and window colour above. Both hatches draw the line at 36,
    // where the later one wins until the edge line covers it.
    hatch(originX, originY, l1, w1, l2, w2, 0, 36, pal_.WallColor);
    hatch(originX, originY, l1, w1, l2, w2, 36, s, pal_.WindowColor);
    Picture &sk = views.PicOffice;
    // The width is state of the picture and applies to every line that follows, so it has to go
    // back to 1 at the end.
    sk.DrawWidth = 3;
    const Rgb edge = pal_.WallEdgeColor;
    sketchLine(originX, originY, l1, w1, 36, l2, w2, 36, edge);
    sketchLine(originX, originY, l1, w1, s, l2, w2, s, edge);
    // Six uprights, both ends included, split the wall into five equal panes: on a wall 200 long
    // they stand at 0, 40, 80, 120, 160 and 200.
    for (int i = 0; i <= 5; ++i) {
        const float f = static_cast<float>(i);
        const float l = l1 + (l2 - l1) * f / 5.0f;
        const float w = w1 + (w2 - w1) * f / 5.0f;
        cornerLine(originX, originY, l, w, 36, s, edge);
    }
    sk.DrawWidth = 1;
}

namespace {

// The shelf's top height: the separating top, at most 70 in; -1 when there is no shelf.
float shelfTop(bool flag, Integer wallHeight, Integer separatingPanel) {
    if (!flag) return -1;
    // This test comes first, so a high wall gets a shelf at 70 whatever the panel's height. Below
    // 71 the panel decides: wall 64 with panel 64 gives 64, wall 60 with panel 48 gives no shelf.
    if (wallHeight >= 71) return 70;
    if (separatingPanel < 56) return -1;
    return wallHeight;
}

}  // namespace

// Only the two anchor points on the separating panel are projected, a at the full width and g at
// the gap. The shelf itself is built from fixed offsets in the sketch's own units, so its depth
// and thickness do not follow the sketch constants.
void OfficeDrawing::DrawTalkerBookShelf(bool flag, Integer x1, Integer y1, Integer wallHeight, Single lengthT,
                                        Single width, Single gap) {
    const float t = shelfTop(flag, wallHeight, design.TempPanelHeights(4));
    if (t < 0) return;
    const Point a = SketchPoint(x1, y1, lengthT, width, t);
    const Point g = SketchPoint(x1, y1, lengthT, gap, t);
    Picture &sk = views.PicOffice;
    const Rgb c = pal_.BookShelfColor;
    // Sweeps the line from a to g by 9 units towards smaller x and y to fill the top.
    for (float i = 0; i <= 9; i += 0.25f) sk.line(a.x - i, a.y - i, g.x - i, g.y - i, c);
    // Fills the end face at a, 12 units high, with slanting lines between the shelf's outer edge
    // and the panel.
    for (float i = 0; i <= 12; i += 0.25f) sk.line(a.x - 9, a.y + i - 9, a.x, a.y + i - 2.25f, c);
    sk.line(a.x - 9, a.y - 9, g.x - 9, g.y - 9, pal_.LineColor);
}

// The counterpart on the listener's side: the offsets run towards larger x and y, so the long
// front face shows too and is filled as well as the top and the end at a.
void OfficeDrawing::DrawListenerBookShelf(bool flag, Integer x1, Integer y1, Integer wallHeight,
                                          Single lengthT, Single width, Single gap) {
    const float t = shelfTop(flag, wallHeight, design.TempPanelHeights(4));
    if (t < 0) return;
    const Point a = SketchPoint(x1, y1, lengthT, width, t);
    const Point g = SketchPoint(x1, y1, lengthT, gap, t);
    Picture &sk = views.PicOffice;
    const Rgb c = pal_.BookShelfColor;
    for (float i = 0; i <= 9; i += 0.5f) sk.line(a.x + i, a.y + i, g.x + i, g.y + i, c);
    for (float i = 0; i <= 12; i += 0.5f) sk.line(a.x + 9, a.y + 9 + i, g.x + 9, g.y + 9 + i, c);
    for (float i = 0; i <= 12; i += 0.25f) sk.line(a.x, a.y + i, a.x + 9, a.y + 6.75f + i, c);
    // The outlines come last to stay above the fills. The offset 21 is the 9 of depth plus the 12
    // of height, which puts that line on the front face's lower edge; the last two lines close the
    // end at g.
    const Rgb k = pal_.LineColor;
    sk.line(a.x, a.y, g.x, g.y, k);
    sk.line(a.x + 9, a.y + 9, g.x + 9, g.y + 9, k);
    sk.line(a.x + 9, a.y + 21, g.x + 9, g.y + 21, k);
    sk.line(g.x + 9, g.y + 9, g.x + 9, g.y + 21, k);
    sk.line(g.x, g.y, g.x + 9, g.y + 9, k);
}

}  // namespace calyx
