// The equalization window's model without a screen: opening in the three modes and the
// missing target, the fixed-spectrum chooser, Calculate Corrections with the corner entry
// and the fit, Set Corrections, the commit by Done, Cancel and the close box, and the
// equalization files saved and retrieved.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "EqualizeRig.h"
#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "measurement/EqualizeFile.h"
#include "measurement/EqualizeFit.h"

namespace calyx {
namespace {

using test::EqualizeRig;
using test::maskingTarget;

// Two stored masking tests around the target.
void storeTwoTests(DesignRecord &d) {
    // The count goes with the data, because opening takes over as many tests as it says. The two
    // tests are 44 and 46 dB in band 22, so averages can be worked out by hand. Tests beyond the
    // second are left alone.
    d.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        d.MaskTest(1)(b) = maskingTarget(44)(b);
        d.MaskTest(2)(b) = maskingTarget(46)(b);
    }
}

// A flat spectrum whose A-weighted level over bands 22..39 is the given one.
BandSpectrum flatAt(const Constants &c, double level) {
    // A flat spectrum of L dB has the A-weighted level L + 10 log10(sum), where the sum runs over
    // the weights as energies. Solving for L gives the value for all bands: if the sum were 10, a
    // level of 70 would need L = 60.
    double sum = 0;
    for (int b = 22; b <= 39; ++b) sum += std::pow(10.0, c.AWeighting(b) / 10.0);
    const double L = level - 10.0 * std::log10(sum);
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = static_cast<float>(L);
    return s;
}

// Opened in mode 1 on a design with a model masking spectrum.
EqualizeRig &modelRig(EqualizeRig &rig, bool tests = true) {
    // Opening reads the target and the stored tests from the design, so both are filled in before
    // open().
    rig.program.design.ModelMasking = maskingTarget();
    if (tests) storeTwoTests(rig.program.design);
    rig.open();
    return rig;
}

// Mode 1 takes its target from ModelMasking and mode 2 from MeasMasking. QueryUnload answers
// whether the window may close; its argument is false after the window's own buttons and true for
// the close box.
TEST(EqualizeOpening, AMissingTargetClosesAfterItsMessageWithoutAsking) {
    for (Integer mode : {1, 2}) {
        EqualizeRig rig(mode);
        // A step left from earlier work, so that the 0 found at the end shows it was reset.
        rig.program.design.EqualizationStep = 2;
        // In mode 1 the 50 dB here must not count as a target, since only ModelMasking is looked
        // at. In mode 2 the band is set to 0, which is the same as having none.
        rig.program.design.MeasMasking(22) = mode == 1 ? 50.0f : 0.0f;  // the other mode's target
        EqualizeModel &m = rig.open();
        ASSERT_EQ(rig.ui.messages.shown.size(), 1u) << mode;
        EXPECT_EQ(rig.ui.messages.shown[0].text, "There is no desired spectrum for equalization. Exit.");
        EXPECT_EQ(rig.ui.messages.shown[0].title, "Missing Data");
        EXPECT_EQ(rig.ui.messages.shown[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(m.closeNow);
        EXPECT_TRUE(m.QueryUnload(false)) << mode;
        EXPECT_EQ(rig.ui.messages.shown.size(), 1u) << "no question";
        EXPECT_EQ(rig.program.design.EqualizationStep, 0) << mode;
    }
}

TEST(EqualizeOpening, StoredTestsFillTheGridInModesOneAndTwo) {
    struct Case {
        Integer mode;
        const char *caption;
        bool tests;
        const char *note;
        bool calc, clear;
    } cases[] = {
        {1, "Setting Equalizaton to Model Spectrum", true, "You may start calculation.", true, true},
        {2, "Setting Equalizaton to Measurement Spectrum", true, "You may start calculation.", true, true},
        {1, "Setting Equalizaton to Model Spectrum", false, "Enter or download measured masking spectra.", false,
         false},
    };
    for (const Case &c : cases) {
        EqualizeRig rig(c.mode);
        rig.program.design.ModelMasking = maskingTarget();
        // The two targets differ, so a mode that took the wrong one would show in DesiredSpectrum
        // and DesiredLevel.
        rig.program.design.MeasMasking = maskingTarget(50);
        if (c.tests) storeTwoTests(rig.program.design);
        // Opening does not keep an earlier high-pass corner: the 250 set here must come out as
        // 100.
        rig.program.design.HighPassCorner = 250;
        EqualizeModel &m = rig.open();
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_TRUE(m.FramData.visible);
        EXPECT_FALSE(m.FramSpec.visible);
        EXPECT_FALSE(m.FramMatch.visible);
        EXPECT_TRUE(m.FramDownloadEnabled);
        EXPECT_FALSE(m.FramUploadEnabled) << "no upload before data came in by hand or import";
        EXPECT_EQ(m.grid.LabNote, c.note);
        EXPECT_EQ(m.CmdCalc.enabled, c.calc);
        EXPECT_EQ(m.CmdPrt.enabled, c.calc);
        EXPECT_EQ(m.grid.clearEnabled, c.clear);
        EXPECT_FALSE(m.CmdDone.enabled);
        EXPECT_TRUE(m.grid.GridReady);
        EXPECT_EQ(m.grid.focus, (FocusRequest{"Test1", 1}));
        EXPECT_EQ(rig.program.design.HighPassCorner, 100);
        EXPECT_EQ(m.state().LowPassSlope, -12);
        const BandSpectrum &target = c.mode == 1 ? rig.program.design.ModelMasking : rig.program.design.MeasMasking;
        EXPECT_EQ(m.state().DesiredSpectrum(30), target(30));
        EXPECT_FLOAT_EQ(m.state().DesiredLevel, CalcLevel(target));
        for (int b = 22; b <= 39; ++b) {
            // The placeholder: sloping down a dB a band, within 2.5 dB.
            EXPECT_NEAR(m.state().MeasuredSpectrum(b), 72 - b, 2.5) << b;
        }
        if (c.tests) {
            EXPECT_EQ(m.grid.TestCount, 2);
            EXPECT_EQ(m.grid.Test1(1), "44.0");
            // Each test takes 18 cells of the flat index, so cell 19 is slot 1 of test 2.
            EXPECT_EQ(m.grid.Test1(19), "46.0");
            // As energies, 44 dB is about 25119 and 46 dB about 39811; their mean 32465 is 45.1
            // dB. A plain mean of the levels would show 45.0.
            EXPECT_EQ(m.grid.LabAvg(1), "45.1") << "energy average of 44 and 46";
            EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "##.0"));
            EXPECT_FALSE(m.grid.DatAvg.empty());
            EXPECT_FLOAT_EQ(rig.data(2)(1), 46.0f) << "the stored tests went through the download grid";
        } else {
            EXPECT_EQ(m.grid.TestCount, 1);
            EXPECT_TRUE(m.grid.columnVisible(1));
            EXPECT_FALSE(m.grid.columnVisible(2));
        }
    }
}

// Opening refuses a target that is empty, not one that is negative. The commit is stricter: with
// band 22 at -3 it records step 0, where mode 1 otherwise records step 1.
TEST(EqualizeOpening, ANegativeTargetIsAcceptedAndCommitsStepZero) {
    EqualizeRig rig(1);
    rig.program.design.ModelMasking = maskingTarget();
    rig.program.design.ModelMasking(22) = -3;
    EqualizeModel &m = rig.open();
    EXPECT_FALSE(m.closeNow);
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    // Enabled by hand to reach the commit without going through Calculate and the fit.
    m.CmdDone.enabled = true;
    m.CmdDone_Click();
    EXPECT_TRUE(m.QueryUnload(false));
    EXPECT_EQ(rig.program.design.EqualizationStep, 0);
}

// ---- the fixed-spectrum chooser ----

TEST(EqualizeChooser, ListsTheNamedSpectraAndChoosesByNumber) {
    EqualizeRig rig(3);
    // A spectrum named "Empty" is left out of the list, so positions and numbers part from here
    // on: positions 0, 1 and 2 are spectra 1, 2 and 4.
    rig.program.maskingSpectra.SpecName(3) = "Empty";
    EqualizeModel &m = rig.open();
    EXPECT_EQ(m.caption, "Setting Equalizaton to Chosen Fixed Spectrum");
    EXPECT_TRUE(m.FramSpec.visible);
    EXPECT_FALSE(m.FramData.visible);
    ASSERT_EQ(m.LstSpec.size(), 19u);
    EXPECT_EQ(m.LstSpec[2], "Shape 4");
    // No earlier choice: spectrum 2 becomes the choice, no entry is selected.
    EXPECT_EQ(rig.program.temp.TempMeasSpectrumChoice, 2);
    EXPECT_EQ(m.LstSpecIndex, -1);
    EXPECT_EQ(m.LabFNote, "Click on desired spectrum shape.");
    EXPECT_FALSE(m.CmdPick.enabled);

    // The click passes the list position. Position 2 has to be turned into spectrum number 4, not
    // 3, before the levels are fetched.
    m.LstSpec_Click(2);
    EXPECT_EQ(rig.program.temp.TempMeasSpectrumChoice, 4);
    EXPECT_EQ(m.state().ChosenSpectrum(25), rig.program.maskingSpectra.SpecLevel(4)(25));
    // The level shown is the A-weighted sum over bands 22 to 39, rounded to a whole number. The 1
    // dB buttons and Choose are tested against this figure.
    EXPECT_EQ(m.DatAWgt, std::to_string(toInteger(CalcDBA(rig.program.constants, 22, 39, m.state().ChosenSpectrum))));
    EXPECT_EQ(m.LabFNote,
              "Present fixed level is shown on the right. Adjust to desired level with buttons, then click CHOOSE.");
    EXPECT_TRUE(m.CmdPick.enabled && m.CmdUp.enabled && m.CmdDown.enabled);
    EXPECT_FALSE(m.PicSpecFrameTexts.empty()) << "the scale is printed once the window is ready";
    // The chosen spectrum in yellow, two pixels wide, over the light grey grid.
    const auto &drawing = m.PicSpectrum.drawing();
    ASSERT_FALSE(drawing.empty());
    // The curve has to be drawn last to lie on top of the grid, so the last line of the drawing is
    // its final piece and ends at band 39.
    EXPECT_EQ(drawing.back().color, (Rgb{255, 255, 0}));
    EXPECT_EQ(drawing.back().width, 2);
    EXPECT_FLOAT_EQ(drawing.back().y2, m.state().ChosenSpectrum(39));
}

TEST(EqualizeChooser, AnEarlierChoiceIsSelectedAgainAsByAClick) {
    EqualizeRig rig(3);
    // No spectrum is unnamed in this rig, so number 7 is simply position 6.
    rig.program.design.MeasSpectrumChoice = 7;
    EqualizeModel &m = rig.open();
    EXPECT_EQ(m.LstSpecIndex, 6);
    // The entry's selection runs the click steps after the "previously chosen" note, so the
    // click's note is the one left.
    EXPECT_EQ(m.LabFNote,
              "Present fixed level is shown on the right. Adjust to desired level with buttons, then click CHOOSE.");
    EXPECT_TRUE(m.CmdPick.enabled);
    EXPECT_EQ(m.state().ChosenSpectrum(22), rig.program.maskingSpectra.SpecLevel(7)(22));
    // The focus step runs before the window is ready: the scale waits for the next click.
    EXPECT_TRUE(m.PicSpecFrameTexts.empty());
    EXPECT_FALSE(m.PicSpectrum.drawing().empty()) << "the chosen spectrum is drawn";
    // Clicking the entry that is already selected still runs all the click steps, and this time
    // the scale is printed.
    m.LstSpec_Click(6);
    EXPECT_FALSE(m.PicSpecFrameTexts.empty());

    // An earlier choice whose spectrum is now unnamed selects nothing.
    EqualizeRig stale(3);
    // The stored number still points at a spectrum, but the name decides whether it is in the
    // list. The window then behaves as if no choice had been made.
    stale.program.design.MeasSpectrumChoice = 5;
    stale.program.maskingSpectra.SpecName(5) = "Empty";
    EqualizeModel &s = stale.open();
    EXPECT_EQ(s.LstSpecIndex, -1);
    EXPECT_EQ(s.LabFNote, "Click on desired spectrum shape.");
}

// The limits apply to the level before the step: 70 may still go up to 71 and 40 may go down to
// 39, and from there the same button refuses. The rounded figure decides, with halves going to the
// even number, so 70.5 counts as 70 and 71.5 as 72.
TEST(EqualizeChooser, OneDecibelStepsStopAtTheLimitsOfTheShownLevel) {
    struct Case {
        const char *name;
        double level;  // A-weighted level of the chosen spectrum (before rounding)
        bool up;
        bool accepted;
        const char *text, *title;
    } cases[] = {
        {"70 goes up", 70.0, true, true, "", ""},
        {"70.5 shows 70 and goes up", 70.5, true, true, "", ""},
        {"71 is refused", 71.0, true, false, "The masking spectrum is set too high", "Masking Level"},
        {"71.5 shows 72 and is refused", 71.5, true, false, "The masking spectrum is set too high", "Masking Level"},
        {"40 goes down", 40.0, false, true, "", ""},
        {"39 is refused", 39.0, false, false, "The masking spectrum is set too low.", "Masking Level Error"},
    };
    for (const Case &c : cases) {
        EqualizeRig rig(3);
        // Only spectrum 1 is replaced; it is the one that position 0 of the list picks below.
        rig.program.maskingSpectra.SpecLevel(1) = flatAt(rig.program.constants, c.level);
        EqualizeModel &m = rig.open();
        m.LstSpec_Click(0);
        // Band 30 stands for the whole spectrum, as a step moves the level of the chosen spectrum
        // by 1 dB.
        const float before = m.state().ChosenSpectrum(30);
        const std::string shown = m.DatAWgt;
        if (c.up)
            m.CmdUp_Click();
        else
            m.CmdDown_Click();
        if (c.accepted) {
            EXPECT_FLOAT_EQ(m.state().ChosenSpectrum(30), before + (c.up ? 1.0f : -1.0f)) << c.name;
            EXPECT_NE(m.DatAWgt, shown) << c.name;
            EXPECT_TRUE(rig.ui.messages.shown.empty()) << c.name;
        } else {
            // A refused step leaves both the spectrum and the level as they were and costs one
            // message.
            EXPECT_FLOAT_EQ(m.state().ChosenSpectrum(30), before) << c.name;
            ASSERT_EQ(rig.ui.messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(rig.ui.messages.shown[0].text, c.text);
            EXPECT_EQ(rig.ui.messages.shown[0].title, c.title);
            EXPECT_EQ(rig.ui.messages.shown[0].icon, MsgIcon::Information);
        }
    }
}

// The limit lies between the two levels: 35 is refused as empty or invalid and leaves the chooser
// open, 36 is taken over and leads on to the test grid.
TEST(EqualizeChooser, ChooseNeedsALevelAbove35AndTakesTheSpectrumAsTarget) {
    for (const int level : {35, 36}) {
        EqualizeRig rig(3);
        const BandSpectrum flat = flatAt(rig.program.constants, level);
        rig.program.maskingSpectra.SpecLevel(1) = flat;
        storeTwoTests(rig.program.design);
        EqualizeModel &m = rig.open();
        m.LstSpec_Click(0);
        // Makes sure that the flat spectrum really shows 35 or 36. If the rounding went elsewhere,
        // the rest would test another case.
        ASSERT_EQ(m.DatAWgt, std::to_string(level));
        m.CmdPick_Click();
        if (level == 35) {
            ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
            EXPECT_EQ(rig.ui.messages.shown[0].text, "You have chosen an empty or invalid spectrum. Try another.");
            EXPECT_EQ(rig.ui.messages.shown[0].title, "Masking Spectrum");
            EXPECT_TRUE(m.FramSpec.visible);
            continue;
        }
        EXPECT_TRUE(rig.ui.messages.shown.empty());
        const TempDesignRecord &t = rig.program.temp;
        const float b22 = flat(22), b38 = flat(38), b39 = flat(39);
        // Below band 22 the target is extended by 1 dB for each band downward. Above band 39 the
        // last step is continued: 2 * b39 - b38 is b39 plus the difference from b38, which for a
        // flat spectrum is no change.
        EXPECT_FLOAT_EQ(t.TempEqFixed(21), b22 + 1);
        EXPECT_FLOAT_EQ(t.TempEqFixed(20), b22 + 2);
        EXPECT_FLOAT_EQ(t.TempEqFixed(40), 2 * b39 - b38);
        // The octave of band 21 takes the extended bands 20 and 21.
        const double o21 = 10 * std::log10(std::pow(10, (b22 + 2) / 10) + std::pow(10, (b22 + 1) / 10) +
                                           std::pow(10, b22 / 10.0));
        // Levels of L + 2, L + 1 and L add up to about L + 5.85 dB, since 1.585 + 1.259 + 1 =
        // 3.844 as energies. The stored octave is that sum rounded to a whole decibel.
        EXPECT_FLOAT_EQ(t.TempEqFixedOctave(21), static_cast<float>(std::nearbyint(o21)));
        EXPECT_FLOAT_EQ(m.state().DesiredSpectrum(30), flat(30));
        EXPECT_FALSE(m.FramSpec.visible);
        EXPECT_TRUE(m.FramData.visible);
        EXPECT_TRUE(m.FramUploadEnabled) << "after Choose the upload is offered for the stored tests";
        EXPECT_EQ(m.grid.TestCount, 2);
    }
}

// ---- Calculate Corrections, the corner and the fit ----

TEST(EqualizeCorrections, CalculateTakesTheAveragesAndAsksForTheUnitsCorner) {
    EqualizeRig rig(1);
    modelRig(rig);
    EqualizeModel &m = *rig.model;
    // Average 5 belongs to band 26 (5 + 21), the band checked for 0 dB below. Its neighbours keep
    // their averages.
    m.grid.LabAvg(5).clear();  // an empty average counts 0 dB
    // The rig's clock moves only when the code waits on it, so the difference is the time spent in
    // pauses and not the speed of the machine.
    const double before = rig.ui.clock.now;
    m.CmdCalc_Click();
    EXPECT_FLOAT_EQ(m.state().MeasuredSpectrum(22), 45.1f);
    EXPECT_FLOAT_EQ(m.state().MeasuredSpectrum(26), 0.0f);
    EXPECT_FALSE(m.FramData.visible);
    EXPECT_TRUE(m.FramMatch.visible);
    EXPECT_EQ(m.DatLowPass, "-12");
    EXPECT_EQ(m.DatHighPass, "-12");
    EXPECT_EQ(rig.program.design.LowPassCorner, 7000);
    // The box starts with the design's corner, and the focus is put there because the user has to
    // confirm or correct the unit's real setting.
    EXPECT_EQ(m.DatFcOld, "7000");
    EXPECT_EQ(m.focus, (FocusRequest{"DatFcOld", 0}));
    EXPECT_TRUE(m.CmdMatch.enabled);
    EXPECT_EQ(m.grid.LabNote, "You must enter the initial Low Pass filter frequency in unit to continue equalization.");
    EXPECT_NEAR(rig.ui.clock.now - before, 0.2, 0.011) << "the redraw's pause goes through the clock";
    // Levels 20 (graph bottom) to 60 (top) stand 100 twips above their lines.
    const auto &texts = m.PicErrFrameTexts;
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0].text, "") << "0 prints nothing";
    EXPECT_EQ(texts[2].text, "20");
    EXPECT_DOUBLE_EQ(texts[2].x, 500 - 300);
    // The label for 20 dB stands at 150 + 3120 - 100 = 3170. Ten decibels take 780 twips, so 60 dB
    // is four steps higher at 3170 - 3120 = 50, which the next check expects.
    EXPECT_DOUBLE_EQ(texts[2].y, 150 + 3120 - 100);
    EXPECT_DOUBLE_EQ(texts[6].y, 150 + 3120 - 100 - 4 * 780);
    EXPECT_EQ(texts.back().text, "Frequency");
}

// An entry below 5000 is refused and leaves the design's 7000 untouched; an empty box counts as 0
// and is refused as well. Accepted entries lose everything below the hundreds, so 7999 becomes
// 7900 and not 8000. 99999 ends at 32700, the last full hundred under the 16-bit limit of 32767.
TEST(EqualizeCorrections, TheUnitsCornerIsRoundedDownToHundredsFrom5000Up) {
    struct Case {
        const char *typed;
        bool accepted;
        Integer corner;
        const char *message;
    } cases[] = {
        {"4999", false, 7000, " The Low Pass filter frequency of  4999 Hz is too low. Adjust unit to above 5000 Hz and remeasure."},
        {"", false, 7000, " The Low Pass filter frequency of  0 Hz is too low. Adjust unit to above 5000 Hz and remeasure."},
        {"5000", true, 5000, ""},
        {"5050", true, 5000, ""},
        {"7999", true, 7900, ""},
        {"6100.5", true, 6100, ""},
        {"99999", true, 32700, ""},
    };
    for (const Case &c : cases) {
        EqualizeRig rig(1);
        modelRig(rig);
        EqualizeModel &m = *rig.model;
        m.CmdCalc_Click();
        // Typing only stores the text. The check, the rounding and the write to the design come
        // with the loss of focus, so both calls are needed in this order.
        m.DatFcOld_Change(c.typed);
        m.DatFcOld_LostFocus();
        EXPECT_EQ(rig.program.design.LowPassCorner, c.corner) << c.typed;
        // Calculate has already enabled the fit, so a refused corner has to switch it off again.
        EXPECT_EQ(m.CmdMatch.enabled, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(m.DatFcOld, std::to_string(c.corner)) << c.typed;
            EXPECT_EQ(m.focus, (FocusRequest{"CmdMatch", 0})) << c.typed;
            EXPECT_TRUE(m.grid.LabNote.empty());
        } else {
            ASSERT_EQ(rig.ui.messages.shown.size(), 1u) << c.typed;
            EXPECT_EQ(rig.ui.messages.shown[0].text, c.message);
            EXPECT_EQ(rig.ui.messages.shown[0].title, "Filter Frequency");
        }
    }
    // Typed letters go at once; Enter moves on to Cancel, whose focus checks the entry.
    EqualizeRig rig(1);
    modelRig(rig);
    // The cleaned text is the return value, which the box has to show in place of what was typed.
    EXPECT_EQ(rig.model->DatFcOld_Change("62a"), "62");
    rig.model->DatFcOld_Enter();
    EXPECT_EQ(rig.model->focus, (FocusRequest{"CmdCancel", 0}));
}

TEST(EqualizeCorrections, TheFitShowsTheCorrectionsAndLeadsToSetCorrections) {
    EqualizeRig rig(1);
    modelRig(rig);
    EqualizeModel &m = *rig.model;
    m.CmdCalc_Click();
    m.DatFcOld_Change("6000");
    m.DatFcOld_LostFocus();
    // The error is taken before the fit, because the fit changes MeasuredSpectrum itself:
    // afterwards it holds the corrected curve, and the same call must give a smaller number.
    const long long before = WholeError(m.state().DesiredSpectrum, m.state().MeasuredSpectrum);
    const double started = rig.ui.clock.now;
    m.CmdMatch_Click();
    EXPECT_TRUE(m.FitDone);
    EXPECT_LT(WholeError(m.state().DesiredSpectrum, m.state().MeasuredSpectrum), before);
    // Eight redraws or more of 0.2 s each make at least 1.6 s on the rig's clock.
    EXPECT_GE(rig.ui.clock.now - started, 8 * 0.2) << "a 0.2 s pause before every redraw";
    EXPECT_FALSE(m.CmdMatch.enabled);
    EXPECT_TRUE(m.CmdEQSet.enabled);
    EXPECT_TRUE(m.CmdPrt.enabled);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdEQSet", 0}));
    EXPECT_EQ(m.LabSpec2, "Blue = Corrected Spectrum");
    EXPECT_EQ(m.grid.LabNote, "If you may print the data now, or press Set Corrections....");
    EXPECT_EQ(m.LabGain, levelAdjustText(m.state().LevelAdjust));
    // The fit may have moved the low-pass corner away from the 6000 typed above, so the label is
    // compared with the design's value and not with the entry.
    EXPECT_EQ(m.LabFlNew, std::to_string(rig.program.design.LowPassCorner));
    EXPECT_EQ(m.LabFhNew, "100");
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(m.DatFreq(b), correctionText(m.state().Correction(b))) << b;
    // After the fit the corner box changes nothing more.
    m.DatFcOld_Change("5000");
    const Integer corner = rig.program.design.LowPassCorner;
    m.DatFcOld_LostFocus();
    EXPECT_EQ(rig.program.design.LowPassCorner, corner);
    m.CmdMatch_Click();  // disabled: nothing runs a second time
    EXPECT_TRUE(rig.ui.messages.shown.empty());

    // Set Corrections shrinks the window and minimizes the main one. It is also the step that
    // enables Done and Save, so nothing can be committed by button before it.
    m.CmdEQSet_Click();
    EXPECT_TRUE(m.compact);
    EXPECT_TRUE(m.caption.empty());
    EXPECT_EQ(m.FramMatch.caption, "Corrections");
    EXPECT_TRUE(m.CmdDone.enabled);
    EXPECT_TRUE(m.CmdSaveFile.enabled);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdDone", 0}));
    EXPECT_EQ(rig.ui.mainWindow.windowStates, (std::vector<std::string>{"minimized"}));
}

// The two readouts are stacked above the higher curve in the order of the curves. The lower one
// stands its own height above the curve, the upper one both heights plus 1, so they never overlap.
// The 3 and 2 passed in are the heights of BoxLevel1 and BoxLevel2.
TEST(EqualizeCorrections, ReadoutsStandAtTheHigherCurve) {
    EqualizeRig rig(1);
    modelRig(rig);
    EqualizeModel &m = *rig.model;
    m.state().DesiredSpectrum(30) = 50;
    m.state().MeasuredSpectrum(30) = 44.6f;
    // The position 29.6 is rounded to band 30. Desired is higher at 50, so its label goes to 50 +
    // 3 + 2 + 1 = 56 and the measured one to 50 + 2 = 52; 44.6 is shown as 45.
    m.PicErr_MouseMove(29.6, 3, 2);
    EXPECT_EQ(m.BoxLevel1, (ReadoutLabel{30, 50 + 3 + 2 + 1, "50"}));
    EXPECT_EQ(m.BoxLevel2, (ReadoutLabel{30, 50 + 2, "45"}));
    m.state().MeasuredSpectrum(39) = 58;
    // Now the measured curve is higher, so the labels change places: BoxLevel2 goes to 64 and
    // BoxLevel1 to 61. At band 39 the label starts two bands to the left, at 37.
    m.PicErr_MouseMove(39, 3, 2);
    EXPECT_EQ(m.BoxLevel1.left, 37);
    EXPECT_DOUBLE_EQ(m.BoxLevel2.top, 58 + 3 + 2 + 1);
    EXPECT_DOUBLE_EQ(m.BoxLevel1.top, 58 + 3);
    m.PicErrFrame_MouseMove();
    EXPECT_TRUE(m.BoxLevel1.text.empty() && m.BoxLevel2.text.empty());

    // The chooser shows nothing while no fixed spectrum is chosen.
    rig.program.temp.TempMeasSpectrumChoice = 0;
    // The choice number decides, not the spectrum: with 0 the label stays empty wherever the mouse
    // is.
    m.PicSpectrum_MouseMove(30, 40, 5);
    EXPECT_TRUE(m.BoxFLevel.text.empty());
    rig.program.temp.TempMeasSpectrumChoice = 1;
    m.state().ChosenSpectrum(30) = 47.5f;
    // Unlike the readouts of the corrections graph, this one follows the mouse: its top is 40 + 5
    // = 45, whatever the curve's level, and its left edge is two bands before band 30.
    m.PicSpectrum_MouseMove(30.2, 40, 5);
    EXPECT_EQ(m.BoxFLevel, (ReadoutLabel{28, 45, " 47.5"}));
}

// ---- closing ----

// Through the fit to Set Corrections, ready for Done.
void toSetCorrections(EqualizeModel &m) {
    // The order is fixed, as each step enables the next: Calculate opens the corner entry, a
    // corner from 5000 up allows the fit, the fit enables Set Corrections, and that enables Done.
    // A skipped step would leave the later clicks without effect.
    m.CmdCalc_Click();
    m.DatFcOld_Change("6500");
    m.DatFcOld_LostFocus();
    m.CmdMatch_Click();
    m.CmdEQSet_Click();
}

// The step recorded is the mode's own number. The mode also decides which spectrum of the design
// gets the target: ModelMasking, MeasMasking or EqFixed.
TEST(EqualizeClosing, DoneCommitsTheTestsTheTargetAndTheStep) {
    struct Case {
        Integer mode;
        Integer step;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}};
    for (const Case &c : cases) {
        EqualizeRig rig(c.mode);
        DesignRecord &d = rig.program.design;
        d.ModelMasking = maskingTarget();
        d.MeasMasking = maskingTarget(50);
        storeTwoTests(d);
        d.MaskTest(3)(30) = 99;  // beyond the count: kept as it was
        // The title and path bring up the save question on closing, which this test answers.
        d.DesignTitle = "ROOM.DSG";
        d.DesignPath = rig.folder.file("ROOM.DSG");
        EqualizeModel &m = rig.open();
        // Mode 3 opens on the chooser, and the grid with the stored tests appears only after
        // Choose. Position 9 is spectrum 10.
        if (c.mode == 3) {
            m.LstSpec_Click(9);
            m.CmdPick_Click();
        }
        // The text is put straight into the cell, so the average has to be renewed by a call of
        // its own. Slot 2 is band 23, where the edit must turn up in the design; band 22 keeps its
        // average of 45.1.
        m.grid.Test1(2) = "50.3";  // an edit in test 1 at 200 Hz
        m.grid.BandAverage(2, 2);
        toSetCorrections(m);
        // A copy from before closing, so the design is compared with what the window held and not
        // with itself.
        const BandSpectrum desired = m.state().DesiredSpectrum;
        // No refuses only the writing of the file. The window still closes and the design in
        // memory keeps the commit.
        rig.ui.messages.answers = {MsgAnswer::No};
        m.CmdDone_Click();
        EXPECT_TRUE(m.QueryUnload(false)) << c.mode;
        EXPECT_EQ(d.EqualizationStep, c.step);
        EXPECT_EQ(d.MaskTestCount, 2);
        EXPECT_FLOAT_EQ(d.MaskTest(1)(23), 50.3f);
        EXPECT_FLOAT_EQ(d.MaskTest(3)(30), 99.0f);
        EXPECT_FLOAT_EQ(d.MaskAvg(22), 45.1f);
        const BandSpectrum &target = c.mode == 1 ? d.ModelMasking : c.mode == 2 ? d.MeasMasking : d.EqFixed;
        for (int b = 22; b <= 39; ++b) EXPECT_FLOAT_EQ(target(b), desired(b)) << c.mode << " " << b;
        ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
        EXPECT_EQ(rig.ui.messages.shown[0].text, "Save results to ROOM.DSG?");
        EXPECT_EQ(rig.ui.messages.shown[0].title, "Save to File");
        EXPECT_EQ(rig.ui.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_FALSE(rig.folder.exists("ROOM.DSG")) << "No saves nothing";
    }
}

// The commit comes before the question, so Cancel can hold the window open but does not take the
// commit back.
TEST(EqualizeClosing, CancelOnTheSaveQuestionKeepsTheWindowWithTheCommitMade) {
    EqualizeRig rig(1);
    rig.program.design.DesignTitle = "ROOM.DSG";
    rig.program.design.DesignPath = rig.folder.file("ROOM.DSG");
    modelRig(rig);
    EqualizeModel &m = *rig.model;
    toSetCorrections(m);
    // The answers are used in turn: Cancel for the first attempt, Yes for the second, which then
    // writes the file.
    rig.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
    m.CmdDone_Click();
    EXPECT_FALSE(m.QueryUnload(false));
    EXPECT_EQ(rig.program.design.EqualizationStep, 1);
    EXPECT_TRUE(m.QueryUnload(true)) << "closing again commits and asks again";
    EXPECT_EQ(rig.ui.messages.shown.size(), 2u);
    EXPECT_TRUE(rig.folder.exists("ROOM.DSG"));
}

// Which way the close box goes depends on the last state: before Set Corrections it acts as
// Cancel, after it as Done, and once Cancel has been pressed it stays with Cancel, even though
// that question was answered with a return to the window.
TEST(EqualizeClosing, TheCloseBoxCommitsOnlyOnceDoneIsOffered) {
    struct Case {
        const char *name;
        bool setCorrections;
        bool cancelFirst;
        MsgAnswer answer;
        bool closes;
        Integer step;
    } cases[] = {
        {"before Set Corrections: as Cancel", false, false, MsgAnswer::Ok, true, 0},
        {"before Set Corrections, question cancelled", false, false, MsgAnswer::Cancel, false, 4},
        {"after Set Corrections: as Done", true, false, MsgAnswer::Ok, true, 1},
        {"after Cancel was pressed and its question cancelled", true, true, MsgAnswer::Ok, true, 0},
    };
    for (const Case &c : cases) {
        EqualizeRig rig(1);
        // No mode commits a 4, so the three outcomes can be told apart: 4 is untouched, 0 is left
        // by Cancel and 1 is committed by Done.
        rig.program.design.EqualizationStep = 4;
        modelRig(rig);
        EqualizeModel &m = *rig.model;
        rig.program.design.LowPassCorner = 0;
        if (c.setCorrections) toSetCorrections(m);
        if (c.cancelFirst) {
            rig.ui.messages.answers = {MsgAnswer::Cancel};
            m.CmdCancel_Click();
            EXPECT_FALSE(m.QueryUnload(false)) << c.name;
        }
        // The question from the earlier Cancel is removed, so only what the close box itself asks
        // is judged.
        rig.ui.messages.shown.clear();
        rig.ui.messages.answers = {c.answer};
        EXPECT_EQ(m.QueryUnload(true), c.closes) << c.name;
        EXPECT_EQ(rig.program.design.EqualizationStep, c.step) << c.name;
        // "No Change" is the title of the question asked when leaving without saving. It must not
        // appear on the way through Done.
        const bool asked = !rig.ui.messages.shown.empty() && rig.ui.messages.shown[0].title == "No Change";
        EXPECT_EQ(asked, !c.setCorrections || c.cancelFirst) << c.name;
        if (c.step == 0) {
            EXPECT_EQ(rig.program.design.MaskTestCount, 2) << c.name << ": nothing committed";
        }
    }
}

// The corner is written to the design as soon as its box loses the focus, long before closing, and
// Cancel does not undo it. Test edits live in the grid until the commit, so the 70.0 is lost and
// the design keeps 44.
TEST(EqualizeClosing, CancelCommitsNothingButKeepsTheCorners) {
    EqualizeRig rig(1);
    modelRig(rig);
    EqualizeModel &m = *rig.model;
    m.CmdCalc_Click();
    m.DatFcOld_Change("5500");
    m.DatFcOld_LostFocus();
    m.grid.Test1(1) = "70.0";
    rig.ui.messages.answers = {MsgAnswer::Ok};
    m.CmdCancel_Click();
    EXPECT_TRUE(m.QueryUnload(false));
    EXPECT_EQ(rig.ui.messages.shown.back().text, "Ok to exit without saving changes?");
    EXPECT_EQ(rig.ui.messages.shown.back().icon, MsgIcon::None);
    EXPECT_FLOAT_EQ(rig.program.design.MaskTest(1)(22), 44.0f);
    EXPECT_EQ(rig.program.design.LowPassCorner, 5500);
    EXPECT_EQ(rig.program.design.HighPassCorner, 100);
}

// ---- equalization files ----

struct FileRig : EqualizeRig {
    // Saving is enabled only after Set Corrections, so the rig goes all the way there. The
    // spectrum choice is 4 although mode 1 aims at the model spectrum, which shows where the saved
    // spectrum name comes from.
    FileRig() : EqualizeRig(1) {
        program.design.ClientInfo(1) = "QUIET OFFICES";
        program.design.ClientInfo(8) = "Third floor";
        program.design.MeasSpectrumChoice = 4;
        program.design.ModelMasking = maskingTarget();
        storeTwoTests(program.design);
        open();
        toSetCorrections(*model);
    }
};

TEST(EqualizeFiles, SavingAsksAndWritesTheWindowsSetting) {
    FileRig rig;
    EqualizeModel &m = *rig.model;
    // Cancelled dialog: the name stays ".EQ" and nothing is written.
    rig.ui.files.paths = {std::nullopt};
    m.CmdSaveFile_Click();
    EXPECT_EQ(rig.program.design.EQFileName, ".EQ");
    ASSERT_EQ(rig.ui.files.calls.size(), 1u);
    EXPECT_EQ(rig.ui.files.calls[0].title, "File to Save");
    EXPECT_EQ(rig.ui.files.calls[0].folder, rig.folder.path());
    EXPECT_EQ(rig.ui.files.calls[0].suggestedName, ".EQ");
    EXPECT_EQ(rig.ui.files.calls[0].filters[0].pattern, "*.EQ");
    EXPECT_TRUE(rig.ui.messages.shown.empty());

    // A new file: one question; the name keeps its case and gets the extension.
    rig.ui.files.paths = {rig.folder.file("Lobby")};
    m.CmdSaveFile_Click();
    const std::string path = rig.folder.file("Lobby.EQ");
    EXPECT_EQ(rig.program.design.EQFileName, path);
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].text, "File to save is " + path);
    EXPECT_EQ(rig.ui.messages.shown[0].title, "Verification");
    EXPECT_EQ(m.focus, (FocusRequest{"CmdDone", 0}));
    // The file is read back from the disk, so this checks writing and reading together.
    const EqualizerSetting saved = OpenEQFile(path);
    EXPECT_EQ(saved.Client, "QUIET OFFICES");
    EXPECT_EQ(saved.Project, "Third floor");
    EXPECT_EQ(saved.SpectrumName, "Shape 4") << "the fixed spectrum numbered by the choice, whatever the target";
    EXPECT_EQ(saved.LowPassCorner, rig.program.design.LowPassCorner);
    EXPECT_EQ(saved.HighPassCorner, 100);
    EXPECT_EQ(saved.LowPassSlope, -12);
    EXPECT_FLOAT_EQ(saved.LevelAdjust, m.state().LevelAdjust);
    EXPECT_EQ(saved.Correction, m.state().Correction);

    // Over an existing file: two questions; No at the first keeps the file.
    rig.ui.messages.shown.clear();
    rig.ui.files.paths = {path};
    rig.ui.messages.answers = {MsgAnswer::No};
    // The equalization file is overwritten with a plain word, so that even a rewrite with the same
    // setting would be noticed.
    rig.folder.write("Lobby.EQ", "kept");
    m.CmdSaveFile_Click();
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].text, "The file already exists.  OverWrite?");
    EXPECT_EQ(rig.ui.messages.shown[0].title, "File Exists");
    EXPECT_EQ(rig.folder.read("Lobby.EQ"), "kept");
    rig.ui.files.paths = {path};
    // Yes allows the overwriting and Ok confirms the name. With the one message of the refused
    // attempt, which was not cleared, that makes three.
    rig.ui.messages.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    m.CmdSaveFile_Click();
    EXPECT_EQ(rig.ui.messages.shown.size(), 3u);
    EXPECT_EQ(OpenEQFile(path).Client, "QUIET OFFICES");
}

TEST(EqualizeFiles, RetrievingShowsTheFilesSettingAndKeepsTheDesignsNames) {
    FileRig rig;
    EqualizeModel &m = *rig.model;
    // The values differ from what the rig's window holds, so each one displayed later must have
    // come from the file.
    EqualizerSetting other;
    other.LevelAdjust = -2.25f;
    other.LowPassCorner = 5300;
    other.LowPassSlope = -12;
    other.HighPassCorner = 125;
    other.HighPassSlope = -6;
    other.Client = "OTHER CORP";
    other.Project = "Annex";
    other.SpectrumName = "Pink";
    for (int b = 22; b <= 39; ++b) {
        other.MeasuredSpectrum(b) = 40;
        other.DesiredSpectrum(b) = 41;
        // Band 30 gets no correction, to show how a zero is printed beside the signed values.
        other.Correction(b) = b == 30 ? 0.0f : 1.5f;
    }
    SaveEQFile(rig.folder.file("ANNEX.EQ"), other);

    // First click: the chooser opens at the window's corner; the user picks the file.
    rig.ui.windows.onShow = [&](const std::string &) { rig.program.design.EQFileName = rig.folder.file("ANNEX.EQ"); };
    // The same button serves twice: the first click shows the chooser and marks a retrieval as
    // pending, the second reads the chosen file and displays it. The caption tells which of the
    // two comes next.
    m.CmdOpenFile_Click();
    EXPECT_TRUE(m.RetrievePending);
    EXPECT_EQ(m.CmdOpenFileCaption, "Display EQ Data");
    EXPECT_EQ(rig.program.design.GetFileForDesign, 0);
    ASSERT_EQ(rig.ui.windows.shown, (std::vector<std::string>{"GetFile"}));
    EXPECT_EQ(rig.ui.windows.places[0].left, 2000 + 1000);
    EXPECT_EQ(rig.ui.windows.places[0].top, 1500 + 900);
    EXPECT_EQ(rig.ui.windows.places[0].width, 5430);
    EXPECT_EQ(rig.ui.windows.places[0].height, 4125);

    // Second click: the display.
    m.CmdOpenFile_Click();
    EXPECT_FALSE(m.RetrievePending);
    EXPECT_EQ(m.CmdOpenFileCaption, "Retrieve EQ Data");
    EXPECT_EQ(m.caption, "Project: OTHER CORP  Annex");
    // -2.25 is printed as 2.2, since the half goes to the even digit here. The sign is set apart
    // by a space, as it is for the slopes.
    EXPECT_EQ(m.LabGain, "- 2.2");
    EXPECT_EQ(m.LabFlNew, "5300");
    EXPECT_EQ(m.LabFhNew, "125");
    EXPECT_EQ(m.DatLowPass, "- 12");
    EXPECT_EQ(m.DatHighPass, "- 6");
    EXPECT_EQ(m.DatFreq(30), "  0.0");
    EXPECT_EQ(m.DatFreq(22), "+1.5");
    EXPECT_TRUE(m.DatFcOld.empty());
    EXPECT_EQ(m.grid.LabNote, "If you may print the data now, or press Set Corrections...");
    EXPECT_TRUE(m.CmdSaveFile.enabled && m.CmdEQSet.enabled && m.CmdPrt.enabled);
    EXPECT_EQ(rig.program.design.LowPassCorner, 5300);
    EXPECT_EQ(rig.program.design.HighPassCorner, 125);
    EXPECT_FLOAT_EQ(m.state().DesiredSpectrum(25), 41.0f);
    // The file's names stay in the window; the design's client and spectrum names stay.
    EXPECT_EQ(rig.program.design.ClientInfo(1), "QUIET OFFICES");
    EXPECT_EQ(rig.program.design.ClientInfo(8), "Third floor");
    EXPECT_EQ(rig.program.maskingSpectra.SpecName(4), "Shape 4");
    rig.ui.files.paths = {rig.folder.file("COPY.EQ")};
    m.CmdSaveFile_Click();
    // A setting that was retrieved is saved under the client and spectrum names it came with, not
    // those of the open design.
    const EqualizerSetting copy = OpenEQFile(rig.folder.file("COPY.EQ"));
    EXPECT_EQ(copy.Client, "OTHER CORP");
    EXPECT_EQ(copy.SpectrumName, "Pink");
    EXPECT_EQ(copy.Correction, other.Correction);

    // Cancel after retrieving keeps the file's corners in the design.
    rig.ui.messages.answers = {MsgAnswer::Ok};
    m.CmdCancel_Click();
    EXPECT_TRUE(m.QueryUnload(false));
    EXPECT_EQ(rig.program.design.LowPassCorner, 5300);
}

TEST(EqualizeFiles, ADamagedOrMissingFileChangesAndEnablesNothing) {
    struct Case {
        const char *name;
        const char *content;  // nullptr: no file
    } cases[] = {
        {"damaged", ".5,6000,-12,100,-12,\"A\",\"B\",\"C\"\r\n45,46,1\r\n"},
        {"missing", nullptr},
    };
    for (const Case &c : cases) {
        EqualizeRig rig(1);
        modelRig(rig);
        EqualizeModel &m = *rig.model;
        const std::string path = rig.folder.file("BAD.EQ");
        if (c.content) rig.folder.write("BAD.EQ", c.content);
        // Differs from the 6000 in the damaged file's first line. That line can be read, and the
        // data ends only after one band, so a corner taken over too early would show here.
        rig.program.design.LowPassCorner = 6600;
        // A copy of the whole window state, taken before the two clicks, to compare with
        // afterwards.
        const EqualizeWindowState before = m.state();
        rig.ui.windows.onShow = [&](const std::string &) { rig.program.design.EQFileName = path; };
        // The first click opens the chooser and the second tries to read the file, so the single
        // message belongs to the second.
        m.CmdOpenFile_Click();
        m.CmdOpenFile_Click();
        ASSERT_EQ(rig.ui.messages.shown.size(), 1u) << c.name;
        const std::string expected = c.content ? "Input past end of file" : "File not found";
        EXPECT_EQ(rig.ui.messages.shown[0].text, expected + "occurred in retrieving the equalization file.") << c.name;
        EXPECT_EQ(rig.ui.messages.shown[0].title, "File Error");
        EXPECT_EQ(rig.program.design.LowPassCorner, 6600) << c.name;
        EXPECT_EQ(m.state().DesiredSpectrum, before.DesiredSpectrum) << c.name;
        EXPECT_FALSE(m.CmdSaveFile.enabled || m.CmdEQSet.enabled) << c.name;
        EXPECT_FALSE(m.FramMatch.visible) << c.name;
        EXPECT_EQ(m.CmdOpenFileCaption, "Retrieve EQ Data") << c.name;
    }
}

TEST(EqualizeFiles, AfterTheChooserWasCancelledInModeThreeTheStoredTestsStay) {
    EqualizeRig rig(3);
    storeTwoTests(rig.program.design);
    EqualizerSetting s;
    s.LowPassCorner = 6000;
    s.HighPassCorner = 100;
    for (int b = 22; b <= 39; ++b) s.DesiredSpectrum(b) = 45;
    SaveEQFile(rig.folder.file("A.EQ"), s);
    EqualizeModel &m = rig.open();
    // Cancelling the chooser hides it before any test has been put into the grid, which leaves the
    // window without test data of its own.
    m.CmdFCancel_Click();
    EXPECT_FALSE(m.FramSpec.visible);
    rig.ui.windows.onShow = [&](const std::string &) { rig.program.design.EQFileName = rig.folder.file("A.EQ"); };
    m.CmdOpenFile_Click();
    m.CmdOpenFile_Click();
    // Neither Calculate nor the fit has run: the retrieved setting alone enables Set Corrections,
    // and that enables Done.
    m.CmdEQSet_Click();
    m.CmdDone_Click();
    EXPECT_TRUE(m.QueryUnload(false));
    EXPECT_EQ(rig.program.design.MaskTestCount, 2) << "a grid never filled does not clear the design's tests";
    EXPECT_FLOAT_EQ(rig.program.design.MaskTest(2)(22), 46.0f);
}

}  // namespace
}  // namespace calyx
