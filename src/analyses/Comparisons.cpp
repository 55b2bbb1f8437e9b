/*
 * Swaps the products of one material table into the design record in turn, analyses the design
 * with each and collects a text line for every successful analysis. CompareProducts saves the
 * record, derives the spectra of each product from its table ratings, runs the analysis on the
 * changed record and puts the touched fields back at the end. The helpers ahead of it pick the
 * table and captions, format a line, and turn a furniture record's text rating into a number.
 */
#include "analyses/Comparisons.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/Program.h"
#include "core/SurfaceSpectra.h"
#include "core/Utilities.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

ProductTable furnitureButtonTable(int officeType) {
    return officeType < 7 || officeType > 12 ? ProductTable::Furniture : ProductTable::Walls;
}

std::string furnitureButtonCaption(int officeType) {
    return furnitureButtonTable(officeType) == ProductTable::Furniture ? "Compare Furniture"
                                                                       : "Compare Walls";
}

std::string comparisonCaption(ProductTable table) {
    switch (table) {
    case ProductTable::Ceilings: return "Comparison of Ceilings";
    case ProductTable::Furniture: return "Comparison of Furniture Panels";
    case ProductTable::Walls: return "Comparison of Walls";
    }
    return {};
}

std::string comparisonLine(Single loss, const std::string &maker, const std::string &product) {
    const long rounded = toLong(loss);
    // The blank stands where a minus would, so 7.2 gives " 7" and -3 gives "-3". Both are below 10
    // and get two more blanks in front.
    const std::string L = (rounded >= 0 ? " " : "") + std::to_string(rounded);
    const std::string line = L + " dB  " + maker + " " + product;
    return loss >= 10.0f ? line : "  " + line;
}

namespace {

// The STC of a furniture record: its text as a whole number (halves to even), or nothing
// when the text is not a number.
std::optional<Integer> stcOf(const std::string &text) {
    const std::string t = trimBlanks(text);
    if (t.empty()) return std::nullopt;
    char *end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it can't use, so comparing the end rejects text such as
    // "45 dB". It also accepts "inf" and "nan", which the finite test turns away.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);
    // The range is checked before the cast because converting an out-of-range double to an integer
    // type is undefined. With the default rounding mode 40.5 has become 40 and 41.5 has become 42
    // by now.
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<Integer>(r);
}

// What a comparison changes in the design record, to put back when it ends.
struct ChangedMembers {
    // The whole record is copied, but restore writes back only the fields it lists. A field that a
    // loop in CompareProducts newly changes must be added there, or the last product's value stays
    // in the design.
    explicit ChangedMembers(const DesignRecord &d) : saved(d) {}
    void restore(DesignRecord &d) const {
        d.CeilingReflLoss = saved.CeilingReflLoss;
        d.CeilingCAC = saved.CeilingCAC;
        d.CeilingTL = saved.CeilingTL;
        d.PanelNRC = saved.PanelNRC;
        d.PanelReflLoss = saved.PanelReflLoss;
        d.PanelSTC = saved.PanelSTC;
        d.PanelTL = saved.PanelTL;
        d.WallNRC = saved.WallNRC;
        d.WallReflLoss = saved.WallReflLoss;
        d.WallSTC = saved.WallSTC;
        d.WallTL = saved.WallTL;
        d.ModelAttenuation = saved.ModelAttenuation;
        d.CriticalPath = saved.CriticalPath;
        d.LightHit = saved.LightHit;
        d.GrilleHit = saved.GrilleHit;
    }
    DesignRecord saved;
};

}  // namespace

std::vector<std::string> CompareProducts(Program &program, ProductTable table,
                                         Single &OverallSpeechLoss,
                                         PathSpeechLosses &PathSpeechLoss) {
    DesignRecord &d = program.design;
    const MaterialDatabases &db = program.databases;
    // The copy has to be taken before the first loop writes to d.
    const ChangedMembers changed(d);
    std::vector<std::string> lines;

    // Only the table's own products change from one analysis to the next, so the pairs that
    // never read their spectra are computed once.
    const unsigned changing = table == ProductTable::Ceilings    ? kReadsCeiling
                              : table == ProductTable::Furniture ? kReadsPanel
                                                                 : kReadsWall;
    RepeatedAnalysis analysis(program, changing);
    auto analyse = [&](bool raiseNegative, const std::string &maker, const std::string &product) {
        if (!analysis.run(OverallSpeechLoss, PathSpeechLoss, d.ModelAttenuation)) return;
        // This changes the caller's variable, not just the text, so after a last product with a
        // loss of -2 the caller holds 0.
        if (raiseNegative && OverallSpeechLoss < 0.0f) OverallSpeechLoss = 0.0f;
        lines.push_back(comparisonLine(OverallSpeechLoss, maker, product));
    };

    switch (table) {
    case ProductTable::Ceilings: {
        const CeilingTable &t = db.CeilingDB;
        // Records are numbered from 1, and the second test stops the loop at the table's capacity
        // whatever the count says.
        for (int r = 1; r <= t.CeilDBCount && r <= kMaxDatabaseRecords; ++r) {
            OctaveAbsorption absorption;
            for (int k = 1; k <= 5; ++k) absorption(k) = t.CeilDBAbsorption(r)(k);
            float nrc = 0;  // the product's NRC in the design stays as chosen
            CeilingOctaveToLoss(absorption, d.CeilingReflLoss, nrc);
            d.CeilingCAC = t.CeilDBCAC(r);
            CeilingSpectrumFromCAC(d.CeilingCAC, program.shapes.CeilingCACShape, d.CeilingTL);
            analyse(true, t.CeilDBMaker(r), t.CeilDBProduct(r));
        }
        break;
    }
    case ProductTable::Furniture: {
        const FurnitureTable &t = db.FurnitureDB;
        for (int r = 1; r <= t.FurnDBCount && r <= kMaxDatabaseRecords; ++r) {
            const std::optional<Integer> stc = stcOf(t.FurnDBSTC(r));
            // The skip comes before any write to d, so a panel without a usable rating leaves no
            // half-changed record behind.
            if (!stc) continue;
            d.PanelNRC = t.FurnDBNRC(r);
            ReflectionSpectrumFromNRC(program.constants, program.shapes, 3, d.PanelNRC,
                                      d.PanelReflLoss);
            d.PanelSTC = *stc;
            PanelSpectrumFromSTC(d.PanelSTC, program.shapes.PanelSTCShape, d.PanelTL);
            analyse(true, t.FurnDBMaker(r), t.FurnDBProduct(r));
        }
        break;
    }
    case ProductTable::Walls: {
        const WallTable &t = db.WallDB;
        for (int r = 1; r <= t.WallDBCount && r <= kMaxDatabaseRecords; ++r) {
            d.WallNRC = t.WallDBNRC(r);
            ReflectionSpectrumFromNRC(program.constants, program.shapes, 3, d.WallNRC,
                                      d.WallReflLoss);
            OctaveTL tl;
            for (int k = 1; k <= 5; ++k) tl(k) = t.WallDBTL(r)(k);
            int16_t stc = 0;
            // The wall's STC comes out of this conversion together with the third-octave spectrum,
            // while its NRC is read straight from the table.
            OctaveTLToThirdOctave(tl, d.WallTL, stc);
            d.WallSTC = stc;
            analyse(false, t.WallDBMaker(r), t.WallDBProduct(r));
        }
        break;
    }
    }
    // This is a plain call, not a destructor, so an early return added above would have to restore
    // the record as well.
    changed.restore(d);
    return lines;
}

}  // namespace calyx
