// The materials frame: product choice from the sorted tables, costs, carpet, keyboard moves,
// the graphs and their read-outs.
#include <gtest/gtest.h>

#include "core/SurfaceSpectra.h"
#include "metrics/MaterialSpectra.h"
#include "office/EditorFixture.h"

namespace calyx::test {
namespace {

// Exercises the materials frame by calling its event handlers directly and then reading the
// controls and the working copy in program.temp. Tests that need the editor build their own
// EditorFixture, open an office type and call CmdMaterial_Click before they choose products,
// because opening the frame fills the lists and sets the starting carpet. Choices and costs go
// into the working copy, and an accepted Done carries them to program.design. Cost parsing, focus
// moves and axis texts are plain functions, checked with tables of cases. Expected spectra are
// computed by the same conversion functions or read from the same tables, so changes to the
// product data don't break the tests.
TEST(MaterialCosts, TypedCostsAreFilteredAndReadToTheCent) {
    // The filter works character by character and does not judge the number as a whole: it drops
    // letters, spaces and the minus sign but keeps both points of "3.2.". ParseCost has to cope
    // with what is left.
    const std::pair<const char *, const char *> filtered[] = {
        {"12a", "12"}, {" 12 ", "12"}, {"1.5x", "1.5"}, {"abc", ""}, {"3.2.", "3.2."}, {"", ""}, {"7-", "7"}};
    for (const auto &[typed, kept] : filtered) EXPECT_EQ(filterCostText(typed), kept) << typed;
    struct Case {
        const char *text;
        std::optional<Single> cost;
    };
    // Halves of a cent go to the even cent: 2.125 is 212.5 cents and gives 2.12, while 2.135 is
    // 213.5 cents and gives 2.14. A typed zero counts as no cost, but 0.004 is a cost that merely
    // rounds to 0.00, so the test for zero must come before the rounding. Reading stops at a
    // second point, which makes "3.5.7" 3.5.
    const Case cases[] = {{"2.125", 2.12f}, {"2.135", 2.14f}, {"2.456", 2.46f}, {"12", 12.0f},
                          {"0", std::nullopt}, {"", std::nullopt}, {".", std::nullopt}, {"x5", std::nullopt},
                          {"3.5.7", 3.5f},  {"0.004", 0.0f}, {"0.015", 0.02f}};
    for (const Case &c : cases) {
        const std::optional<Single> got = ParseCost(c.text);
        // Must stop the test on a mismatch: the comparison below reads *c.cost after checking only
        // got.
        ASSERT_EQ(got.has_value(), c.cost.has_value()) << c.text;
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.cost) << c.text;
        }
    }
}

TEST(MaterialCosts, LeavingACostBoxStoresItOrSaysWhatIsMissing) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(7);
    int beeps = 0;
    e.beep = [&beeps] { ++beeps; };
    TempDesignRecord &t = f.program.temp;
    e.CmdMaterial_Click();
    struct Case {
        TextBox &box;
        Single TempDesignRecord::*member;
        const char *message;
    };
    // Each row ties a text box to the record member it feeds, so one loop can check the three
    // boxes against the same rules.
    const Case cases[] = {{e.TxtCeilCost, &TempDesignRecord::TempCeilingCost, "Enter a ceiling cost."},
                          {e.TxtPanCost, &TempDesignRecord::TempPanelCost, "Enter a furniture panel cost."},
                          {e.TxtWallCost, &TempDesignRecord::TempWallCost, "Enter an installation cost for walls."}};
    for (const Case &c : cases) {
        c.box.text = "2.125";
        e.TxtCost_LostFocus(c.box);
        EXPECT_FLOAT_EQ(t.*c.member, 2.12f);
        EXPECT_EQ(c.box.text, "2.12");
        // A rejected cost empties the box and shows the message but leaves the last good value in
        // the record. Box and record therefore differ until a new cost is entered.
        c.box.text = "0";
        e.TxtCost_LostFocus(c.box);
        EXPECT_FLOAT_EQ(t.*c.member, 2.12f) << "kept";
        EXPECT_EQ(c.box.text, "");
        EXPECT_EQ(e.MaterialNote.text, c.message);
    }
    // One beep for each rejected zero; the three accepted costs made none.
    EXPECT_EQ(beeps, 3);
    e.TxtCeilCost.text = "12q";
    e.TxtCost_Change(e.TxtCeilCost);
    EXPECT_EQ(e.TxtCeilCost.text, "12");
    // The leading space belongs to the expected hint. A control without a hint, such as
    // CmdMatDone, clears the note instead of leaving the previous one.
    e.Material_GotFocus("TxtWallCost");
    EXPECT_EQ(e.MaterialNote.text, " Enter the cost per square foot for office walls.");
    e.Material_GotFocus("CmdMatDone");
    EXPECT_EQ(e.MaterialNote.text, "");
}

TEST(MaterialChoice, ListsFollowTheSortedTablesAndTheIndexIsThePositionPlusOne) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(7);  // ceiling, panels and walls all offered
    TempDesignRecord &t = f.program.temp;
    const MaterialDatabases &db = f.program.databases;
    e.CmdMaterial_Click();
    // The tables are sorted by manufacturer and the lists show them in that order.
    ASSERT_EQ(static_cast<int>(e.DatCeilType.items.size()), db.CeilingDB.CeilDBCount);
    // Neighbouring rows may share a manufacturer, hence less than or equal. Rows count from 1,
    // list items from 0.
    for (int i = 2; i <= db.CeilingDB.CeilDBCount; ++i)
        ASSERT_LE(db.CeilingDB.CeilDBMaker(i - 1), db.CeilingDB.CeilDBMaker(i));
    // Item 2 is row 3. The separators differ, "-" for ceilings and "- " for panels, and the
    // comparison is exact.
    EXPECT_EQ(e.DatCeilType.items[2], db.CeilingDB.CeilDBMaker(3) + "-" + db.CeilingDB.CeilDBProduct(3));
    EXPECT_EQ(e.DatPanType.items[0], db.FurnitureDB.FurnDBMaker(1) + "- " + db.FurnitureDB.FurnDBProduct(1));
    EXPECT_EQ(e.focusRequest, "DatCeilType") << "the first empty list";

    e.DatCeilType_Click(2);
    EXPECT_EQ(t.TempCeilingIndex, 3);
    EXPECT_EQ(t.TempCeilingMaker, db.CeilingDB.CeilDBMaker(3));
    EXPECT_EQ(t.TempCeilingCAC, db.CeilingDB.CeilDBCAC(3));
    EXPECT_FLOAT_EQ(t.TempCeilingNRC, db.CeilingDB.CeilDBNRC(3)) << "the table's NRC, not the conversion's";
    BandSpectrum refl, tl;
    float nrc = 0;
    // The conversion also returns an NRC of its own. Only its spectrum is compared here, since the
    // record keeps the NRC from the table.
    CeilingOctaveToLoss(db.CeilingDB.CeilDBAbsorption(3), refl, nrc);
    CeilingSpectrumFromCAC(db.CeilingDB.CeilDBCAC(3), f.program.shapes.CeilingCACShape, tl);
    for (int b = 22; b <= 39; ++b) {
        EXPECT_EQ(t.TempCeilingReflLoss(b), refl(b)) << b;
        EXPECT_EQ(t.TempCeilingTL(b), tl(b)) << b;
    }
    EXPECT_EQ(e.TxtCeilCost.text, formatNumber(db.CeilingDB.CeilDBCost(3), "#0.00"));
    EXPECT_EQ(e.MatGraphKind, 1);
    EXPECT_EQ(e.LabTL.text, "Two Room TL, dB");
    EXPECT_TRUE(e.LabSyn.visible);
    EXPECT_EQ(e.LabSyn.text, "CEILING: 1/3 Octave Data Synthesized from CAC Rating and  1 Octave Absorption Data");
    EXPECT_EQ(e.focusRequest, "TxtCeilCost");

    // A known cost is planted before the click, so that a panel choice that overwrote it would
    // show.
    const float panelCost = t.TempPanelCost = 7.5f;
    e.DatPanType_Click(0);
    EXPECT_EQ(t.TempPanelIndex, 1);
    EXPECT_EQ(t.TempPanelSTC, furnitureSTC(db.FurnitureDB.FurnDBSTC(1)));
    EXPECT_FLOAT_EQ(t.TempPanelCost, panelCost) << "the furniture table holds no cost";
    BandSpectrum panelRefl;
    ReflectionSpectrumFromNRC(f.program.constants, f.program.shapes, 3, db.FurnitureDB.FurnDBNRC(1), panelRefl);
    EXPECT_EQ(t.TempPanelReflLoss(30), panelRefl(30));
    EXPECT_EQ(e.LabTL.text, "Transmission Loss, dB");

    e.DatWallType_Click(1);
    EXPECT_EQ(t.TempWallIndex, 2);
    EXPECT_EQ(t.TempWallSTC, db.WallDB.WallDBSTC(2)) << "the table's STC";
    EXPECT_FLOAT_EQ(t.TempWallCost, db.WallDB.WallDBCost(2));
    EXPECT_EQ(e.LabSyn.text, "WALL: 1/3 Octave Data Synthesized from NRC Rating and 1 Octave Transmission Loss Data");

    // No item chosen: only the index changes.
    const TempDesignRecord before = t;
    // Position -1 plus one gives 0, so the index rule also holds for an empty choice. The other
    // wall fields keep the former product, which means a filled maker does not prove that an item
    // is selected.
    e.DatWallType_Click(-1);
    EXPECT_EQ(t.TempWallIndex, 0);
    EXPECT_EQ(t.TempWallMaker, before.TempWallMaker);
}

TEST(MaterialChoice, ThirdOctaveCeilingsKeepTheirOwnSpectra) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    const MaterialDatabases &db = f.program.databases;
    e.CmdMaterial_Click();
    // Switching tables discards the chosen ceiling, because its index would point to an unrelated
    // row in the other table. CheckMaterials then reports the ceiling as missing until a new
    // choice is made.
    e.click(e.OptCeilType, 2);
    EXPECT_EQ(t.TempCeilingDataType, 2);
    EXPECT_EQ(static_cast<int>(e.DatCeilType.items.size()), db.Ceiling13DB.Ceil13DBCount);
    EXPECT_EQ(e.DatCeilType.text, "Choose a ceiling material");
    Integer code = 0;
    std::string message;
    CheckMaterials(t, code, message);
    EXPECT_EQ(message, "Ceiling manufacturer not chosen.");
    e.DatCeilType_Click(0);
    // The table's spectra are stored 20 places lower than the band numbers: band 22 reads element
    // 2 and band 39 reads element 19.
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(t.TempCeilingTL(b), db.Ceiling13DB.Ceil13DBTL(1)(b - 20)) << b;
    EXPECT_FALSE(e.LabSyn.visible) << "no note for a table of its own one-third-octave data";
    // The same type again changes nothing; the octave table comes back with type 1.
    e.click(e.OptCeilType, 2);
    EXPECT_EQ(t.TempCeilingMaker, db.Ceiling13DB.Ceil13DBMaker(1));
    e.click(e.OptCeilType, 1);
    EXPECT_EQ(t.TempCeilingDataType, 1);
    EXPECT_EQ(t.TempCeilingMaker, "");
    // The frame's Done keeps the window's choice of table for the next opening.
    e.DatCeilType_Click(0);
    e.click(e.OptCeilType, 2);
    e.DatCeilType_Click(0);
    // Supplies the remaining costs and the panel maker so that Done accepts the frame. Walls can
    // stay empty because office type 1 does not offer them.
    t.TempCeilingCost = 1;
    t.TempPanelMaker = "P";
    t.TempPanelCost = 30;
    e.CmdMatDone_Click();
    EXPECT_FALSE(e.FramMaterial.visible);
    EXPECT_TRUE(e.CmdDone.enabled && e.CmdQuick.enabled && e.DoneAllowed);
    EXPECT_EQ(f.memory.CeilingDataChoice, 2);
    EXPECT_EQ(f.program.design.CeilingMaker, db.Ceiling13DB.Ceil13DBMaker(1));
}

TEST(MaterialChoice, ListsOfferedByTheOffice) {
    struct Case {
        int type;
        bool ceiling, panels, walls;
    };
    // A new fixture for each type keeps the enabled state of one case from leaking into the next.
    // Type 12 is the row without panels; types 1 and 6 have no walls.
    for (const Case c : {Case{1, true, true, false}, Case{2, true, true, true}, Case{6, true, true, false},
                         Case{8, true, true, true}, Case{12, true, false, true}}) {
        SCOPED_TRACE(c.type);
        EditorFixture f;
        OfficeEditor &e = f.openWithType(c.type);
        e.CmdMaterial_Click();
        EXPECT_EQ(e.DatCeilType.enabled, c.ceiling);
        EXPECT_EQ(e.DatPanType.enabled, c.panels);
        EXPECT_EQ(e.TxtPanCost.visible && e.LabPancost.visible && e.DatPanSTC.visible, c.panels);
        EXPECT_EQ(e.DatWallType.enabled, c.walls);
        EXPECT_EQ(e.TxtWallCost.visible, c.walls);
        EXPECT_FALSE(e.CmdDone.enabled);
        EXPECT_TRUE(e.FramMaterial.visible);
    }
}

TEST(MaterialChoice, CarpetSetsItsCostAndFloorGraph) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    const DefaultFactors &d = f.program.defaults;
    e.CmdMaterial_Click();
    // A new design shows only the floor graph, the wear-resistant carpet's.
    EXPECT_EQ(e.MatGraphKind, 4);
    EXPECT_TRUE(e.PicAbs.visible);
    EXPECT_FALSE(e.PicTL.visible);
    EXPECT_EQ(e.LabSyn.text, "FLOOR: 1/3 Octave Data Synthesized from NRC Rating");
    EXPECT_EQ(e.OptFloor.selected, 2);
    EXPECT_FLOAT_EQ(t.TempCarpetCost, d.CarpetPricesSqFt(1));
    struct Case {
        int option;
        Single cost;
    };
    // The order 1, 3, 2 makes each click a real change, as option 2 is selected at the start.
    // Option 1 costs nothing, and the others read the price one place below their number: option 3
    // takes CarpetPricesSqFt(2).
    for (const Case c : {Case{1, 0}, Case{3, d.CarpetPricesSqFt(2)}, Case{2, d.CarpetPricesSqFt(1)}}) {
        e.click(e.OptFloor, c.option);
        EXPECT_EQ(t.TempCarpetType, c.option);
        EXPECT_FLOAT_EQ(t.TempCarpetCost, c.cost);
        BandSpectrum floor;
        Single nrc = 0;
        CarpetReflectionLoss(f.program.constants, static_cast<Integer>(c.option), floor, nrc);
        EXPECT_EQ(t.TempFloorReflLoss(30), floor(30));
        EXPECT_FLOAT_EQ(t.TempCarpetNRC, nrc);
        EXPECT_FALSE(e.PicTL.visible);
        EXPECT_FALSE(e.LabTL.visible);
    }
    // After the carpet, a product shows both graphs again.
    e.DatPanType_Click(0);
    EXPECT_TRUE(e.PicAbs.visible && e.PicTL.visible);
}

TEST(MaterialChoice, KeysMoveTheFocusAsTheTableSays) {
    using F = MaterialField;
    using K = MaterialKey;
    struct Case {
        F from;
        K key;
        bool ceiling, panel, wall;
        F to;
    };
    // The three flags say which of ceiling, panels and walls are offered, and moves skip those
    // that are not. From the ceiling cost, Enter goes to the wall list when panels are missing,
    // and Down goes to Done when walls are missing too. Upward moves skip in the same way and end
    // at None when nothing is offered above. Down and Enter part at the wall cost: Down stays,
    // Enter goes on to Done.
    const Case cases[] = {
        {F::DatCeilType, K::Down, 1, 1, 1, F::TxtCeilCost},   {F::DatCeilType, K::Up, 1, 1, 1, F::None},
        {F::DatCeilType, K::Enter, 1, 1, 1, F::None},         {F::TxtCeilCost, K::Down, 1, 1, 1, F::DatPanType},
        {F::TxtCeilCost, K::Enter, 1, 0, 1, F::DatWallType},  {F::TxtCeilCost, K::Down, 1, 0, 0, F::CmdMatDone},
        {F::TxtCeilCost, K::Up, 1, 1, 1, F::DatCeilType},     {F::DatPanType, K::Up, 1, 1, 1, F::TxtCeilCost},
        {F::DatPanType, K::Up, 0, 1, 1, F::None},             {F::DatPanType, K::Down, 0, 1, 1, F::TxtPanCost},
        {F::TxtPanCost, K::Enter, 1, 1, 0, F::CmdMatDone},    {F::TxtPanCost, K::Down, 1, 1, 1, F::DatWallType},
        {F::TxtPanCost, K::Up, 1, 1, 1, F::DatPanType},       {F::DatWallType, K::Up, 1, 0, 1, F::TxtCeilCost},
        {F::DatWallType, K::Up, 0, 0, 1, F::None},            {F::DatWallType, K::Up, 1, 1, 1, F::TxtPanCost},
        {F::TxtWallCost, K::Down, 1, 1, 1, F::None},          {F::TxtWallCost, K::Enter, 1, 1, 1, F::CmdMatDone},
        {F::TxtWallCost, K::Up, 1, 1, 1, F::DatWallType},
    };
    for (const Case &c : cases)
        EXPECT_EQ(materialFocusAfter(c.from, c.key, c.ceiling, c.panel, c.wall), c.to)
            << static_cast<int>(c.from) << " " << static_cast<int>(c.key);
}

TEST(MaterialChoice, DoneNamesTheFirstMissingProductAndGoesThere) {
    EditorFixture f;
    OfficeEditor &e = f.openWithType(8);
    e.CmdMaterial_Click();
    e.CmdMatDone_Click();
    EXPECT_TRUE(e.FramMaterial.visible);
    EXPECT_EQ(e.MaterialNote.text, "Ceiling manufacturer not chosen.");
    EXPECT_EQ(e.focusRequest, "DatCeilType");
    f.program.temp.TempCarpetType = 0;
    f.completeMaterials();
    // Cleared again after completeMaterials, so that the carpet is missing whatever that call
    // stored. Valid options start at 1, so 0 means none chosen.
    f.program.temp.TempCarpetType = 0;
    e.CmdMatDone_Click();
    EXPECT_EQ(e.focusRequest, "OptFloor(2)");
    // Cancel closes the frame without enabling the window's Done, which takes an accepted
    // CmdMatDone_Click.
    e.CmdMatCancel_Click();
    EXPECT_FALSE(e.FramMaterial.visible);
    EXPECT_FALSE(e.CmdDone.enabled) << "Done was never allowed for this pick";
}

TEST(MaterialGraphs, AbsorptionScaleGridNumbersAndReadout) {
    BandSpectrum s;
    EXPECT_EQ(absorptionGraphTop(s), 10);
    // The limit is inclusive: exactly 10 still fits a top of 10, and 10.01 moves it to 20.
    s(25) = 10.0f;
    EXPECT_EQ(absorptionGraphTop(s), 10);
    s(25) = 10.01f;
    EXPECT_EQ(absorptionGraphTop(s), 20);
    s(25) = -3;
    s(40) = 50;  // outside the graph's bands
    // Band 40 would give 50 if it were counted. With band 25 at -3, the maximum of 0 comes from
    // the untouched bands.
    EXPECT_FLOAT_EQ(SpectrumMax(s), 0);

    EditorFixture f;
    OfficeEditor &e = f.openWithType(1);
    TempDesignRecord &t = f.program.temp;
    e.CmdMaterial_Click();
    // Bands 30 and 31 hold halves to test the rounding of the read-out, and band 33 holds 0 to
    // test a blank one.
    for (int b = 22; b <= 39; ++b) t.TempPanelReflLoss(b) = 15;
    t.TempPanelReflLoss(30) = 12.5f;
    t.TempPanelReflLoss(31) = 13.5f;
    t.TempPanelReflLoss(33) = 0;
    e.AbsGraphTop = 20;
    e.MatGraphKind = 2;
    e.MakeMatGraph(2);
    // Grid: 9 levels for a top of 20 and 16 band lines, thick at the octave bands; 6 and 16 on
    // the transmission-loss graph; then one line per band step for each spectrum.
    const auto &abs = e.AbsGraph.drawing();
    // The 18 bands from 22 to 39 have 17 steps between them and 16 inner lines, 23 to 38, as the
    // edges get none. Levels run from 2 to 18 in steps of 2. Drawing order matters, since the
    // checks below find lines by index: levels first, then bands starting with 23 at index 9.
    ASSERT_EQ(abs.size(), 9u + 16u + 17u);
    EXPECT_FLOAT_EQ(abs[0].y1, 2);
    EXPECT_FLOAT_EQ(abs[8].y1, 18);
    EXPECT_EQ(abs[9 + 1].width, 2);  // band 24
    EXPECT_EQ(abs[9 + 2].width, 1);  // band 25
    EXPECT_EQ(e.TLGraph.drawing().size(), 6u + 16u + 17u);
    std::vector<std::string> numbers;
    for (const Primitive &p : e.MatBase.drawing()) numbers.push_back(p.text);
    // Absorption texts come first: 11 levels, 6 octave frequencies and the title. The
    // transmission-loss graph follows with 8 levels from 0 to 70 and the same frequencies and
    // title.
    const std::vector<std::string> expected = {"0",    "2",    "4",         "6",  "8",  "10", "12",  "14",
                                               "16",   "18",   "20",        "250", "500", "1000", "2000", "4000",
                                               "8000", "Frequency", "0",   "10", "20", "30", "40", "50",
                                               "60",   "70",   "250",       "500", "1000", "2000", "4000", "8000",
                                               "Frequency"};
    EXPECT_EQ(numbers, expected);
    // Kind 4: only the absorption graph.
    e.MatGraphKind = 4;
    e.MakeMatGraph(4);
    EXPECT_TRUE(e.TLGraph.drawing().empty());
    EXPECT_EQ(e.MatBase.drawing().size(), 11u + 6u + 1u);

    e.MatGraphKind = 2;
    struct Case {
        double x;
        const char *text;
    };
    // The pointer's x is rounded to the nearest band, and the level to a whole number with halves
    // to even. So 29.6 reads band 30, where 12.5 shows as 12, and 31.2 reads band 31, where 13.5
    // shows as 14. A level of 0 at band 33 and the outside bands 21 and 40 leave the box empty.
    for (const Case c : {Case{29.6, "12"}, Case{31.2, "14"}, Case{32.6, ""}, Case{21.3, ""}, Case{39.6, ""}}) {
        e.PicAbs_MouseMove(c.x, 5, 1.5);
        EXPECT_EQ(e.BoxALevel.text, c.text) << c.x;
    }
    EXPECT_DOUBLE_EQ(e.BoxALevel.top, 6.5);
    e.PicAbs_MouseMove(29.6, 5, 1.5);
    EXPECT_DOUBLE_EQ(e.BoxALevel.left, 28);
    e.MatGraphKind = 4;
    e.PicTL_MouseMove(30, 5, 1);
    EXPECT_EQ(e.BoxTLevel.text, "") << "no transmission loss for the floor";
}

TEST(MaterialGraphs, AxisTextsSitByTheGraphs) {
    Constants c;
    InitConstants(c);
    const GraphPlace abs{500, 300, 3400, 2000}, tl{500, 3000, 3400, 1400};
    const std::vector<GraphText> texts = materialGraphTexts(3, 10, abs, tl, c);
    // Base = top + height - 100; a unit of 2000 \\ 10 = 200 twips per dB.
    EXPECT_EQ(texts[0], (GraphText{200, 2200, "0"}));
    EXPECT_EQ(texts[5], (GraphText{200, 2200 - 200 * 10, "10"}));
    // Band spacing 3400 \\ 17 = 200: 250 Hz at band 24, 1000 Hz at band 30.
    EXPECT_EQ(texts[6], (GraphText{500 + 400 - 180, 2350, "250"}));
    // Numbers are shifted left by a fixed amount for their length, 180 for three digits and 250
    // for four. Band 30 lies 8 spacings of 200 from band 22, hence the 1600.
    EXPECT_EQ(texts[8], (GraphText{500 + 1600 - 250, 2350, "1000"}));
    EXPECT_EQ(texts[12], (GraphText{500 + 1700 - 450, 2500, "Frequency"}));
    // Transmission loss: 1400 \\ 7 = 200 twips a step of 10 dB.
    EXPECT_EQ(texts[13], (GraphText{200, 4300, "0"}));
    EXPECT_EQ(texts[20], (GraphText{200, 4300 - 1400, "70"}));
    // With a top of 10 there are 6 absorption levels, so 6 + 6 frequencies + 1 title make 13.
    // Transmission loss has 8 levels, so 8 + 6 + 1 make 15 and its texts start at index 13.
    EXPECT_EQ(texts.size(), 13u + 15u);
}

}  // namespace
}  // namespace calyx::test
