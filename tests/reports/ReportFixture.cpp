/*
 * Makes the filled-in design that the report tests print and a report run on a chosen printer,
 * then picks texts and operations out of what that printer recorded. A test calls run for a
 * ReportRun that already has its words, its layout and page number 1, prints with it, and passes
 * the recorded operations to the search functions. Those only read the list they are given, so
 * they can be called in any order.
 */
#include "ReportFixture.h"

#include "reports/ReportLayout.h"
#include "reports/ReportWords.h"

namespace calyx::test {

DesignRecord reportDesign(int k) {
    DesignRecord d = analysedDesign(k);
    d.ModelingStep = 8;
    d.TotalArea = d.OpenArea + d.ClosedArea;
    d.CeilingCost = 1.85f;
    d.CarpetType = 2;
    d.CarpetCost = 2.5f;
    d.PanelCost = 14.25f;
    d.WallCost = 3.1f;
    d.WallNRC = 0.1f;
    d.MaskingPrice = 1.25f;
    d.ModelPrivacyGoal = 2;
    d.ModelAIGoal = 0.2f;
    d.InitialPrivacyIndex = 62;
    d.ModelSpeechLoss = 185;
    d.EffectiveSpeechLoss = 24;
    d.ModelBackgroundLevel = 38.4f;
    d.TalkerHeight = 48;  // seated at the shipped sitting height
    d.ListenerHeight = 62;
    d.ModelSpectrumChoice = 0;
    // Bands 24, 27, 30, 33 and 36 get an octave level 4.6 above the masking level analysedDesign
    // has set, so 40 becomes 44.6.
    for (int b = 24; b <= 36; b += 3) d.ModelMaskingOctave(b) = d.ModelMasking(b) + 4.6f;
    const Integer pi[] = {48, 63, 70, 78, 91};
    const Single cost[] = {0, 21500.5f, 30250, 41000.75f, 48250.75f};
    for (int n = 1; n <= 5; ++n) {
        d.ConditionPI(n) = pi[n - 1];
        d.ConditionCost(n) = cost[n - 1];
    }
    // Design 3 keeps the radii analysedDesign left it; the others get five that shrink from 540 to
    // 96.
    if (k != 3) {
        const Integer radii[] = {540, 420, 300, 180, 96};
        for (int n = 1; n <= 5; ++n) d.DistractionRadius(n) = radii[n - 1];
    }
    return d;
}

std::unique_ptr<ReportRun> ReportFixture::run(Printer &on) {
    auto r = std::make_unique<ReportRun>(program, on);
    LoadReportWords(r->words);
    // The layout follows the scale of the printer passed in, not that of the fixture's own
    // printer.
    r->layout = reportLayout(on.scaleWidth(), on.scaleHeight());
    r->PageNumber = 1;
    return r;
}

std::vector<std::string> textsOf(const std::vector<PrintOp> &ops) {
    std::vector<std::string> out;
    for (const PrintOp &op : ops)
        if (op.kind == PrintOp::Text) out.push_back(op.text);
    return out;
}

std::vector<PrintOp> onPage(const std::vector<PrintOp> &ops, int page) {
    std::vector<PrintOp> out;
    for (const PrintOp &op : ops)
        if (op.page == page && op.kind != PrintOp::NewPage) out.push_back(op);
    return out;
}

int indexOfText(const std::vector<PrintOp> &ops, const std::string &text, bool contains) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const PrintOp &op = ops[i];
        if (op.kind != PrintOp::Text) continue;
        if (contains ? op.text.find(text) != std::string::npos : op.text == text) return static_cast<int>(i);
    }
    return -1;
}

// The pointer goes into ops, so the list must outlive it and must not be changed while it is in
// use.
const PrintOp *findText(const std::vector<PrintOp> &ops, const std::string &text, bool contains) {
    const int i = indexOfText(ops, text, contains);
    return i < 0 ? nullptr : &ops[static_cast<std::size_t>(i)];
}

std::vector<std::string> shownBoxes(const ScriptedMessages &messages) {
    std::vector<std::string> out;
    for (const ShownBox &b : messages.shown) out.push_back(b.title + "|" + b.text);
    return out;
}

}  // namespace calyx::test
