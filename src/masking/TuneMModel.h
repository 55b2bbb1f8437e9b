#pragma once
// The measured masking window "Set the Desired Masking System": designs the masking spectrum
// an installed office needs from the attenuation measured in it, shows each received test's
// privacy index on the privacy graph, and on Done commits the measured-side design and marks
// the office measurement as complete.

#include <string>

#include "masking/MaskingModel.h"

namespace calyx::masking {

class TuneMModel : public MaskingModel {
public:
    explicit TuneMModel(Program &program);

    // Window values of the measured design (the design record keeps none of them).
    std::string MeasRCRating, MeasNCBRating, MeasNC40Rating, MeasNRRating;
    Integer MeasEffectiveSpeechLoss = 0;

    FrameState FramRating;  // "Ratings"
    bool FramTuneEnabled = true, FramOpsEnabled = true;

    // The per-test privacy view.
    FrameState FramDetails;
    IndexedArray<ButtonState, 1, 10> CmdNr;
    IndexedArray<std::string, 1, 10> LabNr;
    Picture PicGraph{"PicGraph"};
    std::vector<PlacedText> GBaseTexts;  // printed on the picture around the graph
    ClassColorTable ClassColors;
    Rgb GraphGridColor;
    BandSpectrum TestAttenuation;
    TestMarker Marker;       // the selected test's marker
    bool MarkerShown = false;

    void activate() override;
    bool unload() override;
    void ShowTuneFrames(bool show) override;
    void ClearRatings() override;
    void pickSpectrum() override;
    void compareSpectra() override;

    void tuneCommand();
    void ShowLevelRatings(BandSpectrum &m);

    // "View Tests", a test button, "Close".
    void viewTests();
    void selectTest(int i);
    void closeTests();
    void MakeTestAttenuation(int t);
    void MakeScale2();
    void DrawPrivacyGrid();
    void MarkTestPrivacy(int t);

private:
    void rateDesign();
    bool printEnabledBeforeTests_ = false;
};

}  // namespace calyx::masking
