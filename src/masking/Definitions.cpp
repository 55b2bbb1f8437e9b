/*
 * Supplies the wording the masking windows explain themselves with: rating captions, their
 * definitions, the voice help, and the height a panel needs for a given text. Longer passages are
 * constants or joined from shared pieces, and RatingDefinition selects them by window side and
 * rating index. RatingCaption uses the same numbering, so an index has to keep its meaning in both
 * functions. The two sides number their ratings differently, so an index means nothing without its
 * side.
 */
#include "masking/Definitions.h"

#include "core/Formats.h"
#include "masking/TypedValue.h"

namespace calyx::masking {

namespace {

// The first part is wrapped in std::string because + cannot join two bare literals; adjacent
// literals without a + are merged by the compiler. The constants are built during static
// initialisation, so RatingDefinition must not be called from another source file's static
// initialiser, which may run earlier.
const std::string kInitialPI =
    std::string("The initial value of a metric that rates the speech privacy for an individual with the chosen "
                "design and background sound levels. It is calculated in accordance with ANSI and ASTM standards.") +
    "  In open offices the value shown is typically less than 60 because the background level is also low.";

const std::string kFinalPI =
    std::string("The final value of a metric that rates the speech privacy for an individual with the chosen "
                "design and sound masking. It is calculated in accordance with ANSI and ASTM standards.") +
    "  For speech confidentiality (Confidential Privacy), it should be 95 or above. This is very difficult to "
    "achieve in open offices." +
    "  For freedom from distracting sounds (Normal Privacy), it should be 80 or above. This can be achieved in "
    "open offices with good design and sound masking.";

// Common opening of the Room Criterion and Noise Criterion Balanced definitions. It ends without a
// blank, and each piece that can follow starts with two, so the pieces join in sequence without
// separators.
const std::string kRatingStandard =
    std::string("A metric that rates the acceptability of room sound. It is standardized in ANSI S12.2-1995.") +
    "  Values between 35N and 40N  are recommended for unmasked open offices.";

// The recommendation is the one piece that depends on the side: this one goes into the model
// window's texts, kMeasuredRecommendation into the measured window's.
const std::string kModelRecommendation =
    "  This is recommendation for background sound so applies to offices with masking..";
const std::string kMeasuredRecommendation =
    "  There is no recommendation for masked offices so this reting applies only for background levels.";

// kRumble serves both criteria, while the N and H sentences exist once per criterion: the RC pair
// goes with Room Criterion and the NCB pair with Noise Criterion Balanced, on both sides.
const std::string kRumble = "  R means the sound is perceived as having rumble. This is considered undesirable.";
const std::string kNeutralRC = "  N means the sound is perceived as neutral or normal. This is considered desirable.";
const std::string kNeutralNCB =
    "  N means the sound is perceived as neutral or normal. This is con sidered desirable.";
const std::string kHissRC = "  H means the sound is perceived as having hiss. This is consdered undesirable.";
const std::string kHissNCB = "  H means the sound is perceived as having hiss. This is considered undesirable.";

// Built on each call because the two limits come from the caller. Both are plain ints of the same
// type, so swapping them would compile and exchange the open and closed office figures.
std::string levelText(int open, int closed) {
    return "A metric that rates the sound level. It is frequency weighted in a way similar to the human ear.  "
           "Levels less than" +
           numberText(open) + " dBA are acceptable in open offices and levels less than " + numberText(closed) +
           " dBA are acceptable in closed offices.";
}

// Used by both sides, so an edit here changes the model window's rating 6 and the measured
// window's rating 5 together.
const std::string kNC40 =
    "NC40 is a metric that rates the acceptability of masking sound. It was initiated by the General Services "
    "Administration, but is not commonly used.  GSA recommends NC40=40 for open offices.";
const std::string kNR = "NR is a metric that rates the acceptability of room sound.  It is in common use internationally.";

}  // namespace

// The case numbers are the caption indexes of RatingCaption. The same number can mean different
// ratings: 3 is Estimated Privacy Index on the model side but Effective Speech Weighted Loss on
// the other. The two limits matter only for the A-weighted level and are ignored for every other
// rating.
std::optional<Definition> RatingDefinition(TuneSide side, int Index, int OpenAcceptable, int ClosedAcceptable) {
    if (side == TuneSide::Model) {
        switch (Index) {
        // The braces fill Definition in member order, caption first. Both members are strings, so
        // reordering them in the struct would silently swap heading and body.
        case 1: return Definition{"Initial Privacy Index", kInitialPI};
        case 2: return Definition{"Final Privacy Index", kFinalPI};
        case 3:
            return Definition{"Estimated Privacy Index",
                              std::string("A simplified metric for estimating the Privacy Index. It can be used "
                                          "effectively for open offices, but not for closed offices.  It is similar "
                                          "to the SPP") +
                                  "  rating, but is based on Articulation Index."};
        case 4:
            return Definition{"Speech Privacy Potential",
                              std::string("A simplified metric used by the General Services Administration,for "
                                          "setting a level of masking to achieve speech privacy in an open office.") +
                                  "  Values less than 60 imply satisfactory levels.  It is the sum of the NC40 "
                                  "rating and the NIC Prime rating."};
        case 5: return Definition{"A-Weighted Sound Level", levelText(OpenAcceptable, ClosedAcceptable)};
        case 6: return Definition{"Noise Criterion Forty", kNC40};
        case 7: return Definition{"Noise Rating", kNR};
        case 8:
            // The order is standard, recommendation, then the R, N and H sentences; the measured
            // side and the balanced criterion below follow the same order.
            return Definition{"Room Criterion", kRatingStandard + kModelRecommendation + kRumble + kNeutralRC + kHissRC};
        case 9:
            return Definition{"Noise Criterion Balanced",
                              kRatingStandard + kModelRecommendation + kRumble + kNeutralNCB + kHissNCB};
        case 10:
            return Definition{"Speech Weighted Loss",
                              std::string("A metric that rates the sound loss from talker to listener. It is "
                                          "frequency weighted in same way as people understand speech.") +
                                  "  It is an indication of how much speech is actually attenuated. For open "
                                  "offices, values greater than 20 are desired."};
        case 11:
            return Definition{"Effective Speech Weighted Loss",
                              std::string("A metric that adds the effect of sound masking and is to be compared "
                                          "with the Speech Intelligibility Weighted Loss.") +
                                  "  The difference indicates how much more sound loss would be required of the "
                                  "building if masking were not used." +
                                  "  It is frequency weighted in same way as people understand speech."};
        case 12:
            return Definition{"Noise Isolation Class Prime",
                              std::string("A metric similar to Noise Isolation Class that has been adapted by the "
                                          "General Services Adminstration to narrow the range") +
                                  "  of frequencies to the middle of the speech intelligibility range. "};
        // Indexes 0 and 13 end here although RatingCaption has model captions for them, so a
        // caller must test the result before using it.
        default: return std::nullopt;
        }
    }
    // Reached for any side other than Model, since every case of the switch above returns.
    switch (Index) {
    case 1: return Definition{"Initial Privacy Index", kInitialPI};
    case 2: return Definition{"Final Privacy Index", kFinalPI};
    case 3:
        return Definition{"Effective Speech Weighted Loss",
                          std::string("A metric that adds the effect of sound masking to that caused by the "
                                      "building structure.") +
                              "  If is frequency weighted in the same way as people understand speech."};
    // The A-weighted level is rating 4 here and rating 5 on the model side; both pass the limits
    // in the order open, closed.
    case 4: return Definition{"A-Weighted Sound Level", levelText(OpenAcceptable, ClosedAcceptable)};
    case 5: return Definition{"Noise Criterion Forty", kNC40};
    case 6: return Definition{"Noise Rating", kNR};
    case 7:
        return Definition{"Room Criterion", kRatingStandard + kMeasuredRecommendation + kRumble + kNeutralRC + kHissRC};
    case 8:
        return Definition{"Noise Criterion Balanced",
                          kRatingStandard + kMeasuredRecommendation + kRumble + kNeutralNCB + kHissNCB};
    // Index 0 lands here too, matching the empty caption RatingCaption gives for it on this side.
    default: return std::nullopt;
    }
}

Definition VoiceHelp() {
    return {"Vocal Effort",
            "Casual uses the speech spectra measured for open offices in a published field study of speech "
            "levels, and is lower than the others.  Normal uses the spectra published in ASTM E1130-02 and is a "
            "higher level.  Raised uses the spectra published in ASTM E1130-02 and is meant for situations of "
            "conflict resolution.  The female spectra are taken from the same field study as Casual."};
}

// The division is done on whole numbers before the cast, so a started block of 50 characters adds
// nothing: 49 characters give 780, 50 give 1060, and 120 give 780 + 2 * 280 = 1340. Casting first
// would make the height grow with every character.
double DefinitionPanelHeight(const std::string &text) {
    return 780.0 + 280.0 * static_cast<double>(text.size() / 50);
}

// Captions are looked up by position, so inserting one shifts all later indexes and the cases of
// RatingDefinition must move with them.
std::string RatingCaption(TuneSide side, int Index) {
    static const char *const model[] = {
        "Speech Intelligibilty Index", "Initial Privacy Index", "Final Privacy Index", "Estimated Privacy Index",
        "Speech Privacy Potential", "dBA", "NC40", "Noise Rating", "Room Criterion", "Noise Criterion Balanced",
        "Speech Weighted Loss", "Effective Speech Weighted Loss", "Noise Isolaton Class Prime", "Articulation Index"};
    // The empty first entry is a placeholder that lets the array be indexed directly by ratings
    // numbered from 1.
    static const char *const measured[] = {"",    "Initial Privacy Index", "Final Privacy Index",
                                           "Effective Speech Weighted Loss", "dBA", "NC40", "Noise Rating",
                                           "Room Criterion", "Noise Criterion Balanced"};
    // The bounds are written out by hand and must follow the array's length: 14 entries allow 0 to
    // 13. The test comes before the access, so a negative or too large index yields an empty
    // caption.
    if (side == TuneSide::Model) return Index >= 0 && Index <= 13 ? model[Index] : "";
    return Index >= 1 && Index <= 8 ? measured[Index] : "";
}

}  // namespace calyx::masking
