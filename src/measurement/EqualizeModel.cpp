/*
 * Drives the equalization window from opening to closing: the desired spectrum comes from the
 * design or the fixed-spectrum chooser, the measured one from the averages of the test grid, and
 * the fit turns the pair into a low-pass corner, a level adjustment and band corrections. Activate
 * chooses the path by EqualizeMode. After that CmdCalc_Click, CmdMatch_Click, CmdEQSet_Click and
 * CmdDone_Click follow, each enabling the next. The handlers share s_ and p_ and describe the
 * window through plain fields such as focus, caption and the enabled flags. QueryUnload decides
 * whether the results are kept.
 */
#include "measurement/EqualizeModel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/MainWindowPort.h"
#include "core/Utilities.h"
#include "core/WorkingCopy.h"
#include "measurement/EqualizeFit.h"
#include "measurement/EqualizePrintout.h"
#include "measurement/GridText.h"
#include "metrics/OctaveBands.h"
#include "platform/Printer.h"

namespace calyx {

using measurement::GraphPlace;

namespace {

// Rounds in double and narrows to Single last. Ties go to the even digit, so 61.25 gives 61.2.
Single tenths(double v) { return toSingle(roundHalfEven(v, 1)); }

std::string upperTrimmed(const std::string &text) {
    std::string s = trimBlanks(text);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The last component of a path, whichever separator it uses.
std::string lastComponent(const std::string &path) {
    // Looking only at the last component keeps a dot in a folder name from passing for an
    // extension: "a.b\room" gives "room". Without a separator the whole text is the component.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

EqualizeModel::EqualizeModel(Program &program, EqualizeWindowState &state, DownloadGrid &downloadData,
                             EqualizeHost &host)
    : grid(program.constants, *program.services.messages, GridWindow::Equalization),
      download(*program.services.messages, GridWindow::Equalization),
      p_(program),
      s_(state),
      data_(downloadData),
      host_(host),
      random_(std::random_device{}()) {
    grid.setOwner(this);
    // The callback lets window events be handled while the link works. It keeps this object's
    // address, as the grid's owner pointer does, so the model must stay where it was built.
    link_ = std::make_unique<MeterLink>(p_.services, LinkStyle::equalization(), [this] { host_.processEvents(); });
    // The window as it is defined, before its opening steps.
    CmdPick.enabled = CmdUp.enabled = CmdDown.enabled = false;
    CmdMatch.enabled = CmdEQSet.enabled = CmdDone.enabled = CmdSaveFile.enabled = false;
    CmdCalc.enabled = CmdPrt.enabled = false;
    auto layout = [](Picture &pic, const GraphPlace &g) {
        pic.LayoutWidthTwips = g.Width;
        pic.LayoutHeightTwips = g.Height;
        pic.BackColor = Rgb{0, 0, 0};
    };
    // The sizes come from the same EqualizeLayout places that later position the scale texts,
    // which keeps graph and labels in step.
    layout(PicErr, EqualizeLayout::PicErr);
    layout(PicSpectrum, EqualizeLayout::PicSpectrum);
    layout(PicDetail, EqualizeLayout::PicDetail);
}

EqualizeModel::~EqualizeModel() = default;

// A name from a retrieved equalization file takes precedence over the design's until Activate
// resets it. The project and spectrum names work the same way.
std::string EqualizeModel::clientName() const { return FileClient ? *FileClient : p_.design.ClientInfo(1); }
std::string EqualizeModel::projectName() const { return FileProject ? *FileProject : p_.design.ClientInfo(8); }
std::string EqualizeModel::spectrumName() const {
    if (FileSpectrumName) return *FileSpectrumName;
    // The choice comes from the design's record, so its range is checked before it is used as an
    // index; outside 0 to 20 the name is empty.
    const int choice = p_.temp.TempMeasSpectrumChoice;
    return choice >= 0 && choice <= 20 ? p_.maskingSpectra.SpecName(choice) : std::string();
}

// ---- Load and the opening steps ----

void EqualizeModel::Load() {
    download.state.StartFileNumber = 0;
    download.state.EndFileNumber = 0;
    // Stays false until the end of Activate. LstSpec_Click tests it and prints no scale texts
    // before then.
    grid.GridReady = false;
    SetFitScale(PicErr);
    // The port is set up here and closed in QueryUnload once the window may really close.
    link_->setUpPort(p_.defaults.BaudRate, p_.defaults.PortNumber);
}

// The spectrum the detail view compares a test with. It reads the mode's own source and not
// DesiredSpectrum, so a retrieved file does not change it.
BandSpectrum EqualizeModel::desiredOfMode() const {
    switch (mode()) {
        case 1: return p_.temp.TempModelMasking;
        case 2: return p_.temp.TempMeasMasking;
        default: return s_.ChosenSpectrum;
    }
}

void EqualizeModel::Activate() {
    Messages &m = *p_.services.messages;
    try {
        Uncommitted = false;
        MissingTarget = false;
        FitDone = false;
        grid.MaxTests = kGridTests;
        FileClient.reset();
        FileProject.reset();
        FileSpectrumName.reset();
        // Comes before the first read of p_.temp and before the high-pass corner is set below. Its
        // counterpart RestoreDesign runs in QueryUnload, only when the results are committed.
        BackupDesign(p_);
        s_.LowPassSlope = -12;
        // The fit does not change this corner or the two slopes; after this only applySetting
        // replaces them, with the values of a retrieved file.
        p_.design.HighPassCorner = 100;
        s_.HighPassSlope = -12;

        FramSpec.left = FramSpec.top = 60;
        FramSpec.visible = false;
        FramData.left = FramData.top = 60;
        FramData.visible = false;
        LabSpec2 = "Blue = Measured Spectrum";
        FramMatch.left = 60;
        FramMatch.top = 0;
        FramMatch.visible = false;
        FramFile.left = FramData.left + 2640;
        FramFile.top = FramData.top + 4140;
        download.frameVisible = false;
        FramDownloadEnabled = false;
        FramUploadEnabled = false;
        grid.detailsVisible = false;

        caption = "Setting Equalizer Corrections";
        CmdMatch.enabled = CmdEQSet.enabled = CmdDone.enabled = CmdSaveFile.enabled = false;
        CmdOpenFileCaption = "Retrieve EQ Data";

        // Both limits must be set before the two scale calls below, which read them. They serve
        // the chooser and the detail view; the fit graph's coordinates were set in Load.
        GraphTop = 70;
        GraphBottom = 0;
        SetChosenScale(PicSpectrum, GraphBottom, GraphTop);
        SetDetailScale(PicDetail, GraphBottom, GraphTop);

        const Integer mode = p_.design.EqualizeMode;
        if (mode == 1) caption = "Setting Equalizaton to Model Spectrum";
        if (mode == 2) caption = "Setting Equalizaton to Measurement Spectrum";
        if (mode == 3) caption = "Setting Equalizaton to Chosen Fixed Spectrum";

        if (mode == 1 || mode == 2) {
            const BandSpectrum &source = mode == 1 ? p_.temp.TempModelMasking : p_.temp.TempMeasMasking;
            // Band 22 stands for the whole spectrum: a zero there means that no desired spectrum
            // was stored.
            if (source(22) == 0) {
                m.show("There is no desired spectrum for equalization. Exit.", MsgButtons::Ok, MsgIcon::Critical,
                       "Missing Data");
                Uncommitted = true;
                // Together with Uncommitted this lets QueryUnload leave without asking about
                // unsaved changes, since no work could be done.
                MissingTarget = true;
                closeNow = true;
                return;
            }
            for (int b = 22; b <= 39; ++b) s_.DesiredSpectrum(b) = source(b);
            // Must follow the copy above, because the desired level is calculated from
            // DesiredSpectrum.
            PrepareFitSpectra();
            FramData.left = FramData.top = 60;
            FramData.visible = true;
            if (mode == 1) grid.LabNote.clear();
            putStoredMeasurements(true);
        } else if (mode == 3) {
            LstSpec.clear();
            LstSpecNumber.clear();
            LstSpecIndex = -1;
            // LstSpecNumber runs parallel to LstSpec and gives each row its spectrum number. The
            // two differ once an empty entry is skipped: with spectrum 2 empty, row 1 holds
            // spectrum 3.
            for (int i = 1; i <= 20; ++i) {
                const std::string &name = p_.maskingSpectra.SpecName(i);
                if (name == "Empty") continue;
                LstSpec.push_back(name);
                LstSpecNumber.push_back(i);
            }
            FramSpec.left = FramSpec.top = 60;
            FramSpec.visible = true;
            // The focus goes to the list, whose focus step runs now, before the window is
            // ready: the chooser's scale waits for the next click.
            LstSpec_GotFocus();
            focus = {"LstSpec", 0};
        }
        grid.GridReady = true;
    } catch (const Fault &e) {
        m.show(e.description() + " occurred in open the Equalize Module.", MsgButtons::Ok, MsgIcon::Critical,
               "Program Error");
    }
}

// Call it only after DesiredSpectrum has been filled. The measured values it makes up are replaced
// by the grid's averages when CmdCalc_Click runs.
void EqualizeModel::PrepareFitSpectra() {
    s_.DesiredLevel = CalcLevel(s_.DesiredSpectrum);
    // A placeholder sloping 1 dB per band with some scatter, until real values come.
    std::uniform_real_distribution<double> r(0.0, 1.0);
    // The scatter is at most 2.5 dB either way: band 22 lies around 72 - 22 = 50, so between 47.5
    // and 52.5, and band 39 around 33.
    for (int b = 22; b <= 39; ++b)
        s_.MeasuredSpectrum(b) = static_cast<float>((72 - b) + 5.0 * (r(random_) - 0.5));
}

// Fills the grid from the design's tests, or prepares one blank row when there are none. The
// opening flag matters only for the upload frame, which stays as Activate left it while the window
// opens.
void EqualizeModel::putStoredMeasurements(bool opening) {
    // Set even when no tests are stored: from here on the grid speaks for the design, and
    // SaveMeasurementData may write it back.
    gridLoaded_ = true;
    const TempDesignRecord &t = p_.temp;
    // The stored count is limited to the grid's rows before it is used as an index.
    const int n = std::clamp<int>(t.TempMaskTestCount, 0, kGridTests);
    if (n >= 1) {
        grid.CurrentTest = 1;
        grid.TestCount = static_cast<Integer>(n);
        grid.ShowTests(n);
        // Spectra are indexed by band, 22 to 39, but the grid's columns run from 1 to 18. Hence b
        // - 21: band 22 is column 1 and band 39 is column 18.
        for (int k = 1; k <= n; ++k)
            for (int b = 22; b <= 39; ++b) data_(k)(b - 21) = t.TempMaskTest(k)(b);
        grid.FillGridFromDownload(data_, n);
        grid.averageAllBands(n);
        grid.DatAvg = formatNumber(grid.averageLevel(), "##.0");
        grid.LabNote = "You may start calculation.";
        grid.SetCmdUpTest(grid.TestCount);
        grid.SetCmdDnTest(grid.CurrentTest, grid.TestCount);
        // Clear Data follows the stored tests in every mode.
        grid.SetCmdClear(grid.CurrentTest, grid.TestCount);
        FramDownloadEnabled = true;
        CmdPrt.enabled = true;
        CmdCalc.enabled = true;
        if (!opening) FramUploadEnabled = true;
    } else {
        FramDownloadEnabled = true;
        CmdPrt.enabled = false;
        CmdCalc.enabled = false;
        if (!opening) FramUploadEnabled = false;
        grid.ShowTests(0);  // HideTestCells
        grid.ClearGrid();
        grid.LabNote = "Enter or download measured masking spectra.";
        grid.CurrentTest = 1;
        // One blank row counts as a test so that data can be typed in. Calculation stays disabled
        // until firstTestComplete or a download enables it.
        grid.TestCount = 1;
        grid.SetCmdUpTest(grid.TestCount);
        grid.SetCmdDnTest(grid.CurrentTest, grid.TestCount);
        grid.ShowTests(1);
    }
    grid.focus = {"Test1", 1};
}

// ---- the fixed-spectrum chooser ----

Integer EqualizeModel::chosenLevel() const { return toInteger(CalcDBA(p_.constants, 22, 39, s_.ChosenSpectrum)); }

// The calyx:: prefix selects the free drawing function. Without it the name would find this
// member, which takes no arguments.
void EqualizeModel::DrawChosenSpectrum() {
    calyx::DrawChosenSpectrum(PicSpectrum, GraphBottom, GraphTop, p_.constants.Colors.LightGreyColor,
                              s_.ChosenSpectrum);
}

void EqualizeModel::LabelChosenScale() {
    PicSpecFrameTexts = ChosenScaleTexts(p_.constants, EqualizeLayout::PicSpectrum, GraphBottom, GraphTop);
}

// Call this after every change to ChosenSpectrum. The text it writes is read back by CmdUp_Click,
// CmdDown_Click and CmdPick_Click to test their limits.
void EqualizeModel::chosenLevelChanged() {
    DatAWgt = std::to_string(chosenLevel());
    DrawChosenSpectrum();
}

void EqualizeModel::LstSpec_GotFocus() {
    Integer &choice = p_.temp.TempMeasSpectrumChoice;
    // On the first visit the choice becomes 2 but no row is selected, so the level buttons stay
    // disabled. A later focus looks for spectrum 2 in the list and, if it is there, selects it.
    if (choice == 0) {
        choice = 2;
        LabFNote = "Click on desired spectrum shape.";
        return;
    }
    const auto it = std::find(LstSpecNumber.begin(), LstSpecNumber.end(), static_cast<int>(choice));
    if (it == LstSpecNumber.end()) {
        // The earlier choice is no longer a named spectrum: the user picks anew.
        LabFNote = "Click on desired spectrum shape.";
        return;
    }
    LabFNote = "The spectrum " + p_.maskingSpectra.SpecName(choice) +
               " was previously chosen. You may pick another or press CHOOSE..";
    // Selecting the entry runs the click steps, whose note follows.
    LstSpec_Click(static_cast<int>(it - LstSpecNumber.begin()));
}

void EqualizeModel::LstSpec_Click(int row) {
    // Row -1 means that nothing is selected, so it is refused along with rows past the end.
    if (row < 0 || row >= static_cast<int>(LstSpecNumber.size())) return;
    if (grid.GridReady) LabelChosenScale();
    // The old read-out belonged to the spectrum shown before.
    BoxFLevel = {};
    LstSpecIndex = row;
    const int choice = LstSpecNumber[static_cast<std::size_t>(row)];
    p_.temp.TempMeasSpectrumChoice = static_cast<Integer>(choice);
    LabFNote = "Present fixed level is shown on the right. Adjust to desired level with buttons, then click CHOOSE.";
    // The levels are copied, so the up and down buttons change only ChosenSpectrum and leave the
    // stored masking spectrum as it is.
    for (int b = 22; b <= 39; ++b) s_.ChosenSpectrum(b) = p_.maskingSpectra.SpecLevel(choice)(b);
    CmdPick.enabled = CmdUp.enabled = CmdDown.enabled = true;
    chosenLevelChanged();
}

void EqualizeModel::CmdUp_Click() {
    // The limit is tested before the step and on the whole number shown: at 70 one more step is
    // allowed, at 71 the click is refused.
    if (textValue(DatAWgt) > 70) {
        p_.services.messages->show("The masking spectrum is set too high", MsgButtons::Ok, MsgIcon::Information,
                                   "Masking Level");
        return;
    }
    if (p_.temp.TempMeasSpectrumChoice <= 0) return;
    AddLevel(s_.ChosenSpectrum, 1);
    chosenLevelChanged();
}

void EqualizeModel::CmdDown_Click() {
    // The mirror image of the upper limit: at 40 the step down is still made, at 39 it is refused.
    if (textValue(DatAWgt) < 40) {
        p_.services.messages->show("The masking spectrum is set too low.", MsgButtons::Ok, MsgIcon::Information,
                                   "Masking Level Error");
        return;
    }
    if (p_.temp.TempMeasSpectrumChoice <= 0) return;
    AddLevel(s_.ChosenSpectrum, -1);
    chosenLevelChanged();
}

void EqualizeModel::CmdFCancel_Click() { FramSpec.visible = false; }

// Turns the chosen fixed spectrum into the target of the fit and moves on from the chooser to the
// measurement grid.
void EqualizeModel::CmdPick_Click() {
    TempDesignRecord &t = p_.temp;
    const int choice = t.TempMeasSpectrumChoice;
    // The range test must come first, since SpecName is indexed with the choice. The name is
    // checked again because GotFocus can set a choice without checking it.
    const bool named = choice >= 1 && choice <= 20 && p_.maskingSpectra.SpecName(choice) != "Empty";
    // The level shown must be above 35, so 35 is refused and 36 accepted.
    if (!(textValue(DatAWgt) > 35 && named)) {
        p_.services.messages->show("You have chosen an empty or invalid spectrum. Try another.", MsgButtons::Ok,
                                   MsgIcon::Information, "Masking Spectrum");
        return;
    }
    for (int b = 22; b <= 39; ++b) {
        t.TempEqFixed(b) = s_.ChosenSpectrum(b);
        s_.DesiredSpectrum(b) = t.TempEqFixed(b);
    }
    // Works on the bands just copied, and the octave levels are then taken from the extended
    // spectrum, so the order of the two calls matters.
    ExtendMaskingBands(t.TempEqFixed);
    MaskingOctaveLevels(p_.constants, t.TempEqFixed, t.TempEqFixedOctave);
    PrepareFitSpectra();
    FramSpec.visible = false;
    FramData.left = FramData.top = 60;
    FramData.visible = true;
    putStoredMeasurements(false);
}

// ---- corrections ----

void EqualizeModel::TakeMeasuredAverage() {
    // The averages are read from the label texts, so the fit starts from what the user sees,
    // rounded to tenths.
    for (int b = 22; b <= 39; ++b) s_.MeasuredSpectrum(b) = tenths(textValue(grid.LabAvg(b - 21)));
}

void EqualizeModel::LabelFitScale() {
    PicErrFrameTexts = FitScaleTexts(p_.constants, EqualizeLayout::PicErr, GraphBottom, GraphTop);
}

// Draws from s_, so the spectra must be up to date there first. The short pause makes single fit
// steps visible and is skipped without a clock. Handling events here means that clicks can arrive
// in the middle of a fit.
void EqualizeModel::drawFitGraph(bool pause) {
    if (pause && p_.services.clock) Pause(*p_.services.clock, 0.2f);
    DrawFitCurves(PicErr, GraphBottom, GraphTop, s_.DesiredSpectrum, s_.MeasuredSpectrum);
    host_.processEvents();
}

void EqualizeModel::showMatchFrame() {
    FramSpec.visible = false;
    FramData.visible = false;
    grid.detailsVisible = false;
    download.frameVisible = false;
    FramMatch.visible = true;
}

void EqualizeModel::CmdCalc_Click() {
    // Takes the averages first, because the graph drawn below shows them.
    TakeMeasuredAverage();
    showMatchFrame();
    LabelFitScale();
    drawFitGraph(true);
    DatLowPass = std::to_string(s_.LowPassSlope);
    DatHighPass = std::to_string(s_.HighPassSlope);
    grid.LabNote = "You must enter the initial Low Pass filter frequency in unit to continue equalization.";
    CmdMatch.enabled = true;
    // Zero means that no corner has been set, so 7000 Hz is offered. A corner already in the
    // design is offered again.
    if (p_.design.LowPassCorner == 0) p_.design.LowPassCorner = 7000;
    DatFcOld = std::to_string(p_.design.LowPassCorner);
    focus = {"DatFcOld", 0};
}

// Returns the text the field should now show. A text with a character other than digits and the
// point loses its last one: "70x" becomes "70". An empty text is accepted, so the field can be
// cleared.
std::string EqualizeModel::DatFcOld_Change(const std::string &text) {
    const std::string checked = upperTrimmed(text);
    DatFcOld = text;
    if (!checked.empty()) {
        Integer ok = 0;
        CheckCharacters(checked, "0123456789.", ok);
        if (ok == 0) DatFcOld = checked.substr(0, checked.size() - 1);
    }
    return DatFcOld;
}

// Enter only moves the focus away; the value itself is checked in DatFcOld_LostFocus.
void EqualizeModel::DatFcOld_Enter() { focus = {"CmdCancel", 0}; }

void EqualizeModel::DatFcOld_LostFocus() {
    // After the fit the corner belongs to the result, and the field must not overwrite it.
    if (FitDone) return;
    // The corner is a whole number of hertz; one beyond what the record holds counts as the
    // highest it holds.
    const double v = std::min(roundHalfEven(textValue(DatFcOld), 0), 32767.0);
    // The value is already rounded to whole hertz here, so 4999.6 counts as 5000 and passes, while
    // 4999 is refused.
    if (v >= 5000) {
        const int whole = static_cast<int>(v);
        // Integer division cuts down to full hundreds: 7360 becomes 7300, and the highest value,
        // 32767, becomes 32700.
        p_.design.LowPassCorner = static_cast<Integer>((whole / 100) * 100);
        DatFcOld = std::to_string(p_.design.LowPassCorner);
        grid.LabNote.clear();
        CmdMatch.enabled = true;
        focus = {"CmdMatch", 0};
        return;
    }
    p_.services.messages->show(" The Low Pass filter frequency of " + numberText(static_cast<int>(v)) +
                                   " Hz is too low. Adjust unit to above 5000 Hz and remeasure.",
                               MsgButtons::Ok, MsgIcon::Information, "Filter Frequency");
    // The fit waits for a corner it can start from.
    CmdMatch.enabled = false;
}

void EqualizeModel::showCorrections() {
    LabGain = levelAdjustText(s_.LevelAdjust);
    LabFlNew = std::to_string(p_.design.LowPassCorner);
    LabFhNew = std::to_string(p_.design.HighPassCorner);
    for (int b = 22; b <= 39; ++b) DatFreq(b) = correctionText(s_.Correction(b));
}

// The fit works on its own copies of the spectra and the corner. Its results go back into s_ and
// the design, both while it runs, for drawing, and when it is done.
void EqualizeModel::CmdMatch_Click() {
    // The running flag stops a second click that arrives through the events handled while drawing.
    // FitDone stops a rerun, which would start from the curve that is already corrected.
    if (!CmdMatch.enabled || FitDone || running) return;
    running = true;
    try {
        EqualizerFit fit(p_.constants);
        fit.DesiredSpectrum = s_.DesiredSpectrum;
        fit.MeasuredSpectrum = s_.MeasuredSpectrum;
        fit.DesiredLevel = s_.DesiredLevel;
        fit.LowPassCorner = p_.design.LowPassCorner;
        // drawFitGraph reads s_, so the intermediate values are stored there before each drawing.
        // The callback refers to the local fit object and is valid only during this call.
        fit.DrawFitGraph = [this, &fit] {
            s_.MeasuredSpectrum = fit.MeasuredSpectrum;
            p_.design.LowPassCorner = fit.LowPassCorner;
            drawFitGraph(true);
        };
        fit.Run();
        // Stored again after Run, so the result does not depend on whether the last change was
        // also drawn.
        s_.MeasuredSpectrum = fit.MeasuredSpectrum;
        p_.design.LowPassCorner = fit.LowPassCorner;
        s_.LevelBefore = fit.LevelBefore;
        s_.LevelAfter = fit.LevelAfter;
        s_.LevelAdjust = fit.LevelAdjust;
        s_.Correction = fit.Correction;
    } catch (...) {
        // Without this reset every later click would be refused as if the fit were still running.
        // The exception itself goes on to the caller.
        running = false;
        throw;
    }
    running = false;
    showCorrections();
    drawFitGraph(true);
    // Stays set until the next Activate; until then the corner field and the match button have no
    // effect.
    FitDone = true;
    CmdPrt.enabled = true;
    CmdMatch.enabled = false;
    CmdEQSet.enabled = true;
    focus = {"CmdEQSet", 0};
    LabSpec2 = "Blue = Corrected Spectrum";
    grid.LabNote = "If you may print the data now, or press Set Corrections....";
}

void EqualizeModel::CmdEQSet_Click() {
    compact = true;
    caption.clear();
    CmdSaveFile.enabled = true;
    // Done becomes available only here. QueryUnload also looks at this flag to decide whether the
    // close box may commit.
    CmdDone.enabled = true;
    focus = {"CmdDone", 0};
    FramMatch.caption = "Corrections";
    if (MainWindowPort *main = p_.services.mainWindow) main->minimizeMainWindow();
}

// ---- files and the printout ----

EqualizerSetting EqualizeModel::currentSetting() const {
    EqualizerSetting s;
    s.LevelAdjust = s_.LevelAdjust;
    s.LowPassCorner = p_.design.LowPassCorner;
    s.LowPassSlope = s_.LowPassSlope;
    s.HighPassCorner = p_.design.HighPassCorner;
    s.HighPassSlope = s_.HighPassSlope;
    s.Client = clientName();
    s.Project = projectName();
    s.SpectrumName = spectrumName();
    // Only bands 22 to 39 carry equalization data; other bands keep the setting's defaults.
    for (int b = 22; b <= 39; ++b) {
        s.MeasuredSpectrum(b) = s_.MeasuredSpectrum(b);
        s.DesiredSpectrum(b) = s_.DesiredSpectrum(b);
        s.Correction(b) = s_.Correction(b);
    }
    return s;
}

void EqualizeModel::CmdSaveFile_Click() {
    Messages &m = *p_.services.messages;
    std::optional<std::string> chosen;
    if (p_.services.files)
        chosen = p_.services.files->saveFile("File to Save", p_.folder, ".EQ", {{"Equalization Files ", "*.EQ"}});
    // A cancelled dialog, or no dialog at all, leaves just ".EQ", which the length test below
    // turns away without a message.
    std::string name = chosen ? trimBlanks(*chosen) : std::string(".EQ");
    // The name keeps its case; a name without an extension gets the equalization files' one.
    if (!name.empty() && lastComponent(name).find('.') == std::string::npos) name += ".EQ";
    if (name.empty()) name = ".EQ";
    p_.design.EQFileName = name;
    // The length includes the extension: ".EQ" has three characters and is dropped, "a.EQ" has
    // four and goes on.
    if (lastComponent(name).size() <= 3) return;  // nothing before the extension: no file chosen
    // With an error code, a path that cannot be examined counts as no existing file and throws
    // nothing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) {
        if (m.show("The file already exists.  OverWrite?", MsgButtons::YesNo, MsgIcon::Information,
                   "File Exists") == MsgAnswer::No)
            return;
    }
    if (m.show("File to save is " + name, MsgButtons::OkCancel, MsgIcon::Exclamation, "Verification") ==
        MsgAnswer::Cancel)
        return;
    try {
        SaveEQFile(name, currentSetting());
    } catch (const Fault &e) {
        // The file that was there stays whole.
        m.show(e.description() + "occurred in saving the equalization file.", MsgButtons::Ok, MsgIcon::Critical,
               "File Error");
        return;
    }
    focus = {"CmdDone", 0};
}

// The reverse of currentSetting; a new field must be added to both. The caller passes a setting
// that was read completely, so there is no half-applied state to undo.
void EqualizeModel::applySetting(const EqualizerSetting &f) {
    s_.LevelAdjust = f.LevelAdjust;
    p_.design.LowPassCorner = f.LowPassCorner;
    s_.LowPassSlope = f.LowPassSlope;
    p_.design.HighPassCorner = f.HighPassCorner;
    s_.HighPassSlope = f.HighPassSlope;
    FileClient = f.Client;
    FileProject = f.Project;
    FileSpectrumName = f.SpectrumName;
    for (int b = 22; b <= 39; ++b) {
        s_.MeasuredSpectrum(b) = f.MeasuredSpectrum(b);
        s_.DesiredSpectrum(b) = f.DesiredSpectrum(b);
        s_.Correction(b) = f.Correction(b);
    }
}

void EqualizeModel::displayRetrieved() {
    showMatchFrame();
    LabGain = levelAdjustText(s_.LevelAdjust);
    // The field for the starting corner is emptied, because the retrieved corner is a finished
    // result and is shown in LabFlNew.
    DatFcOld.clear();
    LabFlNew = std::to_string(p_.design.LowPassCorner);
    LabFhNew = std::to_string(p_.design.HighPassCorner);
    DatLowPass = formatNumber(s_.LowPassSlope, " #0");
    DatHighPass = formatNumber(s_.HighPassSlope, " #0");
    for (int b = 22; b <= 39; ++b) DatFreq(b) = correctionText(s_.Correction(b));
    LabelFitScale();
    drawFitGraph(true);
    caption = "Project: " + clientName() + "  " + projectName();
    grid.LabNote = "If you may print the data now, or press Set Corrections...";
    // Done is not enabled here: the user still has to press Set Corrections first.
    CmdSaveFile.enabled = CmdEQSet.enabled = CmdPrt.enabled = true;
}

// One button works in two clicks. The first opens the GetFile window and changes the caption; the
// second reads the file named in the design's EQFileName and displays it.
void EqualizeModel::CmdOpenFile_Click() {
    if (!RetrievePending) {
        p_.design.GetFileForDesign = 0;
        RetrievePending = true;
        CmdOpenFileCaption = "Display EQ Data";
        host_.processEvents();
        int left = 0, top = 0;
        host_.windowCorner(left, top);
        if (ModalWindows *windows = p_.services.windows) windows->showModal("GetFile", {left + 1000, top + 900, 5430, 4125});
        return;
    }
    // Reset before reading, so that after a failed read the next click starts again with choosing
    // a file.
    RetrievePending = false;
    CmdOpenFileCaption = "Retrieve EQ Data";
    EqualizerSetting setting;
    try {
        setting = memoryChecked([&] { return OpenEQFile(p_.design.EQFileName); });
    } catch (const Fault &e) {
        // A file that cannot be read, or only in part, changes nothing.
        p_.services.messages->show(e.description() + "occurred in retrieving the equalization file.", MsgButtons::Ok,
                                   MsgIcon::Critical, "File Error");
        return;
    }
    applySetting(setting);
    displayRetrieved();
}

void EqualizeModel::CmdPrt_Click() {
    Printer *printer = p_.services.printer;
    Messages *messages = p_.services.messages;
    // Tested before the wait cursor is switched on, so this return leaves no cursor to put back.
    if (!printer) return;
    host_.setWaitCursor(true);
    PrintEqualization(*printer, messages, p_.constants, clientName(), p_.design.LowPassCorner, s_.LevelAdjust,
                      s_.Correction);
    host_.setWaitCursor(false);
}

// ---- Done, Cancel and closing ----

void EqualizeModel::CmdDone_Click() { Uncommitted = false; }
// Done and Cancel only record the decision; QueryUnload acts on it when the window closes.
void EqualizeModel::CmdCancel_Click() { Uncommitted = true; }

// Writes the grid's tests and averages into the working copy, rounded to tenths. Tests beyond the
// count keep their old values there, and the count says how many apply.
void EqualizeModel::SaveMeasurementData() {
    // A grid this opening never filled holds nothing of the design's tests: they stay.
    if (!gridLoaded_) return;
    TempDesignRecord &t = p_.temp;
    const int n = std::clamp<int>(grid.TestCount, 0, kGridTests);
    t.TempMaskTestCount = static_cast<Integer>(n);
    for (int k = 1; k <= n; ++k)
        for (int b = 22; b <= 39; ++b) t.TempMaskTest(k)(b) = tenths(grid.cellValue(k, b - 21));
    for (int b = 22; b <= 39; ++b) t.TempMaskAvg(b) = tenths(textValue(grid.LabAvg(b - 21)));
}

// The target is chosen by EqualizationStep, not by the mode, so QueryUnload must set the step
// first. Step 0 stores nothing.
void EqualizeModel::StoreDesiredSpectrum() {
    TempDesignRecord &t = p_.temp;
    BandSpectrum *target = nullptr;
    switch (p_.design.EqualizationStep) {
        case 1: target = &t.TempModelMasking; break;
        case 2: target = &t.TempMeasMasking; break;
        case 3: target = &t.TempEqFixed; break;
        default: return;
    }
    for (int b = 22; b <= 39; ++b) (*target)(b) = s_.DesiredSpectrum(b);
}

// Returns false to keep the window open. Otherwise it either drops the work or writes it through
// the working copy into the design, and offers to save a design that has a title.
bool EqualizeModel::QueryUnload(bool closeBox) {
    // A running download still uses this object and the link. It is only asked to stop, and
    // closeAfterDownload remembers that the user wanted to close.
    if (download.state.DownloadRunning) {
        download.state.StopDownload = true;
        closeAfterDownload = true;
        return false;
    }
    // The close box commits only what Done would; before Set Corrections it leaves as Cancel.
    if (closeBox && !CmdDone.enabled) Uncommitted = true;
    Messages &m = *p_.services.messages;
    DesignRecord &d = p_.design;
    if (Uncommitted) {
        if (!MissingTarget &&
            m.show("Ok to exit without saving changes?", MsgButtons::OkCancel, MsgIcon::None, "No Change") ==
                MsgAnswer::Cancel)
            return false;
        // Step 0 records that no equalization was taken over.
        d.EqualizationStep = 0;
    } else {
        const TempDesignRecord &t = p_.temp;
        // The step repeats the mode's number when that mode has a spectrum, judged by band 22
        // being above zero, and is 0 otherwise. StoreDesiredSpectrum below depends on it.
        switch (d.EqualizeMode) {
            case 1: d.EqualizationStep = t.TempModelMasking(22) > 0 ? 1 : 0; break;
            case 2: d.EqualizationStep = t.TempMeasMasking(22) > 0 ? 2 : 0; break;
            case 3: d.EqualizationStep = s_.ChosenSpectrum(22) > 0 ? 3 : 0; break;
            default: d.EqualizationStep = 0; break;
        }
        SaveMeasurementData();
        StoreDesiredSpectrum();
        // Must follow the two calls above, which write into the working copy; what they add
        // afterwards would miss this step.
        RestoreDesign(p_);
        if (!trimBlanks(d.DesignTitle).empty()) {
            const MsgAnswer a = m.show("Save results to " + d.DesignTitle + "?", MsgButtons::YesNoCancel,
                                       MsgIcon::Information, "Save to File");
            if (a == MsgAnswer::Cancel) return false;
            if (a == MsgAnswer::Yes) {
                std::string title = d.DesignTitle;
                SaveDesignFile(p_, d.DesignPath, title);
            }
        }
    }
    // Reached only when the window really closes. A refused close returns earlier and keeps the
    // port usable.
    link_->closePort();
    return true;
}

// ---- read-outs ----

void EqualizeModel::PicErr_MouseMove(double x, double h1, double h2) {
    FitReadouts(x, h1, h2, s_.DesiredSpectrum, s_.MeasuredSpectrum, BoxLevel1, BoxLevel2);
}

// With the pointer on the frame it has left the graph, so both read-outs go blank.
void EqualizeModel::PicErrFrame_MouseMove() {
    BoxLevel1.text.clear();
    BoxLevel2.text.clear();
}

void EqualizeModel::PicSpectrum_MouseMove(double x, double y, double height) {
    BoxFLevel = ChosenReadout(x, y, height, p_.temp.TempMeasSpectrumChoice, s_.ChosenSpectrum);
}

void EqualizeModel::PicDetail_MouseMove(double x, double y, double height) {
    // The selected test is brought into the grid's range before it is used as an index; with 0
    // selected, test 1 is read.
    const int test = std::clamp<int>(grid.SelectedTest, 1, kGridTests);
    // The average and the test come from the working copy, so edits made in the grid after
    // showDetails are not seen here until it runs again.
    DetailReadouts(x, y, height, desiredOfMode(), p_.temp.TempMaskAvg, p_.temp.TempMaskTest(test), BoxPLevel,
                   BoxPLevel1, BoxPLevel2);
}

void EqualizeModel::detailReadoutsCleared() {
    BoxPLevel.text.clear();
    BoxPLevel1.text.clear();
    BoxPLevel2.text.clear();
}

void EqualizeModel::CmdExit_Click() {
    grid.detailsVisible = false;
    FramDetails.visible = false;
}

// ---- grid owner ----

void EqualizeModel::enterAtLastCell() {
    // After the last cell the focus goes to the calculation if it can start, and otherwise to the
    // download button.
    if (CmdCalc.enabled) {
        focus = {"CmdCalc", 0};
        FramUploadEnabled = true;
    } else {
        focus = {"CmdDownload", 0};
    }
}

void EqualizeModel::gridCleared() {
    // Without tests there is no average to fit, so calculation waits for a new test or import.
    CmdCalc.enabled = false;
    download.buttonCaption = "LD824";
    grid.SetCmdUpTest(1);
    grid.LabNote = "Enter data manually or download them.";
    download.reset();
}

// One complete test is enough for an average, so calculation and printing become available.
void EqualizeModel::firstTestComplete() {
    CmdCalc.enabled = true;
    CmdPrt.enabled = true;
}

void EqualizeModel::beep() { p_.services.messages->beep(); }

void EqualizeModel::showDetails() {
    FramDetails.visible = true;
    grid.detailsVisible = true;
    // CopyGridToTests: the grid as it is now, into the working copy only.
    TempDesignRecord &t = p_.temp;
    // The count is limited to the grid's rows before it indexes the cells and the stored tests.
    const int n = std::clamp<int>(grid.TestCount, 0, kGridTests);
    for (int k = 1; k <= n; ++k)
        for (int b = 22; b <= 39; ++b) t.TempMaskTest(k)(b) = tenths(grid.cellValue(k, b - 21));
    for (int b = 22; b <= 39; ++b) t.TempMaskAvg(b) = tenths(textValue(grid.LabAvg(b - 21)));
    PicDetailBaseTexts = DetailScaleTexts(p_.constants, EqualizeLayout::PicDetail, GraphBottom, GraphTop);
    // Each level is calculated from the tests just copied, so this loop must come after the copy.
    for (int k = 1; k <= n; ++k) grid.LabNr(k) = std::to_string(toInteger(CalcDBA(p_.constants, 22, 39, t.TempMaskTest(k))));
}

void EqualizeModel::detailTestChosen(int test) {
    // The grid must be drawn first because it clears the picture; the three curves then go on top.
    DrawDetailGrid(PicDetail, GraphBottom, GraphTop, p_.constants.Colors.LightGreyColor);
    DrawTestDetail(PicDetail, desiredOfMode(), p_.temp.TempMaskAvg, p_.temp.TempMaskTest(test));
}

// ---- download host ----

void EqualizeModel::setNote(const std::string &text) { grid.LabNote = text; }
void EqualizeModel::setDownloadCaption(const std::string &text) { download.buttonCaption = text; }
void EqualizeModel::setWaitCursor(bool wait) { host_.setWaitCursor(wait); }
// Lets a Stop click or a request to close get through while DownloadAllData is at work.
void EqualizeModel::processEvents() { host_.processEvents(); }

}  // namespace calyx
