/*
 * Prints the improvement report from top to bottom in a single pass. PrintImprovementReport reads
 * the engine's configurations and the working copy of the design, and sends each text through a
 * ReportPage, which keeps the line counter and the column unit for the whole document.
 * Configuration 1 is printed as the design condition, 2 up to the count as improvements with their
 * change sentences, and the last one gives the new total cost. The font is set before each text
 * that depends on it, since centring measures the text in the current font.
 */
#include "improvement/ImprovementReport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/Fault.h"
#include "core/Program.h"
#include "improvement/NumberForms.h"
#include "platform/PageFrame.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

// The parameter is unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for characters beyond ASCII.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The page's line height, column unit and line counter, and the printing on them.
class ReportPage {
public:
    // Divides the page into 60 lines and 80 columns, dropping fractions: a height of 15840 gives a
    // line height of 264, a width of 12240 a unit of 153. Both are measured once, so the
    // orientation must be settled before.
    ReportPage(Printer &printer, const Program &program) : p_(printer), program_(program) {
        H_ = static_cast<int16_t>(static_cast<long>(p_.scaleHeight()) / 60);
        U_ = static_cast<int16_t>(static_cast<long>(p_.scaleWidth()) / 80);
    }
    // The counter restarts at 4 on each page. Without this the page test in the report would stay
    // true after the first break and start a new page after every block.
    void frame(int16_t page) {
        L_ = 4;
        PrintPageFrame(p_, program_.OwnerInfo, page);
    }
    void font(double size, bool bold) {
        p_.setFontName("Times New Roman");
        p_.setFontSize(size);
        p_.setFontBold(bold);
    }
    void bold(bool on) { p_.setFontBold(on); }
    void next() { NextPrintLine(p_, L_, H_); }
    // A text centred on the centre line, at the current line.
    void centred(const std::string &text) {
        SetPrintLine(p_, L_, H_);
        const long width = std::lround(p_.textWidth(text));
        // Column 40 is the middle of the 80 units. Half the text width goes to its left; with a
        // unit of 153 and a width of 2000 the text starts at 6120 - 1000 = 5120.
        p_.setCurrentX(40.0 * U_ - width / 2);
        p_.print(text);
    }
    // A text at column 1 of the current line.
    void atColumn1(const std::string &text) {
        // Leaves the counter on the printed line, as centred does, so the caller must call next()
        // before printing below it.
        SetPrintLine(p_, L_, H_);
        p_.setCurrentX(5.0 * U_);
        p_.print(text);
    }
    // A text wrapped from column 1, the line counter moved past every line it took.
    void wrapped(std::string text) {
        SetPrintLine(p_, L_, H_);
        int16_t lines = 0;
        PrintWrappedText(p_, text, int16Checked(5LL * U_), U_, lines);
        // PrintWrappedText reports through lines how many it used. The counter then stands below
        // the text, so callers of wrapped and of row add no next() unless they want a blank line.
        for (int i = 0; i < lines; ++i) next();
    }
    // Items at columns 5U, 30U and 52U of the current line, then the next line.
    void row(const std::vector<std::string> &items) {
        const double columns[3] = {5.0 * U_, 30.0 * U_, 52.0 * U_};
        // A shorter list leaves the right-hand columns empty; items past the third are not
        // printed.
        for (std::size_t j = 0; j < items.size() && j < 3; ++j) {
            p_.setCurrentX(columns[j]);
            SetPrintLine(p_, L_, H_);
            p_.print(items[j]);
        }
        next();
    }
    int16_t line() const { return L_; }

private:
    Printer &p_;
    const Program &program_;
    int16_t H_ = 0, U_ = 0, L_ = 4;
};

std::string trimmed(double v) { return plainNumberText(v); }
using forms::money;

}  // namespace

// Codes 11, 13, 14 and 15 have fixed sentences and ignore the value. Texts before numberText end
// without a blank while those before formatNumber end with one; keep to this when adding a code. A
// value that does not read as a number counts as 0.
std::string ChangeSentence(Integer code, const std::string &value) {
    const double V = forms::textValue(value);
    switch (code) {
    case 1: return "The panel STC was changed to" + numberText(V) + ".";
    case 2: return "The panel height was changed to" + numberText(V) + " inches.";
    case 3: return "The ceilng NRC was changed to " + formatNumber(V, "0.00") + ".";
    case 4: return "The carpet NRC was changed to " + formatNumber(V, "0.00") + ".";
    case 5: return "The left wing panel heights were changed to" + numberText(V) + " inches.";
    case 6: return "The right wing panel heights were changed to" + numberText(V) + " inches.";
    case 7: return "The panel NRC was changed to " + formatNumber(V, "0.00") + ".";
    case 8: return "The talker rear panel heights was changed to" + numberText(V) + " inches.";
    case 9: return "The listener rear panel height was changed to" + numberText(V) + " inches.";
    case 10: return "Acoustical panels were added to the walls. The NRC is now" + numberText(V) + ".";
    case 11: return "The office doors were closed.";
    case 12: return "The ceiling CAC was changed to" + numberText(V) + ".";
    case 13: return "The dividing wall height was raised to the structural ceiling.";
    case 14: return "Covers were added to the return air grilles.";
    case 15: return "The gap in the dividing panel was closed.";
    case 16: return "The dividing panel width was changed to" + numberText(V) + " inches.";
    default: return {};
    }
}

// Configuration 1 is read without looking at the count, so the run must hold it. With a count of 1
// no improved block is printed and the additional cost comes to 0.
void PrintImprovementReport(Printer &printer, const Program &program, const RedesignState &state,
                            const CalendarDate &today) {
    const ImprovementEngine &e = state.engine;
    const TempDesignRecord &t = program.temp;
    const Constants &c = program.constants;
    const int n = e.ConfigCount;
    // The page frame is laid out on an upright sheet, whatever orientation the printer is set to.
    printer.turnDocument(PageOrientation::Portrait);
    // Built after the page is turned, because the constructor takes line height and column unit
    // from the sheet as it then stands.
    ReportPage page(printer, program);
    int16_t pageNumber = 1;
    page.frame(pageNumber);

    page.font(12, true);
    page.centred(upper(formatDate(today, "mmmm d, yyyy")));
    page.next();
    page.font(14, true);
    page.centred("REDESIGN OF OFFICE FOR IMPROVED SPEECH PRIVACY");
    page.next();
    page.font(12, true);
    page.centred("for");
    page.next();
    page.centred(program.design.ClientInfo(1));
    page.next();
    page.next();
    page.centred("Office Type");
    page.next();
    page.bold(false);
    page.wrapped(c.OfficeDescription.at(program.design.OfficeType));

    page.bold(true);
    page.centred("DESIGN CONDITION: 1");
    page.next();
    page.bold(false);
    page.wrapped("The Critical Path: " + c.PathName.at(e.ConfigCriticalPath(1)));
    page.row({"Privacy Index=" + trimmed(e.ConfigPI(1)), "Masking Level=" + trimmed(e.ConfigMasking(1)) + " dBA",
              "Design Cost=" + money(e.ConfigCost(1))});
    page.row({"Panel STC=" + formatNumber(static_cast<int>(t.TempPanelSTC), "#0"),
              "Panel NRC=" + formatNumber(t.TempPanelNRC, "0.00"),
              "Separating Panel Ht=" + trimmed(t.TempPanelHeights(kTempSeparating)) + " inches."});
    page.row({"Separating Panel Width=" + trimmed(t.TempTalkerWidth) + " inches.",
              "Separating Panel Gap=" + trimmed(t.TempLeftGapWidth) + " inches."});
    page.row({"Talker Lft Pan Ht=" + trimmed(t.TempPanelHeights(kTempTalkerLeft)) + " inches.",
              "Talker Rgt Pan Ht=" + trimmed(t.TempPanelHeights(kTempTalkerRight)) + " inches.",
              "Talker Rear Pan Ht=" + trimmed(t.TempPanelHeights(kTempTalkerRear)) + " inches."});
    page.row({"Listener Lft Pan Ht=" + trimmed(t.TempPanelHeights(kTempListenerLeft)) + " inches.",
              "Listener Rgt Pan Ht=" + trimmed(t.TempPanelHeights(kTempListenerRight)) + " inches.",
              "Listener Rear Pan Ht=" + trimmed(t.TempPanelHeights(kTempListenerRear)) + " inches."});
    // Held in inches and split for printing: 106 gives 8 feet by division and 10 inches by
    // remainder.
    const int height = t.TempSuspendedHeight;
    page.row({"Ceiling CAC=" + formatNumber(static_cast<int>(t.TempCeilingCAC), "#0"),
              "Ceilng NRC=" + formatNumber(t.TempCeilingNRC, "0.00"),
              "Ceiling Height=" + trimmed(std::floor(height / 12.0)) + " feet " + trimmed(height % 12) +
                  " inches."});
    if (t.TempLightFixture)
        page.wrapped("There is a light fixture whose center is" + numberText(t.TempLightX) +
                     " inches from the dividing panel and " + numberText(t.TempLightY) +
                     " inches from the side panel.");
    if (t.TempBookShelves) {
        page.atColumn1("There are book shelves on the dividing panel.");
        page.next();
    }
    if (t.TempGrilles) {
        page.wrapped("There is a return air grille in the talkers office whose center is" +
                     numberText(t.TempTalkerGrilleX) + " inches from the dividing wall and " +
                     numberText(t.TempTalkerGrilleY) + " inches from the side wall.");
        page.wrapped("There is a return air grille in the listeners office whose center is" +
                     numberText(t.TempListenerGrilleX) + " inches from the dividing wall and " +
                     numberText(t.TempListenerGrilleY) + " inches from the side wall.");
    }

    for (int k = 2; k <= n; ++k) {
        page.next();
        page.bold(true);
        page.centred("IMPROVED CONDITION: " + numberText(k));
        page.next();
        page.bold(false);
        // The path comes from the configuration before, since that is the one this change set out
        // to improve: block 2 names the critical path of configuration 1. Index, masking and cost
        // below are those of k itself.
        page.wrapped("Critical Path: " + c.PathName.at(e.ConfigCriticalPath(k - 1)));
        page.row({"Privacy Index=" + trimmed(e.ConfigPI(k)), "Masking Level=" + trimmed(e.ConfigMasking(k)) + " dBA",
                  "Cumulative Cost=" + money(e.ConfigCost(k))});
        page.atColumn1(ChangeSentence(e.ConfigChange(k), e.ConfigValue(k)));
        page.next();
        // A new page only after a whole configuration block.
        if (page.line() > 50) {
            // The new page must exist before its frame is drawn, and the number is raised first so
            // that the frame carries it.
            printer.newPage();
            ++pageNumber;
            page.frame(pageNumber);
            // Sets the body font again after the frame, as on the first page, so the text does not
            // depend on the font the frame used.
            page.font(12, false);
        }
    }

    page.next();
    page.bold(true);
    page.centred("COST IMPLICATIONS");
    page.next();
    page.bold(false);
    page.atColumn1("The cost as designed is approximately " + money(e.ConfigCost(1)));
    page.next();
    // Costs are cumulative, so the difference between last and first is the whole addition: 1000
    // as designed and 1450 at the end print 450. Summing the blocks would count earlier changes
    // repeatedly.
    page.atColumn1("The additional cost is approximately " + money(e.ConfigCost(n) - e.ConfigCost(1)));
    page.next();
    page.atColumn1("The new total cost is approximately " + money(e.ConfigCost(n)));
    printer.endDoc();
}

}  // namespace calyx
