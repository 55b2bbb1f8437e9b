/*
 * Keeps working copies of six default spectra, rates the one on show and shifts it toward a target
 * rating; the caller's table changes only in commit. show must come first, because the other steps
 * index Temp by ShapeKind, which starts at 0, outside 1..6. leaveBand then edits the working copy
 * and refreshes the current rating, leaveTarget sets the target, and calculate builds a separate
 * model shape from the two. Kinds 1 to 3 carry an integer STC and an extrapolated band 21, the
 * others an NRC and reflection losses.
 */
#include "databases/ShapeEditorModel.h"

#include <cmath>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Ui.h"
#include "core/Formats.h"
#include "databases/FieldText.h"
#include "metrics/Contour.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

namespace {

// Indexed by kind, so slot 0 is a blank filler. The order must match the pointer arrays in the
// constructor and in commit, or a kind would show another kind's words.
const ShapeKindText kKinds[7] = {
    {},
    {"GoCAC", "Ceiling CAC", "Ceiling Two Room Sound Transmission Loss", "Ceiling Two Room Transmission Loss",
     "Ceiling Transmission Loss", "Ceiling Attenuation Class", "STC",
     "Enter a spectrum shape for two room sound transmission loss for cases where the spectrum is not available."},
    {"GoPanelSTC", "Panel STC", "Furniture Panel Sound Transmission Loss", "Panel Transmission Loss",
     "Panel Transmission Loss", "Sound Transmission Class", "STC",
     "Enter a spectrum shape for furniture panel sound transmission loss for cases where the spectrum is not "
     "available."},
    {"GoWallSTC", "Wall STC", "Default Wall Sound Transmission Loss Spectrum", "Wall Transmission Loss",
     "Wall Transmission Loss", "Sound Transmission Class", "STC",
     "Enter a spectrum shape for wall sound transmission loss for cases where the spectrum is not available."},
    {"GoMineralNRC", "Mineral Tile Ceiling NRC", "Default Ceiling Mineral Tile Sound Absorption Spectrum",
     "Mineral Tile Sound Absorption Coefficient\nEstimated Attenuation", "Mineral Tile Absorption",
     "Noise Reduction Coefficient", "NRC",
     "Enter a spectrum contour for ceiling mineral tile sound absorption coefficients to be used when spectrum "
     "data are not available."},
    {"GoFiberglassNRC", "FiberGlass Ceiling NRC", "Default Ceiling Fiberglass Tile Sound Absorption Spectrum",
     "Fiberglass Tile Sound Absorption\nEstimated Attenuation", "Fiberglass Tile Absorption",
     "Noise Reduction Coefficient", "NRC",
     "Enter a spectrum contour for ceiling fiberglass tile sound absorption coefficients to be used when spectrum "
     "data are not available."},
    {"GoPanelNRC", "Panel NRC", "Default Furniture Panel Sound Absorption Spectrum",
     "Panel Sound Absorption Coefficient\nEstimated Attenuation", "Panel Absorption", "Noise Reduction Coefficient",
     "NRC",
     "Enter a spectrum contour for furniture panel sound absorption coefficients to be used when spectrum data are "
     "not available."},
};

// Guards the table lookups. It also refuses 0, the value ShapeKind has before the first show.
void checkKind(int kind) {
    if (kind < 1 || kind > 6) raise(FaultCode::SubscriptRange);
}

// Two decimals with halves to even, so 0.625 gives 0.62. show and the NRC fit share it, which
// keeps their ratings comparable.
Single roundedNRC(const BandSpectrum &shape) { return toSingle(roundHalfEven(CalcNRC(shape), 2)); }

// A typed number as a Single; one too large for a Single reads as infinity and is refused.
Single typedValue(const std::string &text) {
    // Infinity fails every upper limit in shapeValueAccepted. Testing before the cast avoids
    // converting a double that a Single cannot hold.
    const double v = leadingNumber(text);
    return v > 3.4e38 ? INFINITY : static_cast<Single>(v);
}

BandSpectrum &shapeOf(IndexedArray<BandSpectrum, 1, 6> &temp, int kind) { return temp.at(kind); }

}  // namespace

const ShapeKindText &shapeKind(int kind) {
    checkKind(kind);
    return kKinds[kind];
}

// Makes no range check: a number outside 1..6 gets the absorption scale.
const ShapeScale &shapeScale(int kind) { return isLossKind(kind) ? kDecibelScale : kAbsorptionScale; }

bool shapeValueAccepted(int kind, Single v) {
    checkKind(kind);
    // Written as a negated comparison so that a NaN is refused along with the negatives. Zero
    // passes here, although checkForDone later counts it as missing.
    if (!(v >= 0.0f)) return false;
    switch (kind) {
    case 1:
    case 3: return v <= 70.0f;
    case 2: return v <= 60.0f;
    // The typed 1.2 has already become a Single, so it equals 1.2f and is accepted.
    case 5: return v <= 1.2f;
    default: return v < 1.0f;
    }
}

// Only the text is rounded. A stored 31.4 dB shows as 31, while the rating and the fit go on using
// 31.4.
std::string shapeValueText(int kind, Single v) { return formatNumber(v, isLossKind(kind) ? "#0" : "#0.00"); }

std::string shapeKindNote(int kind) {
    const char *end = kind == 1   ? " product CAC value."
                      : kind <= 3 ? " product STC value."
                                  : " product NRC value.  You may enter values greater than one; they will be "
                                    "corrected during analysis.";
    return std::string(shapeKind(kind).firstSentence) +
           " The actual level is not important. the spectrum level will be adjusted automatically to the" + end;
}

// With 20.25 and 24 in bands 22 and 23 the line gives 16.5, which rounds to 16. A steep start can
// go below zero: 10 and 24 give -4, and no floor is applied here.
Single extrapolatedBand21(const BandSpectrum &shape) {
    return static_cast<Single>(std::nearbyint(2.0 * shape(22) - shape(23)));
}

// Band 21 is part of the rating, so it has to be set again after a change to band 22 or 23 and
// before this call.
Integer shapeRating(const BandSpectrum &shape) { return CalcContourRating(21, 36, 8, 32, shape); }

IndexedArray<std::string, 22, 39> reflectionLossTexts(const BandSpectrum &absorption) {
    BandSpectrum loss;
    AbsorptionToLoss(absorption, loss);
    IndexedArray<std::string, 22, 39> texts;
    for (int b = 22; b <= 39; ++b) texts(b) = plainNumber(toSingle(roundHalfEven(loss(b), 1)));
    return texts;
}

// Moves bands 22 to 39 by 1 dB a pass, which keeps the form of the shape except where the floor of
// 0 flattens it. Going down it stops at the first rating at or below the target, going up at the
// first at or above it, so a rating that jumps past the target still ends the fit.
void FitShapeToSTC(Integer current, Integer target, const BandSpectrum &source, BandSpectrum &result,
                   Messages *messages) {
    // Copied ahead of the equality test, so the caller has a full shape to show even when no fit
    // is run.
    for (int b = 21; b <= 39; ++b) result(b) = source(b);
    if (current == target) {
        if (messages) messages->inform("The data shown are the same as the model STC.", "No change");
        return;
    }
    // The direction is settled once from the starting rating, so the passes cannot swing back and
    // forth around the target.
    const bool lower = current > target;
    for (int pass = 0; pass < kMaxFitPasses; ++pass) {
        bool changed = false;
        for (int b = 22; b <= 39; ++b) {
            Single v = result(b) + (lower ? -1.0f : 1.0f);
            if (lower && v < 0.0f) v = 0.0f;
            changed = changed || v != result(b);
            result(b) = v;
        }
        Single b21 = extrapolatedBand21(result) + (lower ? -1.0f : 1.0f);
        if (lower && b21 < 0.0f) b21 = 0.0f;
        result(21) = b21;
        const Integer rating = shapeRating(result);
        if (lower ? rating <= target : rating >= target) return;
        if (!changed) return;  // every band at its floor: the target cannot be reached
    }
}

// The absorption counterpart works in steps of 0.01 with a floor of 0.05. It has no upper limit,
// so a high target can carry bands above 1.
void FitShapeToNRC(Single current, Single target, const BandSpectrum &source, BandSpectrum &result,
                   Messages *messages) {
    for (int b = 22; b <= 39; ++b) result(b) = source(b);
    // The comparison is exact. After a band entry the current NRC is unrounded, so 0.704 against a
    // target of 0.70 counts as higher and the fit takes at least one step.
    if (current == target) {
        if (messages) messages->inform("The data shown are the same as the model NRC.", "No change");
        return;
    }
    const bool lower = current > target;
    for (int pass = 0; pass < kMaxFitPasses; ++pass) {
        bool changed = false;
        for (int b = 22; b <= 39; ++b) {
            // The step is added in double precision, the value kept as a Single.
            Single v = static_cast<Single>(static_cast<double>(result(b)) + (lower ? -0.01 : 0.01));
            // The floor also lifts a band that began beneath it: 0.03 less 0.01 is 0.02, which
            // becomes 0.05.
            if (lower && v < 0.05f) v = 0.05f;
            changed = changed || v != result(b);
            result(b) = v;
        }
        // Rounded to two places like the target, so the small drift of repeated 0.01 steps does
        // not upset the comparison.
        const Single nrc = roundedNRC(result);
        if (lower ? nrc <= target : nrc >= target) return;
        if (!changed) return;  // every band at 0.05: no lower NRC exists
    }
}

// Holds a reference to the constants, which must outlive the model. Band 21 is not copied from the
// table, because show derives it for the loss kinds.
ShapeEditorModel::ShapeEditorModel(const Constants &constants, const DefaultShapes &table) : c_(constants) {
    const BandSpectrum *shapes[7] = {nullptr,
                                     &table.CeilingCACShape,
                                     &table.PanelSTCShape,
                                     &table.WallSTCShape,
                                     &table.MineralNRCShape,
                                     &table.FiberglassNRCShape,
                                     &table.PanelNRCShape};
    for (int k = 1; k <= 6; ++k)
        for (int b = 22; b <= 39; ++b) Temp(k)(b) = (*shapes[k])(b);
}

// Always two decimals for an NRC, even while CurrentNRC holds the unrounded value that leaveBand
// leaves.
std::string ShapeEditorModel::ratingText() const {
    return isLossKind(ShapeKind) ? std::to_string(CurrentSTC) : formatNumber(CurrentNRC, "0.00");
}

ShapeEditorModel::KindView ShapeEditorModel::show(int kind) {
    // Checked before ShapeKind is assigned, so a bad number leaves the kind on show as it was.
    checkKind(kind);
    ShapeKind = static_cast<Integer>(kind);
    BandSpectrum &shape = shapeOf(Temp, kind);
    KindView v;
    for (int b = 22; b <= 39; ++b) v.boxes(b) = shapeValueText(kind, shape(b));
    v.note = shapeKindNote(kind);
    if (isLossKind(kind)) {
        shape(21) = extrapolatedBand21(shape);
        CurrentSTC = shapeRating(shape);
        // Clears a target typed for an earlier kind, so that it is not carried over to this one.
        ModelSTC = 0;
    } else {
        CurrentNRC = roundedNRC(shape);
        v.reflection = reflectionLossTexts(shape);
        ModelNRC = 0;
    }
    v.rating = ratingText();
    return v;
}

// The text is judged before anything is stored, so a refused entry leaves the shape and its rating
// unchanged. The band must lie in 22..39.
std::optional<ShapeEditorModel::BandLeave> ShapeEditorModel::leaveBand(int band, const std::string &text) {
    const Single v = typedValue(text);
    if (!shapeValueAccepted(ShapeKind, v)) return std::nullopt;
    BandSpectrum &shape = working();
    shape(band) = v;
    BandLeave out;
    if (isLossKind(ShapeKind)) {
        shape(21) = extrapolatedBand21(shape);
        CurrentSTC = shapeRating(shape);
    } else {
        // The box is rewritten to two decimals but the stored value keeps what was typed: 0.456
        // shows as 0.46 and is rated as 0.456. Loss kinds leave the typed text alone.
        out.shown = formatNumber(v, "0.00");
        CurrentNRC = CalcNRC(shape);  // not rounded after an entry
        out.reflection = reflectionLossTexts(shape);
    }
    out.rating = ratingText();
    return out;
}

// A target obeys the same limits as a band value of its kind. An NRC target is rounded after that
// test, so for kinds 4 and 6 an entry of 0.996 passes the limit and is kept as 1.00.
bool ShapeEditorModel::leaveTarget(const std::string &text) {
    const Single v = typedValue(text);
    if (!shapeValueAccepted(ShapeKind, v)) return false;
    if (isLossKind(ShapeKind)) ModelSTC = toInteger(v);
    else ModelNRC = toSingle(roundHalfEven(v, 2));
    return true;
}

// The working shape is only the source and stays as entered. The returned pointer refers to a
// member of this model, so it lasts as long as the model, and the next calculation of the same
// family overwrites what it points to. A target of 0, as show and stored leave it, is fitted like
// any other.
ShapeEditorModel::ModelView ShapeEditorModel::calculate(Messages *messages) {
    ModelView m;
    if (isLossKind(ShapeKind)) {
        FitShapeToSTC(CurrentSTC, ModelSTC, working(), ModelSTCShape, messages);
        m.shape = &ModelSTCShape;
    } else {
        FitShapeToNRC(CurrentNRC, ModelNRC, working(), ModelNRCShape, messages);
        m.shape = &ModelNRCShape;
        m.reflection = reflectionLossTexts(ModelNRCShape);
    }
    for (int b = 22; b <= 39; ++b) m.boxes(b) = shapeValueText(ShapeKind, (*m.shape)(b));
    return m;
}

ShapeEditorModel::ModelView ShapeEditorModel::stored() {
    ModelView m;
    // Points at the working copy itself, so later band entries show through it.
    m.shape = &working();
    if (isLossKind(ShapeKind)) {
        ModelSTC = 0;
    } else {
        ModelNRC = 0;
        m.reflection = reflectionLossTexts(working());
    }
    for (int b = 22; b <= 39; ++b) m.boxes(b) = shapeValueText(ShapeKind, working()(b));
    return m;
}

std::optional<ShapeEditorModel::Missing> ShapeEditorModel::checkForDone(Messages &messages) const {
    // Bands are the outer loop, so a zero at band 22 of kind 4 is reported before one at band 23
    // of kind 1. One message is shown per call.
    for (int b = 22; b <= 39; ++b) {
        for (int k = 1; k <= 6; ++k) {
            if (Temp(k)(b) != 0.0f) continue;
            messages.critical(std::string("Data are missing for ") + shapeKind(k).missingName + " at " +
                                  std::to_string(c_.BandFrequency(b)) + " Hz.  Please correct.",
                              "Data Error");
            return Missing{k, b};
        }
    }
    return std::nullopt;
}

// Writes back the working shapes, not a fitted model shape. It makes no check of its own, so
// checkForDone has to run first if zeros are to be kept out of the table.
void ShapeEditorModel::commit(DefaultShapes &table) const {
    BandSpectrum *shapes[7] = {nullptr,
                               &table.CeilingCACShape,
                               &table.PanelSTCShape,
                               &table.WallSTCShape,
                               &table.MineralNRCShape,
                               &table.FiberglassNRCShape,
                               &table.PanelNRCShape};
    for (int k = 1; k <= 6; ++k)
        for (int b = 22; b <= 39; ++b) (*shapes[k])(b) = Temp(k)(b);
}

}  // namespace calyx
