// The sentences of the last technical sheet, built without a printer: the office description,
// the speech privacy results with the advice for the critical path, and the comments.

#include <gtest/gtest.h>

#include <algorithm>

#include "ReportFixture.h"
#include "reports/ReportSentences.h"

using namespace calyx;

namespace {

// Runs the sentence builders on a sample design and collects their lines. The words are loaded
// once on construction, while the design and the defaults are read at each call, so a test changes
// them first and then asks for the lines.
struct Sentences : test::ReportFixture {
    explicit Sentences(int design = 1) : ReportFixture(design) { LoadReportWords(words); }
    // The builder hands its lines one by one to a sink; collectLines supplies the sink and returns
    // what arrived, in order.
    std::vector<ReportLine> office() {
        return collectLines([&](const ReportLineSink &s) {
            OfficeDescriptionLines(program.design, program.defaults, program.constants, words, s);
        });
    }
    // The reduction in area is passed in as a finished number, not worked out from the radii here.
    // It matters when the design has a radius both with and without masking.
    std::vector<ReportLine> results(Integer area = 0) {
        return collectLines([&](const ReportLineSink &s) {
            PrivacyResultsLines(program.design, program.defaults, program.constants, program.maskingSpectra, area, s);
        });
    }
    std::vector<ReportLine> comments() {
        return collectLines([&](const ReportLineSink &s) { CommentsLines(program.design, program.defaults, s); });
    }
    ReportWords words;
};

// Drops the kind of each line, so that a whole section can be compared with a plain list of texts.
std::vector<std::string> textsOf(const std::vector<ReportLine> &lines) {
    std::vector<std::string> out;
    for (const auto &l : lines) out.push_back(l.text);
    return out;
}

// Compares entire lines, not parts of them. A text expected to be absent must therefore be spelled
// out in full, or the check proves nothing.
bool contains(const std::vector<ReportLine> &lines, const std::string &text) {
    return std::any_of(lines.begin(), lines.end(), [&](const ReportLine &l) { return l.text == text; });
}

// The lines that start with a prefix.
std::vector<std::string> starting(const std::vector<ReportLine> &lines, const std::string &prefix) {
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // test for a prefix. The lines keep their order.
    std::vector<std::string> out;
    for (const auto &l : lines)
        if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
    return out;
}

}  // namespace

TEST(OfficeDescription, TheWholeDescriptionOfAnOpenPlanDesign) {
    Sentences f;
    // The ceiling price of $2.04 expected below holds for this factor.
    f.program.defaults.CeilingMultiplier = 1.1f;
    const auto lines = f.office();
    // The figures hang together: 9 ft 0 in is a suspended ceiling at 108 inches, and a plenum of
    // 36 inches puts the structure at 144.
    const std::vector<std::string> want = {
        "OVERALL OFFICE DESCRIPTION",
        "The open office area is 5000 sq ft.",
        "The closed office area is 1200 sq ft.",
        "The total office area is 6200 sq ft.",
        "The ceiling type is Ceilco  Quiet Tile",
        "Ceiling:  Height=9 ft 0 in.  CAC=35  NRC=0.75.",
        "The ceiling is estimated to cost $2.04 per square foot of floor.",
        "Ceiling Plenum:  Height=36 inches.",
        "The floor is wear resistant carpet.  NRC=0.30.",
        "The carpet is estimated to cost $22.50 per square yard of floor.",
        "WORKSTATION/OFFICE PAIR DESCRIPTION",
        "Office Type: " + f.program.constants.OfficeDescription(4),
        "The talker office is 8.0 ft by 8.0 ft  Area: 64.0 sq ft.",
        "The listener office is 8.0 ft by 8.0 ft  Area: 64.0 sq ft.",
        "A wall runs behind the talker workstation.",
        "The talker is 30 inches from the separating panel and 48 inches from the left panel.",
        "The talker is seated and facing toward Listener.",
        "The listener is 30 inches from the separating panel and 48 inches from the left panel.",
        "The listener is standing and facing toward talker.",
        "The panel manufacturer is Panelworks and the model is PW-65.",
        "The panels have an STC=21 and NRC=0.80.",
        "The panel system is estimated to cost $14.25 per square foot of floor.",
        "Heights are: Separating panel 60",
        "Heights are: Talker left panel 60 in.  Talker rear panel 60 in.  Talker right panel 60 in.",
        "Heights are: Listener left panel 60 in.  Listener rear panel 60 in.  Listener right panel 60 in.",
    };
    // Comparing the full list catches a line that is missing, added or moved, which a search for
    // single sentences would not.
    EXPECT_EQ(textsOf(lines), want);
    // The kinds are checked by position, counted from 0 in the list above. A sentence added to or
    // taken from the description shifts the positions after it, and these numbers must follow.
    EXPECT_EQ(lines[0].kind, ReportLine::Kind::Heading);
    EXPECT_EQ(lines[10].kind, ReportLine::Kind::Heading);
    // The two lines checked as wrapped carry texts of varying length, the office type and the
    // panel maker with the model.
    EXPECT_EQ(lines[11].kind, ReportLine::Kind::Wrapped);  // office type
    EXPECT_EQ(lines[19].kind, ReportLine::Kind::Wrapped);  // panel maker and model
    EXPECT_EQ(lines[1].kind, ReportLine::Kind::Text);
}

// Each case changes a few values of the sample design and looks at the sentences they touch. Zero
// is handled differently by sentence: an open area of 0 drops its line, a total of 0 is still
// printed, and a distance of 0 leaves a gap where the digits would be.
TEST(OfficeDescription, NumberFormsAndCeilingAndFloorVariants) {
    struct Case {
        const char *what;
        // A lambda without captures converts to this plain function pointer, so the changes can
        // sit in the table beside the lines they lead to.
        void (*set)(DesignRecord &);
        std::vector<std::string> present, absent;
    } cases[] = {
        {"no areas", [](DesignRecord &d) { d.OpenArea = d.ClosedArea = d.TotalArea = 0; },
         {"The total office area is 0 sq ft."}, {"The open office area is 0 sq ft."}},
        {"plain area texts", [](DesignRecord &d) { d.OpenArea = 1500, d.ClosedArea = 12.5f, d.TotalArea = 1512.5f; },
         {"The open office area is 1500 sq ft.", "The closed office area is 12.5 sq ft.",
          "The total office area is 1512.5 sq ft."}, {}},
        {"no plenum", [](DesignRecord &d) { d.StructuralHeight = d.SuspendedHeight = 108; d.CeilingNRC = 0.55f; },
         {"Ceiling:  Height=9 ft 0 in.  CAC=35  NRC=0.55.", "There is no ceiling plenum."},
         {"Ceiling Plenum:  Height=0 inches."}},
        {"no suspended ceiling", [](DesignRecord &d) { d.SuspendedCeiling = false; },
         {"There is no suspended ceiling.", "The ceiling space is open."},
         {"The ceiling type is Ceilco  Quiet Tile", "There is no ceiling plenum."}},
        {"bare floor", [](DesignRecord &d) { d.CarpetType = 1, d.CarpetNRC = 0.02f; },
         {"The floor is bare floor.  NRC=0.02."}, {"The carpet is estimated to cost $22.50 per square yard of floor."}},
        {"deep pile", [](DesignRecord &d) { d.CarpetType = 3, d.CarpetNRC = 0.5f; },
         {"The floor is deep pile carpet.  NRC=0.50."}, {}},
        {"distances of 0 print no digits", [](DesignRecord &d) { d.TalkerX = 0, d.TalkerY = 7; },
         {"The talker is  inches from the separating panel and 7 inches from the left panel."}, {}},
        {"sizes: length first, halves up, areas below one", [](DesignRecord &d) {
             // Sizes are in inches. The talker's 144 by 96 gives 12.0 by 8.0 ft and 96.0 sq ft.
             // The listener's 9 by 8 gives 0.75 and 0.67 ft, printed 0.8 and 0.7, but the area is
             // 72 / 144 = .5; the rounded sides would have given .6.
             d.TalkerLength = 144, d.TalkerWidth = 96, d.ListenerLength = 9, d.ListenerWidth = 8; },
         {"The talker office is 12.0 ft by 8.0 ft  Area: 96.0 sq ft.",
          "The listener office is 0.8 ft by 0.7 ft  Area: .5 sq ft."}, {}},
        {"facing out of range, standing by any difference", [](DesignRecord &d) { d.TalkerFacing = 9, d.TalkerHeight = 49; },
         {"The talker is standing and facing ."}, {}},
        {"listener facing 6", [](DesignRecord &d) { d.ListenerFacing = 6, d.ListenerHeight = 48; },
         {"The listener is seated and facing 135 degrees to left of talker."}, {}},
        {"clear panels", [](DesignRecord &d) { d.OfficeType = 6, d.ClearPanels = true; },
         {"There are clear panels above the workstation panels."}, {"A wall runs behind the talker workstation."}},
    };
    for (const Case &c : cases) {
        Sentences f;
        // The heights in the table mark the border between sitting and standing: 48 is seated and
        // 49 already standing. A facing number without a text leaves the sentence ending in
        // "facing ." and raises no fault.
        c.set(f.program.design);
        const auto lines = f.office();
        for (const auto &p : c.present) EXPECT_TRUE(contains(lines, p)) << c.what << ": " << p;
        for (const auto &a : c.absent) EXPECT_FALSE(contains(lines, a)) << c.what << ": " << a;
    }
}

// Types 1 to 6 have panels alone, types 9 and 12 office walls alone, and types 7, 8, 10 and 11
// both, with panels on one side of the pair and walls on the other. The maker, STC and height
// sentences follow this split.
TEST(OfficeDescription, SentencesByOfficeTypeGroup) {
    struct Case {
        Integer type;
        std::vector<std::string> walls;  // bounding-wall sentences
        bool panels, officeWalls;
        // Beginnings of the height lines, in order. An empty list means that the heights are not
        // checked for that type.
        std::vector<std::string> heights;
    } cases[] = {
        {1, {}, true, false, {"Heights are: Separating panel 60", "Heights are: Talker left", "Heights are: Listener left"}},
        {2, {"A window runs along the side of the office pair."}, true, false, {}},
        {3, {"A window runs along the side of the office pair.", "A wall runs behind the talker workstation."}, true,
         false, {}},
        {4, {"A wall runs behind the talker workstation."}, true, false, {}},
        {5,
         {"A window runs along the side of the office pair.", "A wall runs behind the talker workstation.",
          "A window runs behind the listener workstation."},
         true, false, {}},
        {6, {}, true, false, {}},
        {7, {}, true, true,
         {"Heights are: Separating wall 144 in.  Talker wing walls 144 in.", "Heights are: Listener left"}},
        {8, {}, true, true,
         {"Heights are: Separating wall 144 in.  Listener wing walls 144 in.", "Heights are: Talker left"}},
        {9, {}, false, true,
         {"Heights are: Separating wall 144 in.  Talker wing walls 144 in.  Listener wing walls 144 in."}},
        {10, {"A window runs along the side of the office pair."}, true, true,
         {"Heights are: Separating wall 144 in.  Talker wing walls 144 in."}},
        {11, {"A window runs along the side of the office pair.", "A wall runs behind the talker workstation."}, true,
         true, {"Heights are: Separating wall 144 in.  Listener wing walls 144 in."}},
        {12, {}, false, true, {"Heights are: Separating wall 144 in.  Talker wing walls 144 in.  Listener wing walls 144 in."}},
    };
    for (const Case &c : cases) {
        Sentences f;
        DesignRecord &d = f.program.design;
        d.OfficeType = c.type;
        d.WindowWalls(2) = true;  // the side wall is a window, the others walls
        // Type 5 names three sides and so shows the flags at work: the side and the listener's
        // rear read "A window", while the talker's rear, whose flag is not set here, reads "A
        // wall".
        d.WindowWalls(3) = true;
        d.StructureHigh = true;   // closed-office walls run up to 144 in
        // The blanks around maker and product are there on purpose: the sentence must come out as
        // "Drywall Inc W-45", trimmed and joined by one blank.
        d.WallMaker = " Drywall Inc ";
        d.WallProduct = "W-45 ";
        d.WallSTC = 45;
        d.WallNRC = 0.05f;
        const auto lines = f.office();
        std::vector<std::string> walls;
        // "A w" fits both "A wall runs" and "A window runs" but not "The wall type is", so just
        // the bounding sides are gathered.
        for (const auto &l : lines)
            if (l.text.rfind("A w", 0) == 0) walls.push_back(l.text);
        // Equality also fixes the order: the side of the pair, then behind the talker, then behind
        // the listener.
        EXPECT_EQ(walls, c.walls) << c.type;
        // The flag is compared with whether any such line exists, so a sentence that should be
        // left out is checked as strictly as one that should appear.
        EXPECT_EQ(!starting(lines, "The panel manufacturer is").empty(), c.panels) << c.type;
        EXPECT_EQ(!starting(lines, "The panels have an STC=").empty(), c.panels) << c.type;
        EXPECT_EQ(contains(lines, "The wall type is Drywall Inc W-45"), c.officeWalls) << c.type;
        EXPECT_EQ(contains(lines, "The wall has an STC=45 and NRC=0.05."), c.officeWalls) << c.type;
        const auto heights = starting(lines, "Heights are: ");
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            // Fatal, since the next line reads the height line at this index.
            ASSERT_LT(i, heights.size()) << c.type;
            EXPECT_EQ(heights[i].rfind(c.heights[i], 0), 0u) << c.type << ": " << heights[i];
        }
    }
}

// One open door on either side is enough for the sentence, while closed doors and offices without
// doors print nothing about them. The wall price does not depend on the doors.
TEST(OfficeDescription, OpenDoorsAndWallCosts) {
    struct Case {
        Integer talkerDoor, listenerDoor;
        bool sentence;
    } cases[] = {{kDoorOpen, kDoorClosed, true}, {kDoorClosed, kDoorOpen, true}, {kDoorClosed, kDoorClosed, false},
                 {kNoDoor, kNoDoor, false}};
    for (const Case &c : cases) {
        Sentences f(2);
        f.program.design.TalkerDoor = c.talkerDoor;
        f.program.design.ListenerDoor = c.listenerDoor;
        // The $6.20 expected below is the price for this factor.
        f.program.defaults.WallMultiplier = 2;
        const auto lines = f.office();
        EXPECT_EQ(contains(lines, "One or both of the offices have an open door."), c.sentence);
        EXPECT_TRUE(contains(lines, "The walls are estimated to cost $6.20 per square foot of wall."));
    }
}

// Lines go out as they are made, so a bad index found halfway leaves the earlier ones delivered.
// Carpet types 1 to 3 have entries, which makes 0 and 4 the nearest bad values on either side.
TEST(OfficeDescription, AnIndexWithoutATableEntryFailsAfterTheLinesBeforeIt) {
    struct Case {
        void (*set)(DesignRecord &);
        const char *lastLine;
    } cases[] = {
        {[](DesignRecord &d) { d.CarpetType = 0; }, "Ceiling Plenum:  Height=36 inches."},
        {[](DesignRecord &d) { d.CarpetType = 4; }, "Ceiling Plenum:  Height=36 inches."},
        {[](DesignRecord &d) { d.OfficeType = 31; }, "WORKSTATION/OFFICE PAIR DESCRIPTION"},
    };
    for (const Case &c : cases) {
        Sentences f;
        c.set(f.program.design);
        // The sink writes to a vector outside the try block. With collectLines the lines would be
        // lost, because a call that throws returns nothing.
        std::vector<ReportLine> got;
        try {
            OfficeDescriptionLines(f.program.design, f.program.defaults, f.program.constants, f.words,
                                   [&](const ReportLine &l) { got.push_back(l); });
            // Reached when no fault was thrown. It records the failure without leaving the test,
            // so the last line is still compared.
            ADD_FAILURE() << "no fault";
        } catch (const Fault &e) {
            EXPECT_EQ(e.description(), "Subscript out of range");
        }
        // Calling back() on an empty vector is undefined, so the test ends here if nothing was
        // delivered.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().text, c.lastLine);
    }
}

// The goal index is 100 times one minus the AI goal: 0.2 gives 80 and 0.05 gives 95. Reaching the
// goal exactly counts as achieved, as 80 against 80 shows, while 94 against 95 misses and brings
// the advice. A masking level goal has no verdict at all.
TEST(PrivacyResults, GoalKindsAndTheirSentences) {
    struct Case {
        const char *what;
        Single aiGoal;
        Integer privacyIndex, goalKind;
        std::vector<std::string> lines;  // from the goal line to the spectrum line
    } cases[] = {
        {"privacy goal reached", 0.2f, 80, 2,
         {"The goal was a Privacy Index of 80.", "The speech privacy goal was achieved with this design."}},
        {"goal 95 missed", 0.05f, 94, 1,
         {"The goal was a Privacy Index of 95.", "The speech privacy goal was NOT achieved with this design.",
          "To improve speech privacy increase the ceiling height or NRC, or the dividing panel/wall STC."}},
        {"masking level goal", 0, 60, 4, {"The goal was a masking level of 48 dBA."}},
    };
    for (const Case &c : cases) {
        Sentences f;
        DesignRecord &d = f.program.design;
        d.ModelAIGoal = c.aiGoal;
        d.PrivacyIndex = c.privacyIndex;
        d.ModelPrivacyGoal = c.goalKind;
        // Without radii no radius sentences come between the goal lines and the levels, so the
        // positions used below hold.
        d.DistractionRadius.fill(0);
        const auto lines = f.results();
        const std::vector<std::string> texts = textsOf(lines);
        ASSERT_GE(texts.size(), 2 + c.lines.size()) << c.what;
        EXPECT_EQ(texts[1], "The initial Privacy Index was 62 without masking and " +
                                std::to_string(c.privacyIndex) + " with masking.");
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.begin() + 2 + static_cast<long>(c.lines.size())),
                  c.lines)
            << c.what;
        // The levels must follow at once: after the three lines of the missed goal this is
        // position 5. An extra sentence in between would fail here.
        EXPECT_EQ(texts[2 + c.lines.size()],
                  "The background level was 38 dBA and the masking level was 48 dBA.") << c.what;
    }
}

TEST(PrivacyResults, NoMaskingLeavesOutTheMaskingLines) {
    Sentences f;
    DesignRecord &d = f.program.design;
    // Goal kind 5 means a design without masking. The full list below shows what goes with it: the
    // masking level, the equivalence, the cost and the spectrum sentence.
    d.ModelPrivacyGoal = 5;
    d.DistractionRadius.fill(0);
    const auto texts = textsOf(f.results());
    const std::vector<std::string> want = {
        "SPEECH PRIVACY RESULTS",
        "The initial Privacy Index was 62 without masking and 96 with masking.",
        "The goal was a Privacy Index of 80.",
        "The speech privacy goal was achieved with this design.",
        "The background level was 38 dBA.",
        "The Articulation Class was 185.",
        "The Effective Articulation Class was 240.",
        "The total speech-weighted sound attenuation was 27 dB.",
        "The critical path was: " + f.program.constants.PathName(3),
    };
    EXPECT_EQ(texts, want);
}

// The gain is ten times the effective value less the speech loss, cut to whole tens: 240 - 185 =
// 55 gives 5, and 190 - 185 = 5 gives 0 but still prints. A gain of 0 prints no line, and neither
// does masking that is no louder than the background.
TEST(PrivacyResults, MaskingEquivalenceCostSpectrumAndAttenuation) {
    struct Case {
        const char *what;
        Integer effective, speechLoss;
        Single masking, background;
        const char *equivalence;  // null: no such line
    } cases[] = {
        {"truncated to 0", 19, 185, 48, 38, "The addition of sound masking was equivalent to improving sound attenuation by 0 dBA."},
        {"tens", 24, 185, 48, 38, "The addition of sound masking was equivalent to improving sound attenuation by 5 dBA."},
        {"no gain", 19, 190, 48, 38, nullptr},
        {"masking not above background", 24, 185, 38, 38, nullptr},
    };
    for (const Case &c : cases) {
        Sentences f;
        DesignRecord &d = f.program.design;
        d.EffectiveSpeechLoss = c.effective;
        d.ModelSpeechLoss = c.speechLoss;
        d.ModelMaskingLevel = c.masking;
        d.ModelBackgroundLevel = c.background;
        const auto lines = f.results();
        const auto eq = starting(lines, "The addition of sound masking");
        if (c.equivalence) EXPECT_EQ(eq, std::vector<std::string>{c.equivalence}) << c.what;
        else EXPECT_TRUE(eq.empty()) << c.what;
        EXPECT_TRUE(contains(lines, "The Effective Articulation Class was " + std::to_string(10 * c.effective) + "."));
        // The cost appears in every case, also in those where the equivalence line is left out.
        EXPECT_TRUE(contains(lines, "The sound masking is estimated to cost $1.25 per square foot."));
    }
    Sentences f;
    f.program.design.ModelSpectrumChoice = 1;
    // A total attenuation of zero prints no digits, which leaves two blanks before "dB" in the
    // text expected below.
    f.program.design.ModelAttenuation.fill(0);
    const auto lines = f.results();
    EXPECT_TRUE(contains(lines, "The sound masking spectrum was the: " + f.program.maskingSpectra.SpecName(1)));
    EXPECT_TRUE(contains(lines, "The total speech-weighted sound attenuation was  dB."));
}

// The radii are kept in inches and printed in whole feet: 300 gives 25 and 180 gives 15, while 30
// is 2.5 feet and prints as 2. A radius of 0 counts as not available and drops its sentence.
TEST(PrivacyResults, RadiusSentencesWhenTheRadiiExist) {
    struct Case {
        Integer without, with;
        std::vector<std::string> lines;
    } cases[] = {
        {300, 180,
         {"The radius of distraction without masking was 25 feet.", "The radius of distraction with masking was 15 feet.",
          "The change in radius reduced the area of distraction by 628 square feet."}},
        {30, 0, {"The radius of distraction without masking was 2 feet."}},
        {0, 0, {}},
    };
    for (const Case &c : cases) {
        Sentences f;
        // Entry 3 holds the radius without masking and entry 4 the one with it.
        f.program.design.DistractionRadius(3) = c.without;
        f.program.design.DistractionRadius(4) = c.with;
        // The prefix fits the first two sentences but not the third, which begins "The change in
        // radius", so at most two expected lines are compared.
        EXPECT_EQ(starting(f.results(628), "The radius of distraction"),
                  std::vector<std::string>(c.lines.begin(), c.lines.begin() + std::min<long>(2, c.lines.size())));
        const auto change = starting(f.results(628), "The change in radius");
        // The change needs both radii; with one of them at 0 the sentence stays out although an
        // area of 628 was passed in.
        EXPECT_EQ(change.size(), c.lines.size() == 3 ? 1u : 0u);
        // They stand after the goal lines and before the levels.
        const auto texts = textsOf(f.results(628));
        if (!c.lines.empty()) {
            const auto at = std::find(texts.begin(), texts.end(), c.lines[0]);
            ASSERT_NE(at, texts.end());
            EXPECT_EQ(*(at - 1), "The speech privacy goal was achieved with this design.");
            EXPECT_EQ(texts[static_cast<std::size_t>(at - texts.begin()) + c.lines.size()].rfind("The background level", 0),
                      0u);
        }
    }
}

// Paths run from 1 to 46, so 0 and 47 lie just outside. CriticalPathAdvice answers both with an
// empty text, so the fault has to come from another use of the path.
TEST(PrivacyResults, BadIndexesFail) {
    struct Case {
        void (*set)(DesignRecord &);
    } cases[] = {{[](DesignRecord &d) { d.CriticalPath = 0; }}, {[](DesignRecord &d) { d.CriticalPath = 47; }},
                 {[](DesignRecord &d) { d.ModelSpectrumChoice = 21; }}};
    for (const Case &c : cases) {
        Sentences f;
        c.set(f.program.design);
        EXPECT_THROW(f.results(), Fault);
    }
}

TEST(CriticalPathAdvice, EveryPathAndItsSuppression) {
    // Which option leaves a path's advice out: F furniture, C ceiling, B either, - never.
    const char *suppressedBy = "FFBBFFBBBBFFBBFFFFBBFFFFBBFFFFFFFFBBFF" "F-F---C-";
    // Fatal, because the loop reads a letter for each of the 46 paths.
    ASSERT_EQ(std::string(suppressedBy).size(), 46u);
    for (Integer path = 1; path <= 46; ++path) {
        const char s = suppressedBy[path - 1];
        EXPECT_FALSE(CriticalPathAdvice(path, 0, 0).empty()) << path;
        // The second argument is the furniture option and the third the ceiling option. Path 45,
        // marked C, keeps its advice under the first, loses it under the second and under both.
        // Path 42, marked -, keeps it in every combination.
        EXPECT_EQ(CriticalPathAdvice(path, 1, 0).empty(), s == 'F' || s == 'B') << path;
        EXPECT_EQ(CriticalPathAdvice(path, 0, 1).empty(), s == 'C' || s == 'B') << path;
        EXPECT_EQ(CriticalPathAdvice(path, 1, 1).empty(), s != '-') << path;
    }
    struct Text {
        Integer path;
        const char *advice;
    } texts[] = {
        {1, "increase the dividing panel/wall STC."},
        {8, "increase the carpet NRC, or increase the ceiling height or NRC, or the dividing panel height."},
        {10, "increase the carpet NRC, or increase the ceiling height or NRC, or the dividing panel height."},
        {31, "increase the panel NRC or dividing panel/wall STC."},
        {34, "increase the panel NRC, or dividing panel height."},
        {35, "increase the panel NRC, or increase the ceiling height or NRC, or the dividing panel/wall STC."},
        {38, "increase the carpet NRC or the panel NRC, or the dividing panel height."},
        {39, "close the left side gap or increase the panel NRC."},
        {42, "close the right side gap."},
        {43, "close office doors or add acoustical panels to hallway wall opposite doors."},
        {44, "close ofice doors."},
        {45, "caulk ceiling/wall junction and increase the ceiling CAC."},
        {46, "move return air grilles to room center or add sound attenuation covers."},
    };
    for (const Text &t : texts) EXPECT_EQ(CriticalPathAdvice(t.path, 0, 0), t.advice) << t.path;
    // Numbers outside the table give an empty text and no fault, the same result as a suppressed
    // advice.
    for (Integer outside : {0, 47, -3}) EXPECT_EQ(CriticalPathAdvice(outside, 0, 0), "") << outside;
}

TEST(PrivacyResults, AdviceIsLeftOutWhenAReportOptionSuppressesIt) {
    Sentences f;
    DesignRecord &d = f.program.design;
    // An index of 70 is below the goal of 80, so advice would be due. Path 1 is marked F in the
    // table above, and the furniture option therefore takes it away.
    d.PrivacyIndex = 70;
    d.CriticalPath = 1;
    f.program.defaults.NoNegativeFurniture = 1;
    const auto lines = f.results();
    EXPECT_TRUE(contains(lines, "The speech privacy goal was NOT achieved with this design."));
    // The opening words go along with the advice, so no half sentence is left; the verdict that
    // the goal was missed stays.
    EXPECT_TRUE(starting(lines, "To improve speech privacy").empty());
}

// A level up to and including the acceptable limit is acceptable, up to and including the
// unacceptable limit marginally high, and beyond that unacceptably high: 45, 48 and 48.1 in an
// open office. The advice names the acceptable limit as the target. Goal kind 5 replaces the
// rating with the sentences about missing masking, and equalization steps 0 and 4 add nothing.
TEST(Comments, MaskingLevelClassesAdviceAndEqualization) {
    struct Case {
        const char *what;
        bool listenerOpen;
        Single level;
        Integer goalKind, equalization;
        std::vector<std::string> lines;
    } cases[] = {
        {"open, marginally high", true, 46.2f, 2, 0,
         {"The masking level is marginally high in the open office.",
          "The masking level should be reduced to at least 45 dBA in the open office."}},
        {"open, at the unacceptable limit", true, 48, 2, 1,
         {"The masking level is marginally high in the open office.",
          "The masking level should be reduced to at least 45 dBA in the open office.",
          "The masking system was equalized to the masking spectrum shown on Page B-1."}},
        {"open, above the limit", true, 48.1f, 2, 2,
         {"The masking level is unacceptably high in the open office.",
          "The masking level should be reduced to at least 45 dBA in the open office.",
          "The masking system was equalized to the spectrum determined from Interzone measurements."}},
        {"open, at the acceptable level", true, 45, 2, 3,
         {"The masking level is acceptable in the open office.",
          "The masking system was equalized to a fixed spectrum."}},
        {"closed", false, 43, 3, 0,
         {"The masking level is marginally high in the closed office.",
          "The masking level should be reduced to at least 41 dBA in the closed office."}},
        {"closed, acceptable", false, 41, 3, 4, {"The masking level is acceptable in the closed office."}},
        {"no masking", true, 40, 5, 0, {"Masking was not used.", "Masking sound should be used"}},
    };
    for (const Case &c : cases) {
        Sentences f;
        DesignRecord &d = f.program.design;
        DefaultFactors &df = f.program.defaults;
        // The limits are set here, so the expected texts do not hang on the defaults of the
        // sample. Open and closed offices get different pairs, which shows which pair was used.
        df.OpenAcceptableLevel = 45, df.OpenUnacceptableLevel = 48;
        df.ClosedAcceptableLevel = 41, df.ClosedUnacceptableLevel = 44;
        d.ListenerOpen = c.listenerOpen;
        d.TalkerOpen = !c.listenerOpen;  // the listener's office decides
        d.ModelMaskingLevel = c.level;
        d.ModelPrivacyGoal = c.goalKind;
        d.EqualizationStep = c.equalization;
        std::vector<std::string> want = {"COMMENTS AND RECOMMENDATIONS"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(textsOf(f.comments()), want) << c.what;
    }
    Sentences f;
    f.program.design.SuspendedCeiling = false;
    EXPECT_EQ(textsOf(f.comments())[1], "There is no suspended ceiling.");
}

// The table is returned as a pointer into the design, not as a copy, so it is valid as long as the
// design is and follows later changes to it.
TEST(Comments, TheEqualizationTableIsTheMeasuredOrFixedTarget) {
    Sentences f;
    DesignRecord &d = f.program.design;
    for (Integer step : {0, 1, 4}) {
        d.EqualizationStep = step;
        // Step 1 has a sentence in the comments but no table here, because that sentence points to
        // the spectrum on Page B-1.
        EXPECT_EQ(EqualizationTable(d), nullptr) << step;
    }
    d.EqualizationStep = 2;
    // Compares addresses, not values: two spectra with equal contents would otherwise pass for one
    // another.
    EXPECT_EQ(EqualizationTable(d), &d.MeasMasking);
    d.EqualizationStep = 3;
    EXPECT_EQ(EqualizationTable(d), &d.EqFixed);
}
