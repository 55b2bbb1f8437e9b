/*
 * Builds a loaded program and repeatable designs for the improvement tests, and stands in for the
 * real evaluator where a test wants to dictate the results. The Bench constructor fills the
 * program's constants, databases and spectra; buildDesign then replaces the program's design with
 * a fixed layout for the given type and completes it with surface data from those tables, so the
 * loading has to come first. buildAnalysedDesign goes one step further and runs a real
 * OptionEvaluator on the result, while ScriptedEvaluator writes prepared figures into the design
 * instead of calculating them.
 */
#include "ImprovementFixture.h"

#include <stdexcept>

#include "core/Constants.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/SpectrumFiles.h"
#include "core/SurfaceSpectra.h"
#include "metrics/MaterialSpectra.h"
#include "metrics/Speech.h"
#include "support/TempFolder.h"

namespace calyx::test::improvement {

Bench::Bench() : program(std::make_unique<Program>()) {
    Program &p = *program;
    p.services = ui.services();
    p.folder = shippedDataFolder();
    // The folder and this path are set before any loading because LoadDefaultData and
    // LoadDefaultSpectra are handed nothing but the program.
    p.design.DefaultDataPath = p.folder + "/ZIDE95.DAT";
    InitConstants(p.constants, p.defaults);
    int16_t status = 0;
    LoadDefaultData(p, status);
    // Each loader gets its own status, so a later success cannot hide an earlier failure; a single
    // non-zero one stops the construction with an exception.
    Integer s1 = 0, s2 = 0, s3 = 0;
    LoadDatabases(p, p.folder, s1);
    LoadMaskingSpectra(p, p.folder, s2);
    LoadDefaultSpectra(p, s3);
    if (status != 0 || s1 != 0 || s2 != 0 || s3 != 0)
        throw std::runtime_error("the shipped data set could not be loaded");
}

namespace {

// The order is talker left, right, rear, then the separating side, then listener left, right,
// rear. All seven share one type, so a swapped pair compiles silently.
void setKinds(DesignRecord &d, Integer tl, Integer tr, Integer trear, Integer sep, Integer ll,
              Integer lr, Integer lrear) {
    d.TalkerLeftKind = tl;
    d.TalkerRightKind = tr;
    d.TalkerRearKind = trear;
    d.SeparatingKind = sep;
    d.ListenerLeftKind = ll;
    d.ListenerRightKind = lr;
    d.ListenerRearKind = lrear;
}
// Sets the talker's three own sides only; the separating panel's height is a field of its own that
// callers must set as well.
void talkerPanels(DesignRecord &d, Integer h) {
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = h;
}
void listenerPanels(DesignRecord &d, Integer h) {
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = h;
}

// Needs the loaded tables and a design whose LightType is already set, since the light fixture's
// loss is worked out from it.
void materials(Program &p) {
    DesignRecord &d = p.design;
    const Constants &c = p.constants;
    const MaterialDatabases &db = p.databases;
    // Panels: the first furniture record.
    d.PanelIndex = 1;
    d.PanelMaker = db.FurnitureDB.FurnDBMaker(1);
    d.PanelProduct = db.FurnitureDB.FurnDBProduct(1);
    // The table keeps the STC in a form that must be converted to a number first; the transmission
    // spectrum below is then shaped from this value.
    d.PanelSTC = static_cast<Integer>(stcTextValue(db.FurnitureDB.FurnDBSTC(1)));
    d.PanelNRC = db.FurnitureDB.FurnDBNRC(1);
    d.PanelCost = 2.5f;
    PanelSpectrumFromSTC(d.PanelSTC, p.shapes.PanelSTCShape, d.PanelTL);
    ReflectionSpectrumFromNRC(c, p.shapes, 3, d.PanelNRC, d.PanelReflLoss);
    // Ceiling: the first one-octave ceiling record.
    const CeilingTable &ct = db.CeilingDB;
    d.CeilingIndex = 1;
    d.CeilingDataType = 1;
    d.CeilingMaker = ct.CeilDBMaker(1);
    d.CeilingProduct = ct.CeilDBProduct(1);
    d.CeilingCost = ct.CeilDBCost(1);
    d.CeilingCAC = ct.CeilDBCAC(1);
    OctaveAbsorption a;
    for (int o = 1; o <= 5; ++o) a(o) = ct.CeilDBAbsorption(1)(o);
    // This call also fills in CeilingNRC, which the next line replaces with the database's own
    // figure; swapping the two would leave the calculated one.
    CeilingOctaveToLoss(a, d.CeilingReflLoss, d.CeilingNRC);
    d.CeilingNRC = ct.CeilDBNRC(1);
    CeilingSpectrumFromCAC(d.CeilingCAC, p.shapes.CeilingCACShape, d.CeilingTL);
    // Walls: the first wall record, plain hard faces.
    const WallTable &wt = db.WallDB;
    d.WallIndex = 1;
    d.WallMaker = wt.WallDBMaker(1);
    d.WallProduct = wt.WallDBProduct(1);
    d.WallCost = wt.WallDBCost(1);
    OctaveTL tl;
    for (int o = 1; o <= 5; ++o) tl(o) = wt.WallDBTL(1)(o);
    // Unlike the ceiling's CAC and NRC, the wall's STC is not copied from its record but comes out
    // of this conversion of the five octave values.
    OctaveTLToThirdOctave(tl, d.WallTL, d.WallSTC);
    SurfaceReflectionLoss(1, d.WallReflLoss, d.WallNRC);
    // Carpet.
    d.CarpetType = 2;
    d.CarpetCost = p.defaults.CarpetPricesSqFt(1);
    CarpetReflectionLoss(c, d.CarpetType, d.FloorReflLoss, d.CarpetNRC);
    // Light fixture, clear panels.
    LightFixtureLoss(d.LightType, d.LightReflLoss);
    for (Integer s = 1; s <= 7; ++s)
        SetDefaultSurfaceData(c, s, 60, d.ClearPanelTL, d.ClearPanelReflLoss);
    // Masking design: Normal Privacy for a male talker at normal effort.
    float level = 0;
    SetSpeechSpectrum(c, kMaleNormal, d.ModelSpeech, level);
    d.ModelSpeechLevel = level;
    d.ModelVoice = kMaleNormal;
    d.ModelBackground = p.maskingSpectra.SpecBackground;
    d.ModelPrivacyGoal = 2;
    d.ModelAIGoal = 0.2f;
    d.ModelLevelGoal = 0;
    d.ModelSpectrumChoice = 0;
}

}  // namespace

// Every call starts from a fresh record, so nothing carries over from an earlier design except the
// data path. A type outside 1 to 12 keeps the record's default class and side kinds but still gets
// the common layout and the materials.
void buildDesign(Program &program, int type) {
    DesignRecord &d = program.design;
    // Copied out first because the reset on the next line would wipe it.
    const std::string dataPath = d.DefaultDataPath;
    d = DesignRecord{};
    d.DefaultDataPath = dataPath;
    d.OfficeType = static_cast<Integer>(type);
    d.TalkerX = 30;
    d.TalkerY = 40;
    d.TalkerHeight = 48;
    d.ListenerX = 36;
    d.ListenerY = 56;
    d.ListenerHeight = 48;
    d.TalkerFacing = d.ListenerFacing = 1;
    d.TalkerWidth = d.ListenerWidth = 96;
    d.TalkerLength = 84;
    d.ListenerLength = 90;
    talkerPanels(d, 60);
    listenerPanels(d, 60);
    d.SeparatingPanelHeight = 60;
    d.TalkerLeftClearHeight = d.TalkerRightClearHeight = d.TalkerRearClearHeight = 1;
    d.SeparatingClearHeight = 1;
    d.ListenerLeftClearHeight = d.ListenerRightClearHeight = d.ListenerRearClearHeight = 1;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 132;
    d.TalkerDoor = d.ListenerDoor = kNoDoor;
    d.TalkerDoorDistance = d.ListenerDoorDistance = 12;
    d.LightFixture = true;
    d.LightType = 1;
    d.LightX = -20;
    d.LightY = 48;
    d.LightInPath = true;
    d.TalkerOpen = d.ListenerOpen = true;
    // The suspended ceiling's height, 108 here, is what the closed offices below use for their
    // panels in place of the common 60, so their sides reach the ceiling.
    const Integer S = static_cast<Integer>(d.SuspendedHeight);
    switch (type) {
    case 1: d.OfficeClass = 1; setKinds(d, 1, 1, 1, 1, 1, 1, 1); break;
    case 2: d.OfficeClass = 1; setKinds(d, 3, 1, 1, 1, 3, 1, 1); break;
    case 3: d.OfficeClass = 1; setKinds(d, 3, 1, 3, 1, 3, 1, 1); break;
    case 4: d.OfficeClass = 1; setKinds(d, 1, 1, 3, 1, 1, 1, 1); break;
    case 5: d.OfficeClass = 1; setKinds(d, 3, 1, 3, 1, 3, 1, 3); break;
    case 6:
        d.OfficeClass = 4;
        setKinds(d, 1, 1, 1, 1, 1, 1, 1);
        d.ClearPanels = true;
        d.Grilles = true;
        d.TalkerGrilleX = 48;
        d.TalkerGrilleY = 24;
        d.ListenerGrilleX = 48;
        d.ListenerGrilleY = 72;
        break;
    // Types 7 and 10 differ only in the OfficeType stored above. The talker's sides and the
    // separating one become kind 2 at full height, while the listener's stay kind 1 at 60.
    case 7: case 10:
        d.OfficeClass = 5;
        d.TalkerOpen = false;
        setKinds(d, 2, 2, 2, 2, 1, 1, 1);
        talkerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.TalkerDoor = kDoorOpen;
        break;
    case 8: case 11:
        d.OfficeClass = 5;
        d.ListenerOpen = false;
        setKinds(d, 1, 1, 1, 2, 2, 2, 2);
        listenerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.ListenerDoor = kDoorOpen;
        break;
    // Both rooms are closed here, so all seven sides are kind 2 and full height; besides
    // OfficeType, HallWall is all that sets type 12 apart from type 9.
    case 9: case 12:
        d.OfficeClass = 6;
        d.TalkerOpen = d.ListenerOpen = false;
        setKinds(d, 2, 2, 2, 2, 2, 2, 2);
        talkerPanels(d, S);
        listenerPanels(d, S);
        d.SeparatingPanelHeight = S;
        d.TalkerDoor = d.ListenerDoor = kDoorOpen;
        d.Grilles = true;
        d.TalkerGrilleX = 48;
        d.TalkerGrilleY = 24;
        d.ListenerGrilleX = 48;
        d.ListenerGrilleY = 72;
        if (type == 12) d.HallWall = 1;
        break;
    default: break;
    }
    materials(program);
}

// Returns the evaluator's own verdict, so a caller should check it before relying on the analysed
// figures.
bool buildAnalysedDesign(Program &program, int officeType) {
    buildDesign(program, officeType);
    OptionEvaluator evaluator;
    return evaluator.evaluate(program);
}

// The incoming design is recorded before anything is written to it, so failing calls are recorded
// too. A rule, when set, decides the result and leaves the script unconsumed. Otherwise results
// are taken from the front of the script, and the last one repeats once it runs out: with A and B
// scripted, four calls give A, B, B, B.
bool ScriptedEvaluator::evaluate(Program &program) {
    seen.push_back(program.design);
    ScriptedResult r;
    if (rule) {
        r = rule(program.design);
    } else {
        if (!script.empty()) {
            last = script.front();
            script.pop_front();
        }
        r = last;
    }
    // A scripted failure leaves the three result fields as they came in, though its script entry
    // has been used up.
    if (r.fails) return false;
    program.design.PrivacyIndex = r.privacyIndex;
    program.design.ModelMaskingLevel = r.maskingLevel;
    program.design.CriticalPath = r.criticalPath;
    return true;
}

}  // namespace calyx::test::improvement
