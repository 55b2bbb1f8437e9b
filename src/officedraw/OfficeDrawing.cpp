// Views, scales and dispatch; people, facings and fixtures.
#include "officedraw/OfficeDrawing.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

namespace {

// Size of a laid-out picture in a view's units.
double twipsToUnits(int twips, int viewTwips, double viewUnits) {
    // A 240-twip picture in a view 4800 twips and 312 units wide takes 240 x 312 / 4800 = 15.6
    // units.
    return static_cast<double>(twips) * viewUnits / static_cast<double>(viewTwips);
}

// Half a picture's size for centring it: the size rounded to a whole number (halves to
// even), integer-divided by 2.
Long halfSize(double size) { return toLong(size) / 2; }

// Moves the picture's top-left corner and leaves its size and visibility alone.
void place(Picture &p, double left, double top) {
    p.Left = left;
    p.Top = top;
}

}  // namespace

OfficeDrawing::OfficeDrawing(const Constants &constants, std::string programFolder,
                             DrawingControls &controls)
    : constants_(constants), pal_(constants.Colors), folder_(std::move(programFolder)), controls_(controls) {}

// ---- what the office window does ------------------------------------------------------------

bool OfficeDrawing::Activate() {
    // These two come first: PrepareSketch() computes the sketch origin from the floor sizes set
    // here, and the placing methods rely on the picture sizes and on MaxScaledCeiling.
    SetSketchConstants();
    SetScales();
    // True when the suspended ceiling is higher than the elevation can show it:
    // DrawSuspendedCeiling() holds the strip at 152, so a height of 153 is reported to the caller
    // and 152 is not.
    const bool ceilingNote = design.TempSuspendedCeiling && design.TempSuspendedHeight > 152;
    // Type 0 stands for no office: the scales are still set, but nothing is drawn or placed.
    if (design.TempOfficeType != 0) {
        GetPlanOrigins(TalkerOriginX, ListenerOriginX, TalkerOriginY, ListenerOriginY);
        // Must precede DrawOffice(), which is handed the sketch origin computed here.
        PrepareSketch();
        DrawOffice(SketchOriginX, SketchOriginY);
        ShowLightFixture(design.TempLightFixture);
        ShowGrilles(design.TempGrilles);
        ShowBookShelves(design.TempBookShelves);
        ShowTalkerDoor(design.TempTalkerDoor);
        ShowListenerDoor(design.TempListenerDoor);
    }
    return ceilingNote;
}

// Redraws after a change of type. Unlike Activate() it does not set the floor sizes and picture
// scales again, so those must already be in place.
void OfficeDrawing::PickType() {
    PrepareSketch();
    GetPlanOrigins(TalkerOriginX, ListenerOriginX, TalkerOriginY, ListenerOriginY);
    DrawOffice(SketchOriginX, SketchOriginY);
    ShowLightFixture(design.TempLightFixture);
    ShowGrilles(design.TempGrilles);
    ShowBookShelves(design.TempBookShelves);
    ShowTalkerDoor(design.TempTalkerDoor);
    ShowListenerDoor(design.TempListenerDoor);
}

// Derives the sketch measures from the design at 0.75 sketch units per design unit, then the
// origin that centres the sketch. It also writes the hall wall position into the drawings' own
// copy of the design and returns it.
Integer OfficeDrawing::PrepareSketch() {
    views.PicOffice.setScale(0, 0, 288, 432);
    SketchCenterX = 144;
    SketchCenterY = 216;
    SketchGap = 0.75f * static_cast<Single>(design.TempLeftGapWidth);
    SketchWidth = 0.75f * static_cast<Single>(design.TempTalkerWidth);
    SketchTalkerLength = 0.75f * static_cast<Single>(design.TempTalkerLength);
    SketchListenerLength = 0.75f * static_cast<Single>(design.TempListenerLength);
    // Added as Long, so that the sum itself is not limited to the 16 bits of Integer.
    const Long sum = static_cast<Long>(design.TempTalkerWidth) + DefaultHallWidth;
    // A sum of 180 puts the wall at 176. From 189 upward it stays at 188, which leaves 4 units of
    // the plan's depth of 192.
    design.TempHallWallPosition = sum <= 188 ? int16Checked(sum - 4) : Integer{188};
    SketchHallWall = 0.75f * static_cast<Single>(design.TempHallWallPosition);
    // With the floor sizes 234 and 144 this is 144 - 90 / 2 = 99.
    SketchOriginX = int16Checked(SketchCenterX - toLong(SketchFloorLength - SketchFloorWidth) / 2);
    const Single rise = 0.75f * SketchFloorLength + static_cast<Single>(design.TempSuspendedHeight) -
                        0.75f * SketchFloorWidth;
    // For a ceiling height of 100 the rise is 175.5 + 100 - 108 = 167.5, rounded to the even 168,
    // and the origin is 216 - 84 = 132. int16Checked guards the narrowing to Integer.
    SketchOriginY = int16Checked(SketchCenterY - toLong(rise) / 2);
    return design.TempHallWallPosition;
}

// ---- views, scales and dispatch -------------------------------------------------------------

void OfficeDrawing::SetSketchConstants() {
    // The floor is the plan's 192 by 312 units at the sketch's 0.75, and the door below is 36
    // units at the same factor.
    SketchFloorWidth = 144;
    SketchFloorLength = 234;
    // A starting value only: PrepareSketch() replaces it with the position taken from the design.
    SketchHallWall = static_cast<Single>(DefaultHallWidth) * 0.75f;
    SketchTalkerDoorDistance = static_cast<Single>(design.TempTalkerDoorDistance) * 0.75f;
    SketchListenerDoorDistance = static_cast<Single>(design.TempListenerDoorDistance) * 0.75f;
    SketchDoorWidth = 27;
    // The ceiling strip is 4 units high and the elevation ends at 156, so 152 is the highest lower
    // edge that still shows the whole strip.
    MaxScaledCeiling = 152;
}

void OfficeDrawing::SetScales() {
    // Two kinds of units meet here: setScale() gives the coordinates used inside a picture, while
    // Width, Height, Left and Top are in units of the view that holds it.
    OfficeViews &v = views;
    // The plan and the inner scales of its small pictures.
    v.PicPlan.setScale(0, 0, 312, 192);
    // Grilles, light and doors get inner scales equal to their sizes set below, so one inner unit
    // matches one plan unit. ShowLightFixture() later changes the light's height.
    v.PicTalkGrillePlan->setScale(0, 0, 24, 24);
    v.PicListGrillePlan->setScale(0, 0, 24, 24);
    v.PicLightPlan->setScale(0, 0, 48, 24);
    v.PicTalkPlan->setScale(0, 0, 11, 11);
    v.PicListPlan->setScale(0, 0, 11, 11);
    v.PicTalkDoorPlan->setScale(0, 0, 36, 4);
    v.PicListDoorPlan->setScale(0, 0, 36, 4);
    // The elevation: heights upward from the floor.
    v.PicVert.setScale(0, 156, 312, 0);
    // Plan sizes.
    v.PicWall(1)->Width = 4;
    v.PicWall(3)->Width = 4;
    v.PicWall(2)->Height = 4;
    v.PicWall(4)->Height = 4;
    v.PicWall(4)->Width = 312;
    // Only the thickness of 4 is fixed for the panels. Panels 1, 3, 5 and 6 run along the plan's
    // width, and 2, 4 and 7 along its depth.
    for (int k : {1, 3, 5, 6}) v.PicPan(k)->Height = 4;
    for (int k : {2, 4, 7}) v.PicPan(k)->Width = 4;
    for (Picture *g : {v.PicTalkGrillePlan, v.PicListGrillePlan}) {
        g->Width = 24;
        g->Height = 24;
    }
    v.PicLightPlan->Width = 48;
    v.PicLightPlan->Height = 24;
    for (Picture *d : {v.PicTalkDoorPlan, v.PicListDoorPlan}) {
        d->Width = 36;
        d->Height = 4;
    }
    // People have a fixed size in twips, so their size in units depends on the view. The width is
    // reused for the elevation, which relies on both views being laid out equally wide, while the
    // height is computed for each.
    const double personW = twipsToUnits(kPersonTwips, kPlanWidthTwips, 312);
    const double personPlanH = twipsToUnits(kPersonTwips, kPlanHeightTwips, 192);
    for (Picture *p : {v.PicTalkPlan, v.PicListPlan}) {
        p->Width = personW;
        p->Height = personPlanH;
    }
    // Plan book shelves.
    v.PicTalkBookPlan->BackColor = pal_.BookShelfColor;
    v.PicListBookPlan->BackColor = pal_.BookShelfColor;
    // Elevation sizes.
    v.PicVWall(1)->Width = 4;
    v.PicVWall(3)->Width = 4;
    // The panels that are 4 wide in the plan are also 4 wide here; their clear parts get the edge
    // colour below.
    for (int k : {2, 4, 7}) v.PicVPan(k)->Width = 4;
    v.PicCeil->Height = 4;
    v.PicLightVert->Width = 48;
    v.PicLightVert->Height = 6;
    for (Picture *g : {v.PicTalkGrilleVert, v.PicListGrilleVert}) {
        g->Width = 24;
        g->Height = 4;
    }
    const double personVertH = twipsToUnits(kPersonTwips, kVertHeightTwips, 156);
    for (Picture *p : {v.PicTalkVert, v.PicListVert}) {
        p->Width = personW;
        p->Height = personVertH;
    }
    const double bookW = twipsToUnits(kBookVertTwips, kVertWidthTwips, 312);
    const double bookH = twipsToUnits(kBookVertTwips, kVertHeightTwips, 156);
    for (Picture *b : {v.PicTalkBook, v.PicListBook}) {
        b->Width = bookW;
        b->Height = bookH;
    }
    // Elevation colours.
    v.PicVWall(1)->BackColor = pal_.WallEdgeColor;
    v.PicVWall(3)->BackColor = pal_.WallEdgeColor;
    v.PicVClr(1)->BackColor = pal_.ClearPanelColor;
    v.PicVClr(5)->BackColor = pal_.ClearPanelColor;
    for (int k : {2, 4, 7}) v.PicVClr(k)->BackColor = pal_.ClearPanelEdgeColor;
    v.PicTalkBook->BackColor = pal_.BookShelfColor;
    v.PicListBook->BackColor = pal_.BookShelfColor;
}

// Clears the sketch, writes the caption for the chosen type and hands over to that type's own
// method. The origin is the one PrepareSketch() computed.
void OfficeDrawing::DrawOffice(Integer originX, Integer originY) {
    views.PicOffice.Cls();
    const Integer type = design.TempOfficeType;
    // Returning after the clearing leaves an empty sketch for type 0, with the caption as it was.
    if (type == 0) return;
    // The number as the platform writes it: a blank in place of the plus sign.
    const std::string number = (type < 0 ? "" : " ") + std::to_string(type);
    // A type without a description (there are 30 slots) shows an empty one.
    const auto &descriptions = constants_.OfficeDescription;
    // The bounds are tested before the lookup, so a type beyond the table is not used as an index.
    const std::string description =
        type >= descriptions.lo && type <= descriptions.hi ? descriptions(type) : std::string();
    // Type 3 gives "Choice 3: " followed by its description; the blank before the 3 comes from the
    // number.
    controls_.setCaption(DrawingControls::LabNote, "Choice" + number + ": " + description);
    // A number outside 1 to 12 has its caption written but leaves the sketch empty.
    switch (type) {
    case 1: DrawOfficeType1(originX, originY); break;
    case 2: DrawOfficeType2(originX, originY); break;
    case 3: DrawOfficeType3(originX, originY); break;
    case 4: DrawOfficeType4(originX, originY); break;
    case 5: DrawOfficeType5(originX, originY); break;
    case 6: DrawOfficeType6(originX, originY); break;
    case 7: DrawOfficeType7(originX, originY); break;
    case 8: DrawOfficeType8(originX, originY); break;
    case 9: DrawOfficeType9(originX, originY); break;
    case 10: DrawOfficeType10(originX, originY); break;
    case 11: DrawOfficeType11(originX, originY); break;
    case 12: DrawOfficeType12(originX, originY); break;
    default: break;
    }
}

// Gives the plan points from which each room's positions are measured: the talker's x offsets are
// taken leftward from talkerX, the listener's rightward from listenerX. The two lie 4 units apart
// in each listed type. With a talker length of 120, type 1 gives 124 and 128, type 3 gives 128 and
// 132. The y values are 4 or 8, the thickness of one or two walls or panels.
void OfficeDrawing::GetPlanOrigins(Long &talkerX, Long &listenerX, Long &talkerY, Long &listenerY) const {
    const Long tl = design.TempTalkerLength;
    switch (design.TempOfficeType) {
    case 1: case 6: case 7: case 8: case 9: case 12:
        talkerX = tl + 4, listenerX = tl + 8, talkerY = 4, listenerY = 4;
        break;
    case 2: case 10:
        talkerX = tl + 4, listenerX = tl + 8, talkerY = 8, listenerY = 8;
        break;
    case 3: case 5: case 11:
        talkerX = tl + 8, listenerX = tl + 12, talkerY = 8, listenerY = 8;
        break;
    case 4:
        talkerX = tl + 8, listenerX = tl + 12, talkerY = 4, listenerY = 4;
        break;
    // An unlisted type leaves the caller's four values untouched, so earlier origins stay in
    // force.
    default:
        break;
    }
}

// The placing methods call this first, so that an edited length or type takes effect even when
// only one item is shown again.
void OfficeDrawing::refreshPlanOrigins() {
    GetPlanOrigins(TalkerOriginX, ListenerOriginX, TalkerOriginY, ListenerOriginY);
}

// Fills the floor with lines one unit apart in both directions; note that the height comes before
// the width.
void OfficeDrawing::FillPlanFloor(Integer height, Integer width) {
    Picture &plan = views.PicPlan;
    // The floor covers the whole plan, so nothing drawn before it can show any more: forget
    // it, which keeps the record from growing with every redraw.
    if (height >= 192 && width >= 312) plan.Cls();
    const Rgb c = pal_.FloorColor;
    // Both ends are included: a floor of 192 by 312 records 193 level and 313 upright lines, 506
    // in all.
    for (float y = 0; y <= static_cast<float>(height); y += 1.0f)
        plan.line(0, y, static_cast<float>(width), y, c);
    for (float x = 0; x <= static_cast<float>(width); x += 1.0f)
        plan.line(x, 0, x, static_cast<float>(height), c);
}

void OfficeDrawing::DrawStructuralCeiling() {
    Picture &s = *views.PicStruct;
    const Integer h = design.TempStructuralHeight;
    // From 156 upward no strip would be left below the view's upper edge, so the structure is
    // hidden.
    if (h > 155) {
        s.Visible = false;
        return;
    }
    s.BackColor = pal_.StructureColor;
    // The elevation counts upward, so the top is 156 and the height reaches down to h: for 140 the
    // strip is 16 high and covers 140 to 156.
    s.move(0, 156, 312, 156 - h);
    s.Visible = true;
}

// Shows the ceiling as a strip 4 units high resting on the suspended height. The light fixture is
// lifted to that height on both paths, with or without a suspended ceiling.
void OfficeDrawing::DrawSuspendedCeiling() {
    Picture &c = *views.PicCeil;
    const Integer s = design.TempSuspendedHeight;
    if (!design.TempSuspendedCeiling) {
        c.Visible = false;
    } else {
        // A height of 108 gives a strip from 108 to 112; a height of 170 is held at 152, giving
        // 152 to 156.
        const Integer bottom = s < MaxScaledCeiling ? s : MaxScaledCeiling;
        c.move(0, bottom + 4, 312, 4);
        // The colour shows the absorption: below an NRC of 0.8 the strip is light grey, from 0.8
        // upward it has the ceiling colour.
        c.BackColor = design.TempCeilingNRC < 0.8f ? pal_.LightGreyColor : pal_.CeilingColor;
        c.Visible = true;
    }
    // The fixture sits in the ceiling plane: from the ceiling height up 6 in.
    views.PicLightVert->Top = s + 6;
}

// Draws the wall between leftX and rightX from the floor up: solid to 36, window to the suspended
// height, then trim. Later shapes cover earlier ones, so the order matters.
void OfficeDrawing::DrawFarWallElevation(Integer leftX, Integer rightX) {
    Picture &w = *views.PicVWall(2);
    const float l = leftX, r = rightX;
    const float s = design.TempSuspendedHeight;
    w.box(l, 0, r, 36, pal_.WallColor);
    w.box(l, 36, r, s, pal_.WindowColor);
    w.DrawWidth = 3;
    for (int i = 0; i <= 5; ++i) {
        // Six uprights bound five panes. Multiplying before dividing puts the last one exactly on
        // rightX: from 4 to 128 they stand at 4, 28, 53, 78, 103 and 128.
        const float x = static_cast<float>(leftX + (i * (rightX - leftX)) / 5);
        w.line(x, 36, x, s, pal_.WallEdgeColor);
    }
    // The width belongs to the picture and would otherwise carry over into the trim and later
    // drawing.
    w.DrawWidth = 1;
    w.box(l, 36, r, 38, pal_.WallEdgeColor);
    w.box(l, s, r, s + 2, pal_.WallEdgeColor);
    // Wall also shows above the ceiling when the structure is high; it starts at s + 4, the upper
    // edge of the unclamped strip.
    if (design.TempStructureHigh)
        w.box(l, s + 4, r, static_cast<float>(design.TempStructuralHeight), pal_.WallColor);
}

// ---- people, facings and fixtures -----------------------------------------------------------

void OfficeDrawing::PlacePeople() {
    // Positions are offsets from the plan origins, which have to match the current design before
    // anything is centred.
    refreshPlanOrigins();
    OfficeViews &v = views;
    const DrawingDesign &d = design;
    // Takes the centre point and sets the corner. The half size is a whole number: a width of 15.6
    // rounds to 16, so a centre at 88 gives a left edge of 80.
    auto centre = [](Picture &p, Long x, Long y) {
        p.Left = static_cast<double>(x - halfSize(p.Width));
        p.Top = static_cast<double>(y - halfSize(p.Height));
        // A person placed in a view is always shown.
        p.Visible = true;
    };
    // The talker's offset is subtracted and the listener's added, because the rooms extend away
    // from each other: with an origin of 124 and an offset of 36 the talker's centre is at 88.
    centre(*v.PicTalkPlan, TalkerOriginX - d.TempTalkerX, TalkerOriginY + d.TempTalkerY);
    centre(*v.PicListPlan, ListenerOriginX + d.TempListenerX, ListenerOriginY + d.TempListenerY);
    // In the elevation the top is the upper edge: the centre height plus half the size.
    auto centreUp = [](Picture &p, Long x, Long z) {
        p.Left = static_cast<double>(x - halfSize(p.Width));
        p.Top = static_cast<double>(z + halfSize(p.Height));
        p.Visible = true;
    };
    // The same x as in the plan keeps each person aligned between the two views; only the vertical
    // coordinate changes to the height above the floor.
    centreUp(*v.PicTalkVert, TalkerOriginX - d.TempTalkerX, d.TempTalkerHeight);
    centreUp(*v.PicListVert, ListenerOriginX + d.TempListenerX, d.TempListenerHeight);
    SetTalkerFace();
    SetListenerFace();
}

namespace {

// One of eight directions: the bitmap for the plan, the one for the elevation, and the words shown
// for it.
struct Facing {
    const char *plan;
    const char *vert;
    const char *caption;
};

// Indexed by facing code minus 1, so the order is fixed. Each step turns the plan bitmap by 45
// degrees, while the elevation makes do with three bitmaps.
constexpr Facing kTalkerFacings[8] = {
    {"T00.bmp", "Vertrgt.bmp", "Toward Listener"},   {"T45.bmp", "Vertrgt.bmp", "45 Degrees Right"},
    {"T90.bmp", "Vertaway.bmp", "90 Degrees Right"}, {"T135.bmp", "Vertlft.bmp", "135 Degrees Right"},
    {"T180.bmp", "Vertlft.bmp", "From Listener"},    {"T225.bmp", "Vertlft.bmp", "135 Degrees Left"},
    {"T270.bmp", "Vertaway.bmp", "90 Degrees Left"}, {"T315.bmp", "Vertrgt.bmp", "45 Degrees Left"},
};
// The listener looks the opposite way, so the plan bitmaps start at T180 instead of T00. A given
// plan bitmap has the same elevation bitmap in both tables, which must stay so for the views to
// agree.
constexpr Facing kListenerFacings[8] = {
    {"T180.bmp", "Vertlft.bmp", "Toward Talker"},    {"T225.bmp", "Vertlft.bmp", "45 Degrees Right"},
    {"T270.bmp", "Vertaway.bmp", "90 Degrees Right"}, {"T315.bmp", "Vertrgt.bmp", "135 Degrees Right"},
    {"T00.bmp", "Vertrgt.bmp", "Away from Talker"},  {"T45.bmp", "Vertrgt.bmp", "135 Degrees Left"},
    {"T90.bmp", "Vertaway.bmp", "90 Degrees Left"},  {"T135.bmp", "Vertlft.bmp", "45 Degrees Left"},
};

void setFace(const Facing (&table)[8], Integer code, Picture &plan, Picture &vert, DrawingControls &controls,
             DrawingControls::Label label) {
    // A code outside 1 to 8 would index past the table. Both bitmaps are dropped then, and the
    // caption keeps its last words.
    if (code < 1 || code > 8) {
        plan.PictureFile.clear();
        vert.PictureFile.clear();
        return;
    }
    const Facing &f = table[code - 1];
    plan.PictureFile = f.plan;
    vert.PictureFile = f.vert;
    controls.setCaption(label, f.caption);
}

}  // namespace

// Changes bitmaps and caption only, so a new facing can be shown without placing the people again.
void OfficeDrawing::SetTalkerFace() {
    setFace(kTalkerFacings, design.TempTalkerFacing, *views.PicTalkPlan, *views.PicTalkVert, controls_,
            DrawingControls::LabTalkFace);
}

void OfficeDrawing::SetListenerFace() {
    setFace(kListenerFacings, design.TempListenerFacing, *views.PicListPlan, *views.PicListVert, controls_,
            DrawingControls::LabListFace);
}

void OfficeDrawing::ShowBookShelves(bool flag) {
    OfficeViews &v = views;
    // The plan and elevation pictures of both rooms are switched together.
    Picture *shelves[4] = {v.PicTalkBookPlan, v.PicListBookPlan, v.PicTalkBook, v.PicListBook};
    if (!flag) {
        for (Picture *p : shelves) p->Visible = false;
        return;
    }
    // Brings the check box in line when shelves are shown from the design rather than by the box
    // itself; hiding them leaves the box alone.
    if (!controls_.isChecked(DrawingControls::ChkBook)) controls_.check(DrawingControls::ChkBook);
    refreshPlanOrigins();
    // The height of panel 4 decides: 80 puts the shelf tops at 70, 60 puts them at 60, and 55
    // hides the shelves.
    const Integer h = design.TempPanelHeights(4);
    if (h > 70) {
        for (Picture *p : shelves) p->Visible = true;
        v.PicTalkBook->Top = 70;
        v.PicListBook->Top = 70;
    } else if (h >= 56) {
        for (Picture *p : shelves) p->Visible = true;
        v.PicTalkBook->Top = h;
        v.PicListBook->Top = h;
    } else {
        // A shelf needs a panel of at least 56 in.
        for (Picture *p : shelves) p->Visible = false;
    }
    const Long gap = design.TempLeftGapWidth;
    // The shelves begin after the gap and end at the talker width: a width of 96 with a gap of 12
    // leaves 84.
    const Long length = static_cast<Long>(design.TempTalkerWidth) - gap;
    // Both shelves are 12 deep and back onto the space between the rooms: the talker's ends at its
    // origin, the listener's starts there. They are placed even when hidden for a low panel.
    v.PicTalkBook->Left = static_cast<double>(TalkerOriginX - 12);
    v.PicListBook->Left = static_cast<double>(ListenerOriginX);
    v.PicTalkBookPlan->move(static_cast<double>(TalkerOriginX - 12), static_cast<double>(TalkerOriginY + gap), 12,
                            static_cast<double>(length));
    v.PicListBookPlan->move(static_cast<double>(ListenerOriginX), static_cast<double>(ListenerOriginY + gap), 12,
                            static_cast<double>(length));
}

void OfficeDrawing::ShowGrilles(bool flag) {
    OfficeViews &v = views;
    Picture *grilles[4] = {v.PicTalkGrillePlan, v.PicListGrillePlan, v.PicTalkGrilleVert, v.PicListGrilleVert};
    if (!flag) {
        for (Picture *p : grilles) p->Visible = false;
        return;
    }
    v.PicTalkGrillePlan->PictureFile = "Grille.bmp";
    v.PicListGrillePlan->PictureFile = "Grille.bmp";
    refreshPlanOrigins();
    for (Picture *p : grilles) p->Visible = true;
    const DrawingDesign &d = design;
    // The design gives a grille's centre, and 12 is half its size of 24: origin 124 and offset 36
    // give a left edge of 76, so the grille spans 76 to 100 around 88.
    const Long talkerLeft = TalkerOriginX - d.TempTalkerGrilleX - 12;
    const Long listenerLeft = ListenerOriginX + d.TempListenerGrilleX - 12;
    place(*v.PicTalkGrillePlan, talkerLeft, TalkerOriginY + d.TempTalkerGrilleY - 12);
    place(*v.PicListGrillePlan, listenerLeft, ListenerOriginY + d.TempListenerGrilleY - 12);
    // With its height of 4 the grille fills the ceiling strip, from the suspended height to 4
    // above it.
    const Long top = static_cast<Long>(d.TempSuspendedHeight) + 4;
    place(*v.PicTalkGrilleVert, talkerLeft, top);
    place(*v.PicListGrilleVert, listenerLeft, top);
}

void OfficeDrawing::ShowLightFixture(bool flag) {
    OfficeViews &v = views;
    if (!flag) {
        v.PicLightPlan->Visible = false;
        v.PicLightVert->Visible = false;
        return;
    }
    if (!controls_.isChecked(DrawingControls::ChkLight)) controls_.check(DrawingControls::ChkLight);
    std::string file;
    Long depth = 0;
    // The type sets the bitmap and the depth in the plan. For type 3 the quotient 6.4 is rounded
    // to 6; an unlisted type leaves no bitmap and a depth of 0.
    switch (design.TempLightType) {
    case 1: file = "lgtflat.bmp", depth = 24; break;
    case 2: file = "lgtpara.bmp", depth = 24; break;
    case 3: file = "lgtpend.bmp", depth = toLong(192.0 / 30.0); break;
    default: break;
    }
    v.PicLightPlan->PictureFile = file;
    refreshPlanOrigins();
    // Half the fixture's width of 48 is taken off to centre it. TempLightX counts rightward from
    // the talker's origin, unlike the talker's own offset.
    const Long left = TalkerOriginX + design.TempLightX - 24;
    // The height has to follow the type, since the picture is reused and may still have another
    // fixture's depth. The next line centres it with half that depth.
    v.PicLightPlan->Height = static_cast<double>(depth);
    place(*v.PicLightPlan, left, TalkerOriginY + design.TempLightY - depth / 2);
    v.PicLightPlan->Visible = true;
    // Being 6 high, the fixture reaches from the suspended height to 6 above it.
    place(*v.PicLightVert, left, static_cast<Long>(design.TempSuspendedHeight) + 6);
    v.PicLightVert->Visible = true;
}

namespace {

// Sets the look for codes 2 and 3 and shows the door; any higher code keeps the look it had.
// Colour and border are both set in each case because the same picture serves closed and open
// doors.
void lookOfDoor(Picture &door, Integer code, const Palette &pal) {
    if (code == 2) {
        door.BackColor = pal.PanelEdgeColor;
        door.BorderSingle = true;
    } else if (code == 3) {
        // An open door reads as an opening in the wall.
        door.BackColor = pal.FloorColor;
        door.BorderSingle = false;
    }
    door.Visible = true;
}

}  // namespace

void OfficeDrawing::ShowTalkerDoor(Integer doorCode) {
    Picture &door = *views.PicTalkDoorPlan;
    // Codes below 2 mean that no door is shown, and return before anything is placed.
    if (doorCode < 2) {
        door.Visible = false;
        return;
    }
    refreshPlanOrigins();
    // The distance runs leftward from the talker's origin to the near edge of the door, and 36 is
    // the door's width: origin 124 and distance 12 give a door from 76 to 112.
    place(door, TalkerOriginX - design.TempTalkerDoorDistance - 36, TalkerOriginY + design.TempTalkerWidth);
    lookOfDoor(door, doorCode, pal_);
}

void OfficeDrawing::ShowListenerDoor(Integer doorCode) {
    Picture &door = *views.PicListDoorPlan;
    if (doorCode < 2) {
        door.Visible = false;
        return;
    }
    refreshPlanOrigins();
    // Mirrored to the right, so the distance leads straight to the left edge and no width is taken
    // off. Both doors use TempTalkerWidth for their depth and therefore lie in one line.
    place(door, ListenerOriginX + design.TempListenerDoorDistance, ListenerOriginY + design.TempTalkerWidth);
    lookOfDoor(door, doorCode, pal_);
}

}  // namespace calyx
