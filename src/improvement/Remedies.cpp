/*
 * Turns one improvement idea at a time into a change of the live design record and answers whether
 * the change was made. The material searches share one path: the table is sorted,
 * searchAfterAnchor finds an anchor record and then a better product behind it, the new spectrum
 * is built in a local copy, and the record is written last, so a failure caught by trapped leaves
 * it whole. The geometry, carpet, hall and light changes run without that trap. Each call starts
 * from what earlier calls left in the record.
 */
#include "improvement/Remedies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>

#include "core/Databases.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/SurfaceSpectra.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

namespace {

// Records 1..count of a table, never beyond the records a table holds.
int lastRecord(Integer count) { return std::clamp<int>(count, 0, kMaxDatabaseRecords); }

// The STC of a furniture record, held as text; a text that is not a number is a type mismatch.
double furnitureSTC(const std::string &text) {
    // Blanks and tabs may stand on both sides of the number: " 35 " gives 35, while "35 dB" stops
    // at the d and raises.
    const char *s = text.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    char *end = nullptr;
    const double v = std::strtod(s, &end);
    // An empty text leaves end at s. The finite test turns away "inf", "nan" and numbers too large
    // for a double, which strtod would otherwise pass on.
    if (end == s || !std::isfinite(v)) raise(FaultCode::TypeMismatch);
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') raise(FaultCode::TypeMismatch);
    return v;
}

// Runs a material search; a run-time failure is shown in the remedy's own words and the
// search answers not possible.
bool trapped(Program &program, const char *name, const std::function<bool()> &search) {
    try {
        return search();
    } catch (const std::exception &e) {
        // Without a message service the failure stays silent, but the answer is still false and
        // the exception goes no further.
        if (program.services.messages)
            program.services.messages->critical(e.what() + std::string(" occurred in ") + name + ".",
                                                "Program Error");
        return false;
    }
}

// The first record r in 1..last that passes `anchor`, then the first after it that passes
// `candidate`; 0 when there is none.
int searchAfterAnchor(int last, const std::function<bool(int)> &anchor,
                      const std::function<bool(int)> &candidate) {
    // The result depends on the table's order at this moment, so callers sort first. A record
    // ahead of the anchor is not considered, even if it would pass the candidate test.
    int a = 0;
    for (int r = 1; r <= last && a == 0; ++r)
        if (anchor(r)) a = r;
    if (a == 0) return 0;
    for (int r = a + 1; r <= last; ++r)
        if (candidate(r)) return r;
    return 0;
}

}  // namespace

bool Improve_PanTL(Program &program, Integer &NewSTC, std::string &Noun) {
    DesignRecord &d = program.design;
    const bool walls = d.OfficeClass == 5 || d.OfficeClass == 6;
    Noun = walls ? "walls" : "panels";
    return trapped(program, "Improve_PanTL", [&] {
        MaterialDatabases &db = program.databases;
        if (!walls) {
            SortFurnitureBySTC(db);
            const FurnitureTable &f = db.FurnitureDB;
            // Widened before adding, so the sum cannot overflow a 16-bit value. With PanelSTC 25
            // the bar is 30: a record of 30 is passed over and one of 31 is taken.
            const long long margin = static_cast<long long>(d.PanelSTC) + 5;
            // The maker is compared first, so the STC text is parsed only for the design's maker;
            // an unreadable text under another maker does not stop the search.
            const int r = searchAfterAnchor(
                lastRecord(f.FurnDBCount),
                [&](int i) { return f.FurnDBMaker(i) == d.PanelMaker && furnitureSTC(f.FurnDBSTC(i)) == d.PanelSTC; },
                [&](int i) { return f.FurnDBMaker(i) == d.PanelMaker && furnitureSTC(f.FurnDBSTC(i)) > margin; });
            if (r == 0) return false;
            // The text is brought to a whole number once, and both the spectrum and PanelSTC come
            // from that number, so the two agree.
            const Integer stc = toInteger(furnitureSTC(f.FurnDBSTC(r)));
            // Starts from the present spectrum, so a band the conversion does not write keeps its
            // value, and the design is untouched until the conversion has returned.
            BandSpectrum tl = d.PanelTL;
            PanelSpectrumFromSTC(stc, program.shapes.PanelSTCShape, tl);
            d.PanelSTC = stc;
            d.PanelTL = tl;
            NewSTC = stc;
            return true;
        }
        SortWallsBySTC(db);
        const WallTable &w = db.WallDB;
        const long long margin = static_cast<long long>(d.WallSTC) + 5;
        // The maker matters only for the anchor; the candidate may come from anyone. With WallSTC
        // 40, the first record behind the anchor with 46 or more is taken.
        const int r = searchAfterAnchor(
            lastRecord(w.WallDBCount),
            [&](int i) { return w.WallDBMaker(i) == d.WallMaker && w.WallDBSTC(i) != 0; },
            [&](int i) { return w.WallDBSTC(i) > margin; });
        if (r == 0) return false;
        OctaveTL octaves;
        for (int o = 1; o <= 5; ++o) octaves(o) = w.WallDBTL(r)(o);
        BandSpectrum tl = d.WallTL;
        // The STC that is stored and reported is the one the conversion hands back with the
        // third-octave bands, not the table's rating, which served only to pick the record.
        int16_t stc = 0;
        OctaveTLToThirdOctave(octaves, tl, stc);
        d.WallCost = w.WallDBCost(r);
        d.WallTL = tl;
        d.WallSTC = stc;
        NewSTC = stc;
        return true;
    });
}

bool Improve_PanNRC(Program &program, Single &NewNRC) {
    DesignRecord &d = program.design;
    return trapped(program, "Improve_PanNRC", [&] {
        // Answered before the sort, so the table keeps its order.
        if (d.OfficeClass == 0) return false;
        MaterialDatabases &db = program.databases;
        SortFurnitureByNRC(db);
        const FurnitureTable &f = db.FurnitureDB;
        // An NRC of 0.60 sets the bar at about 0.65, so a record of 0.70 from the same maker
        // qualifies.
        const float margin = d.PanelNRC + 0.05f;
        // The anchor needs an exact NRC match. A design whose rating is not in the table under its
        // maker has no anchor, and the answer is not possible.
        const int r = searchAfterAnchor(
            lastRecord(f.FurnDBCount),
            [&](int i) { return f.FurnDBMaker(i) == d.PanelMaker && f.FurnDBNRC(i) == d.PanelNRC; },
            [&](int i) { return f.FurnDBMaker(i) == d.PanelMaker && f.FurnDBNRC(i) > margin; });
        if (r == 0) return false;
        const Single nrc = f.FurnDBNRC(r);
        BandSpectrum refl = d.PanelReflLoss;
        ReflectionSpectrumFromNRC(program.constants, program.shapes, 3, nrc, refl);
        d.PanelNRC = nrc;
        d.PanelReflLoss = refl;
        NewNRC = nrc;
        return true;
    });
}

bool Improve_PanHeight(Program &program, Integer &NewHeight, Single &Length) {
    DesignRecord &d = program.design;
    if (d.OfficeClass == 0) return false;
    const long long limit = d.SuspendedCeiling ? d.SuspendedHeight - 12LL : 96LL;
    // At the limit NewHeight returns the present height and Length is not written. Under a ceiling
    // at 108 in the limit is 96, so panels of 90 rise to 96 and the next call stops here.
    if (d.SeparatingPanelHeight >= limit) {
        NewHeight = d.SeparatingPanelHeight;
        return false;
    }
    const Integer h = int16Checked(d.SeparatingPanelHeight + 6LL);
    // Sums of whole inches stay 16-bit; the run of panel is then divided in floating point.
    const auto feet = [](long long inches) {
        // The division is in floating point, so 150 in gives 12.5 ft and not 12.
        return static_cast<Single>(int16Checked(inches)) / 12.0f;
    };
    switch (d.OfficeType) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 9: {
        // With all four dimensions at 120 in this is 2 * 360 + 120 = 840 in, or 70 ft. It is
        // worked out before the heights are set, so a sum that fails its check leaves them alone.
        const Single run = feet(2LL * int16Checked(static_cast<long long>(d.ListenerLength) +
                                                   d.TalkerLength + d.TalkerWidth) +
                                d.ListenerWidth);
        d.setAllPanelHeights(h);
        Length = run;
        break;
    }
    case 7: case 8:
        Length = feet(d.TalkerWidth);
        d.SeparatingPanelHeight = h;
        break;
    case 10:
        // The talker's office panels rise; once they stand at the new height nothing changes.
        if (d.TalkerLeftPanelHeight == h && d.TalkerRightPanelHeight == h &&
            d.TalkerRearPanelHeight == h)
            return false;
        // Two sides and the rear: 120 in long and 96 in wide gives 336 in, or 28 ft.
        Length = feet(2LL * d.TalkerLength + d.TalkerWidth);
        // SeparatingPanelHeight stays as it is, so the next call arrives at the same h and the
        // test above ends the series after one step.
        d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = h;
        break;
    case 11:
        if (d.ListenerLeftPanelHeight == h && d.ListenerRightPanelHeight == h &&
            d.ListenerRearPanelHeight == h)
            return false;
        // Mirrors type 10 for the listener's office: only its three panels move, and again only
        // once for a given separating height.
        Length = feet(2LL * d.ListenerLength + d.ListenerWidth);
        d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = h;
        break;
    default:
        // Office type 12 has no panel to raise.
        return false;
    }
    NewHeight = h;
    return true;
}

bool Improve_CeilNRC(Program &program, Single &NewNRC) {
    DesignRecord &d = program.design;
    return trapped(program, "Improve_CeilNRC", [&] {
        if (!d.SuspendedCeiling) return false;
        MaterialDatabases &db = program.databases;
        SortCeilingsByNRC(db);
        const CeilingTable &c = db.CeilingDB;
        const float margin = d.CeilingNRC + 0.05f;
        // As with walls, only the anchor is tied to the design's maker; the replacement may be
        // another maker's.
        const int r = searchAfterAnchor(
            lastRecord(c.CeilDBCount),
            [&](int i) { return c.CeilDBMaker(i) == d.CeilingMaker && c.CeilDBNRC(i) == d.CeilingNRC; },
            [&](int i) { return c.CeilDBNRC(i) > margin; });
        if (r == 0) return false;
        OctaveAbsorption a;
        for (int o = 1; o <= 5; ++o) a(o) = c.CeilDBAbsorption(r)(o);
        BandSpectrum refl = d.CeilingReflLoss;
        // Takes the third result of the conversion, which is dropped because the rating comes from
        // the table.
        float unused = 0;
        CeilingOctaveToLoss(a, refl, unused);
        // Cost, rating and reflection loss change together. CeilingCAC, CeilingTL and CeilingMaker
        // are left alone, so a later search still anchors on the same maker.
        d.CeilingCost = c.CeilDBCost(r);
        d.CeilingNRC = c.CeilDBNRC(r);
        d.CeilingReflLoss = refl;
        NewNRC = d.CeilingNRC;
        return true;
    });
}

bool Improve_CeilCAC(Program &program, Integer &NewCAC) {
    DesignRecord &d = program.design;
    return trapped(program, "Improve_CeilCAC", [&] {
        if (!d.SuspendedCeiling) return false;
        MaterialDatabases &db = program.databases;
        SortCeilingsByCAC(db);
        const CeilingTable &c = db.CeilingDB;
        // With CeilingCAC 35 the bar is 45, and the first record behind the anchor with 46 or more
        // is taken.
        const long long margin = static_cast<long long>(d.CeilingCAC) + 10;
        const int r = searchAfterAnchor(
            lastRecord(c.CeilDBCount),
            [&](int i) { return c.CeilDBMaker(i) == d.CeilingMaker && c.CeilDBCAC(i) == d.CeilingCAC; },
            [&](int i) { return c.CeilDBCAC(i) > margin; });
        if (r == 0) return false;
        BandSpectrum tl = d.CeilingTL;
        CeilingSpectrumFromCAC(c.CeilDBCAC(r), program.shapes.CeilingCACShape, tl);
        // Written only once the spectrum is ready; the absorption side of the ceiling is not
        // touched here.
        d.CeilingCAC = c.CeilDBCAC(r);
        d.CeilingCost = c.CeilDBCost(r);
        d.CeilingTL = tl;
        NewCAC = d.CeilingCAC;
        return true;
    });
}

bool Improve_Carpet(Program &program, Single &NewNRC) {
    DesignRecord &d = program.design;
    if (d.CarpetType == 1 || d.CarpetType == 2) {
        d.CarpetType = d.CarpetType == 1 ? 2 : 3;
        NewNRC = d.CarpetType == 2 ? 0.20f : 0.35f;
        d.CarpetNRC = NewNRC;
        // CarpetType must already hold the new type, since the floor's loss is worked out from it.
        // NewNRC is not read back afterwards.
        CarpetReflectionLoss(program.constants, d.CarpetType, d.FloorReflLoss, d.CarpetNRC);
        return true;
    }
    NewNRC = 0.35f;
    d.CarpetNRC = 0.35f;
    return false;
}

bool Improve_PanWidth(Program &program, Integer &NewWidth) {
    DesignRecord &d = program.design;
    if (d.OfficeType != 7 && d.OfficeType != 8) return false;
    // From 170 in successive calls give 182, then 192, then not possible. NewWidth is written only
    // when the width changed.
    if (d.TalkerWidth < 180)
        d.TalkerWidth = static_cast<Integer>(d.TalkerWidth + 12);
    else if (d.TalkerWidth < 192)
        d.TalkerWidth = 192;
    else
        return false;
    NewWidth = d.TalkerWidth;
    return true;
}

bool Improve_HallPanels(Program &program, Single &NRC, Single &Cost) {
    DesignRecord &d = program.design;
    BandSpectrum panels = d.WallReflLoss;
    float nrc = 0;
    SurfaceReflectionLoss(2, panels, nrc);
    NRC = nrc;
    // The first analysis band alone decides whether the wall already reflects like the panels. NRC
    // has been handed back by then, but Cost has not.
    if (panels(kFirstAnalysisBand) == d.WallReflLoss(kFirstAnalysisBand)) return false;
    // Priced before the wall is overwritten, so a failure here leaves the design unchanged.
    WallPanelCost(d, program.defaults, 2, Cost);
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) d.WallReflLoss(b) = panels(b);
    return true;
}

bool Improve_LightPosition(Program &program) {
    DesignRecord &d = program.design;
    if (!d.LightInPath) return false;
    // The fixture's X runs opposite in sign to the talker's: TalkerX 60 puts the light at -60.
    // Widening keeps the negation from overflowing.
    if (d.LightX == -static_cast<long long>(d.TalkerX) || d.LightY == d.TalkerY) return false;
    // Both coordinates are checked before either is stored, so the fixture cannot end up half
    // moved.
    const Integer x = int16Checked(-static_cast<long long>(d.TalkerX));
    const Integer y = int16Checked(d.TalkerY);
    d.LightX = x;
    d.LightY = y;
    return true;
}

bool Improve_WingPanel(Program &, Integer, Integer, Integer, Integer, Integer) { return false; }

bool Improve_LowerWingPanels(Program &program, Integer &ConfigNumber, Integer Side,
                             Integer &TalkerWingHeight, Integer &ListenerWingHeight) {
    // Asks about the talker's and the listener's surface of the side; neither has a rule.
    const bool talker = Improve_WingPanel(program, Side, 1, TalkerWingHeight, ConfigNumber, 1);
    // Held in its own variable so that the listener's surface is asked about even if the talker's
    // answers true.
    const bool listener = Improve_WingPanel(program, Side, 1, ListenerWingHeight, ConfigNumber, 2);
    return talker || listener;
}

Single Improve_PanTLCost(const DesignRecord &d, const DefaultFactors &f, Single PanelArea,
                         Single WallArea, Integer NewSTC, Integer OldPanelSTC, Integer OldWallSTC) {
    // Price times area times STC points gained: from 30 to 38 over an area of 200 is 8 * 200 times
    // the unit price. A lower new STC gives a negative cost.
    if (d.OfficeClass == 5 || d.OfficeClass == 6)
        return f.WallSTCPrice * WallArea *
               static_cast<Single>(int16Checked(static_cast<long long>(NewSTC) - OldWallSTC));
    return f.PanelSTCPrice * PanelArea *
           static_cast<Single>(int16Checked(static_cast<long long>(NewSTC) - OldPanelSTC));
}

}  // namespace calyx
