/*
 * Prints the material databases and default data, one chosen kind or all of them, as a single
 * printer job. PrintDataBases first loads everything chosen and notes which kinds failed, then
 * prints a section for each of the others. The sections share one DatabaseJob, which holds the
 * column positions, the page and line counters and whether the current sheet has been used. The
 * wording of most records comes from functions that return plain strings and need no printer,
 * while values standing under band columns are placed item by item.
 */
#include "reports/DatabasePrint.h"

#include <cmath>

#include "core/DataFile.h"
#include "core/DefaultData.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "core/Utilities.h"
#include "metrics/MaterialSpectra.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

long long databaseTwips(double v) {
    if (!std::isfinite(v)) raise(FaultCode::Overflow);
    return static_cast<long long>(std::nearbyint(v));
}

const std::string kManufacturerModel = "Manufacturer" + std::string(28, ' ') + "Model";
const std::string kOctaveHeading = "  250 Hz    500 Hz   1000 Hz   2000 Hz   4000 Hz";
const std::string kRule70(70, '=');
const std::string kRule55(55, '=');

// "Ceilco,  Quiet Tile": the maker without its surrounding blanks, the product as stored.
std::string makerAndProduct(const std::string &maker, const std::string &product) {
    return trimBlanks(maker) + ",  " + product;
}

// Shared by the octave and the 1/3 octave ceiling records, so that both start alike. The blanks
// inside the patterns are the gaps between the columns; changing a pattern shifts all that follows
// it on the line.
std::string ceilingFirstLine(Single cost, Single nrc, Integer cac, const std::string &maker,
                             const std::string &product) {
    return formatNumber(cost, "#0.00  ") + formatNumber(nrc, "0.#0  ") + formatNumber(cac, "#0     ") +
           makerAndProduct(maker, product);
}

// Whole feet and the inches left over: 101 inches is 8 feet 5 inches, as 101 / 12 is 8 and 101 %
// 12 is 5.
std::string feetAndInches(Integer inches) {
    return formatNumber(inches / 12, "#0 Ft ") + formatNumber(inches % 12, "#0 In");
}

// The job: its printer, its columns and the counters of the section being printed.
class DatabaseJob {
public:
    DatabaseJob(Program &program, Printer &printer)
        : program_(program), pr_(printer), frame_(databasePageFrame(printer.scaleWidth())) {}

    const DatabasePageFrame &frame() const { return frame_; }
    Printer &printer() { return pr_; }

    // A new sheet, unless nothing has been printed on this one yet: a job never begins with a
    // blank sheet.
    void newPage() {
        if (!sheetUsed_) return;
        pr_.newPage();
        sheetUsed_ = false;
    }
    // The position is set before each print, so a line starts at the left margin wherever the last
    // item ended.
    void line(const std::string &text) {
        pr_.setCurrentX(frame_.LeftX);
        pr_.print(text);
        sheetUsed_ = true;
    }
    void emptyLine() {
        pr_.printEmptyLine();
        sheetUsed_ = true;
    }
    // Counts as two lines on the sheet, the number and an empty line. PageNumber must be set
    // before the call.
    void pageLine() {
        pr_.setCurrentX(frame_.PageX);
        pr_.print("Page " + std::to_string(PageNumber));
        sheetUsed_ = true;
        emptyLine();
    }
    void title(double points) {
        pr_.setFontSize(points);
        // The width is measured after the font size is set, since it depends on it. The halving is
        // done in whole numbers: a title 1001 wide starts 500 left of the centre.
        pr_.setCurrentX(frame_.CenterX - static_cast<double>(databaseTwips(pr_.textWidth(SectionTitle)) / 2));
        pr_.print(SectionTitle);
        sheetUsed_ = true;
        // The text after a title is set in 12 points, whatever size the title had.
        pr_.setFontSize(12);
    }
    // The head of a section: new sheet, date, page number, title.
    void head(const std::string &sectionTitle, bool onNewPage, bool numbered, double titlePoints) {
        // The sheet is changed before the date is printed, so the date heads the new sheet. When
        // this is the first section of the job, newPage does nothing and the section starts on the
        // first sheet.
        if (onNewPage) newPage();
        pr_.setFontSize(12);
        // Without a clock the default CalendarDate is printed; the system date is not asked for.
        const CalendarDate today = program_.services.clock ? program_.services.clock->today() : CalendarDate{};
        line("Date:" + formatDate(today, "mmmm-dd-yyyy"));
        emptyLine();
        if (numbered) {
            // Numbering starts again at 1 in each numbered section.
            PageNumber = 1;
            pageLine();
        }
        // Kept in the job because pagedRecords prints the title again on every further sheet.
        SectionTitle = sectionTitle;
        title(titlePoints);
    }
    // Frequencies at the band columns, or values one unit right of them; band 39 ends the line.
    void frequencyRow() {
        for (int b = 22; b <= 39; ++b)
            bandItem(frame_.BandX(b), printedNumber(program_.constants.BandFrequency(b)), b == 39);
    }
    void valueRow(const BandSpectrum &values) {
        for (int b = 22; b <= 39; ++b) bandItem(frame_.BandX(b) + frame_.CharUnit, printedNumber(values(b)), b == 39);
    }
    void bandItem(double x, const std::string &text, bool last) {
        pr_.setCurrentX(x);
        if (last) pr_.print(text);
        else pr_.printOnLine(text);
        sheetUsed_ = true;
    }

    // A paged section's records: the heading lines and rule, then each record, and a new
    // sheet with the page number, title and headings whenever more than 45 lines are counted.
    template <typename Headings, typename Record>
    void pagedRecords(int count, Integer start, Integer linesPerRecord, Headings headings, Record record) {
        headings();
        LineCount = start;
        for (int r = 1; r <= count; ++r) {
            LineCount = int16Checked(static_cast<long long>(LineCount) + linesPerRecord);
            record(r);
            // Tested after a whole record, so no record is split between sheets. Furniture starts
            // at 5 and adds 1, reaching 46 at the 41st record; octave ceilings and walls start at
            // 4 and add 2, reaching 46 at the 21st; 1/3 octave ceilings add 3 and reach it at the
            // 14th.
            if (LineCount > 45) {
                PageNumber = int16Checked(PageNumber + 1LL);
                newPage();
                pageLine();
                // The same size the paged sections pass to head for their first sheet.
                title(14);
                headings();
                // The new sheet has its headings already, so counting resumes from start and not
                // from 0.
                LineCount = start;
            }
        }
    }

    Integer PageNumber = 0;
    Integer LineCount = 0;
    std::string SectionTitle;

private:
    Program &program_;
    Printer &pr_;
    DatabasePageFrame frame_;
    // Set by the members here that print, and cleared by newPage. Text printed straight through
    // printer() would not set it, and a following newPage could then be skipped.
    bool sheetUsed_ = false;
};

// Asks for no new sheet, as it is the first section when all are printed. Its lines are not
// counted and it has no page number.
void printGeneral(DatabaseJob &job, const DefaultFactors &f) {
    job.head("GENERAL DATABASE", false, false, 14);
    job.line(kRule70);
    for (const std::string &text : GeneralDatabaseLines(f)) job.line(text);
}

void printFurniture(DatabaseJob &job, const FurnitureTable &t) {
    job.head("FURNITURE DATABASE", true, true, 14);
    job.pagedRecords(
        t.FurnDBCount, 5, 1,
        [&] {
            job.line(" STC  NRC     " + kManufacturerModel);
            job.line(kRule70);
        },
        [&](int r) { job.line(FurnitureRecordLine(t, r)); });
}

// Each record is the two strings of CeilingRecordLines, hence 2 lines per record.
void printCeilings(DatabaseJob &job, const CeilingTable &t) {
    job.head("ONE OCTAVE BAND CEILING DATABASE", true, true, 14);
    job.pagedRecords(
        t.CeilDBCount, 4, 2,
        [&] {
            job.line("Cost  NRC  CAC     " + kManufacturerModel);
            job.line(kOctaveHeading);
            job.line(kRule70);
        },
        [&](int r) {
            for (const std::string &text : CeilingRecordLines(t, r)) job.line(text);
        });
}

void printCeilings13(DatabaseJob &job, const Ceiling13Table &t) {
    const DatabasePageFrame &f = job.frame();
    job.head("1/3 OCTAVE BAND CEILING DATABASE", true, true, 14);
    // Slot k holds band k + 20 (125 Hz to 8 kHz) and stands under that band's column.
    auto slotRow = [&](const IndexedArray<Single, 1, 19> &values, const char *pattern) {
        // Slot 19 falls on band 39 and ends the line. The shift by CharUnit is the one valueRow
        // uses, so these figures stand under the frequencies as other band values do.
        for (int k = 1; k <= 19; ++k) job.bandItem(f.BandX(k + 20) + f.CharUnit, formatNumber(values(k), pattern), k == 19);
    };
    job.pagedRecords(
        t.Ceil13DBCount, 4, 3,
        [&] {
            job.line("Cost  NRC  CAC     " + kManufacturerModel);
            job.frequencyRow();
            job.line(kRule70);
        },
        [&](int r) {
            // Three lines for each record: the description, the absorption row to two decimals and
            // the loss row in whole numbers.
            job.line(Ceiling13RecordLine(t, r));
            slotRow(t.Ceil13DBAbsorption(r), "0.00");
            slotRow(t.Ceil13DBTL(r), "#0");
        });
}

void printWalls(DatabaseJob &job, const WallTable &t) {
    job.head("WALL DATABASE", true, true, 14);
    job.pagedRecords(
        t.WallDBCount, 4, 2,
        [&] {
            job.line("Cost  NRC  STC     " + kManufacturerModel);
            job.line(kOctaveHeading);
            job.line(kRule70);
        },
        [&](int r) {
            for (const std::string &text : WallRecordLines(t, r)) job.line(text);
        });
}

void printMaskingCost(DatabaseJob &job, const MaskingPriceTable &prices) {
    job.head("MASKING COST DATABASE", true, false, 14);
    job.line(kRule55);
    for (const std::string &text : MaskingCostLines(prices)) job.line(text);
}

void printMaskingSpectra(DatabaseJob &job, const MaskingSpectra &s) {
    Printer &pr = job.printer();
    job.head("ONE-THIRD OCTAVE BAND MASKING SPECTRA", true, false, 12);
    // Bold covers the name alone and is switched off again before the figures.
    pr.setFontBold(true);
    job.line(s.SpecName(0));
    pr.setFontBold(false);
    job.frequencyRow();
    job.valueRow(s.SpecBackground);
    job.emptyLine();
    job.frequencyRow();
    // Only the first ten of the twenty stored spectra are printed.
    for (int k = 1; k <= 10; ++k) {
        // A value above 0 in band 22 is taken as the sign that the slot holds a spectrum. An
        // unused slot prints its name in plain type and an empty line in place of the values, so
        // each slot takes two lines either way.
        if (s.SpecLevel(k)(22) > 0) {
            pr.setFontBold(true);
            job.line(s.SpecName(k));
            pr.setFontBold(false);
            job.valueRow(s.SpecLevel(k));
        } else {
            job.line(s.SpecName(k));
            job.emptyLine();
        }
    }
}

void printDefaultSpectra(DatabaseJob &job, const DefaultShapes &shapes) {
    Printer &pr = job.printer();
    job.head("ONE-THIRD OCTAVE BAND DEFAULT SPECTRA", true, false, 12);
    pr.setFontBold(false);
    job.frequencyRow();
    // The order matters: the loop treats rows 1 to 3 as transmission losses and rows 4 to 6 as
    // absorption coefficients by position alone. A new row needs its place chosen accordingly, and
    // the loop's end raised.
    const std::pair<const char *, const BandSpectrum *> rows[] = {
        {"Ceiling Transmission Loss", &shapes.CeilingCACShape},
        {"Panel Transmission Loss", &shapes.PanelSTCShape},
        {"Wall Transmission Loss", &shapes.WallSTCShape},
        {"Mineral Tile Absorption Coefficients", &shapes.MineralNRCShape},
        {"Fiberglass Tile Absorption Coefficients", &shapes.FiberglassNRCShape},
        {"Panel Absorption Coefficients", &shapes.PanelNRCShape},
    };
    for (int k = 1; k <= 6; ++k) {
        const auto &[ShapeName, shape] = rows[k - 1];
        // Bold from the first name on, to the end of the job.
        pr.setCurrentX(job.frame().LeftX);
        // As bold is not switched off again, this section has to stay the last of the job, or the
        // sections after it would begin in bold.
        pr.setFontBold(true);
        BandSpectrum ShapeValues, ShapeLosses;
        const bool absorption = k >= 4;
        for (int b = 22; b <= 39; ++b) {
            // The coefficient is turned into text with two decimals and read back, so the losses
            // below are worked out from the figure that is printed: 0.654 counts as 0.65.
            // Transmission losses are made whole numbers instead.
            if (absorption) ShapeValues(b) = DataReader(formatNumber((*shape)(b), "0.00")).readSingle();
            else ShapeValues(b) = toInteger((*shape)(b));
        }
        if (absorption) AbsorptionToLoss(ShapeValues, ShapeLosses);
        job.line(ShapeName);
        job.valueRow(ShapeValues);
        if (absorption) {
            BandSpectrum rounded;
            // Losses are cut to one decimal for printing only, after the conversion: 12.34 prints
            // as 12.3. An absorption shape thus takes three lines, a transmission loss two.
            for (int b = 22; b <= 39; ++b) rounded(b) = static_cast<Single>(roundHalfEven(ShapeLosses(b), 1));
            job.valueRow(rounded);
        }
    }
}

}  // namespace

// Divides the width into 80 units and places all columns in whole units. A width of 11520 gives a
// unit of 144, the left margin at 720, the centre at 5760 and the page number at 10080; the bands
// stand 576 apart, from 720 for band 22 to 10512 for band 39.
DatabasePageFrame databasePageFrame(double printableWidth) {
    DatabasePageFrame f;
    const long long width = databaseTwips(printableWidth);
    // The division drops the remainder, so a width of 11599 still gives 144. The centre is 40 of
    // these units and may lie slightly left of the true middle.
    f.CharUnit = int16Checked(width / 80);
    f.LeftX = int16Checked(5LL * f.CharUnit);
    f.CenterX = int16Checked(40LL * f.CharUnit);
    f.PageX = int16Checked(width - 10LL * f.CharUnit);
    // Band 21 comes first because each later band is reckoned from the one before it. It lies four
    // units left of the margin, which puts band 22 exactly on the margin; only the 1/3 octave
    // ceiling rows use it.
    f.BandX(21) = int16Checked(static_cast<long long>(f.LeftX) - 4LL * f.CharUnit);
    for (int b = 22; b <= 39; ++b) f.BandX(b) = int16Checked(f.BandX(b - 1) + 4LL * f.CharUnit);
    return f;
}

// One string for each printed line, in printing order. The three helpers differ in how they show
// the value: whole by a number pattern, money as currency, and length as feet and inches from a
// value in inches.
std::vector<std::string> GeneralDatabaseLines(const DefaultFactors &f) {
    std::vector<std::string> lines;
    auto whole = [&](Integer v, const char *pattern, const char *description) {
        lines.push_back(formatNumber(v, pattern) + description);
    };
    auto money = [&](Single v, const char *description) { lines.push_back(currencyText(v) + description); };
    auto length = [&](Integer v, const char *description) { lines.push_back(feetAndInches(v) + description); };
    whole(f.DefaultTalkerX, "##0    ", "Default distance of talker from dividing panel in inches.");
    whole(f.DefaultTalkerY, "##0    ", "Default distance of talker from wing panel in inches.");
    whole(f.DefaultListenerX, "##0    ", "Default distance of listener from dividing panel in inches.");
    whole(f.DefaultListenerY, "##0    ", "Default distance of listener from wing panel in inches.");
    whole(f.DefaultListenerHeight, "##0    ", "Default height of listener's head in inches.");
    whole(f.DefaultSittingHeight, "##0    ", "Default sitting height of talker/listener head in inches.");
    whole(f.DefaultStandingHeight, "##0    ", "Default standing height of talker/listener head in inches.");
    whole(f.DefaultTalkerWidth, "##0    ", "Default width of talker/listener office in inches.");
    whole(f.DefaultTalkerLength, "##0    ", "Default length of talker/listener office in inches.");
    whole(f.DefaultHallWidth, "##0    ", "Default position of hallway wall from side wall in inches.");
    whole(f.DefaultPanelHeight, "##0    ", "Default panle height for open office workstations in inches.");
    length(f.DefaultSuspendedHeight, "   Default suspended ceiling height of office.");
    length(f.DefaultStructuralHeight, "   Default structural ceiling height of office.");
    length(f.DefaultTalkerDoorDistance, "   Default distance of doors from dividing wall in closed offices.");
    whole(f.OpenAcceptableLevel, "#0  ", "The level below which the masking is generally acceptable in open offices.");
    whole(f.OpenUnacceptableLevel, "#0  ",
          "The level below which the masking is marginally acceptable in open offices.");
    whole(f.ClosedAcceptableLevel, "#0  ",
          "The level below which the masking is generally acceptable in closed offices.");
    whole(f.ClosedUnacceptableLevel, "#0  ",
          "The level below which the masking is marginally acceptable in closed offices.");
    whole(f.DistractionPI, "##0  ", "The Privacy Index for which the Radius of Distraction is calculated.");
    whole(f.CACDegradation, "#0  ",
          "The amount the ceiling attenuation is degraded (in dB) from published values by installation.");
    whole(f.STCDegradation, "#0  ",
          "The amount the wall attenuation is degraded (in dB) from published values by installation.");
    money(f.PanelNRCPrice, "  Cost/Sq Ft of panel to increase NRC by 0.1.");
    money(f.PanelHeightPrice, "  Cost/Lineal Ft to add 6 inches to workstation panel height.");
    money(f.PanelWidthPrice(1), "  Cost to add 6 inches to workstation panel width. Panels less than 48 inches high.");
    money(f.PanelWidthPrice(2), "  Cost to add 6 inches to workstation panel width. Panels less than 60 inches high.");
    money(f.PanelWidthPrice(3), "  Cost to add 6 inches to workstation panel width. Panels less than 72 inches high.");
    money(f.PanelWidthPrice(4), "  Cost to add 6 inches to workstation panel width. Panels more than 72 inches high.");
    money(f.WallPanelPrice, "  Cost/Sq Ft of panel to add acoustica panels to walls.");
    money(f.ClearPanelPrice, "  Cost/Sq Ft of panel to add clear panels above workstation panels.");
    lines.push_back(formatNumber(f.WallMultiplier, "#0.00  ") + "Regional multiplier for wall construction.");
    lines.push_back(formatNumber(f.CeilingMultiplier, "#0.00  ") +
                    "Regional multiplier for suspended ceiling installation.");
    money(f.CarpetPrices(1), "  Cost/Sq Yd for wear resistant corpet.");
    // The deep-pile line says square feet: it prints the price per square foot.
    money(f.CarpetPricesSqFt(2), "  Cost/Sq Ft for deep pile carpet.");
    money(f.CarpetNRCPrice, "  Cost/Sq Ft of floor to increase carpet NRc by 0.1.");

    lines.push_back(f.NoNegativeCeilings != 0
                        ? "The ceiling box is checked so no adverse messages will be reported about ceilings."
                        : "The ceiling box is not checked so any adverse messages will be reported about ceilings.");
    lines.push_back(
        f.NoNegativeFurniture != 0
            ? "The furniture box is checked so no adverse messages will be reported about workstation panels."
            : "The furniture box is not checked so any adverse messages will be reported about workstation panels.");
    std::string scale;
    // Comparing floats with == works here because 0.5, 0.75 and 1 are held exactly. Another scale
    // leaves the size word out of the sentence.
    if (f.PrintScale == 0.5f) scale = "half";
    else if (f.PrintScale == 0.75f) scale = "three-quarters";
    else if (f.PrintScale == 1.0f) scale = "full";
    lines.push_back("Forms will be printed at " + scale + " page size.");
    return lines;
}

// Records count from 1, as pagedRecords numbers them. The STC goes through stcTextValue before it
// is formatted; the NRC is formatted as stored.
std::string FurnitureRecordLine(const FurnitureTable &t, int r) {
    return formatNumber(stcTextValue(t.FurnDBSTC(r)), " ##     ") + formatNumber(t.FurnDBNRC(r), "0.#0     ") +
           makerAndProduct(t.FurnDBMaker(r), t.FurnDBProduct(r));
}

// Returns the description and then the five octave values. The number of strings has to agree with
// the lines per record that printCeilings passes, or the sheets would break in the wrong place.
std::vector<std::string> CeilingRecordLines(const CeilingTable &t, int r) {
    std::string absorption = "   ";
    for (int k = 1; k <= 4; ++k) absorption += formatNumber(t.CeilDBAbsorption(r)(k), "0.00        ");
    // The fifth value is added outside the loop so that the line ends without the trailing blanks
    // of the others.
    absorption += formatNumber(t.CeilDBAbsorption(r)(5), "0.00");
    return {ceilingFirstLine(t.CeilDBCost(r), t.CeilDBNRC(r), t.CeilDBCAC(r), t.CeilDBMaker(r), t.CeilDBProduct(r)),
            absorption};
}

// Gives the first line only. The 19 values of each row are placed by printCeilings13, because
// their positions depend on the width of the page.
std::string Ceiling13RecordLine(const Ceiling13Table &t, int r) {
    return ceilingFirstLine(t.Ceil13DBCost(r), t.Ceil13DBNRC(r), t.Ceil13DBCAC(r), t.Ceil13DBMaker(r),
                            t.Ceil13DBProduct(r));
}

// Laid out as the ceiling records are, with losses in whole numbers. Its two strings match the 2
// lines per record in printWalls.
std::vector<std::string> WallRecordLines(const WallTable &t, int r) {
    std::string losses = "   ";
    for (int k = 1; k <= 4; ++k) losses += formatNumber(t.WallDBTL(r)(k), "  #0        ");
    losses += formatNumber(t.WallDBTL(r)(5), "  #0");
    return {formatNumber(t.WallDBCost(r), "#0.00  ") + formatNumber(t.WallDBNRC(r), "0.#0  ") +
                formatNumber(t.WallDBSTC(r), "#0     ") + makerAndProduct(t.WallDBMaker(r), t.WallDBProduct(r)),
            losses};
}

std::vector<std::string> MaskingCostLines(const MaskingPriceTable &prices) {
    static const char *const brackets[] = {
        "   Cost/SqFt for a masking system smaller than 1000 Sq Ft.",
        "   Cost/SqFt for a masking system between 1000 and 5000 Sq Ft.",
        "   Cost/SqFt for a masking system between 5000 and 10000 Sq Ft.",
        "   Cost/SqFt for a masking system between 10000 and 20000 Sq Ft.",
        "   Cost/SqFt for a masking system between 20000 and 40000 Sq Ft.",
        "   Cost/SqFt for a masking system between 40000 and 80000 Sq Ft.",
        "   Cost/SqFt for a masking system larger than 80000 Sq Ft.",
    };
    std::vector<std::string> lines;
    // Prices count from 1 and the texts from 0, hence k - 1. Both need an entry for each of the
    // seven sizes.
    for (int k = 1; k <= 7; ++k) lines.push_back(currencyText(prices(k)) + brackets[k - 1]);
    return lines;
}

// Works in two phases, loading and then printing, so messages about missing data come before
// anything reaches the printer. Standard exceptions from either phase end here as a message and
// are not passed on to the caller.
void PrintDataBases(Program &program, Integer DBPrintType) {
    Messages *messages = program.services.messages;
    auto fileError = [messages](const std::string &text) {
        // Without a message service a failed load goes unreported, but its section is still left
        // out.
        if (messages) messages->show(text, MsgButtons::Ok, MsgIcon::Information, "File Error");
    };
    Printer *printer = program.services.printer;
    bool ended = false;
    try {
        // Reading phase: every chosen load runs, whatever failed before it.
        IndexedArray<bool, 2, 8> DBFailed;
        DBFailed.fill(false);
        const bool all = DBPrintType == kPrintAllDatabases;
        auto chosen = [&](Integer k) { return all || DBPrintType == k; };
        if (chosen(kPrintDefaultData)) {
            Integer status = 0;
            LoadDefaultData(program, status);
            // Only a status of 1 or more counts as failure here, whereas the load helper below
            // takes any value but 0.
            if (status >= 1) {
                DBFailed(kPrintDefaultData) = true;
                fileError("The default data cannot be found and will not be printed.");
            }
        }
        // Sets the flag on failure and never clears it, so several loads may share one kind
        // without a later success hiding an earlier failure.
        auto load = [&](Integer k, auto loader, const char *message) {
            Integer flag = 0;
            loader(flag);
            if (flag != 0) {
                DBFailed(k) = true;
                fileError(message);
            }
        };
        const std::string &folder = program.folder;
        if (chosen(kPrintFurniture))
            load(kPrintFurniture, [&](Integer &s) { LoadFurnitureDB(program.databases, folder, s); },
                 "The furniture data cannot be found and will not be printed.");
        if (chosen(kPrintCeilings)) {
            load(kPrintCeilings, [&](Integer &s) { LoadCeilingDB(program.databases, folder, s); },
                 all ? "The octave ceiling data cannot be found and will not be printed."
                     : "The 1 octave ceiling data cannot be found and will not be printed.");
            // Shares its flag with the octave ceilings: if either load fails, neither ceiling
            // table is printed, though the message names only the one that failed.
            load(kPrintCeilings, [&](Integer &s) { LoadCeiling13DB(program.databases, folder, s); },
                 "The 1/3 octave ceiling data cannot be found and will not be printed.");
        }
        if (chosen(kPrintWalls))
            load(kPrintWalls, [&](Integer &s) { LoadWallDB(program.databases, folder, s); },
                 "The wall data cannot be found and will not be printed.");
        if (chosen(kPrintMaskingPrices))
            load(kPrintMaskingPrices, [&](Integer &s) { LoadMaskingPrices(program.databases, folder, s); },
                 "The masking cost data cannot be found and will not be printed.");
        if (chosen(kPrintMaskingSpectra))
            load(kPrintMaskingSpectra, [&](Integer &s) { LoadMaskingSpectra(program, folder, s); },
                 "The masking spectrum data cannot be found and will not be printed.");
        if (chosen(kPrintDefaultSpectra))
            load(kPrintDefaultSpectra, [&](Integer &s) { LoadDefaultSpectra(program, s); },
                 "The default spectrum data cannot be found and will not be printed.");

        // Printer set-up, whether or not anything will be printed.
        if (!printer) raise(FaultCode::PrinterError);
        DatabaseJob job(program, *printer);
        printer->setFontName("Times New Roman");
        printer->setFontBold(false);
        // Needs a kind that was both chosen and loaded; a failed load leaves out its own section
        // and the rest still print.
        auto prints = [&](Integer k) { return chosen(k) && !DBFailed(k); };
        const MaterialDatabases &db = program.databases;
        // The order is fixed by the sections themselves: the general data asks for no new sheet
        // and so goes first, and the default spectra leave bold on and so go last.
        if (prints(kPrintDefaultData)) printGeneral(job, program.defaults);
        if (prints(kPrintFurniture)) printFurniture(job, db.FurnitureDB);
        if (prints(kPrintCeilings)) {
            printCeilings(job, db.CeilingDB);
            printCeilings13(job, db.Ceiling13DB);
        }
        if (prints(kPrintWalls)) printWalls(job, db.WallDB);
        if (prints(kPrintMaskingPrices)) printMaskingCost(job, db.MaskingPrices);
        if (prints(kPrintMaskingSpectra)) printMaskingSpectra(job, program.maskingSpectra);
        if (prints(kPrintDefaultSpectra)) printDefaultSpectra(job, program.shapes);
        ended = true;  // a failing end is not tried a second time
        printer->endDoc();
    } catch (const std::exception &e) {
        if (messages)
            messages->show("Error " + std::string(e.what()) + " occurred in printing the databsses. Printer on?,",
                           MsgButtons::Ok, MsgIcon::Information, "Print Error");
        // The printer may be null here, as its absence is one of the faults caught. A job that
        // broke off before endDoc is ended as a failed one.
        if (!ended && printer) {
            ended = true;
            try {
                printer->endFailedDoc();
            } catch (const std::exception &) {
                // The job could not be ended either; its message has been shown once.
            }
        }
    }
}

}  // namespace calyx
