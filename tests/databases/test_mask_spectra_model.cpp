// The masking-spectra editor without a screen: octave entry, the neutral contour, level boxes,
// shifting, deleting, renaming, the checks of Done, and the printed table.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BandUtils.h"
#include "databases/MaskSpectraModel.h"
#include "databases/SpectrumGraphs.h"
#include "support/FakeUi.h"
#include "support/SharedConstants.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;

namespace {

// A table with the background, spectra 1 and 2 in use and the rest free.
MaskingSpectra smallTable() {
    // Bands 22 to 39 are the eighteen third-octave bands from 160 to 8000 Hz. The tests below name
    // 250 Hz as band 24, 2000 Hz as band 33 and 8000 Hz as band 39.
    MaskingSpectra t;
    t.SpecName(0) = "Background";
    // All twenty entries are named "Empty" first and two are renamed after, because that word is
    // what marks an entry as free. An entry left with a blank name is treated differently by the
    // checks of Done.
    for (int k = 1; k <= 20; ++k) t.SpecName(k) = "Empty";
    t.SpecName(1) = "Open Office";
    t.SpecName(2) = "Closed Office";
    for (int b = 22; b <= 39; ++b) {
        t.SpecBackground(b) = 30.0f;
        t.SpecLevel(1)(b) = 45.0f;
        // A rising spectrum, 40 at band 22, 40.5 at band 23 and 48.5 at band 39, so a level read
        // from the wrong band shows up as a wrong number.
        t.SpecLevel(2)(b) = 40.0f + 0.5f * (b - 22);
    }
    return t;
}

// Copies an inclusive range of bands into a vector, so a whole spectrum can be compared in one
// expectation.
std::vector<float> bands(const BandSpectrum &s, int from = 22, int to = 39) {
    std::vector<float> v;
    for (int b = from; b <= to; ++b) v.push_back(s(b));
    return v;
}

// Box 1 is 125 Hz and box 7 is 8000 Hz. The vector counts from 0 and the boxes from 1, hence the i
// - 1; it must hold seven values, as the length is not checked.
OctaveBoxLevels octaves(std::vector<float> seven) {
    OctaveBoxLevels o;
    for (int i = 1; i <= 7; ++i) o(octaveBoxBand(i)) = seven[static_cast<std::size_t>(i - 1)];
    return o;
}

}  // namespace

// A third-octave level at an octave centre is the octave level less 5, and the bands between two
// centres lie on a straight line. With 60 at 250 Hz and 50 at 500 Hz, bands 24 and 27 get 55 and
// 45, and bands 25 and 26 get 51.7 and 48.3. The ends differ: with no 8000 Hz value the levels
// fall 2 dB per band after band 36.
TEST(OctaveEntry, ConvertsOctavesToThirdOctaves) {
    struct Case {
        const char *what;
        // A zero at either end has its own rule. In "ends missing" the absent 125 Hz value leaves
        // bands 23 and 22 at 56 and 57, carrying on the 1 dB per band found above 250 Hz.
        std::vector<float> seven;  // 125 .. 8000 Hz, 0 for not entered
        std::vector<std::pair<int, float>> want;
    } cases[] = {
        {"all 60", {60, 60, 60, 60, 60, 60, 60},
         {{22, 55}, {23, 55}, {24, 55}, {30, 55}, {36, 55}, {37, 55}, {38, 55}, {39, 55}}},
        {"ends missing", {0, 60, 57, 54, 51, 48, 0},
         {{22, 57}, {23, 56}, {24, 55}, {25, 54}, {26, 53}, {27, 52}, {28, 51}, {29, 50}, {30, 49}, {31, 48},
          {32, 47}, {33, 46}, {34, 45}, {35, 44}, {36, 43}, {37, 41}, {38, 39}, {39, 37}}},
        {"a 10 dB step", {0, 60, 50, 50, 50, 50, 0}, {{24, 55}, {25, 51.7f}, {26, 48.3f}, {27, 45}}},
        {"125 Hz given", {70, 61, 61, 61, 61, 61, 0}, {{22, 62}, {23, 59}, {24, 56}}},
        {"8000 Hz given", {0, 60, 60, 60, 60, 60, 46}, {{36, 55}, {37, 50.3f}, {38, 45.7f}, {39, 41}}},
    };
    for (const Case &c : cases) {
        OctaveBoxLevels o = octaves(c.seven);
        BandSpectrum l;
        ConvertOctaves(o, l);
        // The comparison is exact, without a tolerance, so the conversion has to round to one
        // decimal: 55 - 10/3 must come out as 51.7f.
        for (const auto &[band, level] : c.want) EXPECT_EQ(l(band), level) << c.what << " band " << band;
        // Band 21 is the 125 Hz centre. It serves as the anchor for the slope, 70 - 5 = 65 leading
        // to 62, 59 and 56 in "125 Hz given", but it lies below the bands of a masking spectrum.
        EXPECT_EQ(l(21), 0.0f) << c.what << ": band 21 is never written";
    }
}

TEST(OctaveEntry, BoxesRoundHalvesToEvenAndRefuseOutOfRange) {
    struct Case {
        int box;
        const char *text;
        float stored;  // octave level afterwards (start 50)
        const char *shown;  // nullptr: as typed
        const char *note;   // nullptr: unchanged
    } cases[] = {
        {3, "44.5", 44, nullptr, ""},
        {3, "45.5", 46, nullptr, ""},
        {3, "150", 50, "0", "The sound level is outside the range 1 to 99. Reenter."},
        {3, "", 50, "0", "The sound level is outside the range 1 to 99. Reenter."},
        {2, "0.4", 50, "0", "The sound level is outside the range 1 to 99. Reenter."},
        {6, "99.4", 99, nullptr, ""},
        {7, "100", 50, "0", "The sound level is greater than 99. Reenter."},
        {7, "", 0, nullptr, nullptr},  // not entered
        {1, "70", 70, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        OctaveBoxLevels o;
        // Each case starts from a stored 50, so a refused entry can be told from one that stored
        // 0.
        o(octaveBoxBand(c.box)) = 50;
        // The result carries optional texts: an absent one leaves the box or the note as it is,
        // whereas a present but empty note clears it.
        const OctaveLeave out = leaveOctaveBox(c.box, c.text, o);
        const std::string what = std::to_string(c.box) + " '" + c.text + "'";
        EXPECT_EQ(o(octaveBoxBand(c.box)), c.stored) << what;
        EXPECT_EQ(out.shown.has_value(), c.shown != nullptr) << what;
        // Both sides are tested before the optional is read, since a failed EXPECT above does not
        // stop the test.
        if (c.shown && out.shown) EXPECT_EQ(*out.shown, c.shown) << what;
        EXPECT_EQ(out.note.has_value(), c.note != nullptr) << what;
        if (c.note && out.note) EXPECT_EQ(*out.note, c.note) << what;
    }
}

TEST(OctaveEntry, ARefusedEntryKeepsTheEarlierValue) {
    // 50 at 500 Hz, then 150 there: the box shows 0 and 50 is converted.
    OctaveBoxLevels o = octaves({0, 60, 0, 60, 60, 60, 0});
    leaveOctaveBox(3, "50", o);
    leaveOctaveBox(3, "150", o);
    BandSpectrum l;
    ConvertOctaves(o, l);
    // 50 - 5 = 45 at 500 Hz, band 27. The 0 shown in the box after the refusal must not reach the
    // conversion.
    EXPECT_EQ(l(27), 45.0f);
    // 100 at 8000 Hz on a fresh entry: the band counts as not entered, falling 2 dB per band.
    OctaveBoxLevels fresh = octaves({0, 60, 60, 60, 60, 60, 0});
    leaveOctaveBox(7, "100", fresh);
    // The spectrum still holds the first conversion, so bands 36 to 39 must be written afresh
    // here.
    ConvertOctaves(fresh, l);
    EXPECT_EQ(bands(l, 36, 39), (std::vector<float>{55, 53, 51, 49}));
}

// Five decibels per octave is 5/3 dB per band, rounded to a tenth from the exact value and not
// from the previous rounded one: 49, 47.33, 45.67, 44. Adding up rounded steps would drift away
// from the 20.7 at band 39.
TEST(MaskSpectra, NeutralContourFallsFiveDecibelsPerOctave) {
    EXPECT_EQ(bands(NeutralContour()),
              (std::vector<float>{49.0f, 47.3f, 45.7f, 44.0f, 42.3f, 40.7f, 39.0f, 37.3f, 35.7f, 34.0f, 32.3f, 30.7f,
                                  29.0f, 27.3f, 25.7f, 24.0f, 22.3f, 20.7f}));
    EXPECT_EQ(NeutralContour()(21), 0.0f);
}

TEST(MaskSpectra, ReadoutAndNames) {
    const Constants &c = test::constants();
    BandSpectrum flat;
    for (int b = 22; b <= 39; ++b) flat(b) = 30;
    const float dba = CalcDBA(c, 22, 39, flat);
    // The expected text is built from CalcDBA itself, so this checks the rounding to a whole
    // number and the unit, not the weighting.
    EXPECT_EQ(dbaReadout(c, flat), std::to_string(static_cast<int>(std::lround(dba))) + " dBA");
    BandSpectrum silent;  // 0 dBA: "##" prints no digit for 0
    // Each of the 18 bands gets a weighted level of -10 log10(18), about -12.55 dB, so each
    // contributes 1/18 of the reference energy. The sum is 1, which is 0 dBA.
    for (int b = 22; b <= 39; ++b) silent(b) = -10.0f * std::log10(18.0f) - c.AWeighting(b);
    EXPECT_EQ(dbaReadout(c, silent), " dBA");
    BandSpectrum huge;  // levels shifted beyond any sound: no read-out rather than a fault
    // At 5000 dB the energy is 10 to the power 500, past the range of a double, so the sum cannot
    // be turned into a whole number.
    for (int b = 22; b <= 39; ++b) huge(b) = 5000;
    EXPECT_EQ(dbaReadout(c, huge), "");

    // Quotes and control characters are dropped without a blank in their place, which is why the
    // tab joins the two words.
    EXPECT_EQ(spectrumNameFromTyped("Open \"Plan\"\tOffice"), "Open PlanOffice");
    // The limit is 25 characters and leading blanks count: two blanks and the 23 characters up to
    // the "t" of "than".
    EXPECT_EQ(spectrumNameFromTyped("  A name that is longer than twenty-five"), "  A name that is longer t");
    // Letters outside ASCII must pass the character filter unchanged.
    EXPECT_EQ(spectrumNameFromTyped("Büro groß"), "Büro groß");
}

TEST(MaskSpectra, ChoosingShowsTheSpectrumItsNoteAndButtons) {
    MaskSpectraModel m(test::constants(), smallTable());
    // The opening view shows the background like choose(0) does, but with its own note; the later
    // choose(0) brings a different wording.
    const MaskView open = m.opening();
    EXPECT_EQ(open.boxes(22), "30");
    EXPECT_EQ(open.name, "Background");
    EXPECT_FALSE(open.octaveEnabled);
    EXPECT_FALSE(open.clearEnabled);
    EXPECT_EQ(open.note, "Enter a background spectrum that you would like as a typical one. Use buttons to adjust level.");

    // An entry named "Empty" has zero levels, so its boxes show 0 and the read-out stays blank.
    // This is the state that offers the octave button.
    const MaskView empty = m.choose(5);
    EXPECT_EQ(empty.boxes(30), "0");
    EXPECT_EQ(empty.readout, "");
    EXPECT_TRUE(empty.octaveEnabled);
    EXPECT_TRUE(empty.clearEnabled);
    EXPECT_EQ(empty.note, "Enter a 1/3 octave band spectrum in the table or Press the one octave button.\n After entry, "
                          "set overall level to 47 dBA so all spectra can be compared.  Overall levels may be adjusted later.");
    const MaskView named = m.choose(2);
    EXPECT_EQ(named.boxes(23), "40.5");
    EXPECT_FALSE(named.octaveEnabled);
    // 28 characters cover the first sentence and its line break; the rest of the note is left
    // unchecked.
    EXPECT_EQ(named.note.substr(0, 28), "Modify the chosen spectrum.\n");
    EXPECT_NE(named.readout, "");
    const MaskView back = m.choose(0);
    // The background must exist at all times, so it cannot be cleared, even after a spectrum with
    // an enabled Clear was shown.
    EXPECT_FALSE(back.clearEnabled);
    EXPECT_EQ(back.note, "Enter the background spectrum you want as a typical one. Adjust level with buttons.");
    // A name with blanks around "Empty" still offers the octave entry.
    m.TempSpecName(6) = " Empty ";
    // The name is compared without its surrounding blanks, though it is stored with them.
    EXPECT_TRUE(m.choose(6).octaveEnabled);
}

TEST(MaskSpectra, LevelBoxesKeepOneToNinetyNine) {
    struct Case {
        const char *text;
        float stored;
        bool refused;
    } cases[] = {{"99.04", 99, false}, {"0.96", 1, false}, {"99.2", 0, true},
                 {"0.9", 0, true},     {"", 0, true},        {"45.65", 45.6f, false}};
    for (const Case &c : cases) {
        MaskSpectraModel m(test::constants(), smallTable());
        // leaveLevel writes into the spectrum chosen last, so a choice must come first.
        m.choose(1);
        const auto out = m.leaveLevel(24, c.text);
        EXPECT_EQ(m.TempSpecLevel(1)(24), c.stored) << c.text;
        EXPECT_EQ(out.shown.has_value(), c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(*out.shown, "0");
            EXPECT_EQ(*out.note, "The sound level at 250 Hz was outside the range 1 to 99. Reenter.");
            // A refused level leaves the spectrum with a zero band, so no new overall level is
            // given.
            EXPECT_FALSE(out.readout.has_value());
        } else {
            EXPECT_FALSE(out.note.has_value());
            EXPECT_EQ(*out.readout, dbaReadout(test::constants(), m.TempSpecLevel(1)));
        }
    }
}

TEST(MaskSpectra, ShiftDeleteAndRename) {
    MaskSpectraModel m(test::constants(), smallTable());
    m.choose(5);  // "Empty": no shift, the read-out emptied
    const auto none = m.shift(-1);
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(none.readout, "");
    EXPECT_EQ(m.TempSpecLevel(5)(22), 0.0f);

    m.choose(1);
    // A shift adds the step to every band of the chosen spectrum, here 45 + 1 = 46, in the working
    // copy as well as in the boxes.
    const auto up = m.shift(1);
    EXPECT_TRUE(up.changed);
    EXPECT_EQ(up.boxes(39), "46");
    EXPECT_EQ(m.TempSpecLevel(1)(30), 46.0f);

    // The background down to 0 at 160 Hz: the read-out empties.
    m.TempSpecBackground(22) = 1;
    m.choose(0);
    // Band 22 goes from 1 to 0 while the other bands go from 30 to 29. One zero band is enough to
    // blank the read-out.
    const auto down = m.shift(-1);
    EXPECT_EQ(m.TempSpecBackground(22), 0.0f);
    EXPECT_EQ(down.readout, "");

    m.choose(2);
    // Clear acts on the chosen spectrum in the working copy, resetting both name and levels. The
    // caller's table is not touched, which is why Cancel can undo it.
    const MaskView cleared = m.clear();
    EXPECT_EQ(m.TempSpecName(2), "Empty");
    EXPECT_EQ(cleared.name, "Empty");
    EXPECT_EQ(cleared.boxes(30), "0");
    EXPECT_EQ(m.TempSpecLevel(2)(30), 0.0f);
    EXPECT_EQ(cleared.note, "To undo Clear, Press CANCEL and exit.");

    m.choose(1);
    // The quotes are removed before the cut to 25 characters. Cutting first would spend two of the
    // 25 on quotes and leave 23.
    EXPECT_EQ(m.leaveName("A \"quoted\" name that runs on and on"), "A quoted name that runs o");
    EXPECT_EQ(m.TempSpecName(1), "A quoted name that runs o");
}

// checkForDone returns the spectrum and band to go back to, or nothing when the window may close.
// It asks through the message service, so each block scripts the answers it needs.
TEST(MaskSpectra, DoneChecksInOrder) {
    const Constants &c = test::constants();
    {
        // A zero in the background stops at its band.
        MaskSpectraModel m(c, smallTable());
        m.TempSpecBackground(22) = 0;
        test::ScriptedMessages msg;
        const auto stop = m.checkForDone(msg);
        // ASSERT and not EXPECT, because the lines after it read through the optional.
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->spectrum, 0);
        EXPECT_EQ(stop->band, 22);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, "The background spectrum has a data point missing at 160 Hz.  Please correct.");
        EXPECT_EQ(msg.shown[0].title, "Data Error");
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
    }
    {
        // A zero in a named spectrum: Yes shows it; No deletes it and goes on.
        MaskSpectraModel m(c, smallTable());
        m.TempSpecLevel(2)(33) = 0;
        test::ScriptedMessages msg;
        msg.answers = {MsgAnswer::Yes};
        const auto stop = m.checkForDone(msg);
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->spectrum, 2);
        EXPECT_EQ(stop->band, 33);
        EXPECT_EQ(msg.shown[0].text, "The masking spectrum Closed Office has a data point missing at 2000 Hz.  Yes to "
                                     "correct data. No to delete spectrum.");
        EXPECT_EQ(msg.shown[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::None);

        msg.answers = {MsgAnswer::No};
        // With No the spectrum is deleted and the check runs on to the end, so the same data that
        // stopped Done before now lets it through.
        EXPECT_FALSE(m.checkForDone(msg));
        EXPECT_EQ(m.TempSpecName(2), "Empty");
        // Band 22 held a valid 40; deleting wipes the whole spectrum and not just the faulty band.
        EXPECT_EQ(m.TempSpecLevel(2)(22), 0.0f);
    }
    {
        // A renamed background is named again and the check goes on.
        MaskSpectraModel m(c, smallTable());
        m.TempSpecName(0) = "Quiet";
        m.TempSpecName(7) = "  ";
        for (int b = 22; b <= 39; ++b) m.TempSpecLevel(7)(b) = 40;
        test::ScriptedMessages msg;
        // Two problems in one pass: the background name is repaired with a message and does not
        // stop the check, then the data under a blank name in entry 7 do.
        const auto stop = m.checkForDone(msg);
        ASSERT_EQ(msg.shown.size(), 2u);
        EXPECT_EQ(msg.shown[0].text, "The background spectrum title was changed or deleted. It has been re-entered.");
        EXPECT_EQ(m.TempSpecName(0), "Background");
        EXPECT_EQ(msg.shown[1].text, "There are data in masking spectrum number 7 but no title or an Empty title. Please correct.");
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->spectrum, 7);
        // Entry 7 has levels in every band, so the stop is at the first of them.
        EXPECT_EQ(stop->band, 22);
    }
    {
        // A blank name over zero levels is not "Empty": its zeros are asked about, and No deletes it.
        MaskSpectraModel m(c, smallTable());
        m.TempSpecName(8) = "  ";
        test::ScriptedMessages msg;
        msg.answers = {MsgAnswer::No};
        EXPECT_FALSE(m.checkForDone(msg));
        ASSERT_EQ(msg.shown.size(), 1u);
        // The name goes into the message untrimmed, so its two blanks stand between the two blanks
        // of the sentence.
        EXPECT_EQ(msg.shown[0].text, "The masking spectrum    has a data point missing at 160 Hz.  Yes to correct data. No to "
                                     "delete spectrum.");
        EXPECT_EQ(m.TempSpecName(8), "Empty");
    }
    {
        // Levels typed into an entry still named "Empty".
        MaskSpectraModel m(c, smallTable());
        m.TempSpecLevel(9)(30) = 44;
        test::ScriptedMessages msg;
        const auto stop = m.checkForDone(msg);
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->spectrum, 9);
        // The stop is at the first band holding a level, not at band 22, which is still 0 here.
        EXPECT_EQ(stop->band, 30);
    }
    {
        // All well: the copy goes into the table.
        MaskSpectraModel m(c, smallTable());
        m.TempSpecLevel(1)(30) = 50;
        test::ScriptedMessages msg;
        EXPECT_FALSE(m.checkForDone(msg));
        EXPECT_TRUE(msg.shown.empty());
        // A fresh table with 45 in this band, so the 50 can only have come from commit.
        MaskingSpectra table = smallTable();
        m.commit(table);
        EXPECT_EQ(table.SpecLevel(1)(30), 50.0f);
    }
}

// Each spectrum takes a block of 750 units: name, frequencies 250 below it, levels 250 below
// those. The background's levels are at 1550, so those of spectrum 15 are at 1550 + 15 * 750 =
// 12800, the last on the first page.
TEST(MaskSpectraTable, PrintsEveryUsedSpectrumInBlocks) {
    const Constants &c = test::constants();
    MaskingSpectra t = smallTable();
    for (int k = 1; k <= 20; ++k) {
        t.SpecName(k) = "Spectrum " + std::to_string(k);
        for (int b = 22; b <= 39; ++b) t.SpecLevel(k)(b) = 47.3f;
    }
    t.SpecLevel(3)(22) = 45;
    MaskSpectraModel m(c, t);
    test::RecordingPrinter p;
    PrintMaskingTable(p, c, "Kelvo Acoustics", m);
    std::vector<test::PrintOp> ops = p.ops;
    ASSERT_EQ(ops.back().kind, test::PrintOp::EndDoc);
    int pages = 1;
    double lastLevelsOnPage1 = 0;
    for (const auto &op : ops) {
        if (op.kind == test::PrintOp::NewPage) ++pages;
        // The first column is at x 1000 for both the frequencies and the levels; the last match on
        // the page is a level line.
        if (op.kind == test::PrintOp::Text && pages == 1 && op.x == 1000) lastLevelsOnPage1 = op.y;
        if (op.kind == test::PrintOp::Text) {
            EXPECT_EQ(op.size, 10);
        }
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(lastLevelsOnPage1, 12800);  // background and spectra 1 to 15 on the first page
    const auto texts = p.texts();
    EXPECT_EQ(texts[0].text, "Kelvo Acoustics");
    EXPECT_EQ(texts[0].y, 300);
    // The title is centred on x 6120. The width is rounded before it is halved as an integer, and
    // the expectation has to follow the same steps.
    EXPECT_EQ(texts[0].x, 6120 - static_cast<int>(std::nearbyint(p.textWidth("Kelvo Acoustics"))) / 2);
    EXPECT_EQ(texts[1].text, "REFERENCE BACKGROUND/MASKING SPECTRUM DATABASE");
    EXPECT_EQ(texts[1].y, 800);
    EXPECT_EQ(texts[2].text, "Background");
    EXPECT_EQ(texts[2].x, 300);
    EXPECT_EQ(texts[2].y, 1050);
    EXPECT_EQ(texts[3].text, " 160 ");
    EXPECT_EQ(texts[3].x, 1000);
    EXPECT_EQ(texts[3].y, 1300);
    EXPECT_EQ(texts[20].text, " 8000 ");
    // Eighteen columns 500 apart: 1000 + 17 * 500 = 9500.
    EXPECT_EQ(texts[20].x, 9500);
    EXPECT_EQ(texts[21].text, " 30 ");
    EXPECT_EQ(texts[21].y, 1550);
    // Spectrum 3's levels: 45 and 47.3, each after one blank.
    bool found45 = false, found473 = false;
    for (const auto &t3 : texts) {
        // A whole level is printed without a decimal, so 45 must not appear as 45.0.
        found45 = found45 || t3.text == " 45 ";
        found473 = found473 || t3.text == " 47.3 ";
    }
    EXPECT_TRUE(found45);
    EXPECT_TRUE(found473);
}

// Two things start a new page: a used entry 16, even when little is printed before it, and a block
// that would pass the bottom of the page. Entries 16 and 17 alone take two pages, 17 to 20 alone
// fit on one, and in landscape the lower height splits 1 to 15.
TEST(MaskSpectraTable, PagesFollowTheUsedEntriesAndThePageHeight) {
    const Constants &c = test::constants();
    struct Case {
        const char *what;
        std::vector<int> used;  // masking spectra in use besides the background
        bool landscape;
        int pages;
    } cases[] = {
        {"only 16 onwards", {16, 17}, false, 2},
        {"16 free", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20}, false, 2},
        {"16 free, few", {17, 18, 19, 20}, false, 1},
        {"landscape, 1 to 15", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true, 2},
    };
    for (const Case &cs : cases) {
        MaskingSpectra t = smallTable();
        // Just the names are reset. Spectra 1 and 2 keep their levels, so an entry counts as used
        // by its name.
        for (int k = 1; k <= 20; ++k) t.SpecName(k) = "Empty";
        for (int k : cs.used) {
            t.SpecName(k) = "S" + std::to_string(k);
            for (int b = 22; b <= 39; ++b) t.SpecLevel(k)(b) = 40;
        }
        MaskSpectraModel m(c, t);
        test::RecordingPrinter p;
        // The orientation must be set before printing, as the page height decides where the blocks
        // break.
        if (cs.landscape) p.setOrientation(PageOrientation::Landscape);
        PrintMaskingTable(p, c, "Kelvo", m);
        int pages = 1;
        for (const auto &op : p.ops) {
            if (op.kind == test::PrintOp::NewPage) ++pages;
            if (op.kind == test::PrintOp::Text) {
                EXPECT_LT(op.y + p.textHeight("0"), p.scaleHeight()) << cs.what << " " << op.text;
            }
        }
        EXPECT_EQ(pages, cs.pages) << cs.what;
    }
}
