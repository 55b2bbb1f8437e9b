/*
 * Finds a paging spectrum loud enough to be understood over the masking, and prepares its graph,
 * texts and report. Activate picks the masking spectrum for the current equalization step, and
 * CmdCalculate_Click then raises the paging spectrum in the design until the articulation index
 * reaches 0.9. The free functions do the arithmetic and drawing, while PagingModel holds the
 * displayed values and calls its host to keep the window alive. Activate has to run before a
 * calculation, since it loads PageMasking. The speaking level lives in the window state, so a
 * later activation can show it again.
 */
#include "measurement/PagingModel.h"

#include <algorithm>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Utilities.h"
#include "measurement/MeasurementGrid.h"
#include "measurement/PagingReport.h"
#include "platform/Printer.h"

namespace calyx {

using measurement::GraphPlace;

namespace {
constexpr Rgb kPageGrey{128, 128, 128};
}

// Each band counts by how far paging rises above masking, limited to 0 to 30 dB. Paging of 45 over
// masking of 40 counts 5, 75 over 40 counts 30, and paging below the masking counts nothing.
Single PagingAI(const Constants &c, const BandSpectrum &paging, const BandSpectrum &masking) {
    float sum = 0.0f;
    for (int b = 22; b <= 39; ++b) {
        const float d = std::clamp(paging(b) - masking(b), 0.0f, 30.0f);
        sum += c.AIWeight(b) * d;
    }
    // Rounding comes before the caller's comparison with 0.9, so a sum of 0.896 already reaches
    // the goal.
    const float ai = static_cast<float>(roundHalfEven(sum, 2));
    return std::clamp(ai, 0.0f, 1.0f);
}

// Starts from the page settings and shape lifted by the masking's A-weighted level, then raises
// all bands together by 1 dB a step, which keeps the shape. The level and index are references
// that show may read, so both are updated before each call of it.
bool SetPagingSpectrum(const Constants &c, const BandSpectrum &masking, BandSpectrum &paging, Single &speakingLevel,
                       Single &ai, const std::function<void()> &show) {
    const Single m = CalcDBA(c, 22, 39, masking);
    for (int b = 14; b <= 42; ++b) paging(b) = static_cast<float>(c.PageSetting(b)) + m + c.PageShape(b);
    speakingLevel = CalcDBA(c, 22, 39, paging);
    ai = PagingAI(c, paging, masking);
    if (show) show();
    for (int step = 0; ai < 0.9f; ++step) {
        // Ends the loop when the index cannot reach 0.9, for example when too few bands rise above
        // the masking. The spectrum and values of the last step remain in place.
        if (step == kPagingStepLimit) return false;
        for (int b = 14; b <= 42; ++b) paging(b) += 1.0f;
        ai = PagingAI(c, paging, masking);
        speakingLevel = CalcDBA(c, 22, 39, paging);
        if (show) show();
    }
    return true;
}

// Step 1 uses the model's masking, step 2 the measured average and step 3 the fixed spectrum; any
// other step gives an empty spectrum. In step 2 it may also write the design's MaskAvg.
BandSpectrum PageMaskingOf(Program &program) {
    DesignRecord &d = program.design;
    switch (d.EqualizationStep) {
        case 1: return d.ModelMasking;
        case 3: return d.EqFixed;
        case 2: break;
        default: return {};
    }
    bool averaged = false;
    for (int b = 22; b <= 39; ++b) averaged = averaged || d.MaskAvg(b) != 0;
    // The count is limited to the size of the levels array, whatever the design holds.
    const int n = std::clamp<int>(d.MaskTestCount, 0, kGridTests);
    if (!averaged && n > 0) {
        // The design was opened from its file, which does not keep the average.
        for (int b = 22; b <= 39; ++b) {
            double levels[kGridTests];
            // Tests are numbered from 1 and the array from 0, so test 1 goes to levels[0].
            for (int t = 1; t <= n; ++t) levels[t - 1] = d.MaskTest(t)(b);
            d.MaskAvg(b) = toSingle(roundHalfEven(equalizationEnergyAverage(levels, n), 1));
        }
    }
    return d.MaskAvg;
}

std::vector<std::string> PageListItems(const Constants &c) {
    std::vector<std::string> items{"KQ Page Spectrum Settings"};
    for (int b = 22; b <= 39; ++b)
        items.push_back(std::to_string(c.BandFrequency(b)) + "  " + std::to_string(c.PageSetting(b)));
    items.push_back("High pass frequency = 100");
    items.push_back("Low pass frequency = 5000");
    return items;
}

// The picture's coordinates are band numbers and levels, with 80 at the top and 20 at the bottom,
// so the drawing code can pass spectrum values directly.
void SetPageScale(Picture &picErr) { picErr.setScale(22, 80, 39, 20); }

void DrawPageGrid(Picture &pic) {
    pic.Cls();
    pic.DrawWidth = 1;
    for (int level = 30; level <= 70; level += 10)
        pic.line(22, static_cast<float>(level), 39, static_cast<float>(level), kPageGrey);
    for (int b = 23; b <= 38; ++b) {
        // Every third band gets a thick line: 24, 27 and on to 36, under which PageScaleTexts puts
        // frequencies.
        pic.DrawWidth = b % 3 == 0 ? 2 : 1;
        pic.line(static_cast<float>(b), 80, static_cast<float>(b), 20, kPageGrey);
    }
    pic.DrawWidth = 1;
}

// DrawPageGrid clears the picture, so it must come before the curves. Each pass joins band b - 1
// to band b, starting with 22 to 23.
void DrawPageCurves(Picture &pic, const BandSpectrum &masking, const BandSpectrum &paging) {
    DrawPageGrid(pic);
    for (int b = 23; b <= 39; ++b) {
        pic.line(static_cast<float>(b - 1), masking(b - 1), static_cast<float>(b), masking(b), kYellow);
        // Before a first calculation the paging levels may still be zero, and then no paging line
        // is drawn.
        if (paging(b) > 0)
            pic.line(static_cast<float>(b - 1), paging(b - 1), static_cast<float>(b), paging(b), kCyan);
    }
}

// Seven level texts, 20 to 80, stand a sixth of the height apart; 50 is the fourth, three sixths
// above the lowest. Bands 22 to 39 span 17 columns, so band 24 stands two columns in, moved left
// by roughly half its text.
std::vector<FrameText> PageScaleTexts(const Constants &c, const GraphPlace &g) {
    std::vector<FrameText> texts;
    const double bottom = g.Top + g.Height - 100;
    for (int i = 2; i <= 8; ++i)
        texts.push_back({static_cast<double>(g.Left - 300), bottom - (i - 2) * (g.Height / 6), formatNumber(10 * i, "##")});
    const int column = g.Width / 17;
    for (int b = 24; b <= 39; b += 3) {
        const int f = c.BandFrequency(b);
        texts.push_back({static_cast<double>(g.Left + (b - 22) * column - (f < 1000 ? 120 : 150)), bottom + 150,
                         numberText(f)});
    }
    texts.push_back({static_cast<double>(g.Left + g.Width / 2 - 450), bottom + 300, "Frequency"});
    return texts;
}

// ---- the window's model ----

PagingModel::PagingModel(Program &program, PageWindowState &state, PageHost &host)
    : p_(program), s_(state), host_(host) {
    PicErr.LayoutWidthTwips = kPicErr.Width;
    PicErr.LayoutHeightTwips = kPicErr.Height;
    PicErr.BackColor = Rgb{0, 0, 0};
    SetPageScale(PicErr);
}

// False tells the window to close, as there is no masking to page over. A nonzero speaking level
// means an earlier calculation, whose list and level are shown again.
bool PagingModel::Activate() {
    if (p_.design.EqualizationStep == 0) {
        p_.services.messages->show("Equalize the masking system first, then the paging.", MsgButtons::Ok,
                                   MsgIcon::Information, "Paging Error");
        return false;
    }
    SurfaceTexts = PageScaleTexts(p_.constants, kPicErr);  // LabelPageScale
    PageMasking = PageMaskingOf(p_);
    if (s_.SpeakingLevel != 0) {
        FillListBox();
        DatPage = formatNumber(s_.SpeakingLevel, "#0");
    } else {
        ListPageVisible = false;
    }
    DrawPageGraph();
    return true;
}

// Also handles pending events, so during a calculation other handlers may run before it returns.
void PagingModel::DrawPageGraph() {
    if (Clock *clock = p_.services.clock) Pause(*clock, 0.1f);
    DrawPageCurves(PicErr, PageMasking, p_.design.PageSpectrum);
    host_.processEvents();
}

void PagingModel::FillListBox() {
    ListPageVisible = true;
    ListPage = PageListItems(p_.constants);
}

void PagingModel::showValues(Single ai) {
    DatAI = formatNumber(ai, "0.00");
    DatPage = formatNumber(s_.SpeakingLevel, "#0");
}

// The running flag turns away a second start, which is possible because events are handled between
// steps. The window also reads it to disable its buttons and put off closing.
void PagingModel::CmdCalculate_Click() {
    if (running) return;
    running = true;
    Single ai = 0;
    bool first = true;
    bool reached = false;
    try {
        reached = SetPagingSpectrum(p_.constants, PageMasking, p_.design.PageSpectrum, s_.SpeakingLevel, ai, [&] {
            showValues(ai);
            if (first) {
                first = false;
                return;
            }
            DrawPageGraph();
            host_.processEvents();
            // With the 0.1 s in DrawPageGraph each raise takes about 0.6 s, so the user can follow
            // it; ten raises take some 6 s.
            if (Clock *clock = p_.services.clock) Pause(*clock, 0.5f);
        });
    } catch (...) {
        // If the flag stayed set after a fault, the buttons would remain disabled and the window
        // would keep putting off its close.
        running = false;
        throw;
    }
    running = false;
    if (!reached)
        p_.services.messages->show("The paging spectrum does not reach an articulation index of 0.9 over this "
                                   "masking spectrum.  Check the masking spectrum.",
                                   MsgButtons::Ok, MsgIcon::Exclamation, "Paging Error");
    FillListBox();
}

// Does nothing without a printer. The report gets the stored speaking level, which is the one from
// the last calculation.
void PagingModel::CmdPrt_Click() {
    Printer *printer = p_.services.printer;
    if (!printer) return;
    host_.setWaitCursor(true);
    PrintPageReport(*printer, p_.services.messages, p_.constants, p_.design.ClientInfo, p_.design.DesignTitle,
                    s_.SpeakingLevel);
    host_.setWaitCursor(false);
}

}  // namespace calyx
