/*
 * Holds the state and commands for designing masking from measured attenuation, working on the
 * temporary record in program.temp until unload() commits it. activate() has to run first: it
 * calls BackupDesign(), fills in a missing voice and background, and asks for the office type,
 * which sets the goal. tuneCommand() then runs DoNewTune() and rateDesign(), while
 * compareSpectra() repeats the tune for the comparison rows. viewTests() opens a separate view
 * that rates received tests against the masking spectrum then in the record.
 */
#include "masking/TuneMModel.h"

#include <algorithm>

#include "core/BandUtils.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "masking/TuneRatings.h"
#include "metrics/OctaveBands.h"
#include "metrics/Speech.h"

namespace calyx::masking {

TuneMModel::TuneMModel(Program &p) : MaskingModel(p, TuneSide::Measured) {
    layout.PicTune = {480, 1900, 3312, 2112};
    layout.PicGraph = {480, 180, 3735, 2835};
    FramRating.Caption = "Ratings";
    FramRating.Visible = false;
    FramDetails.Caption = "Test Privacy Index";
    FramDetails.Visible = false;
    OptVocal = 2;
}

// Prepares the window from the temporary record. FormActive stays false until the last line, so
// that options set here are not handled as user input.
void TuneMModel::activate() {
    TempDesignRecord &t = program.temp;
    const Constants &c = program.constants;
    // Leaving counts as a cancel while this is set: unload() then goes to confirmLeave() and
    // commits nothing.
    CancelExit = true;
    FormActive = false;
    BackupDesign(program);
    ClassColors = DefaultClassColors(c);
    GraphGridColor = c.Colors.GridColor;

    if (t.TempMeasVoice == 0) t.TempMeasVoice = kMaleNormal;
    Single unused = 0;
    SetSpeechSpectrum(c, t.TempMeasVoice, t.TempMeasSpeech, unused);
    selectVoiceOptions();

    for (int i = 1; i <= 3; ++i) LabBack(i).clear();
    // Kind 0 means no background has been chosen, so the stock one is copied band by band and its
    // dBA level worked out. A kind already set keeps its stored bands and level.
    if (t.TempMeasBackgroundKind == 0) {
        t.TempMeasBackgroundKind = 1;
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
            t.TempMeasBackground(b) = program.maskingSpectra.SpecBackground(b);
        t.TempMeasBackgroundLevel = CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand, t.TempMeasBackground);
    }
    TypicalLevel = toInteger(CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand,
                                     program.maskingSpectra.SpecBackground));
    // The clamp keeps the option within 1 to 3, the range of LabBack cleared above, before it is
    // used as an index.
    OptBack = std::clamp<int>(t.TempMeasBackgroundKind, 1, 3);
    LabBack(OptBack) = plainNumberText(toInteger(t.TempMeasBackgroundLevel));

    SetPrivacyScale(PicGraph);
    FramDetails.Visible = false;
    FramSpec.Visible = false;
    FramData.Visible = false;
    FramInfo.Visible = false;
    CmdDone.Enabled = false;
    CmdPrt.Enabled = false;
    CmdPrtAll.Enabled = false;
    CmdTuneAll.Enabled = false;
    CmdPrtScr.Enabled = true;
    ShowTuneFrames(false);

    const bool open = ask("Were measurements made in the open office?", MsgButtons::YesNo, MsgIcon::None,
                          "Office Type") == MsgAnswer::Yes;
    // The answer replaces the goal at each activation, whatever the record held. Yes gives goal 2
    // with an AI of 0.2, shown as PI=80; no gives goal 1 with 0.05, shown as PI=95. The privacy
    // index is (1 - AI) * 100.
    t.TempMeasOpenOffice = open;
    t.TempMeasPrivacyGoal = open ? 2 : 1;
    t.TempMeasAIGoal = open ? 0.2f : 0.05f;
    t.TempMeasLevelGoal = 0;
    for (int i = 1; i <= 5; ++i) LabTune(i).clear();
    OptTune = t.TempMeasPrivacyGoal;
    LabTune(OptTune) = open ? "PI=80" : "PI=95";

    LabNote.clear();
    ListSpectrumEnabled = false;
    Caption = program.design.DesignTitle.empty()
                  ? std::string("SOUND MASKING SPECTRUM FROM MEASUREMENT  Current File: NONE")
                  : captionText("SOUND MASKING SPECTRUM FROM MEASUREMENT FOR ");
    FramSpec.Place = {2220, 60, FramSpec.Place.Width, FramSpec.Place.Height};
    fillSpectrumList();

    if (t.TempMeasSpectrumChoice != 0) {
        // Selecting the stored spectrum's entry fills the preview, with the handlers still off.
        const auto it = std::find(LstSpecNumbers.begin(), LstSpecNumbers.end(), t.TempMeasSpectrumChoice);
        // A stored choice that is not in the list leaves the preview unfilled, though its name is
        // still looked up and shown below.
        if (it != LstSpecNumbers.end()) specListClick(static_cast<int>(it - LstSpecNumbers.begin()));
        ShapeOption = 1;
        LabFixed = program.maskingSpectra.SpecName.at(t.TempMeasSpectrumChoice);
        LabFixedVisible = true;
    } else {
        ShapeOption = 2;
        LabFixedVisible = false;
    }
    OptSpec = ShapeOption;

    SetPreviewScale(PicSpectrum);
    ShowTuneFrames(false);
    SetTuneScale(PicTune);
    FormActive = true;
}

// Returns whether the window may close. With CancelExit cleared the design is committed and the
// save offer decides; otherwise confirmLeave() decides.
bool TuneMModel::unload() {
    TempDesignRecord &t = program.temp;
    DesignRecord &d = program.design;
    if (!CancelExit) {
        // Only a changed setting makes the design file worth saving again.
        const bool changed = t.TempMeasAIGoal != d.MeasAIGoal || t.TempMeasLevelGoal != d.MeasLevelGoal ||
                             t.TempMeasSpectrumChoice != d.MeasSpectrumChoice || t.TempMeasVoice != d.MeasVoice ||
                             t.TempMeasPrivacyGoal != d.MeasPrivacyGoal ||
                             t.TempMeasBackgroundKind != d.MeasBackgroundKind ||
                             t.TempMeasOpenOffice != d.MeasOpenOffice;
        // Runs after the comparison above, so that changed reflects both records as they stood
        // before the commit.
        RestoreDesign(program);
        d.MeasurementStep = 3;
        // An unchanged design returns true at once, and offerSave() is not called.
        return !changed || offerSave();
    }
    return confirmLeave();
}

// Shows or hides the tune graph and the ratings together. Hiding also drops the axis labels, which
// would otherwise stay on the window without their graph.
void TuneMModel::ShowTuneFrames(bool show) {
    SurfaceTexts.clear();
    if (!show) {
        PicTuneVisible = false;
        FramRating.Visible = false;
        return;
    }
    const Box &g = layout.PicTune;
    SurfaceTexts = TuneAxisLabels(program.constants, g.Left, g.Top, g.Width, g.Height, widthOf("Frequency"));
    PicTuneVisible = true;
    // The ratings stand 200 twips right of the graph: 480 + 3312 + 200 = 3992. With a width of
    // 3300 they end at 7292, short of the action frame at 7450.
    FramRating.Place = {g.Left + g.Width + 200, layout.FramTune.Top + layout.FramTune.Height, 3300, 3870};
    FramRating.Visible = true;
}

void TuneMModel::ClearRatings() {
    for (Readout *r : {&tune.DatPI1, &tune.DatPI2, &DatESL, &tune.DatdBA, &DatNC40, &DatRC, &DatNCB})
        r->Caption.clear();
}

void TuneMModel::pickSpectrum() {
    // The level must exceed 35, so exactly 35 is refused. A refusal leaves the spectrum frame open
    // and the buttons as they were, so another entry can be picked.
    if (PreviewLevel > 35.0f) {
        LabFixed = program.maskingSpectra.SpecName.at(program.temp.TempMeasSpectrumChoice);
        FramSpec.Visible = false;
        CmdTuneOne.Enabled = true;
        CmdTuneAll.Enabled = true;
        return;
    }
    ask(kInvalidSpectrum, MsgButtons::Ok, MsgIcon::Information, "Masking Spectrum");
}

// Keeps the ratings in this model, not in the design record, and passes them on to the shared
// captions. The false argument leaves out the loudness, which compareSpectra() asks for
// separately.
void TuneMModel::ShowLevelRatings(BandSpectrum &m) {
    const LevelRatings r = RateLevels(m, false);
    MeasRCRating = r.RC;
    MeasNCBRating = r.NCB;
    MeasNC40Rating = r.NC40;
    MeasNRRating = r.NR;
    showLevelCaptions(r);
}

// Runs one tune with visible progress and then rates the result. The Running test turns away a
// second click that arrives while events are processed during a run.
void TuneMModel::tuneCommand() {
    if (Running) return;
    TempDesignRecord &t = program.temp;
    LabNote = "The masking spectrum is being set " +
              GoalNote(t.TempMeasPrivacyGoal, t.TempMeasAIGoal, t.TempMeasLevelGoal, t.TempMeasBackgroundLevel);
    tune.ShowProgress = true;
    ShowTuneFrames(true);
    FramPrintEnabled = false;
    CmdCancel.Enabled = false;
    // Both states are read before the run starts, because they are written back after it.
    const bool compareBefore = CmdTuneAll.Enabled;
    const bool doneBefore = CmdDone.Enabled;
    beginRun();
    CmdDone.Enabled = false;
    ClearRatings();
    if (processEvents) processEvents();

    DoNewTune(program, TuneSide::Measured, tune, designHooks(), 1);
    // Put back before rating, since rateDesign() makes its own decision on CmdTuneAll and a later
    // restore would overwrite it.
    CmdTuneAll.Enabled = compareBefore;
    CmdDone.Enabled = doneBefore;
    rateShowingFaults([this] { rateDesign(); });
    endTuneCommand();
}

void TuneMModel::rateDesign() {
    TempDesignRecord &t = program.temp;
    const Constants &c = program.constants;
    const DefaultFactors &d = program.defaults;
    // The bands are extended before the octave levels are formed from them; the list and the
    // ratings below use the same extended spectrum.
    ExtendMaskingBands(t.TempMeasMasking);
    MaskingOctaveLevels(c, t.TempMeasMasking, t.TempMeasMaskingOctave);
    std::string note;
    // A masking level equal to the background means that nothing has to be added, so there is
    // nothing to compare. Otherwise the note judges the level against the open or the closed
    // office limits.
    if (t.TempMeasMaskingLevel != t.TempMeasBackgroundLevel) {
        CmdTuneAll.Enabled = true;
        note = t.TempMeasOpenOffice
                   ? AcceptabilityNote(t.TempMeasMaskingLevel, d.OpenAcceptableLevel, d.OpenUnacceptableLevel)
                   : AcceptabilityNote(t.TempMeasMaskingLevel, d.ClosedAcceptableLevel, d.ClosedUnacceptableLevel);
    } else {
        note = "Sound masking is not needed.";
        CmdTuneAll.Enabled = false;
    }
    LabNote = note;
    ListSpectrum = SpectrumListLines(c, "Masking Spectrum", t.TempMeasMasking, t.TempMeasMaskingOctave);
    ShowLevelRatings(t.TempMeasMasking);
    MeasEffectiveSpeechLoss = MeasuredEffectiveSpeechLoss(c, t.TempMeasPrivacyGoal, t.TempMeasMasking,
                                                          t.TempMeasAttenuation, t.TempMeasBackground);
    DatESL.Caption = formatNumber(MeasEffectiveSpeechLoss, "##0");
    LabNote = note;
}

// ---- the per-test privacy view --------------------------------------------------------------------

void TuneMModel::viewTests() {
    const int n = program.temp.TempReceivedTestCount;
    if (n <= 0) {
        ask("Enter data first.", MsgButtons::Ok, MsgIcon::Critical, "Data Error");
        return;
    }
    FramDetails.Visible = true;
    FramDetails.Place = {60, 60, FramDetails.Place.Width, FramDetails.Place.Height};
    // Saved before the flag is cleared below. The action frame is disabled while the view is open,
    // so View Tests cannot be pressed again and save the cleared value.
    printEnabledBeforeTests_ = FramPrintEnabled;
    FramTuneEnabled = false;
    FramOpsEnabled = false;
    FramPrintEnabled = false;
    // With three tests, buttons 1 to 3 are enabled and 4 to 10 are disabled with blank labels.
    // With twelve, the first ten are shown.
    for (int k = 1; k <= 10; ++k) {
        CmdNr(k).Enabled = k <= n;
        CmdNr(k).BackColor = kButtonGrey;
        if (k > n) LabNr(k).clear();
    }
    MakeScale2();
    const int tests = std::min(n, 10);
    for (int t = 1; t <= tests; ++t) {
        MakeTestAttenuation(t);
        float ai = 0;
        int16_t band = 0;
        CalcAI(program.constants, TestAttenuation, program.temp.TempMeasSpeech, program.temp.TempMeasMasking, ai,
               band);
        // Turns the articulation index into a privacy index in percent: an AI of 0.2 gives (1 -
        // 0.2) * 100 = 80.
        LabNr(t) = formatNumber(toInteger((1.0f - ai) * 100.0f), "##0");
    }
    // Comes after the loop because the marker is placed from the label text written there.
    selectTest(1);
}

void TuneMModel::selectTest(int i) {
    for (int k = 1; k <= 10; ++k)
        if (CmdNr(k).Enabled) CmdNr(k).BackColor = k == i ? kRed : kButtonGrey;
    // The grid is drawn before the mark, since drawing it resets MarkerShown and marking sets it
    // again.
    DrawPrivacyGrid();
    MarkTestPrivacy(i);
}

void TuneMModel::closeTests() {
    FramDetails.Visible = false;
    FramTuneEnabled = true;
    FramOpsEnabled = true;
    // Print comes back as it was before the view: a design changed since its Tune stays
    // unprintable.
    FramPrintEnabled = printEnabledBeforeTests_;
}

// The attenuation of a test is the average source level minus its received level in each analysis
// band: 70 at the source and 45 received give 25.
void TuneMModel::MakeTestAttenuation(int t) {
    const TempDesignRecord &d = program.temp;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        TestAttenuation(b) = d.TempSourceAvg(b) - d.TempReceivedTest.at(t)(b);
}

void TuneMModel::MakeScale2() {
    const Box &g = layout.PicGraph;
    // Labels already present are skipped, so opening the view again does not add them twice and
    // the window has no changed text to redraw.
    for (const auto &t : PrivacyScaleLabels(g.Left, g.Top, g.Width, g.Height, widthOf("Privacy Index")))
        if (std::find(GBaseTexts.begin(), GBaseTexts.end(), t) == GBaseTexts.end()) GBaseTexts.push_back(t);
}

void TuneMModel::DrawPrivacyGrid() {
    // The qualified name selects the free function; without it the member of the same name would
    // hide it.
    calyx::masking::DrawPrivacyGrid(PicGraph, ClassColors, GraphGridColor);
    MarkerShown = false;
}

void TuneMModel::MarkTestPrivacy(int t) {
    // Reads the index back from the label, so the marker agrees with the whole number on show. The
    // label must therefore be filled first.
    const int pi = EntryValue(LabNr.at(t));
    Marker = MarkerFor(pi);
    calyx::masking::MarkTestPrivacy(PicGraph, pi, ClassColors);
    MarkerShown = true;
}

}  // namespace calyx::masking

namespace calyx::masking {

// Tunes and rates the comparison rows with progress display off. Done and Report are turned off,
// and this method does not turn them on again.
void TuneMModel::compareSpectra() {
    if (Running) return;
    TempDesignRecord &t = program.temp;
    ShowTuneFrames(false);
    tune.ShowProgress = false;
    FramPrintEnabled = false;
    CmdDone.Enabled = false;
    CmdCancel.Enabled = false;
    CmdPrt.Enabled = false;
    ListSpectrum.clear();
    // The user's choice is saved here and written back after the rows, so a comparison does not
    // replace it.
    const Integer remembered = t.TempMeasSpectrumChoice;
    const bool tuneBefore = CmdTuneOne.Enabled;
    beginRun();
    rateShowingFaults([&] {
        compareRows(1800, [&] {
            DoNewTune(program, TuneSide::Measured, tune, designHooks(), 1);
            ShowLevelRatings(t.TempMeasMasking);
            // The measured ratings have no loudness; the comparison keeps one for its printout.
            BandSpectrum m = t.TempMeasMasking;
            // Rating the copy keeps this second pass away from the masking bands in the record.
            return RateLevels(m, true).ZwickerLoudness;
        });
    });
    t.TempMeasSpectrumChoice = remembered;
    LabNote = std::string("Compare the masking spectra for maximum Privacy Index and minimum dBA.") + "\n" +
              "Press the SPECTRA button to print results.";
    FramPrintEnabled = true;
    CmdPrtAll.Enabled = true;
    CmdCancel.Enabled = true;
    CmdTuneOne.Enabled = tuneBefore;
    CmdTuneAll.Enabled = true;
    endRun();
}

}  // namespace calyx::masking
