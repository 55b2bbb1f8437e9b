/*
 * Turns the text typed for a default factor into a member of DefaultFactors, and turns the member
 * back into text. A field is named by its FactorGroup and an index from 1; the tables hold its
 * wording and limits and the member functions find its storage, so a table row and its switch case
 * must stay in step. leaveFactorField checks the index, reads the number and passes it to the
 * function for that group, which corrects it, collects messages and stores it. The other functions
 * ask about empty boxes, pick the quick analysis spectrum and convert the print scale. No state is
 * kept between calls; the caller owns the factors.
 */
#include "databases/DefaultDataFields.h"

#include <cmath>
#include <limits>

#include "core/Fault.h"
#include "core/Formats.h"
#include "databases/FieldText.h"

namespace calyx {

namespace {

// ---- geometry ----------------------------------------------------------------------------

struct GeometryField {
    const char *label;
    const char *hint;
    // The member itself is in inches either way: true means multiply by 12 when storing and divide
    // by 12 when showing.
    bool feet;        // entered in feet, else in inches
    // In the same unit as the entry, so feet or inches according to the flag above; a number equal
    // to a limit is accepted.
    float minimum;
    float maximum;    // 0: no maximum
    const char *rangeMessage;
};

// Row 0 is empty so that the field number is the row number. The order must match geometryMember.
// The last two rows have maximum 0 because their upper limit depends on another length and is
// worked out in leaveGeometry.
const GeometryField kGeometry[14] = {
    {},
    {"Talker distance from separating panel, Ft",
     "Enter the initial distance in feet that the Talker will be from the dividing panel/wall.", true, 2, 5,
     "Set the default value of talker X position between 2 and 5 feet."},
    {"Talker distance from left side panel, Ft",
     "Enter the initial distance in feet that the Talker will be from his/her wing panel/wall.", true, 2, 5,
     "Set the default value of talker Y position between 2 and 5 feet."},
    {"Listener distance from separating panel, Ft",
     "Enter the initial distance in feet that the Listener will be from the dividing panel/wall.", true, 2, 5,
     "Set the default value of listener X position between 2 and 5 feet."},
    {"Listener distance from left side panel, Ft",
     "Enter the initial distance in feet that the Listener will be from his/her wing panel/wall.", true, 2, 5,
     "Set the default value of listener Y position between 2 and 5 feet."},
    {"Office width, Ft", "Enter the initial width in feet of each office.", true, 6, 12,
     "Set the default value of office width between 6 and 12 feet."},
    {"Office length, Ft", "Enter the initial length in feet of each office.", true, 6, 12,
     "Set the default value of office length between 6 and 12 feet."},
    {"Hallway width, Ft", "Enter the width of the hallway outside closed offices.", true, 3, 6,
     "Set the default value of hall width between 3 and 6 feet."},
    {"Sitting height, In", "Enter the ear height in inches for seated persons. 48 is recommended.", false, 30, 54,
     "Set the default value of seated ear height between 30 and 54 inches."},
    {"Standing height, In", "Enter the ear height in inches for standing persons. 69 is recommended.", false, 60,
     78, "Set the default value of standing ear height between 60 and 78 inches."},
    {"Workstation panel height, In", "Enter the initial height in inches of systems furniture panels.", false, 48,
     80, "Set the default value of panel height between 48 and 80 inches."},
    {"Structural Ceiling height, Ft",
     "Enter the initial height in feet of the structural ceiling (9 feet or more).", true, 9, 30,
     "Set the default value of structural ceiling (slab) height between 9 and 30 feet."},
    {"Suspended Ceiling height, Ft",
     "Enter the initial height in feet of the suspended ceiling (less than structural ceiling height).", true, 8,
     0, "Set the default value of suspended ceiling height between 8 feet and the structural ceiling height."},
    {"Door distance from separating wall, Ft",
     "Enter the initial distance of closed office doors from the dividing wall.", true, 0, 0,
     "Set the default value of closed office door position between 0 feet and the office length."},
};

// Returns a reference so that one switch serves both reading and writing.
Integer &geometryMember(DefaultFactors &f, int field) {
    switch (field) {
    case 1: return f.DefaultTalkerX;
    case 2: return f.DefaultTalkerY;
    case 3: return f.DefaultListenerX;
    case 4: return f.DefaultListenerY;
    case 5: return f.DefaultTalkerWidth;
    case 6: return f.DefaultTalkerLength;
    case 7: return f.DefaultHallWidth;
    case 8: return f.DefaultSittingHeight;
    case 9: return f.DefaultStandingHeight;
    case 10: return f.DefaultPanelHeight;
    case 11: return f.DefaultStructuralHeight;
    case 12: return f.DefaultSuspendedHeight;
    case 13: return f.DefaultTalkerDoorDistance;
    }
    raise(FaultCode::SubscriptRange);
}

// The cast lets a const object use the same switch. The value is copied out at once and nothing is
// written through the reference.
Integer geometryValue(const DefaultFactors &f, int field) {
    return geometryMember(const_cast<DefaultFactors &>(f), field);
}

// A height of 114 inches in a feet field gives "9", so the text can be less exact than the member.
std::string geometryText(const DefaultFactors &f, int field) {
    const Integer inches = geometryValue(f, field);
    // Whole feet, the remainder dropped.
    return std::to_string(kGeometry[field].feet ? inches / 12 : inches);
}

// A number that a Single cannot hold is refused like a number too large for its member.
float toFieldSingle(double v) {
    // The first test catches infinity and not-a-number, the second a finite double above the
    // largest float. The Fault raised here is caught in leaveFactorField.
    if (!std::isfinite(v) || v > std::numeric_limits<float>::max()) raise(FaultCode::Overflow);
    return static_cast<float>(v);
}

// Works in the unit of the entry: first the field's own range, then the relation to another
// member, and last the conversion to inches. One entry can therefore give two messages. The member
// is written only after the conversion has succeeded.
void leaveGeometry(int field, double number, DefaultFactors &f, Integer TalkerLength, FieldLeave &out) {
    const GeometryField &g = kGeometry[field];
    const auto say = [&](const std::string &text) { out.messages.push_back({text, "Data Error"}); };
    float v = toFieldSingle(number);
    bool belowMinimum = false;
    if (v < g.minimum) {
        say(g.rangeMessage);
        v = g.minimum;
        // Fields 12 and 13 skip their relation when this is set, so a value just raised to the
        // minimum is kept. A suspended ceiling of 7 becomes 8 feet even under a structural height
        // of 100 inches. The other fields are still compared with their partner.
        belowMinimum = true;
    } else if (g.maximum > 0 && v > g.maximum) {
        say(g.rangeMessage);
        v = g.maximum;
    }
    // Relations to another member, each only when that member is set (above 0); the value
    // they give is not brought back into the field's own range.
    switch (field) {
    case 8:
        if (f.DefaultStandingHeight > 0 && v >= f.DefaultStandingHeight) {
            say("Set the default value of seated ear height less than the standing height.");
            // With a standing height of 50 held, an entry of 52 becomes 32.
            v = static_cast<float>(f.DefaultStandingHeight - 18);
        }
        break;
    case 9:
        if (f.DefaultSittingHeight > 0 && v <= f.DefaultSittingHeight) {
            say("Set the default value of standing ear height higher than the seated height.");
            // With a seated height of 65 held, an entry of 62 becomes 83, which stays although
            // this field's maximum is 78.
            v = static_cast<float>(f.DefaultSittingHeight + 18);
        }
        break;
    case 11:
        // The margin is 4 inches, as for the suspended ceiling, though the message says half a foot.
        if (f.DefaultSuspendedHeight > 0 && v * 12.0f <= f.DefaultSuspendedHeight + 4) {
            say("Set the default value of structural ceiling height at least 1/2 foot higher than the suspended "
                "ceiling height.");
            // The entry is in feet and the member in inches, hence the factor 12 in the test and
            // the division here. With a suspended height of 108 inches, an entry of 9 feet fails
            // because 108 is not above 112, and becomes 112 / 12, about 9.33 feet.
            v = toSingle((f.DefaultSuspendedHeight + 4) / 12.0);
        }
        break;
    case 12:
        // With a structural height of 120 inches, an entry of 10 feet gives 120 + 4, which reaches
        // the limit, so it becomes 116 / 12, about 9.67 feet.
        if (!belowMinimum && f.DefaultStructuralHeight > 0 && v * 12.0f + 4.0f >= f.DefaultStructuralHeight) {
            say(g.rangeMessage);
            v = toSingle((f.DefaultStructuralHeight - 4) / 12.0);
        }
        break;
    case 13:
        // The door must stay more than 36 inches short of the office length. That length is the
        // TalkerLength argument, not the default length in f, and 0 or less switches the check
        // off.
        if (!belowMinimum && TalkerLength > 0 && v * 12.0f >= TalkerLength - 36) {
            // Only the message uses whole feet. For a length of 100 inches it says 5, while the
            // value kept is 64 / 12, about 5.33 feet.
            const int limit = (TalkerLength - 36) / 12;  // whole feet, the remainder dropped
            say("Set the default value of closed office door position between 0 and" +
                std::string(limit >= 0 ? " " : "") + std::to_string(limit) + " feet.");
            v = toSingle((TalkerLength - 36) / 12.0);
        }
        break;
    }
    // The one place where feet become inches, so the relations above must compare v * 12 with the
    // members. A field without a maximum can overflow here: 3000 feet for the suspended ceiling,
    // with no structural height set, is 36000 inches.
    const Integer inches = toInteger(g.feet ? v * 12.0f : v);
    geometryMember(f, field) = inches;
    // Width, length and door distance have one field for both offices, so the listener's member is
    // kept equal to the talker's here and in the next two lines.
    if (field == 5) f.DefaultListenerWidth = inches;
    if (field == 6) f.DefaultListenerLength = inches;
    if (field == 13) f.DefaultListenerDoorDistance = inches;
    out.stored = true;
}

// ---- limits ------------------------------------------------------------------------------

struct LimitField {
    const char *label;
    const char *hint;
    // Both limits are themselves accepted.
    int minimum, maximum;
    const char *lowMessage;  // null: raised to the minimum without a message
    const char *highMessage;
    // Kept apart from the other title because row 3 spells the two differently.
    const char *highTitle;
    const char *title;
};

// Rows 1 and 2 and rows 3 and 4 are pairs of acceptable and unacceptable level. leaveLimit finds
// the partner by odd or even number, so these rows cannot be reordered or have one inserted among
// them.
const LimitField kLimits[8] = {
    {},
    {"Generally acceptable masking below this value, dBA",
     "Enter the dBA value above which masking levels in the open offices will be flagged as marginally acceptable.",
     44, 50, "Generally acceptable levels of masking for open offices are always greater than 43 dBA.",
     "Generally acceptable levels of masking for open offices are never higher than 50 dBA.", "Masking Level",
     "Masking Level"},
    {"Unacceptably high masking above this value, dBA",
     "Enter the dBA value above which masking levels in the open office will be flagged as generally "
     "unacceptable.",
     48, 54, "Generally unacceptable levels of masking for open offices are never lower than 48 dBA.",
     "Generally unacceptable levels of masking for open offices start at levels less than 54 dBA.",
     "Masking Level", "Masking Level"},
    {"Generally acceptable masking below this value, dBA",
     "Enter the dBA value above which masking levels in the closed office will be flagged as marginally "
     "acceptable.",
     40, 46, "Generally acceptable levels of masking for closed offices are always greater than 39 dBA.",
     "Generally acceptable levels of masking for closed offices start at levels less than 47 dBA.",
     "Masking level", "Masking Level"},
    {"Unacceptably high masking above this value, dBA",
     "Enter the dBA value above which masking levels in the closed office will be flagged as generally "
     "unacceptable.",
     45, 48, "Generally unacceptable levels of masking for closed offices are never lower than 45 dBA.",
     "Generally unacceptable levels of masking for closed offices start at levels less than 49 dBA.",
     "Masking Level", "Masking Level"},
    {"Privacy Index to define Radius of Distraction",
     "Enter the value of Privacy Index that will define the limit of the Radius of distraction. Higher values "
     "make the radius larger.",
     60, 95, "At PI values less than 60, there is no acoustical privacy.",
     "PI values greater than 95 are not necessary.", "Data Recommendation", "Data Recommendation"},
    {"CAC degradation by installation, dB",
     "Enter the amount in dB the published ceiling CAC is reduced by field installation.", 0, 15, nullptr,
     "Degradation of CAC by more than 15 dB is unrealistic.", "Data Recommendation", "Data Recommendation"},
    {"STC degradation by installation, dB",
     "Enter the amount in dB the published wall STC is reduced by field installation.", 0, 15, nullptr,
     "Degradation of STC by more than 15 dB is unrealistic.", "Data Recommendation", "Data Recommendation"},
};

// What is said when a masking level comes within 3 dB of its partner.
const char *const kLevelGaps[5] = {
    nullptr,
    "The generally acceptable level of masking for open offices must be at least 3 dB lower than the unacceptably "
    "high value.",
    "The generally unacceptable level of masking for open offices must be at least 3 dB higher than the generally "
    "acceptable level.",
    "The generally acceptable level of masking for closed offices must be at least 3 dB lower than the unacceptably "
    "high value.",
    "The generally unacceptable level of masking for closed offices must be at least 3 dB higher than the generally "
    "acceptable level.",
};

// The numbers follow the rows of kLimits. The reference is used to store a field and also to read
// its partner.
Integer &limitMember(DefaultFactors &f, int field) {
    switch (field) {
    case 1: return f.OpenAcceptableLevel;
    case 2: return f.OpenUnacceptableLevel;
    case 3: return f.ClosedAcceptableLevel;
    case 4: return f.ClosedUnacceptableLevel;
    case 5: return f.DistractionPI;
    case 6: return f.CACDegradation;
    case 7: return f.STCDegradation;
    }
    raise(FaultCode::SubscriptRange);
}

void leaveLimit(int field, double number, DefaultFactors &f, FieldLeave &out) {
    const LimitField &l = kLimits[field];
    const auto say = [&](const std::string &text, const char *title) { out.messages.push_back({text, title}); };
    // Rounded to a whole number (halves to even) before the limits.
    double v = std::nearbyint(toFieldSingle(number));
    if (v < l.minimum) {
        if (l.lowMessage) say(l.lowMessage, l.title);
        v = l.minimum;
    } else if (v > l.maximum) {
        say(l.highMessage, l.highTitle);
        v = l.maximum;
    }
    // The acceptable masking levels (fields 1 and 3) stay at least 3 dB below the unacceptable
    // ones (2 and 4) once those are set.
    if (field >= 1 && field <= 4) {
        const bool acceptable = field % 2 == 1;
        // Field 1 looks at 2 and field 2 at 1; likewise 3 and 4.
        const Integer other = limitMember(f, acceptable ? field + 1 : field - 1);
        // Only the field being left is moved, never its partner. With 50 held in field 2, an entry
        // of 50 in field 1 is above 47 and becomes 47. This rule comes after the range and has the
        // last word: with 46 held in field 3, an entry of 48 in field 4 becomes 49.
        if (other > 0 && (acceptable ? v > other - 3 : v < other + 3)) {
            say(kLevelGaps[field], l.title);
            v = acceptable ? other - 3 : other + 3;
        }
    }
    limitMember(f, field) = toInteger(v);
    out.stored = true;
}

// ---- costs -------------------------------------------------------------------------------

struct CostField {
    const char *label;
    const char *hint;
    float minimum;      // below it the value becomes the minimum
    float maximum;      // 0: no maximum
    // Not necessarily the maximum: a multiplier of 5 is kept, but 6 becomes 3. For the panel
    // prices both numbers are 40.
    float aboveMaximum; // the value a number above the maximum becomes
};

// Row numbers match the Cost cases of costMember. The table has no messages because leaveCost
// corrects without one.
const CostField kCosts[7] = {
    {},
    {"Regional multiplier on wall installation", "Enter the value to multiply database wall costs by for your area.",
     0.5f, 5, 3},
    {"Regional multiplier on ceiling installation",
     "Enter the value to multiply database ceiling costs by for your area.", 0.5f, 5, 3},
    {"Cost to increase carpet  NRC by 0.1: $/SqFt of floor ",
     "Enter the approximate cost per square foot of floor area to add 0.1 to the carpet NRC.", 0.1f, 0, 0},
    {"Cost to add acoustical panels to exterior walls: $/SqFt of panel",
     "Enter the approximate cost per square foot of wall area for acoustical wall panels.", 1, 40, 40},
    {"Cost to add clear panels over furniture panels: $/SqFt of panel",
     "Enter the approximate cost per square foot of panel area to add clear panels above furniture panels.", 1, 40,
     40},
    {"Cost to increase wall STC by 1 point: $/SqFt of wall",
     "Enter the approximate cost per square foot of wall to add 1 STC point to the wall.", 0.1f, 0, 0},
};

// Rows 4 to 7 are the four height classes of one price, stored through PanelWidthPrice.
const CostField kFurniture[8] = {
    {},
    {"Cost to increase panel NRC by 0.1: $/SqFt of panel",
     "Enter the approximate cost per square foot of panel to increase NRC by 0.1.", 0.1f, 0, 0},
    {"Cost to increase panel STC by 1 point: $/SqFt of panel",
     "Enter the approximate cost per square foot of panel to increase the 1 STC by 1.", 0.1f, 0, 0},
    {"Cost to add 6 inches to panel height: $/Lineal Ft of panel",
     "Enter the approximate cost per lineal foot of panel to increase the panel height six inches.", 1, 0, 0},
    {"Panels less than 48 inches high: $",
     "Enter the approximate cost to increase free panel width by 6 inches.  Panels less 48 inches high.", 1, 0, 0},
    {"Panels 48 to 60 inches high: $ ",
     "Enter the approximate cost to increase free panel width by 6 inches.  Panels less 60 inches high.", 1, 0, 0},
    {"Panels 61 to 72 inches high: $",
     "Enter the approximate cost to increase free panel width by 6 inches.  Panels less 72 inches high.", 1, 0, 0},
    {"Panels higher than 72 inches: $",
     "Enter the approximate cost to increase free panel width by 6 inches.  Panels more than 72 inches high.", 1, 0,
     0},
};

// A group other than Cost is looked up as Furniture, so callers must pass one of these two. An
// unknown number leaves either switch and reaches the raise at the end.
Single &costMember(DefaultFactors &f, FactorGroup group, int field) {
    if (group == FactorGroup::Cost) {
        switch (field) {
        case 1: return f.WallMultiplier;
        case 2: return f.CeilingMultiplier;
        case 3: return f.CarpetNRCPrice;
        case 4: return f.WallPanelPrice;
        case 5: return f.ClearPanelPrice;
        case 6: return f.WallSTCPrice;
        }
    } else {
        switch (field) {
        case 1: return f.PanelNRCPrice;
        case 2: return f.PanelSTCPrice;
        case 3: return f.PanelHeightPrice;
        // Fields 4 to 7 become classes 1 to 4.
        case 4: case 5: case 6: case 7: return f.PanelWidthPrice(field - 3);
        }
    }
    raise(FaultCode::SubscriptRange);
}

// A correction gives no message; the user sees it only in the text that leaveFactorField returns.
void leaveCost(FactorGroup group, int field, double number, DefaultFactors &f, FieldLeave &out) {
    const CostField &c = group == FactorGroup::Cost ? kCosts[field] : kFurniture[field];
    // Rounding comes before the limits, so a multiplier of 0.496 becomes 0.50 and passes the
    // minimum of 0.5.
    double v = roundHalfEven(toFieldSingle(number), 2);
    if (v < c.minimum) v = c.minimum;
    else if (c.maximum > 0 && v > c.maximum) v = c.aboveMaximum;
    // The limits are floats, and 0.1f widened to double is slightly more than 0.1. Rounding again
    // removes that tail when a limit has replaced the entry.
    costMember(f, group, field) = toSingle(roundHalfEven(v, 2));
    out.stored = true;
}

// The field's written hint, then how this system finds the device of a port number (as the
// serial port does when it opens one).
const char *const kPortHint =
    "Enter the communications port number(x in COMx). To find, Minimize program and in Windows do "
    "Start/Settings/Control Panel/System/Device Manager/Ports.\n"
    "On Linux, port x opens the link COMx in the program folder when there is one, else "
    "/dev/ttyUSB(x-1) when present, else /dev/ttyS(x-1).";

// Refuses with a note instead of a Fault, and touches f only after the number has been accepted.
void leavePort(double number, DefaultFactors &f, FieldLeave &out) {
    const double n = std::isfinite(number) ? std::nearbyint(number) : number;
    // 0 names no port; a number beyond the member's range cannot be one either.
    if (!(n >= 1 && n <= 32767)) {
        out.note = "Please enter a Port Number in the box.";
        return;
    }
    const Integer port = toInteger(n);
    // A port above 8 only gets a note and is still stored. Up to 8 the note is empty.
    out.note = port <= 8 ? std::string()
                         : "A Port Number of " + std::to_string(port) + "may be incorrect. Please check.";
    f.PortNumber = port;
    out.stored = true;
    // The rounded number replaces the typed text, so "3.4" comes back as "3".
    out.shown = std::to_string(port);
}

// Must run before a table is read: row 0 holds null pointers, which cannot be made into a
// std::string, and a number past the end would read outside the array.
void checkIndex(FactorGroup group, int index) {
    if (index < 1 || index > factorGroupSize(group)) raise(FaultCode::SubscriptRange);
}

}  // namespace

// Each size is the number of filled table rows, one less than the array length. Adding a field
// means changing the table, the member switch and this number together. An unknown group gives 0,
// so checkIndex then refuses every index.
int factorGroupSize(FactorGroup group) {
    switch (group) {
    case FactorGroup::Geometry: return 13;
    case FactorGroup::Limits: return 7;
    case FactorGroup::Cost: return 6;
    case FactorGroup::Furniture: return 7;
    case FactorGroup::Port: return 1;
    }
    return 0;
}

std::string factorFieldLabel(FactorGroup group, int index) {
    checkIndex(group, index);
    switch (group) {
    case FactorGroup::Geometry: return kGeometry[index].label;
    case FactorGroup::Limits: return kLimits[index].label;
    case FactorGroup::Cost: return kCosts[index].label;
    case FactorGroup::Furniture: return kFurniture[index].label;
    case FactorGroup::Port: return "Port Number";
    }
    return {};
}

std::string factorFieldHint(FactorGroup group, int index) {
    checkIndex(group, index);
    switch (group) {
    case FactorGroup::Geometry: return kGeometry[index].hint;
    case FactorGroup::Limits: return kLimits[index].hint;
    case FactorGroup::Cost: return kCosts[index].hint;
    case FactorGroup::Furniture: return kFurniture[index].hint;
    case FactorGroup::Port: return kPortHint;
    }
    return {};
}

// Gives the text of the member as held: whole feet or inches, whole limits, and costs with two
// decimals, such as "0.50".
std::string factorFieldText(FactorGroup group, int index, const DefaultFactors &f) {
    checkIndex(group, index);
    DefaultFactors &m = const_cast<DefaultFactors &>(f);  // members are only read
    switch (group) {
    case FactorGroup::Geometry: return geometryText(f, index);
    case FactorGroup::Limits: return std::to_string(limitMember(m, index));
    case FactorGroup::Cost:
    case FactorGroup::Furniture: return formatNumber(costMember(m, group, index), "0.00");
    case FactorGroup::Port: return std::to_string(f.PortNumber);
    }
    return {};
}

// All or nothing for the factors: f receives the corrected value or stays as it was. TalkerLength
// matters only for the door distance in the Geometry group.
FieldLeave leaveFactorField(FactorGroup group, int index, const std::string &text, DefaultFactors &f,
                            Integer TalkerLength) {
    checkIndex(group, index);
    FieldLeave out;
    const double number = leadingNumber(text);
    if (group == FactorGroup::Port) {
        leavePort(number, f, out);
        // A refused port leaves the typed text in the box to be corrected, unlike the other
        // groups, which go back to the held value.
        if (!out.stored) out.shown = text;
        return out;
    }
    // The group functions work on this copy, so a Fault at any step leaves f untouched.
    DefaultFactors changed = f;
    try {
        switch (group) {
        case FactorGroup::Geometry: leaveGeometry(index, number, changed, TalkerLength, out); break;
        case FactorGroup::Limits: leaveLimit(index, number, changed, out); break;
        default: leaveCost(group, index, number, changed, out); break;
        }
    } catch (const Fault &) {
        // Too large for the member: refused, the field shows what is held.
        out.stored = false;
        // Read from f, not from the copy, so the box returns to the value still in force.
        out.shown = factorFieldText(group, index, f);
        return out;
    }
    f = changed;
    // Built from the stored member, so corrections and rounding show at once in the box.
    out.shown = factorFieldText(group, index, f);
    return out;
}

// The texts come through the callback, so the check sees what is in the boxes now, not what is
// stored. No value returned means that nothing is missing and no question is needed.
std::optional<std::string> missingDataQuestion(
    const std::function<std::string(FactorGroup group, int index)> &textOf) {
    static const std::pair<FactorGroup, const char *> kTabs[] = {
        {FactorGroup::Geometry, " the Geometry Defaults Tab,"},
        {FactorGroup::Limits, " the Limits Tab,"},
        {FactorGroup::Cost, " the Cost Factors Tab,"},
        {FactorGroup::Furniture, " the Furniture Tab,"},
    };
    std::string tab;
    bool missing = false;
    for (const auto &[group, text] : kTabs) {
        for (int i = 1; i <= factorGroupSize(group); ++i) {
            // Exactly empty: a text of blanks counts as filled.
            if (textOf(group, i).empty()) {
                tab = text;  // the last group marked names the tab
                missing = true;
                // Ends the search in this group only; the later groups are still examined. With
                // gaps in Geometry and Cost, the question names the Cost Factors tab.
                break;
            }
        }
    }
    if (textOf(FactorGroup::Port, 1).empty()) missing = true;
    if (!missing) return std::nullopt;
    return "Data are missing in " + tab + ". Save data anyway?";
}

// Each entry carries its own number because unused slots are left out. If slot 2 is "Empty", the
// second entry is spectrum 3, so a list row must not be taken for a spectrum number.
std::vector<QuickSpectrumEntry> quickSpectrumEntries(const MaskingSpectra &spectra) {
    std::vector<QuickSpectrumEntry> entries;
    for (int k = 1; k <= 20; ++k)
        if (spectra.SpecName(k) != "Empty") entries.push_back({k, spectra.SpecName(k)});
    return entries;
}

bool chooseQuickSpectrum(DefaultFactors &f, const MaskingSpectra &spectra, int number) {
    // The range is tested first, so SpecName is not called with a number outside 1 to 20. On
    // false, f is unchanged.
    if (number < 1 || number > 20 || spectra.SpecName(number) == "Empty") return false;
    f.QuickSpectrumChoice = static_cast<Integer>(number);
    // Copies the 18 levels from 22 to 39 into the factors. A later change to the spectrum does not
    // reach them until it is chosen again.
    for (int b = 22; b <= 39; ++b) f.QuickSpectrum(b) = spectra.SpecLevel(number)(b);
    return true;
}

void repairQuickChoices(DefaultFactors &f, const MaskingSpectra &spectra) {
    // A number outside 1 to 20, such as 0, falls back to spectrum 2.
    if (f.QuickSpectrumChoice < 1 || f.QuickSpectrumChoice > 20) f.QuickSpectrumChoice = 2;
    // Copies the levels again even when the number was valid, so they follow the present spectra.
    // If that slot is "Empty", the call changes nothing and the number and old levels remain.
    chooseQuickSpectrum(f, spectra, f.QuickSpectrumChoice);
    if (f.QuickGoalKind < 1 || f.QuickGoalKind > 2) f.QuickGoalKind = 1;
}

std::string quickAnalysisNote() {
    return "Quick Analysis in the Office Design module will provide PI and masking dBA for the current design."
           "  You may choose only a fixed shape spectrum for the masking"
           " and equalize to a choice of Privacy Index or masking level."
           "  The PI goal will be Confidential for closed offices and Normal for"
           " open offices.  The masking goal will be that set in the Limits Section"
           " for Generally Acceptable Limits.  You will be able to revise the design"
           " and compare results for up to 20 revisions.  Further details will be"
           " available only in later modules";
}

// May change its argument: a scale of 0 counts as not set and becomes 0.75 in the caller's
// variable, which then gives option 2.
int printSizeOption(Single &PrintScale) {
    if (PrintScale == 0.0f) PrintScale = 0.75f;
    // Exact comparison works because 1, 0.75 and 0.5 have exact binary forms. Another scale, such
    // as 0.6, is left as it is and gives 0.
    if (PrintScale == 1.0f) return 1;
    if (PrintScale == 0.75f) return 2;
    if (PrintScale == 0.5f) return 3;
    return 0;
}

// The reverse of printSizeOption for options 1 to 3. Its answer 0 has no scale and raises a Fault
// here, so test for it first.
Single printScaleOf(int option) {
    switch (option) {
    case 1: return 1.0f;
    case 2: return 0.75f;
    case 3: return 0.5f;
    }
    raise(FaultCode::SubscriptRange);
}

}  // namespace calyx
