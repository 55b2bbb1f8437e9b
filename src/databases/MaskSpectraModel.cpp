/*
 * Edits a working copy of the background spectrum and the 20 masking spectra, apart from the table
 * it came from. The constructor copies the table in and commit() copies it back, which should
 * follow a checkForDone() that returned nullopt. SpecChoice, set by choose(), tells the leaving,
 * shifting, naming and octave steps which spectrum they act on, 0 being the background. A level of
 * 0 stands for a missing point and the name "Empty" for an unused slot, and the checks at Done
 * rely on both marks.
 */
#include "databases/MaskSpectraModel.h"

#include <cmath>

#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/Fault.h"
#include "core/Ui.h"
#include "core/Utilities.h"
#include "core/Formats.h"
#include "databases/FieldText.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

const char *const kAfterEntry =
    "\n After entry, set overall level to 47 dBA so all spectra can be compared.  Overall levels may be adjusted later.";

Single roundTenth(double v) { return toSingle(roundHalfEven(v, 1)); }

}  // namespace

std::string dbaReadout(const Constants &c, const BandSpectrum &levels) {
    try {
        return formatNumber(CalcDBA(c, 22, 39, levels), "## dBA");
    } catch (const Fault &) {
        return {};  // levels shifted past any sound level: no read-out
    }
}

std::string spectrumNameFromTyped(const std::string &typed) {
    std::string name;
    int characters = 0;
    // Quotes and control characters are dropped before the count, so they use up none of the 25
    // places. Only the first byte of a UTF-8 character is counted: 25 two-byte letters keep all 50
    // bytes, and no character is cut in half.
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c == '"' || c < 0x20 || c == 0x7f) continue;
        const bool lead = (c & 0xC0) != 0x80;  // the first byte of a character
        if (lead && ++characters > 25) break;
        name += typed[i];
    }
    return name;
}

BandSpectrum NeutralContour() {
    BandSpectrum contour;
    // A band is a third of an octave, so 5 dB per octave is 5/3 dB per band: band 22 gets 49.0,
    // band 23 47.3, band 25 44.0 and band 39 20.7.
    for (int n = 22; n <= 39; ++n) contour(n) = roundTenth(49.0 - (5.0 / 3.0) * (n - 22));
    return contour;
}

OctaveLeave leaveOctaveBox(int box, const std::string &text, OctaveBoxLevels &octave) {
    OctaveLeave out;
    // Rounded before the range test, halves going to the even neighbour: 62.5 is kept as 62, while
    // 99.5 becomes 100 and is refused.
    const double v = std::nearbyint(leadingNumber(text));
    const int band = octaveBoxBand(box);
    // Boxes 2 to 6 (bands 24 to 36) need a level, as the conversion draws its lines through them;
    // the end boxes 1 and 7 may be 0.
    if (box >= 2 && box <= 6) {
        if (v > 99 || v < 1) {
            out.shown = "0";
            out.note = "The sound level is outside the range 1 to 99. Reenter.";
        } else {
            out.note = "";
            octave(band) = static_cast<Single>(v);
        }
    } else if (v > 99) {
        out.shown = "0";
        out.note = "The sound level is greater than 99. Reenter.";
    } else {
        octave(band) = static_cast<Single>(v);  // 0 marks the band as not entered
    }
    return out;
}

// Each call takes another 5 dB off the levels in O, so a second conversion needs freshly entered
// values.
void ConvertOctaves(OctaveBoxLevels &O, BandSpectrum &L) {
    // The one-third-octave level at an octave's centre is taken 5 dB below the octave level.
    for (int n = 24; n <= 36; n += 3) O(n) = O(n) - 5.0f;
    // Straight lines between the octave centres.
    for (int n = 27; n <= 36; n += 3) {
        // The step per band. Octave levels of 50 at band 24 and 44 at band 27 have become 45 and
        // 39 here, so e is -2 and bands 24 to 27 get 45, 43, 41 and 39.
        const Single e = (O(n) - O(n - 3)) / 3.0f;
        L(n) = roundTenth(O(n));
        L(n - 1) = roundTenth(O(n) - e);
        L(n - 2) = roundTenth(O(n) - 2.0f * e);
        L(n - 3) = roundTenth(O(n - 3));
    }
    // Below 250 Hz: towards the 125 Hz level, or rising 1 dB per band without one.
    Single a;
    // The test for 0 must come before the 5 dB are taken off, or a band not entered could no
    // longer be told. Band 21 has no place in L and only sets the slope: 56 entered there with
    // O(24) at 45 gives a = -2, so bands 22 and 23 get 49 and 47.
    if (O(21) != 0.0f) {
        O(21) = O(21) - 5.0f;
        a = (O(24) - O(21)) / 3.0f;
    } else {
        O(21) = O(24) + 3.0f;
        a = -1.0f;
    }
    L(22) = roundTenth(O(24) - 2.0f * a);
    L(23) = roundTenth(O(24) - a);
    // Above 4000 Hz: towards the 8000 Hz level, or falling 2 dB per band without one.
    Single d;
    if (O(39) != 0.0f) {
        O(39) = O(39) - 5.0f;
        d = (O(39) - O(36)) / 3.0f;
    } else {
        // With O(36) at 30, bands 37, 38 and 39 get 28, 26 and 24; band 39 is read from this value
        // below.
        O(39) = O(36) - 6.0f;
        d = -2.0f;
    }
    L(37) = roundTenth(O(36) + d);
    L(38) = roundTenth(O(36) + 2.0f * d);
    L(39) = roundTenth(O(39));
}

// The constants are kept by reference and must outlive the model.
MaskSpectraModel::MaskSpectraModel(const Constants &constants, const MaskingSpectra &table) : c_(constants) {
    for (int b = 22; b <= 39; ++b) {
        TempSpecBackground(b) = table.SpecBackground(b);
        for (int k = 1; k <= 20; ++k) TempSpecLevel(k)(b) = table.SpecLevel(k)(b);
    }
    for (int k = 0; k <= 20; ++k) TempSpecName(k) = table.SpecName(k);
}

BandSpectrum &MaskSpectraModel::levels(int choice) {
    return choice == 0 ? TempSpecBackground : TempSpecLevel.at(choice);
}
const BandSpectrum &MaskSpectraModel::levels(int choice) const {
    return choice == 0 ? TempSpecBackground : TempSpecLevel.at(choice);
}

std::string MaskSpectraModel::boxText(int choice, int band) const { return plainNumber(levels(choice)(band)); }

std::string MaskSpectraModel::readoutIfSet(int choice) const {
    return levels(choice)(22) > 0.0f ? dbaReadout(c_, levels(choice)) : std::string();
}

MaskView MaskSpectraModel::opening() {
    SpecChoice = 0;
    MaskView v;
    for (int b = 22; b <= 39; ++b) v.boxes(b) = boxText(0, b);
    v.readout = dbaReadout(c_, TempSpecBackground);
    v.name = TempSpecName(0);
    v.note = "Enter a background spectrum that you would like as a typical one. Use buttons to adjust level.";
    return v;
}

MaskView MaskSpectraModel::choose(int k) {
    SpecChoice = static_cast<Integer>(k);
    MaskView v;
    for (int b = 22; b <= 39; ++b) v.boxes(b) = boxText(k, b);
    v.readout = readoutIfSet(k);
    v.name = TempSpecName.at(k);
    if (k == 0) {
        v.note = "Enter the background spectrum you want as a typical one. Adjust level with buttons.";
        return v;
    }
    // Octave entry is offered only for an empty slot, as its conversion overwrites all 18 bands.
    v.octaveEnabled = trimBlanks(TempSpecName(k)) == "Empty";
    v.clearEnabled = true;
    v.note = std::string(TempSpecName(k) == "Empty"
                             ? "Enter a 1/3 octave band spectrum in the table or Press the one octave button."
                             : "Modify the chosen spectrum.") +
             kAfterEntry;
    return v;
}

MaskSpectraModel::LevelLeave MaskSpectraModel::leaveLevel(int band, const std::string &text) {
    LevelLeave out;
    const double typed = leadingNumber(text);
    // Input that is not finite or is too large becomes a value sure to be refused; NaN would
    // otherwise pass the range test, since it compares false with both limits. Rounding comes
    // first: 99.04 counts as 99.0 and is accepted, 99.06 as 99.1 and is refused.
    const Single v = std::isfinite(typed) && typed < 1e6 ? roundTenth(typed) : 1e6f;
    BandSpectrum &l = levels(SpecChoice);
    if (v > 99.0f || v < 1.0f) {
        l(band) = 0.0f;
        out.shown = "0";
        out.note = "The sound level at " + std::to_string(c_.BandFrequency(band)) +
                   " Hz was outside the range 1 to 99. Reenter.";
    } else {
        l(band) = v;
        out.readout = dbaReadout(c_, l);
    }
    return out;
}

MaskSpectraModel::Shift MaskSpectraModel::shift(int d) {
    Shift out;
    if (SpecChoice != 0 && TempSpecName(SpecChoice) == "Empty") return out;  // read-out emptied only
    BandSpectrum &l = levels(SpecChoice);
    for (int b = 22; b <= 39; ++b) {
        l(b) = l(b) + static_cast<Single>(d);
        out.boxes(b) = boxText(SpecChoice, b);
    }
    out.changed = true;
    out.readout = SpecChoice == 0 ? readoutIfSet(0) : dbaReadout(c_, l);
    return out;
}

// Needs a masking spectrum chosen, 1 to 20, as the background has no entry in TempSpecLevel. Only
// the working copy changes, so leaving without commit() undoes it.
MaskView MaskSpectraModel::clear() {
    const int k = SpecChoice;
    TempSpecName.at(k) = "Empty";
    MaskView v;
    for (int b = 22; b <= 39; ++b) {
        TempSpecLevel.at(k)(b) = 0.0f;
        v.boxes(b) = "0";
    }
    v.name = "Empty";
    v.clearEnabled = true;
    v.note = "To undo Clear, Press CANCEL and exit.";
    return v;
}

std::string MaskSpectraModel::leaveName(const std::string &typed) {
    TempSpecName.at(SpecChoice) = spectrumNameFromTyped(typed);
    return TempSpecName(SpecChoice);
}

bool MaskSpectraModel::octaveExit(OctaveBoxLevels &octave) {
    if (SpecChoice < 1 || SpecChoice > 20) return false;
    ConvertOctaves(octave, TempSpecLevel(SpecChoice));
    return true;
}

// Stops at the first problem to be corrected. Changes made on the way, such as a spectrum deleted
// by No, stay in the working copy.
std::optional<MaskSpectraModel::Stop> MaskSpectraModel::checkForDone(Messages &messages) {
    const auto freq = [this](int b) { return std::to_string(c_.BandFrequency(b)); };
    for (int b = 22; b <= 39; ++b) {
        if (TempSpecBackground(b) == 0.0f) {
            messages.critical("The background spectrum has a data point missing at " + freq(b) + " Hz.  Please correct.",
                              "Data Error");
            return Stop{0, b};
        }
    }
    for (int k = 1; k <= 20; ++k) {
        for (int b = 22; b <= 39; ++b) {
            if (TempSpecName(k) == "Empty" || TempSpecLevel(k)(b) != 0.0f) continue;
            const MsgAnswer a = messages.show("The masking spectrum " + TempSpecName(k) + " has a data point missing at " +
                                                  freq(b) + " Hz.  Yes to correct data. No to delete spectrum.",
                                              MsgButtons::YesNo, MsgIcon::None, "Data Error");
            if (a == MsgAnswer::Yes) return Stop{k, b};
            // The levels must be zeroed along with the name, since an "Empty" name with data left
            // is stopped by the last check below. The break ends the questions about a spectrum
            // that is gone.
            TempSpecName(k) = "Empty";
            for (int n = 22; n <= 39; ++n) TempSpecLevel(k)(n) = 0.0f;
            break;
        }
    }
    // This title is put back without a Stop, and the checks go on.
    if (TempSpecName(0) != "Background") {
        messages.critical("The background spectrum title was changed or deleted. It has been re-entered.", "Data Error");
        TempSpecName(0) = "Background";
    }
    for (int k = 1; k <= 20; ++k) {
        if (!trimBlanks(TempSpecName(k)).empty() && TempSpecName(k) != "Empty") continue;
        for (int b = 22; b <= 39; ++b) {
            if (TempSpecLevel(k)(b) == 0.0f) continue;
            messages.critical("There are data in masking spectrum number " + std::to_string(k) +
                                  " but no title or an Empty title. Please correct.",
                              "Data Error");
            return Stop{k, b};
        }
    }
    return std::nullopt;
}

// Overwrites the table's names and levels without any check of its own.
void MaskSpectraModel::commit(MaskingSpectra &table) const {
    for (int b = 22; b <= 39; ++b) {
        table.SpecBackground(b) = TempSpecBackground(b);
        for (int k = 1; k <= 20; ++k) table.SpecLevel(k)(b) = TempSpecLevel(k)(b);
    }
    for (int k = 0; k <= 20; ++k) table.SpecName(k) = TempSpecName(k);
}

namespace {

// A text ending its line, at a place.
void printAt(Printer &p, double x, double y, const std::string &text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

// A number printed as such at a place, the line not ended.
void printNumberAt(Printer &p, double x, double y, float v) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.printOnLine(printedNumber(v));
}

void printTableHead(Printer &p, const std::string &company) {
    const auto centred = [&p](const std::string &text, double y) {
        // 6120 is the centre line: a text 2001 wide starts at 6120 - 1000 = 5120, the halving
        // dropping the remainder.
        printAt(p, 6120 - static_cast<int>(std::nearbyint(p.textWidth(text))) / 2, y, text);
    };
    centred(company, 300);
    centred("REFERENCE BACKGROUND/MASKING SPECTRUM DATABASE", 800);
}

}  // namespace

void PrintMaskingTable(Printer &p, const Constants &c, const std::string &company, const MaskSpectraModel &copy) {
    p.setFontSize(10);
    printTableHead(p, company);
    double y = 800;
    // Keeps a page that holds only its head from being ended without a spectrum. It is never set
    // back, since a new page gets its block in the same round.
    bool blockOnPage = false;
    const double lineHeight = p.textHeight("0");
    for (int i = 0; i <= 20; ++i) {
        if (copy.TempSpecName(i) == "Empty") continue;
        // A new page at spectrum 16, and whenever this block would run past the page's foot.
        if ((i == 16 || (blockOnPage && y + 750 + lineHeight > p.scaleHeight()))) {
            p.newPage();
            printTableHead(p, company);
            y = 800;
        }
        // With y at 800 the name goes to 1050, the frequencies to 1300 and the levels to 1550,
        // which is the y the next block starts from. Band 22 stands at x 1000 and band 39 at 9500.
        printAt(p, 300, y + 250, copy.TempSpecName(i));
        for (int n = 22; n <= 39; ++n) printNumberAt(p, 500.0 * (n - 20), y + 500, c.BandFrequency(n));
        y += 750;
        for (int n = 22; n <= 39; ++n) printNumberAt(p, 500.0 * (n - 20), y, copy.levels(i)(n));
        blockOnPage = true;
    }
    p.endDoc();
}

}  // namespace calyx
