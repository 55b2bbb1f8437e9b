#pragma once
// The improvement remedies: each tries one kind of change on the live design record (a
// stronger or more absorptive product from a material table, higher panels, the next carpet,
// wider offices, panels on the hall wall, the light fixture over the talker) and answers
// whether it could. A remedy that answers possible has made its change and hands back the new
// value; one that answers not possible has changed nothing (the carpet's rating excepted, see
// Improve_Carpet). The material searches sort their table in place, and it stays sorted.
//
// The four material searches report a run-time failure themselves (" occurred in
// Improve_PanTL." and so on, "Program Error") and then answer not possible, with the design
// unchanged. The other remedies raise their Fault to the caller.

#include <string>

#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx {

struct Program;

// A stronger separating element: panels of the design's maker (open offices) or a wall of any
// maker (closed offices, office class 5 or 6) more than 5 STC above the current one, the first
// after the anchor (the first record of the maker with the design's STC, or for walls with any
// STC but 0). Noun is "panels" or "walls", set also when not possible.
bool Improve_PanTL(Program &program, Integer &NewSTC, std::string &Noun);
// More absorptive panels of the design's maker, more than 0.05 above the current NRC.
bool Improve_PanNRC(Program &program, Single &NewNRC);
// Panels 6 in higher, up to the limit (96 in, or 12 in under a suspended ceiling); Length is
// the run of raised panel in feet. Office type 12, and types 10 and 11 whose panels already
// stand at the new height, change nothing and answer not possible.
bool Improve_PanHeight(Program &program, Integer &NewHeight, Single &Length);
// A ceiling of any maker more than 0.05 NRC above the current one (suspended ceilings only).
bool Improve_CeilNRC(Program &program, Single &NewNRC);
// A ceiling of any maker more than 10 CAC above the current one (suspended ceilings only).
bool Improve_CeilCAC(Program &program, Integer &NewCAC);
// None to wear resistant (NRC reported 0.20), wear resistant to deep pile (0.35); any other
// carpet is not possible and sets CarpetNRC to 0.35.
bool Improve_Carpet(Program &program, Single &NewNRC);
// Office types 7 and 8: the offices 12 in wider below 180 in, else 192 in, at most 192 in.
bool Improve_PanWidth(Program &program, Integer &NewWidth);
// Acoustical panels on the hall wall, unless the wall already reflects like them; NRC is the
// panels' and Cost their price.
bool Improve_HallPanels(Program &program, Single &NRC, Single &Cost);
// The light fixture over the talker, when a path reflects from it and it is not already over
// the talker in either coordinate.
bool Improve_LightPosition(Program &program);
// Lowering the wing panels of a side (1 left, 2 right, 3 talker rear, 4 listener rear): there
// is no rule for it, so it is never possible and changes nothing.
bool Improve_LowerWingPanels(Program &program, Integer &ConfigNumber, Integer Side,
                             Integer &TalkerWingHeight, Integer &ListenerWingHeight);
bool Improve_WingPanel(Program &program, Integer Side, Integer Kind, Integer Height,
                       Integer ConfigNumber, Integer Surface);

// Cost of an STC change: walls over the wall area for closed offices (office class 5 or 6),
// panels over the panel area otherwise.
Single Improve_PanTLCost(const DesignRecord &design, const DefaultFactors &defaults,
                         Single PanelArea, Single WallArea, Integer NewSTC, Integer OldPanelSTC,
                         Integer OldWallSTC);

}  // namespace calyx
