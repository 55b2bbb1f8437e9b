#pragma once
// The state and handlers the two masking windows share: the voice, background, spectrum
// shape and privacy goal groups, the entry box, the fixed-spectrum chooser, the graphs'
// mouse-over read-outs, and the lifecycle flags. The widgets mirror this state; tests drive
// it without a screen. Each window works on its own side of the working copy.

#include <functional>
#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/Ui.h"
#include "masking/MaskingGraphs.h"
#include "masking/TuneLoop.h"
#include "officedraw/Picture.h"

namespace calyx {
struct Program;
}

namespace calyx::masking {

struct LevelRatings;

// A place on the window or inside a picture box, in twips.
struct Box {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Box &) const = default;
};

struct FrameState {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    Box Place;
};

struct ButtonState {
    bool Enabled = true;
    Rgb BackColor = kButtonGrey;
};

// The geometry of the window that its algorithms read, in twips.
struct MaskingLayout {
    Box PicTune;                           // the tuning graph on the window
    Box FramVocal{60, 60, 2100, 1150};     // the voice frame (the entry box opens below it)
    Box FramTune{6140, 60, 3400, 1750};    // the privacy goal frame (the measured window's rating frame follows it)
    Box PicSpectrum{420, 120, 2772, 2172};  // the preview graph inside its frame PicSpecFrame
    Box PicGraph;     // the per-test privacy graph inside PicGBase (measured window)
};

// One row of the spectra comparison: row 0 the automatic shape, row k fixed spectrum k.
struct CompareRow {
    std::string Name;  // empty while the row was never compared
    Integer PI = 0;
    Integer Level = 0;
    Single Loudness = 0;
    bool operator==(const CompareRow &) const = default;
};
using CompareTable = IndexedArray<CompareRow, 0, 20>;

// Messages the masking windows show.
inline constexpr const char *kInvalidSpectrum = "You have chosen an empty or invalid spectrum. Try another.";

class MaskingModel {
public:
    MaskingModel(Program &program, TuneSide side);
    virtual ~MaskingModel();
    MaskingModel(const MaskingModel &) = delete;
    MaskingModel &operator=(const MaskingModel &) = delete;

    Program &program;
    const TuneSide side;
    MaskingSideRefs sideRefs() const;

    // ---- form variables ----
    bool FormActive = false;  // false while activation sets the controls
    bool CancelExit = true;   // true: closing leaves without committing
    int EntryKind = 0;        // 1 the background level, 2 the privacy goal
    int ShapeOption = 2;      // 1 Fixed, 2 Automatic
    Integer TypicalLevel = 0;
    BandSpectrum PreviewSpectrum;
    Single PreviewLevel = 0;
    bool Running = false;        // a design or a comparison is running
    bool CloseRequested = false;  // a close asked for while it ran

    // ---- controls ----
    std::string Caption;
    int OptSex = 1, OptVocal = 2, OptBack = 1, OptSpec = 2, OptTune = 1;  // the selected option
    bool OptionsEnabled = true;  // the option groups (off while a design runs)
    Rgb OptTune3Back = kButtonGrey, OptTune3Fore = kBlack;
    IndexedArray<std::string, 1, 3> LabBack;
    IndexedArray<std::string, 1, 5> LabTune;
    std::string LabFixed;
    bool LabFixedVisible = false;

    FrameState FramData;  // the entry frame
    std::string LabWalk;
    double LabWalkHeight = 645;
    std::string DatWalk;

    FrameState FramSpec;  // the fixed-spectrum chooser
    std::vector<std::string> LstSpec;
    std::vector<int> LstSpecNumbers;  // the spectrum number of each list entry
    int LstSpecIndex = -1;
    std::string LabFNote;
    std::vector<PlacedText> SpecFrameTexts;  // printed on the chooser's graph frame
    Picture PicSpectrum{"PicSpectrum"};
    ReadoutPlace BoxFLevel;

    FrameState FramInfo;  // the definitions panel
    std::string LabInfo;
    double LabInfoHeight = 430;

    Picture PicTune{"PicTune"};
    bool PicTuneVisible = false;
    ReadoutPlace BoxLevel;
    std::vector<PlacedText> SurfaceTexts;  // printed on the window's background

    TuneState tune;  // DatdBA, DatPI1, DatPI2, DatAI and the design run's flags
    Readout DatESL, DatNC40, DatNR, DatRC, DatNCB;
    std::vector<std::string> ListSpectrum;
    bool ListSpectrumEnabled = false;
    ButtonState CmdTuneOne, CmdTuneAll, CmdDone, CmdCancel, CmdPrtScr, CmdPrt, CmdPrtAll;
    bool FramPrintEnabled = true;
    std::string LabNote;

    // The control the window should give the focus to next ("" none): "DatWalk",
    // "CmdTuneOne", "ListSpectrum", "OptVocal1".."OptVocal3".
    std::string FocusRequest;

    MaskingLayout layout;
    // Printed width of a text in the window's font at a point size, in twips.
    std::function<double(const std::string &, double)> textWidth;
    // Lets pending window events run during a design (the window repaints).
    std::function<void()> processEvents;

    // The comparison rows; they outlive the window when the program keeps them.
    CompareTable *CompareRows = &ownRows_;
    // Compare Spectra: designs the automatic shape and every stored fixed spectrum without
    // drawing and lists the privacy index and level of each.
    virtual void compareSpectra() = 0;

    // ---- public operations ----
    virtual void ShowTuneFrames(bool show) = 0;
    void ButtonsOff();
    virtual void ClearRatings() = 0;

    // ---- lifecycle ----
    virtual void activate() = 0;
    // Done and Cancel: set CancelExit and ask to close; true when the window may close.
    bool done();
    bool cancel();
    // Closing by any way: commit or leave, with their questions; false keeps it open.
    virtual bool unload() = 0;
    // A close asked for by the close box: refused while a design runs (it closes after it).
    bool closeRequest();

    // ---- option groups ----
    void clickSex(int i);
    void clickVocal(int i);
    void clickBack(int k);
    void clickSpec(int i);
    void clickTune(int g);
    void enterOnTune();   // Enter on a privacy-goal option
    void enterOnVocal();  // Enter on a vocal-effort option

    // ---- entry box ----
    void walkGotFocus();
    // Whether a typed text may stand (a refused last character never reaches the box).
    bool walkAccepts(const std::string &text) const;
    void walkEnter();
    void walkLostFocus();

    // ---- chooser ----
    void specListGotFocus();
    void specListClick(int index);
    virtual void pickSpectrum() = 0;
    void cancelChooser();

    // ---- definitions and tips ----
    // A click on rating caption Index opens the definitions panel; a click on the panel
    // closes it.
    void showDefinition(int Index);
    void closeDefinition();
    // The voice help (the model window's click on its voice frame).
    void voiceHelp();
    // An option group got the focus: its tip goes into the note line.
    void tipSex();
    void tipVocal();
    void tipBack();
    void tipTune();

    // ---- the graphs under the mouse ----
    void mouseOverWindow();
    void mouseOverTune(double x, double y);
    void mouseOverPreview(double x, double y);
    void mouseOverSpecFrame();
    // The preview graph lost the focus: the measured side's window clears its read-out.
    void previewLostFocus();

    // Voice code of the selected sex and vocal effort.
    int voiceCode() const { return OptSex == 2 ? OptVocal + 3 : OptVocal; }

protected:
    // Shared steps of activation.
    void selectVoiceOptions();
    void fillSpectrumList();
    void setEnteredBackground(Single level);
    std::string captionText(const std::string &lead) const;
    MsgAnswer ask(const std::string &text, MsgButtons buttons, MsgIcon icon, const std::string &title);
    double widthOf(const std::string &text, double points = 8.25) const;
    TuneHooks designHooks();
    // The level of the typical background (model: whole dB; measured: to 0.1 dB).
    Single typicalBackgroundLevel() const;
    // Begin and end of a design run: the commands and option groups that must not start
    // another run meanwhile.
    void beginRun();
    void endRun();
    // The end of the Tune command: the design may be listed, printed, committed or left, and
    // the spectrum list takes the focus.
    void endTuneCommand();
    // The comparison's title and column headings, then its rows, printed from y0 on in steps
    // of 200 twips; designAndRate designs and rates one row the window's own way and gives its
    // loudness. Returns the row of the lowest level (ties keep the earlier row).
    int compareRows(double y0, const std::function<Single()> &designAndRate);
    // The level ratings' read-outs; a balanced criterion outside its rating range shows none
    // and adds its note.
    void showLevelCaptions(const LevelRatings &r);
    // Runs a rating step: a fault in it (ratings of a spectrum far outside any sound level) is
    // shown, and the design stays as it is.
    void rateShowingFaults(const std::function<void()> &rate);
    // Done's question whether to save the design to its file, asked when it has one; false
    // when the answer is Cancel.
    bool offerSave();
    // Cancel's question; true to leave without saving.
    bool confirmLeave();

private:
    CompareTable ownRows_;
};

// The value a typed entry stands for: its leading number rounded to a whole number, halves to
// even; a number beyond the 16-bit range counts as the nearest end of that range.
Integer EntryValue(const std::string &text);
// The walkaway distance in feet to a background level in dBA.
Single WalkawayLevel(Integer feet);

}  // namespace calyx::masking
