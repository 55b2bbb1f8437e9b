/*
 * Fills a Constants with the fixed tables the calculations, drawings and texts read: band data,
 * speech weights, decibel factors, colours and the names of sound paths and offices. Each table is
 * written in band or number order and copied to the index where its first value belongs. The order
 * of steps matters in places, since some values are derived from tables filled just before. The
 * second overload runs the first and then sets one default on top.
 */
#include "core/Constants.h"

#include "core/DefaultFactors.h"

#include <cmath>

namespace calyx {

namespace {
// The length N comes from the table itself, so the last index written is first + N - 1: eleven
// values from 32 end at 42. That index must lie within the target, because operator() of
// IndexedArray checks its range only by assert, which a build with NDEBUG drops. A value added to
// or taken from a table shifts the later ones to other bands without any message.
template <typename Array, typename T, std::size_t N>
void fillFrom(Array &a, int first, const T (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i) a(first + static_cast<int>(i)) = values[i];
}
}  // namespace

// Must run before the constants are used: CalcDBA, for one, multiplies by PowerDBFactor, which is
// computed here. Calling it again discards whatever the caller changed in c.
void InitConstants(Constants &c) {
    // Starting from a fresh object matters because several tables below cover only part of their
    // range; the entries they skip keep the defaults of Constants instead of values from an
    // earlier use.
    c = Constants{};
    // Nominal centre frequencies in Hz for bands 14 to 42, so band 30 is 1000 Hz. The table holds
    // whole numbers, which is why the nominal 31.5 Hz stands as 31.
    static const int16_t freq[] = {25,   31,   40,   50,   63,   80,   100,  125,   160,   200,
                                   250,  315,  400,  500,  630,  800,  1000, 1250,  1600,  2000,
                                   2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000};
    fillFrom(c.BandFrequency, 14, freq);

    // IEC 61672 A-weighting at the nominal frequencies, rounded to whole dB with halves to even.
    static const double aweight[] = {-44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1,
                                     -13.4, -10.9, -8.6,  -6.6,  -4.8,  -3.2,  -1.9,  -0.8,
                                     0.0,   0.6,   1.0,   1.2,   1.3,   1.2,   1.0,   0.5,
                                     -0.1,  -1.1,  -2.5,  -4.3,  -6.6};
    // The halves go to even because nearbyint follows the current rounding mode, which is to
    // nearest even unless the program changes it. At band 19 (80 Hz) -22.5 becomes -22, and at
    // band 37 (5000 Hz) 0.5 becomes 0; std::round would give -23 and 1.
    for (int n = 14; n <= 42; ++n)
        c.AWeighting(n) = static_cast<int16_t>(std::nearbyint(aweight[n - 14]));

    // The fifteen weights add up to 0.0333. As CalcAI lets a band count for at most 30 dB, a
    // spectrum at the ceiling in every band gives 30 * 0.0333 = 0.999, which rounds to an index of
    // 1.
    static const float ai[] = {0.0004f, 0.0010f, 0.0010f, 0.0014f, 0.0014f, 0.0020f, 0.0020f, 0.0024f,
                               0.0030f, 0.0037f, 0.0038f, 0.0034f, 0.0034f, 0.0024f, 0.0020f};
    // Covers bands 23 to 37 only, while CalcAI runs over 22 to 39; bands 22, 38 and 39 keep the
    // default weight.
    fillFrom(c.AIWeight, 23, ai);
    // The largest contribution a band can make, the same product CalcAI forms as its ceiling. It
    // has to follow the weights it is derived from: band 33 gets 30 * 0.0038 = 0.114.
    for (int n = 22; n <= 39; ++n) c.AIWeight30(n) = 30.0f * c.AIWeight(n);

    // One share for each analysed band, 22 to 39. The eighteen shares add up to 1, so a change to
    // one has to be balanced in the others to keep that total.
    static const float importance[] = {0.0083f, 0.0095f, 0.0150f, 0.0289f, 0.0440f, 0.0578f,
                                       0.0653f, 0.0711f, 0.0818f, 0.0844f, 0.0882f, 0.0898f,
                                       0.0868f, 0.0844f, 0.0771f, 0.0527f, 0.0364f, 0.0185f};
    // In dB for bands 22 to 39, lowest at band 36 (4000 Hz) with -25.9.
    static const float internalNoise[] = {0.6f,   -1.7f,  -3.9f,  -6.1f,  -8.2f,  -9.7f,
                                          -10.8f, -11.9f, -12.5f, -13.5f, -15.4f, -17.7f,
                                          -21.2f, -24.2f, -25.9f, -23.6f, -15.8f, -7.1f};
    // The gain in dB from the free field to the eardrum, greatest at band 34 (2500 Hz) with 16.8.
    static const float eardrum[] = {0.0f, 0.5f,  1.0f,  1.4f,  1.5f,  1.8f,  2.4f,  3.1f,  2.6f,
                                    3.0f, 6.1f, 12.0f, 16.8f, 15.0f, 14.3f, 10.7f, 6.4f, 1.8f};
    // Falls from 12 at band 22 to 0 at band 30 (1000 Hz) and stays there.
    static const float threshold[] = {12, 9, 5, 4, 3, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    fillFrom(c.SIIImportance, 22, importance);
    fillFrom(c.SIIInternalNoise, 22, internalNoise);
    fillFrom(c.SIIEardrumTransfer, 22, eardrum);
    fillFrom(c.SIIThreshold, 22, threshold);
    // The width is in dB, ten times the logarithm of the width in Hz. One-third-octave bands come
    // ten to a decade, so each is 1 dB wider than the one below: 15.65 at band 22 (about 37 Hz
    // wide) up to 32.65 at band 39.
    for (int n = 22; n <= 39; ++n) c.SIIBandwidth(n) = 15.65f + static_cast<float>(n - 22);

    // Multiplied by a natural logarithm these give decibels directly: about 4.343 for a power
    // ratio and 8.686 for an amplitude ratio. Doubling gives 3.01 dB with the first and 6.02 dB
    // with the second.
    c.PowerDBFactor = static_cast<float>(10.0 / std::log(10.0));
    c.AmplitudeDBFactor = static_cast<float>(20.0 / std::log(10.0));

    // The three numbers of a colour are red, green and blue, from 0 to 255.
    Palette &p = c.Colors;
    p.WallColor = {255, 255, 150};
    p.WallEdgeColor = {150, 150, 150};
    p.PanelColor = {220, 140, 110};
    p.PanelEdgeColor = {180, 130, 70};
    p.ClearPanelColor = {0, 255, 255};
    p.ClearPanelEdgeColor = {0, 175, 175};
    p.FloorColor = {160, 180, 150};
    p.CeilingColor = {220, 220, 40};
    p.WindowColor = {200, 255, 255};
    p.StructureColor = {160, 160, 160};
    p.LineColor = {0, 0, 0};
    p.LightGreyColor = {220, 220, 220};
    p.GridColor = {130, 130, 130};
    p.LightGreenColor = {140, 255, 140};
    p.LightRedColor = {255, 140, 140};
    p.DoorColor = {240, 160, 110};
    p.BookShelfColor = {230, 200, 150};

    static const char *const groups[] = {
        "Direct Transmission",
        "Ceiling Reflection",
        "Floor Reflection",
        "Floor to Ceiling Reflection",
        "Ceiling to Floor Reflection",
        "Left Wing Wall/Panel Reflection",
        "Left Wing Wall/Panel to Ceiling Reflection",
        "Left Wing Wall/Panel to Floor Reflection",
        "Right Wing Wall/Panel Reflection",
        "Right Wing Wall/Panel to Ceiling Reflection",
        "Right Wing Wall/Panel to Floor Reflection",
        "Talker Rear Wall/Panel Reflection",
        "Talker Rear Wall/Panel to Ceiling Reflection",
        "Talker Rear Wall/Panel to Floor Reflection",
        "Talker Rear Wall/Panel to Left Wing Wall/Panel Reflection",
        "Talker Rear Wall/Panel to Right Wing Wall/Panel Reflection",
        "Listener Rear Wall/Panel Reflection",
        "Listener Rear Wall/Panel to Ceiling Reflection",
        "Listener Rear Wall/Panel to Floor Reflection",
        "Diffraction and Reflection Around Left Side of Separating Panel Gap",
        "Diffraction and Reflection Around Right Side of Separating Panel Gap",
        "Transmission Between Offices via Doors",
        "Plenum Reflection and Return Air Grille Transmission",
    };
    // A group heads two consecutive paths and is stored at the number of the first, so only odd
    // indexes 1 to 45 are written and the even ones keep their default. The 20th group, i = 19,
    // goes to 39 and heads paths 39 and 40.
    for (int i = 0; i < 23; ++i) c.PathGroupName(2 * i + 1) = groups[i];

    // The order is tied to the groups above: entries 2i + 1 and 2i + 2 belong to group i. Up to
    // path 38 the odd one passes through the panel or wall and the even one goes over the panel.
    static const char *const names[] = {
        "Direct transmission through panel/wall",
        "Diffraction over panel",
        "Ceiling reflection and transmission through panel/wall",
        "Ceiling reflection and diffraction over panel",
        "Floor reflection and transmission through panel/wall",
        "Floor reflection and diffraction over panel",
        "Floor to ceiling reflection and transmission through panel/wall",
        "Floor to ceiling reflection and diffraction over panel",
        "Ceiling to floor reflection and transmission through panel/wall",
        "Ceiling to floor reflection and diffraction over panel",
        "Left wing wall/panel reflection and transmission through panel/wall",
        "Left wing wall/panel reflection and diffraction over panel",
        "Left wing wall/panel to ceiling reflection and transmission through panel/wall",
        "Left wing wall/panel to ceiling reflection and diffraction over panel",
        "Left wing wall/panel to floor reflection and transmission through panel/wall",
        "Left wing wall/panel to floor reflection and diffraction over panel",
        "Right wing wall/panel reflection and transmission through panel/wall",
        "Right wing wall/panel reflection and diffraction over panel",
        "Right wing wall/panel to ceiling reflection and transmission through panel/wall",
        "Right wing wall/panel to ceiling reflection and diffraction over panel",
        "Right wing wall/panel to floor reflection and transmission through panel/wall",
        "Right wing wall/panel to floor reflection and diffraction over panel",
        "Talker rear wall/panel reflection and transmission through panel/wall",
        "Talker rear wall/panel reflection and diffraction over panel",
        "Talker rear wall/panel to ceiling reflection and transmission through panel/wall",
        "Talker rear wall/panel to ceiling reflection and diffraction over panel",
        "Talker rear wall/panel to floor reflection and transmission through panel/wall",
        "Talker rear wall/panel to floor reflection and diffraction over panel",
        "Talker rear wall/panel to left wing wall/panel reflection and transmission through panel/wall",
        "Talker rear wall/panel to left wing wall/panel reflection and diffraction over panel",
        "Talker rear wall/panel to right wing wall/panel reflection and transmission through panel/wall",
        "Talker rear wall/panel to right wing wall/panel reflection and diffraction over panel",
        "Transmission through panel/wall and reflection from listener rear wall/panel",
        "Diffraction over panel and reflection through listener rear wall/panel",
        "Transmission through panel/wall and reflection from ceiling to listener rear wall/panel",
        "Diffraction over panel and reflection from ceiling to listener rear wall/panel",
        "Transmission through panel/wall and reflection from floor to listener rear wall/panel",
        "Diffraction over panel and reflection from floor to listener rear wall/panel",
        "Reflection around left side of dividing panel gap",
        "Diffraction around left side of dividing panel gap",
        "Reflection around right side of dividing panel gap",
        "Diffraction around right side of dividing panel gap",
        "Reflection from hallway wall between offices",
        "Diffraction via doors between offices",
        "Transmission through plenum and ceiling tiles",
        "Transmission through return air grilles",
    };
    // The bound is written by hand and must match the table, as must those of the group and office
    // loops; a larger one would read past its end.
    for (int i = 0; i < 46; ++i) c.PathName(i + 1) = names[i];

    static const char *const offices[] = {
        "Open office workstations for both talker and listener.  There are no bounding walls.",
        "Open office workstations for both talker and listener.  There is a bounding wall/window along the workstations.",
        "Open office workstations for both talker and listener.  There are bounding walls/windows along the workstations and behind the talker.",
        "Open office workstations for both talker and listener.  There is a bounding wall/window behind the talker.",
        "Open office workstations for both talker and listener.  There are bounding walls/windows on three sides.",
        "Open office workstations for both talker and listener.  There are clear panels above.",
        "The talker is in a closed office and the listener is in an open office workstation. There are no other bounding walls.",
        "The listener is in a closed office and the talker is in an open office workstation. There are no other bounding walls.",
        "Closed offices for both talker and listener.",
        "The talker is in a closed office and the listener is in an open office workstation.  There is a bounding wall/window to the side of the listener.",
        "The talker is in an open office workstation and the listener is in a closed office.  There are two bounding walls/windows by the talker.",
        "Closed offices for both talker and listener.  There is a wall across the hallway for sound reflection.",
    };
    // Office types count from 1, so type 9, closed offices for both, is the ninth text.
    for (int i = 0; i < 12; ++i) c.OfficeDescription(i + 1) = offices[i];

    // Bands 32 to 42, from -1 at 1600 Hz to -20 at 16 kHz; lower bands keep their default.
    static const int16_t page[] = {-1, -2, -3, -5, -7, -9, -11, -13, -15, -17, -20};
    fillFrom(c.PageSetting, 32, page);
    // Bands 25 to 39, highest at 32 to 34 with 6.
    static const float shape[] = {1, 2, 3, 3, 4, 5, 5, 6, 6, 6, 5, 4, 3, 2, 1};
    fillFrom(c.PageShape, 25, shape);
    // Bands 22 to 39, never falling as the frequency rises.
    static const float ie45[] = {3, 3, 3, 3, 5, 5, 6, 7, 7, 8, 9, 10, 11, 12, 12, 13, 14, 15};
    fillFrom(c.IE45NoiseFloor, 22, ie45);
}

// Only the one field of defaults is set here; its others stay as the caller passed them. The call
// with one argument picks the overload above, so c is reset in full as well.
void InitConstants(Constants &c, DefaultFactors &defaults) {
    InitConstants(c);
    defaults.DefaultTalkerFacing = 1;  // toward the listener; not kept in the file
}

}  // namespace calyx
