// The default-factors file: what each line fills, the derived carpet prices and fix-ups, the
// failure codes, and a save that reads back to the same factors.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/DefaultData.h"
#include "core/Program.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

using namespace calyx;
using calyx::test::TempFolder;
using calyx::test::TestServices;

namespace {

// Twelve lines, every item distinct so that an item read into the wrong member shows.
std::string fixture(const std::string &quickChoice = "21", const std::string &quickGoal = "3",
                    const std::string &carpet1 = "18", const std::string &carpet2 = "27") {
    // Each line ends in CR LF, the last one too, and fractions below one have no leading zero,
    // because a save is later compared with this text byte for byte. The default quick choices lie
    // outside their ranges, so a plain load also passes through their correction. The carpet
    // prices 18 and 27 divide evenly by nine, which keeps the derived prices whole.
    return "48,60,49,50,61,47,120,121,96,97,.75\r\n"
           "62,46,64,65,108,144,\"C:\\MSOFFICE\\WINWORD\"\r\n"
           "30,31,45,48,40,44,80,0,1\r\n"
           ".5,2.25,3.5,1.1,1.2\r\n"
           "4.75," + carpet1 + "," + carpet2 + ",10,12,14,16,1.5,2,.35\r\n"
           "\"9600\"\r\n"
           "5,3\r\n"
           "2\r\n" +
           quickChoice + "\r\n" + quickGoal + "\r\n"
           "45,46,47,48,49,50,51,52,53\r\n"
           "54,53.5,52,51,50,49,48,47,46.25\r\n";
}

// Points a program at a data file inside a temporary folder and at fake services whose shown
// messages the tests can read. The folder and the services are declared before the program, so
// they are destroyed after it.
struct Fixture {
    TempFolder folder;
    TestServices ui;
    Program program;
    Fixture() {
        program.folder = folder.path();
        program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
        program.services = ui.services();
    }
    // The status starts at 99, a code no test expects, so a load that returned without setting it
    // would fail the check.
    int16_t load() {
        int16_t status = 99;
        LoadDefaultData(program, status);
        return status;
    }
    int16_t save() {
        int16_t status = 99;
        SaveDefaultData(program, status);
        return status;
    }
};

// A few factors that differ from those in the fixture; the other members keep their initial
// values. The prices per square foot are left out because a load derives them from the carpet
// prices.
DefaultFactors someFactors() {
    DefaultFactors f;
    f.DefaultTalkerX = 1;
    f.PrintScale = 0.5f;
    f.WordFolder = "C:\\WORD";
    f.CarpetPrices(1) = 10;
    f.CarpetPrices(2) = 22.5f;
    f.QuickSpectrumChoice = 7;
    f.QuickGoalKind = 2;
    f.BaudRate = "1200";
    f.DefaultTalkerFacing = 1;
    return f;
}

}  // namespace

TEST(DefaultData, LoadFillsEveryMemberFromItsPlaceInTheFile) {
    Fixture fx;
    fx.folder.write("ZIDE95.DAT", fixture());
    // Set before the load so that the check near the end can tell whether a member with no place
    // in the file is left alone.
    fx.program.defaults.DefaultTalkerFacing = 1;
    ASSERT_EQ(fx.load(), 0);
    const DefaultFactors &f = fx.program.defaults;
    EXPECT_EQ(f.DefaultTalkerX, 48);
    EXPECT_EQ(f.DefaultTalkerY, 60);
    EXPECT_EQ(f.DefaultTalkerHeight, 49);
    EXPECT_EQ(f.DefaultListenerX, 50);
    EXPECT_EQ(f.DefaultListenerY, 61);
    EXPECT_EQ(f.DefaultListenerHeight, 47);
    EXPECT_EQ(f.DefaultTalkerWidth, 120);
    EXPECT_EQ(f.DefaultListenerWidth, 121);
    EXPECT_EQ(f.DefaultTalkerLength, 96);
    EXPECT_EQ(f.DefaultListenerLength, 97);
    EXPECT_EQ(f.PrintScale, 0.75f);
    EXPECT_EQ(f.DefaultHallWidth, 62);
    EXPECT_EQ(f.DefaultSittingHeight, 46);
    EXPECT_EQ(f.DefaultStandingHeight, 64);
    EXPECT_EQ(f.DefaultPanelHeight, 65);
    EXPECT_EQ(f.DefaultSuspendedHeight, 108);
    EXPECT_EQ(f.DefaultStructuralHeight, 144);
    EXPECT_EQ(f.WordFolder, "C:\\MSOFFICE\\WINWORD");
    EXPECT_EQ(f.DefaultTalkerDoorDistance, 30);
    EXPECT_EQ(f.DefaultListenerDoorDistance, 31);
    EXPECT_EQ(f.OpenAcceptableLevel, 45);
    EXPECT_EQ(f.OpenUnacceptableLevel, 48);
    EXPECT_EQ(f.ClosedAcceptableLevel, 40);
    EXPECT_EQ(f.ClosedUnacceptableLevel, 44);
    EXPECT_EQ(f.DistractionPI, 80);
    EXPECT_EQ(f.NoNegativeCeilings, 0);
    EXPECT_EQ(f.NoNegativeFurniture, 1);
    EXPECT_EQ(f.PanelNRCPrice, 0.5f);
    EXPECT_EQ(f.PanelHeightPrice, 2.25f);
    EXPECT_EQ(f.WallPanelPrice, 3.5f);
    EXPECT_EQ(f.WallMultiplier, 1.1f);
    EXPECT_EQ(f.CeilingMultiplier, 1.2f);
    EXPECT_EQ(f.ClearPanelPrice, 4.75f);
    // These stay as the file gives them, per square yard; the prices per square foot go into a
    // separate member.
    EXPECT_EQ(f.CarpetPrices(1), 18.0f);
    EXPECT_EQ(f.CarpetPrices(2), 27.0f);
    EXPECT_EQ(f.PanelWidthPrice(1), 10.0f);
    EXPECT_EQ(f.PanelWidthPrice(2), 12.0f);
    EXPECT_EQ(f.PanelWidthPrice(3), 14.0f);
    EXPECT_EQ(f.PanelWidthPrice(4), 16.0f);
    EXPECT_EQ(f.WallSTCPrice, 1.5f);
    EXPECT_EQ(f.PanelSTCPrice, 2.0f);
    EXPECT_EQ(f.CarpetNRCPrice, 0.35f);
    EXPECT_EQ(f.BaudRate, "9600");
    EXPECT_EQ(f.CACDegradation, 5);
    EXPECT_EQ(f.STCDegradation, 3);
    EXPECT_EQ(f.PortNumber, 2);
    EXPECT_EQ(f.QuickSpectrumChoice, 2);  // 21 is out of range
    EXPECT_EQ(f.QuickGoalKind, 1);        // 3 is out of range
    // The eleventh line holds 45 to 53 for bands 22 to 30, so band n should hold n + 23: band 22
    // gets 45 and band 30 gets 53.
    for (int n = 22; n <= 30; ++n) EXPECT_EQ(f.QuickSpectrum(n), static_cast<float>(n + 23)) << n;
    // The last line continues with band 31 at index 0. Its steps are uneven, so the values are
    // listed rather than computed.
    const float rest[] = {54, 53.5f, 52, 51, 50, 49, 48, 47, 46.25f};
    for (int n = 31; n <= 39; ++n) EXPECT_EQ(f.QuickSpectrum(n), rest[n - 31]) << n;
    // Elements 21 and 40 lie just outside the eighteen bands of the file. A load that was off by
    // one band would put a level in one of them.
    EXPECT_EQ(f.QuickSpectrum(21), 0.0f);
    EXPECT_EQ(f.QuickSpectrum(40), 0.0f);
    EXPECT_EQ(f.DefaultTalkerFacing, 1);  // not in the file: kept
    EXPECT_TRUE(fx.ui.messages.shown.empty());
}

// A spectrum choice counts from 1 to 20 and falls back to 2 otherwise; a goal is 1 or 2 and falls
// back to 1. The load still succeeds, since a bad choice is replaced rather than treated as a
// damaged file. The cases sit on both edges of each range, such as 20 kept and 21 replaced.
TEST(DefaultData, QuickChoicesOutOfRangeAreBroughtBack) {
    struct Case {
        const char *choice, *goal;
        int wantChoice, wantGoal;
    } cases[] = {
        {"21", "3", 2, 1}, {"0", "0", 2, 1}, {"20", "2", 20, 2}, {"1", "1", 1, 1}, {"200", "9", 2, 1},
        {"-1", "-1", 2, 1}, {"-32768", "-2", 2, 1},  // a negative number names no spectrum or goal
    };
    for (const Case &c : cases) {
        Fixture fx;
        fx.folder.write("ZIDE95.DAT", fixture(c.choice, c.goal));
        ASSERT_EQ(fx.load(), 0);
        EXPECT_EQ(fx.program.defaults.QuickSpectrumChoice, c.wantChoice) << c.choice;
        EXPECT_EQ(fx.program.defaults.QuickGoalKind, c.wantGoal) << c.goal;
    }
}

// A square yard is nine square feet, so 10 per yard is 1.111 and becomes 1.11. The half cases show
// the rounding rule: 10.125 / 9 is 1.125, which goes down to 1.12, while 30.375 / 9 is 3.375,
// which goes up to 3.38. Rounding halves upward would give 1.13 for the first.
TEST(DefaultData, CarpetPricesPerSquareFootAreRoundedHalfEvenToCents) {
    struct Case {
        const char *perYard;
        float perFoot;
    } cases[] = {
        {"18", 2.0f}, {"27", 3.0f}, {"10", 1.11f}, {"22.5", 2.5f},
        {"10.125", 1.12f},  // 1.125 exactly: the half goes to the even cent
        {"30.375", 3.38f},  // 3.375 exactly
        {"0", 0.0f},
    };
    for (const Case &c : cases) {
        Fixture fx;
        fx.folder.write("ZIDE95.DAT", fixture("2", "1", c.perYard, c.perYard));
        ASSERT_EQ(fx.load(), 0);
        EXPECT_EQ(fx.program.defaults.CarpetPricesSqFt(1), c.perFoot) << c.perYard;
        EXPECT_EQ(fx.program.defaults.CarpetPricesSqFt(2), c.perFoot) << c.perYard;
    }
}

// The program asks for the name in upper case while the disk has it in lower case. Where file
// names are case-sensitive, the load has to search the folder instead of opening the path as
// given.
TEST(DefaultData, FileFoundWhateverTheCaseOfItsName) {
    Fixture fx;
    fx.folder.write("zide95.dat", fixture());
    EXPECT_EQ(fx.load(), 0);
    EXPECT_EQ(fx.program.defaults.DefaultTalkerX, 48);
}

// Code 1 means the file could not be opened and code 2 that its content could not be read to the
// end. The load itself shows no message in either case; the status is all the caller gets.
TEST(DefaultData, FailedLoadsReportTheirCodeAndKeepTheFactors) {
    const std::string full = fixture();
    std::string fiveLines;
    {
        std::size_t pos = 0;
        // Each round moves past one CR LF, so after five rounds the position is the start of the
        // sixth line. The text is cut between lines, which makes the failure one of missing items
        // and not of a damaged item.
        for (int i = 0; i < 5; ++i) pos = full.find("\r\n", pos) + 2;
        fiveLines = full.substr(0, pos);
    }
    std::string badNumber = full;
    // This is the second item of the fourth line, so three good lines are read before the failure.
    // A load that filled the factors as it went would be caught here.
    badNumber.replace(badNumber.find("2.25"), 4, "two");
    std::string overflow = full;
    // The first item, 48, is replaced with a number above 32767, the largest value of a 16-bit
    // integer.
    overflow.replace(0, 2, "99999");  // DefaultTalkerX does not fit an Integer
    struct Case {
        const char *what;
        std::optional<std::string> content;  // nullopt: no file
        int16_t status;
    } cases[] = {
        {"missing file", std::nullopt, 1},
        {"five lines", fiveLines, 2},
        {"empty file", std::string(), 2},
        {"item that is not a number", badNumber, 2},
        {"number too large for its member", overflow, 2},
    };
    for (const Case &c : cases) {
        Fixture fx;
        if (c.content) fx.folder.write("ZIDE95.DAT", *c.content);
        fx.program.defaults = someFactors();
        // The formatted text has no place for this derived price, so it is checked on its own. A
        // recalculation from the carpet price of 10 would give 1.11, not 7.5.
        fx.program.defaults.CarpetPricesSqFt(1) = 7.5f;
        const DefaultFactors before = fx.program.defaults;
        EXPECT_EQ(fx.load(), c.status) << c.what;
        // Nothing of a file that could not be read whole reaches the factors in memory.
        EXPECT_EQ(formatDefaultData(fx.program.defaults), formatDefaultData(before)) << c.what;
        EXPECT_EQ(fx.program.defaults.CarpetPricesSqFt(1), 7.5f) << c.what;
        EXPECT_TRUE(fx.ui.messages.shown.empty()) << c.what;
    }
}

// The path exists here, so a test for existence alone would not be enough to return code 1.
TEST(DefaultData, FolderInPlaceOfTheFileCannotBeOpened) {
    Fixture fx;
    std::filesystem::create_directory(fx.folder.file("ZIDE95.DAT"));
    EXPECT_EQ(fx.load(), 1);
}

TEST(DefaultData, SavedFileReadsBackToTheSameFactorsAndBytes) {
    Fixture fx;
    fx.folder.write("ZIDE95.DAT", fixture());
    ASSERT_EQ(fx.load(), 0);
    // Values that need care in their text form.
    fx.program.defaults.PanelNRCPrice = 0.1f;
    // One third needs more than the seven digits written. It is stored as .3333333, which reads
    // back as a slightly different float, hence the changed expectation below.
    fx.program.defaults.WallMultiplier = 1.0f / 3.0f;
    fx.program.defaults.QuickSpectrum(25) = -12.7f;
    fx.program.defaults.WordFolder = "D:\\Office \"97\"";
    const DefaultFactors saved = fx.program.defaults;
    ASSERT_EQ(fx.save(), 0);
    const std::string first = fx.folder.read("ZIDE95.DAT");

    // Clears the factors in memory so that what is compared next can only have come from the file.
    fx.program.defaults = DefaultFactors{};
    ASSERT_EQ(fx.load(), 0);
    DefaultFactors expected = saved;
    expected.WallMultiplier = 0.3333333f;
    expected.WordFolder = "D:\\Office '97'";  // a quote cannot be stored in the file
    expected.DefaultTalkerFacing = 0;
    // Comparing the formatted text covers the stored members in one step, but it hides digits
    // beyond the seventh and leaves out derived prices. The three checks that follow cover those.
    EXPECT_EQ(formatDefaultData(fx.program.defaults), formatDefaultData(expected));
    EXPECT_EQ(fx.program.defaults.WallMultiplier, 0.3333333f);  // seven significant digits
    EXPECT_EQ(fx.program.defaults.PanelNRCPrice, 0.1f);
    EXPECT_EQ(fx.program.defaults.CarpetPricesSqFt, saved.CarpetPricesSqFt);

    // Values already cut to their written precision must print the same again, so repeated saves
    // do not drift.
    ASSERT_EQ(fx.save(), 0);
    EXPECT_EQ(fx.folder.read("ZIDE95.DAT"), first);
}

TEST(DefaultData, SaveWritesTwelveLinesInTheFileLayout) {
    Fixture fx;
    fx.folder.write("ZIDE95.DAT", fixture());
    ASSERT_EQ(fx.load(), 0);
    ASSERT_EQ(fx.save(), 0);
    // The fixture as written, with the two quick choices as the load brought them back.
    EXPECT_EQ(fx.folder.read("ZIDE95.DAT"), fixture("2", "1"));
}

TEST(DefaultData, FailedSaveSaysSoAndLeavesNoPartialFile) {
    struct Case {
        const char *what;
        bool targetIsFolder;
        std::string text;
    } cases[] = {
        {"folder missing", false, "Path not found occurred in Module SaveDefaultData."},
        {"a folder in the file's place", true, "Device I/O error occurred in Module SaveDefaultData."},
    };
    for (const Case &c : cases) {
        Fixture fx;
        if (c.targetIsFolder) {
            std::filesystem::create_directory(fx.folder.file("ZIDE95.DAT"));
        } else {
            // The parent folder does not exist, so the save cannot create a file there. The other
            // case has a folder under the very name to be written.
            fx.program.design.DefaultDataPath = fx.folder.file("no-such-folder/ZIDE95.DAT");
        }
        fx.program.defaults = someFactors();
        EXPECT_EQ(fx.save(), -1) << c.what;
        // Stops the test when no box was shown, since the next line takes the first one.
        ASSERT_EQ(fx.ui.messages.shown.size(), 1u) << c.what;
        const auto &box = fx.ui.messages.shown[0];
        EXPECT_EQ(box.text, c.text) << c.what;
        EXPECT_EQ(box.title, "File Error");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        if (c.targetIsFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(fx.folder.file("ZIDE95.DAT")));
        }
        // No temporary file is left behind.
        int files = 0;
        // Each regular file adds one to the count. Folders add nothing, so the folder standing in
        // the file's place does not disturb the result.
        for (const auto &e : std::filesystem::directory_iterator(fx.folder.path())) files += e.is_regular_file();
        EXPECT_EQ(files, 0) << c.what;
    }
}

// The path of the factors is the program folder followed by "\\ZIDE95.DAT": saving writes
// that file of the folder, and loading reads it back.
TEST(DefaultData, BackslashBeforeTheFileNameNamesTheFileOfTheFolder) {
    Fixture fx;
    // Where a backslash is an ordinary character in names, using this path unchanged would create
    // a file beside the folder, with the backslash as part of its name.
    fx.program.design.DefaultDataPath = fx.folder.path() + "\\ZIDE95.DAT";
    fx.program.defaults = someFactors();
    ASSERT_EQ(fx.save(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(fx.folder.file("ZIDE95.DAT")));
    int files = 0;
    for (const auto &e : std::filesystem::directory_iterator(fx.folder.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    // After this reset, the print scale of 0.5 has to come from the file just saved.
    fx.program.defaults = DefaultFactors{};
    ASSERT_EQ(fx.load(), 0);
    EXPECT_EQ(fx.program.defaults.PrintScale, 0.5f);
}
