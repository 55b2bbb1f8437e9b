#pragma once
// The masking-spectra editor without a screen: the working copy of the background and the 20
// fixed masking spectra, what choosing, typing, shifting, deleting and renaming do to it, the
// one-octave entry, the checks before the copy goes back into the table, and the printed table.

#include <optional>
#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/SpectrumFiles.h"

namespace calyx {

class Messages;
class Printer;

// The A-weighted read-out for a spectrum: its level in whole dB followed by " dBA" ("47 dBA").
std::string dbaReadout(const Constants &c, const BandSpectrum &levels);

// A spectrum name as typed, made safe: no double quote and no control character, then its
// first 25 characters (blanks kept).
std::string spectrumNameFromTyped(const std::string &typed);

// The neutral contour: 49 dB at 160 Hz falling 5 dB per octave, one decimal, bands 22..39.
BandSpectrum NeutralContour();

// ---- one-octave entry ----------------------------------------------------------------------

// The typed octave levels at bands 21 (125 Hz), 24, 27, 30, 33, 36 and 39 (8000 Hz); the other
// bands stay 0, and 0 at 21 or 39 means that band was not entered.
using OctaveBoxLevels = IndexedArray<Single, 21, 39>;

// The band of one-octave box 1..7.
inline int octaveBoxBand(int box) { return 21 + 3 * (box - 1); }

// What leaving one-octave box 1..7 gives: the box text afterwards (nullopt: as typed) and the
// note (nullopt: unchanged). The octave level changes only for an accepted value.
struct OctaveLeave {
    std::optional<std::string> shown;
    std::optional<std::string> note;
};
OctaveLeave leaveOctaveBox(int box, const std::string &text, OctaveBoxLevels &octave);

// Converts the octave levels into one-third-octave levels of bands 22..39 (the octave levels
// are changed on the way, as they always were).
void ConvertOctaves(OctaveBoxLevels &octave, BandSpectrum &levels);

// ---- the working copy ----------------------------------------------------------------------

// What the window shows for the chosen spectrum after a step.
struct MaskView {
    IndexedArray<std::string, 22, 39> boxes;  // the level boxes' texts
    std::string readout;                      // the A-weighted read-out
    std::string name;                         // the name box
    bool octaveEnabled = false;               // "Enter Octave Band Spectrum"
    bool clearEnabled = false;                // "Delete Chosen Spectrum"
    std::string note;
};

class MaskSpectraModel {
public:
    // The window's Load: the working copy filled from the table.
    MaskSpectraModel(const Constants &constants, const MaskingSpectra &table);

    IndexedArray<std::string, 0, 20> TempSpecName;
    BandSpectrum TempSpecBackground;
    IndexedArray<BandSpectrum, 1, 20> TempSpecLevel;
    Integer SpecChoice = 0;

    // The chosen spectrum's levels (the background for 0).
    BandSpectrum &levels(int choice);
    const BandSpectrum &levels(int choice) const;

    // Choosing spectrum k: what the window shows for it.
    MaskView choose(int k);
    // What the window shows at opening: the background.
    MaskView opening();

    // Leaving the level box of band b of the chosen spectrum. Returns the box's text afterwards
    // (nullopt: as typed); readout and note are nullopt when unchanged.
    struct LevelLeave {
        std::optional<std::string> shown;
        std::optional<std::string> readout;
        std::optional<std::string> note;
    };
    LevelLeave leaveLevel(int band, const std::string &text);

    // "+ 1 dB" (d = 1) and "- 1 dB" (d = -1) on the chosen spectrum; nullopt boxes when nothing
    // changed. The read-out is always given.
    struct Shift {
        bool changed = false;
        IndexedArray<std::string, 22, 39> boxes;
        std::string readout;
    };
    Shift shift(int d);

    // "Delete Chosen Spectrum" on masking spectrum SpecChoice.
    MaskView clear();

    // Leaving the name box: the chosen spectrum's name as it is stored (and shown on its button).
    std::string leaveName(const std::string &typed);

    // The one-octave entry's Exit: converts into masking spectrum SpecChoice. False (nothing
    // converted) when the background is chosen.
    bool octaveExit(OctaveBoxLevels &octave);

    // The checks of Done in their order, with their messages and questions. nullopt: every
    // check passed and the copy may go back into the table; else the spectrum and band to show.
    struct Stop {
        int spectrum = 0;
        int band = 22;
    };
    std::optional<Stop> checkForDone(Messages &messages);
    // The working copy into the table.
    void commit(MaskingSpectra &table) const;

    // The read-out for the chosen spectrum, empty when its 160 Hz level is not above 0.
    std::string readoutIfSet(int choice) const;
    std::string boxText(int choice, int band) const;

private:
    const Constants &c_;
};

// ---- the printed table ---------------------------------------------------------------------

// Prints every spectrum of the working copy that is not "Empty": the company and the title on
// each page, then per spectrum its name, the band frequencies and its levels. A page is
// started at spectrum 16 and whenever the next block would pass the printable height.
void PrintMaskingTable(Printer &printer, const Constants &c, const std::string &company,
                       const MaskSpectraModel &copy);

}  // namespace calyx
