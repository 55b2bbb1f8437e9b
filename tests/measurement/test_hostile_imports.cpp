// Hostile and memory-hungry import files: workbooks built to unpack into gigabytes or to make
// the reader slow, and text files of nothing but line ends. Each is read in a child process
// whose address space is held to a little more than it started with, so that running out of
// memory shows as a failed import (or a dead child) instead of taking the test run with it,
// and whose processor time is held as well, so that a flood of markup read without bound
// cannot keep running for minutes.

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EqualizeRig.h"
#include "HandMadeWorkbooks.h"
#include "MeasurementRig.h"
#include "core/Fault.h"
#include "measurement/InstrumentFiles.h"

namespace calyx {
namespace {

using test::EqualizeRig;
using test::MeasurementRig;

constexpr long long kMegabyte = 1024 * 1024;

// The processor time, in milliseconds, that reading one workbook may take here: twice what the
// benchmark (bench/bench_workbook.cpp) holds the costliest workbook to. It is the reader's own
// work, which a machine busy with other work does not make longer, the way it does the time on
// the wall; a read that goes through a flood without bound takes many times as long.
// The address sanitizer's checks make every read several times as costly; the bound grows with
// them, so that only a read without bound still runs into it.
#ifdef __SANITIZE_ADDRESS__
constexpr long long kReadProcessorBound = 8 * 4000;
#else
constexpr long long kReadProcessorBound = 4000;
#endif
// A workbook refused at its first cell, before anything around it has been read, costs
// microseconds: a second of processor time is far above that and far below a read through a
// flood. It grows with the sanitizers' cost as well.
#ifdef __SANITIZE_ADDRESS__
constexpr long long kRefusedAtOnceBound = 8 * 1000;
#else
constexpr long long kRefusedAtOnceBound = 1000;
#endif

// ---- a child process with little memory and processor time ----

long long addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// Runs body in a forked child whose address space may grow by `room` bytes at most, and gives
// back what the body returned, or a note of how the child ended otherwise. The child's
// processor time is held to a few times kReadProcessorBound (SIGXCPU ends it); the clock on the
// wall only guards against a hang, at two minutes, far above what any body takes even on a
// machine many times over-busy.
std::string inChildWithRoom(long long room, const std::function<std::string()> &body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        std::string result;
        try {
            const rlimit memory{static_cast<rlim_t>(addressSpaceInUse() + room), RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &memory);
            const rlimit processor{static_cast<rlim_t>(3 * kReadProcessorBound / 1000),
                                   static_cast<rlim_t>(3 * kReadProcessorBound / 1000 + 1)};
            setrlimit(RLIMIT_CPU, &processor);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            alarm(120);
            result = body();
        } catch (const std::exception &e) {
            result = std::string("escaped: ") + e.what();
        }
        const ssize_t written = write(pipeEnds[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) return out + "[child ran out of processor time]";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return out + "[child still running after two minutes]";
    if (WIFSIGNALED(status)) return out + "[child ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    return out;
}

// ---- workbooks made part by part ----

using test::blockRows;
using test::Flood;
using test::FloodPlace;
using test::floodedWorkbook;
using test::namespaceNest;
using test::officeSourceBlock;
using test::sheetXml;
using test::workbookOf;
using test::zipOf;

// The office test-source block (rows 31..48, columns B..K) and the B&K 2250 rows (2..11,
// columns EQ..FH of the second sheet), every cell showing shared string 0.
std::string amplifiedBlock(const std::string &hugeText) {
    return workbookOf({blockRows(31, 48, 2, 11, "s", "<v>0</v>")}, {hugeText});
}
std::string amplifiedBk2250(const std::string &hugeText) {
    return workbookOf({"", blockRows(2, 11, 147, 164, "s", "<v>0</v>")}, {hugeText});
}

// 4 M cells: 2,000 rows of 2,000 numbers, the measurement block among the first rows.
std::string fourMillionCells() {
    std::string cells;
    for (int c = 1; c <= 2000; ++c) cells += "<c><v>60</v></c>";
    std::string rows;
    rows.reserve(70u << 20);
    for (int r = 1; r <= 2000; ++r) rows += "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>";
    return workbookOf({rows});
}

std::string millionRows() {
    std::string rows = blockRows(1, 48, 1, 11, "", "<v>61</v>");
    rows.reserve(40u << 20);
    for (int r = 49; r <= 1000000; ++r) rows += "<row r=\"" + std::to_string(r) + "\"><c><v>1</v></c></row>";
    return workbookOf({rows});
}

// The office test-source block of numbers whose first cell tag (B31) carries more: attributes,
// or markup in front of it.
std::string blockWithFirstCell(const std::string &attributes, const std::string &before = "") {
    std::string rows = blockRows(31, 48, 2, 11, "", "<v>61</v>");
    const std::string first = "<c r=\"B31\"";
    rows.replace(rows.find(first), first.size(), before + first + attributes);
    return workbookOf({rows});
}

// Attributes a<from> .. a<to - 1>, each with an empty value.
std::string manyAttributes(int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += " a" + std::to_string(i) + "=\"\"";
    return s;
}

// A workbook of one worksheet whose part holds exactly these bytes.
std::string workbookOfSheetPart(const std::string &sheetPart) {
    return zipOf({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                   "2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                  {"xl/worksheets/sheet1.xml", sheetPart}});
}

// The block's worksheet with the given XML declaration in front.
std::string blockSheetDeclared(const std::string &declaration) {
    return declaration + "<worksheet><sheetData>" + blockRows(31, 48, 2, 11, "", "<v>61</v>") +
           "</sheetData></worksheet>";
}

// The same in UTF-16 (little-endian, with its byte-order mark).
std::string utf16Workbook() {
    std::string utf16 = "\xFF\xFE";
    for (char c : blockSheetDeclared("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")) utf16 += std::string{c, '\0'};
    return workbookOfSheetPart(utf16);
}

std::string deepNesting() {
    std::string open, close;
    for (int i = 0; i < 1000000; ++i) open += "<r>", close += "</r>";
    return workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" + open + close + "</is></c></row>" +
                       blockRows(31, 48, 2, 11, "", "<v>60</v>")});
}

// The processor time this process has used, in milliseconds: unlike the clock on the wall it
// does not grow when the machine is busy with other work.
long long processorMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// What a read of a workbook's tests gave ("10 tests", or the refusal), and how long it took
// when that was more than kReadProcessorBound of processor time.
std::string readOutcome(const std::function<std::vector<DownloadSpectrum>()> &read) {
    const long long start = processorMilliseconds();
    std::string outcome;
    try {
        outcome = std::to_string(memoryChecked(read).size()) + " tests";
    } catch (const Fault &e) {
        outcome = e.description();
    }
    const long long ms = processorMilliseconds() - start;
    return outcome + (ms <= kReadProcessorBound ? "" : " (took " + std::to_string(ms) + " ms of processor time)");
}

// The same for the office test-source block, or the B&K 2250 rows, of a workbook file.
std::string importOutcome(const std::string &path, bool bk2250) {
    return readOutcome([&] {
        const Workbook book = Workbook::open(path);
        return bk2250 ? readBKWorkbook(book) : readSpreadsheetBlock(book, measurementBlock(true, false));
    });
}

TEST(WorkbookReach, AnImportReadsNoFurtherThanItsBlockAndTheStringsItUses) {
    // What lies outside the block is not read: rows above it and cells beside it are parsed as
    // markup only, shared strings after the last one it shows are never parsed nor the ones
    // before looked up, and what lies below it is not even unpacked, so even broken markup
    // there does not matter. Asking for a cell out there reads it and finds the fault.
    test::TempFolder dir;
    const std::string block = blockRows(31, 48, 2, 11, "", "<v>61</v>");
    const std::string sharedBlock = blockRows(31, 48, 2, 11, "s", "<v>1</v>");
    const std::string bkRows = blockRows(2, 11, 147, 164, "", "<v>61</v>");
    struct Case {
        const char *what;
        std::string bytes;
        bool bk2250;
        int row, column;  // a cell outside the block that cannot be read
    } cases[] = {
        {"a broken cell reference below the block",
         workbookOf({block + "<row r=\"49\"><c r=\"B4x9\"><v>1</v></c></row>"}), false, 49, 2},
        {"markup below the block that is not well-formed",
         workbookOf({block + "<row r=\"49\"><c r=\"B49\"><v>1</v></x></row>"}), false, 49, 2},
        {"a broken cell reference above the block",
         workbookOf({"<row r=\"1\"><c r=\"B1x\"><v>1</v></c></row>" + block}), false, 1, 2},
        {"a cell right of the block with a broken reference",
         [&] {
             std::string row = blockRows(31, 31, 2, 11, "", "<v>61</v>");
             row.insert(row.size() - 6, "<c r=\"L3x1\"><v>7</v></c>");
             return workbookOf({row + blockRows(32, 48, 2, 11, "", "<v>61</v>")});
         }(),
         false, 31, 12},
        {"a cell right of the block showing a shared string the workbook lacks",
         [&] {
             std::string row = blockRows(31, 31, 2, 11, "", "<v>61</v>");
             row.insert(row.size() - 6, "<c r=\"L31\" t=\"s\"><v>7</v></c>");
             return workbookOf({row + blockRows(32, 48, 2, 11, "", "<v>61</v>")});
         }(),
         false, 31, 12},
        {"a shared-string table broken after the strings the block uses",
         workbookOf({sharedBlock + "<row r=\"60\"><c r=\"A60\" t=\"s\"><v>2</v></c></row>"},
                    {"label", " 61 ", "<broken"}),
         false, 60, 1},
        {"a shared string before the one the block shows, holding an element that no text holds",
         workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + sharedBlock}, {"<b>label</b>", "61"}),
         false, 1, 1},
        {"headings above the B&K 2250 rows showing shared strings the workbook lacks",
         workbookOf({"", blockRows(1, 1, 1, 164, "s", "<v>999</v>") + bkRows}), true, 1, 147},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("reach.xlsx", c.bytes);
        const Workbook book = Workbook::open(dir.file("reach.xlsx"));
        std::vector<DownloadSpectrum> tests;
        try {
            tests = c.bk2250 ? readBKWorkbook(book) : readSpreadsheetBlock(book, measurementBlock(true, false));
        } catch (const Fault &e) {
            ADD_FAILURE() << "the block is not read: " << e.description();
            continue;
        }
        ASSERT_EQ(tests.size(), 10u);
        EXPECT_EQ(tests[9](18), 61.0f);
        EXPECT_THROW(book.cell(c.bk2250 ? 2 : 1, c.row, c.column), Fault) << "the cell outside is read when asked for";
    }
}

TEST(WorkbookReach, WhatLiesAboveOrBesideTheBlockIsPassedOverAsAnXmlReaderReadsIt) {
    // Markup that looks like rows and cells of the block without being any, in comments,
    // CDATA sections, instructions and attribute values above the block or beside it, and
    // tags written in all the ways XML allows: the block is found where it is, every cell of it
    // in its place (B31 holds 20, each cell right of it one more, each row below three more).
    test::TempFolder dir;
    const auto block = [](const std::string &beforeB31, const std::string &b31Reference) {
        std::string rows;
        for (int r = 31; r <= 48; ++r) {
            rows += "<row r=\"" + std::to_string(r) + "\">" + (r == 31 ? beforeB31 : "");
            for (int c = 2; c <= 11; ++c) {
                const std::string ref = r == 31 && c == 2 ? b31Reference : test::columnLetters(c) + std::to_string(r);
                rows += "<c r=\"" + ref + "\"><v>" + std::to_string(20 + (c - 2) + 3 * (r - 31)) + "</v></c>";
            }
            rows += "</row>";
        }
        return rows;
    };
    const std::string fakeRow = "<row r=\"31\"><c r=\"B31\"><v>99</v></c></row>";
    struct Case {
        const char *what;
        std::string above, beforeB31;
        std::string b31Reference = "B31";
    } cases[] = {
        {"a comment holding a row", "<row r=\"1\"><!-- " + fakeRow + " --></row>", ""},
        {"a comment of dashes and brackets", "<row r=\"1\"><!-- -> ]]> -> <row> - --></row>", ""},
        {"a CDATA section holding the end of a row and another",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[</c></row>" + fakeRow + "]]></t></is></c></row>",
         ""},
        {"an instruction holding a row", "<row r=\"1\"><?note " + fakeRow + " ?></row>", ""},
        {"attribute values holding the ends of tags",
         "<row r=\"1\" note=\"/>\" other='\"&lt;/row>\"'><c r=\"A1\" x=\"&gt;/>\"><v>1</v></c></row>", ""},
        {"rows and cells that close themselves", "<row r=\"1\"/><row r=\"2\" spans=\"1:3\"/>", "<c r=\"A31\"/>"},
        {"blanks in tags", "<row r=\"1\" ><c\tr=\"A1\"\n><v >5</v ></c ></row\r\n>", "<c r = 'A31' ><v>5</v></c >"},
        {"a cell left of the block with a row inside its text",
         "", "<c r=\"A31\" t=\"inlineStr\"><is><t>&lt;row r=\"31\"&gt;</t></is></c>"},
        {"the block's first reference written with a character reference", "", "", "&#66;31"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("hidden.xlsx", workbookOf({c.above + block(c.beforeB31, c.b31Reference)}));
        std::vector<DownloadSpectrum> tests;
        try {
            tests = readSpreadsheetBlock(Workbook::open(dir.file("hidden.xlsx")), measurementBlock(true, false));
        } catch (const Fault &e) {
            ADD_FAILURE() << "the block is not read: " << e.description();
            continue;
        }
        ASSERT_EQ(tests.size(), 10u);
        EXPECT_EQ(tests[0](1), 20.0f);
        EXPECT_EQ(tests[9](1), 29.0f);
        EXPECT_EQ(tests[0](18), 71.0f);
        EXPECT_EQ(tests[9](18), 80.0f);
    }
}

TEST(WorkbookReach, MarkupThatIsNotWellFormedIsRefusedWhereverTheReaderParsesIt) {
    // Wherever the reader parses on its way to the block and the strings it shows, markup
    // that is not well-formed XML (with namespaces) makes the workbook unreadable: the block is
    // never read in part, nor read as a reader that only looks for its tags would guess it.
    const std::string block = officeSourceBlock();
    const std::string above = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    const std::string aboveEnd = "</t></is></c></row>";
    const std::string sheetList = "<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets>";
    const std::string relationship =
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    const auto withSheetParts = [&](const std::string &book, const std::string &rels) {
        return zipOf({{"xl/workbook.xml", book},
                      {"xl/_rels/workbook.xml.rels", rels},
                      {"xl/worksheets/sheet1.xml", sheetXml(block)}});
    };
    const auto firstCellAs = [&](const std::string &tag) {
        std::string rows = block;
        rows.replace(rows.find("<c r=\"B31\">"), std::string("<c r=\"B31\">").size(), tag);
        return workbookOf({rows});
    };
    const std::string whole = sheetXml(block);
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"an end of the sheet's data among the block's rows",
         workbookOf({blockRows(31, 39, 2, 11, "", "<v>61</v>") + "</sheetData>" +
                     blockRows(40, 48, 2, 11, "", "<v>61</v>")})},
        {"an end tag of another element above the block",
         workbookOf({"<row r=\"1\"><c r=\"A1\"><v>1</v></x></row>" + block})},
        {"a row above the block that never ends", workbookOf({"<row r=\"1\"><c r=\"A1\"><v>1</v></c>" + block})},
        {"a comment above the block holding two dashes", workbookOf({"<row r=\"1\"><!-- a -- b --></row>" + block})},
        {"an attribute value above the block holding a <", workbookOf({"<row r=\"1\" note=\"a<b\"/>" + block})},
        {"an attribute given twice on a cell of the block", firstCellAs("<c r=\"B31\" r=\"B31\">")},
        {"a prefix above the block that nothing declares", workbookOf({"<x:row r=\"1\"/>" + block})},
        {"an entity above the block that nothing declares", workbookOf({above + "&nbsp;" + aboveEnd + block})},
        {"a character reference above the block to no character", workbookOf({above + "&#0;" + aboveEnd + block})},
        {"a control character in a text above the block", workbookOf({above + "\x01" + aboveEnd + block})},
        {"a document type that declares the value of the block's first cell",
         workbookOfSheetPart("<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY v \"61\">]><worksheet><sheetData>" +
                             std::string(block).replace(block.find("<v>61</v>"), 9, "<v>&v;</v>") +
                             "</sheetData></worksheet>")},
        {"a worksheet that ends inside the block", workbookOfSheetPart(whole.substr(0, whole.find("<row r=\"40\"") + 20))},
        {"a shared string before the one the block shows that is not well-formed",
         workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + blockRows(31, 48, 2, 11, "s", "<v>1</v>")},
                    {"<b>label</i>", "61"})},
        {"a sheet list whose end is not well-formed", withSheetParts(sheetList + "<x></workbook>", "<Relationships>" +
                                                                     relationship + "</Relationships>")},
        {"relationships of two roots",
         withSheetParts(sheetList + "</workbook>", "<Relationships>" + relationship + "</Relationships><Relationships/>")},
    };
    test::TempFolder dir;
    for (const auto &c : cases) {
        dir.write("broken.xlsx", c.bytes);
        EXPECT_EQ(importOutcome(dir.file("broken.xlsx"), false), "The file is not a workbook that can be read")
            << c.what;
    }
}

TEST(HostileWorkbooks, ImportBlocksAreReadOrRefusedInBoundedTimeAndAHundredMegabytes) {
    test::TempFolder dir;
    const std::string hugeText(24'000'000, 'x');
    // Blanks around a number read as the number. The longest text a cell can hold, 32,767
    // characters, is read; a character more is none that a workbook can hold.
    const std::string longestNumber = std::string(32767 - 2, ' ') + "65";
    const std::string tooLongNumber = " " + longestNumber;
    const std::string tooLarge = "The workbook is too large to be read";
    const std::string unreadable = "The file is not a workbook that can be read";
    struct Case {
        const char *what;
        std::string bytes;
        bool bk2250;
        std::string want;
    } cases[] = {
        {"one 24 MB shared string in every cell of the block", amplifiedBlock(hugeText), false,
         "The workbook is too large to be read"},
        {"the same on the second sheet, for the B&K 2250 import", amplifiedBk2250(hugeText), true,
         "The workbook is too large to be read"},
        {"the longest cell text, a shared number, in every cell of the block", amplifiedBlock(longestNumber), false,
         "10 tests"},
        {"a shared number a character longer", amplifiedBlock(tooLongNumber), false, tooLarge},
        {"a 900 KB shared number", amplifiedBlock(std::string(900'000, ' ') + "65"), false, tooLarge},
        {"100,000 attributes on one cell tag", blockWithFirstCell(manyAttributes(0, 100'000)), false, tooLarge},
        {"a 200 KB cell tag", blockWithFirstCell(" x=\"" + std::string(200'000, 'x') + "\""), false, tooLarge},
        {"5,000 attributes in a cell tag of 50 KB", blockWithFirstCell(manyAttributes(0, 5'000)), false, tooLarge},
        {"64 attributes on a cell tag", blockWithFirstCell(manyAttributes(1, 64)), false, "10 tests"},
        {"65 attributes on a cell tag", blockWithFirstCell(manyAttributes(1, 65)), false, tooLarge},
        {"a quote in a comment before 5,000 attributes",
         blockWithFirstCell(manyAttributes(0, 5'000), "<!-- \" > -->"), false, tooLarge},
        {"a quote and a tag in a CDATA section before 5,000 attributes",
         blockWithFirstCell(manyAttributes(0, 5'000), "<c r=\"A31\" t=\"inlineStr\"><is><t><![CDATA[\" <x>]]></t></is></c>"),
         false, tooLarge},
        {"twenty cell tags of 5,000 attributes",
         [] {
             std::string rows = blockRows(31, 48, 2, 11, "", "<v>61</v>");
             for (int i = 0; i < 20; ++i)
                 rows.insert(0, "<row r=\"" + std::to_string(i + 1) + "\"><c" + manyAttributes(0, 5'000) +
                                    "><v>1</v></c></row>");
             return workbookOf({rows});
         }(),
         false, tooLarge},
        {"a document type declaration",
         blockWithFirstCell("", "<!DOCTYPE c [<!ENTITY e \"x\">]>"), false, unreadable},
        {"a worksheet in UTF-16", utf16Workbook(), false, unreadable},
        {"a worksheet declared in UTF-7",
         workbookOfSheetPart(blockSheetDeclared("<?xml version=\"1.0\" encoding=\"UTF-7\"?>")), false, unreadable},
        {"a worksheet declared in utf-8 after a byte-order mark",
         workbookOfSheetPart("\xEF\xBB\xBF" + blockSheetDeclared("<?xml version='1.0' encoding='utf-8'?>")), false,
         "10 tests"},
        {"a worksheet without a declaration", workbookOfSheetPart(blockSheetDeclared("")), false, "10 tests"},
        {"4 M cells", fourMillionCells(), false, "10 tests"},
        {"a million rows", millionRows(), false, "10 tests"},
        {"elements nested a million deep", deepNesting(), false, "The workbook is too large to be read"},
    };
    for (const auto &c : cases) {
        const std::string path = dir.file("hostile.xlsx");
        dir.write("hostile.xlsx", c.bytes);
        EXPECT_LT(c.bytes.size(), 8u * kMegabyte) << c.what << ": the file itself is small";
        EXPECT_EQ(inChildWithRoom(100 * kMegabyte, [&] { return importOutcome(path, c.bk2250); }), c.want)
            << c.what << " (" << c.bytes.size() / 1024 << " KB)";
    }
}

TEST(HostileWorkbooks, AnAmplifiedWorkbookLeavesEachWindowAndTheDesignAsTheyWere) {
    // The window's own failure message with the reader's description, and nothing changed.
    MeasurementRig rig(MeasurementMode::OfficeSource);
    const std::string hugeText(24'000'000, 'x');
    rig.folder.write("block.xlsx", amplifiedBlock(hugeText));
    rig.folder.write("bk.xlsx", amplifiedBk2250(hugeText));
    TuneAvgModel &m = rig.open();
    rig.ui.messages.shown.clear();
    m.grid.Test1(1) = "44";
    rig.program.design.DesignTitle = "Kept project";
    const Integer testsBefore = m.grid.TestCount;
    rig.ui.files.paths = {rig.folder.file("block.xlsx"), rig.folder.file("bk.xlsx")};
    const std::string outcome = inChildWithRoom(100 * kMegabyte, [&] {
        m.CmdDownload1_Click();
        m.CmdDownload4_Click();
        std::string seen;
        for (const auto &box : rig.ui.messages.shown) seen += box.title + ": " + box.text + "\n";
        return seen + "cell " + m.grid.Test1(1) + ", tests " + std::to_string(m.grid.TestCount) + ", project " +
               rig.program.design.DesignTitle + ", note '" + m.grid.LabNote + "'";
    });
    EXPECT_EQ(outcome, "File Error: The workbook is too large to be read occurred in Excel file download module.\n"
                       "File Error: The workbook is too large to be read occurred in BK download module.\n"
                       "File Error: File " + rig.folder.file("bk.xlsx") + " could not be recovered\n"
                       "cell 44, tests " + std::to_string(testsBefore) + ", project Kept project, note ''");

    EqualizeRig eq(1);
    eq.folder.write("block.xlsx", workbookOf({blockRows(9, 26, 2, 11, "s", "<v>0</v>")}, {hugeText}));
    EqualizeModel &e = eq.open();
    eq.ui.messages.shown.clear();
    eq.ui.files.paths = {eq.folder.file("block.xlsx")};
    EXPECT_EQ(inChildWithRoom(100 * kMegabyte, [&] {
                  e.CmdDownload1_Click();
                  return eq.ui.messages.shown.empty() ? std::string("no message") : eq.ui.messages.shown.back().text;
              }),
              "The workbook is too large to be read occurred in Excel download module.");
}

TEST(HostileWorkbooks, MarkupNoWorkbookHoldsIsRefusedInTheImportsOwnWords) {
    MeasurementRig rig(MeasurementMode::OfficeSource);
    rig.folder.write("attributes.xlsx", blockWithFirstCell(manyAttributes(0, 100'000)));
    TuneAvgModel &m = rig.open();
    rig.ui.messages.shown.clear();
    m.grid.Test1(1) = "44";
    rig.ui.files.paths = {rig.folder.file("attributes.xlsx")};
    const long long start = processorMilliseconds();
    m.CmdDownload1_Click();
    EXPECT_LE(processorMilliseconds() - start, kRefusedAtOnceBound);
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].title + ": " + rig.ui.messages.shown[0].text,
              "File Error: The workbook is too large to be read occurred in Excel file download module.");
    EXPECT_EQ(m.grid.Test1(1), "44");
}

// ---- floods of markup ----

// `unit` `times` over, built by doubling what is there.
std::string repeated(const std::string &unit, std::size_t times) {
    std::string s;
    s.reserve(unit.size() * times);
    s += unit;
    for (std::size_t have = 1; have < times; have *= 2) s.append(s, 0, std::min(have, times - have) * unit.size());
    return s;
}

// A workbook of the block whose sheet list holds `nest` among its sheets.
std::string nestAmongTheSheets(const std::string &nest) {
    return zipOf({{"xl/workbook.xml", "<workbook><sheets>" + nest + "<sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/>"
                                      "</sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                   "2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                  {"xl/worksheets/sheet1.xml", sheetXml(officeSourceBlock())}});
}

// A workbook of the block, each cell showing shared string 1; string 0 holds `nest`.
std::string nestInASkippedString(const std::string &nest) {
    return zipOf({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>"},
                  {"xl/worksheets/sheet1.xml", sheetXml(blockRows(31, 48, 2, 11, "s", "<v>1</v>"))},
                  {"xl/sharedStrings.xml", "<sst><si>" + nest + "</si><si><t>61</t></si></sst>"}});
}

// The block's worksheet with every element of it named by a prefix that nothing declares.
std::string undeclaredPrefixes() {
    std::string rows = officeSourceBlock();
    for (const char *name : {"row", "c", "v"}) {
        const std::string open = std::string("<") + name, close = std::string("</") + name + ">";
        for (auto at = rows.find(open + " "); at != std::string::npos; at = rows.find(open + " ", at + 1))
            rows.insert(at + 1, "x:");
        for (auto at = rows.find(open + ">"); at != std::string::npos; at = rows.find(open + ">", at + 1))
            rows.insert(at + 1, "x:");
        for (auto at = rows.find(close); at != std::string::npos; at = rows.find(close, at + 1)) rows.insert(at + 2, "x:");
    }
    return workbookOfSheetPart("<x:worksheet><x:sheetData>" + rows + "</x:sheetData></x:worksheet>");
}

struct FloodCase {
    const char *what;
    std::string bytes;
    std::string want;
};

// Reads each case's block in a child held to its memory and processor time, and says how long
// a read took when that was beyond kReadProcessorBound.
void expectReadInBoundedTime(const std::vector<FloodCase> &cases) {
    test::TempFolder dir;
    for (const auto &c : cases) {
        const std::string path = dir.file("flood.xlsx");
        dir.write("flood.xlsx", c.bytes);
        EXPECT_LT(c.bytes.size(), 8u * kMegabyte) << c.what << ": the file itself is small";
        EXPECT_EQ(inChildWithRoom(100 * kMegabyte, [&] { return importOutcome(path, false); }), c.want)
            << c.what << " (" << c.bytes.size() / 1024 << " KB)";
    }
}

TEST(HostileWorkbooks, NamespaceDeclarationsAroundAFloodOfElementsAreReadThroughInBoundedTime) {
    // Namespaces declared by the thousand around a flood of elements, wherever they stand, are
    // read through in bounded time. A prefix that nothing declares stands for no namespace:
    // such a worksheet is refused in bounded time as well.
    constexpr std::size_t kUnderTheBound = 12u << 20;
    const std::string nest = namespaceNest(kUnderTheBound);
    expectReadInBoundedTime({
        {"a prefix on every element that nothing declares", undeclaredPrefixes(),
         "The file is not a workbook that can be read"},
        {"a namespace nest in the worksheet", floodedWorkbook(Flood::NamespaceNest, kUnderTheBound), "10 tests"},
        {"a namespace nest among the workbook's sheets", nestAmongTheSheets(nest), "10 tests"},
        {"a namespace nest in a shared string the block does not show", nestInASkippedString(nest), "10 tests"},
    });
}

TEST(HostileWorkbooks, FloodsAboveTheBlockArePassedOverAndFloodsInItRefused) {
    // Floods of markup above the block, or a long text that no cell of it shows, each more
    // than an import may take in, are passed over as a genuine workbook's long log would be;
    // in the block, where the import takes them in, floods are refused once it has taken in
    // what no instrument workbook needs. Attributes of a long namespace cost the parser far
    // more than their bytes: they are refused wherever they stand. A workbook logged far below
    // its block reads: those rows are never unpacked.
    constexpr std::size_t kFlood = 24u << 20, kInTheBlock = 20u << 20;
    const std::string tooLarge = "The workbook is too large to be read";
    const std::string ampersands = repeated("&amp;", 5'000'000);
    const std::string showingString0 = "<c r=\"B31\" t=\"s\"><v>0</v></c>";
    std::string blockShowing = officeSourceBlock();
    blockShowing.replace(blockShowing.find("<c r=\"B31\">"), std::string("<c r=\"B31\"><v>61</v></c>").size(),
                         showingString0);
    expectReadInBoundedTime({
        {"24 MB of cell tags of 64 attributes above the block", floodedWorkbook(Flood::Attributes, kFlood), "10 tests"},
        {"24 MB of empty text cells above the block", floodedWorkbook(Flood::EmptyTexts, kFlood), "10 tests"},
        {"the same cell a million times above the block",
         floodedWorkbook(Flood::RepeatedCell, 1'100'000 * 22), "10 tests"},
        {"a namespace nest around 24 MB of empty elements above the block",
         floodedWorkbook(Flood::NamespaceNest, kFlood), "10 tests"},
        {"a 25 MB text of &amp; shown in A1, above the block",
         workbookOf({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + officeSourceBlock()}, {ampersands}),
         "10 tests"},
        {"cell tags of 63 attributes of a namespace of 60,000 bytes above the block",
         floodedWorkbook(Flood::QualifiedAttributes, kFlood), tooLarge},
        {"20 MB of cell tags of 64 attributes in the block",
         floodedWorkbook(Flood::Attributes, kInTheBlock, FloodPlace::InTheBlock), tooLarge},
        {"20 MB of empty text cells in the block",
         floodedWorkbook(Flood::EmptyTexts, kInTheBlock, FloodPlace::InTheBlock), tooLarge},
        {"the same cell a million times in the block",
         floodedWorkbook(Flood::RepeatedCell, 1'000'000 * 22, FloodPlace::InTheBlock), tooLarge},
        {"a 25 MB text of &amp; shown in the block", workbookOf({blockShowing}, {ampersands}), tooLarge},
        {"24 MB of relationship ids", floodedWorkbook(Flood::RelationshipIds, kFlood), tooLarge},
        {"a workbook logged for 100,000 rows below its block", test::excelStyleWorkbook(100'000), "10 tests"},
    });
}

TEST(HostileWorkbooks, AWorkbooksReadsAreBoundedAllTogetherNotPartByPart) {
    // What an import takes in (its sheet list, their relationships, the shared strings its
    // block shows, its block) and all it unpacks (taken in or passed over) are each bounded for
    // the whole workbook: parts that each stay within a bound are refused when together they
    // go beyond it.
    const std::string nest = namespaceNest(11u << 20);  // elements the import takes in
    const std::string blanks(50u << 20, ' ');           // text it passes over
    const std::string sheets = "<sheet name=\"S1\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>";
    const std::string rels = "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                             "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // The block shows shared string 1 in B31; string 0 comes before it.
    std::string block = officeSourceBlock();
    block.replace(block.find("<c r=\"B31\">"), std::string("<c r=\"B31\"><v>61</v></c>").size(),
                  "<c r=\"B31\" t=\"s\"><v>1</v></c>");
    // Each part plain, and with 11 MB of elements (the sheet list, the relationships) or 50 MB of
    // blanks (the worksheet above the block, the shared strings before the one it shows).
    const std::string parts[4][2] = {
        {"<workbook><sheets>" + sheets, "<workbook><sheets>" + nest + sheets},
        {rels + "</Relationships>", rels + nest + "</Relationships>"},
        {sheetXml(block), sheetXml(blanks + block)},
        {"<sst><si><t>label</t></si><si><t>61</t></si></sst>",
         "<sst><si><t>label</t></si>" + blanks + "<si><t>61</t></si></sst>"},
    };
    const std::string nestedString = "<sst><si><t>label</t></si><si>" + nest + "<t>61</t></si></sst>";
    const auto workbook = [&](bool list1, bool rels1, bool string1, bool aboveBlock, bool beforeString) {
        return test::zipOfViews({
            {"xl/workbook.xml", parts[0][list1]},
            {"xl/_rels/workbook.xml.rels", parts[1][rels1]},
            {"xl/worksheets/sheet1.xml", parts[2][aboveBlock]},
            {"xl/sharedStrings.xml", string1 ? nestedString : parts[3][beforeString]}});
    };
    const std::string tooLarge = "The workbook is too large to be read";
    expectReadInBoundedTime({
        {"none of them", workbook(false, false, false, false, false), "10 tests"},
        {"11 MB of elements in the sheet list", workbook(true, false, false, false, false), "10 tests"},
        {"11 MB of elements in the relationships", workbook(false, true, false, false, false), "10 tests"},
        {"11 MB of elements in the string shown", workbook(false, false, true, false, false), "10 tests"},
        {"11 MB of elements in the sheet list and in the relationships", workbook(true, true, false, false, false),
         tooLarge},
        {"11 MB of elements in each of the three", workbook(true, true, true, false, false), tooLarge},
        {"50 MB of blanks above the block", workbook(false, false, false, true, false), "10 tests"},
        {"50 MB of blanks before the string shown", workbook(false, false, false, false, true), "10 tests"},
        {"50 MB of blanks above the block and before the string shown", workbook(false, false, false, true, true),
         tooLarge},
    });
}

TEST(HostileWorkbooks, NamesWithoutEndAreRefusedBeforeTheyTakeMuchMemory) {
    // The parser keeps each distinct element name, attribute name and namespace prefix of a
    // part for as long as it parses it: a million of them above the block would take it some
    // hundred megabytes. The workbook is refused once they take more than any workbook's do,
    // having taken a few megabytes.
    const auto distinct = [](const char *before, const char *after) {
        std::string row = "<row r=\"1\">";
        char number[12];
        for (int i = 0; i < 1'000'000; ++i) {
            const int n = std::snprintf(number, sizeof number, "%d", i);
            row.append(before).append(number, static_cast<std::size_t>(n)).append(after);
        }
        return workbookOf({row + "</row>" + officeSourceBlock()});
    };
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"a million element names", distinct("<e", "/>")},
        {"a million attribute names", distinct("<c a", "=\"\"/>")},
        {"a million namespace prefixes", distinct("<c xmlns:p", "=\"urn:x\"/>")},
    };
    // The most the child has had in use, in megabytes: when it has just been forked, what it
    // has in use.
    const auto peakMegabytes = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        return static_cast<long long>(use.ru_maxrss) / 1024;
    };
    test::TempFolder dir;
    for (const auto &c : cases) {
        dir.write("names.xlsx", c.bytes);
        const std::string outcome = inChildWithRoom(200 * kMegabyte, [&] {
            const long long before = peakMegabytes();
            const std::string read = importOutcome(dir.file("names.xlsx"), false);
            const long long grown = peakMegabytes() - before;
            return read + (grown <= 32 ? "" : " (its memory grew by " + std::to_string(grown) + " MB)");
        });
        EXPECT_EQ(outcome, "The workbook is too large to be read") << c.what;
    }
}

TEST(HostileWorkbooks, ACellGivenAgainAndAgainIsKeptOnce) {
    // Some 400,000 empty texts, all in A1: the workbook keeps one cell, not every text it read.
    test::TempFolder dir;
    dir.write("again.xlsx", floodedWorkbook(Flood::EmptyTexts, 12u << 20));
    const auto heapInUse = [] {
        const auto m = mallinfo2();
        return static_cast<long long>(m.uordblks + m.hblkhd);  // in the heap and in blocks of their own
    };
    const long long before = heapInUse();
    const Workbook book = Workbook::open(dir.file("again.xlsx"));
    EXPECT_EQ(readSpreadsheetBlock(book, measurementBlock(true, false)).size(), 10u);
    EXPECT_EQ(book.cell(1, 1, 1).kind, WorkbookCell::Kind::Text);
    EXPECT_LT(heapInUse() - before, 2 * kMegabyte);
}

// ---- text files of nothing but line ends ----

TEST(MemoryHungryImports, AFileOfLineEndsThatRunsOutOfMemoryFailsLikeAnUnreadableFile) {
    // 8 M empty lines need some 256 MB: with 64 MB of room the split runs out of memory, and
    // each window says the file could not be read and keeps what it showed.
    const std::string lineEnds(8 * kMegabyte, '\n');
    MeasurementRig rig(MeasurementMode::OfficeReceived);
    rig.folder.write("ends.ivi", lineEnds);
    TuneAvgModel &m = rig.open();
    rig.ui.messages.shown.clear();
    m.grid.Test1(1) = "44";
    rig.ui.files.paths = {rig.folder.file("ends.ivi")};
    EXPECT_EQ(inChildWithRoom(64 * kMegabyte, [&] {
                  m.CmdDownload2_Click();
                  const auto &shown = rig.ui.messages.shown;
                  return (shown.empty() ? std::string("no message") : shown.back().text) + " / cell " + m.grid.Test1(1);
              }),
              "File " + rig.folder.file("ends.ivi") + " could not be recovered. / cell 44");

    EqualizeRig eq(1);
    eq.folder.write("ends.ivi", lineEnds);
    eq.folder.write("ends.eq", lineEnds);
    EqualizeModel &e = eq.open();
    eq.ui.messages.shown.clear();
    eq.ui.files.paths = {eq.folder.file("ends.ivi")};
    EXPECT_EQ(inChildWithRoom(64 * kMegabyte, [&] {
                  e.CmdDownload2_Click();
                  e.RetrievePending = true;
                  eq.program.design.EQFileName = eq.folder.file("ends.eq");
                  const float gainBefore = eq.state.LevelAdjust;
                  e.CmdOpenFile_Click();
                  std::string seen;
                  for (const auto &box : eq.ui.messages.shown) seen += box.text + "\n";
                  return seen + (eq.state.LevelAdjust == gainBefore ? "setting kept" : "setting changed");
              }),
              "File " + eq.folder.file("ends.ivi") + " could not be recovered.\n"
              "Out of memoryoccurred in retrieving the equalization file.\nsetting kept");
}

}  // namespace
}  // namespace calyx
