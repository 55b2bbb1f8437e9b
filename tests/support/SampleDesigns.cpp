/*
 * Builds design records in memory with plausible fixed values, and saves them on request. A test
 * starts from an analysed design or a bare client design, may add measured tests or product
 * choices to it, and then uses it directly or writes it to a file. The helpers that add data
 * change the record they are given and leave the rest of it alone. Curves cover bands 22 to 39;
 * other bands keep what the record already had.
 */
#include "support/SampleDesigns.h"

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/DesignFile.h"

namespace calyx::test {

namespace {

// Gives the seven panels around both places one kind and one height through pointers to the
// members. Exceptions for a single panel must be set after this call.
void setPanels(DesignRecord &d, Integer kind, Integer height) {
    for (Integer *k : {&d.TalkerLeftKind, &d.TalkerRearKind, &d.TalkerRightKind, &d.SeparatingKind,
                       &d.ListenerLeftKind, &d.ListenerRearKind, &d.ListenerRightKind})
        *k = kind;
    for (Integer *h : {&d.TalkerLeftPanelHeight, &d.TalkerRearPanelHeight, &d.TalkerRightPanelHeight,
                       &d.SeparatingPanelHeight, &d.ListenerLeftPanelHeight, &d.ListenerRearPanelHeight,
                       &d.ListenerRightPanelHeight})
        *h = height;
}

}  // namespace

// Sets what the designs have in common first, then lets the switch add to it or replace it.
DesignRecord analysedDesign(int k) {
    DesignRecord d;
    d.ClientInfo(1) = k == 2 ? "Harbour Legal" : "Acme Insurance";
    d.ClientInfo(8) = "Floor " + std::to_string(k) + " fit-out";
    d.ClientInfo(9) = "3/4/2026";
    d.ModelingStep = 5;
    d.TalkerLength = 96;
    d.ListenerLength = 96;
    d.TalkerWidth = 96;
    d.ListenerWidth = 96;
    d.TalkerX = 30;
    d.TalkerY = 48;
    d.TalkerHeight = 48;
    d.ListenerX = 30;
    d.ListenerY = 48;
    d.ListenerHeight = 48;
    d.TalkerFacing = 1;
    d.ListenerFacing = 1;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 144;
    d.CeilingMaker = "Ceilco";
    d.CeilingProduct = "Quiet Tile";
    d.CeilingNRC = 0.75f;
    d.CeilingCAC = 35;
    d.PanelMaker = "Panelworks";
    d.PanelProduct = "PW-65";
    d.PanelNRC = 0.8f;
    d.PanelSTC = 21;
    d.CarpetNRC = 0.3f;
    d.OpenArea = 5000;
    d.ClosedArea = 1200;
    d.DesignCost = 48250.75f;
    d.CriticalPath = 3;
    d.DistractionRadius(3) = 30;
    d.DistractionRadius(4) = 18;
    d.LightFixture = true;
    for (int b = 22; b <= 39; ++b) {
        const float i = static_cast<float>(b - 22);
        // A rising line with a dip at band 30, raised by 2 for each step of k. For k = 1, band 29
        // gives 23.2, band 30 gives 10 + 12.8 - 3 + 2 = 21.8 and band 31 gives 26.4.
        d.ModelAttenuation(b) = 10.0f + 1.6f * i + (b == 30 ? -3.0f : 0.0f) + 2.0f * static_cast<float>(k);
        d.ModelBackground(b) = 44.0f - 1.4f * i;
        d.ModelMasking(b) = 52.0f - 1.3f * i + static_cast<float>(k);
    }
    switch (k) {
    case 1:  // open plan, wall behind the talker
        d.OfficeType = 4;
        d.OfficeClass = 1;
        d.BoundingWalls = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        setPanels(d, kFurniturePanel, 60);
        // Replaces the kind just set by setPanels; the rear height stays 60.
        d.TalkerRearKind = kBoundingWall;
        d.LeftGapWidth = 12;
        d.ModelMaskingLevel = 48.0f;
        d.PrivacyIndex = 96;
        break;
    case 2:  // closed offices with doors and measurements
        d.OfficeType = 9;
        d.OfficeClass = 6;
        d.BoundingWalls = 2;
        d.TalkerOpen = d.ListenerOpen = false;
        setPanels(d, kOfficeWall, 108);
        d.TalkerDoor = kDoorClosed;
        d.TalkerDoorDistance = 24;
        d.ListenerDoor = kDoorOpen;
        d.ListenerDoorDistance = 12;
        d.ListenerFacing = 3;
        d.WallMaker = "Drywall Inc";
        d.WallProduct = "W-45";
        d.WallSTC = 45;
        d.ModelMaskingLevel = 44.5f;  // kept as 44
        d.PrivacyIndex = 82;
        d.MeasNIC = 38;
        d.MeasSpeechLoss = 33;
        // Derived from the model curves, so it must follow the loop that fills them. At band 22
        // the attenuation is 14 - 2 = 12 and the masking 54 - 1 = 53.
        for (int b = 22; b <= 39; ++b) {
            d.MeasAttenuation(b) = d.ModelAttenuation(b) - 2.0f;
            d.MeasMasking(b) = d.ModelMasking(b) - 1.0f;
        }
        break;
    default:  // open plan without walls
        d.OfficeType = 1;
        d.OfficeClass = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        setPanels(d, kFurniturePanel, 54);
        d.ModelMaskingLevel = 52.0f;
        d.PrivacyIndex = 65;
        // Takes back the common value of 30, so this design has no radius for its critical path 3,
        // while radius 4 stays 18.
        d.DistractionRadius(3) = 0;
        break;
    }
    return d;
}

DesignRecord clientDesign(const std::string &company, const std::string &project, Integer step) {
    DesignRecord d;
    d.ClientInfo(1) = company;
    d.ClientInfo(8) = project;
    d.ClientInfo(9) = "3/4/2025";
    d.ClosedArea = 1200;
    d.ModelingStep = step;
    return d;
}

void writeDesign(const std::string &path, const DesignRecord &design) {
    writeFileAtomically(path, writeDesignFile(design));
}

// Level up to band 27, then falling by 1.5 a band. Test 1 runs from 46 down to 28 and test 2 from
// 48 down to 30. The average MaskAvg is not filled in.
void addMeasuredMasking(DesignRecord &d) {
    d.MaskTestCount = 2;
    for (int t = 1; t <= 2; ++t)
        for (int b = 22; b <= 39; ++b)
            d.MaskTest(t)(b) = (b <= 27 ? 44.0f : 44.0f - 1.5f * static_cast<float>(b - 27)) + 2.0f * t;
}

// Reads MeasAttenuation, so that must be filled beforehand, as design 2 does. The tests lie 2
// below, on and 2 above the expected level, which leaves the mean at 85 minus the attenuation: 71,
// 73 and 75 at band 22 of design 2.
void addReceivedTests(DesignRecord &d) {
    d.ReceivedTestCount = 3;
    for (int b = 22; b <= 39; ++b) d.SourceAvg(b) = 85.0f;
    for (int t = 1; t <= 3; ++t)
        for (int b = 22; b <= 39; ++b)
            d.ReceivedTest(t)(b) = 85.0f - d.MeasAttenuation(b) + 2.0f * static_cast<float>(t - 2);
}

// Sets indexes, prices and the carpet type; maker and product names stay as they were.
void chooseEveryProduct(DesignRecord &d) {
    d.CeilingIndex = 1;
    d.CeilingCost = 2.5f;
    d.PanelIndex = 1;
    d.PanelCost = 30.0f;
    d.WallIndex = 1;
    d.WallCost = 20.0f;
    d.CarpetType = 2;
    d.CarpetCost = 0.5f;
}

}  // namespace calyx::test
