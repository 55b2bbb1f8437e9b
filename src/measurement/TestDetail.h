#pragma once
// The measurement window's test detail view: one test of the grid drawn band by band against
// the average of the mode (or, in the received modes, the attenuation of the test against the
// average attenuation), with a number for each test, the read-outs under the pointer and the
// texts around the graph. The equalization window's view is its own (EqualizeModel).

#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/WorkingCopy.h"
#include "measurement/EqualizeGraphs.h"
#include "measurement/MeasurementGrid.h"
#include "officedraw/Picture.h"

namespace calyx {

enum class MeasurementMode;

// Where the measurement window's detail graph lies on the frame of its scale texts (twips).
inline constexpr measurement::GraphPlace kMeasurementDetailPlace{500, 100, 5000, 2200};
inline constexpr int kMeasurementDetailBaseWidth = 5940, kMeasurementDetailBaseHeight = 2700;

struct MeasurementDetail {
    Picture PicDetail{"PicDetail"};
    std::vector<FrameText> PicDetailBaseTexts;
    std::string Caption = "Speech Weighted Loss and Attenuation Spectra";  // FramDetails
    std::string LabDetail1;
    ReadoutLabel BoxLevel, BoxLevel1;  // yellow and white
    int DetailTop = 80, DetailBottom = 0;
    bool receivedMode = false;
};

// The two lines of test t: yellow, the average of the mode (test-source modes) or the source
// average less the received average; white, test t or the source average less received test
// t. Bands 22..39.
void measurementDetailLines(MeasurementMode mode, const TempDesignRecord &t, int test, BandSpectrum &yellow,
                            BandSpectrum &white);
// The number beside test t: its A-weighted level (test-source modes) or the speech-weighted
// loss of its attenuation (received modes), rounded to a whole dB.
std::string measurementTestNumber(MeasurementMode mode, const Constants &c, const TempDesignRecord &t, int test);
// The grid of the detail graph: level lines every 10 dB strictly inside the range first, then
// band lines at every band 22..39, 2 pixels wide at the bands divisible by 3.
void DrawMeasurementDetailGrid(Picture &picDetail, int bottom, int top, Rgb gridColor);

// View Tests of the measurement window: the level range of the mode, the scale texts, the grid
// copied into the mode's tests and average of the working copy, and a number for each test.
void ShowMeasurementDetails(MeasurementDetail &d, MeasurementMode mode, const Constants &c, MeasurementGrid &grid,
                            TempDesignRecord &t);
// A test button: the caption and title of the mode, the grid, then the test against the
// average.
void DrawMeasurementTest(MeasurementDetail &d, MeasurementMode mode, const Constants &c, const TempDesignRecord &t,
                         int test);
// The read-outs at the pointer (graph units; the label's height in dB): white one label
// height above the pointer, yellow 5 dB above that; at the nearest band, 37 for bands 38 and
// 39.
void MeasurementDetailReadouts(MeasurementDetail &d, MeasurementMode mode, const TempDesignRecord &t, int test,
                               double x, double y, double height);

}  // namespace calyx
