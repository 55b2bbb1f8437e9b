/*
 * Designs the masking spectrum for a modelled office, working on the temporary record in
 * program.temp until unload() commits it. activate() has to run first: it calls BackupDesign(),
 * supplies a missing voice, background and goal, and sets the window state. tuneCommand() runs
 * DoNewTune() and then rateDesign(), which hands the level ratings to ShowLevelRatings().
 * compareSpectra() repeats the tune for the comparison rows and uses the loudness that
 * ShowLevelRatings() leaves in the record.
 */
#include "masking/TuneModel.h"

#include <algorithm>

#include "core/BandUtils.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "core/Formats.h"
#include "core/Utilities.h"
#include "masking/TypedValue.h"
#include "masking/TuneRatings.h"
#include "metrics/OctaveBands.h"
#include "metrics/SII.h"
#include "metrics/Speech.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::masking {

// Sets the fixed places and captions. The three rating frames start hidden and are shown together
// with the graph by ShowTuneFrames().
TuneModel::TuneModel(Program &p) : MaskingModel(p, TuneSide::Model) {
    layout.PicTune = {480, 1200, 3312, 2112};
    layout.FramVocal.Height = kTopFrameHeight;
    FramRating.Caption = "Privacy Ratings";
    FramLoss.Caption = "Sound Attenuaton Ratings";
    FramLevel.Caption = "Level Ratings";
    FramRating.Place = kFramRating;
    FramLoss.Place = kFramLoss;
    FramLevel.Place = kFramLevel;
    FramRating.Visible = FramLoss.Visible = FramLevel.Visible = false;
}

// Prepares the window from the temporary record. FormActive stays false until the end, as a sign
// that the values set here are not user input.
void TuneModel::activate() {
    TempDesignRecord &t = program.temp;
    const Constants &c = program.constants;
    BackupDesign(program);
    FormActive = false;
    CancelExit = true;

    // Voice 0 means none has been chosen. The default has to be in place before the speech
    // spectrum and level are derived from it.
    if (t.TempModelVoice == 0) t.TempModelVoice = kMaleNormal;
    SetSpeechSpectrum(c, t.TempModelVoice, t.TempModelSpeech, t.TempModelSpeechLevel);
    selectVoiceOptions();

    for (int i = 1; i <= 3; ++i) LabBack(i).clear();
    // Kind 0 means no background has been chosen, so the stock bands are copied in. Bands that
    // belong to an earlier choice are kept.
    if (t.TempModelBackgroundKind == 0) {
        t.TempModelBackgroundKind = 1;
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
            t.TempModelBackground(b) = program.maskingSpectra.SpecBackground(b);
    }
    // Worked out from the bands at each activation and held as a whole number. It must precede the
    // goal labels, because goal 5 shows this level.
    t.TempModelBackgroundLevel = static_cast<Single>(
        toInteger(CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand, t.TempModelBackground)));
    TypicalLevel = toInteger(CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand,
                                     program.maskingSpectra.SpecBackground));
    OptBack = std::clamp<int>(t.TempModelBackgroundKind, 1, 3);
    LabBack(OptBack) = plainNumberText(toInteger(t.TempModelBackgroundLevel));

    for (int i = 1; i <= 5; ++i) LabTune(i).clear();
    // A goal from an earlier visit is kept. Without one, an open talker area gets goal 2 with an
    // AI of 0.2, and a closed one goal 1 with 0.05.
    if (t.TempModelPrivacyGoal == 0) {
        if (t.TempTalkerOpen) {
            t.TempModelPrivacyGoal = 2;
            t.TempModelAIGoal = 0.2f;
        } else {
            t.TempModelPrivacyGoal = 1;
            t.TempModelAIGoal = 0.05f;
        }
        t.TempModelLevelGoal = 0;
    }
    OptTune = t.TempModelPrivacyGoal;
    // Fills the label of the active goal; the other labels stay blank from the loop above. Goal 3
    // turns its AI into a privacy index, so 0.1 shows as 100 * (1 - 0.1) = 90, while goals 4 and 5
    // show a level in dBA.
    switch (t.TempModelPrivacyGoal) {
    case 1: LabTune(1) = "PI=95"; break;
    case 2: LabTune(2) = "PI=80"; break;
    case 3: LabTune(3) = plainNumberText(toInteger(100.0f * (1.0f - t.TempModelAIGoal))); break;
    case 4: LabTune(4) = plainNumberText(t.TempModelLevelGoal) + " dBA"; break;
    case 5: LabTune(5) = plainNumberText(toInteger(t.TempModelBackgroundLevel)) + " dBA"; break;
    default: break;
    }

    // A stored choice selects option 1 and shows the name of the spectrum; choice 0 selects option
    // 2 and hides the name.
    if (t.TempModelSpectrumChoice != 0) {
        ShapeOption = 1;
        LabFixedVisible = true;
        LabFixed = program.maskingSpectra.SpecName.at(t.TempModelSpectrumChoice);
    } else {
        ShapeOption = 2;
        LabFixedVisible = false;
    }
    OptSpec = ShapeOption;

    LabNote.clear();
    ListSpectrumEnabled = false;
    Caption = captionText("DESIGN SOUND MASKING SPECTRUM FOR ");
    FramSpec.Visible = false;
    FramSpec.Place = {2220, 60, FramSpec.Place.Width, FramSpec.Place.Height};
    fillSpectrumList();
    SetPreviewScale(PicSpectrum);
    SetTuneScale(PicTune);
    FramData.Visible = false;
    FramInfo.Visible = false;
    CmdDone.Enabled = false;
    CmdPrt.Enabled = false;
    CmdPrtAll.Enabled = false;
    CmdTuneAll.Enabled = false;
    CmdPrtScr.Enabled = true;
    ShowTuneFrames(false);
    ShowModel();
    FormActive = true;
}

// Returns whether the window may close. While CancelExit is set nothing is committed and
// confirmLeave() decides.
bool TuneModel::unload() {
    TempDesignRecord &t = program.temp;
    if (!CancelExit) {
        // Goal 5 takes the background itself as the target, so masking costs nothing; otherwise
        // the price depends on the total area. The sum below is rebuilt from its parts: area costs
        // of 40 and 30 count as 100, and the masking price is added to that.
        t.TempMaskingPrice = t.TempModelPrivacyGoal == 5
                                 ? 0.0f
                                 : program.databases.MaskingPrices(MaskingPriceEntry(program.design.TotalArea));
        // The design cost is the office's area cost (at least $100) plus the masking price,
        // however often the masking is committed.
        t.TempDesignCost = std::max(t.TempOpenAreaCost + t.TempClosedAreaCost, 100.0f) + t.TempMaskingPrice;
        program.design.ModelingStep = 4;
        RestoreDesign(program);
        return offerSave();
    }
    return confirmLeave();
}

// Switches the graph, its axis labels and the three rating frames as one group. Hiding clears the
// labels too, so none are left without their graph.
void TuneModel::ShowTuneFrames(bool show) {
    SurfaceTexts.clear();
    if (!show) {
        PicTuneVisible = false;
        FramRating.Visible = FramLoss.Visible = FramLevel.Visible = false;
        return;
    }
    const Box &g = layout.PicTune;
    SurfaceTexts = TuneAxisLabels(program.constants, g.Left, g.Top, g.Width, g.Height, widthOf("Frequency"));
    PicTuneVisible = true;
    FramRating.Place = kFramRating;
    FramLoss.Place = kFramLoss;
    FramLevel.Place = kFramLevel;
    FramRating.Visible = FramLoss.Visible = FramLevel.Visible = true;
}

// Blanks the captions before a new run. The numbers in the design record stay until the rating
// writes new ones.
void TuneModel::ClearRatings() {
    for (Readout *r : {&tune.DatPI1, &tune.DatPI2, &DatSPP, &DatESL, &DatSL, &DatEPI, &DatNIC, &tune.DatdBA,
                       &DatNC40, &DatRC, &DatNCB})
        r->Caption.clear();
}

// Clearing a caption leaves its colours alone, so tuneCommand() resets these three separately
// before a new result.
void TuneModel::ResetRatingColours() {
    SetPlainColours(tune.DatPI1);
    SetPlainColours(tune.DatPI2);
    SetPlainColours(tune.DatdBA);
}

void TuneModel::ShowModel() {
    PicWSFile = OfficeTypePicture(program.temp.TempOfficeType);
}

void TuneModel::pickSpectrum() {
    // The level must exceed 35, so exactly 35 is refused and the spectrum frame stays open for
    // another pick.
    if (PreviewLevel > 35.0f) {
        LabFixed = program.maskingSpectra.SpecName.at(program.temp.TempModelSpectrumChoice);
        CmdTuneOne.Enabled = true;
        CmdTuneAll.Enabled = true;
        // Done and Print close here because the last tuned design belongs to the spectrum chosen
        // before.
        CmdDone.Enabled = false;
        FramPrintEnabled = false;
        FramSpec.Visible = false;
        return;
    }
    ask(kInvalidSpectrum, MsgButtons::Ok, MsgIcon::Exclamation, "Masking Spectrum");
}

// Stores the ratings in the temporary record as well as showing them. The true argument asks for
// the loudness, which compareSpectra() reads back from the record.
void TuneModel::ShowLevelRatings(BandSpectrum &m) {
    TempDesignRecord &t = program.temp;
    const LevelRatings r = RateLevels(m, true);
    t.TempZwickerLoudness = r.ZwickerLoudness;
    t.TempRCRating = r.RC;
    t.TempNCBRating = r.NCB;
    t.TempNRRating = r.NR;
    t.TempNC40Rating = r.NC40;
    // The privacy potential is the NC40 rating, read from its text, plus the NIC: 38 and 40 give
    // 78. Without a positive NIC the stored potential and both captions stay as they are.
    if (t.TempModelNIC > 0) {
        t.TempSpeechPrivacyPotential = toInteger(typedValue(t.TempNC40Rating) + t.TempModelNIC);
        DatSPP.Caption = formatNumber(t.TempSpeechPrivacyPotential, "#0");
        DatNIC.Caption = formatNumber(t.TempModelNIC, "#0");
    }
    showLevelCaptions(r);
}

// Runs one tune with visible progress and then rates it. The Running test turns away a second
// click that arrives while events are processed during a run.
void TuneModel::tuneCommand() {
    if (Running) return;
    TempDesignRecord &t = program.temp;

    ResetRatingColours();
    LabNote = "The masking spectrum is being set " +
              GoalNote(t.TempModelPrivacyGoal, t.TempModelAIGoal, t.TempModelLevelGoal,
                       t.TempModelBackgroundLevel);
    tune.ShowProgress = true;
    PicWSVisible = true;
    ShowTuneFrames(true);
    FramPrintEnabled = false;
    CmdDone.Enabled = false;
    CmdPrtAll.Enabled = false;
    CmdCancel.Enabled = false;
    beginRun();
    ClearRatings();
    // Replaces the whole readout, so the colours of the last result go along with its caption.
    DatSII = Readout{};
    if (processEvents) processEvents();

    DoNewTune(program, TuneSide::Model, tune, designHooks(), 1);
    // Rating follows the tune because it reads the masking spectrum and level from the record.
    rateShowingFaults([this] { rateDesign(); });
    CmdTuneAll.Enabled = true;
    endTuneCommand();
}

void TuneModel::rateDesign() {
    TempDesignRecord &t = program.temp;
    const Constants &c = program.constants;
    const DefaultFactors &d = program.defaults;

    // Speech intelligibility index of the talker's normal effort through the attenuation.
    BandSpectrum table, differences;
    SetSIITable(2, table);
    BandDifference(c, t.TempModelMasking, differences);
    float sii = 0, largest = 0;
    int16_t frequency = 0;
    CalcSII(c, t.TempModelAttenuation, table, differences, sii, largest, frequency);
    DatSII.Caption = formatNumber(sii, "0.00");
    SetSIIColours(DatSII, sii);

    std::string note;
    // Masking counts as used when its level is above the background; an equal or lower level gets
    // one of the two notes below. Goal 5 has its own wording because there the user chose the
    // background. The acceptable limits follow the listener's area, not the talker's.
    if (t.TempModelMaskingLevel > t.TempModelBackgroundLevel) {
        CmdTuneAll.Enabled = true;
        note = t.TempListenerOpen
                   ? AcceptabilityNote(t.TempModelMaskingLevel, d.OpenAcceptableLevel, d.OpenUnacceptableLevel)
                   : AcceptabilityNote(t.TempModelMaskingLevel, d.ClosedAcceptableLevel, d.ClosedUnacceptableLevel);
    } else {
        note = t.TempModelPrivacyGoal == 5 ? "Sound masking was not used." : "Sound masking is not needed.";
        CmdTuneAll.Enabled = false;
    }

    // The bands are extended before the octave levels are formed from them, and the list and level
    // ratings then use the extended spectrum.
    ExtendMaskingBands(t.TempModelMasking);
    MaskingOctaveLevels(c, t.TempModelMasking, t.TempModelMaskingOctave);
    ListSpectrum = SpectrumListLines(
        c, t.TempModelMaskingLevel != t.TempModelBackgroundLevel ? "Masking Spectrum" : "Background Spectrum",
        t.TempModelMasking, t.TempModelMaskingOctave);
    ShowLevelRatings(t.TempModelMasking);

    // Stored before the note is written, which subtracts the loss without masking from it: 45 with
    // masking and 38 without are reported as an increase of 7 dB.
    t.TempEffectiveSpeechLoss =
        EffectiveSpeechLoss(c, t.TempModelMasking, t.TempModelAttenuation, t.TempModelBackground);
    DatESL.Caption = formatNumber(t.TempEffectiveSpeechLoss, "##0");
    const Integer sl = SpeechLossWithoutMasking(t.TempModelSpeechLoss);
    DatSL.Caption = formatNumber(sl, "#0");
    program.design.EstimatedPrivacyIndex =
        EstimatedPrivacy(c, t.TempModelSpeechLevel, t.TempModelAttenuation, t.TempModelWeightedMasking);
    SetPrivacyColours(DatEPI, program.design.EstimatedPrivacyIndex);
    DatEPI.Caption = formatNumber(program.design.EstimatedPrivacyIndex, "#0");

    LabNote = note + " The masking increased the sound loss by" +
              numberText(t.TempEffectiveSpeechLoss - sl) + " dB." + "\n" +
              " Click on any rating for a definition.";
}

}  // namespace calyx::masking

namespace calyx::masking {

// Tunes and rates the comparison rows with the graph and progress display off. Done stays disabled
// in this method, and Report is disabled at the end, leaving the Spectra printout for the results.
void TuneModel::compareSpectra() {
    if (Running) return;
    TempDesignRecord &t = program.temp;
    ShowTuneFrames(false);
    tune.ShowProgress = false;
    CmdCancel.Enabled = false;
    CmdDone.Enabled = false;
    FramPrintEnabled = false;
    ListSpectrum.clear();
    PicWSVisible = false;
    // Saved before the run and written back after it, so that the comparison does not replace the
    // user's spectrum.
    const Integer remembered = t.TempModelSpectrumChoice;
    beginRun();
    int lowest = 0;
    rateShowingFaults([&] {
        lowest = compareRows(1700, [&] {
            DoNewTune(program, TuneSide::Model, tune, designHooks(), 1);
            ShowLevelRatings(t.TempModelMasking);
            // ShowLevelRatings() has just stored this value for the current row, so the call above
            // must come first.
            return t.TempZwickerLoudness;
        });
    });
    t.TempModelSpectrumChoice = remembered;
    // The row number returned by compareRows() is used as an index to fetch the name shown in the
    // note.
    LabNote = "The masking spectra with the minumum A-weighted level is " + (*CompareRows)(lowest).Name + "\n" +
              "Press the SPECTRA button to print results.";
    FramPrintEnabled = true;
    CmdTuneOne.Enabled = true;
    CmdPrtAll.Enabled = true;
    CmdCancel.Enabled = true;
    CmdPrt.Enabled = false;
    CmdTuneAll.Enabled = true;
    endRun();
}

}  // namespace calyx::masking
