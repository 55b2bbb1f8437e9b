/*
 * Maps menu item names to the windows they open, with size and caption, and builds the text for a
 * window that is missing. Several commands share one window and differ only in the flags that
 * their setFlags function puts into the design record. Those flags must therefore be set before
 * the window opens and reads them.
 */
#include "shell/WindowCommands.h"

#include <cstring>

#include "shell/MenuModel.h"

namespace calyx {

namespace {
// The four functions from here set both flags, so nothing is left over from an earlier command:
// TuneAvg is opened by four commands, told apart by the pair NICMode and TestSourceMode. On is -1
// and off is 0, so nicReceived gives -1 and 0.
void testSource(DesignRecord &d) { d.NICMode = 0; d.TestSourceMode = -1; }
void received(DesignRecord &d) { d.NICMode = 0; d.TestSourceMode = 0; }
void nicSource(DesignRecord &d) { d.NICMode = -1; d.TestSourceMode = -1; }
void nicReceived(DesignRecord &d) { d.NICMode = -1; d.TestSourceMode = 0; }
// The three Equalize commands open the same window and differ in this number: 1 for model, 2 for
// measured, 3 for fixed.
void equalizeFixed(DesignRecord &d) { d.EqualizeMode = 3; }
void equalizeModel(DesignRecord &d) { d.EqualizeMode = 1; }
void equalizeMeasured(DesignRecord &d) { d.EqualizeMode = 2; }
void automaticSpectrum(DesignRecord &d) { d.ModelSpectrumChoice = 0; }
}  // namespace

// A null last entry means the command sets no flags, so test it before calling. Item names are the
// lookup keys and must stay unique, since the first match wins.
const WindowCommand kWindowCommands[] = {
    {"PickClient", "Client Data", "Client", 6400, 5900, nullptr},
    {"PickOffice", "Office Design", "Office", 11700, 8000, nullptr},
    {"PickAnalysis", "Sound Attenuation", "Analysis", 9600, 7800, nullptr},
    {"PickTune", "Sound Masking", "Tune", 9600, 7400, nullptr},
    {"PickCost", "Benefit/Cost", "Cost", 9600, 6800, nullptr},
    {"PickPPriv", "Radius of Distraction", "RadiusD", 7410, 8330, nullptr},
    {"PickReDesign", "Improvement", "ReDesign", 9600, 7700, nullptr},
    {"PickOptions", "Options", "Options", 9600, 7800, nullptr},
    {"PickTestSource", "Office Test Source", "TuneAvg", 6300, 8400, testSource},
    {"PickReceived", " Office Received", "TuneAvg", 6400, 8300, received},
    {"PickMasking", "Office Masking", "TuneM", 9600, 7700, nullptr},
    {"PickSTCSource", "NIC Test Source", "TuneAvg", 6400, 8400, nicSource},
    {"PickSTCReceive", "NIC Received", "TuneAvg", 6400, 8400, nicReceived},
    {"PickSetFixed", "To Fixed Masking Spectrum", "Equalize", 8000, 8200, equalizeFixed},
    {"PickSetModel", "To Model Masking Spectrum", "Equalize", 8000, 8200, equalizeModel},
    {"PickSetMeasurement", "To Measured Masking Spectrum", "Equalize", 8000, 8200, equalizeMeasured},
    {"PickPage", "Paging Spectrum", "Page", 8200, 5625, nullptr},
    {"PickDB", "Masking Spectra", "MaskDB", 9765, 6225, automaticSpectrum},
    {"PickGeneral", "Default Data", "DefaultData", 7900, 7300, nullptr},
    {"Pickspectra", "Default Spectra", "DefaultSpectra", 6900, 7050, nullptr},
    {"PickName", "Owner", "OwnerData", 6000, 3600, nullptr},
    {"PickCopy", "Copy", "CopyFile", 6200, 5300, nullptr},
    {"PickCompare", "Review", "Review", 7380, 7265, nullptr},
};
// Counted here, where the array's size is known; the header declares the array without one, so
// other code needs this count to walk it.
const int kWindowCommandCount = sizeof kWindowCommands / sizeof kWindowCommands[0];

// The match is exact, case included: "Pickspectra" is found, "PickSpectra" is not. The result
// points into the constant table, so it stays valid and must not be deleted.
const WindowCommand *findWindowCommand(const std::string &item) {
    for (const auto &c : kWindowCommands)
        if (item == c.item) return &c;
    return nullptr;
}

std::string windowNotAvailableText(const WindowCommand &command) {
    // Captions may carry blanks for the menu: " Office Received" is trimmed to "Office Received"
    // before it goes into the sentence.
    return windowNotAvailableText(trimBlanks(command.caption));
}

std::string windowNotAvailableText(const std::string &window) {
    return "The " + window + " window is not available yet in this version of Calyx.";
}

}  // namespace calyx
