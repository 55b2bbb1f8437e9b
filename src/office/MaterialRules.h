#pragma once
// The materials frame's and the quick analysis's rules that need no window: choosing a
// product from its table, reading a typed cost, where the keyboard moves the focus, the
// absorption graph's scale and axis texts, and the quick analysis's goal and list line.

#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/Databases.h"
#include "core/DefaultFactors.h"
#include "core/SpectrumFiles.h"
#include "core/WorkingCopy.h"
#include "officedraw/GraphPlace.h"

namespace calyx {

// ---- product choice ---------------------------------------------------------------------------

// The item texts of a product list, record 1 first: the manufacturer, "-" (ceilings) or "- "
// (panels and walls), and the product.
std::vector<std::string> ceilingItems(const MaterialDatabases &db, Integer dataType);
std::vector<std::string> furnitureItems(const MaterialDatabases &db);
std::vector<std::string> wallItems(const MaterialDatabases &db);

// Takes record `index` (the list position plus one) of the ceiling table of the data type
// (1 octave, 2 one-third octave) into the working copy's ceiling members with its spectra.
// False, and nothing written but the index, when no record of the table has that number.
bool ChooseCeiling(int index, Integer dataType, const MaterialDatabases &db, const DefaultShapes &shapes,
                   TempDesignRecord &t);
// The same for the furniture panels (no cost in the table: the cost is left) and the walls.
bool ChoosePanel(int index, const MaterialDatabases &db, const Constants &c, const DefaultShapes &shapes,
                 TempDesignRecord &t);
bool ChooseWall(int index, const MaterialDatabases &db, const Constants &c, const DefaultShapes &shapes,
                TempDesignRecord &t);
// The whole-number STC of a furniture record's text (halves to even); 0 when the text holds
// no number.
Integer furnitureSTC(const std::string &text);

// ---- costs ------------------------------------------------------------------------------------

// What a cost box keeps of a typed text: the text without its surrounding blanks, less every
// last character that is not a digit or a point.
std::string filterCostText(const std::string &text);
// The cost a box holds when it is left: the number at the start of its text (digits with one
// point; no number counts as 0) rounded to cents, halves to even, in single precision; none
// when it is not above 0.
std::optional<Single> ParseCost(const std::string &text);

// ---- keyboard ---------------------------------------------------------------------------------

enum class MaterialField { None, DatCeilType, TxtCeilCost, DatPanType, TxtPanCost, DatWallType, TxtWallCost, CmdMatDone };
enum class MaterialKey { Down, Up, Enter };
// Where a key moves the focus from a field, given which lists are enabled; None: no move.
MaterialField materialFocusAfter(MaterialField from, MaterialKey key, bool ceilingOn, bool panelOn, bool wallOn);

// ---- graphs -----------------------------------------------------------------------------------

// The largest value of bands 22..39, never below 0.
Single SpectrumMax(const BandSpectrum &spectrum);
// The absorption graph's top for a spectrum: 20 dB when its largest value is above 10, else 10.
Integer absorptionGraphTop(const BandSpectrum &spectrum);

// A text printed beside the material graphs, in twips of the area that holds them (its top
// edge at y).
struct GraphText {
    int x = 0, y = 0;
    std::string text;
    bool operator==(const GraphText &) const = default;
};
// The level numbers, band frequencies and "Frequency" of the absorption graph (top 10 or 20)
// and, for kinds 1 to 3, of the transmission-loss graph.
std::vector<GraphText> materialGraphTexts(Integer kind, Integer absTop, const GraphPlace &abs, const GraphPlace &tl,
                                          const Constants &c);

// ---- quick analysis ---------------------------------------------------------------------------

// The goal handed to the masking design: its mode, articulation-index goal and level goal.
struct QuickGoal {
    Integer mode = 0;
    Single aiGoal = 0;
    Integer levelGoal = 0;
    bool operator==(const QuickGoal &) const = default;
};
enum class QuickPrivacy { Closed, Open };
// The privacy an office type asks for: closed offices 7, 9, 10, 12; open 1 to 5, 8, 11; type 6
// closed only when the separating clear panel reaches the ceiling and the designer wants
// confidential privacy.
QuickPrivacy quickPrivacyOf(Integer officeType, bool clearPanelToCeiling, bool wantsConfidential);
QuickGoal quickGoal(QuickPrivacy privacy, Integer goalKind, const DefaultFactors &f);
// "The privacy goal is PI=95 with the spectrum shape of  <name>.  * means background level."
std::string quickGoalText(Integer goalKind, const QuickGoal &goal, const std::string &spectrumName);
// One trial of the list; the star marks a masking level at or below the background's.
std::string quickListLine(int n, Integer privacyIndex, Single loss, Integer maskingLevel, bool atBackground);

}  // namespace calyx
