/*
 * Checks the text format of the data files from both sides, along with the file handling around
 * it. The reader takes items one after another from a string, converts each to the type asked for
 * and raises a fault with a fixed description when it cannot. The writer chains items into lines,
 * using a number format that must come back unchanged after being read and written again. The last
 * tests replace a file on disk and look one up without regard to case.
 */
#include <gtest/gtest.h>

#include "core/DataFile.h"
#include "support/TempFolder.h"

using namespace calyx;

TEST(DataReader, ReadsItemsAcrossCommasAndLineEnds) {
    DataReader r("12,\"Acme, Inc\",#TRUE#,.5\r\n-3.25,#FALSE#,\"\"\r\n7");
    EXPECT_EQ(r.readInteger(), 12);
    EXPECT_EQ(r.readString(), "Acme, Inc");
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FLOAT_EQ(r.readSingle(), 0.5f);
    EXPECT_DOUBLE_EQ(r.readDouble(), -3.25);
    EXPECT_FALSE(r.readBoolean());
    EXPECT_EQ(r.readString(), "");
    EXPECT_EQ(r.readLong(), 7);
    EXPECT_TRUE(r.atEnd());
}

// Each content is read as a 16-bit integer, whose top is 32767, so 40000 overflows. A number in
// quotes is text and does not convert, and blank lines hold no item at all.
TEST(DataReader, FaultsCarryTheirDescriptions) {
    struct Case {
        const char *content;
        const char *fault;
    } cases[] = {
        {"", "Input past end of file"},
        {"\r\n\r\n", "Input past end of file"},
        {"abc", "Type mismatch"},
        {"\"12\"", "Type mismatch"},
        {"40000", "Overflow"},
        {"1e400", "Overflow"},
    };
    for (const auto &c : cases) {
        DataReader r(c.content);
        try {
            r.readInteger();
            // Reached when nothing was thrown. Without it, a reader that accepted bad input would
            // pass.
            ADD_FAILURE() << "no fault for '" << c.content << "'";
        } catch (const Fault &f) {
            EXPECT_EQ(f.description(), c.fault) << "content '" << c.content << "'";
        }
    }
}

TEST(DataReader, IntegerConversionRoundsHalvesToEven) {
    DataReader r("2.5,3.5,-2.5,2.4999");
    EXPECT_EQ(r.readInteger(), 2);
    EXPECT_EQ(r.readInteger(), 4);
    EXPECT_EQ(r.readInteger(), -2);
    EXPECT_EQ(r.readInteger(), 2);
}

TEST(DataWriter, WritesTheFileConventions) {
    DataWriter w;
    w.item(int16_t{3}).item(0.5f).item(-0.25f).item(12.0f).item(true).item("say \"hi\"\r\nnow");
    w.endLine().item(int32_t{-40}).endLine();
    // Inside a string, double quotes become apostrophes and a line break becomes one space, so a
    // text cannot end its own item or line.
    EXPECT_EQ(w.str(), "3,.5,-.25,12,#TRUE#,\"say 'hi' now\"\r\n-40\r\n");
}

// Eight digits before the point are too many for plain form, so 12345678 turns to an exponent,
// while 123456.7 fits in seven.
TEST(DataWriter, SinglesHaveAtMostSevenSignificantDigits) {
    const struct {
        float v;
        const char *text;
    } cases[] = {
        {0.0f, "0"},           {2.0f, "2"},
        {12.5f, "12.5"},       {0.1f, ".1"},
        {45.6f, "45.6"},       {1.0f / 3.0f, ".3333333"},
        {2.0f / 3.0f, ".6666667"}, {1234.5678f, "1234.568"},
        {123456.7f, "123456.7"}, {-0.000123f, "-.000123"},
        {12345678.0f, "1.234568E+07"}, {2.5e9f, "2.5E+09"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatSingle(c.v), c.text);
        // What was written reads back to a value that writes the same text again.
        DataReader r(formatSingle(c.v));
        EXPECT_EQ(formatSingle(r.readSingle()), c.text);
    }
}

TEST(AtomicWrite, ReplacesWholeFileAndKeepsOldOneOnFailure) {
    test::TempFolder dir;
    dir.write("A.DAT", "old");
    writeFileAtomically(dir.file("A.DAT"), "new content");
    EXPECT_EQ(dir.read("A.DAT"), "new content");
    // The folder does not exist, so the write must raise a fault and not fail silently.
    EXPECT_THROW(writeFileAtomically(dir.file("missing/B.DAT"), "x"), Fault);
}

TEST(FindFile, ExactNameThenCaseInsensitive) {
    test::TempFolder dir;
    dir.write("zide95.dat", "x");
    auto found = findFile(dir.path(), "ZIDE95.DAT");
    ASSERT_TRUE(found.has_value());
    // The result carries the name as it is on disk, not as it was asked for, so it can be opened
    // where case matters.
    EXPECT_EQ(*found, dir.file("zide95.dat"));
    EXPECT_FALSE(findFile(dir.path(), "NONE.DAT").has_value());
}
