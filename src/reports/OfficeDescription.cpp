/*
 * Turns the design record into sentences about the office, its ceiling, floor, panels and walls,
 * and prints them. The sentences are built without a printer and handed one at a time to a sink;
 * the printing section passes a sink that places each line according to its kind. The office type
 * decides which wall, panel and height sentences appear, so the type lists have to agree with one
 * another when one is changed.
 */
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Utilities.h"
#include "platform/PageFrame.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"
#include "reports/ReportSentences.h"

namespace calyx {

namespace {

bool among(Integer type, std::initializer_list<int> types) {
    for (int t : types)
        if (type == t) return true;
    return false;
}

using reports::text;
// For sentences carrying a description or a maker and model, whose length is not known here. Text
// lines go out in a single print call instead.
ReportLine wrapped(std::string s) { return {ReportLine::Kind::Wrapped, std::move(s)}; }
ReportLine heading(std::string s) { return {ReportLine::Kind::Heading, std::move(s)}; }

// "The talker office is 12.0 ft by 8.0 ft  Area: 96.0 sq ft." (length first, then width).
std::string officeSize(const char *who, Integer length, Integer width) {
    // The product is formed in 64 bits and then checked against the 16-bit range, so the largest
    // area that fits is 32767 square inches, about 227 sq ft. An office of 144 by 96 inches gives
    // 13824, shown as 96.0.
    const Integer squareInches = int16Checked(static_cast<long long>(width) * length);
    return std::string("The ") + who + " office is " + formatNumber(length / 12.0, "##0.0") + " ft by " +
           formatNumber(width / 12.0, "##0.0") + " ft  Area: " + formatNumber(squareInches / 144.0, "###.0") +
           " sq ft.";
}

// The name comes capitalised here, unlike in officeSize, where it stands inside the sentence.
std::string heightsLine(const char *who, Integer left, Integer rear, Integer right) {
    const std::string w = who;
    return "Heights are: " + w + " left panel " + formatNumber(left, "##0") + " in.  " + w + " rear panel " +
           formatNumber(rear, "##0") + " in.  " + w + " right panel " + formatNumber(right, "##0") + " in.";
}

}  // namespace

// Lines reach the sink as soon as they are made. If a later step raises a fault, the earlier lines
// have already been delivered.
void OfficeDescriptionLines(const DesignRecord &d, const DefaultFactors &f, const Constants &c,
                            const ReportWords &words, const ReportLineSink &sink) {
    sink(heading("OVERALL OFFICE DESCRIPTION"));
    if (d.OpenArea > 0) sink(text("The open office area is " + plainNumberText(d.OpenArea) + " sq ft."));
    if (d.ClosedArea > 0) sink(text("The closed office area is " + plainNumberText(d.ClosedArea) + " sq ft."));
    sink(text("The total office area is " + plainNumberText(d.TotalArea) + " sq ft."));

    if (d.SuspendedCeiling) {
        sink(text("The ceiling type is " + trimBlanks(d.CeilingMaker) + "  " + trimBlanks(d.CeilingProduct)));
        // Whole feet and the inches left over: a height of 114 gives 9 ft 6 in.
        sink(text("Ceiling:  Height=" + formatNumber(d.SuspendedHeight / 12, "#0") + " ft " +
                  formatNumber(d.SuspendedHeight % 12, "#0") + " in.  CAC=" + formatNumber(d.CeilingCAC, "#0") +
                  "  NRC=" + formatNumber(d.CeilingNRC, "0.00") + "."));
        const Single cost = d.CeilingCost * f.CeilingMultiplier;
        sink(text("The ceiling is estimated to cost " + currencyText(cost) + " per square foot of floor."));
        // Equal heights count as no plenum, so the subtraction in the other branch has a positive
        // result: 144 less 108 leaves 36 inches.
        if (d.SuspendedHeight >= d.StructuralHeight)
            sink(text("There is no ceiling plenum."));
        else
            sink(text("Ceiling Plenum:  Height=" + formatNumber(sub32(d.StructuralHeight, d.SuspendedHeight), "##0") +
                      " inches."));
    } else {
        sink(text("There is no suspended ceiling."));
        sink(text("The ceiling space is open."));
    }

    sink(text("The floor is " + words.FloorWords.at(d.CarpetType) + ".  NRC=" + formatNumber(d.CarpetNRC, "0.00") +
              "."));
    if (d.CarpetType >= 2) {
        // Nine square feet make a square yard, so a stored cost of 2.50 is shown as 22.50.
        const Single cost = 9.0f * d.CarpetCost;
        sink(text("The carpet is estimated to cost " + currencyText(cost) + " per square yard of floor."));
    }

    sink(heading("WORKSTATION/OFFICE PAIR DESCRIPTION"));
    const Integer type = d.OfficeType;
    sink(wrapped("Office Type: " + c.OfficeDescription.at(type)));
    sink(text(officeSize("talker", d.TalkerLength, d.TalkerWidth)));
    sink(text(officeSize("listener", d.ListenerLength, d.ListenerWidth)));

    // The flag numbers follow the sentences below: 1 is the wall behind the talker, 2 the side
    // wall, 3 the wall behind the listener.
    auto wallWord = [&](int flag) { return std::string(d.WindowWalls(flag) ? "window" : "wall"); };
    // Type 5 gets all three wall sentences, types 3 and 11 the side and talker walls, types 2 and
    // 10 only the side wall and type 4 only the talker wall.
    if (among(type, {2, 3, 5, 10, 11}))
        sink(text("A " + wallWord(2) + " runs along the side of the office pair."));
    if (among(type, {3, 4, 5, 11})) sink(text("A " + wallWord(1) + " runs behind the talker workstation."));
    if (type == 5) sink(text("A " + wallWord(3) + " runs behind the listener workstation."));

    const std::string seated = " is seated and facing ", standing = " is standing and facing ";
    sink(text("The talker is " + formatNumber(d.TalkerX, "##") + " inches from the separating panel and " +
              formatNumber(d.TalkerY, "##") + " inches from the left panel."));
    // Only an exact match with the default sitting height reads as seated. Any other height, even
    // a lower one, reads as standing.
    sink(text("The talker" + (d.TalkerHeight == f.DefaultSittingHeight ? seated : standing) +
              TalkerFace(d.TalkerFacing) + "."));
    sink(text("The listener is " + formatNumber(d.ListenerX, "##") + " inches from the separating panel and " +
              formatNumber(d.ListenerY, "##") + " inches from the left panel."));
    sink(text("The listener" + (d.ListenerHeight == f.DefaultSittingHeight ? seated : standing) +
              ListenerFace(d.ListenerFacing) + "."));

    // Types 9 and 12 are missing because both of their offices are walled. Types 7, 8, 10 and 11
    // mix panels and walls and get this block and the next.
    if (among(type, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})) {
        sink(wrapped("The panel manufacturer is " + trimBlanks(d.PanelMaker) + " and the model is " +
                     trimBlanks(d.PanelProduct) + "."));
        sink(text("The panels have an STC=" + formatNumber(d.PanelSTC, "#0") + " and NRC=" +
                  formatNumber(d.PanelNRC, "0.00") + "."));
        sink(text("The panel system is estimated to cost " + currencyText(d.PanelCost) + " per square foot of floor."));
    }
    if (among(type, {7, 8, 9, 10, 11, 12})) {
        sink(text("The wall type is " + trimBlanks(d.WallMaker) + " " + trimBlanks(d.WallProduct)));
        sink(text("The wall has an STC=" + formatNumber(d.WallSTC, "#0") + " and NRC=" +
                  formatNumber(d.WallNRC, "0.00") + "."));
        const Single cost = d.WallCost * f.WallMultiplier;
        sink(text("The walls are estimated to cost " + currencyText(cost) + " per square foot of wall."));
        if (d.TalkerDoor == kDoorOpen || d.ListenerDoor == kDoorOpen)
            sink(text("One or both of the offices have an open door."));
    }

    // Walls have one common height: up to the structure when StructureHigh is set, otherwise up to
    // the suspended ceiling height.
    const std::string H = formatNumber(d.StructureHigh ? d.StructuralHeight : d.SuspendedHeight, "##0");
    // Both panel lines are made ahead of the branches because types 1 to 6 use the two together,
    // while the mixed types use just the one for the side that has panels.
    const std::string talkerHeights =
        heightsLine("Talker", d.TalkerLeftPanelHeight, d.TalkerRearPanelHeight, d.TalkerRightPanelHeight);
    const std::string listenerHeights =
        heightsLine("Listener", d.ListenerLeftPanelHeight, d.ListenerRearPanelHeight, d.ListenerRightPanelHeight);
    if (among(type, {1, 2, 3, 4, 5, 6})) {
        sink(text("Heights are: Separating panel " + formatNumber(d.SeparatingPanelHeight, "##0")));
        sink(text(talkerHeights));
        sink(text(listenerHeights));
        if (d.ClearPanels) sink(text("There are clear panels above the workstation panels."));
    } else if (among(type, {7, 10})) {
        // In types 7 and 10 the talker's wing walls take the wall height and the listener keeps
        // panel heights. Types 8 and 11 are the mirror image.
        sink(text("Heights are: Separating wall " + H + " in.  Talker wing walls " + H + " in."));
        sink(text(listenerHeights));
    } else if (among(type, {8, 11})) {
        sink(text("Heights are: Separating wall " + H + " in.  Listener wing walls " + H + " in."));
        sink(text(talkerHeights));
    } else if (among(type, {9, 12})) {
        sink(text("Heights are: Separating wall " + H + " in.  Talker wing walls " + H + " in.  Listener wing walls " +
                  H + " in."));
    }
}

void printReportLine(ReportRun &run, const ReportLine &line) {
    Printer &pr = run.printer;
    switch (line.kind) {
    case ReportLine::Kind::Heading:
        pr.setFontSize(14);
        printCentred(pr, run.layout, line.text);
        // Text lines set no size of their own, so the size has to go back to 12 after each
        // heading.
        pr.setFontSize(12);
        break;
    case ReportLine::Kind::Text:
        pr.setCurrentX(run.layout.LeftColumn);
        pr.print(line.text);
        break;
    case ReportLine::Kind::Wrapped: {
        // The wrapping call works on a copy, so the line given to the sink stays as it was.
        std::string rest = line.text;
        PrintWrappedText(pr, rest, run.layout.LeftColumn, run.layout.ColumnUnit, run.LineCount);
        break;
    }
    }
}

// The first line sent is a heading, and that is what sets size 12 for the text below it. This
// section does not advance PageNumber or call newPage itself; the results section follows it
// directly.
void PrintOfficeDescriptionSection(ReportRun &run) {
    PrintPageFrame(run.printer, run.program.OwnerInfo, run.PageNumber);
    run.printer.setCurrentY(1200);
    OfficeDescriptionLines(run.program.design, run.program.defaults, run.program.constants, run.words,
                           [&run](const ReportLine &line) { printReportLine(run, line); });
}

}  // namespace calyx
