#pragma once
// The default-spectra editor without a screen: the working copies of the six default shapes,
// the words of each kind, the ratings, the band entries, the checks of Done, and the fits of a
// shape to a target rating.

#include <optional>
#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/SpectrumFiles.h"
#include "databases/SpectrumGraphs.h"

namespace calyx {

class Messages;

// The six kinds: 1 ceiling CAC, 2 panel STC, 3 wall STC (transmission loss in dB), 4 mineral
// tile, 5 fiberglass tile, 6 panel NRC (absorption coefficients).
struct ShapeKindText {
    const char *menuItem;    // GoCAC, ...
    const char *menuCaption;
    const char *caption;     // the window's caption
    const char *levelHeader; // LabLevel
    const char *missingName; // in the missing-data message
    const char *rating;      // LabRating
    const char *model;       // LabModel
    const char *firstSentence;
};
const ShapeKindText &shapeKind(int kind);
inline bool isLossKind(int kind) { return kind >= 1 && kind <= 3; }
const ShapeScale &shapeScale(int kind);
// Whether a band value or a target is accepted for the kind (ranges with their ends unless
// said: mineral tile and panel absorption below 1).
bool shapeValueAccepted(int kind, Single v);
// A band value as the kind's boxes show it ("#0" or "#0.00").
std::string shapeValueText(int kind, Single v);
// The note when a kind is shown.
std::string shapeKindNote(int kind);

// Band 21 of a transmission-loss shape: 2 x (band 22) - (band 23), whole dB, halves to even.
Single extrapolatedBand21(const BandSpectrum &shape);
// The rating of a transmission-loss shape over bands 21..36 (8 dB single, 32 dB sum).
Integer shapeRating(const BandSpectrum &shape);
// The reflection-loss read-outs of an absorption shape, 0.1 dB, plain text.
IndexedArray<std::string, 22, 39> reflectionLossTexts(const BandSpectrum &absorption);

// The model fits. Each fills result from source, shows "No change" when current equals the
// target, and otherwise moves every band in steps until the rating reaches the target. A pass
// that changes no band (every band at its floor) ends the fit, and so does the bound of 1000
// passes.
inline constexpr int kMaxFitPasses = 1000;
void FitShapeToSTC(Integer current, Integer target, const BandSpectrum &source, BandSpectrum &result,
                   Messages *messages);
void FitShapeToNRC(Single current, Single target, const BandSpectrum &source, BandSpectrum &result,
                   Messages *messages);

class ShapeEditorModel {
public:
    // The window's opening: the working copies from the table (bands 22..39).
    ShapeEditorModel(const Constants &constants, const DefaultShapes &table);

    Integer ShapeKind = 0;
    IndexedArray<BandSpectrum, 1, 6> Temp;  // the six working shapes, bands 21..39
    Integer CurrentSTC = 0;
    Single CurrentNRC = 0;
    Integer ModelSTC = 0;
    Single ModelNRC = 0;
    BandSpectrum ModelSTCShape, ModelNRCShape;

    BandSpectrum &working() { return Temp.at(ShapeKind); }

    // Showing a kind: sets it, band 21 and the rating or NRC (rounded), the model targets to 0.
    struct KindView {
        IndexedArray<std::string, 22, 39> boxes;
        std::string rating;                          // DatRating
        std::optional<IndexedArray<std::string, 22, 39>> reflection;  // absorption kinds only
        std::string note;
    };
    KindView show(int kind);

    // Leaving the band box of band b. nullopt: refused (the box is emptied and keeps the focus).
    struct BandLeave {
        std::optional<std::string> shown;  // rewritten text (absorption), nullopt keeps it
        std::string rating;
        std::optional<IndexedArray<std::string, 22, 39>> reflection;
    };
    std::optional<BandLeave> leaveBand(int band, const std::string &text);

    // Leaving the target box: false when refused (emptied, keeps the focus).
    bool leaveTarget(const std::string &text);

    // Calculate: the model shape of the kind shown, what the boxes show.
    struct ModelView {
        const BandSpectrum *shape = nullptr;
        IndexedArray<std::string, 22, 39> boxes;
        std::optional<IndexedArray<std::string, 22, 39>> reflection;
    };
    ModelView calculate(Messages *messages);
    // The frame's Done: the stored shape again.
    ModelView stored();

    // Done's check: the first band (22..39) and, within it, the first kind holding 0; the
    // message is shown. nullopt when no value is missing.
    struct Missing {
        int kind = 1;
        int band = 22;
    };
    std::optional<Missing> checkForDone(Messages &messages) const;
    // The working shapes back into the table (bands 22..39).
    void commit(DefaultShapes &table) const;

private:
    std::string ratingText() const;
    const Constants &c_;
};

}  // namespace calyx
