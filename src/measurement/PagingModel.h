#pragma once
// Paging over masking: a paging (public-address) spectrum set over the equalized masking
// sound of the office. It starts from the paging equalizer's settings and a speech-like shape
// placed at the A-weighted level of the masking and is raised 1 dB at a time until paged speech
// reaches an articulation index of 0.9 over the masking; the resulting level is the
// recommended speaking level. The window "Page" shows it in a graph, lists the settings of the
// paging equalizer and prints a report.

#include <functional>
#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/Program.h"
#include "measurement/EqualizeGraphs.h"
#include "officedraw/Picture.h"

namespace calyx {

// Paging that needs more steps than this cannot be meant: the masking spectrum is at fault.
inline constexpr int kPagingStepLimit = 200;

// The articulation index of paging P over masking M: the sum over bands 22..39 of the band's
// weight times P - M limited to 0..30 dB, in single precision, rounded to two decimals (halves
// to even) and limited to 0..1.
Single PagingAI(const Constants &c, const BandSpectrum &paging, const BandSpectrum &masking);

// Sets the paging spectrum over the masking (bands 14..42: setting + A-weighted level of the
// masking + shape) and raises it 1 dB at a time while its articulation index is below 0.9.
// show runs once the start is set and after every step, with the index and the speaking level
// (the A-weighted level of the paging). False when kPagingStepLimit steps did not reach 0.9.
bool SetPagingSpectrum(const Constants &c, const BandSpectrum &masking, BandSpectrum &paging, Single &speakingLevel,
                       Single &ai, const std::function<void()> &show = {});

// The masking that the paging works over, by the equalization step: 1 the model masking
// spectrum, 2 the average of the measured masking spectra, 3 the fixed spectrum. The average is
// not kept in the design file: when the design holds measured tests but no average (a design
// opened from its file), the energy average of the tests is worked out again, band by band to
// 0.1 dB, and kept in the design.
BandSpectrum PageMaskingOf(Program &program);

// The list of the paging equalizer's settings.
std::vector<std::string> PageListItems(const Constants &c);

// The graph: band 22 to 39 across, 80 dB at the top to 20 dB at the bottom.
void SetPageScale(Picture &picErr);
// Grey level lines at 30..70 dB and band lines at 23..38 (2 pixels at 24, 27, ..., 36).
void DrawPageGrid(Picture &picErr);
// The grid, the masking in yellow and, where the paging is above 0, the paging in cyan.
void DrawPageCurves(Picture &picErr, const BandSpectrum &masking, const BandSpectrum &paging);
// Levels 20..80 left of the graph (20 at its bottom edge), the frequencies of bands 24, 27,
// ..., 39 under it and "Frequency", in twips of the window for a graph at picErr.
std::vector<FrameText> PageScaleTexts(const Constants &c, const measurement::GraphPlace &picErr);

// What the paging window keeps from one opening to the next.
struct PageWindowState {
    Single SpeakingLevel = 0;
};

// What the window does for its model.
class PageHost {
public:
    virtual ~PageHost() = default;
    // Shows the model's state and lets pending window events run.
    virtual void processEvents() = 0;
    virtual void setWaitCursor(bool wait) = 0;
};

class PagingModel {
public:
    static constexpr measurement::GraphPlace kPicErr{720, 120, 4032, 2712};  // on the window

    PagingModel(Program &program, PageWindowState &state, PageHost &host);

    BandSpectrum PageMasking;
    Picture PicErr{"PicErr"};
    std::vector<FrameText> SurfaceTexts;  // printed on the window
    std::string DatAI, DatPage;
    std::vector<std::string> ListPage;
    bool ListPageVisible = true;
    bool running = false;  // Set Paging Spectrum runs: the commands wait

    // The activation steps. False when the masking system is not equalized yet: the message
    // has been shown and the window is to close.
    bool Activate();
    void CmdCalculate_Click();
    void CmdPrt_Click();
    void FillListBox();

private:
    void DrawPageGraph();
    void showValues(Single ai);

    Program &p_;
    PageWindowState &s_;
    PageHost &host_;
};

}  // namespace calyx
