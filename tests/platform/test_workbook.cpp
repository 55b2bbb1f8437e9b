// The workbook writer: sheets, cells, bold and widths as the file holds them, the failures
// that leave no workbook behind, and the names under which exports are kept.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <latch>
#include <limits>
#include <csignal>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Workbook.h"
#include "support/ChildProcess.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "support/qt_Xlsx.h"

namespace calyx {
namespace {

TEST(Workbook, WritesSheetsCellsAndBold) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("book.xlsx").toStdString();
    WorkbookWriter book;
    const int first = book.addSheet("Sound Attenuation Spectrum");
    const int second = book.addSheet("Second");
    book.setText(first, 1, 1, "Freq", true);
    book.setText(first, 1, 2, " 1", true);
    book.setNumber(first, 2, 1, 160, true);
    book.setNumber(first, 2, 2, 31.2);
    book.setText(second, 3, 28, "Gr\xC3\xBC\xC3\x9F" "e & <tags>");
    book.setColumnWidth(first, 1, 12);
    std::string error;
    ASSERT_TRUE(book.save(path, error)) << error;

    const auto sheets = test::readXlsx(path);
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 2u);
    const test::ReadBackSheet &s = (*sheets)[0];
    EXPECT_EQ(s.name, "Sound Attenuation Spectrum");
    EXPECT_EQ((*sheets)[1].name, "Second");
    ASSERT_TRUE(s.at(1, 1) && s.at(1, 2) && s.at(2, 1) && s.at(2, 2));
    EXPECT_EQ(s.at(1, 1)->text, "Freq");
    EXPECT_TRUE(s.at(1, 1)->bold);
    EXPECT_EQ(s.at(1, 2)->text, " 1");
    EXPECT_FALSE(s.at(2, 1)->isText);
    EXPECT_EQ(s.at(2, 1)->number, 160);
    EXPECT_TRUE(s.at(2, 1)->bold);
    EXPECT_DOUBLE_EQ(s.at(2, 2)->number, 31.2);
    EXPECT_FALSE(s.at(2, 2)->bold);
    ASSERT_TRUE((*sheets)[1].at(3, 28));
    EXPECT_EQ((*sheets)[1].at(3, 28)->text, "Gr\xC3\xBC\xC3\x9F" "e & <tags>");
}

TEST(Workbook, RefusesWhatTheFormatCannotHold) {
    QTemporaryDir dir;
    struct Case {
        const char *name;
        std::string sheet;
        double value;
        std::string folder;
    };
    const std::string ok = dir.path().toStdString();
    const Case cases[] = {
        {"sheet name with a bracket", "Spectrum [1]", 1.0, ok},
        {"sheet name of 32 characters", std::string(32, 'x'), 1.0, ok},
        {"a value that is not a number", "Sheet", std::numeric_limits<double>::quiet_NaN(), ok},
        {"an infinite value", "Sheet", std::numeric_limits<double>::infinity(), ok},
        {"a folder that does not exist", "Sheet", 1.0, ok + "/missing/deeper"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.folder + "/bad.xlsx";
        WorkbookWriter book;
        const int s = book.addSheet(c.sheet);
        book.setNumber(s, 1, 1, c.value);
        std::string error;
        EXPECT_FALSE(book.save(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    }
}

// A book of one sheet with one number in A1.
WorkbookWriter bookHolding(double value) {
    WorkbookWriter book;
    book.setNumber(book.addSheet("Sheet"), 1, 1, value);
    return book;
}

double firstCellOf(const std::string &path) {
    const auto sheets = test::readXlsx(path);
    return sheets && (*sheets)[0].at(1, 1) ? (*sheets)[0].at(1, 1)->number : -1.0;
}

// Every name in a folder, hidden ones included, sorted.
std::vector<std::string> namesIn(const std::string &folder) {
    std::vector<std::string> names;
    for (const QString &name :
         QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

// An export's name says what it holds and when; a name that anything already holds (a
// workbook, a folder, a link that leads nowhere) gets the next counter and is left as it was,
// so no export overwrites another and none is written through a link.
TEST(Workbook, ExportsAreKeptUnderNewNames) {
    test::TempFolder dir;
    test::TempFolder elsewhere;
    const std::string folder = dir.path();
    test::FakeClock clock;
    clock.date = {2026, 12, 7};
    clock.now = 9 * 3600 + 5 * 60 + 3.75;
    const std::string exports = folder + "/Exports/";
    const std::string stem = exports + "Sound attenuation spectra 20261207-090503";
    std::string error;
    std::vector<std::string> kept;
    for (int i = 0; i < 2; ++i) kept.push_back(bookHolding(i + 1).saveAsExport(folder, "Sound attenuation spectra", &clock, error));
    EXPECT_EQ(kept, (std::vector<std::string>{stem + ".xlsx", stem + " (2).xlsx"})) << error;
    EXPECT_EQ(firstCellOf(kept[0]), 1);
    EXPECT_EQ(firstCellOf(kept[1]), 2);

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(stem + " (3).xlsx")));
    const std::string outside = elsewhere.file("target.xlsx");
    ASSERT_EQ(::symlink(outside.c_str(), (stem + " (4).xlsx").c_str()), 0);
    EXPECT_EQ(bookHolding(5).saveAsExport(folder, "Sound attenuation spectra", &clock, error), stem + " (5).xlsx") << error;
    EXPECT_EQ(firstCellOf(stem + " (5).xlsx"), 5);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(outside))) << "the link was followed";
    EXPECT_TRUE(QFileInfo(QString::fromStdString(stem + " (3).xlsx")).isDir());
    EXPECT_EQ(firstCellOf(kept[0]), 1) << "an earlier export was overwritten";

    EXPECT_EQ(bookHolding(1).saveAsExport(folder, "Measured masking spectra", &clock, error),
              exports + "Measured masking spectra 20261207-090503.xlsx");
    // Without a clock the system's time names it.
    const std::string now = bookHolding(1).saveAsExport(folder, "Now", nullptr, error);
    EXPECT_EQ(QFileInfo(QString::fromStdString(now)).fileName().size(), QString("Now yyyyMMdd-hhmmss.xlsx").size());
    EXPECT_EQ(namesIn(exports).size(), 7u) << "nothing but the exports, the folder and the link";

    // A file where the folder should be: no workbook at all.
    test::TempFolder blocked;
    blocked.write("Exports", "a file");
    EXPECT_EQ(bookHolding(1).saveAsExport(blocked.path(), "Sound attenuation spectra", &clock, error), "");
    EXPECT_EQ(error, "Path not found");
    EXPECT_EQ(namesIn(blocked.path()), std::vector<std::string>{"Exports"});
}

// Programs exporting in the same second each keep their own workbook: every name is claimed
// by one of them alone, however close together they run.
TEST(Workbook, ExportsMadeAtOnceGetANameEach) {
    test::TempFolder dir;
    test::FakeClock clock;
    constexpr int kAtOnce = 8;
    std::vector<std::string> paths(kAtOnce), errors(kAtOnce);
    std::latch start(kAtOnce);
    {
        std::vector<std::jthread> exporters;
        for (int i = 0; i < kAtOnce; ++i)
            exporters.emplace_back([&, i] {
                const WorkbookWriter book = bookHolding(100 + i);
                start.arrive_and_wait();
                paths[i] = book.saveAsExport(dir.path(), "Sound attenuation spectra", &clock, errors[i]);
            });
    }
    std::set<std::string> distinct;
    for (int i = 0; i < kAtOnce; ++i) {
        EXPECT_NE(paths[i], "") << errors[i];
        distinct.insert(paths[i]);
        EXPECT_EQ(firstCellOf(paths[i]), 100 + i) << paths[i] << " holds another export's workbook";
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kAtOnce));
    EXPECT_EQ(namesIn(dir.file("Exports")).size(), static_cast<std::size_t>(kAtOnce)) << "a temporary was left";
}

// Exports a workbook in a child process that is killed (SIGSYS) at the first of calls; gives
// how the child ended.
int exportKilledAt(const std::vector<long> &calls, const std::string &folder, test::FakeClock &clock) {
    return test::inChildProcess([&] {
        if (!test::killAtSystemCalls(calls)) return test::kNotOnThisMachine;
        std::string error;
        bookHolding(1).saveAsExport(folder, "Sound attenuation spectra", &clock, error);
        return 0;
    });
}

constexpr int kTwoHours = 2 * 3600;

// An export killed as its whole workbook is given its name leaves no name taken: no empty
// workbook under an export's name, and the next export of that second takes the first name.
TEST(Workbook, AnExportKilledAsItTakesItsNameLeavesNoEmptyWorkbook) {
    test::TempFolder dir;
    test::FakeClock clock;
    clock.date = {2026, 12, 7};
    clock.now = 9 * 3600 + 5 * 60 + 3;
    const std::string exports = dir.file("Exports");
    const int result = exportKilledAt(test::namingSystemCalls(), dir.path(), clock);
    if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the kernel here cannot kill at a system call";
    ASSERT_EQ(result, 128 + SIGSYS) << "the export was not killed as it took its name";
    for (const std::string &name : namesIn(exports)) EXPECT_EQ(name[0], '.') << name << " was left under an export's name";

    std::string error;
    EXPECT_EQ(bookHolding(2).saveAsExport(dir.path(), "Sound attenuation spectra", &clock, error),
              exports + "/Sound attenuation spectra 20261207-090503.xlsx")
        << error;
    EXPECT_EQ(firstCellOf(exports + "/Sound attenuation spectra 20261207-090503.xlsx"), 2);
}

// What a killed export leaves (its hidden temporary file) is removed by the next export once
// it is over an hour old. A younger one may be another program's export being written, and
// nothing else is touched: not a stranger's file named much like it, not a folder, not a link
// named like it nor what the link leads to.
TEST(Workbook, LeftoversOfKilledExportsGoOnceAnHourOld) {
    test::TempFolder dir;
    test::TempFolder elsewhere;
    test::FakeClock clock;
    const std::string exports = dir.file("Exports");
    for (int i = 0; i < 2; ++i) {
        const int result = exportKilledAt(test::syncSystemCalls(), dir.path(), clock);
        if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the kernel here cannot kill at a system call";
        ASSERT_EQ(result, 128 + SIGSYS) << "the export was not killed as it made its workbook safe";
    }
    const std::vector<std::string> leftovers = namesIn(exports);
    ASSERT_EQ(leftovers.size(), 2u);
    const std::string old = leftovers[0], young = leftovers[1];
    ASSERT_EQ(old[0], '.');
    ASSERT_TRUE(test::setTimesBack(exports + "/" + old, kTwoHours));

    // Names much like a leftover's that are not one, each as old.
    auto withLast = [&](char c) { return old.substr(0, old.size() - 1) + c; };
    const std::string named = old.substr(0, old.rfind(".xlsx") + 5), letters = old.substr(old.size() - 6);
    const std::vector<std::string> strangers = {
        old.substr(1),                    // not hidden
        old + "a",                        // seven letters at the end
        old.substr(0, old.size() - 1),    // five
        withLast('_'),                    // a character that no temporary name holds
        named + "-" + letters,            // the usual way of naming a temporary file
        named + ".other-" + letters,      // another program's mark
        ".notes.xlsx-a1B2c3",
        ".Sound attenuation spectra 20261207-090503.pdf" + old.substr(named.size()),  // not a workbook
    };
    for (const std::string &name : strangers) {
        std::FILE *f = std::fopen((exports + "/" + name).c_str(), "w");
        ASSERT_TRUE(f) << name;
        std::fputs("a stranger's", f);
        std::fclose(f);
        ASSERT_TRUE(test::setTimesBack(exports + "/" + name, kTwoHours));
    }
    const std::string folderName = withLast(old.back() == 'z' ? 'y' : 'z');
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(exports + "/" + folderName)));
    ASSERT_TRUE(test::setTimesBack(exports + "/" + folderName, kTwoHours));
    const std::string linkName = withLast(old.back() == 'Q' ? 'R' : 'Q');
    elsewhere.write("target.xlsx", "kept");
    ASSERT_TRUE(test::setTimesBack(elsewhere.file("target.xlsx"), kTwoHours));
    ASSERT_EQ(::symlink(elsewhere.file("target.xlsx").c_str(), (exports + "/" + linkName).c_str()), 0);
    ASSERT_TRUE(test::setTimesBack(exports + "/" + linkName, kTwoHours));

    std::string error;
    const std::string kept = bookHolding(3).saveAsExport(dir.path(), "Sound attenuation spectra", &clock, error);
    ASSERT_NE(kept, "") << error;
    std::vector<std::string> expected = strangers;
    expected.insert(expected.end(), {young, folderName, linkName, QFileInfo(QString::fromStdString(kept)).fileName().toStdString()});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(exports), expected);
    EXPECT_EQ(elsewhere.read("target.xlsx"), "kept");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(exports + "/" + linkName)).isSymLink());
}

// A refusal of some system calls with an error, as a file system or a kernel that lacks them
// gives it.
struct Refusal {
    std::vector<long> calls;
    int err;
};

// Where files cannot have two names (a FAT disk), an export still takes the first free name
// and leaves what holds a name as it was.
TEST(Workbook, ExportsTakeNewNamesWhereAFileCannotHaveTwo) {
    struct Case {
        const char *what;
        std::vector<Refusal> refusals;
    } cases[] = {
        {"no second names", {{test::linkSystemCalls(), EPERM}}},
        {"second names not supported", {{test::linkSystemCalls(), EOPNOTSUPP}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        test::FakeClock clock;
        clock.date = {2026, 12, 7};
        clock.now = 9 * 3600 + 5 * 60 + 3;
        const std::string stem = dir.file("Exports") + "/Sound attenuation spectra 20261207-090503";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("Exports"))));
        dir.write("Exports/Sound attenuation spectra 20261207-090503.xlsx", "earlier");
        const int result = test::inChildProcess([&] {
            for (const Refusal &r : c.refusals)
                if (!test::refuseSystemCalls(r.calls, r.err)) return test::kNotOnThisMachine;
            for (int i = 2; i <= 3; ++i) {
                std::string error;
                const std::string path = bookHolding(i).saveAsExport(dir.path(), "Sound attenuation spectra", &clock, error);
                const std::string want = stem + " (" + std::to_string(i) + ").xlsx";
                if (path != want) return std::fprintf(stderr, "'%s' in place of '%s': %s\n", path.c_str(), want.c_str(), error.c_str()), 1;
            }
            return 0;
        });
        if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the kernel here cannot refuse a system call";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dir.read("Exports/Sound attenuation spectra 20261207-090503.xlsx"), "earlier");
        EXPECT_EQ(firstCellOf(stem + " (2).xlsx"), 2);
        EXPECT_EQ(firstCellOf(stem + " (3).xlsx"), 3);
        EXPECT_EQ(namesIn(dir.file("Exports")).size(), 3u) << "a temporary file or an empty name was left";
    }
}

// Where a file can neither have two names nor be renamed without replacing what holds the new
// name (some FUSE file systems, an older kernel), no name can be taken whole and alone: the
// export says so and leaves nothing, no empty file under a name and no temporary file. A
// plain rename onto a name found free, or onto a name claimed empty first, would end the
// export at once here (the kernel kills it at such a rename), as a kill at that moment would.
TEST(Workbook, AFolderWhereNoNameCanBeTakenWholeAndAloneSaysSoAndLeavesNothing) {
    std::vector<long> plainRenames{SYS_renameat};
#ifdef SYS_rename
    plainRenames.push_back(SYS_rename);
#endif
    struct Case {
        const char *what;
        std::vector<Refusal> refusals;
    } cases[] = {
        {"no second names nor renames that keep a name",
         {{test::linkSystemCalls(), EPERM}, {{SYS_renameat2}, EINVAL}}},
        {"no second names and an older kernel", {{test::linkSystemCalls(), EPERM}, {{SYS_renameat2}, ENOSYS}}},
        {"neither supported", {{test::linkSystemCalls(), EOPNOTSUPP}, {{SYS_renameat2}, EOPNOTSUPP}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        test::FakeClock clock;
        clock.date = {2026, 12, 7};
        clock.now = 9 * 3600 + 5 * 60 + 3;
        const std::string exports = dir.file("Exports");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(exports)));
        dir.write("Exports/Sound attenuation spectra 20261207-090503.xlsx", "earlier");
        const int result = test::inChildProcess([&] {
            for (const Refusal &r : c.refusals)
                if (!test::refuseSystemCalls(r.calls, r.err)) return test::kNotOnThisMachine;
            if (!test::killAtSystemCalls(plainRenames)) return test::kNotOnThisMachine;
            std::string error;
            const std::string path = bookHolding(2).saveAsExport(dir.path(), "Sound attenuation spectra", &clock, error);
            const std::string want = "The file system of " + exports +
                                     " cannot name a new file without risk to another (it has neither second names "
                                     "nor renames that keep a file in place); keep the program's folder on another "
                                     "disk";
            if (!path.empty() || error != want)
                return std::fprintf(stderr, "path '%s', error '%s'\n", path.c_str(), error.c_str()), 1;
            return 0;
        });
        if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the kernel here cannot refuse a system call";
        EXPECT_EQ(result, 0) << (result == 128 + SIGSYS ? "the export renamed onto a name it could not hold alone" : "");
        EXPECT_EQ(namesIn(exports), std::vector<std::string>{"Sound attenuation spectra 20261207-090503.xlsx"});
        EXPECT_EQ(dir.read("Exports/Sound attenuation spectra 20261207-090503.xlsx"), "earlier");
    }
}

// A workbook whose last step, the rename onto its name, fails is a failed save: the reason is
// said, the name keeps what it held, and no temporary file is left beside it.
TEST(Workbook, ARenameThatFailsIsAFailedSave) {
    test::TempFolder dir;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("book.xlsx"))));
    std::string error;
    EXPECT_FALSE(bookHolding(1).save(dir.file("book.xlsx"), error));
    EXPECT_EQ(error, "Device I/O error");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir.file("book.xlsx"))).isDir());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"book.xlsx"});
}

// An Exports folder the user may not write says so, and so does a program folder that may not
// be written when there is no Exports folder yet to make. The export runs as an ordinary user
// in a child process, since root, who runs the tests in CI, may write anywhere.
TEST(Workbook, AFolderTheUserMayNotWriteSaysPermissionDenied) {
    struct Case {
        const char *what;
        bool exportsThere;
    } cases[] = {
        {"an Exports folder that may not be written", true},
        {"a program folder that may not be written, without Exports", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const std::string exports = dir.file("Exports");
        const std::string locked = c.exportsThere ? exports : dir.path();
        if (c.exportsThere) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(exports)));
        }
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
        test::FakeClock clock;
        const int result = test::inChildProcess([&] {
            if (!test::dropRootRights()) return test::kNotOnThisMachine;
            std::string error;
            const std::string path = bookHolding(1).saveAsExport(dir.path(), "Sound attenuation spectra", &clock, error);
            if (!path.empty() || error != "Permission denied")
                return std::fprintf(stderr, "path '%s', error '%s'\n", path.c_str(), error.c_str()), 1;
            return 0;
        });
        ::chmod(locked.c_str(), 0755);
        // Only a root that cannot become another user (in a namespace of its own) gets here.
        if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the test cannot run as an ordinary user here";
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(namesIn(c.exportsThere ? exports : dir.path()).empty());
    }
}

// A workbook reaches its name only complete: a failed save leaves the earlier file as it was
// and nothing beside it.
TEST(Workbook, SaveReplacesTheNamedFileOnlyWhenComplete) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("book.xlsx").toStdString();
    auto bookOf = bookHolding;
    std::string error;
    ASSERT_TRUE(bookOf(1).save(path, error)) << error;
    EXPECT_FALSE(bookOf(std::numeric_limits<double>::quiet_NaN()).save(path, error));
    auto cell = [&] {
        const auto sheets = test::readXlsx(path);
        return sheets && (*sheets)[0].at(1, 1) ? (*sheets)[0].at(1, 1)->number : -1.0;
    };
    EXPECT_EQ(cell(), 1);
    WorkbookWriter badName;
    badName.setNumber(badName.addSheet("Bad [name]"), 1, 1, 5);
    EXPECT_FALSE(badName.save(path, error));
    EXPECT_EQ(cell(), 1);
    ASSERT_TRUE(bookOf(2).save(path, error)) << error;
    EXPECT_EQ(cell(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"book.xlsx"});
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther)
        << "an export is readable as any file the user writes";
}

}  // namespace
}  // namespace calyx
