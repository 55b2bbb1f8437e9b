// The material-price editor without a screen: every field family's limits, formats, messages
// and change flags, the records the tabs show, the NRC and CAC checks, the missing-data notes,
// and the writing of the changed tables.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/DefaultData.h"
#include "core/Program.h"
#include "databases/MaterialPrices.h"
#include "metrics/Contour.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

// Two records in each table, the second of each as the shipped files might hold it.
std::unique_ptr<MaterialDatabases> smallTables() {
    auto db = std::make_unique<MaterialDatabases>();
    db->CeilingDB.CeilDBCount = 2;
    db->CeilingDB.CeilDBMaker(1) = "Armstrong   ";
    db->CeilingDB.CeilDBProduct(1) = "Cirrus";
    // The tests mostly edit record 2, so a value written to record 1 by mistake would leave record
    // 2 unchanged and be noticed.
    db->CeilingDB.CeilDBCost(2) = 1.25f;
    db->Ceiling13DB.Ceil13DBCount = 2;
    db->WallDB.WallDBCount = 2;
    db->WallDB.WallDBMaker(2) = "Gypsum";
    db->WallDB.WallDBProduct(2) = "Stud wall, double";
    db->FurnitureDB.FurnDBCount = 2;
    // The panel STC is held as text, unlike the numeric ratings of the other tables.
    db->FurnitureDB.FurnDBSTC(2) = "24";
    for (int k = 1; k <= 7; ++k) db->MaskingPrices(k) = 2.0f;
    return db;
}

DefaultFactors carpetFactors() {
    DefaultFactors f;
    // Prices per square yard; the editor also keeps a price per square foot, a ninth of this.
    f.CarpetPrices(1) = 27;
    f.CarpetPrices(2) = 40.5f;
    return f;
}

struct Editor {
    // Members are built in the order they are declared, so db and factors must stand before e,
    // which is made from them and writes back into them.
    std::unique_ptr<MaterialDatabases> db = smallTables();
    DefaultFactors factors = carpetFactors();
    MaterialPriceEditor e{*db, factors};
    // Enters a text into a field as the user does: focus on its old text, then leave.
    MaterialPriceEditor::Leave enter(PriceFamily f, int i, const std::string &before, const std::string &typed) {
        // The focus call notes the number in the field, and leave compares the new one with it to
        // set the change flag. Skipping it would compare with a number left from another field.
        e.gotFocus(f, i, before);
        return e.leave(f, i, typed);
    }
};

// A message with neither title nor icon, the form that most of the limits use.
PriceMessage plain(const std::string &text) { return {text, "", MsgIcon::None}; }

}  // namespace

TEST(MaterialPriceFields, EachFamilysRuleFormatAndMessage) {
    // Each family treats limits in its own way. Ceiling prices that are too small blank the field,
    // as 0.05 does, while a wall price of 0.5 is raised to 1.00. Values that are too high are cut
    // to the limit, some with a message: a CAC of 75 becomes 60. Halves go to the even digit, so
    // 2.125 gives 2.12, 44.5 gives 44 and 47.5 gives 48.
    struct Case {
        PriceFamily family;
        int index;
        const char *typed;
        // The text put back in the field. The format differs between families: 0.5 is "0.50" on
        // the first ceiling tab and ".50" on the second.
        const char *shown;
        std::optional<PriceMessage> message;
    } cases[] = {
        {PriceFamily::Ceil, 2, "0.05", "", std::nullopt},
        {PriceFamily::Ceil, 2, "0.5", "0.50", std::nullopt},
        {PriceFamily::Ceil13, 4, "0.5", ".50", std::nullopt},
        {PriceFamily::Ceil13, 4, "2.125", "2.12", std::nullopt},  // halves to the even cent
        {PriceFamily::Wall, 2, "0.5", "1.00", std::nullopt},
        {PriceFamily::Ceil, 3, "1.3", "1.10", plain("The NRC will be adjusted downward.  This will not effect results.")},
        {PriceFamily::Wall, 3, "0.01", "0.05", std::nullopt},
        {PriceFamily::Furn, 2, "0.555", "0.56", std::nullopt},
        {PriceFamily::Ceil, 4, "75", "60", plain("A CAC over 60 is unrealistically high.")},
        {PriceFamily::Ceil13, 6, "0.8", "", std::nullopt},
        {PriceFamily::Ceil13, 6, "44.5", "44", std::nullopt},
        {PriceFamily::CeilNRC, 3, "1.5", "1.10", std::nullopt},
        {PriceFamily::Ceil13NRC, 9, "0", "0.01", std::nullopt},
        {PriceFamily::Ceil13CAC, 5, "95", "80",
         PriceMessage{"The ceiling attenuation of 95 is unrealistically high. it has been reduced to 80.", "Calyx 1.2",
                      MsgIcon::Information}},
        {PriceFamily::Ceil13CAC, 5, "0.2", "1", std::nullopt},
        {PriceFamily::Wall, 4, "71", "70", plain("An STC greater than 70 is unrealistic.")},
        {PriceFamily::Wall, 4, "0.4", "", std::nullopt},
        {PriceFamily::WallTL, 0, "0", "1", std::nullopt},
        {PriceFamily::WallTL, 4, "47.5", "48", std::nullopt},
        {PriceFamily::Furn, 3, "72", "70", plain("A panel STC over 70 is unrealistic.")},
        {PriceFamily::Mask, 1, "0.4", "1.00", std::nullopt},
        {PriceFamily::Mask, 2, "2.3", "2.30", std::nullopt},
        {PriceFamily::Flr, 1, "18", "18.00", std::nullopt},
        {PriceFamily::Flr, 2, "0", "1.00", std::nullopt},
    };
    for (const Case &c : cases) {
        Editor ed;
        // One record number for each tab. The two zeros are the masking and carpet tabs, whose
        // prices are stored without a record.
        ed.e.record = {2, 2, 2, 0, 0, 2};
        const auto out = ed.enter(c.family, c.index, "", c.typed);
        const std::string what = priceFieldName(c.family, c.index) + " '" + c.typed + "'";
        EXPECT_EQ(out.shown, c.shown) << what;
        EXPECT_EQ(out.message, c.message) << what;
        // A value that was cut to its limit or blanked still counts as stored, message or not.
        EXPECT_TRUE(out.stored) << what;
    }
}

TEST(MaterialPriceFields, WhatEachFieldStores) {
    Editor ed;
    ed.e.record = {2, 2, 2, 0, 0, 2};
    MaterialDatabases &db = *ed.db;
    ed.enter(PriceFamily::Ceil, 2, "1.25", "0.05");
    EXPECT_EQ(db.CeilingDB.CeilDBCost(2), 0.0f);  // a blank field stores 0
    ed.enter(PriceFamily::Ceil13CAC, 5, "", "95");
    // The value after the limit is stored, 80 and not the typed 95.
    EXPECT_EQ(db.Ceiling13DB.Ceil13DBTL(2)(5), 80.0f);
    ed.enter(PriceFamily::Ceil13CAC, 6, "", "33.4");
    EXPECT_EQ(db.Ceiling13DB.Ceil13DBTL(2)(6), 33.0f);  // the number of the whole-number text
    ed.enter(PriceFamily::WallTL, 0, "", "47.5");
    // Field 0 goes to attenuation 1 of the table, so the wall fields are one lower than the
    // table's numbers.
    EXPECT_EQ(db.WallDB.WallDBTL(2)(1), 48);
    ed.enter(PriceFamily::Furn, 3, "24", "");
    // An empty STC is stored as the text "0", not as an empty text.
    EXPECT_EQ(db.FurnitureDB.FurnDBSTC(2), "0");
    ed.enter(PriceFamily::Mask, 3, "2.00", "2.345");
    EXPECT_EQ(db.MaskingPrices(3), 2.345f);  // the price as typed; only the text is rounded
    ed.enter(PriceFamily::Flr, 1, "27.00", "18");
    EXPECT_EQ(ed.factors.CarpetPrices(1), 18.0f);
    // The price per square foot follows from the price per square yard: 18 / 9 = 2.
    EXPECT_EQ(ed.factors.CarpetPricesSqFt(1), 2.0f);
    ed.enter(PriceFamily::Flr, 2, "40.50", "10.125");
    // Carpet prices are stored rounded, unlike the masking price above: 10.125 becomes 10.12.
    EXPECT_EQ(ed.factors.CarpetPrices(2), 10.12f);
    // Worked out from the stored price and rounded to the cent: 10.12 / 9 = 1.124, so 1.12.
    EXPECT_EQ(ed.factors.CarpetPricesSqFt(2), 1.12f);
}

TEST(MaterialPriceFields, ChangeFlagsFollowTheNumberInTheField) {
    Editor ed;
    ed.e.record = {2, 2, 2, 0, 0, 2};
    ed.enter(PriceFamily::Ceil, 2, "1.25", "1.25");
    EXPECT_FALSE(ed.e.changes.CeilChanged);  // the same number
    ed.enter(PriceFamily::Ceil, 2, "1.25", "1.5");
    EXPECT_TRUE(ed.e.changes.CeilChanged);
    // Going back to 1.25 is again a change from the 1.50 that was in the field.
    ed.enter(PriceFamily::Ceil, 2, "1.50", "1.25");
    EXPECT_TRUE(ed.e.changes.CeilChanged);  // never cleared
    // Masking and carpet prices compare with their prices at opening.
    ed.enter(PriceFamily::Mask, 4, "2.00", "2");
    EXPECT_FALSE(ed.e.changes.MaskChanged);
    ed.enter(PriceFamily::Mask, 4, "2.00", "3");
    EXPECT_TRUE(ed.e.changes.MaskChanged);
    ed.enter(PriceFamily::Flr, 1, "27.00", "27");
    EXPECT_FALSE(ed.e.changes.CarpetChanged);
    // A field that was blank counts as 0, so a first price sets the flag. The flags checked after
    // it show that the tables do not share one.
    ed.enter(PriceFamily::Wall, 2, "", "5");
    EXPECT_TRUE(ed.e.changes.WallChanged);
    EXPECT_FALSE(ed.e.changes.Ceil13Changed);
    EXPECT_FALSE(ed.e.changes.FurnChanged);
}

TEST(MaterialPriceFields, NothingIsStoredBeforeATabShowsARecord) {
    Editor ed;  // every record number 0 at opening
    const float before = ed.db->CeilingDB.CeilDBCost(2);
    // At record number 0 there is no place in the table to write to, so leave formats the text but
    // reports nothing stored and sets no flag.
    const auto out = ed.enter(PriceFamily::Ceil, 2, "", "9.99");
    EXPECT_EQ(out.shown, "9.99");  // the rule and format still apply
    EXPECT_FALSE(out.stored);
    EXPECT_FALSE(ed.e.changes.CeilChanged);
    EXPECT_EQ(ed.db->CeilingDB.CeilDBCost(2), before);
    // A record on the other ceiling tab does not open this one.
    ed.e.showRecord(kCeiling13Tab, 2);
    EXPECT_FALSE(ed.enter(PriceFamily::Ceil, 2, "", "9.99").stored);
    // The same kind of entry is stored once its own tab has a record, which shows that each tab
    // goes by its own number.
    EXPECT_TRUE(ed.enter(PriceFamily::Ceil13, 4, "", "9.99").stored);
    EXPECT_EQ(ed.db->Ceiling13DB.Ceil13DBCost(2), 9.99f);
    // A number past what a price holds is refused.
    ed.e.showRecord(kWallTab, 2);
    // Instead of being cut to a limit, a number this large blanks the field and leaves the table
    // alone.
    const auto huge = ed.enter(PriceFamily::WallTL, 1, "", "99999");
    EXPECT_FALSE(huge.stored);
    EXPECT_EQ(huge.shown, "");
}

TEST(MaterialPriceEditorRecords, PickersPromptsAndRecordTexts) {
    Editor ed;
    // The padding after the maker's name is trimmed before the hyphen. A record with neither maker
    // nor product still gets an item, a bare "-", so that item and record numbers stay in step.
    EXPECT_EQ(ed.e.pickerItems(kCeilingTab), (std::vector<std::string>{"Armstrong-Cirrus", "-"}));
    EXPECT_EQ(ed.e.pickerItems(kWallTab)[1], "Gypsum-Stud wall, double");
    EXPECT_EQ(ed.e.pickerPrompt(kWallTab), "Choose a wall construction here.");
    const auto texts = ed.e.showRecord(kCeilingTab, 2);
    // Showing a record also makes it the one that later entries are stored in.
    EXPECT_EQ(ed.e.record[kCeilingTab], 2);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0].text, "1.25");  // "##.00"
    EXPECT_EQ(ed.e.pickerPrompt(kCeilingTab), "Choose another suspended ceiling material here.");
    // The prompt changes to "another" once a tab has a record; the second ceiling tab still has
    // none.
    EXPECT_EQ(ed.e.pickerPrompt(kCeiling13Tab), "Choose a suspended ceiling material here.");  // its own number
    ed.db->CeilingDB.CeilDBCost(2) = 0.5f;
    // Showing a record gives ".50", whereas leaving the same field after typing 0.5 gives "0.50".
    EXPECT_EQ(ed.e.showRecord(kCeilingTab, 2)[0].text, ".50");
    ed.e.showRecord(kWallTab, 0);  // nothing selected: record 1
    // Record 0 would lie outside the table, so record 1 is taken.
    EXPECT_EQ(ed.e.record[kWallTab], 1);
    EXPECT_EQ(ed.e.pickerPrompt(kWallTab), "Choose a another wall construction here.");
    const auto furniture = ed.e.showRecord(kFurnitureTab, 2);
    EXPECT_EQ(furniture[1].text, "24");
    EXPECT_EQ(ed.e.gotFocus(PriceFamily::Mask, 4, "2.00"), "Enter installed cost for a masked area 10000 to 20000 square feet.");
    EXPECT_EQ(ed.e.gotFocus(PriceFamily::WallTL, 0, "30"), "Enter tranmission loss in dB.");
    // The prompt is given at the first attenuation field alone; the others leave it empty.
    EXPECT_EQ(ed.e.gotFocus(PriceFamily::WallTL, 1, "30"), "");
    // The number is read from the field's text at focus and kept for the comparison on leaving.
    EXPECT_EQ(ed.e.ValueAtFocus, 30.0f);
}

// The NRC is the mean of the absorption at 250, 500, 1000 and 2000 Hz: (0.50 + 0.60 + 0.70 + 0.80)
// / 4 = 0.65. An entry of 0.60 brings the question and 0.65 does not. A zero among the four means
// the data are incomplete and no check is made, while an empty NRC entry is still compared.
TEST(MaterialPriceChecks, NrcFromTheAbsorptionValues) {
    Editor ed;
    struct Case {
        std::vector<std::string> four;  // 250 to 2000 Hz
        const char *nrc;
        const char *asked;  // the NRC in the question, or nullptr
    } cases[] = {
        {{"0.50", "0.60", "0.70", "0.80"}, "0.60", "0.65"},
        {{"0.50", "0.60", "0.70", "0.80"}, "0.65", nullptr},
        {{"0.50", "0", "0.70", "0.80"}, "0.60", nullptr},
        {{"0.50", "0.50", "0.50", "0.50"}, "", "0.50"},
    };
    for (const Case &c : cases) {
        for (PriceTab tab : {kCeilingTab, kCeiling13Tab}) {
            // Places of the four frequencies on each tab. The first tab has octave fields, so they
            // are next to each other; the second has third-octave fields, so they are three apart.
            const int fields[2][4] = {{1, 2, 3, 4}, {4, 7, 10, 13}};
            // Stands in for the form by answering with a text for any field. The fields that
            // should not count give 0.90, which would pull the mean up if one were read.
            const auto textOf = [&](PriceFamily f, int i) -> std::string {
                if (f == PriceFamily::Ceil || f == PriceFamily::Ceil13) return c.nrc;
                for (int k = 0; k < 4; ++k)
                    if (fields[tab == kCeilingTab ? 0 : 1][k] == i) return c.four[static_cast<std::size_t>(k)];
                return "0.90";
            };
            const auto ask = ed.e.nrcCheck(tab, textOf);
            EXPECT_EQ(ask.has_value(), c.asked != nullptr) << c.nrc << " tab " << tab;
            // Nothing more to compare when no question is expected, and reading an absent one is
            // avoided.
            if (!ask || !c.asked) continue;
            EXPECT_EQ(ask->question.text, std::string("The NRC calculated from the absorption values (") + c.asked +
                                              ") is different than your NRC entry.  Replace NRC entry?");
            EXPECT_EQ(ask->question.title, "Data Error");
            EXPECT_EQ(ask->question.icon, MsgIcon::Information);
        }
    }
    const auto texts = [](PriceFamily f, int) -> std::string { return f == PriceFamily::Ceil ? "0.6" : "0.5"; };
    // The replacement is a plain number, "0.5", although the question writes the same value with
    // two decimals.
    EXPECT_EQ(ed.e.nrcCheck(kCeilingTab, texts)->replacement, "0.5");
}

TEST(MaterialPriceChecks, CacFromTheAttenuationValues) {
    Editor ed;
    BandSpectrum s;
    // Sixteen attenuations from 22 to 52 in bands 21 to 36, the same values that textOf gives to
    // the form's fields 1 to 16.
    for (int k = 1; k <= 16; ++k) s(k + 20) = 20.0f + 2.0f * k;
    // The expected rating comes from the same contour routine, so this test is about the
    // comparison and the wording, not the rating itself.
    const Integer rating = CalcContourRating(21, 36, 8, 32, s);
    const auto textOf = [&](std::string cac) {
        return [=](PriceFamily f, int i) -> std::string {
            if (f == PriceFamily::Ceil13) return cac;
            return i <= 16 ? formatSingle(20.0f + 2.0f * i) : "0";
        };
    };
    // Two above the calculated rating, so the entry differs whatever that rating is.
    const auto ask = ed.e.cacCheck(textOf(std::to_string(rating + 2)));
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->question.text, "The CAC calculated from attenuation values (" + std::to_string(rating) +
                                      ") is different than your CAC entry.  Replace CAC entry?");
    EXPECT_EQ(ask->replacement, std::to_string(rating));
    EXPECT_FALSE(ed.e.cacCheck(textOf(std::to_string(rating))));
    // Both the CAC entry and field 7 are empty. The gap decides: no question is asked although
    // there is no CAC to agree with.
    const auto gap = [](PriceFamily f, int i) -> std::string { return f == PriceFamily::Ceil13 || i == 7 ? "" : "30"; };
    EXPECT_FALSE(ed.e.cacCheck(gap));  // a band without a value: no check
}

TEST(MaterialPriceChecks, MissingDataNotes) {
    // Fills every field with "1" except one, which gets two blanks; a text made of blanks has to
    // count as missing.
    const auto blankAt = [](PriceFamily family, int index) {
        return [=](PriceFamily f, int i) -> std::string { return f == family && i == index ? "  " : "1"; };
    };
    EXPECT_EQ(MaterialPriceEditor::missingNote(PriceFamily::Ceil, blankAt(PriceFamily::CeilNRC, 5)),
              "Some ceiling data are missing.");
    // The note covers the whole tab: starting from an attenuation field, a blank CAC field of the
    // same tab is found.
    EXPECT_EQ(MaterialPriceEditor::missingNote(PriceFamily::Ceil13CAC, blankAt(PriceFamily::Ceil13, 6)),
              "Some ceiling data are missing.");
    EXPECT_EQ(MaterialPriceEditor::missingNote(PriceFamily::WallTL, blankAt(PriceFamily::WallTL, 0)),
              "Some wall data are missing.");
    EXPECT_EQ(MaterialPriceEditor::missingNote(PriceFamily::Furn, blankAt(PriceFamily::Furn, 3)),
              "Some furniture data are missing.");
    EXPECT_EQ(MaterialPriceEditor::missingNote(PriceFamily::Mask, blankAt(PriceFamily::Mask, 7)),
              "Some masking costs are missing.");
    // A blank on a ceiling tab does not concern the walls.
    EXPECT_FALSE(MaterialPriceEditor::missingNote(PriceFamily::Wall, blankAt(PriceFamily::Ceil, 2)));
    // Carpet prices have no note of this kind, even with a blank in the field itself.
    EXPECT_FALSE(MaterialPriceEditor::missingNote(PriceFamily::Flr, blankAt(PriceFamily::Flr, 1)));
}

TEST(MaterialPriceDone, ChangedTablesAreWrittenInOrderAfterTheirNotes) {
    test::TempFolder dir;
    dir.copyShippedData();
    test::TestServices ui;
    auto p = std::make_unique<Program>();
    p->folder = dir.path();
    p->services = ui.services();
    p->design.DefaultDataPath = dir.file("ZIDE95.DAT");
    // Starts at 1, as loaded does below, so a 0 afterwards must have been set by the call.
    int16_t status = 1;
    LoadDefaultData(*p, status);
    Integer loaded = 1;
    LoadDatabases(*p, dir.path(), loaded);
    // Without loaded tables the save would write nearly empty files, so the test stops here if
    // loading fails.
    ASSERT_EQ(loaded, 0);
    const std::string ceiling = dir.read("CEIL30.DAT"), furniture = dir.read("FURN30.DAT");
    // Prices and flags are set directly, as the editor would leave them. The masking prices are
    // flagged though unchanged, since the writer goes by the flags and does not compare values.
    p->databases.WallDB.WallDBCost(1) = 99.5f;
    p->defaults.CarpetPrices(1) = 18;
    PriceChanges changes;
    changes.CarpetChanged = changes.WallChanged = changes.MaskChanged = true;
    std::vector<std::string> notes;
    std::vector<double> waitedBefore;  // seconds waited when each note came
    // The callback reads the test clock each time a note arrives, which places every note before
    // or after the waits.
    WriteChangedTables(*p, changes, [&](const std::string &note) {
        double waited = 0;
        for (double w : ui.clock.waits) waited += w;
        notes.push_back(note);
        waitedBefore.push_back(waited);
    });
    EXPECT_EQ(notes, (std::vector<std::string>{"Changes to wall data file are being made.",
                                               "Changes to masking system costs are being made.",
                                               "Changes to carpet costs are being made."}));
    // Each note is followed by its wait of 2 seconds, so the second comes after 2 and the third
    // after 4.
    EXPECT_NEAR(waitedBefore[1], 2.0, 0.05);
    EXPECT_NEAR(waitedBefore[2], 4.0, 0.05);
    EXPECT_EQ(readWallDB(dir.read("WALL30.DAT")).WallDBCost(1), 99.5f);
    // Files without a flag must stay the same byte for byte.
    EXPECT_EQ(dir.read("CEIL30.DAT"), ceiling);
    EXPECT_EQ(dir.read("FURN30.DAT"), furniture);
    DefaultFactors saved;
    parseDefaultData(dir.read("ZIDE95.DAT"), saved);
    EXPECT_EQ(saved.CarpetPrices(1), 18.0f);
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST(MaterialPriceDone, AFileThatCannotBeWrittenIsReportedAndTheNextFollows) {
    test::TempFolder dir;
    test::TestServices ui;
    auto p = std::make_unique<Program>();
    // This folder does not exist, so the wall table cannot be saved, while the carpet file lies
    // directly in the temporary folder and can be.
    p->folder = dir.path() + "/no such folder";
    p->services = ui.services();
    p->design.DefaultDataPath = dir.file("ZIDE95.DAT");
    p->databases.WallDB.WallDBCount = 1;
    PriceChanges changes;
    changes.WallChanged = changes.CarpetChanged = true;
    std::vector<std::string> notes;
    WriteChangedTables(*p, changes, [&](const std::string &n) { notes.push_back(n); });
    // One message for the failed file and none for the carpet file; the count is required before
    // the first entry is read.
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text,
              "Path not found occurred. File " + p->folder + "/WALL30.DAT was not saved.");
    EXPECT_EQ(ui.messages.shown[0].title, "File Error");
    // Both notes arrive, because a failed save is reported and does not end the run.
    EXPECT_EQ(notes.size(), 2u);  // the carpet prices still follow
    EXPECT_TRUE(dir.exists("ZIDE95.DAT"));
}
