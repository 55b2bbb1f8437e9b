/*
 * Draws the office pair in plan and elevation and the band spectrum beside them. SetScales gives
 * the plan and elevation units of inches, so design dimensions are used as coordinates directly,
 * and it must run before RedrawViews. A redraw clears both views and paints from back to front
 * through a Drawer, while talker, listener, light and grilles are child pictures that are moved,
 * shown or hidden. Rays are painted on top afterwards by DrawPairRays, so a redraw wipes them. The
 * spectrum is separate: its curves collect in a stored graph until they are cleared.
 */
#include "analyses/AnalysisViews.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities.h"

namespace calyx {

using analyses::PlanOrigins;

namespace {

// Plan and elevation share the width of 312, so an x worked out for one serves in the other
// unchanged.
constexpr double kPlanW = 312, kPlanH = 192, kVertW = 312, kVertH = 156;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kPictureWhite{255, 255, 255};

// The pointer is kept in AnalysisViews, so the child must stay at its address while more children
// are added. It starts hidden, and the first redraw decides whether it appears.
Picture *child(Picture &parent, const char *name, Rgb back, bool opaque) {
    Picture &p = parent.addChild(name);
    p.BackColor = back;
    p.Opaque = opaque;
    p.Visible = false;
    return &p;
}

// A filled box and a box outline between two opposite corners.
void fill(Picture &p, double x1, double y1, double x2, double y2, Rgb c) {
    p.box(float(x1), float(y1), float(x2), float(y2), c);
}
// Call it after fill for the same rectangle, or the fill covers the lines. The transparent style
// keeps the filled inside visible.
void outline(Picture &p, double x1, double y1, double x2, double y2, Rgb c) {
    p.FillStyle = FillPattern::Transparent;
    p.outline(float(x1), float(y1), float(x2), float(y2), c);
}

// Size of a marker laid out in twips, in the units of its view.
double planUnitsX(int twips) { return twips * kPlanW / kAnalysisPlanTwipsW; }
double planUnitsY(int twips) { return twips * kPlanH / kAnalysisPlanTwipsH; }
double vertUnitsX(int twips) { return twips * kVertW / kAnalysisVertTwipsW; }
double vertUnitsY(int twips) { return twips * kVertH / kAnalysisVertTwipsH; }
// Half of a size rounded to whole inches, by whole-number division.
long halfOf(double size) { return static_cast<long>(std::nearbyint(size)) / 2; }

// What one side of an office is made of. The kind picks the branch in Drawer::surface; panel and
// clear are both heights of a top edge above the floor, so a clear panel reaches from panel up to
// clear.
struct Surface {
    Integer kind, panel, clear;
};
// Two opposite corners in plan coordinates, with y growing downward from the picture's top edge.
struct Box {
    double x1, y1, x2, y2;
};

}  // namespace

// The children are created before SetScales is called, because it goes through their pointers.
AnalysisViews::AnalysisViews() {
    PicPlan.LayoutWidthTwips = kAnalysisPlanTwipsW;
    PicPlan.LayoutHeightTwips = kAnalysisPlanTwipsH;
    PicVert.LayoutWidthTwips = kAnalysisVertTwipsW;
    PicVert.LayoutHeightTwips = kAnalysisVertTwipsH;
    PicSpec.LayoutWidthTwips = kAnalysisSpecTwipsW;
    PicSpec.LayoutHeightTwips = kAnalysisSpecTwipsH;
    for (Picture *p : {&PicPlan, &PicVert, &PicSpec}) p->BackColor = kBlack;

    PicLightPlan = child(PicPlan, "PicLightPlan", kPictureWhite, true);
    PicTalkGrillePlan = child(PicPlan, "PicTalkGrillePlan", {192, 192, 192}, true);
    PicListGrillePlan = child(PicPlan, "PicListGrillePlan", {192, 192, 192}, true);
    PicTalkPlan = child(PicPlan, "PicTalkPlan", kPictureWhite, false);
    PicListPlan = child(PicPlan, "PicListPlan", kPictureWhite, false);

    PicLightVert = child(PicVert, "PicLightVert", kPictureWhite, true);
    PicTalkGrilleVert = child(PicVert, "PicTalkGrilleVert", kBlack, true);
    PicListGrilleVert = child(PicVert, "PicListGrilleVert", kBlack, true);
    PicTalkVert = child(PicVert, "PicTalkVert", kPictureWhite, false);
    PicListVert = child(PicVert, "PicListVert", kPictureWhite, false);
    SetScales(*this);
}

// The plan has y = 0 at its top edge. The elevation is scaled the other way round, from 156 at the
// top to 0 at the bottom, so y there is a height above the floor. The spectrum runs over bands 22
// to 39 and from 60 dB at the top to 0.
void SetScales(AnalysisViews &v) {
    v.PicPlan.setScale(0, 0, kPlanW, kPlanH);
    v.PicVert.setScale(0, kVertH, kVertW, 0);
    v.PicSpec.setScale(22, 60, 39, 0);
    // Width and height are in the plan's inches, while the 11 by 11 scale applies inside the
    // marker.
    for (Picture *m : {v.PicTalkPlan, v.PicListPlan}) {
        m->setScale(0, 0, 11, 11);
        m->Width = planUnitsX(kAnalysisMarkerTwips);
        m->Height = planUnitsY(kAnalysisMarkerTwips);
    }
    // This height holds until the first redraw, when vertMarker replaces it with the part that
    // shows.
    for (Picture *m : {v.PicTalkVert, v.PicListVert}) {
        m->Width = vertUnitsX(kAnalysisMarkerTwips);
        m->Height = vertUnitsY(kAnalysisMarkerTwips);
    }
    for (Picture *g : {v.PicTalkGrillePlan, v.PicListGrillePlan}) g->setScale(0, 0, 24, 24);
    v.PicLightPlan->setScale(0, 0, 48, 24);
}

// Facings 1 to 8 step by 45 degrees in plan; the elevation makes do with three pictures. Facing 2
// gives T45.bmp in plan and Vertrgt.bmp in elevation. A facing out of range gives an empty name.
std::string talkerFacingPicture(int facing, bool elevation) {
    static const char *const plan[] = {"T00.bmp", "T45.bmp", "T90.bmp", "T135.bmp",
                                       "T180.bmp", "T225.bmp", "T270.bmp", "T315.bmp"};
    static const char *const vert[] = {"Vertrgt.bmp", "Vertrgt.bmp", "Vertaway.bmp", "Vertlft.bmp",
                                       "Vertlft.bmp", "Vertlft.bmp", "Vertaway.bmp", "Vertrgt.bmp"};
    if (facing < 1 || facing > 8) return {};
    return elevation ? vert[facing - 1] : plan[facing - 1];
}

// Both tables are the talker's shifted by four places, a half turn, so facing 1 points the two
// figures in opposite directions: T00.bmp for the talker, T180.bmp for the listener.
std::string listenerFacingPicture(int facing, bool elevation) {
    static const char *const plan[] = {"T180.bmp", "T225.bmp", "T270.bmp", "T315.bmp",
                                       "T00.bmp",  "T45.bmp",  "T90.bmp",  "T135.bmp"};
    static const char *const vert[] = {"Vertlft.bmp", "Vertlft.bmp", "Vertaway.bmp", "Vertrgt.bmp",
                                       "Vertrgt.bmp", "Vertrgt.bmp", "Vertaway.bmp", "Vertlft.bmp"};
    if (facing < 1 || facing > 8) return {};
    return elevation ? vert[facing - 1] : plan[facing - 1];
}

namespace {

// Lives for one redraw and holds only references, so its arguments must outlast it. The plan and
// elevation references are taken from the views and must stay declared after them.
struct Drawer {
    AnalysisViews &v;
    const DesignRecord &d;
    const PlanOrigins &o;
    const Palette &c;
    Picture &plan = v.PicPlan;
    Picture &vert = v.PicVert;
    // Walls end at the structure above when they are built that high, otherwise at the suspended
    // ceiling.
    double wallHeight() const { return d.StructureHigh ? d.StructuralHeight : d.SuspendedHeight; }

    // Wall 1 is the left edge, 2 the back wall and 3 the right one. The back wall fills the full
    // width of the elevation, so it has to be drawn before the other two.
    void boundingWall(int k) {
        const double H = wallHeight();
        switch (k) {
        case 1:
            fill(plan, 0, 0, 4, 192, c.WallEdgeColor);
            fill(vert, 0, 0, 4, H, c.WallEdgeColor);
            break;
        case 2:
            fill(plan, 0, 0, 312, 4, c.WallEdgeColor);
            if (!d.WindowWalls(2)) {
                fill(vert, 0, 0, 312, H, c.WallColor);
                break;
            }
            // With windows the back wall is solid up to 36, and glass from there to the suspended
            // ceiling.
            fill(vert, 0, 0, 312, 36, c.WallColor);
            fill(vert, 0, 36, 312, d.SuspendedHeight, c.WindowColor);
            // Six mullions, drawn 3 wide.
            vert.DrawWidth = 3;
            for (int i = 0; i <= 5; ++i) {
                // Whole-number division puts the mullions at 0, 62, 124, 187, 249 and 312.
                const int t = i * 312 / 5;
                fill(vert, t, 36, t + 0.5, d.SuspendedHeight, c.WallEdgeColor);
                vert.line(float(t + 0.25), 36.0f, float(t + 0.25), float(d.SuspendedHeight),
                          c.WallEdgeColor);
            }
            vert.DrawWidth = 1;
            // Drawn after the mullions, so the sill covers their lower ends.
            fill(vert, 0, 36, 312, 38, c.WallEdgeColor);
            // When the walls reach the structure, the strip above the suspended ceiling is solid
            // wall again.
            if (H == d.StructuralHeight) fill(vert, 0, d.SuspendedHeight, 312, H, c.WallColor);
            break;
        case 3: {
            // The listener's rear surface takes x to x + 4, so the bounding wall starts just
            // beyond it.
            const double x = o.SeparatorX2 + d.ListenerLength;
            fill(plan, x + 4, 0, x + 8, 192, c.WallEdgeColor);
            fill(vert, x + 4, 0, x + 8, H, c.WallEdgeColor);
            break;
        }
        default: break;
        }
    }

    // Talker positions count leftward from the separator and listener positions rightward from its
    // far side, hence the minus and the plus; y counts downward from each office's side line.
    // Subtracting half the marker's size centres it on the point.
    void placePlanMarkers() {
        Picture &t = *v.PicTalkPlan, &l = *v.PicListPlan;
        const double tx = double(o.SeparatorX) - d.TalkerX, ty = double(o.TalkerSideY) + d.TalkerY;
        const double lx = double(o.SeparatorX2) + d.ListenerX, ly = double(o.ListenerSideY) + d.ListenerY;
        t.Left = tx - halfOf(t.Width);
        t.Top = ty - halfOf(t.Height);
        l.Left = lx - halfOf(l.Width);
        l.Top = ly - halfOf(l.Height);
        t.Visible = l.Visible = true;
    }

    // An elevation marker spanning the mouth or ear height +- 6 in; only the part above the
    // near panel shows.
    void vertMarker(Picture &m, double x, double height, double nearPanel, const std::string &file) {
        m.PictureFile = file;
        const double top = height + 6;
        // For a height of 48 the marker spans 42 to 54. A near panel of 60 hides it, one of 50
        // leaves the top 4, and one of 30 leaves the whole 12.
        double visible;
        if (nearPanel > top)
            visible = 0;
        else if (top - 12 > nearPanel)
            visible = 12;
        else
            visible = top - nearPanel;
        m.Left = x - halfOf(m.Width);
        // The top edge stays put while the height shrinks, so the cut comes off the bottom, where
        // the panel stands.
        m.Top = top;
        m.Height = visible;
        m.Visible = true;
    }

    // A furniture panel or wall-with-panel (kinds 1 and 3), or an office wall (kind 2).
    // How a surface's elevation face is finished: outlined, edge colours without lines, a
    // line along the top of the panel and of its clear panel, or (the listener's right)
    // outlined with a line along the clear panel's top.
    enum Face { Outlined, EdgeOnly, TopLined, ListenerRight };
    // Panels are drawn whether or not the office is open; an office wall is drawn only when it is
    // not. A kind outside the three leaves both views untouched. The elevation face runs from ex1
    // to ex2, and the plan box depends on whether a panel or a wall stands there.
    void surface(const Surface &s, bool officeOpen, Box panelBox, Box wallBox, double ex1,
                 double ex2, Face face) {
        const bool clearPanels = d.ClearPanels;
        const bool edge = face == EdgeOnly;
        if (s.kind == kFurniturePanel || s.kind == kBoundingWall) {
            const double P = s.panel, C = s.clear;
            // A height of 1 or less counts as no panel. One plan strip serves both parts, so a
            // clear panel alone is enough to draw it.
            if (P > 1 || (clearPanels && C > 1))
                fill(plan, panelBox.x1, panelBox.y1, panelBox.x2, panelBox.y2, c.PanelEdgeColor);
            if (P > 1) {
                fill(vert, ex1, 0, ex2, P, edge ? c.PanelEdgeColor : c.PanelColor);
                if (face == Outlined || face == ListenerRight) outline(vert, ex1, 0, ex2, P, c.LineColor);
                if (face == TopLined) vert.line(float(ex1), float(P), float(ex2), float(P), c.LineColor);
            }
            // The clear part stands on the panel: with a panel of 48 and a clear height of 66 it
            // fills 48 to 66.
            if (clearPanels && C > 1) {
                fill(vert, ex1, P, ex2, C, edge ? c.ClearPanelEdgeColor : c.ClearPanelColor);
                if (face == TopLined || face == ListenerRight)
                    vert.line(float(ex1), float(C), float(ex2), float(C), c.LineColor);
            }
        } else if (s.kind == kOfficeWall && !officeOpen) {
            const double H = wallHeight();
            fill(plan, wallBox.x1, wallBox.y1, wallBox.x2, wallBox.y2, c.WallEdgeColor);
            fill(vert, ex1, 0, ex2, H, edge ? c.WallEdgeColor : c.WallColor);
            if (!edge) outline(vert, ex1, 0, ex2, H, c.LineColor);
        }
    }

    // Works from the far left-hand sides to the near right-hand ones, so that near panels cover
    // far ones in the elevation. The talker and listener are child pictures and not paint, which
    // is why vertMarker cuts them by the height of the right-hand panel instead.
    void surfaces() {
        const double X0 = o.TalkerRearX, X1 = o.SeparatorX, X2 = o.SeparatorX2;
        const double Ty = o.TalkerSideY, Ly = o.ListenerSideY;
        const double W = d.TalkerWidth, WL = d.ListenerWidth, LL = d.ListenerLength;
        // These flags affect office walls only. The separating wall is left out only when both
        // offices are open.
        const bool tOpen = d.TalkerOpen, lOpen = d.ListenerOpen;

        surface({d.TalkerLeftKind, d.TalkerLeftPanelHeight, d.TalkerLeftClearHeight}, tOpen,
                {X0, Ty - 4, X2, Ty}, {X0, Ty - 4, X2, Ty}, X0, X1, Outlined);
        // The rear panel runs 4 further than the rear wall, to the outer face of the right-hand
        // side.
        surface({d.TalkerRearKind, d.TalkerRearPanelHeight, d.TalkerRearClearHeight}, tOpen,
                {X0 - 4, Ty - 4, X0, Ty + W + 4}, {X0 - 4, Ty - 4, X0, Ty + W}, X0 - 4, X0,
                EdgeOnly);
        vertMarker(*v.PicTalkVert, X1 - d.TalkerX, d.TalkerHeight, d.TalkerRightPanelHeight,
                   talkerFacingPicture(d.TalkerFacing, true));
        v.PicTalkPlan->PictureFile = talkerFacingPicture(d.TalkerFacing, false);
        surface({d.TalkerRightKind, d.TalkerRightPanelHeight, d.TalkerRightClearHeight}, tOpen,
                {X0, Ty + W, X2, Ty + W + 4}, {X0, Ty + W, X2, Ty + W + 4}, X0, X1, TopLined);
        // The separating panel leaves the left gap open; its wall does not.
        surface({d.SeparatingKind, d.SeparatingPanelHeight, d.SeparatingClearHeight},
                tOpen && lOpen, {X1, Ty + d.LeftGapWidth, X1 + 4, Ty + W}, {X1, Ty, X1 + 4, Ty + W},
                X1, X1 + 4, EdgeOnly);
        surface({d.ListenerLeftKind, d.ListenerLeftPanelHeight, d.ListenerLeftClearHeight}, lOpen,
                {X2, Ly - 4, X2 + LL, Ly}, {X2, Ly - 4, X2 + LL, Ly}, X2, X2 + LL, Outlined);
        surface({d.ListenerRearKind, d.ListenerRearPanelHeight, d.ListenerRearClearHeight}, lOpen,
                {X2 + LL, Ly - 4, X2 + LL + 4, Ly + WL + 4}, {X2 + LL, Ly - 4, X2 + LL + 4, Ly + WL + 4},
                X2 + LL, X2 + LL + 4, EdgeOnly);
        vertMarker(*v.PicListVert, X2 + d.ListenerX, d.ListenerHeight, d.ListenerRightPanelHeight,
                   listenerFacingPicture(d.ListenerFacing, true));
        v.PicListPlan->PictureFile = listenerFacingPicture(d.ListenerFacing, false);
        surface({d.ListenerRightKind, d.ListenerRightPanelHeight, d.ListenerRightClearHeight},
                lOpen, {X2, Ly + WL, X2 + LL, Ly + WL + 4}, {X2, Ly + WL, X2 + LL, Ly + WL + 4}, X2,
                X2 + LL, ListenerRight);
        // Doors in the right-hand walls: closed in the panel edge colour, open in the floor's.
        auto door = [&](Integer code, double x1, double y1, double x2, double y2) {
            // Painted over the right-hand surface, so doors must come after it. Other codes leave
            // the surface as drawn.
            if (code == kDoorClosed) fill(plan, x1, y1, x2, y2, c.PanelEdgeColor);
            if (code == kDoorOpen) fill(plan, x1, y1, x2, y2, c.FloorColor);
        };
        // Doors are 36 wide and measured from the separator. A distance of 12 puts the talker's
        // door between 48 and 12 to the left of it, and the listener's is the mirror image on the
        // other side.
        door(d.TalkerDoor, X1 - d.TalkerDoorDistance - 36, Ty + W, X1 - d.TalkerDoorDistance,
             Ty + W + 4);
        door(d.ListenerDoor, X2 + d.ListenerDoorDistance, Ly + WL, X2 + d.ListenerDoorDistance + 36,
             Ly + WL + 4);
    }

    // Painted after the surfaces, so the structure hides whatever of them reaches above its
    // height. It fills everything up to the picture's top at 156.
    void ceiling() {
        vert.box(0, float(d.StructuralHeight), 312, 156, c.StructureColor);
        if (d.SuspendedCeiling && d.SuspendedHeight + 4 < 156) {
            // A coefficient of exactly 0.8 still gets the light grey.
            const Rgb colour = d.CeilingNRC > 0.8f ? c.CeilingColor : c.LightGreyColor;
            double y1 = d.SuspendedHeight, y2 = d.SuspendedHeight + 4;
            // The tile is 4 thick and must end below the structure. With a structure at 120, a
            // ceiling at 108 is drawn from 108 to 112, but one at 118 would reach 122 and is drawn
            // from 116 to 120.
            if (!(d.SuspendedHeight + 4 < d.StructuralHeight)) {
                y1 = d.StructuralHeight - 4;
                y2 = d.StructuralHeight;
            }
            fill(vert, 0, y1, 312, y2, colour);
            outline(vert, 0, y1, 312, y2, kBlack);
        }
    }

    void lightFixture() {
        Picture &p = *v.PicLightPlan, &e = *v.PicLightVert;
        // The two pictures keep their visibility from one redraw to the next, so a design without
        // a fixture has to hide them.
        if (!d.LightFixture) {
            p.Visible = e.Visible = false;
            return;
        }
        std::string file;
        long height = 0;
        // The type sets the fixture's picture and its depth in plan; an unlisted type leaves the
        // name empty and the depth 0.
        switch (d.LightType) {
        case 1: file = "lgtflat.bmp"; height = 24; break;
        case 2: file = "lgtpara.bmp"; height = 24; break;
        case 3: file = "lgtpend.bmp"; height = 6; break;
        default: break;
        }
        p.PictureFile = file;
        p.move(double(o.SeparatorX) + d.LightX - 24, double(o.TalkerSideY) + d.LightY - height / 2 - 6,
               48, double(height));
        p.Visible = true;
        // The plan's left edge is reused as it is. Since y runs upward here, the fixture hangs
        // from 6 above the suspended ceiling down to it.
        e.move(p.Left, double(d.SuspendedHeight) + 6, 48, 6);
        e.Visible = true;
    }

    void grilles() {
        Picture *all[] = {v.PicTalkGrillePlan, v.PicListGrillePlan, v.PicTalkGrilleVert,
                          v.PicListGrilleVert};
        // All four are switched together, and hidden explicitly because an earlier design may have
        // shown them.
        if (!d.Grilles) {
            for (Picture *g : all) g->Visible = false;
            return;
        }
        v.PicTalkGrillePlan->PictureFile = v.PicListGrillePlan->PictureFile = "Grille.bmp";
        v.PicTalkGrillePlan->move(double(o.SeparatorX) - d.TalkerGrilleX - 6,
                                  double(o.TalkerSideY) + d.TalkerGrilleY - 12, 24, 24);
        v.PicListGrillePlan->move(double(o.SeparatorX2) + d.ListenerGrilleX - 12,
                                  double(o.ListenerSideY) + d.ListenerGrilleY - 12, 24, 24);
        // The upper edge is 4 above the suspended height and the grille 4 deep, so with a ceiling
        // at 108 it fills 108 to 112, the tile's own thickness.
        v.PicTalkGrilleVert->move(v.PicTalkGrillePlan->Left, double(d.SuspendedHeight) + 4, 24, 4);
        v.PicListGrilleVert->move(v.PicListGrillePlan->Left, double(d.SuspendedHeight) + 4, 24, 4);
        for (Picture *g : all) g->Visible = true;
    }

    // Shelves hang on the separating panel, one on each side, and need it to be at least 56 high.
    void bookShelves() {
        if (!d.BookShelves || d.SeparatingPanelHeight < 56) return;
        // The shelf top follows the panel's top up to 70 and stays there for higher panels.
        const double S = d.SeparatingPanelHeight > 70 ? 70 : d.SeparatingPanelHeight;
        const double X1 = o.SeparatorX, X2 = o.SeparatorX2;
        auto shelf = [&](double x1, double x2, double nearPanel) {
            // The shelf face is 12 high and the near panel hides its lower part. With a top of 66,
            // a near panel of 60 leaves 6, one of 40 leaves the full 12 and one of 70 leaves
            // nothing.
            const double h = std::clamp(S - nearPanel, 0.0, 12.0);
            fill(vert, x1, S, x2, S - h, c.BookShelfColor);
            outline(vert, x1, S, x2, S - h, c.LineColor);
        };
        shelf(X1 - 12, X1, d.TalkerRightPanelHeight);
        shelf(X2, X2 + 12, d.ListenerRightPanelHeight);
        const double Ty = o.TalkerSideY, Ly = o.ListenerSideY;
        // Seen from above, nothing hides the shelves, so they run the full width of each office.
        fill(plan, X1 - 12, Ty, X1, Ty + d.TalkerWidth, c.BookShelfColor);
        outline(plan, X1 - 12, Ty, X1, Ty + d.TalkerWidth, c.LineColor);
        fill(plan, X2, Ly, X2 + 12, Ly + d.ListenerWidth, c.BookShelfColor);
        outline(plan, X2, Ly, X2 + 12, Ly + d.ListenerWidth, c.LineColor);
    }
};

}  // namespace

// Clearing removes the rays as well, so they must be drawn again after a redraw. The geometry
// comes from the design record; of the working copy only the hall wall flag is used.
void RedrawViews(AnalysisViews &v, const DesignRecord &d, const TempDesignRecord &temp,
                 const PlanOrigins &o, const Palette &c) {
    v.PicPlan.Cls();
    v.PicVert.Cls();
    v.PicPlan.DrawWidth = v.PicVert.DrawWidth = 1;
    v.PicWS = OfficeTypePicture(d.OfficeType);
    // The floor covers the whole plan.
    v.PicPlan.box(0, 0, 312, 192, c.FloorColor);

    Drawer draw{v, d, o, c};
    // Code 3 stands for back and left walls, code 4 for all three. The back wall goes first,
    // because its fill would otherwise cover the edge strips of the others.
    switch (d.BoundingWalls) {
    case 1: draw.boundingWall(1); break;
    case 2: draw.boundingWall(2); break;
    case 3: draw.boundingWall(2); draw.boundingWall(1); break;
    case 4: draw.boundingWall(2); draw.boundingWall(1); draw.boundingWall(3); break;
    default: break;
    }
    if (temp.TempHallWall == 1) {
        // The hall wall's position counts from the talker's side line and shows in the plan only.
        const double y = double(d.HallWallPosition) + o.TalkerSideY;
        fill(v.PicPlan, 0, y, 312, y + 4, c.WallEdgeColor);
    }
    // Later steps paint over earlier ones: the ceiling closes off the surfaces, and the shelves go
    // last to lie on top of the separating panel.
    draw.placePlanMarkers();
    draw.surfaces();
    draw.ceiling();
    draw.lightFixture();
    draw.grilles();
    draw.bookShelves();
}

// Adds to what is already painted and clears nothing. A ray of three points gives two segments,
// and one with fewer than two points draws nothing.
void DrawPairRays(AnalysisViews &v, const PairRays &rays) {
    auto polyline = [](Picture &p, const Ray &ray, Rgb colour) {
        for (int i = 1; i < ray.count; ++i) {
            const RayPoint &a = ray.points[size_t(i - 1)], &b = ray.points[size_t(i)];
            p.line(float(a.x), float(a.y), float(b.x), float(b.y), colour);
        }
    };
    for (int i = 0; i < rays.planCount; ++i) polyline(v.PicPlan, rays.plan[size_t(i)], kPlanRayColor);
    for (int i = 0; i < rays.vertCount; ++i) {
        // Elevation rays are twice as wide as plan rays; the width goes back to 1 so that later
        // lines in this view stay thin.
        v.PicVert.DrawWidth = 2;
        polyline(v.PicVert, rays.vert[size_t(i)], kVertRayColor);
        v.PicVert.DrawWidth = 1;
    }
}

// The limits match the scale that SetScales gives the spectrum picture, so the two must change
// together. Dropping the curves makes this the start of a fresh graph.
void DrawSpectrumGrid(AnalysisViews &v, const Palette &c) {
    BandGrid &grid = v.spectrum.grid;
    grid.bottom = 0;
    grid.top = 60;
    grid.step = 10;
    grid.firstBandLine = 22;
    grid.lastBandLine = 39;
    grid.color = c.GridColor;
    v.spectrum.clearCurves();
    v.spectrum.draw(v.PicSpec);
}

// Takes the pair's odd path number and the one after it. A path with a loss of 70 or more gets no
// curve, but the graph is drawn even if neither qualifies.
void DrawPairSpectra(AnalysisViews &v, int n, const PathSpeechLosses &losses, const BandSpectrum &first,
                     const BandSpectrum &second, Rgb secondColor) {
    if (losses(n) < 70.0f) v.spectrum.addCurve(first, {255, 255, 255});
    if (losses(n + 1) < 70.0f) v.spectrum.addCurve(second, secondColor);
    v.spectrum.draw(v.PicSpec);
}

// Joins the curves already stored, so it can lie over those of a pair; clear first to show it
// alone.
void DrawOverallSpectrum(AnalysisViews &v, const BandSpectrum &s) {
    v.spectrum.addCurve(s, kOverallColor);
    v.spectrum.draw(v.PicSpec);
}

void ClearSpectrum(AnalysisViews &v) {
    // The stored curves must go along with the picture, or the next draw would bring them back.
    v.spectrum.clearCurves();
    v.PicSpec.Cls();
}

}  // namespace calyx
