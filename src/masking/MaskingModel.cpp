/*
 * Keeps the control state of a masking window and turns its clicks and typed entries into voice,
 * background, spectrum shape and goal settings on one side of the working copy, reached through
 * sideRefs. An option click records the choice, withdraws the earlier results and either writes
 * the setting at once or opens the single entry box shared by background and goal. EntryKind tells
 * that box whose value it holds, and the value is written only when the box loses the focus.
 * Derived windows supply the design runs and bracket them with beginRun and endRun, and a close
 * asked for in between is put off. The handlers draw no widgets: they set fields, and FocusRequest
 * names the control to focus next.
 */
#include "masking/MaskingModel.h"

#include <algorithm>
#include <cmath>

#include "core/BandUtils.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "masking/Definitions.h"
#include "core/Formats.h"
#include "masking/TuneRatings.h"
#include "masking/TypedValue.h"
#include "metrics/Speech.h"

namespace calyx::masking {

// With the default rounding mode nearbyint turns 62.5 into 62 and 63.5 into 64. The range tests
// must come before the cast, because converting a double that does not fit the integer type is
// undefined.
Integer EntryValue(const std::string &text) {
    const double r = std::nearbyint(typedValue(text));
    if (r > 32767.0) return 32767;
    if (r < -32768.0) return -32768;
    return static_cast<Integer>(r);
}

// The level falls by about 6 dB for each doubling of distance, since 8.688 times ln 2 is 6.02. At
// 6 feet the formula gives about 54.5 and at 75 feet about 32.5 before conversion to a whole
// number. The lower cut-off also keeps zero and negative distances away from the logarithm.
Single WalkawayLevel(Integer feet) {
    if (feet >= 76) return 32;
    if (feet <= 5) return 55;
    return toInteger(60.5 - 8.688 * std::log(feet / 3.0));
}

MaskingModel::MaskingModel(Program &p, TuneSide s) : program(p), side(s) {
    // A stand-alone estimate for use without a real font: 0.55 of the point size per character, at
    // 20 twips to the point. Ten characters at 8 points come to 880 twips. A window can assign its
    // own measuring function.
    textWidth = [](const std::string &text, double points) {
        return 0.55 * points * 20.0 * static_cast<double>(text.size());
    };
    // FrameState starts out visible, so the three pop-up frames have to be hidden explicitly.
    FramData.Visible = false;
    FramSpec.Visible = false;
    FramInfo.Visible = false;
    FramSpec.Place = {2220, 60, 0, 0};
}

MaskingModel::~MaskingModel() = default;

MaskingSideRefs MaskingModel::sideRefs() const { return MaskingSide(program.temp, side); }

// Called whenever a choice changes, because the last design no longer matches the settings. Done
// and printing come back through endTuneCommand.
void MaskingModel::ButtonsOff() {
    CmdDone.Enabled = false;
    FramPrintEnabled = false;
}

bool MaskingModel::done() {
    // Set before the request, so the chosen way of leaving is already recorded if a running design
    // puts the close off.
    CancelExit = false;
    return closeRequest();
}

bool MaskingModel::cancel() {
    CancelExit = true;
    return closeRequest();
}

bool MaskingModel::closeRequest() {
    // During a run the close is only noted, because unloading would pull the state from under the
    // design. endRun does not act on CloseRequested, so the code that started the run has to
    // honour it.
    if (Running) {
        CloseRequested = true;
        return false;
    }
    return unload();
}

// ---- option groups ----------------------------------------------------------------------------

void MaskingModel::clickSex(int i) {
    OptSex = i;
    // While activation sets the controls, only the selection moves. Going on would overwrite the
    // stored voice and hide the results; the other option handlers have the same guard.
    if (!FormActive) return;
    MaskingSideRefs s = sideRefs();
    // The code combines both groups: sex 2 with vocal effort 2 gives 5. The speech spectrum is
    // rebuilt at once, so Voice and Speech stay in step.
    s.Voice = static_cast<Integer>(voiceCode());
    // The measured side passes this throwaway variable, so the model's speech level takes no part
    // in its voice choice.
    Single unused = 0;
    SetSpeechSpectrum(program.constants, s.Voice, s.Speech,
                      side == TuneSide::Model ? program.temp.TempModelSpeechLevel : unused);
    ButtonsOff();
    ShowTuneFrames(false);
}

void MaskingModel::clickVocal(int i) {
    OptVocal = i;
    // The voice code depends on both groups, so the sex handler is run again with its current
    // selection to do the whole update.
    clickSex(OptSex);
}

void MaskingModel::clickBack(int k) {
    OptBack = k;
    if (!FormActive) return;
    MaskingSideRefs s = sideRefs();
    ButtonsOff();
    ShowTuneFrames(false);
    s.BackgroundKind = static_cast<Integer>(k);
    // Claims the shared entry box for the background. Kinds 2 and 3 leave the level and spectrum
    // untouched here; walkLostFocus stores them once a number has been entered.
    EntryKind = 1;
    LabWalk.clear();
    for (int i = 1; i <= 3; ++i) LabBack(i).clear();
    // The typical background needs no entry, so its spectrum and level are copied at once and the
    // handler ends before the entry frame is opened.
    if (k == 1) {
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
            s.Background(b) = program.maskingSpectra.SpecBackground(b);
        s.BackgroundLevel = typicalBackgroundLevel();
        // The level as it stands: whole in the model window, to a tenth in the measured one.
        LabBack(1) = plainNumberText(s.BackgroundLevel);
        return;
    }
    const bool model = side == TuneSide::Model;
    // Used by the measured window, whose entry frame opens 100 twips under the voice frame. With
    // the default layout its top is 60 + 1150 + 100 = 1310.
    const Box belowVoice{layout.FramVocal.Left, layout.FramVocal.Top + layout.FramVocal.Height + 100, 5500, 0};
    if (k == 2) {
        FramData.Caption = "Walkaway Distance, Feet";
        LabWalk = model ? "Enter distance at which conversation cannot be understood (6 to 75 feet)."
                        : "Enter distance at which conversation cannot be understood: 6 to 75 feet          ";
        FramData.Place = model ? Box{1260, 1260, 5500, 1100} : Box{belowVoice.Left, belowVoice.Top, 5500, 750};
    } else {
        FramData.Caption = "Measured Background Level, dBA";
        LabWalk = model ? "Enter the measured background level in dBA (27 to 45)"
                        : "Enter the measured background level in dBA (>27)";
        FramData.Place = model ? Box{1260, 1260, 5500, 1100} : Box{belowVoice.Left, belowVoice.Top, 5500, 1100};
    }
    if (model) LabWalkHeight = 645;
    FramData.Visible = true;
    DatWalk.clear();
    FocusRequest = "DatWalk";
}

void MaskingModel::clickSpec(int i) {
    OptSpec = i;
    if (!FormActive) return;
    ButtonsOff();
    ShowTuneFrames(false);
    // A fixed shape needs a spectrum first, so both Tune commands are blocked while the chooser
    // opens.
    if (i == 1) {
        ShapeOption = 1;
        CmdTuneOne.Enabled = false;
        CmdTuneAll.Enabled = false;
        CmdDone.Enabled = false;
        FramPrintEnabled = false;
        LabFixedVisible = true;
        FramSpec.Visible = true;
    } else {
        ShapeOption = 2;
        LabFixedVisible = false;
        // Choice 0 stands for the automatic shape, as in row 0 of the comparison, so any fixed
        // spectrum picked earlier must be dropped here.
        sideRefs().SpectrumChoice = 0;
        // The automatic shape needs no spectrum: a Tune left disabled by the chooser is
        // available again.
        CmdTuneOne.Enabled = true;
    }
}

void MaskingModel::clickTune(int g) {
    OptTune = g;
    if (!FormActive) return;
    MaskingSideRefs s = sideRefs();
    const bool model = side == TuneSide::Model;
    ButtonsOff();
    ShowTuneFrames(false);
    s.PrivacyGoal = static_cast<Integer>(g);
    // Claims the shared entry box for the goal. Goals 3 and 4 leave AIGoal and LevelGoal as they
    // were until walkLostFocus stores the entry.
    EntryKind = 2;
    for (int i = 1; i <= 5; ++i) LabTune(i).clear();
    // The colour behind goal 3 rates an entered privacy index, so it goes back to neutral when
    // another goal is selected.
    if (g != 3 && model) {
        OptTune3Back = kButtonGrey;
        OptTune3Fore = kBlack;
    }
    const Box belowVoice{layout.FramVocal.Left, layout.FramVocal.Top + layout.FramVocal.Height + 100, 5500, 1100};
    switch (g) {
    case 1:
        // The goal is kept as an articulation index, with the privacy index being 100 times (1 -
        // AI): 0.05 gives PI 95 and 0.2 gives PI 80. LevelGoal is zeroed because only one of the
        // two goals may be in force.
        s.AIGoal = 0.05f;
        s.LevelGoal = 0;
        LabTune(1) = "PI=95";
        break;
    case 2:
        s.AIGoal = 0.2f;
        s.LevelGoal = 0;
        LabTune(2) = "PI=80";
        break;
    case 3:
        FramData.Caption = "Privacy Index Goal";
        LabWalk = "Enter desired Privacy Index (50 to 99)";
        FramData.Place = model ? Box{1260, 1260, 5500, 1100} : belowVoice;
        if (model) LabWalkHeight = 645;
        FramData.Visible = true;
        DatWalk.clear();
        FocusRequest = "DatWalk";
        break;
    case 4:
        if (model) {
            const DefaultFactors &d = program.defaults;
            const bool open = program.temp.TempListenerOpen;
            FramData.Caption = open ? "Masking Level Goal for Open Offices" : "Masking Level Goal for Closed Offices";
            // The limit is raised by one because the sentence says "less than": an acceptable
            // level of 47 is announced as less than 48.
            LabWalk = "Enter desired masking sound level dBA. Generally acceptable levels are less than" +
                      numberText((open ? d.OpenAcceptableLevel : d.ClosedAcceptableLevel) + 1) +
                      ". Unacceptable levels are above" +
                      numberText(open ? d.OpenUnacceptableLevel : d.ClosedUnacceptableLevel) + ".";
            FramData.Place = {1260, 1260, 5500, 1250};
            LabWalkHeight = 870;
        } else {
            FramData.Caption = "Masking Level Goal";
            LabWalk = "Enter desired masking sound level dBA (40 to 50)";
            FramData.Place = belowVoice;
        }
        FramData.Visible = true;
        DatWalk.clear();
        FocusRequest = "DatWalk";
        break;
    case 5:
        LabTune(5) = plainNumberText(s.BackgroundLevel) + " dBA";
        break;
    default:
        break;
    }
}

void MaskingModel::enterOnTune() {
    const int voice = sideRefs().Voice;
    // Voices 4 to 6 share the three vocal-effort buttons with 1 to 3, so voice 5 focuses
    // OptVocal2.
    FocusRequest = "OptVocal" + std::to_string(voice > 3 ? voice - 3 : voice);
}

void MaskingModel::enterOnVocal() {
    if (CmdTuneOne.Enabled) FocusRequest = "CmdTuneOne";
}

// ---- entry box --------------------------------------------------------------------------------

void MaskingModel::walkGotFocus() {
    // Tuning is blocked while a number is being typed, so no design can start from the old value.
    // walkLostFocus enables both commands again.
    CmdTuneOne.Enabled = false;
    CmdTuneAll.Enabled = false;
    MaskingSideRefs s = sideRefs();
    DatWalk.clear();
    // The box is refilled only from values that were stored. A walkaway distance is kept merely as
    // the level it led to, so that box starts empty. A privacy goal is converted back: AIGoal 0.2
    // shows as 80.
    if (EntryKind == 1) {
        if (s.BackgroundKind == 3 && s.BackgroundLevel > 0) DatWalk = plainNumberText(s.BackgroundLevel);
    } else if (EntryKind == 2) {
        if (s.PrivacyGoal == 3 && s.AIGoal > 0)
            DatWalk = plainNumberText(toInteger(100.0f * (1.0f - s.AIGoal)));
        else if (s.PrivacyGoal == 4 && s.LevelGoal > 0)
            DatWalk = plainNumberText(s.LevelGoal);
    }
}

bool MaskingModel::walkAccepts(const std::string &text) const {
    // The measured window takes any text and leaves it to EntryValue and the limits in
    // walkLostFocus. The model window allows digits and the point, and also a blank text so that
    // the box can be emptied.
    if (side == TuneSide::Measured) return true;
    Integer ok = 0;
    const std::string t = trimBlanks(text);
    if (t.empty()) return true;
    CheckCharacters(t, "0123456789.", ok);
    return ok != 0;
}

void MaskingModel::walkEnter() {
    // The button is enabled before it is asked to take the focus. The entry itself is stored by
    // walkLostFocus when the focus moves away.
    CmdTuneOne.Enabled = true;
    FocusRequest = "CmdTuneOne";
}

void MaskingModel::walkLostFocus() {
    MaskingSideRefs s = sideRefs();
    Integer v = EntryValue(DatWalk);
    // EntryKind and the selected option together decide where the number goes, since the same box
    // serves four kinds of entry. Out-of-range numbers are pulled to the nearest limit without a
    // message.
    if (EntryKind == 1 && s.BackgroundKind == 2) {
        setEnteredBackground(WalkawayLevel(v));
        LabBack(2) = plainNumberText(toInteger(s.BackgroundLevel));
    } else if (EntryKind == 1 && s.BackgroundKind == 3) {
        // An entry of 60 is stored as 45 and one of 10 as 27.
        setEnteredBackground(static_cast<Single>(std::clamp<Integer>(v, 27, 45)));
        LabBack(3) = plainNumberText(toInteger(s.BackgroundLevel));
    } else if (EntryKind == 2 && s.PrivacyGoal == 3) {
        // Limiting the index to 50..99 keeps AIGoal between 0.01 and 0.5. It therefore never
        // becomes 0, which walkGotFocus treats as no goal.
        if (v >= 100) v = 99;
        if (v < 50) v = 50;
        s.AIGoal = static_cast<Single>(1.0 - v / 100.0);
        s.LevelGoal = 0;
        LabTune(3) = "PI=" + plainNumberText(v);
        if (side == TuneSide::Model) {
            // In terms of the index the colours change at 95, 80 and 60. AIGoal was rounded to
            // Single before these tests, so an entry of exactly 95 equals 0.05f and still gets the
            // first colour.
            if (s.AIGoal <= 0.05f) {
                OptTune3Back = kCyan;
                OptTune3Fore = kBlack;
            } else if (s.AIGoal <= 0.2f) {
                OptTune3Back = kGreen;
                OptTune3Fore = kBlack;
            } else if (s.AIGoal <= 0.4f) {
                OptTune3Back = kYellow;
                OptTune3Fore = kBlack;
            } else {
                OptTune3Back = kRed;
                OptTune3Fore = kYellow;
            }
        }
    } else if (EntryKind == 2 && s.PrivacyGoal == 4) {
        if (v > 50) v = 50;
        if (v < 40) v = 40;
        // This comes after the 40..50 limits so that the background wins: masking cannot be asked
        // to be quieter than what is already there. With a background of 55 an entry of 45 becomes
        // 55, above the usual upper limit.
        if (static_cast<Single>(v) < s.BackgroundLevel) v = toInteger(s.BackgroundLevel);
        s.LevelGoal = v;
        s.AIGoal = 0;
        LabTune(4) = plainNumberText(v) + " dBA";
    }
    FramData.Visible = false;
    CmdTuneAll.Enabled = true;
    CmdTuneOne.Enabled = true;
    FocusRequest = "CmdTuneOne";
}

void MaskingModel::setEnteredBackground(Single level) {
    MaskingSideRefs s = sideRefs();
    s.BackgroundLevel = level;
    // Shifts the typical spectrum as a whole, keeping its shape. With a TypicalLevel of 40 and an
    // entered 45, every analysis band rises by 5 dB. TypicalLevel must already hold the level of
    // the typical spectrum; left at its initial 0, the full entered level would be added.
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        s.Background(b) = program.maskingSpectra.SpecBackground(b) + s.BackgroundLevel -
                          static_cast<Single>(TypicalLevel);
}

// ---- chooser ------------------------------------------------------------------------------------

void MaskingModel::specListGotFocus() {
    MaskingSideRefs s = sideRefs();
    // Choice 0 would mean the automatic shape, so the chooser starts from spectrum 2 when no fixed
    // one has been chosen yet.
    if (s.SpectrumChoice == 0) s.SpectrumChoice = 2;
    LabFNote = "Click on preferred spectrum shape. Then Click on CHOOSE. Do not pick an empty spectrum.";
}

void MaskingModel::specListClick(int index) {
    if (index < 0 || index >= static_cast<int>(LstSpecNumbers.size())) return;
    LstSpecIndex = index;
    if (FormActive) {
        // Printed again over themselves on every click: the frame keeps one copy.
        for (const auto &t : PreviewAxisLabels(program.constants, layout.PicSpectrum.Left,
                                               layout.PicSpectrum.Top, layout.PicSpectrum.Width,
                                               layout.PicSpectrum.Height))
            if (std::find(SpecFrameTexts.begin(), SpecFrameTexts.end(), t) == SpecFrameTexts.end())
                SpecFrameTexts.push_back(t);
    }
    // The old read-out belongs to the previously shown spectrum and would give a wrong level over
    // the new curve.
    BoxFLevel = {};
    MaskingSideRefs s = sideRefs();
    // The list leaves out empty spectra, so its position is not the spectrum number. If only
    // spectra 1 and 3 are listed, index 1 means spectrum 3.
    s.SpectrumChoice = static_cast<Integer>(LstSpecNumbers[static_cast<size_t>(index)]);
    LabFNote = "The spectrum levels in the database will be changed by the program.";
    const BandSpectrum &chosen = program.maskingSpectra.SpecLevel.at(s.SpectrumChoice);
    // Starting from a fresh spectrum keeps values of the previous choice out of bands beyond the
    // analysis range.
    PreviewSpectrum = BandSpectrum{};
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) PreviewSpectrum(b) = chosen(b);
    const float level = CalcDBA(program.constants, kFirstAnalysisBand, kLastAnalysisBand, PreviewSpectrum);
    PreviewLevel = side == TuneSide::Model ? static_cast<Single>(toInteger(level)) : level;
    PlotPreviewSpectrum(PicSpectrum, PreviewSpectrum, program.constants.Colors.LightGreyColor);
}

void MaskingModel::cancelChooser() { FramSpec.Visible = false; }

// ---- definitions and tips ----------------------------------------------------------------------

void MaskingModel::showDefinition(int Index) {
    const bool model = side == TuneSide::Model;
    // An index without a caption is ignored and leaves the panel as it was.
    if (RatingCaption(side, Index).empty()) return;
    const auto def = RatingDefinition(side, Index, program.defaults.OpenAcceptableLevel,
                                      program.defaults.ClosedAcceptableLevel);
    double height = 780;
    if (def) {
        FramInfo.Caption = def->caption;
        LabInfo = def->text;
        height = DefinitionPanelHeight(def->text);
    } else {
        // A caption without a definition opens the panel empty under its last caption.
        LabInfo.clear();
    }
    FramInfo.Place = model ? Box{50, 100, FramInfo.Place.Width, height} : Box{0, 0, FramInfo.Place.Width, height};
    // The text gets the panel height less 350 twips, so the default panel of 780 leaves 430.
    LabInfoHeight = height - 350;
    FramInfo.Visible = true;
}

void MaskingModel::closeDefinition() { FramInfo.Visible = false; }

void MaskingModel::voiceHelp() {
    if (side != TuneSide::Model) return;
    const Definition help = VoiceHelp();
    FramInfo.Caption = help.caption;
    LabInfo = help.text;
    const double height = DefinitionPanelHeight(help.text);
    FramInfo.Place = {50, 100, FramInfo.Place.Width, height};
    LabInfoHeight = height - 350;
    FramInfo.Visible = true;
}

void MaskingModel::tipSex() { LabNote = kSexTip; }
void MaskingModel::tipVocal() { LabNote = kVocalTip; }
void MaskingModel::tipBack() { LabNote = kBackTip; }
void MaskingModel::tipTune() { LabNote = kTuneTip; }

// ---- graphs under the mouse ---------------------------------------------------------------------

void MaskingModel::mouseOverWindow() { BoxLevel = {}; }

void MaskingModel::mouseOverTune(double x, double y) {
    // Converts a label height of 252 twips into the graph's dB scale. A graph 5040 twips high
    // spans 40 dB, which makes the label 2 dB high. A graph not yet laid out has height 0 and must
    // not be divided by.
    const double h = layout.PicTune.Height > 0 ? 252.0 * (kTuneTop - kTuneBottom) / layout.PicTune.Height : 0;
    BoxLevel = TuneReadout(x, y, h, sideRefs().Masking);
}

void MaskingModel::mouseOverPreview(double x, double y) {
    // The same conversion over the preview's 70 dB range: with the default height of 2172 twips
    // the label is about 8.1 dB high.
    const double h =
        layout.PicSpectrum.Height > 0 ? 252.0 * (kPreviewTop - kPreviewBottom) / layout.PicSpectrum.Height : 0;
    BoxFLevel = PreviewReadout(x, y, h, sideRefs().SpectrumChoice, PreviewSpectrum);
}

void MaskingModel::mouseOverSpecFrame() { BoxFLevel.text.clear(); }

void MaskingModel::previewLostFocus() {
    if (side == TuneSide::Measured) BoxFLevel = {};
}

// ---- shared steps ---------------------------------------------------------------------------------

void MaskingModel::selectVoiceOptions() {
    // The reverse of voiceCode: code 5 selects sex 2 and vocal effort 2. The fields are set
    // directly instead of through the click handlers, so the stored speech spectrum is not
    // recomputed.
    const int code = sideRefs().Voice;
    if (code > 3) {
        OptSex = 2;
        OptVocal = code - 3;
    } else {
        OptSex = 1;
        OptVocal = code;
    }
}

void MaskingModel::fillSpectrumList() {
    LstSpec.clear();
    // Both lists are cleared and filled together, because specListClick uses a position in one to
    // read the other.
    LstSpecNumbers.clear();
    LstSpecIndex = -1;
    for (int i = 1; i <= 20; ++i) {
        if (program.maskingSpectra.SpecName(i) == "Empty") continue;
        LstSpec.push_back(program.maskingSpectra.SpecName(i));
        LstSpecNumbers.push_back(i);
    }
}

std::string MaskingModel::captionText(const std::string &lead) const {
    const std::string &title = program.design.DesignTitle;
    return lead + program.design.ClientInfo(1) + "  Current File: " + (title.empty() ? "NONE" : title);
}

MsgAnswer MaskingModel::ask(const std::string &text, MsgButtons buttons, MsgIcon icon,
                            const std::string &title) {
    if (program.services.messages) return program.services.messages->show(text, buttons, icon, title);
    // Without a message service the questions answer themselves: Ok where that button exists,
    // otherwise No. confirmLeave then lets the window close, and offerSave goes on without writing
    // a file.
    return buttons == MsgButtons::OkCancel || buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

double MaskingModel::widthOf(const std::string &text, double points) const {
    return textWidth ? textWidth(text, points) : 0.0;
}

TuneHooks MaskingModel::designHooks() {
    TuneHooks h;
    // The hooks point at this model's own picture, so they must not outlive the model.
    h.graph = &PicTune;
    h.processEvents = processEvents;
    return h;
}

Single MaskingModel::typicalBackgroundLevel() const {
    const float level = CalcDBA(program.constants, kFirstAnalysisBand, kLastAnalysisBand,
                                program.maskingSpectra.SpecBackground);
    return side == TuneSide::Model ? static_cast<Single>(toInteger(level)) : level;
}

void MaskingModel::beginRun() {
    // From here on closeRequest refuses to unload. endRun does not give the Tune commands back, so
    // whoever ends the run must enable them.
    Running = true;
    OptionsEnabled = false;
    CmdTuneOne.Enabled = false;
    CmdTuneAll.Enabled = false;
}

int MaskingModel::compareRows(double y0, const std::function<Single()> &designAndRate) {
    MaskingSideRefs s = sideRefs();
    CompareTable &rows = *CompareRows;
    SurfaceTexts.push_back({500, y0 - 400, "COMPARISON OF MASKING SPECTRA"});
    SurfaceTexts.push_back({500, y0 - 200, "Spectrum Name"});
    SurfaceTexts.push_back({2900, y0 - 200, "Privacy Index"});
    SurfaceTexts.push_back({4200, y0 - 200, "dBA"});
    int lowestRow = 0;
    Single lowestLevel = 0;
    for (int k = 0; k <= 20; ++k) {
        // Each pass overwrites the working choice, and the design results along with it. The last
        // pass leaves SpectrumChoice at 20, so the caller has to set the choice it wants
        // afterwards, for example from the returned row.
        s.SpectrumChoice = static_cast<Integer>(k);
        // The line follows the spectrum number, not the count of printed rows: spectrum 3 stands
        // at y0 + 600 even if spectrum 2 was skipped.
        const double y = y0 + 200.0 * k;
        // A fixed spectrum without a level at 160 Hz counts as empty: its line stays blank.
        if (k != 0 && !(program.maskingSpectra.SpecLevel(k)(kFirstAnalysisBand) > 0)) continue;
        CompareRow &row = rows(k);
        row.Name = k == 0 ? std::string("Automatic") : program.maskingSpectra.SpecName(k);
        SurfaceTexts.push_back({500, y, row.Name});
        // This must run before the index and level are read, since both are results of the design
        // it makes.
        row.Loudness = designAndRate();
        row.PI = side == TuneSide::Model ? program.temp.TempPrivacyIndex : tune.MeasPrivacyIndex;
        SurfaceTexts.push_back({2900, y, numberText(row.PI)});
        row.Level = toInteger(s.MaskingLevel);
        SurfaceTexts.push_back({4200, y, numberText(row.Level)});
        // Row 0 always sets the starting minimum, so the initial 0 is never compared. The
        // unrounded level is used, so 47.2 beats 47.4 although both may be listed as the same
        // whole number.
        if (k == 0 || s.MaskingLevel < lowestLevel) {
            lowestRow = k;
            lowestLevel = s.MaskingLevel;
        }
    }
    return lowestRow;
}

void MaskingModel::endTuneCommand() {
    ListSpectrumEnabled = true;
    FramPrintEnabled = true;
    CmdPrt.Enabled = true;
    CmdDone.Enabled = true;
    CmdCancel.Enabled = true;
    CmdPrtAll.Enabled = false;
    // beginRun turned both Tune commands off and endRun leaves them so. Only the single one is
    // enabled here.
    CmdTuneOne.Enabled = true;
    endRun();
    FocusRequest = "ListSpectrum";
}

void MaskingModel::showLevelCaptions(const LevelRatings &r) {
    if (r.NCBStatus == 1) {
        DatNCB.Caption.clear();
        // The note is appended, so text already in the note line stays in front of it.
        LabNote += "Noise Criterion Balanced is below rating range.";
    } else if (r.NCBStatus == 2) {
        DatNCB.Caption.clear();
        LabNote += "Noise Criterion Balanced is above rating range.";
    } else {
        DatNCB.Caption = r.NCB;
    }
    DatRC.Caption = r.RC;
    DatNC40.Caption = r.NC40;
    // A rating that is not a positive number is not shown, and the read-out keeps the caption it
    // had.
    if (typedValue(r.NR) > 0) DatNR.Caption = r.NR;
}

void MaskingModel::rateShowingFaults(const std::function<void()> &rate) {
    try {
        rate();
    } catch (const Fault &f) {
        ask(f.description() + " occurred in rating the masking spectrum.", MsgButtons::Ok, MsgIcon::Critical,
            "Program Error");
    }
}

bool MaskingModel::offerSave() {
    DesignRecord &d = program.design;
    // Without a design title there is no file to save to, so the close goes ahead without a
    // question. Answering No also returns true; only Cancel keeps the window open.
    if (d.DesignTitle.empty()) return true;
    const MsgAnswer a =
        ask("Save results to " + d.DesignTitle + "?", MsgButtons::YesNoCancel, MsgIcon::Information, "Save to File");
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes) SaveDesignFile(program, d.DesignPath, d.DesignTitle);
    return true;
}

bool MaskingModel::confirmLeave() {
    return ask("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None, "No Change") ==
           MsgAnswer::Ok;
}

void MaskingModel::endRun() {
    Running = false;
    OptionsEnabled = true;
}

}  // namespace calyx::masking
