/*
 * Turns table records, typed costs, key presses and goal choices into plain values, without
 * touching a widget or keeping anything between calls. The item lists follow the record order, so
 * a list position plus one is the record number the choosing functions take. Those functions copy
 * the record into the working copy and then derive its band spectra, partly from ratings they have
 * just written there. For the quick analysis the path runs from office type to privacy, from
 * privacy to goal, and from goal to the text that names it.
 */
#include "office/MaterialRules.h"

#include <cctype>
#include <cmath>

#include "core/Fault.h"
#include "core/Formats.h"
#include "core/SurfaceSpectra.h"
#include "core/Utilities.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

// ---- product choice ---------------------------------------------------------------------------

std::vector<std::string> ceilingItems(const MaterialDatabases &db, Integer dataType) {
    std::vector<std::string> items;
    // Data type 2 reads the one-third-octave table and any other value, 0 included, the octave
    // table. Records count from 1, so item 0 of the list is record 1; leaving a record out here
    // would shift the numbers that ChooseCeiling is given.
    if (dataType == 2) {
        for (int i = 1; i <= db.Ceiling13DB.Ceil13DBCount; ++i)
            items.push_back(db.Ceiling13DB.Ceil13DBMaker(i) + "-" + db.Ceiling13DB.Ceil13DBProduct(i));
    } else {
        for (int i = 1; i <= db.CeilingDB.CeilDBCount; ++i)
            items.push_back(db.CeilingDB.CeilDBMaker(i) + "-" + db.CeilingDB.CeilDBProduct(i));
    }
    return items;
}

std::vector<std::string> furnitureItems(const MaterialDatabases &db) {
    std::vector<std::string> items;
    for (int i = 1; i <= db.FurnitureDB.FurnDBCount; ++i)
        items.push_back(db.FurnitureDB.FurnDBMaker(i) + "- " + db.FurnitureDB.FurnDBProduct(i));
    return items;
}

std::vector<std::string> wallItems(const MaterialDatabases &db) {
    std::vector<std::string> items;
    for (int i = 1; i <= db.WallDB.WallDBCount; ++i)
        items.push_back(db.WallDB.WallDBMaker(i) + "- " + db.WallDB.WallDBProduct(i));
    return items;
}

bool ChooseCeiling(int index, Integer dataType, const MaterialDatabases &db, const DefaultShapes &shapes,
                   TempDesignRecord &t) {
    // Stored before the range check, so a refused choice still changes the index: -1 is stored as
    // 0, and the number just past the table's end is stored as it is, while product, ratings and
    // spectra keep their old values.
    t.TempCeilingIndex = index < 1 ? Integer{0} : int16Checked(index);
    if (dataType == 2) {
        const Ceiling13Table &c = db.Ceiling13DB;
        if (index < 1 || index > c.Ceil13DBCount) return false;
        CeilingThirdOctaveToLoss(c.Ceil13DBAbsorption(index), t.TempCeilingReflLoss);
        // The working copy numbers its bands 22 to 39 and the table's row counts 20 lower: band 22
        // is taken from entry 2, band 39 from entry 19.
        for (int b = 22; b <= 39; ++b) t.TempCeilingTL(b) = c.Ceil13DBTL(index)(b - 20);
        t.TempCeilingMaker = c.Ceil13DBMaker(index);
        t.TempCeilingProduct = c.Ceil13DBProduct(index);
        t.TempCeilingCost = c.Ceil13DBCost(index);
        t.TempCeilingNRC = c.Ceil13DBNRC(index);
        t.TempCeilingCAC = c.Ceil13DBCAC(index);
        return true;
    }
    const CeilingTable &c = db.CeilingDB;
    if (index < 1 || index > c.CeilDBCount) return false;
    t.TempCeilingMaker = c.CeilDBMaker(index);
    t.TempCeilingProduct = c.CeilDBProduct(index);
    t.TempCeilingCost = c.CeilDBCost(index);
    t.TempCeilingNRC = c.CeilDBNRC(index);
    t.TempCeilingCAC = c.CeilDBCAC(index);
    // The conversion's own NRC is not used: the table's stays.
    float nrc = 0;
    CeilingOctaveToLoss(c.CeilDBAbsorption(index), t.TempCeilingReflLoss, nrc);
    // This branch copies no transmission losses from the table but shapes them from the CAC. It
    // reads the CAC back from the working copy, so that member has to be set first.
    CeilingSpectrumFromCAC(t.TempCeilingCAC, shapes.CeilingCACShape, t.TempCeilingTL);
    return true;
}

Integer furnitureSTC(const std::string &text) { return toInteger(stcTextValue(text)); }

bool ChoosePanel(int index, const MaterialDatabases &db, const Constants &c, const DefaultShapes &shapes,
                 TempDesignRecord &t) {
    t.TempPanelIndex = index < 1 ? Integer{0} : int16Checked(index);
    const FurnitureTable &f = db.FurnitureDB;
    if (index < 1 || index > f.FurnDBCount) return false;
    t.TempPanelMaker = f.FurnDBMaker(index);
    t.TempPanelProduct = f.FurnDBProduct(index);
    t.TempPanelNRC = f.FurnDBNRC(index);
    t.TempPanelSTC = furnitureSTC(f.FurnDBSTC(index));
    // Both spectra are worked out from the ratings written just above. Called any earlier, these
    // lines would give the new product the curves of the previous panel.
    ReflectionSpectrumFromNRC(c, shapes, 3, t.TempPanelNRC, t.TempPanelReflLoss);
    PanelSpectrumFromSTC(t.TempPanelSTC, shapes.PanelSTCShape, t.TempPanelTL);
    return true;
}

bool ChooseWall(int index, const MaterialDatabases &db, const Constants &c, const DefaultShapes &shapes,
                TempDesignRecord &t) {
    t.TempWallIndex = index < 1 ? Integer{0} : int16Checked(index);
    const WallTable &w = db.WallDB;
    if (index < 1 || index > w.WallDBCount) return false;
    t.TempWallMaker = w.WallDBMaker(index);
    t.TempWallProduct = w.WallDBProduct(index);
    t.TempWallCost = w.WallDBCost(index);
    t.TempWallNRC = w.WallDBNRC(index);
    t.TempWallSTC = w.WallDBSTC(index);
    // The panel shape serves walls as well.
    ReflectionSpectrumFromNRC(c, shapes, 3, t.TempWallNRC, t.TempWallReflLoss);
    int16_t stc = 0;  // the table's STC stays
    // A wall's losses are spread from its own octave values, where a panel's are shaped from its
    // STC, so changing TempWallSTC alone would not change the curve.
    OctaveTLToThirdOctave(w.WallDBTL(index), t.TempWallTL, stc);
    return true;
}

// ---- costs ------------------------------------------------------------------------------------

std::string filterCostText(const std::string &text) {
    std::string s = trimBlanks(text);
    Integer ok = 1;
    CheckCharacters(s, "0123456789.", ok);
    // Trimming after each cut keeps a blank that the cut uncovers from counting as a bad
    // character: "12 x" becomes "12" after one cut, and "abc" ends as an empty text. The empty
    // test comes first because size() - 1 would wrap around on an empty text.
    while (!s.empty() && ok == 0) {
        s = trimBlanks(s.substr(0, s.size() - 1));
        CheckCharacters(s, "0123456789.", ok);
    }
    return s;
}

std::optional<Single> ParseCost(const std::string &text) {
    // The number at the start: digits with at most one point.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for characters outside ASCII.
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            number += ch;
        } else if (ch == '.' && !point) {
            // A second point ends the number, so "1.2.3" is read as 1.2.
            point = true;
            number += ch;
        } else {
            break;
        }
    }
    // std::stod throws when it finds no digits, so an empty number and a lone point become 0
    // first, and 0 then gives no cost. The upper limit of 1e30 in the test below keeps the value
    // within the range of single precision.
    const double value = number.empty() || number == "." ? 0.0 : std::stod(number);
    // To the cent, an exact half to the even cent, then kept in single precision.
    if (!(value > 0) || !std::isfinite(value) || value > 1e30) return std::nullopt;
    // 0.125 lies exactly halfway and becomes 0.12, while 0.375 becomes 0.38.
    return static_cast<Single>(roundHalfEven(value, 2));
}

// ---- keyboard ---------------------------------------------------------------------------------

MaterialField materialFocusAfter(MaterialField from, MaterialKey key, bool ceilingOn, bool panelOn, bool wallOn) {
    using F = MaterialField;
    const bool down = key == MaterialKey::Down, up = key == MaterialKey::Up, enter = key == MaterialKey::Enter;
    switch (from) {
    case F::DatCeilType: return down ? F::TxtCeilCost : F::None;
    case F::TxtCeilCost:
        // Moving on skips what is disabled: with panels off and walls on the focus goes to the
        // wall list, and with both off to CmdMatDone. What is left after this line is Up, which
        // returns to the same product's list.
        if (down || enter) return panelOn ? F::DatPanType : wallOn ? F::DatWallType : F::CmdMatDone;
        return F::DatCeilType;
    case F::DatPanType:
        if (down) return F::TxtPanCost;
        if (up) return ceilingOn ? F::TxtCeilCost : F::None;
        return F::None;
    case F::TxtPanCost:
        if (down || enter) return wallOn ? F::DatWallType : F::CmdMatDone;
        return F::DatPanType;
    case F::DatWallType:
        if (down) return F::TxtWallCost;
        if (up) return panelOn ? F::TxtPanCost : ceilingOn ? F::TxtCeilCost : F::None;
        return F::None;
    case F::TxtWallCost:
        // Down has nowhere to go from the last cost box, while Enter moves on to CmdMatDone.
        if (up) return F::DatWallType;
        if (enter) return F::CmdMatDone;
        return F::None;
    default: return F::None;
    }
}

// ---- graphs -----------------------------------------------------------------------------------

Single SpectrumMax(const BandSpectrum &spectrum) {
    Single largest = 0;
    for (int b = 22; b <= 39; ++b)
        if (spectrum(b) > largest) largest = spectrum(b);
    return largest;
}

Integer absorptionGraphTop(const BandSpectrum &spectrum) { return SpectrumMax(spectrum) > 10 ? 20 : 10; }

std::vector<GraphText> materialGraphTexts(Integer kind, Integer absTop, const GraphPlace &abs, const GraphPlace &tl,
                                          const Constants &c) {
    std::vector<GraphText> texts;
    // One graph's numbers: levels every `step` dB from 0 to `top`, `stepUnit` twips apart from
    // 100 twips above its lower edge, then the octave bands and "Frequency".
    auto graph = [&](const GraphPlace &g, int top, int step, int stepUnit) {
        // Positions grow downwards, so higher levels are found by subtracting. For an absorption
        // graph 3000 high with a top of 10, stepUnit is 600 and the loop writes six numbers, the
        // 10 standing 3000 above the 0.
        const int base = g.top + g.height - 100;
        for (int m = 0; m * step <= top; ++m)
            texts.push_back({g.left - 300, base - stepUnit * m, formatNumber(m * step, "#0")});
        // The bands 22 to 39 leave 17 gaps across the width. At a width of 3400 a gap is 200, so
        // band 24 falls at 400 and band 39 at 3400, the right edge. The 180 or 250 then shifts the
        // text left, further for the longer numbers from 1000 up.
        const int spacing = g.width / 17;
        for (int band = 24; band <= 39; band += 3) {
            const int f = c.BandFrequency(band);
            texts.push_back({g.left + spacing * (band - 22) - (f < 1000 ? 180 : 250), base + 150, std::to_string(f)});
        }
        texts.push_back({g.left + g.width / 2 - 450, base + 300, "Frequency"});
    };
    // The absorption graph's unit is its height over its top in dB, its numbers every 2 dB; the
    // transmission-loss graph's numbers stand a seventh of its height apart.
    graph(abs, absTop, 2, 2 * (abs.height / absTop));
    if (kind > 3) return texts;
    // From 0 to 70 by tens makes eight numbers with seven gaps between them, hence the divisor;
    // another top would need another one.
    graph(tl, 70, 10, tl.height / 7);
    return texts;
}

// ---- quick analysis ---------------------------------------------------------------------------

QuickPrivacy quickPrivacyOf(Integer officeType, bool clearPanelToCeiling, bool wantsConfidential) {
    switch (officeType) {
    case 7: case 9: case 10: case 12: return QuickPrivacy::Closed;
    case 6: return clearPanelToCeiling && wantsConfidential ? QuickPrivacy::Closed : QuickPrivacy::Open;
    default: return QuickPrivacy::Open;
    }
}

QuickGoal quickGoal(QuickPrivacy privacy, Integer goalKind, const DefaultFactors &f) {
    const bool closed = privacy == QuickPrivacy::Closed;
    if (goalKind == 1) {
        // The articulation goal is 1 - PI / 100, so 95 gives 0.05 and 80 gives 0.2.
        const double pi = closed ? 95 : 80;
        return {static_cast<Integer>(closed ? 1 : 2), static_cast<Single>(roundHalfEven(1 - pi / 100, 2)), 0};
    }
    // Any goal kind but 1 asks for a level, so the articulation goal stays 0.
    return {4, 0, closed ? f.ClosedAcceptableLevel : f.OpenAcceptableLevel};
}

std::string quickGoalText(Integer goalKind, const QuickGoal &goal, const std::string &spectrumName) {
    // Undoes the conversion in quickGoal: 0.2 reads as PI=80. The goal must have been made with
    // the same goal kind, since the member for the other kind is 0.
    const std::string target = goalKind == 1 ? "The privacy goal is PI=" + plainNumberText((1 - goal.aiGoal) * 100)
                                             : "The privacy goal is MS=" + plainNumberText(goal.levelGoal);
    return target + " with the spectrum shape of  " + spectrumName + ".  * means background level.";
}

std::string quickListLine(int n, Integer privacyIndex, Single loss, Integer maskingLevel, bool atBackground) {
    // Rounded before it is formatted, so that an exact half goes to the even tenth: 12.25 prints
    // as 12.2.
    return "   " + formatNumber(n, "#0") + "    " + formatNumber(privacyIndex, "##0") + "       " +
           formatNumber(static_cast<Single>(roundHalfEven(loss, 1)), "#0.0") + "      " +
           formatNumber(maskingLevel, "#0") + (atBackground ? "*" : "");
}

}  // namespace calyx
