/*
 * Turns the measurement grid into a graph of one test against the average and a number for each
 * test. ShowMeasurementDetails goes first: it sets the level range and copies the grid into the
 * working copy, from which the drawing and read-out functions then take their values. Whether the
 * mode is a source or a received one decides between plain levels and attenuations, and whether it
 * is an NIC mode decides which set of spectra is used. measurementDetailLines is the shared step
 * that keeps the curves, the read-outs and the received-mode numbers in agreement.
 */
#include "measurement/TestDetail.h"

#include <algorithm>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "measurement/GridText.h"
#include "measurement/TuneAvgModel.h"
#include "metrics/SpeechWeighted.h"
#include "officedraw/BandGraph.h"

namespace calyx {

namespace {

// These two tests are independent of each other, and together they pick one of four test sets and
// one of four averages.
bool testSource(MeasurementMode m) { return m == MeasurementMode::OfficeSource || m == MeasurementMode::NICSource; }
bool nic(MeasurementMode m) { return m == MeasurementMode::NICSource || m == MeasurementMode::NICReceived; }

const TestSpectra &sourceTests(MeasurementMode m, const TempDesignRecord &t) {
    return nic(m) ? t.TempNICSourceTest : t.TempSourceTest;
}
const BandSpectrum &sourceAverage(MeasurementMode m, const TempDesignRecord &t) {
    return nic(m) ? t.TempNICSourceAvg : t.TempSourceAvg;
}
const TestSpectra &receivedTests(MeasurementMode m, const TempDesignRecord &t) {
    return nic(m) ? t.TempNICReceivedTest : t.TempReceivedTest;
}
const BandSpectrum &receivedAverage(MeasurementMode m, const TempDesignRecord &t) {
    return nic(m) ? t.TempNICReceivedAvg : t.TempReceivedAvg;
}

Single detailTenths(double v) { return toSingle(roundHalfEven(v, 1)); }

}  // namespace

void measurementDetailLines(MeasurementMode mode, const TempDesignRecord &t, int test, BandSpectrum &yellow,
                            BandSpectrum &white) {
    // An out-of-range test number is pulled to the nearest valid one, so 0 reads test 1 and the
    // index below stays within the grid.
    const int k = std::clamp(test, 1, kGridTests);
    const BandSpectrum &source = sourceAverage(mode, t);
    for (int b = 22; b <= 39; ++b) {
        if (testSource(mode)) {
            yellow(b) = source(b);
            white(b) = sourceTests(mode, t)(k)(b);
        } else {
            // Attenuation is source minus received: 70 dB at the source and 45 dB received give 25
            // dB. The white line also subtracts from the source average, not from the source test
            // of the same number.
            yellow(b) = source(b) - receivedAverage(mode, t)(b);
            white(b) = source(b) - receivedTests(mode, t)(k)(b);
        }
    }
}

std::string measurementTestNumber(MeasurementMode mode, const Constants &c, const TempDesignRecord &t, int test) {
    const int k = std::clamp(test, 1, kGridTests);
    if (testSource(mode)) return std::to_string(toInteger(CalcDBA(c, 22, 39, sourceTests(mode, t)(k))));
    // Both lines are worked out together; only the white one, the attenuation of this test, enters
    // the number.
    BandSpectrum yellow, attenuation;
    measurementDetailLines(mode, t, k, yellow, attenuation);
    return std::to_string(toInteger(SpeechWeightedLoss(c, attenuation)));
}

void DrawMeasurementDetailGrid(Picture &pic, int bottom, int top, Rgb gridColor) {
    pic.Cls();
    pic.DrawWidth = 1;
    // The edges themselves get no line: a range of 20 to 100 has lines at 30 to 90, and 0 to 70
    // has them at 10 to 60.
    for (int level = bottom + 10; level <= top - 10; level += 10)
        pic.line(22, static_cast<float>(level), 39, static_cast<float>(level), gridColor);
    for (int b = 22; b <= 39; ++b) {
        pic.DrawWidth = b % 3 == 0 ? 2 : 1;
        pic.line(static_cast<float>(b), static_cast<float>(top), static_cast<float>(b), static_cast<float>(bottom),
                 gridColor);
    }
    pic.DrawWidth = 1;
}

void ShowMeasurementDetails(MeasurementDetail &d, MeasurementMode mode, const Constants &c, MeasurementGrid &grid,
                            TempDesignRecord &t) {
    d.receivedMode = !testSource(mode);
    d.DetailTop = testSource(mode) ? 100 : 70;
    d.DetailBottom = testSource(mode) ? 20 : 0;
    // The top level is given before the bottom one, so higher levels lie higher on the graph and
    // adding to y moves up.
    d.PicDetail.setScale(22, d.DetailTop, 39, d.DetailBottom);
    d.PicDetailBaseTexts = DetailScaleTexts(c, kMeasurementDetailPlace, d.DetailBottom, d.DetailTop, 80, 100);
    // CopyGridToTests: into the working copy only; Done commits it, Cancel drops it.
    TestSpectra &tests = testSource(mode) ? (nic(mode) ? t.TempNICSourceTest : t.TempSourceTest)
                                          : (nic(mode) ? t.TempNICReceivedTest : t.TempReceivedTest);
    BandSpectrum &average = testSource(mode) ? (nic(mode) ? t.TempNICSourceAvg : t.TempSourceAvg)
                                             : (nic(mode) ? t.TempNICReceivedAvg : t.TempReceivedAvg);
    // Tests above this count keep what they held in the working copy; their numbers are blanked
    // further down.
    const int n = std::clamp<int>(grid.TestCount, 0, kGridTests);
    for (int k = 1; k <= n; ++k)
        for (int b = 22; b <= 39; ++b) tests(k)(b) = detailTenths(grid.cellValue(k, b - 21));
    // The average is read back from the label's text instead of being worked out from the tests,
    // so the graph follows what the grid displays. Grid index b - 21 puts band 22 at 1 and band 39
    // at 18.
    for (int b = 22; b <= 39; ++b) average(b) = detailTenths(textValue(grid.LabAvg(b - 21)));
    // This comes after the copying because the numbers are computed from the working copy. In the
    // received modes they also need the source average, which this function leaves as it found it.
    for (int k = 1; k <= kGridTests; ++k)
        grid.LabNr(k) = k <= n ? measurementTestNumber(mode, c, t, k) : std::string();
}

void DrawMeasurementTest(MeasurementDetail &d, MeasurementMode mode, const Constants &c, const TempDesignRecord &t,
                         int test) {
    switch (mode) {
        case MeasurementMode::NICSource:
            d.Caption = "Source A-Weighted Levels and Spectra";
            d.LabDetail1 = "Transmission Test Source";
            break;
        case MeasurementMode::OfficeSource:
            d.Caption = "Source A-Weighted Levels and Spectra";
            d.LabDetail1 = "Room Test Source";
            break;
        case MeasurementMode::NICReceived:
            d.Caption = "Speech Weighted Loss and Spectra";
            d.LabDetail1 = "Room Transmission Loss";
            break;
        case MeasurementMode::OfficeReceived:
            d.Caption = "Speech Weighted Loss and Spectra";
            d.LabDetail1 = "Room Sound Attenuation";
            break;
    }
    // The grid clears the picture, so it has to be drawn before the curves.
    DrawMeasurementDetailGrid(d.PicDetail, d.DetailBottom, d.DetailTop, c.Colors.GridColor);
    BandSpectrum yellow, white;
    measurementDetailLines(mode, t, test, yellow, white);
    d.PicDetail.DrawWidth = 1;
    // Each step joins band b - 1 to band b, hence the start at 23. White follows yellow and covers
    // it where the two coincide.
    for (int b = 23; b <= 39; ++b) {
        d.PicDetail.line(static_cast<float>(b - 1), yellow(b - 1), static_cast<float>(b), yellow(b), kYellow);
        d.PicDetail.line(static_cast<float>(b - 1), white(b - 1), static_cast<float>(b), white(b), kWhite);
    }
}

void MeasurementDetailReadouts(MeasurementDetail &d, MeasurementMode mode, const TempDesignRecord &t, int test,
                               double x, double y, double height) {
    const int b = bandUnder(x);
    const double left = readoutLeft(b, 37);
    BandSpectrum yellow, white;
    measurementDetailLines(mode, t, test, yellow, white);
    // Halves are settled to even before formatting, so 62.5 reads 62 and 63.5 reads 64.
    auto whole = [](float v) { return formatNumber(roundHalfEven(v, 0), "#0"); };
    d.BoxLevel1 = {left, y + height, whole(white(b))};
    d.BoxLevel = {left, y + height + 5, whole(yellow(b))};
}

}  // namespace calyx
