// Design files: the 420-line layout written and read back for every office type, the older
// 258-line layout imported, and the failures that leave the open design as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

// Splits at each CR LF and drops the terminators. The search position ends just after the last
// terminator, so it equals the text size only if nothing follows: "a\r\nb\r\n" gives two lines and
// ends at 6. An unterminated tail is not returned, but it fails the expectation; an empty text
// gives no lines.
std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> v;
    std::size_t start = 0;
    for (std::size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2)
        v.push_back(text.substr(start, e - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return v;
}

// A design with a distinct value in every stored member, for office type `type`.
void fillDesign(DesignRecord &d, int type) {
    // Two running counters supply the values, so they depend on the order of the calls below. For
    // type 3 the singles run 3.37, 3.74 and so on, and the integers start at 31. Adding a call in
    // the middle shifts each value taken after it, which is harmless to tests that compare two
    // designs but matters to anyone who writes an expected number down.
    float f = static_cast<float>(type);
    auto next = [&] { return f += 0.37f; };
    Integer i = static_cast<Integer>(10 * type);
    auto nextI = [&] { return ++i; };
    // The comma inside each text checks that quoted items are not split. Tests that split lines at
    // plain commas have to replace these texts first.
    for (int k = 1; k <= 9; ++k) d.ClientInfo(k) = "Client " + std::to_string(type) + ", field " + std::to_string(k);
    // An empty text still has to keep its place among the nine items of its line.
    d.ClientInfo(8) = "";
    // The listener's negative Y checks that a sign survives.
    d.TalkerX = 36 + type; d.TalkerY = 40; d.TalkerHeight = 48; d.ListenerX = 50; d.ListenerY = -7;
    // Facings stay within 1 to 8: type 7 gives 8 and type 8 wraps to 1. The listener's facing
    // further down runs the other way over the same range.
    d.ListenerHeight = 69; d.TalkerFacing = static_cast<Integer>(1 + type % 8);
    d.ClosedArea = next(); d.OpenArea = next(); d.TotalArea = next(); d.DesignCost = next();
    d.OpenAreaCost = next(); d.ClosedAreaCost = next();
    d.TalkerLeftPanelHeight = nextI(); d.TalkerRearPanelHeight = nextI(); d.TalkerRightPanelHeight = nextI();
    d.SeparatingPanelHeight = nextI(); d.ListenerLeftPanelHeight = nextI(); d.ListenerRearPanelHeight = nextI();
    d.ListenerRightPanelHeight = nextI();
    // A structural height above 100000 does not fit 16 bits, so this member has to be written and
    // read as a long number.
    d.SuspendedHeight = 108; d.StructuralHeight = 100000 + type;
    d.TalkerLeftClearHeight = nextI(); d.TalkerRearClearHeight = nextI(); d.TalkerRightClearHeight = nextI();
    d.SeparatingClearHeight = nextI(); d.ListenerLeftClearHeight = nextI(); d.ListenerRearClearHeight = nextI();
    d.ListenerRightClearHeight = nextI();
    d.OfficeType = static_cast<Integer>(type); d.LightType = static_cast<Integer>(1 + type % 3);
    d.TalkerLength = nextI(); d.ListenerLength = nextI(); d.TalkerWidth = nextI(); d.ListenerWidth = nextI();
    d.HallWallPosition = nextI(); d.LeftGapWidth = 3; d.RightGapWidth = -2;
    d.TalkerDoorDistance = nextI(); d.ListenerDoorDistance = nextI(); d.LightX = -24; d.LightY = nextI();
    d.TalkerGrilleX = nextI(); d.TalkerGrilleY = nextI(); d.ListenerGrilleX = nextI(); d.ListenerGrilleY = nextI();
    d.CriticalPath = static_cast<Integer>(type * 3);
    // The maker contains quotes, which the file cannot hold and which come back as apostrophes.
    // The product contains a comma, which must survive inside its quotes.
    d.CeilingIndex = static_cast<Integer>(type); d.CeilingMaker = "Ceil \"Maker\""; d.CeilingProduct = "Tile, 2x2";
    d.CeilingCost = next(); d.CeilingNRC = next(); d.CeilingCAC = nextI();
    d.PanelIndex = -1; d.PanelMaker = "Panel Co"; d.PanelProduct = "P1"; d.PanelCost = next();
    d.PanelNRC = next(); d.PanelSTC = nextI();
    d.WallIndex = 400; d.WallMaker = "Wall Co"; d.WallProduct = "W1"; d.WallCost = next(); d.WallNRC = next();
    d.WallSTC = nextI(); d.CarpetType = static_cast<Integer>(1 + type % 3); d.CarpetCost = next();
    d.CarpetNRC = next(); d.MaskingPrice = next(); d.ClearPanelPrice = next();
    d.ModelBackgroundLevel = next(); d.ModelMaskingLevel = next(); d.PrivacyIndex = nextI();
    d.ModelAIGoal = next(); d.ModelLevelGoal = nextI(); d.ListenerFacing = static_cast<Integer>(8 - type % 8);
    d.ZwickerLoudness = next(); d.ReservedRating = next(); d.RCRating = "RC-35(N)"; d.NCBRating = "NCB 33";
    d.NC40Rating = "41"; d.EffectiveSpeechLoss = nextI();
    d.TalkerLeftKind = 1; d.TalkerRearKind = 2; d.TalkerRightKind = 3; d.SeparatingKind = 4;
    d.ListenerLeftKind = 3; d.ListenerRearKind = 2; d.ListenerRightKind = 1; d.HallWall = type == 12;
    // Gives 9 to 20 over the twelve office types.
    d.ModelSpectrumChoice = static_cast<Integer>(type + 8); d.ModelBackgroundKind = 3;
    d.BookShelves = true; d.SuspendedCeiling = type % 2; d.ClearPanels = type == 6;
    d.ModelingStep = static_cast<Integer>(type % 10); d.TalkerDoor = 2; d.ListenerDoor = 3;
    d.CeilingDataType = 2; d.LeftSideGap = true; d.RightSideGap = false; d.Grilles = true; d.LightFixture = true;
    d.OfficeClass = 6; d.ModelPrivacyGoal = 5; d.ModelVoice = 6;
    d.BoundingWalls = 4; d.StructureHigh = true; d.WindowWalls(1) = true; d.WindowWalls(2) = false;
    // The listener's side is open for types 1 to 5, and the talker's side below follows the same
    // rule.
    d.WindowWalls(3) = true; d.ListenerOpen = type <= 5;
    for (int k = 1; k <= 5; ++k) {
        d.ConditionPI(k) = nextI();
        d.ConditionCost(k) = next();
        d.DistractionRadius(k) = nextI();
    }
    d.InitialPrivacyIndex = nextI(); d.ModelSpeechLoss = nextI(); d.MeasNIC = nextI(); d.MeasSpeechLoss = nextI();
    d.ModelNIC = nextI(); d.NRRating = "NR 30"; d.ModelSpeechLevel = next(); d.ModelWeightedMasking = next();
    d.TalkerOpen = type <= 5;
    // The test counts differ from the number of spectra filled below: ten, three and none. The
    // file stores all ten tests of each kind whatever the counts say, so the unused ones must
    // survive too.
    d.SourceTestCount = 10; d.ReceivedTestCount = 3; d.MeasAIGoal = next(); d.MeasLevelGoal = nextI();
    d.MeasSpectrumChoice = 20; d.MeasBackgroundLevel = next(); d.MeasMaskingLevel = next(); d.MaskTestCount = 0;
    d.LowPassCorner = 200; d.HighPassCorner = 6300;
    d.MeasurementStep = 3; d.MeasVoice = 1; d.MeasPrivacyGoal = 2; d.MeasBackgroundKind = 1;
    d.MeasOpenOffice = true; d.EqualizeMode = 3; d.EqualizationStep = 2; d.NICStep = 2;
    d.NICSourceTestCount = 5; d.NICReceivedTestCount = 6;
    // Only bands 22 to 39 are stored. Elements outside them are left untouched here, and
    // markUnstored uses two of them to detect a load that writes too far.
    for (int b = 22; b <= 39; ++b) {
        // Gathers the spectra that have no second index, so each band of each one gets its own
        // value. A spectrum read into its neighbour then shows up as a difference.
        for (BandSpectrum *s : {&d.LightReflLoss, &d.CeilingTL, &d.CeilingReflLoss, &d.PanelTL, &d.PanelReflLoss,
                                &d.WallTL, &d.WallReflLoss, &d.FloorReflLoss, &d.NICSourceAvg, &d.NICReceivedAvg,
                                &d.ModelBackground, &d.ModelMasking, &d.ModelMaskingOctave, &d.ModelSpeech,
                                &d.ModelAttenuation, &d.MeasMasking, &d.MeasMaskingOctave, &d.MeasBackground,
                                &d.MeasSpeech, &d.MeasAttenuation, &d.EqFixed, &d.SourceAvg, &d.ReceivedAvg,
                                &d.EqFixedOctave})
            (*s)(b) = next();
        for (int k = 1; k <= 10; ++k)
            for (TestSpectra *t : {&d.SourceTest, &d.ReceivedTest, &d.MaskTest, &d.NICSourceTest, &d.NICReceivedTest})
                (*t)(k)(b) = next();
        // Clear panels have one pair of spectra for each of seven surfaces.
        for (int k = 1; k <= 7; ++k) {
            d.ClearPanelTL(k)(b) = next();
            d.ClearPanelReflLoss(k)(b) = next();
        }
    }
}

// Members the file does not hold, set to marks that a load must leave alone.
void markUnstored(DesignRecord &d) {
    // Two kinds of mark are set: members with no place in the layout, such as the path and the
    // title, and elements 21 and 40 of stored spectra, which border the stored bands. A load that
    // replaced the whole record, or copied whole arrays from a fresh one, would wipe them out.
    // expectUnstoredMarks checks the same list, so the two must change together.
    d.MaskAvg(30) = 12.5f;
    d.PageSpectrum(30) = 13.5f;
    d.CeilingTL(21) = 14.5f;
    d.ModelMasking(40) = 15.5f;
    d.LightHit = true;
    d.GrilleHit = true;
    d.LightInPath = true;
    d.EstimatedPrivacyIndex = 77;
    d.SpeechPrivacyPotential = 66;
    d.DesignPath = "/x/OPEN.DSG";
    d.DesignTitle = "OPEN.DSG";
    d.TestSourceMode = -1;
}

void expectUnstoredMarks(const DesignRecord &d) {
    EXPECT_EQ(d.MaskAvg(30), 12.5f);
    EXPECT_EQ(d.PageSpectrum(30), 13.5f);
    EXPECT_EQ(d.CeilingTL(21), 14.5f);
    EXPECT_EQ(d.ModelMasking(40), 15.5f);
    EXPECT_TRUE(d.LightHit);
    EXPECT_TRUE(d.GrilleHit);
    EXPECT_TRUE(d.LightInPath);
    EXPECT_EQ(d.EstimatedPrivacyIndex, 77);
    EXPECT_EQ(d.SpeechPrivacyPotential, 66);
    EXPECT_EQ(d.DesignPath, "/x/OPEN.DSG");
    EXPECT_EQ(d.DesignTitle, "OPEN.DSG");
    EXPECT_EQ(d.TestSourceMode, -1);
}

// Gives each test a temporary folder, a message recorder and one program connected to it. A second
// program made inside a test has to be connected separately if its messages are to be recorded.
struct DesignFiles : ::testing::Test {
    test::TempFolder dir;
    test::ScriptedMessages msgs;
    std::unique_ptr<Program> p = std::make_unique<Program>();
    void SetUp() override { p->services.messages = &msgs; }
};

}  // namespace

TEST_F(DesignFiles, EveryOfficeTypeSurvivesSaveAndLoad) {
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        fillDesign(p->design, type);
        // Singles come back at their printed precision: start from values the file holds.
        readDesignFile(writeDesignFile(p->design), p->design);
        // The name is in mixed case on purpose: the title must come back in upper case, while the
        // file on disk is read back under the name as given.
        const std::string path = dir.file("Office" + std::to_string(type) + ".dsg");
        std::string title = "unchanged";
        ASSERT_TRUE(SaveDesignFile(*p, path, title));
        EXPECT_EQ(title, "OFFICE" + std::to_string(type) + ".DSG");
        const std::string written = dir.read("Office" + std::to_string(type) + ".dsg");
        EXPECT_EQ(lines(written).size(), 420u);

        auto q = std::make_unique<Program>();
        q->services.messages = &msgs;
        // The marks go in before the load, so finding them afterwards shows that the load changed
        // only what the file holds.
        markUnstored(q->design);
        // Starts at a value other than success, so the 0 checked below must have been set by the
        // load.
        Integer status = 1;
        std::string loadedTitle;
        LoadDesignFile(*q, path, loadedTitle, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(loadedTitle, title);
        EXPECT_EQ(writeDesignFile(q->design), written);  // every stored member came back
        // The text comparison above would miss a member that is neither written nor read.
        // Comparing selected members with the source design closes that gap.
        const DesignRecord &a = p->design, &b = q->design;
        EXPECT_EQ(b.OfficeType, type);
        EXPECT_EQ(b.ClientInfo, a.ClientInfo);
        // The quotes around the name became apostrophes when it was written.
        EXPECT_EQ(b.CeilingMaker, "Ceil 'Maker'");
        EXPECT_EQ(b.CeilingProduct, a.CeilingProduct);
        EXPECT_EQ(b.StructuralHeight, a.StructuralHeight);
        EXPECT_EQ(b.ListenerRearPanelHeight, a.ListenerRearPanelHeight);
        EXPECT_EQ(b.ListenerRightClearHeight, a.ListenerRightClearHeight);
        EXPECT_EQ(b.ListenerRearKind, a.ListenerRearKind);
        EXPECT_EQ(b.DistractionRadius, a.DistractionRadius);
        EXPECT_EQ(b.ConditionCost, a.ConditionCost);
        EXPECT_EQ(b.ModelNIC, a.ModelNIC);
        EXPECT_EQ(b.ModelSpeechLevel, a.ModelSpeechLevel);
        EXPECT_EQ(b.TalkerOpen, a.TalkerOpen);
        EXPECT_EQ(b.WindowWalls, a.WindowWalls);
        EXPECT_EQ(b.NICReceivedTestCount, a.NICReceivedTestCount);
        for (int band = 22; band <= 39; ++band) {
            EXPECT_EQ(b.FloorReflLoss(band), a.FloorReflLoss(band));
            EXPECT_EQ(b.EqFixedOctave(band), a.EqFixedOctave(band));
            // The tenth test and the seventh surface are the last of their groups within a band,
            // where a loop that ended one short would show.
            EXPECT_EQ(b.NICReceivedTest(10)(band), a.NICReceivedTest(10)(band));
            EXPECT_EQ(b.ClearPanelReflLoss(7)(band), a.ClearPanelReflLoss(7)(band));
        }
        expectUnstoredMarks(b);
        // A second write gives the same bytes.
        ASSERT_TRUE(SaveDesignFile(*q, path, title));
        EXPECT_EQ(dir.read("Office" + std::to_string(type) + ".dsg"), written);
    }
    // Both programs report to the same recorder, so this covers the saves and loads of all twelve
    // types.
    EXPECT_TRUE(msgs.shown.empty());
}

// A round trip cannot tell if the writer and the reader share the same wrong place for an item.
// This test therefore looks at the written text itself, using values chosen to be recognisable.
TEST_F(DesignFiles, ItemsStandWhereTheLayoutPutsThem) {
    fillDesign(p->design, 7);
    p->design.ClientInfo(1) = "Acme";
    p->design.DistractionRadius(5) = 555;
    p->design.ModelNIC = 31;
    p->design.TalkerRearPanelHeight = 61;
    p->design.TalkerRightPanelHeight = 62;
    p->design.ListenerRearKind = 4;
    p->design.ClearPanelTL(6)(22) = 6.5f;
    p->design.SourceTest(2)(23) = 2.25f;
    p->design.DesignCost = 12345.678f;  // singles are written with seven significant digits
    p->design.ClearPanelReflLoss(6)(22) = 1.0f / 3.0f;
    const auto l = lines(writeDesignFile(p->design));
    // There are 24 header lines and then 18 bands of 22 lines each, and 24 + 18 * 22 is 420. A
    // band's block has five lines of spectra, ten lines for the tests and seven for the
    // clear-panel surfaces.
    ASSERT_EQ(l.size(), 420u);
    EXPECT_EQ(l[0].substr(0, 7), "\"Acme\",");
    // Nine texts with two quotes each make 18, the empty text included.
    EXPECT_EQ(std::count(l[0].begin(), l[0].end(), '"'), 18);
    // Splits at each comma without regard to quotes, so it suits only lines whose texts contain
    // none. The indices used below count from zero, so l[2] is the third line of the file.
    auto items = [](const std::string &s) {
        std::vector<std::string> v;
        std::stringstream ss(s);
        for (std::string x; std::getline(ss, x, ',');) v.push_back(x);
        return v;
    };
    EXPECT_EQ(items(l[2])[1], "61");  // line 3: talker left, talker rear, talker right
    EXPECT_EQ(items(l[2])[2], "62");
    EXPECT_EQ(items(l[9])[5], "4");  // line 10: listener rear is sixth
    // The fifth distraction radius is ninth on its line, and the model NIC takes the tenth and
    // last place.
    EXPECT_EQ(items(l[15])[8], "555");
    EXPECT_EQ(items(l[15])[9], "31");
    // Spare lines are still written, with zeros or false values of the right kind, so that the
    // lines after them keep their positions.
    EXPECT_EQ(l[16], "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(l[23], "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,0,0,0,0,0");
    EXPECT_EQ(items(l[18]).size(), 10u);
    // Band 22 block starts at line 25; its G6 line is line 25 + 5 + 10 + 5.
    EXPECT_EQ(items(l[24 + 15 + 5])[0], "6.5");
    EXPECT_EQ(items(l[24 + 15 + 5]).size(), 4u);
    // A third is cut to seven digits and has no zero before the point.
    EXPECT_EQ(items(l[24 + 15 + 5])[1], ".3333333");
    // 12345.678 has eight digits, so the last is rounded away.
    EXPECT_EQ(items(l[1])[10], "12345.68");
    // Band 23, test 2 (F2) is line 25 + 22 + 5 + 1.
    EXPECT_EQ(items(l[24 + 22 + 6])[0], "2.25");
    // Test lines have seven items and surface lines four, so a wrong line index would also fail on
    // the count.
    EXPECT_EQ(items(l[24 + 22 + 6]).size(), 7u);
}

TEST_F(DesignFiles, ExtraLinesAfterTheLastAreIgnored) {
    fillDesign(p->design, 3);
    const std::string text = writeDesignFile(p->design);
    dir.write("X.DSG", text + "1,2,3\r\n\"junk\"\r\n");
    auto q = std::make_unique<Program>();
    std::string title;
    Integer status = 1;
    LoadDesignFile(*q, dir.file("X.DSG"), title, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(writeDesignFile(q->design), text);
}

TEST_F(DesignFiles, FailedLoadsKeepTheOpenDesignAndTitle) {
    fillDesign(p->design, 9);
    const std::string good = writeDesignFile(p->design);
    const auto goodLines = lines(good);
    // Keeps the first n lines complete with their terminators, so the cut falls between lines.
    // With 419, everything but the last line can be read before the failure.
    auto joined = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += goodLines[i] + "\r\n";
        return s;
    };
    std::string badType = good;
    // Overwrites the first two characters after the first CR LF, which puts a letter where a
    // number has to begin.
    badType.replace(badType.find("\r\n") + 2, 2, "x9");  // line 2 starts with a number
    // Replaces the text before the first comma of the fifth line, where the office type stands,
    // and keeps the rest of that line and the file. The file therefore stays complete, and the
    // type alone causes the failure. Types 13 and -1 are readable numbers that name no office
    // type, while 40000 already fails as too large for its member, so it reports a different
    // error.
    auto withLine5Item1 = [&](const std::string &v) {
        auto l = goodLines;
        l[4] = v + l[4].substr(l[4].find(','));
        std::string s;
        for (const auto &x : l) s += x + "\r\n";
        return s;
    };
    struct Case {
        const char *what;
        std::string content;
        const char *description;
    } cases[] = {
        {"empty", "", "Input past end of file"},
        {"419 lines", joined(419), "Input past end of file"},
        {"truncated in the header", joined(10), "Input past end of file"},
        {"damaged number", badType, "Type mismatch"},
        {"office type 13", withLine5Item1("13"), "Subscript out of range"},
        {"office type -1", withLine5Item1("-1"), "Subscript out of range"},
        {"office type beyond an Integer", withLine5Item1("40000"), "Overflow"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the cases, and each one expects exactly one message.
        msgs.shown.clear();
        auto q = std::make_unique<Program>();
        q->services.messages = &msgs;
        // The open design is of type 4 and the files come from type 9, so even one member carried
        // over from a failed load would change the text compared below.
        fillDesign(q->design, 4);
        markUnstored(q->design);
        const std::string before = writeDesignFile(q->design);
        dir.write("bad.dsg", c.content);
        std::string title = "OPEN.DSG";
        // Starts at success, the reverse of the tests that expect 0, so the -1 must come from the
        // load.
        Integer status = 0;
        LoadDesignFile(*q, dir.file("bad.dsg"), title, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(title, "OPEN.DSG");
        EXPECT_EQ(writeDesignFile(q->design), before);
        expectUnstoredMarks(q->design);
        ASSERT_EQ(msgs.shown.size(), 1u);
        // The number 37 is part of the fixed wording. It stays the same for an empty file and for
        // one that lacks only its last line, so it does not tell where the reading stopped.
        EXPECT_EQ(msgs.shown[0].text,
                  std::string(c.description) + " occurred on line 37 in retrieving " + dir.file("bad.dsg") + ".");
        EXPECT_EQ(msgs.shown[0].title, "File Error");
        EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    }
}

// A missing file has a message of its own, without an error description, but it keeps the design
// and the title just as a damaged file does.
TEST_F(DesignFiles, AMissingFileIsReportedAsNotFound) {
    fillDesign(p->design, 2);
    const std::string before = writeDesignFile(p->design);
    std::string title = "KEEP";
    Integer status = 0;
    const std::string path = dir.file("none.dsg");
    LoadDesignFile(*p, path, title, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(title, "KEEP");
    EXPECT_EQ(writeDesignFile(p->design), before);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "File " + path + " was not found.");
    // Titles are compared exactly, and this one begins with a blank, unlike the title used when
    // reading fails.
    EXPECT_EQ(msgs.shown[0].title, " File Error");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
}

TEST_F(DesignFiles, AFailedSaveSaysSoAndLeavesTheOldFile) {
    fillDesign(p->design, 5);
    std::string title = "KEEP";
    const std::string path = dir.file("missing/Bank.dsg");
    // The folder named in the path does not exist, so no file can be created. The title must then
    // stay as it was, since it changes only with a successful save.
    EXPECT_FALSE(SaveDesignFile(*p, path, title));
    EXPECT_EQ(title, "KEEP");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Path not found occurred. File " + path + " was not saved.");
    EXPECT_EQ(msgs.shown[0].title, "File Error");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);

    msgs.shown.clear();
    dir.write("OLD.DSG", "old contents");
    // A value that is not a number has no text form in the file, so the save fails although the
    // path is good. The old contents must still be there, which means that the target may not be
    // emptied before the whole text is ready.
    p->design.CeilingNRC = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(SaveDesignFile(*p, dir.file("OLD.DSG"), title));
    EXPECT_EQ(dir.read("OLD.DSG"), "old contents");
    ASSERT_EQ(msgs.shown.size(), 1u);
    // Only the leading error description is compared here; the full wording is checked above.
    EXPECT_EQ(msgs.shown[0].text.substr(0, 8), "Overflow");
}

// Both kinds of slash end a folder name, whatever the platform. A path that ends in a slash has no
// last component and gives an empty title.
TEST(DesignFileTitle, IsTheUpperCasedLastComponent) {
    EXPECT_EQ(designFileTitle("C:\\JOBS\\Bank.dsg"), "BANK.DSG");
    EXPECT_EQ(designFileTitle("/home/me/Jobs/office1.dsg"), "OFFICE1.DSG");
    EXPECT_EQ(designFileTitle("plain.dsg"), "PLAIN.DSG");
    EXPECT_EQ(designFileTitle("/home/me/"), "");
}

// ---- older layout -------------------------------------------------------------------------

namespace {

// A design in the older file layout, with the given clear-panel spectrum and a value in every
// spare item.
std::string oldLayout(const DesignRecord &d, const BandSpectrum &clearTL, const BandSpectrum &clearRefl,
                      bool sparesNonZero) {
    // Starts from the lines the current writer produces and rearranges them, building only the
    // parts that differ. The result has 15 header lines, 36 band lines, 9 more header lines, 18
    // lines of further spectra and 180 test lines: 258 in all.
    const auto current = lines(writeDesignFile(d));
    std::string out;
    for (int i = 0; i < 15; ++i) {
        std::string line = current[i];
        // Cuts the line at its first run of four zeros and puts sevens in place of what follows.
        if (sparesNonZero && i == 5) line = line.substr(0, line.find(",0,0,0,0")) + ",7,7,7,7";
        out += line + "\r\n";
    }
    for (int b = 22; b <= 39; ++b) {
        // Index of the first line of the band's block in the current layout: 24 for band 22, 46
        // for band 23 and 398 for band 39.
        const int block = 24 + (b - 22) * 22;
        out += current[block] + "\r\n";  // line A
        // The second line of a band starts with a single clear-panel pair, followed by the five
        // model spectra. The current layout keeps clear panels on lines of their own, one for each
        // surface, so this line has to be composed afresh.
        DataWriter w;
        w.item(clearTL(b)).item(clearRefl(b));
        w.item(d.ModelBackground(b)).item(d.ModelMasking(b)).item(d.ModelMaskingOctave(b));
        w.item(d.ModelSpeech(b)).item(d.ModelAttenuation(b)).endLine();
        out += w.str();
    }
    for (int i = 15; i < 24; ++i) {
        std::string line = current[i];
        // Fills the spare places with values that would show if they were imported. Each
        // replacement keeps the kind of the item, text for text and true or false for the same, so
        // that the line can still be read. Where a line also carries a stored item in front, only
        // the part after its first comma is replaced.
        if (sparesNonZero) {
            if (i == 15) line = line.substr(0, line.rfind(',')) + ",99";  // ModelNIC is not taken
            if (i == 16 || i == 17) line = "9,9,9,9,9,9,9,9,9,9";
            if (i == 18) line = line.substr(0, line.find(',')) + ",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\"";
            // The first two places of this line belong to the model speech level and the weighted
            // masking in the current layout. The older one has no such values, so the import must
            // skip them.
            if (i == 19) line = "1.5,2.5,3,4,5,6,7,8,9,10";
            if (i == 20) line = line.substr(0, line.find(',')) + ",#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#";
            if (i == 23) line = "#TRUE#,#TRUE#,#TRUE#,#TRUE#,1,2,3,4,5,6";
        }
        out += line + "\r\n";
    }
    // These are the third lines of the band blocks, gathered here one after another instead of
    // standing inside each block.
    for (int b = 22; b <= 39; ++b) out += current[24 + (b - 22) * 22 + 2] + "\r\n";  // line C
    // The test number is the outer loop here, so all bands of test 1 come before test 2. In the
    // current layout the tests are nested inside each band. The sixth item of each line is spare.
    for (int k = 1; k <= 10; ++k) {
        for (int b = 22; b <= 39; ++b) {
            DataWriter w;
            w.item(d.SourceTest(k)(b)).item(d.ReceivedTest(k)(b)).item(d.MaskTest(k)(b));
            w.item(d.NICSourceTest(k)(b)).item(d.NICReceivedTest(k)(b)).item(sparesNonZero ? 4.5f : 0.0f).endLine();
            out += w.str();
        }
    }
    return out;
}

}  // namespace

TEST_F(DesignFiles, OlderLayoutImportsWithOneClearPanelSpectrumForAllSurfaces) {
    auto source = std::make_unique<DesignRecord>();
    fillDesign(*source, 6);
    // Writing and reading the design back into itself cuts each single to seven digits, so the
    // exact comparisons below hold.
    readDesignFile(writeDesignFile(*source), *source);  // values at their printed precision
    BandSpectrum clearTL, clearRefl;
    for (int b = 22; b <= 39; ++b) {
        // Both spectra are multiples of a quarter, such as 32 and 5.5 for band 22, so they pass
        // through text without rounding.
        clearTL(b) = 10.0f + b;
        clearRefl(b) = 0.25f * b;
    }
    const std::string text = oldLayout(*source, clearTL, clearRefl, false);
    EXPECT_EQ(lines(text).size(), 258u);

    // The first pass has zeros in the spare places and the second has other values. Both resulting
    // designs are kept as text for the comparison at the end.
    std::string results[2];
    for (int spares = 0; spares < 2; ++spares) {
        SCOPED_TRACE(spares);
        dir.write("OLD.DSG", oldLayout(*source, clearTL, clearRefl, spares == 1));
        auto q = std::make_unique<Program>();
        q->services.messages = &msgs;
        // Members the older layout lacks keep their values.
        q->design.ModelNIC = 12;
        q->design.ModelSpeechLevel = 1.25f;
        q->design.ModelWeightedMasking = 2.25f;
        q->design.NICSourceAvg(30) = 3.25f;
        q->design.NICReceivedAvg(22) = 4.25f;
        Integer status = 1;
        ImportOldDesignFile(*q, dir.file("OLD.DSG"), status);
        ASSERT_EQ(status, 0);
        const DesignRecord &d = q->design;
        EXPECT_EQ(d.ModelNIC, 12);
        EXPECT_EQ(d.ModelSpeechLevel, 1.25f);
        EXPECT_EQ(d.ModelWeightedMasking, 2.25f);
        EXPECT_EQ(d.NICSourceAvg(30), 3.25f);
        EXPECT_EQ(d.NICReceivedAvg(22), 4.25f);
        EXPECT_EQ(d.OfficeType, 6);
        EXPECT_EQ(d.ClientInfo, source->ClientInfo);
        EXPECT_EQ(d.DistractionRadius, source->DistractionRadius);
        EXPECT_EQ(d.NRRating, source->NRRating);
        EXPECT_EQ(d.NICReceivedTestCount, source->NICReceivedTestCount);
        for (int b = 22; b <= 39; ++b) {
            EXPECT_EQ(d.WallReflLoss(b), source->WallReflLoss(b));
            // This is the last item of the line that begins with the clear-panel pair, so it is
            // right only if the items before it were counted correctly.
            EXPECT_EQ(d.ModelAttenuation(b), source->ModelAttenuation(b));
            EXPECT_EQ(d.EqFixedOctave(b), source->EqFixedOctave(b));
            for (int k = 1; k <= 10; ++k) EXPECT_EQ(d.NICReceivedTest(k)(b), source->NICReceivedTest(k)(b));
            // The one spectrum of the older file is copied to each of the seven surfaces.
            for (int k = 1; k <= 7; ++k) {
                EXPECT_EQ(d.ClearPanelTL(k)(b), clearTL(b));
                EXPECT_EQ(d.ClearPanelReflLoss(k)(b), clearRefl(b));
            }
        }
        results[spares] = writeDesignFile(d);
    }
    EXPECT_EQ(results[0], results[1]);  // spare items make no difference
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(DesignFiles, OlderLayoutFailuresKeepTheDesign) {
    auto source = std::make_unique<DesignRecord>();
    fillDesign(*source, 1);
    BandSpectrum clear;
    const auto all = lines(oldLayout(*source, clear, clear, false));
    std::string inFirstBlock;
    // Twenty lines are the 15 header lines and five band lines. The last of them is the first line
    // of band 24, so the text ends between the two lines of a band, after much of the design has
    // been read.
    for (int i = 0; i < 20; ++i) inFirstBlock += all[static_cast<std::size_t>(i)] + "\r\n";
    // The open design has a different office type from the file, so a partial import would change
    // its text.
    fillDesign(p->design, 11);
    const std::string before = writeDesignFile(p->design);
    dir.write("OLD.DSG", inFirstBlock);
    Integer status = 0;
    ImportOldDesignFile(*p, dir.file("OLD.DSG"), status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(writeDesignFile(p->design), before);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Input past end of file occurred on line 37 in retrieving " + dir.file("OLD.DSG") + ".");
    EXPECT_EQ(msgs.shown[0].title, "File Error");

    msgs.shown.clear();
    ImportOldDesignFile(*p, dir.file("NONE.DSG"), status);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    // The wording differs from that of an ordinary load, which does not call the file old.
    EXPECT_EQ(msgs.shown[0].text, "The old file " + dir.file("NONE.DSG") + " was not found.");
    EXPECT_EQ(msgs.shown[0].title, " File Error");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
}

TEST_F(DesignFiles, EveryLineHoldsItsItemsInTheirKinds) {
    // I Integer, L Long (whole numbers), S Single, B Boolean, T quoted text.
    const char *header[24] = {
        "TTTTTTTTT", "LLLLLLISSSSSS", "IIIIIIILL", "IIIIIII", "IIIIIIILLIIII", "IIIIIIIII",
        "ITTSSIITTSSI", "ITTSSIISSSS", "SSISIIISSTTTI", "IIIIIIII", "IIBBBIII", "IBBBBIII",
        "IBBBBB", "IIIII", "SSSSS", "IIIIIIIIII", "IIIIIIIIII", "IIIIIIIIII", "TTTTTTTTTT",
        "SSSSSSSSSS", "BBBBBBBBBB", "IISIISSIII", "IIIIBIIIII", "BBBBSSSSII"};
    // Lists the 22 lines of a band: five of spectra, then ten test lines of seven items and seven
    // surface lines of four.
    std::vector<std::string> band = {"SSSSSSSS", "SSSSSSS", "SSSSSSSSS", "IIIIIIIIII", "SSSSSSSSSS"};
    for (int k = 0; k < 10; ++k) band.push_back("SSSSSSS");
    for (int k = 0; k < 7; ++k) band.push_back("SSSS");

    fillDesign(p->design, 12);
    // These texts and the product below normally contain commas, which the plain split in this
    // test would take for item boundaries.
    for (int k = 1; k <= 9; ++k) p->design.ClientInfo(k) = "client" + std::to_string(k);
    p->design.CeilingProduct = "tile";
    const auto l = lines(writeDesignFile(p->design));
    ASSERT_EQ(l.size(), 420u);
    for (std::size_t n = 0; n < l.size(); ++n) {
        // After the header, the pattern repeats every 22 lines: line index 46 gives 0 again, the
        // first line of band 23.
        const std::string kinds = n < 24 ? header[n] : band[(n - 24) % 22];
        std::vector<std::string> items;
        std::stringstream ss(l[n]);
        for (std::string x; std::getline(ss, x, ',');) items.push_back(x);
        // Stops the test on a wrong count, because the loop below uses the item's position as an
        // index into the kinds.
        ASSERT_EQ(items.size(), kinds.size()) << "line " << n + 1 << ": " << l[n];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string &item = items[i];
            const char kind = kinds[i];
            SCOPED_TRACE("line " + std::to_string(n + 1) + " item " + std::to_string(i + 1) + ": " + item);
            if (kind == 'T') {
                // The length check rules out a lone quote, which would otherwise count as both the
                // opening and the closing one.
                EXPECT_TRUE(item.size() >= 2 && item.front() == '"' && item.back() == '"');
            } else if (kind == 'B') {
                EXPECT_TRUE(item == "#TRUE#" || item == "#FALSE#");
            } else {
                EXPECT_TRUE(!item.empty() && item.front() != '"' && item.front() != '#');
                // Whole numbers may not contain a point. The reverse is not required of singles,
                // since a value such as 2 is written without one. Integers and longs look alike in
                // the text, so this check does not tell them apart.
                if (kind != 'S') {
                    EXPECT_EQ(item.find('.'), std::string::npos);
                }
            }
        }
    }
}
