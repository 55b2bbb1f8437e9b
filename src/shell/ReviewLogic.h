#pragma once
// What the review of saved designs computes, apart from its window: the listings it keeps of
// each loaded design, the grid's texts and colours, the moving up of listings on a deletion,
// the details of a listing, the graphs' grid lines, curves, axis labels and read-outs, and
// the small office plan. Plain C++ so that tests call it without a screen.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/Formats.h"
#include "officedraw/BandGraph.h"

namespace calyx {

struct Program;
struct DefaultFactors;

// The review's copy of one loaded design. Fields that copy a design member bear its name.
struct ReviewListing {
    std::string ListingFileName;
    std::string ListingCompany;
    std::string ListingProject;
    Integer OfficeType = 0;
    Integer CeilingCAC = 0, PanelSTC = 0, WallSTC = 0;
    Integer SuspendedHeight = 0, StructuralHeight = 0;
    Integer TalkerLength = 0, ListenerLength = 0, TalkerWidth = 0;
    Integer SeparatingPanelHeight = 0;
    Integer TalkerX = 0, TalkerY = 0, TalkerHeight = 0;
    Integer ListenerX = 0, ListenerY = 0, ListenerHeight = 0;
    Integer LeftGapWidth = 0;
    Integer TalkerFacing = 0, ListenerFacing = 0;
    Integer ListingMaskingLevel = 0;
    Integer ListingBackgroundRadius = 0;
    Integer ListingMaskingRadius = 0;
    Integer PrivacyIndex = 0;
    Integer CriticalPath = 0;
    Integer BoundingWalls = 0, HallWall = 0, HallWallPosition = 0;
    Integer TalkerLeftKind = 0, TalkerRearKind = 0, TalkerRightKind = 0, SeparatingKind = 0,
            ListenerLeftKind = 0, ListenerRearKind = 0, ListenerRightKind = 0;
    Integer TalkerDoor = 0, ListenerDoor = 0, TalkerDoorDistance = 0, ListenerDoorDistance = 0;
    Integer MeasNIC = 0, MeasSpeechLoss = 0;
    bool LightFixture = false, Grilles = false, SuspendedCeiling = false, ListenerOpen = false,
         TalkerOpen = false;
    Single ClosedArea = 0, OpenArea = 0;
    Single CeilingNRC = 0, PanelNRC = 0, CarpetNRC = 0;
    Single DesignCost = 0;
    std::string CeilingMaker, CeilingProduct, PanelMaker, PanelProduct, WallMaker, WallProduct;
    BandLoss ModelAttenuation, ModelBackground, ModelMasking, MeasMasking, MeasAttenuation;

    bool operator==(const ReviewListing &) const = default;
};

namespace shell {
// Where the plan puts the two offices (inches).
struct PlanOrigins {
    Long TalkerRearX = 0, TalkerOriginX = 0, ListenerOriginX = 0;
    Long TalkerOriginY = 0, ListenerOriginY = 0;
    Long TalkerRearExtension = 0, ListenerRearExtension = 0;

    bool operator==(const PlanOrigins &) const = default;
};
}  // namespace shell

constexpr int kMaxListings = 10;

// The review window's state, alive as long as the window.
struct ReviewState {
    IndexedArray<ReviewListing, 1, kMaxListings> Listings;
    Integer ListingCount = 0;
    Long CurrentListing = 0;
    std::string LoadedFileName;
    std::string TalkerFacePicture, ListenerFacePicture;  // full paths, empty until chosen
    shell::PlanOrigins Origins;
};

// Copies the design record into a listing. The whole-inch positions and heights become 16-bit
// values; one out of that range raises "Overflow".
void StoreListing(const DesignRecord &d, const std::string &fileName, ReviewListing &listing);

// The six texts of grid row n: index, file name without its extension, office type, the
// speech-weighted attenuation, masking level and privacy index as whole numbers.
std::array<std::string, 6> listingRowTexts(const Constants &c, const ReviewListing &listing, int n);
// The text colour that classes a masking level against the open- or closed-office limits.
Rgb maskingLevelColor(const ReviewListing &listing, const DefaultFactors &defaults, const Palette &palette);
// The text colour that classes a privacy index.
Rgb privacyIndexColor(Integer privacyIndex, const Palette &palette);

// Whether a design file is open when the review starts: the design has a title. Loading a
// file into the review then first asks to close it. Work without a title (client data typed
// in, an unsaved model) is no open file: a load only offers it for saving when it changed.
bool designIsOpen(const DesignRecord &d);

// The note shown for a design file's client header (the first nine items of the file).
// Raises the file's read fault ("Input past end of file", ...).
std::string previewNote(const std::string &fileContent);

// Removes listing R (1..ListingCount); later listings move up one. What the grid and the
// graphs must do follows from the outcome.
enum class DeleteOutcome {
    EmptiedOnlyListing,  // R was the only listing: row 1 emptied, graphs erased
    RemovedLast,         // R was the last of several: last row removed, R-1 drawn
    MovedUp,             // a listing before the last: rows rewritten, nothing redrawn
};
DeleteOutcome deleteListing(ReviewState &state, Long R);

// A length in whole inches as feet and inches: kind A writes no digit for zero feet
// (" Ft. 6 In."), kind B writes it ("0 Ft. 6 In.").
enum class FeetKind { A, B };
std::string feetAndInches(long inches, FeetKind kind);

// A number rounded to a whole number with halves away from zero, as text.
std::string wholeAwayFromZero(double value);
// A single rounded to two decimals (halves to even), written with two decimals.
std::string twoDecimals(float value);

// Facing texts and picture file names by facing 1..8; nullopt outside.
struct Facing {
    std::string text;
    std::string picture;
};
std::optional<Facing> talkerFacing(int facing);
std::optional<Facing> listenerFacing(int facing);

// Everything the details view shows of a listing.
struct ListingDetails {
    std::string DatClient, DatProject, DatWS, DatCrit;
    bool radiiVisible = false;
    std::string DatRB, DatRM;
    bool lightVisible = false, grilleVisible = false;
    std::string DatCMfr, DatCModel, DatCNRC, DatCSTC;
    std::string DatPMFr, DatPModel, DatPNRC, DatPSTC;
    std::string DatWMfr, DatWModel, DatWSTC;
    std::string DatFNRC;
    std::string DatClosed, DatOpen, DatCost;
    std::string DatTalkX, DatTalkY, DatTalkZ, DatFace;
    std::optional<std::string> talkerPicture;  // file name; nullopt keeps the previous one
    std::string DatListX, DatListY, DatListZ, DatLFace;
    std::optional<std::string> listenerPicture;
    std::string DatSuspended, DatStructural, DatTalkLeng, DatListLeng, DatWidth;
    std::string LabPanHt, DatPanHt;
    bool gapVisible = false;
    std::string DatGap;
    bool measButtonVisible = false;
    bool measFieldsEnabled = false;
    std::string DatSTC, DatAC;
    bool measNoteVisible = false;
    bool drawMeasured = false;
};
ListingDetails listingDetails(const Program &program, const ReviewListing &listing);

// ---- graphs ------------------------------------------------------------------------------

// The grid of a review graph from low (lower edge) to 60 dB (upper edge).
BandGrid reviewGraphGrid(int low, const Palette &palette);
// Where the review prints the numbers and "Frequency" around its graphs.
BandAxisLayout reviewAxisLayout();

// The top of the read-out box for a value: value + offset, kept within lower .. 60.
double readoutTop(float value, double offset, double lower);
// The caption: the value rounded to a whole number, halves to even.
std::string readoutCaption(float value);

// ---- office plan -------------------------------------------------------------------------

// Sets the origins from the office type and talker office length; other types keep them.
void GetListingPlanOrigins(const ReviewListing &listing, shell::PlanOrigins &origins);

struct PlanRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inches, two opposite corners
    Rgb color;
    bool operator==(const PlanRect &) const = default;
};
struct PlanDrawing {
    std::vector<PlanRect> rects;  // back to front
    // The top-left corners of the talker and listener icons, in plan units.
    long talkerLeft = 0, talkerTop = 0, listenerLeft = 0, listenerTop = 0;
};
// The plan of a listing, with the surface heights of the design record. iconWidth and
// iconHeight are the icons' sizes in plan units.
PlanDrawing drawOfficePlan(const ReviewListing &listing, const DesignRecord &d, const Palette &palette,
                           shell::PlanOrigins &origins, double iconWidth, double iconHeight);

}  // namespace calyx
