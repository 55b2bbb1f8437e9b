// Placing talker, listener, light fixture and grilles by dragging their plan markers, and the
// talker and listener by the up-down buttons.
#include "office/OfficeEditor.h"
#include "office/OfficeFormats.h"

namespace calyx {

namespace {

// The light fixture's or a grille's dropped place into the working copy.
void takeFixturePlace(PlanMarker marker, const MarkerPlace &place, TempDesignRecord &t) {
    // The default branch takes the listener grille, so callers must pass only the light fixture or
    // a grille; any other marker would overwrite that grille's place.
    switch (marker) {
    case PlanMarker::Light:
        t.TempLightX = place.x;
        t.TempLightY = place.y;
        break;
    case PlanMarker::TalkerGrille:
        t.TempTalkerGrilleX = place.x;
        t.TempTalkerGrilleY = place.y;
        break;
    default:
        t.TempListenerGrilleX = place.x;
        t.TempListenerGrilleY = place.y;
        break;
    }
}

}  // namespace

// Gives null for Marker::None, so a caller that uses the result directly, as placeMarker does, has
// to rule that marker out first.
Picture *OfficeEditor::markerPicture(Marker marker) {
    OfficeViews &v = drawing.views;
    switch (marker) {
    case Marker::Talker: return v.PicTalkPlan;
    case Marker::Listener: return v.PicListPlan;
    case Marker::Light: return v.PicLightPlan;
    case Marker::TalkerGrille: return v.PicTalkGrillePlan;
    case Marker::ListenerGrille: return v.PicListGrillePlan;
    case Marker::TalkerDoor: return v.PicTalkDoorPlan;
    case Marker::ListenerDoor: return v.PicListDoorPlan;
    default: return nullptr;
    }
}

// x and y are the spot inside the picture where it was grabbed. They are kept so that the drop can
// subtract them and the marker lands with that same spot under the pointer, not with its corner
// there.
void OfficeEditor::MarkerMouseDown(Marker marker, double x, double y) {
    switch (marker) {
    case Marker::TalkerDoor:
        // The doors are placed by their distance bars.
        return;
    case Marker::ListenerDoor:
        dragging = marker;
        DragOffsetX = x;
        return;
    case Marker::None:
        return;
    default:
        dragging = marker;
        DragOffsetX = x;
        DragOffsetY = y;
    }
}

// Puts a dropped marker where it landed; the light's and grilles' upright marks follow across.
void OfficeEditor::placeMarker(Marker marker, double left, double top) {
    Picture *p = markerPicture(marker);
    p->Left = left;
    p->Top = top;
    OfficeViews &v = drawing.views;
    switch (marker) {
    case Marker::Light: v.PicLightVert->Left = left; break;
    case Marker::TalkerGrille: v.PicTalkGrilleVert->Left = left; break;
    case Marker::ListenerGrille: v.PicListGrilleVert->Left = left; break;
    default: break;
    }
}

// X and Y are plan coordinates. DropMarker turns them into a bounded picture corner and a position
// in the office, placeMarker moves the picture, and the position goes into the working copy. The
// drag is cleared before any test, so a drop that is ignored, such as a door's, ends it too.
void OfficeEditor::PicPlan_DragDrop(double X, double Y) {
    const Marker m = dragging;
    dragging = Marker::None;
    if (m != Marker::Talker && m != Marker::Listener && m != Marker::Light && m != Marker::TalkerGrille &&
        m != Marker::ListenerGrille)
        return;
    Picture *p = markerPicture(m);
    const MarkerPlace place = DropMarker(m, p->Width, p->Height, X, Y, DragOffsetX, DragOffsetY, origins, temp);
    placeMarker(m, place.left, place.top);
    switch (m) {
    case Marker::Talker:
    case Marker::Listener: {
        if (m == Marker::Talker) {
            temp.TempTalkerX = place.x;
            temp.TempTalkerY = place.y;
        } else {
            temp.TempListenerX = place.x;
            temp.TempListenerY = place.y;
        }
        // DropMarker bounds the picture, not the margin of 12 in the stored position: a listener
        // picture 12 wide against the separator gives an X of 6, which becomes 12 here. Drawing,
        // labels and buttons come after this step and read temp instead of place, so they work
        // from the limited values.
        LimitPositions(temp);
        draw().PlacePeople();
        if (m == Marker::Talker) {
            DatTalkX.text = formatNumber(temp.TempTalkerX, "##0 In.");
            DatTalkY.text = formatNumber(temp.TempTalkerY, "##0 In.");
            UpDownTalkX.value = temp.TempTalkerX;
            UpDownTalkY.value = temp.TempTalkerY;
        } else {
            DatListX.text = formatNumber(temp.TempListenerX, "##0 In.");
            DatListY.text = formatNumber(temp.TempListenerY, "##0 In.");
            UpDownListX.value = temp.TempListenerX;
            UpDownListY.value = temp.TempListenerY;
        }
        break;
    }
    default:
        takeFixturePlace(m, place, temp);
        break;
    }
}

// X and Y count from the marker's own corner here, not the plan's, so ShortMove adds the pointer's
// travel to the picture's present place.
void OfficeEditor::Marker_DragDrop(Marker target, double X, double Y) {
    const Marker m = dragging;
    dragging = Marker::None;
    // Only the light fixture and the grilles move a little when dropped on themselves; any
    // other drop on a marker does nothing.
    if (m != target || (m != Marker::Light && m != Marker::TalkerGrille && m != Marker::ListenerGrille)) return;
    Picture *p = markerPicture(m);
    const MarkerPlace place =
        ShortMove(m, p->Width, p->Height, p->Left, p->Top, X, Y, DragOffsetX, DragOffsetY, origins, temp);
    placeMarker(m, place.left, place.top);
    takeFixturePlace(m, place, temp);
}

void OfficeEditor::upDown(UpDown &control, Integer &member, bool up, TextLabel &label) {
    // member refers to a field of temp, so LimitPositions corrects it in place before the control
    // and the label are set from it. A step down from 12 gives 11, which goes back to 12, and both
    // show 12.
    member = int16Checked(member + (up ? 1 : -1));
    LimitPositions(temp);
    control.value = member;
    label.text = formatNumber(member, "##0 In.");
    draw().PlacePeople();
}

void OfficeEditor::UpDownTalkX_Click(bool up) { upDown(UpDownTalkX, temp.TempTalkerX, up, DatTalkX); }
void OfficeEditor::UpDownTalkY_Click(bool up) { upDown(UpDownTalkY, temp.TempTalkerY, up, DatTalkY); }
void OfficeEditor::UpDownListX_Click(bool up) { upDown(UpDownListX, temp.TempListenerX, up, DatListX); }
void OfficeEditor::UpDownListY_Click(bool up) { upDown(UpDownListY, temp.TempListenerY, up, DatListY); }

// Gives the buttons the range that LimitPositions keeps: a talker length of 120 allows 12 to 108.
// The ranges are plain copies, so they have to be set again after a length or the width changes.
void OfficeEditor::SetUpDownLimits() {
    auto limits = [](UpDown &u, int max, Integer value) {
        u.min = 12;
        u.max = int16Checked(max);
        u.value = value;
    };
    limits(UpDownTalkX, temp.TempTalkerLength - 12, temp.TempTalkerX);
    limits(UpDownListX, temp.TempListenerLength - 12, temp.TempListenerX);
    limits(UpDownTalkY, temp.TempTalkerWidth - 12, temp.TempTalkerY);
    // The working copy holds one width for both offices, so the talker's width bounds the listener
    // as well.
    limits(UpDownListY, temp.TempTalkerWidth - 12, temp.TempListenerY);
}

}  // namespace calyx
