#pragma once
// The model masking window "Tune the Masking System": the designer sets the voice, the
// background, the spectrum shape and the privacy goal; Tune designs the masking spectrum
// from the analysed attenuation and rates it; Done commits the design with its price.

#include <string>

#include "masking/MaskingModel.h"

namespace calyx::masking {

class TuneModel : public MaskingModel {
public:
    explicit TuneModel(Program &program);

    // Read-outs of the model window only.
    Readout DatSII, DatEPI, DatSPP, DatSL, DatNIC;
    bool PicWSVisible = true;
    std::string PicWSFile;  // "WSnn.bmp" of the program folder; empty for none

    void activate() override;
    bool unload() override;
    void ShowTuneFrames(bool show) override;
    void ClearRatings() override;
    void pickSpectrum() override;
    void compareSpectra() override;

    // The Tune button: announce the goal, design with progress, rate the design.
    void tuneCommand();
    // Rates m (the window's masking spectrum) into the level read-outs.
    void ShowLevelRatings(BandSpectrum &m);
    void ResetRatingColours();
    void ShowModel();

private:
    // The steps of the Tune button after the design: index, notes, list and ratings.
    void rateDesign();

public:

    // Places of the rating frames while the graph shows (twips). The level and loss frames
    // start right of the graph's last frequency (" 8000", which ends near 3870), so that no
    // frame line crosses the scale; they keep their left edges in line.
    static constexpr Box kFramRating{420, 3875, 3105, 2085};
    static constexpr Box kFramLoss{3880, 4320, 3495, 1275};
    static constexpr Box kFramLevel{3880, 2580, 3495, 1755};
    // Height of the voice frame and of the background and shape frames beside it: they end
    // above the graph's top level (" 60", printed from 50 twips above the graph's top).
    static constexpr double kTopFrameHeight = 1090;
    FrameState FramRating, FramLoss, FramLevel;
};

}  // namespace calyx::masking
