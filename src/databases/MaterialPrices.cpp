/*
 * Holds the edits made to the material tables and writes the changed ones out. Text from a field
 * goes through leave, which limits and rounds it, stores the number in the shown record and raises
 * that table's change flag; WriteChangedTables later saves only the flagged tables. The record
 * number per tab decides which row is read or written, so showRecord must run before a field of a
 * record tab can be stored. gotFocus must likewise run before leave, because the number it
 * remembers is what leave compares against. nrcCheck, cacCheck and missingNote only read the field
 * texts and return a question or a note, changing nothing themselves.
 */
#include "databases/MaterialPrices.h"

#include <cmath>
#include <limits>

#include "core/DataFile.h"
#include "core/DefaultData.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "databases/FieldText.h"
#include "metrics/Contour.h"

namespace calyx {

namespace {

// Indexed by the enumerator's value in priceFamily, so the rows must stay in the order of
// PriceFamily. The two numbers are the first and last field index; missingNote repeats these
// ranges by hand, and both must change together.
const PriceFamilyInfo kFamilies[] = {
    {"DatCeil", 2, 4, kCeilingTab},      {"DatCeilNRC", 1, 5, kCeilingTab},   {"DatCeil13", 4, 6, kCeiling13Tab},
    {"DatCeil13NRC", 1, 19, kCeiling13Tab}, {"DatCeil13CAC", 1, 19, kCeiling13Tab}, {"DatWall", 2, 4, kWallTab},
    {"DatWallTL", 0, 4, kWallTab},       {"DatFurn", 2, 3, kFurnitureTab},    {"DatMask", 1, 7, kMaskTab},
    {"DatFlr", 1, 2, kCarpetTab},
};

// Slot 0 is blank so that a field index can be used directly: field 1 is 125 Hz and field 19 is
// 8000 Hz. nrcCheck and cacCheck pick fields by these same positions.
const char *const kThirdOctaves[20] = {"",     "125",  "160",  "200",  "250",  "315",  "400",
                                       "500",  "630",  "800",  "1000", "1250", "1600", "2000",
                                       "2500", "3150", "4000", "5000", "6300", "8000"};
// Captions for masking fields 1 to 7, with slot 0 unused. An index outside 1 to 7 has no caption
// to give.
const char *const kMaskCaption[8] = {"",
                                     "less than 1000",
                                     "1000 to 5000",
                                     "5000 to 10000",
                                     "10,000 to 20,000",
                                     "20,000 to 40,000",
                                     "40,000 to 80,000",
                                     "More than 80,000"};
// The same brackets as kMaskCaption, worded to stand in the middle of the gotFocus sentence. A
// changed bracket has to be changed in both arrays.
const char *const kMaskBracket[8] = {"",
                                     "less than 1000",
                                     "1000 to 5000",
                                     "5000 to 10000",
                                     "10000 to 20000",
                                     "20000 to 40000",
                                     "40000 to 80000",
                                     "more than 80000"};

// Removes spaces only, not tabs, and only at the end; a text of nothing but spaces comes back
// empty.
std::string rtrim(const std::string &s) {
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// A value too large for the member it goes to: the entry is refused.
struct TooLarge {};

// The finite test is needed beside the size test because NaN compares false with any limit and
// would slip through. The exception is caught in leave.
Single single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) throw TooLarge{};
    return static_cast<Single>(v);
}
// Rounds first and tests the range after, so 32767.4 is accepted as 32767 while 32767.6 becomes
// 32768 and is refused. The test is written as a negated range so that NaN fails it too. Under the
// default rounding mode a half goes to the even number: 2.5 gives 2 and 3.5 gives 4.
Integer whole(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -32768 && r <= 32767)) throw TooLarge{};
    return static_cast<Integer>(r);
}
// Rounded to cents as typed: a typed half (2.345) goes to the even cent.
Single cents(double v) {
    (void)single(v);
    // The check before this line keeps NaN, infinity and oversized numbers out of the rounding;
    // the outer call then narrows the rounded result.
    return single(roundHalfEven(v, 2));
}

// A message with no title and no icon, as used for the NRC, CAC and STC limits.
PriceMessage plain(const std::string &text) { return {text, "", MsgIcon::None}; }

const char *const kNrcMessage = "The NRC will be adjusted downward.  This will not effect results.";

}  // namespace

// There is no range check, so a new enumerator needs its row in kFamilies before it is passed
// here.
const PriceFamilyInfo &priceFamily(PriceFamily family) { return kFamilies[static_cast<int>(family)]; }

std::string priceFieldName(PriceFamily family, int i) {
    // The 1/3-octave ceiling fields read apart from their index (DatCeil13_4, DatCeil13NRC19).
    const std::string name = priceFamily(family).name;
    // Without the underscore, field 4 of Ceil13 would be named DatCeil134.
    return name + (family == PriceFamily::Ceil13 ? "_" : "") + std::to_string(i);
}

std::string priceFieldCaption(PriceFamily family, int i) {
    switch (family) {
    case PriceFamily::Ceil:
    case PriceFamily::Ceil13: {
        // Shifts the 1/3-octave fields 4 to 6 onto the octave fields 2 to 4 so that both share one
        // caption line: Ceil13 field 5 gives k = 3, the NRC.
        const int k = family == PriceFamily::Ceil ? i : i - 2;
        return k == 2 ? "Installation Cost $/SqFt of Ceiling Area" : k == 3 ? "NRC" : "CAC";
    }
    case PriceFamily::CeilNRC: {
        // Fields count from 1 here, hence the blank slot 0; the wall list below counts from 0 and
        // has none.
        const char *f[6] = {"", "   250", "   500", " 1000", " 2000", " 4000"};
        return std::string("Absorption Coefficient ") + f[i] + " Hz";
    }
    case PriceFamily::Ceil13NRC:
    case PriceFamily::Ceil13CAC: return std::string(kThirdOctaves[i]) + " Hz";
    case PriceFamily::Wall: return i == 2 ? "Installation Cost $/Square Foot of Wall Area" : i == 3 ? "NRC" : "STC";
    case PriceFamily::WallTL: {
        const char *f[5] = {"   250", "   500", " 1000", " 2000", " 4000"};
        return std::string("Transmission Loss, dB  ") + f[i] + " Hz";
    }
    case PriceFamily::Furn: return i == 2 ? "NRC" : "STC";
    case PriceFamily::Mask: return kMaskCaption[i];
    case PriceFamily::Flr: return i == 1 ? "Wear Resistant" : "Deep Pile";
    }
    return {};
}

// True for the fields that hold a cost rather than a rating or band value. Furniture has no cost
// field, while all masking and carpet fields are costs.
bool isPriceField(PriceFamily family, int i) {
    return (family == PriceFamily::Ceil && i == 2) || (family == PriceFamily::Ceil13 && i == 4) ||
           (family == PriceFamily::Wall && i == 2) || family == PriceFamily::Mask || family == PriceFamily::Flr;
}

// The masking and carpet prices present at construction seed maskAtLoad_ and carpetAtLoad_. leave
// compares those two families with them instead of with the value at focus.
MaterialPriceEditor::MaterialPriceEditor(MaterialDatabases &db, DefaultFactors &factors)
    : db_(db), factors_(factors), maskAtLoad_(db.MaskingPrices), carpetAtLoad_(factors.CarpetPrices) {}

// Items follow record order with nothing skipped or merged, so position 0 in the list is record 1.
// Dropping blank or duplicate names would make the picker choose the wrong record.
std::vector<std::string> MaterialPriceEditor::pickerItems(PriceTab tab) const {
    std::vector<std::string> items;
    const auto add = [&](const std::string &maker, const std::string &product) {
        items.push_back(rtrim(maker) + "-" + product);
    };
    switch (tab) {
    case kCeilingTab:
        for (int r = 1; r <= db_.CeilingDB.CeilDBCount; ++r) add(db_.CeilingDB.CeilDBMaker(r), db_.CeilingDB.CeilDBProduct(r));
        break;
    case kCeiling13Tab:
        for (int r = 1; r <= db_.Ceiling13DB.Ceil13DBCount; ++r)
            add(db_.Ceiling13DB.Ceil13DBMaker(r), db_.Ceiling13DB.Ceil13DBProduct(r));
        break;
    case kWallTab:
        for (int r = 1; r <= db_.WallDB.WallDBCount; ++r) add(db_.WallDB.WallDBMaker(r), db_.WallDB.WallDBProduct(r));
        break;
    case kFurnitureTab:
        for (int r = 1; r <= db_.FurnitureDB.FurnDBCount; ++r)
            add(db_.FurnitureDB.FurnDBMaker(r), db_.FurnitureDB.FurnDBProduct(r));
        break;
    // The masking and carpet tabs have no records to pick, so their list is empty.
    default: break;
    }
    return items;
}

std::string MaterialPriceEditor::pickerPrompt(PriceTab tab) const {
    // Record 0 means nothing has been chosen on the tab. showRecord stores at least 1, so the
    // prompt asks for another from then on.
    const bool another = record[tab] != 0;
    switch (tab) {
    case kCeilingTab:
    case kCeiling13Tab:
        return another ? "Choose another suspended ceiling material here." : "Choose a suspended ceiling material here.";
    case kWallTab: return another ? "Choose a another wall construction here." : "Choose a wall construction here.";
    case kFurnitureTab: return another ? "Choose another panel type here." : "Choose a panel type here.";
    default: return {};
    }
}

// Records count from 1, so 0, a number past the end, or any number in an empty table is not shown.
// leave relies on this before it indexes a table. Tabs without records count as shown, since their
// prices are there all the time.
bool MaterialPriceEditor::recordShown(PriceTab tab) const {
    const int r = record[tab];
    switch (tab) {
    case kCeilingTab: return r >= 1 && r <= db_.CeilingDB.CeilDBCount;
    case kCeiling13Tab: return r >= 1 && r <= db_.Ceiling13DB.Ceil13DBCount;
    case kWallTab: return r >= 1 && r <= db_.WallDB.WallDBCount;
    case kFurnitureTab: return r >= 1 && r <= db_.FurnitureDB.FurnDBCount;
    default: return true;
    }
}

std::vector<MaterialPriceEditor::FieldText> MaterialPriceEditor::showRecord(PriceTab tab, int n) {
    // A number below 1 becomes 1, but one past the end is kept as it is. The list then comes back
    // empty, and leave stores nothing on that tab until a valid record is shown.
    record[tab] = n < 1 ? 1 : n;
    std::vector<FieldText> out;
    if (!recordShown(tab)) return out;
    const int r = record[tab];
    switch (tab) {
    case kCeilingTab: {
        const CeilingTable &t = db_.CeilingDB;
        out.push_back({PriceFamily::Ceil, 2, formatNumber(t.CeilDBCost(r), "##.00")});
        out.push_back({PriceFamily::Ceil, 3, formatNumber(t.CeilDBNRC(r), "0.00")});
        out.push_back({PriceFamily::Ceil, 4, formatNumber(t.CeilDBCAC(r), "#0")});
        for (int k = 1; k <= 5; ++k) out.push_back({PriceFamily::CeilNRC, k, formatNumber(t.CeilDBAbsorption(r)(k), "0.00")});
        break;
    }
    case kCeiling13Tab: {
        const Ceiling13Table &t = db_.Ceiling13DB;
        out.push_back({PriceFamily::Ceil13, 4, formatNumber(t.Ceil13DBCost(r), "##.00")});
        out.push_back({PriceFamily::Ceil13, 5, formatNumber(t.Ceil13DBNRC(r), "0.00")});
        out.push_back({PriceFamily::Ceil13, 6, formatNumber(t.Ceil13DBCAC(r), "#0")});
        for (int k = 1; k <= 19; ++k) {
            out.push_back({PriceFamily::Ceil13NRC, k, formatNumber(t.Ceil13DBAbsorption(r)(k), "0.00")});
            out.push_back({PriceFamily::Ceil13CAC, k, formatNumber(t.Ceil13DBTL(r)(k), "#0")});
        }
        break;
    }
    case kWallTab: {
        const WallTable &t = db_.WallDB;
        out.push_back({PriceFamily::Wall, 2, formatNumber(t.WallDBCost(r), "##0.00")});
        out.push_back({PriceFamily::Wall, 3, formatNumber(t.WallDBNRC(r), "0.00")});
        out.push_back({PriceFamily::Wall, 4, formatNumber(t.WallDBSTC(r), "#0")});
        // The wall fields count from 0 and the table's bands from 1, so field 0 shows band 1.
        // leave makes the same shift when it stores.
        for (int k = 0; k <= 4; ++k) out.push_back({PriceFamily::WallTL, k, formatNumber(t.WallDBTL(r)(k + 1), "#0")});
        break;
    }
    case kFurnitureTab: {
        const FurnitureTable &t = db_.FurnitureDB;
        out.push_back({PriceFamily::Furn, 2, formatNumber(t.FurnDBNRC(r), "0.00")});
        // The panel STC is held as text in the table, unlike the wall STC, so it is turned into a
        // number before formatting.
        out.push_back({PriceFamily::Furn, 3, formatNumber(stcTextValue(t.FurnDBSTC(r)), "#0")});
        break;
    }
    default: break;
    }
    return out;
}

// Needs no chosen record: these nine prices are single values, not rows of a table picked by
// number.
std::vector<MaterialPriceEditor::FieldText> MaterialPriceEditor::priceTexts() const {
    std::vector<FieldText> out;
    for (int k = 1; k <= 7; ++k) out.push_back({PriceFamily::Mask, k, formatNumber(db_.MaskingPrices(k), "0.00")});
    for (int k = 1; k <= 2; ++k) out.push_back({PriceFamily::Flr, k, formatNumber(factors_.CarpetPrices(k), "#0.00")});
    return out;
}

// Remembers the number in the field on entry and returns the hint for it, empty where there is
// none. Masking and carpet fields leave ValueAtFocus alone because leave does not use it for them.
std::string MaterialPriceEditor::gotFocus(PriceFamily family, int i, const std::string &text) {
    if (family != PriceFamily::Mask && family != PriceFamily::Flr) {
        const double v = leadingNumber(text);
        // NaN, infinity and numbers from 3.4e38 up are remembered as 0, as a Single ends at about
        // 3.4028e38.
        ValueAtFocus = std::isfinite(v) && v < 3.4e38 ? static_cast<Single>(v) : 0.0f;
    }
    switch (family) {
    case PriceFamily::CeilNRC:
        if (i == 1) return "Enter absorption coefficients.";
        break;
    case PriceFamily::Ceil13NRC:
        if (i == 1) return "Enter absorption coefficients.";
        if (i == 19) return "After entry, press the TRANS LOSS button to review sound attenuation data.";
        break;
    case PriceFamily::Ceil13CAC:
        if (i == 1) return "Enter ceiling transmission loss values.";
        break;
    case PriceFamily::Wall:
        if (i == 2) return "Enter the approximate installation cost per square foot,";
        break;
    case PriceFamily::WallTL:
        if (i == 0) return "Enter tranmission loss in dB.";
        break;
    case PriceFamily::Mask:
        return std::string("Enter installed cost for a masked area ") + kMaskBracket[i] + " square feet.";
    case PriceFamily::Flr:
        return i == 1 ? "Enter installed cost for a wear resistant carpet in $ per square yard."
                      : "Enter installed cost for a deep pile carpet in $ per square yard.";
    default: break;
    }
    return {};
}

// Takes the typed text to a number, limits it, writes it back as formatted text, then stores the
// number read from that new text. Table and field therefore agree: an NRC typed as 0.837 shows
// 0.84 and 0.84 is stored. Masking and carpet prices are stored directly from the number instead.
MaterialPriceEditor::Leave MaterialPriceEditor::leave(PriceFamily family, int i, const std::string &text) {
    Leave out;
    const double v = leadingNumber(text);
    const PriceTab tab = priceFamily(family).tab;
    const bool shown = recordShown(tab);
    const int r = record[tab];
    // The number of the rewritten text, as the table takes it.
    const auto textNumber = [&] { return leadingNumber(out.shown); };
    // The change flag follows the number now in the field.
    const auto changedFrom = [&](bool &flag) {
        // Both sides are compared as Single, because 0.84 as a double is not equal to 0.84 as a
        // Single. Nothing is flagged unless a value was stored. The flag is only ever raised, so
        // typing the old value back in later does not clear it.
        if (out.stored && static_cast<Single>(textNumber()) != ValueAtFocus) flag = true;
    };
    // A shown record takes the number of the rewritten text; the change flag follows either way.
    const auto keep = [&](bool &flag, const auto &store) {
        // The store step runs only for a shown record, so lambdas that index a table with r inside
        // them never touch a row that does not exist.
        if (shown) {
            store();
            out.stored = true;
        }
        changedFrom(flag);
    };
    // A rating: blank below the floor, held to the top with a note above it, else whole.
    const auto rating = [&](double floor, double top, const char *tooHigh) {
        // With a CAC floor of 1 and top of 60, an entry of 72 shows 60 with the note, 0 leaves the
        // field blank, and 41.7 shows 42.
        double x = v;
        if (x < floor) {
            out.shown.clear();
        } else {
            if (x > top) {
                x = top;
                out.message = plain(tooHigh);
            }
            out.shown = formatNumber(whole(x), "#0");
        }
    };
    // Held between 0.05 and 1.1: an entry of 1.25 becomes 1.10 with a message, while 0.02 is
    // raised to 0.05 without one.
    const auto nrc = [&](Single &member, bool &flag) {
        double x = v;
        if (x < 0.05) x = 0.05;
        else if (x > 1.1) {
            x = 1.1;
            out.message = plain(kNrcMessage);
        }
        out.shown = formatNumber(cents(x), "0.00");
        keep(flag, [&] { member = single(textNumber()); });
    };
    const auto cac = [&](Integer &member, bool &flag) {
        rating(1, 60, "A CAC over 60 is unrealistically high.");
        keep(flag, [&] { member = whole(textNumber()); });
    };
    const auto absorption = [&](Single &member, bool &flag) {
        // Both limits act silently here: 0 becomes 0.01 and 1.3 becomes 1.10.
        double x = v < 0.01 ? 0.01 : v > 1.1 ? 1.1 : v;
        out.shown = formatNumber(cents(x), "0.00");
        keep(flag, [&] { member = single(textNumber()); });
    };
    const auto ceilingCost = [&](Single &member, bool &flag, const char *pattern) {
        // A cost of 0.05 or less blanks the field instead of being raised to a minimum, as the
        // wall, masking and carpet prices are.
        out.shown = v <= 0.05 ? std::string() : formatNumber(cents(v), pattern);
        keep(flag, [&] { member = single(textNumber()); });
    };
    // In each case the conversions that can throw come before the assignment they feed. A refused
    // entry therefore leaves the tables and change flags as they were, and the caller gets an
    // empty result with stored not set.
    try {
        switch (family) {
        case PriceFamily::Ceil: {
            CeilingTable &t = db_.CeilingDB;
            // The scratch variables stand in for the table member when no record is shown. The
            // conditional then yields a reference to the scratch, and the table is never indexed
            // with an invalid r.
            Single scratchS = 0;
            Integer scratchI = 0;
            if (i == 2) ceilingCost(shown ? t.CeilDBCost(r) : scratchS, changes.CeilChanged, "#0.00");
            else if (i == 3) nrc(shown ? t.CeilDBNRC(r) : scratchS, changes.CeilChanged);
            else cac(shown ? t.CeilDBCAC(r) : scratchI, changes.CeilChanged);
            break;
        }
        case PriceFamily::CeilNRC: {
            Single scratch = 0;
            absorption(shown ? db_.CeilingDB.CeilDBAbsorption(r)(i) : scratch, changes.CeilChanged);
            break;
        }
        case PriceFamily::Ceil13: {
            Ceiling13Table &t = db_.Ceiling13DB;
            Single scratchS = 0;
            Integer scratchI = 0;
            if (i == 4) ceilingCost(shown ? t.Ceil13DBCost(r) : scratchS, changes.Ceil13Changed, "##.00");
            else if (i == 5) nrc(shown ? t.Ceil13DBNRC(r) : scratchS, changes.Ceil13Changed);
            else cac(shown ? t.Ceil13DBCAC(r) : scratchI, changes.Ceil13Changed);
            break;
        }
        case PriceFamily::Ceil13NRC: {
            Single scratch = 0;
            absorption(shown ? db_.Ceiling13DB.Ceil13DBAbsorption(r)(i) : scratch, changes.Ceil13Changed);
            break;
        }
        case PriceFamily::Ceil13CAC: {
            double x = v < 1 ? 1 : v;
            if (x > 80) {
                // single(v) runs on the typed number before it is reduced, so 95 is cut to 80 with
                // this message, but a number too large for a Single is refused outright.
                out.message = PriceMessage{"The ceiling attenuation of " + plainNumber(single(v)) +
                                               " is unrealistically high. it has been reduced to 80.",
                                           "Calyx 1.2", MsgIcon::Information};
                x = 80;
            }
            // The text is whole even though the member is a Single, and the stored number is read
            // back from it: 45.3 shows 45 and 45 is kept.
            out.shown = formatNumber(cents(x), "#0");
            keep(changes.Ceil13Changed, [&] { db_.Ceiling13DB.Ceil13DBTL(r)(i) = single(textNumber()); });
            break;
        }
        case PriceFamily::Wall: {
            WallTable &t = db_.WallDB;
            if (i == 2) {
                // Anything below 1 is raised to 1.00, a blank included if it reads as less than 1.
                out.shown = formatNumber(cents(v < 1 ? 1 : v), "##0.00");
                keep(changes.WallChanged, [&] { t.WallDBCost(r) = single(textNumber()); });
            } else if (i == 3) {
                Single scratch = 0;
                nrc(shown ? t.WallDBNRC(r) : scratch, changes.WallChanged);
            } else {
                // The floor is 0.5 rather than 1, so an entry of 0.6 is kept and rounds up to 1.
                rating(0.5, 70, "An STC greater than 70 is unrealistic.");
                keep(changes.WallChanged, [&] { t.WallDBSTC(r) = whole(textNumber()); });
            }
            break;
        }
        case PriceFamily::WallTL:
            out.shown = formatNumber(whole(v < 1 ? 1 : v), "#0");
            keep(changes.WallChanged, [&] { db_.WallDB.WallDBTL(r)(i + 1) = whole(textNumber()); });
            break;
        case PriceFamily::Furn: {
            FurnitureTable &t = db_.FurnitureDB;
            if (i == 2) {
                Single scratch = 0;
                nrc(shown ? t.FurnDBNRC(r) : scratch, changes.FurnChanged);
            } else {
                rating(0.5, 70, "A panel STC over 70 is unrealistic.");
                // Stored as text to suit the furniture table; showRecord turns it back into a
                // number.
                keep(changes.FurnChanged, [&] { t.FurnDBSTC(r) = std::to_string(whole(textNumber())); });
            }
            break;
        }
        case PriceFamily::Mask: {
            const double typed = v < 1 ? 1 : v;
            const Single price = single(typed);  // kept as typed; only the text is rounded
            out.shown = formatNumber(cents(typed), "#0.00");
            // Stored without asking for a shown record, since masking prices belong to none. Both
            // conversions above have already succeeded by now.
            db_.MaskingPrices(i) = price;
            out.stored = true;
            if (price != maskAtLoad_(i)) changes.MaskChanged = true;
            break;
        }
        case PriceFamily::Flr: {
            // Unlike the masking price, the carpet price is stored already rounded to cents, so
            // text and value match.
            const Single price = cents(v < 1 ? 1 : v);
            out.shown = formatNumber(price, "#0.00");
            factors_.CarpetPrices(i) = price;
            // The square-foot price is derived from the square-yard price, nine square feet to the
            // yard, and must be renewed with it: 25.00 / 9 gives 2.78.
            factors_.CarpetPricesSqFt(i) = toSingle(roundHalfEven(price / 9.0f, 2));
            out.stored = true;
            if (price != carpetAtLoad_(i)) changes.CarpetChanged = true;
            break;
        }
        }
    } catch (const TooLarge &) {
        // A number no member can hold: refused, the field left blank.
        return Leave{};
    }
    return out;
}

// Averages four absorption values and offers the result if it differs from the entered NRC. Any
// tab other than the octave ceiling tab is read as the 1/3-octave one, so call it for the two
// ceiling tabs only.
std::optional<MaterialPriceEditor::Replace> MaterialPriceEditor::nrcCheck(PriceTab tab, const TextOf &textOf) const {
    const PriceFamily family = tab == kCeilingTab ? PriceFamily::CeilNRC : PriceFamily::Ceil13NRC;
    // Both rows pick 250, 500, 1000 and 2000 Hz: octave fields 1 to 4, and 1/3-octave fields 4, 7,
    // 10 and 13 as placed in kThirdOctaves.
    const int fields[2][4] = {{1, 2, 3, 4}, {4, 7, 10, 13}};
    double sum = 0;
    for (int f : fields[tab == kCeilingTab ? 0 : 1]) {
        const double v = leadingNumber(textOf(family, f));
        // One blank, zero or negative band is enough to make no offer. Writing the test as not
        // greater than zero also catches NaN.
        if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
        sum += v;
    }
    // For example 0.61, 0.72, 0.80 and 0.90 add up to 3.03, and a quarter of that, 0.7575, rounds
    // to 0.76.
    const Single nrc = toSingle(roundHalfEven(sum / 4, 2));
    const double entered = leadingNumber(textOf(tab == kCeilingTab ? PriceFamily::Ceil : PriceFamily::Ceil13,
                                                tab == kCeilingTab ? 3 : 5));
    // The entry is narrowed to Single first; otherwise a typed 0.76 would differ from the computed
    // 0.76 in its last digits and the question would come up needlessly.
    if (static_cast<double>(nrc) == static_cast<double>(static_cast<Single>(entered))) return std::nullopt;
    return Replace{{"The NRC calculated from the absorption values (" + formatNumber(nrc, "0.00") +
                        ") is different than your NRC entry.  Replace NRC entry?",
                    "Data Error", MsgIcon::Information},
                   plainNumber(nrc)};
}

std::optional<MaterialPriceEditor::Replace> MaterialPriceEditor::cacCheck(const TextOf &textOf) const {
    BandSpectrum attenuation;
    for (int k = 1; k <= 16; ++k) {
        const double v = leadingNumber(textOf(PriceFamily::Ceil13CAC, k));
        if (!(v > 0) || !std::isfinite(v) || v > 3.4e38) return std::nullopt;
        // Field 1 (125 Hz) goes to slot 21 and field 16 (4000 Hz) to slot 36, the same bounds
        // passed to CalcContourRating below. Fields 17 to 19 play no part, so they may be blank.
        attenuation(k + 20) = static_cast<Single>(v);
    }
    const Integer rating = CalcContourRating(21, 36, 8, 32, attenuation);
    // The entry is compared unrounded, so one with a fraction, such as 35.5, differs from any
    // whole rating.
    if (rating == leadingNumber(textOf(PriceFamily::Ceil13, 6))) return std::nullopt;
    return Replace{{"The CAC calculated from attenuation values (" + formatNumber(rating, "#0") +
                        ") is different than your CAC entry.  Replace CAC entry?",
                    "Data Error", MsgIcon::Information},
                   std::to_string(rating)};
}

// Leaving one field checks the whole record: each family brings in the others of its tab. Only
// blanks count as missing, so a field showing 0 passes. Carpets never give a note.
std::optional<std::string> MaterialPriceEditor::missingNote(PriceFamily family, const TextOf &textOf) {
    struct Part {
        PriceFamily family;
        int first, last;
    };
    std::vector<Part> parts;
    std::string note;
    switch (family) {
    case PriceFamily::Ceil:
    case PriceFamily::CeilNRC:
        parts = {{PriceFamily::Ceil, 2, 4}, {PriceFamily::CeilNRC, 1, 5}};
        note = "Some ceiling data are missing.";
        break;
    case PriceFamily::Ceil13:
    case PriceFamily::Ceil13NRC:
    case PriceFamily::Ceil13CAC:
        parts = {{PriceFamily::Ceil13, 4, 6}, {PriceFamily::Ceil13NRC, 1, 19}, {PriceFamily::Ceil13CAC, 1, 19}};
        note = "Some ceiling data are missing.";
        break;
    case PriceFamily::Wall:
    case PriceFamily::WallTL:
        parts = {{PriceFamily::Wall, 2, 4}, {PriceFamily::WallTL, 0, 4}};
        note = "Some wall data are missing.";
        break;
    case PriceFamily::Furn:
        parts = {{PriceFamily::Furn, 2, 3}};
        note = "Some furniture data are missing.";
        break;
    case PriceFamily::Mask:
        parts = {{PriceFamily::Mask, 1, 7}};
        note = "Some masking costs are missing.";
        break;
    case PriceFamily::Flr: return std::nullopt;
    }
    // Stops at the first blank field, as the note is the same whichever one is missing.
    for (const Part &p : parts)
        for (int i = p.first; i <= p.last; ++i)
            if (trimBlanks(textOf(p.family, i)).empty()) return note;
    return std::nullopt;
}

// Saves the flagged tables one after another, telling the user before each. The flags are read
// only, so a second call with the same changes writes the files again. The clock and messages
// services may be null, but showNote must be callable once any flag is set.
void WriteChangedTables(Program &program, const PriceChanges &changes,
                        const std::function<void(const std::string &)> &showNote) {
    Messages *messages = program.services.messages;
    // The file name here serves only the failure report; the save function gets just the folder.
    // The two must be kept in step, or the message names the wrong file.
    const auto step = [&](bool changed, const char *note, const char *file,
                          void (*save)(const MaterialDatabases &, const std::string &)) {
        if (!changed) return;
        showNote(note);
        if (program.services.clock) Pause(*program.services.clock, 2);
        // Only a Fault is caught, so any other exception leaves the function and the remaining
        // files are not written.
        try {
            save(program.databases, program.folder);
        } catch (const Fault &f) {
            // Reported, and the next changed file follows.
            if (messages)
                messages->critical(f.description() + " occurred. File " + joinPath(program.folder, file) +
                                       " was not saved.",
                                   "File Error");
        }
    };
    step(changes.CeilChanged, "Changes to 1 octave ceiling data file are being made.", "CEIL30.DAT", SaveCeilingDB);
    step(changes.Ceil13Changed, "Changes to 1/3 octave ceiling data file are being made.", "CEIL31.DAT",
         SaveCeiling13DB);
    step(changes.FurnChanged, "Changes to furniture data file are being made.", "FURN30.DAT", SaveFurnitureDB);
    step(changes.WallChanged, "Changes to wall data file are being made.", "WALL30.DAT", SaveWallDB);
    step(changes.MaskChanged, "Changes to masking system costs are being made.", "MASK30.DAT", SaveMaskingPrices);
    // Carpet prices are kept with the default data and not in a material table, so they cannot go
    // through step. SaveDefaultData reports failure through status, where anything but 0 brings up
    // the message.
    if (changes.CarpetChanged) {
        showNote("Changes to carpet costs are being made.");
        if (program.services.clock) Pause(*program.services.clock, 2);
        int16_t status = 0;
        SaveDefaultData(program, status);
        if (status != 0 && messages)
            messages->show("Changes could not be saved, default file was not found.", MsgButtons::Ok,
                           MsgIcon::Information, "File Error");
    }
}

}  // namespace calyx
