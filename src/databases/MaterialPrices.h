#pragma once
// The material-price editor without a screen: the records each tab shows, the rules of its
// text fields (limits, rounding, formats, messages, change flags), the NRC and CAC checks,
// the missing-data notes, and the writing of the changed tables on Done.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Databases.h"
#include "core/DefaultFactors.h"
#include "core/Ui.h"

namespace calyx {

struct Program;

// The tabs, in their order.
enum PriceTab : int { kCeilingTab = 0, kCeiling13Tab = 1, kWallTab = 2, kMaskTab = 3, kCarpetTab = 4, kFurnitureTab = 5 };

// The field families (control arrays) and the indexes each holds.
enum class PriceFamily { Ceil, CeilNRC, Ceil13, Ceil13NRC, Ceil13CAC, Wall, WallTL, Furn, Mask, Flr };
struct PriceFamilyInfo {
    const char *name;  // DatCeil, ...
    int first, last;   // indexes
    PriceTab tab;
};
const PriceFamilyInfo &priceFamily(PriceFamily family);
// The control name of field i of a family ("DatCeil2", "DatCeil13NRC19", "DatWallTL0").
std::string priceFieldName(PriceFamily family, int i);
// The caption beside a field.
std::string priceFieldCaption(PriceFamily family, int i);
// Whether the field takes a price (it stays open once a record is shown).
bool isPriceField(PriceFamily family, int i);

// A message box of a field's rule or check.
struct PriceMessage {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    bool operator==(const PriceMessage &) const = default;
};

// The changes the editor makes, by table.
struct PriceChanges {
    bool CeilChanged = false, Ceil13Changed = false, FurnChanged = false, WallChanged = false,
         MaskChanged = false, CarpetChanged = false;
    bool any() const { return CeilChanged || Ceil13Changed || FurnChanged || WallChanged || MaskChanged || CarpetChanged; }
};

class MaterialPriceEditor {
public:
    // Opening: the masking and carpet prices as they are now, to tell a change from them.
    MaterialPriceEditor(MaterialDatabases &db, DefaultFactors &factors);

    PriceChanges changes;
    // The record each record tab shows: its own number, 0 until a record is chosen there.
    std::array<int, 6> record{};
    Single ValueAtFocus = 0;

    // A picker's items: maker without its trailing blanks, "-", product; item n is record n.
    std::vector<std::string> pickerItems(PriceTab tab) const;
    // The picker's prompt: the "another" form once the tab shows a record.
    std::string pickerPrompt(PriceTab tab) const;
    // Shows record n (a chosen item's position from 1) on a tab; the texts of its fields.
    struct FieldText {
        PriceFamily family;
        int index;
        std::string text;
    };
    std::vector<FieldText> showRecord(PriceTab tab, int n);
    // The masking and carpet fields at opening.
    std::vector<FieldText> priceTexts() const;

    // Getting the focus: the note line's text (empty clears it); ValueAtFocus is taken.
    std::string gotFocus(PriceFamily family, int i, const std::string &text);

    // Leaving a field: its rule, the text it shows afterwards, the message, and whether a
    // value reached the table (only the record the tab shows, and only when it has one).
    struct Leave {
        std::string shown;
        std::optional<PriceMessage> message;
        bool stored = false;
    };
    Leave leave(PriceFamily family, int i, const std::string &text);

    // The NRC check after the last absorption field of a ceiling tab: the question and the
    // NRC text a Yes puts in the NRC field; nullopt when nothing is asked. textOf gives a
    // field's text as it stands.
    using TextOf = std::function<std::string(PriceFamily, int)>;
    struct Replace {
        PriceMessage question;
        std::string replacement;
    };
    std::optional<Replace> nrcCheck(PriceTab tab, const TextOf &textOf) const;
    // The CAC check after the last attenuation field of the 1/3-octave tab.
    std::optional<Replace> cacCheck(const TextOf &textOf) const;
    // The missing-data note of a family's check, nullopt when no field is blank.
    static std::optional<std::string> missingNote(PriceFamily family, const TextOf &textOf);

private:
    bool recordShown(PriceTab tab) const;
    MaterialDatabases &db_;
    DefaultFactors &factors_;
    MaskingPriceTable maskAtLoad_;
    IndexedArray<Single, 1, 2> carpetAtLoad_;
};

// Done: writes each changed table in the order ceilings, 1/3-octave ceilings, furniture, walls,
// masking prices, carpet prices (the default factors), each after its note has been shown and
// a two-second wait. A file that cannot be written is reported and the next one follows.
void WriteChangedTables(Program &program, const PriceChanges &changes,
                        const std::function<void(const std::string &)> &showNote);

}  // namespace calyx
