// Default shapes, masking spectra, owner record, test-source spectra and the
// transmission-loss store: layouts, round trips, failure statuses and messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

// The folder starts empty: each test writes the files it needs, and a file not written stands for
// the missing case. Messages go to the recorder, so a test can require one box or none.
struct SpectrumFileFolder : ::testing::Test {
    test::TempFolder dir;
    test::ScriptedMessages msgs;
    std::unique_ptr<Program> p = std::make_unique<Program>();
    void SetUp() override {
        p->folder = dir.path();
        p->design.DefaultSpectraPath = p->filePath("DEFSPEC.DAT");
        p->services.messages = &msgs;
    }
};

// Computes each value from its position, without adding steps up, and puts no comma at the end:
// numbers(3, 10, 1) gives 10,11,12.
std::string numbers(int count, double start, double step) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + formatDouble(start + i * step);
    return s;
}

// The count includes the background line, so specdata(21) is a full file with Spec 1 to Spec 20.
// Spec i starts at 40 + i and falls by half a decibel per band: Spec 3 runs from 43 down to 34.5.
std::string specdata(int lines) {
    std::string s = "\"Background\"," + numbers(18, 30, 0.5) + "\r\n";
    for (int i = 1; i < lines && i <= 20; ++i)
        s += "\"Spec " + std::to_string(i) + "\"," + numbers(18, 40 + i, -0.5) + "\r\n";
    return s;
}

const char *kMaskingMessage =
    "The masking data file SPECDATA.DAT was not found in this directory or is corrupted.  Program will end.";

}  // namespace

// ---- DEFSPEC.DAT --------------------------------------------------------------------------

TEST_F(SpectrumFileFolder, DefaultSpectraRoundTripInColumnOrder) {
    for (int n = 22; n <= 39; ++n) {
        // Each shape gets its own formula, so two columns exchanged on the way out or in would
        // show up.
        p->shapes.CeilingCACShape(n) = 30.5f + n;
        p->shapes.PanelSTCShape(n) = 10.0f + n;
        p->shapes.WallSTCShape(n) = 40.25f + n;
        p->shapes.MineralNRCShape(n) = 0.01f * n;
        p->shapes.FiberglassNRCShape(n) = 0.02f * n;
        // Most of these fractions have no short decimal form, which brings the rounding to seven
        // digits into play.
        p->shapes.PanelNRCShape(n) = 1.0f / n;
    }
    p->shapes.CeilingCACShape(21) = 99;  // outside the file: not written, not read
    SaveDefaultSpectra(*p);
    EXPECT_TRUE(msgs.shown.empty());
    const std::string text = dir.read("DEFSPEC.DAT");
    // Band 22 traced through the formulas: 30.5 + 22, 10 + 22, 40.25 + 22, .01 x 22, .02 x 22 and
    // 1 / 22. Fractions are printed without a leading zero.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "52.5,32,62.25,.22,.44,.04545455");
    auto back = std::make_unique<Program>();
    back->folder = dir.path();
    // Starts at a value that means failure, so the zero has to come from the load itself.
    Integer status = 1;
    LoadDefaultSpectra(*back, status);  // no DefaultSpectraPath: the program folder
    ASSERT_EQ(status, 0);
    for (int n = 22; n <= 39; ++n) {
        // Singles come back at their printed precision of seven significant digits.
        EXPECT_EQ(back->shapes.PanelNRCShape(n), std::strtof(formatSingle(1.0f / n).c_str(), nullptr));
        EXPECT_EQ(back->shapes.WallSTCShape(n), p->shapes.WallSTCShape(n));
    }
    // The 99 put in band 21 was not saved, so the second program still has its initial zero there.
    EXPECT_EQ(back->shapes.CeilingCACShape(21), 0.0f);
    SaveDefaultSpectra(*back);
    // Precision is lost once, at the first save. Saving what was read back must not change the
    // text any further.
    EXPECT_EQ(dir.read("DEFSPEC.DAT"), text);
}

TEST_F(SpectrumFileFolder, DefaultSpectraFailuresKeepTheShapes) {
    // A marker that no line of the test file contains, so a load that stored anything in this band
    // would be noticed.
    p->shapes.MineralNRCShape(30) = 0.5f;
    std::string good;
    for (int n = 0; n < 18; ++n) good += "1,2,3,.4,.5,.6\r\n";
    // Three kinds of damage: an empty file, a last line without its sixth value (the five
    // characters cut are ,.6 and the line end), and 17 whole lines of 16 characters where 18 are
    // needed.
    for (const std::string &bad : {std::string(), good.substr(0, good.size() - 5), good.substr(0, 16 * 17)}) {
        dir.write("DEFSPEC.DAT", bad);
        Integer status = 0;
        LoadDefaultSpectra(*p, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(p->shapes.MineralNRCShape(30), 0.5f);
        // The first value in the damaged files is a readable 1. Finding zero shows that nothing is
        // stored until the whole file has been read.
        EXPECT_EQ(p->shapes.CeilingCACShape(22), 0.0f);
    }
    std::remove(dir.file("DEFSPEC.DAT").c_str());
    Integer status = 0;
    LoadDefaultSpectra(*p, status);
    EXPECT_EQ(status, -1);
    // A failed load is reported through the status alone. The save in the next test shows a box.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(SpectrumFileFolder, DefaultSpectraSaveFailureShowsItsMessageAndKeepsTheOldFile) {
    // The folder named here was never created, so the file cannot be opened for writing.
    p->design.DefaultSpectraPath = dir.file("missing/DEFSPEC.DAT");
    SaveDefaultSpectra(*p);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "The default spectrum database DEFSPEC.DAT could not be saved.");
    EXPECT_EQ(msgs.shown[0].title, "File Error");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
}

// ---- SPECDATA.DAT -------------------------------------------------------------------------

TEST_F(SpectrumFileFolder, MaskingSpectraRoundTrip) {
    dir.write("SPECDATA.DAT", specdata(21));
    Integer status = 1;
    LoadMaskingSpectra(*p, p->folder, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(p->maskingSpectra.SpecName(0), "Background");
    EXPECT_EQ(p->maskingSpectra.SpecName(20), "Spec 20");
    // The last of eighteen bands: 30 + 17 x 0.5 = 38.5.
    EXPECT_EQ(p->maskingSpectra.SpecBackground(39), 38.5f);
    EXPECT_EQ(p->maskingSpectra.SpecLevel(3)(22), 43.0f);
    // Double quotes delimit text in the file, so one inside a name cannot be written as it stands.
    // It is replaced by a single quote, and the name comes back changed.
    p->maskingSpectra.SpecName(5) = "Quote \"me\"";
    SaveMaskingSpectra(*p);
    const std::string written = dir.read("SPECDATA.DAT");
    LoadMaskingSpectra(*p, p->folder, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(p->maskingSpectra.SpecName(5), "Quote 'me'");
    SaveMaskingSpectra(*p);
    // The replacement happens once: the name read back has no double quotes left, so the second
    // save gives the same bytes.
    EXPECT_EQ(dir.read("SPECDATA.DAT"), written);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(SpectrumFileFolder, MaskingSpectraFailuresShowTheMessageAndChangeNothing) {
    dir.write("SPECDATA.DAT", specdata(21));
    Integer status = 0;
    LoadMaskingSpectra(*p, p->folder, status);
    ASSERT_EQ(status, 0);
    // A full copy of a good load, to compare with after each failure.
    const MaskingSpectra before = p->maskingSpectra;
    std::string damaged = specdata(21);
    // The first 41.5 in the text is the second level of Spec 2. The background and Spec 1 before
    // it are sound, so a load that stored as it read would already have changed something.
    damaged.replace(damaged.find("41.5"), 4, "4x.5");
    struct Case {
        // The middle case has the background and nineteen spectra, one line short of a full file.
        const char *what;
        std::string content;
    } cases[] = {{"empty", ""}, {"20 lines", specdata(20)}, {"damaged", damaged}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so exactly one box per failed load can be required.
        msgs.shown.clear();
        dir.write("SPECDATA.DAT", c.content);
        LoadMaskingSpectra(*p, p->folder, status);
        EXPECT_EQ(status, -1);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, kMaskingMessage);
        EXPECT_EQ(msgs.shown[0].title, "File Error");
        EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(p->maskingSpectra.SpecName, before.SpecName);
        EXPECT_EQ(p->maskingSpectra.SpecBackground, before.SpecBackground);
        EXPECT_EQ(p->maskingSpectra.SpecLevel, before.SpecLevel);
    }
    msgs.shown.clear();
    // A folder that does not exist fails in the same way as a damaged file, with one box.
    LoadMaskingSpectra(*p, dir.file("elsewhere"), status);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(msgs.shown.size(), 1u);
}

TEST_F(SpectrumFileFolder, MaskingSpectraSaveFailureShowsItsMessage) {
    p->folder = dir.file("missing");
    SaveMaskingSpectra(*p);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "The file SPECDATA.DAT could not be saved. The drive or directory may be in error.");
    EXPECT_EQ(msgs.shown[0].title, "File Error");
}

// ---- DNAME.DAT ----------------------------------------------------------------------------

TEST_F(SpectrumFileFolder, OwnerRecordRoundTripAndFailures) {
    // The comma inside each field shows that the quoting works: without it the eight fields would
    // be read as sixteen.
    for (int i = 1; i <= 8; ++i) p->OwnerInfo(i) = "Field, " + std::to_string(i);
    SaveOwnerData(*p, p->folder);
    const std::string written = dir.read("DNAME.DAT");
    // One line end in the whole file, so the eight fields share a single line.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
    auto back = std::make_unique<Program>();
    Integer status = 1;
    LoadOwnerData(*back, p->folder, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back->OwnerInfo, p->OwnerInfo);

    dir.write("DNAME.DAT", "\"a\",\"b\",\"c\"\r\n");
    LoadOwnerData(*back, p->folder, status);
    EXPECT_EQ(status, -1);
    // The short record begins with "a", yet the field from the earlier load is still there: a
    // record with too few fields changes nothing.
    EXPECT_EQ(back->OwnerInfo(1), "Field, 1");
    LoadOwnerData(*back, dir.file("nowhere"), status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(msgs.shown.empty());
    // This save throws where the saves of the masking and default spectra show a box, so its
    // caller has to be ready for a Fault.
    EXPECT_THROW(SaveOwnerData(*p, dir.file("nowhere")), Fault);
}

// ---- SOURCE.DAT ---------------------------------------------------------------------------

TEST_F(SpectrumFileFolder, SourceSpectraRoundTrip) {
    TestSpectra s;
    for (int i = 1; i <= 3; ++i)
        for (int n = 22; n <= 39; ++n) s(i)(n) = 90.0f - 0.3f * static_cast<float>(n) + static_cast<float>(i);
    s(4)(22) = 7;  // beyond the count: not written
    SaveSourceData(p->folder, 3, s);
    Integer count = 0, status = 1;
    TestSpectra back;
    // A marker just past the three spectra in the file. It must still be 1 after the load, neither
    // cleared nor replaced by the 7 held in s.
    back(4)(22) = 1;
    LoadSourceData(p->folder, count, back, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(count, 3);
    for (int i = 1; i <= 3; ++i)
        for (int n = 22; n <= 39; ++n) EXPECT_EQ(back(i)(n), s(i)(n));
    EXPECT_EQ(back(4)(22), 1.0f);
    const std::string written = dir.read("SOURCE.DAT");
    SaveSourceData(p->folder, count, back);
    EXPECT_EQ(dir.read("SOURCE.DAT"), written);
}

TEST_F(SpectrumFileFolder, SourceSpectraCountZeroReadsNothing) {
    dir.write("SOURCE.DAT", "0\r\n");
    // Both start away from zero, so the load has to set them even when there is no spectrum to
    // read.
    Integer count = 5, status = 1;
    TestSpectra s;
    LoadSourceData(p->folder, count, s, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 0);
}

TEST_F(SpectrumFileFolder, SourceSpectraFailuresLeaveCountAndSpectra) {
    const std::string line18 = numbers(18, 80, -1) + "\r\n";
    struct Case {
        const char *what;
        std::string content;
        // Separates a file that is absent from one that exists but is empty, since the content is
        // an empty string in both cases.
        bool missing;
    } cases[] = {
        {"missing", "", true},
        {"empty", "", false},
        {"short", "2\r\n" + line18, false},
        {"count beyond ten tests", "11\r\n" + line18, false},
        {"negative count", "-1\r\n", false},
        {"damaged", "1\r\n" + line18.substr(0, 10) + "#" + line18.substr(10), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.missing) std::remove(dir.file("SOURCE.DAT").c_str());
        else dir.write("SOURCE.DAT", c.content);
        Integer count = 4, status = 0;
        TestSpectra s;
        s(1)(22) = 55;
        LoadSourceData(p->folder, count, s, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(count, 4);
        // In the short case the first spectrum is complete and begins with 80. Still finding 55
        // shows that it was not stored before the second proved to be missing.
        EXPECT_EQ(s(1)(22), 55.0f);
        EXPECT_EQ(s(2)(30), 0.0f);
    }
    EXPECT_THROW(SaveSourceData(dir.file("nowhere"), 1, TestSpectra{}), Fault);
}

// ---- TLDATA.DAT ---------------------------------------------------------------------------

namespace {
// One overall value and then eighteen band levels per record. Record 1 is 20.1 followed by 11 to
// 28, and record 100 is 30 followed by 110 to 127.
std::string tlRecords(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += formatDouble(20 + i * 0.1) + "," + numbers(18, 10 + i, 1) + "\r\n";
    return s;
}
}  // namespace

TEST_F(SpectrumFileFolder, TLStoreReadsUpToAHundredRecords) {
    dir.write("TLDATA.DAT", tlRecords(100));
    Integer status = 1;
    LoadTLData(*p, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(p->tlFile.TLFileCount, 100);
    EXPECT_EQ(p->tlFile.TLFileOverall(100), 30.0f);
    EXPECT_EQ(p->tlFile.TLFileBand(100)(39), 127.0f);

    dir.write("TLDATA.DAT", tlRecords(101));
    LoadTLData(*p, status);
    // One record over the limit rejects the file as a whole: the first hundred are not kept, and
    // the count drops to zero.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(p->tlFile.TLFileCount, 0);
    EXPECT_EQ(p->tlFile.TLFileOverall(100), 30.0f);
}

TEST_F(SpectrumFileFolder, TLStoreStatuses) {
    Integer status = 0;
    LoadTLData(*p, status);
    // Status 1 means that there is no file, and status 2 below that the file could not be used.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(p->tlFile.TLFileCount, 0);
    const std::string two = tlRecords(2);
    // An empty file, a second record without its last two levels (the eight characters cut are
    // ,28,29 and the line end), and text where a number belongs.
    for (const std::string &bad : {std::string(), two.substr(0, two.size() - 8), std::string("x\r\n")}) {
        // A good load before each bad one gives the count a value to fall from and the records
        // known contents.
        dir.write("TLDATA.DAT", tlRecords(3));
        LoadTLData(*p, status);
        ASSERT_EQ(p->tlFile.TLFileCount, 3);
        dir.write("TLDATA.DAT", bad);
        LoadTLData(*p, status);
        EXPECT_EQ(status, 2);
        // Unlike the other loads tested here, a failure does change something: the count goes to
        // zero. It alone marks the store as empty, because the old records stay in memory behind
        // it.
        EXPECT_EQ(p->tlFile.TLFileCount, 0);
        EXPECT_EQ(p->tlFile.TLFileOverall(3), 20.3f);  // the records were not touched
    }
}

TEST_F(SpectrumFileFolder, TLRecordOnTwoLinesReadsAsOnOne) {
    std::string one = tlRecords(1);
    std::string split = one;
    // The first comma from position 20 on is the one after 16, so the first line ends there and
    // the second starts with 17. The reader must accept a line end wherever a comma could stand.
    split.replace(split.find(',', 20), 1, "\r\n");
    dir.write("TLDATA.DAT", split);
    Integer status = 1;
    LoadTLData(*p, status);
    ASSERT_EQ(status, 0);
    // Copied now, because the next load writes into the same store.
    const TLFile fromSplit = p->tlFile;
    dir.write("TLDATA.DAT", one);
    LoadTLData(*p, status);
    EXPECT_EQ(p->tlFile.TLFileBand, fromSplit.TLFileBand);
    EXPECT_EQ(p->tlFile.TLFileCount, 1);
}

TEST_F(SpectrumFileFolder, TLStoreIsRewrittenThroughTheTemporaryFile) {
    dir.write("TLDATA.DAT", tlRecords(2));
    Integer status = 1;
    LoadTLData(*p, status);
    ASSERT_EQ(status, 0);
    // The new record needs the count raised as well as its values filled in.
    p->tlFile.TLFileCount = 3;
    p->tlFile.TLFileOverall(3) = 33.3f;
    for (int n = 22; n <= 39; ++n) p->tlFile.TLFileBand(3)(n) = 1.5f * n;
    SaveTLTemp(*p);
    // Saving writes the temporary file and leaves the store alone, so the old two records are
    // still on disk until the replacement.
    EXPECT_EQ(dir.read("TLDATA.DAT"), tlRecords(2));
    ReplaceTLData(*p);
    // The replacement uses up the temporary file, so each call needs a SaveTLTemp before it.
    EXPECT_FALSE(dir.exists("TLTEMP.DAT"));
    const std::string written = dir.read("TLDATA.DAT");
    LoadTLData(*p, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(p->tlFile.TLFileCount, 3);
    EXPECT_EQ(p->tlFile.TLFileOverall(3), 33.3f);
    EXPECT_EQ(p->tlFile.TLFileBand(3)(39), 58.5f);
    SaveTLTemp(*p);
    // What was loaded from the new store is written out again as the same bytes.
    EXPECT_EQ(dir.read("TLTEMP.DAT"), written);
    // Without a temporary file the store stays as it was.
    std::remove(dir.file("TLTEMP.DAT").c_str());
    // The missing temporary file must be noticed before the store is touched, since the old
    // contents are expected to be intact after the Fault.
    EXPECT_THROW(ReplaceTLData(*p), Fault);
    EXPECT_EQ(dir.read("TLDATA.DAT"), written);
}
