// Files as a hostile or an unlucky user leaves them: larger than any file of their kind, never
// ending, no files at all, not what their size says, marked read-only, left half-written by a
// killed save, or starting with a byte-order mark; and memory or the file-size limit running
// out in the middle of a load or a save; a disk that is full.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "support/ChildProcess.h"
#include "support/FakeUi.h"
#include "support/FileWatch.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

std::string faultOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const Fault &e) {
        return e.description();
    }
    return "no fault";
}

// A file of exactly `size` bytes: `head`, then blanks and line ends, which every reader takes
// for the end of its file. Written in pieces, so the test never holds the whole in memory.
void paddedFile(const std::string &path, const std::string &head, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const std::string piece = std::string(4094, ' ') + "\r\n";
    for (std::size_t left = size - head.size(); left > 0;) {
        const std::size_t n = std::min(left, piece.size());
        out.write(piece.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

std::string shippedFile(const std::string &name) {
    return readWholeFile(test::shippedDataFolder() + "/" + name);
}

// A design with a client record and some values, as a designer saves it.
std::string someDesignFile() {
    auto d = std::make_unique<DesignRecord>();
    for (int i = 1; i <= 9; ++i) d->ClientInfo(i) = "client " + std::to_string(i);
    d->OfficeType = 4;
    d->TalkerX = 48;
    d->ModelingStep = 5;
    return writeDesignFile(*d);
}

// A program over a folder, with the boxes it shows recorded.
struct Folder {
    test::TempFolder dir;
    test::ScriptedMessages msgs;
    std::unique_ptr<Program> p = std::make_unique<Program>();
    Folder() {
        p->folder = dir.path();
        p->services.messages = &msgs;
        p->design.DefaultDataPath = dir.file("ZIDE95.DAT");
    }
};

// One loader of a data file: what it reads, the most its kind may hold, a whole file of it,
// how to run it (its status), what in memory it fills (as text), and its status and box when
// it refuses a file.
struct Loader {
    const char *what;
    const char *file;
    std::size_t bound;
    std::string content;
    std::function<int(Folder &)> load;
    std::function<std::string(const Folder &)> state;
    int refused;
    std::function<std::string(const Folder &)> box;  // the box a refusal shows ("" none)
};

// One record of the attenuation store: the overall value and 18 bands.
std::string tlRecord() {
    std::string line = "12.5";
    for (int b = 22; b <= 39; ++b) line += "," + std::to_string(b);
    return line + "\r\n";
}

std::vector<Loader> loaders() {
    const auto none = [](const Folder &) { return std::string(); };
    return {
        {"design file", "BIG.DSG", kMaxDesignFileBytes, someDesignFile(),
         [](Folder &f) {
             std::string title;
             Integer status = 0;
             LoadDesignFile(*f.p, f.dir.file("BIG.DSG"), title, status);
             return int{status};
         },
         [](const Folder &f) { return writeDesignFile(f.p->design); }, -1,
         [](const Folder &f) { return "File " + f.dir.file("BIG.DSG") + " was not found."; }},
        {"furniture table", "FURN30.DAT", kMaxTableFileBytes, shippedFile("FURN30.DAT"),
         [](Folder &f) {
             Integer status = 0;
             LoadFurnitureDB(f.p->databases, f.dir.path(), status);
             return int{status};
         },
         [](const Folder &f) { return writeFurnitureDB(f.p->databases.FurnitureDB); }, -1, none},
        {"masking spectra", "SPECDATA.DAT", kMaxSmallFileBytes, shippedFile("SPECDATA.DAT"),
         [](Folder &f) {
             Integer status = 0;
             LoadMaskingSpectra(*f.p, f.dir.path(), status);
             return int{status};
         },
         [](const Folder &f) { return writeMaskingSpectra(f.p->maskingSpectra); }, -1,
         [](const Folder &) {
             return std::string("The masking data file SPECDATA.DAT was not found in this directory or is "
                                "corrupted.  Program will end.");
         }},
        {"default spectra", "DEFSPEC.DAT", kMaxSmallFileBytes, shippedFile("DEFSPEC.DAT"),
         [](Folder &f) {
             Integer status = 0;
             LoadDefaultSpectra(*f.p, status);
             return int{status};
         },
         [](const Folder &f) { return writeDefaultSpectra(f.p->shapes); }, -1, none},
        {"owner", "DNAME.DAT", kMaxSmallFileBytes, shippedFile("DNAME.DAT"),
         [](Folder &f) {
             Integer status = 0;
             LoadOwnerData(*f.p, f.dir.path(), status);
             return int{status};
         },
         [](const Folder &f) { return writeOwnerData(f.p->OwnerInfo); }, -1, none},
        {"default factors", "ZIDE95.DAT", kMaxSmallFileBytes, shippedFile("ZIDE95.DAT"),
         [](Folder &f) {
             int16_t status = 0;
             LoadDefaultData(*f.p, status);
             return int{status};
         },
         [](const Folder &f) { return formatDefaultData(f.p->defaults); }, 2, none},
        // A store too large is not taken for a missing one (which a save would start afresh).
        {"attenuation store", "TLDATA.DAT", kMaxSmallFileBytes, tlRecord(),
         [](Folder &f) {
             Integer status = 0;
             LoadTLData(*f.p, status);
             return int{status};
         },
         none, 2, none},
    };
}

// The address space this process holds now, in bytes.
rlim_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs a loader over a file of its kind's full size with too little address space left to
// hold it: 0 when it refused the file as it should, else a code saying what went wrong.
// Runs in a child process of its own.
int loadWithoutMemory(const Loader &c) {
    Folder f;
    const std::string before = c.state(f);
    paddedFile(f.dir.file(c.file), c.content, c.bound);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlim_t hard = limit.rlim_cur;
    limit.rlim_cur = addressSpaceInUse() + c.bound / 2;
    ::setrlimit(RLIMIT_AS, &limit);
    const int status = c.load(f);
    limit.rlim_cur = hard;
    ::setrlimit(RLIMIT_AS, &limit);

    if (status == 0) return std::fprintf(stderr, "loaded: the limit did not bite\n"), 1;
    if (status != c.refused) return std::fprintf(stderr, "status %d\n", status), 2;
    if (c.state(f) != before) return std::fprintf(stderr, "memory changed\n"), 3;
    // The design file names what failed; the others show what they show for any bad file.
    const std::string expected = std::string(c.what) == "design file"
                                     ? "Out of memory occurred on line 37 in retrieving " + f.dir.file(c.file) + "."
                                     : c.box(f);
    const std::string shown = f.msgs.shown.empty() ? std::string() : f.msgs.shown.back().text;
    if (f.msgs.shown.size() > 1 || shown != expected) return std::fprintf(stderr, "box '%s'\n", shown.c_str()), 4;
    return 0;
}

// Saves a file larger than the file-size limit lets it be, in a program that never asked for
// the signal to be ignored: 0 when the save failed with its message, the old file stayed and
// no temporary was left. Runs in a child process of its own.
int writePastTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_DFL);
    test::TempFolder dir;
    dir.write("A.DAT", "old");
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string fault = faultOf([&] { writeFileAtomically(dir.file("A.DAT"), std::string(5000, 'x')); });
    int files = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) files += e.exists();
    if (fault == "Device I/O error" && dir.read("A.DAT") == "old" && files == 1) return 0;
    std::fprintf(stderr, "fault '%s', %d files\n", fault.c_str(), files);
    return 1;
}

// The default factors saved on a full disk: 0 when the save failed with "Disk full" in its
// message, the old file stayed and no temporary was left.
int saveDefaultsOnAFullDisk(Folder &f) {
    f.dir.write("ZIDE95.DAT", "old");
    if (!test::fillFileSystem(f.dir.file("FILLER"))) return std::fprintf(stderr, "the disk did not fill\n"), 1;
    const std::string fault = faultOf([&] { writeFileAtomically(f.dir.file("A.DAT"), std::string(20000, 'a')); });
    if (fault != "Disk full") return std::fprintf(stderr, "write: '%s'\n", fault.c_str()), 2;
    int16_t status = 0;
    SaveDefaultData(*f.p, status);
    const std::string shown = f.msgs.shown.empty() ? std::string() : f.msgs.shown.back().text;
    if (status != -1 || f.msgs.shown.size() != 1 || shown != "Disk full occurred in Module SaveDefaultData.")
        return std::fprintf(stderr, "status %d, box '%s'\n", status, shown.c_str()), 3;
    if (f.dir.read("ZIDE95.DAT") != "old") return std::fprintf(stderr, "the old file changed\n"), 4;
    int files = 0;
    for (const auto &e : std::filesystem::directory_iterator(f.dir.path())) files += e.exists();
    if (files != 2) return std::fprintf(stderr, "%d files\n", files), 5;
    return 0;
}

}  // namespace

// What a failed write, and a file that cannot be created in a folder, tell the user: a full
// disk is "Disk full", which says what to do; a folder the user may not write says so (root,
// who runs the tests in CI, is never refused, so the system's error numbers are handed in
// here); a folder that is not there is "Path not found". An empty cell: that failure does not
// arise there.
TEST(WriteFailure, EachSystemErrorSaysWhy) {
    struct Case {
        int err;
        const char *write;
        const char *create;
    } cases[] = {
        {ENOSPC, "Disk full", "Disk full"},
        {EACCES, "Permission denied", "Permission denied"},
        {EPERM, "Permission denied", "Permission denied"},
        {EROFS, "Permission denied", "Permission denied"},
        {EIO, "Device I/O error", nullptr},
        {EDQUOT, "Device I/O error", nullptr},
        {EFBIG, "Device I/O error", nullptr},
        {ENOENT, nullptr, "Path not found"},
        {ENOTDIR, nullptr, "Path not found"},
        {ENAMETOOLONG, nullptr, "Path not found"},
        {ELOOP, nullptr, "Path not found"},
    };
    for (const Case &c : cases) {
        if (c.write) {
            EXPECT_STREQ(faultDescription(writeFailure(c.err)), c.write) << "write: " << std::strerror(c.err);
        }
        if (c.create) {
            EXPECT_STREQ(faultDescription(createFailure(c.err)), c.create) << "create: " << std::strerror(c.err);
        }
    }
}

TEST(AtomicWrite, AFullDiskFailsTheSaveWithDiskFullAndKeepsTheOldFile) {
    Folder f;
    const int result = test::inASmallFileSystem(f.dir.path(), "64k", [&] { return saveDefaultsOnAFullDisk(f); });
    if (result == test::kNotOnThisMachine) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(result, 0);
}

TEST(ReadWholeFile, ReadsExactlyAPlainFileOrRefusesIt) {
    test::TempFolder dir;
    dir.write("TEN.DAT", "0123456789");
    ASSERT_EQ(::mkfifo(dir.file("PIPE.DAT").c_str(), 0644), 0);
    {
        const int fd = ::open(dir.file("HUGE.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);  // 3 GB that take no disk
        ::close(fd);
    }
    EXPECT_EQ(readWholeFile(dir.file("TEN.DAT"), 10), "0123456789") << "a file of just the most bytes";
    struct Case {
        const char *what;
        std::string path;
        std::size_t maxBytes;
        const char *fault;
    } cases[] = {
        {"missing file", dir.file("NONE.DAT"), kMaxTableFileBytes, "File not found"},
        {"missing folder", dir.file("none/NONE.DAT"), kMaxTableFileBytes, "Path not found"},
        {"a folder", dir.path(), kMaxTableFileBytes, "Path not found"},
        {"a pipe (would wait for a writer for ever)", dir.file("PIPE.DAT"), kMaxTableFileBytes, "File not found"},
        {"a device that never ends", "/dev/zero", kMaxTableFileBytes, "File not found"},
        {"a file holding more than its size says", "/proc/self/status", kMaxTableFileBytes, "Device I/O error"},
        {"one byte too many", dir.file("TEN.DAT"), 9, "File too large"},
        {"a sparse giant", dir.file("HUGE.DAT"), kMaxTableFileBytes, "File too large"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(faultOf([&] { readWholeFile(c.path, c.maxBytes); }), c.fault) << c.what;
}

// Each loader takes a file of its kind's full size, refuses one byte more before reading it,
// says so as for a file it cannot read, and keeps what it had.
TEST(DataLoaders, RefuseAFileLargerThanTheirKindAndKeepWhatTheyHad) {
    for (const Loader &c : loaders()) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.dir.write(c.file, c.content);
        ASSERT_EQ(c.load(f), 0);
        const std::string before = c.state(f);

        paddedFile(f.dir.file(c.file), c.content, c.bound + 1);
        EXPECT_EQ(c.load(f), c.refused);
        EXPECT_EQ(c.state(f), before);
        const std::string box = c.box(f);
        if (box.empty()) {
            EXPECT_TRUE(f.msgs.shown.empty());
        } else {
            ASSERT_EQ(f.msgs.shown.size(), 1u);
            EXPECT_EQ(f.msgs.shown[0].text, box);
        }

        paddedFile(f.dir.file(c.file), c.content, c.bound);
        EXPECT_EQ(c.load(f), 0) << "a file of the most bytes its kind may hold";
        EXPECT_EQ(c.state(f), before);
    }
}

// Under an address-space limit, in a fresh process (whose heap holds no room left over from
// other tests), each loader meets a file of its kind's full size that does not fit.
TEST(DataLoaders, RunningOutOfMemoryIsAFailedLoadThatKeepsWhatTheyHad) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Loader &c : loaders()) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(std::_Exit(loadWithoutMemory(c)), ::testing::ExitedWithCode(0), "");
    }
}

TEST(DataLoaders, MemoryRunningOutInAReaderIsItsFault) {
    EXPECT_EQ(faultOf([] { memoryChecked([]() -> int { throw std::bad_alloc(); }); }), "Out of memory");
    EXPECT_EQ(memoryChecked([] { return 7; }), 7);
}

TEST(DataReader, PassesOverALeadingByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    DataReader text(bom + "\"Acme\",12");
    EXPECT_EQ(text.readString(), "Acme");
    EXPECT_EQ(text.readInteger(), 12);
    DataReader number(bom + "12,\"x" + bom + "\"");
    EXPECT_EQ(number.readInteger(), 12);
    EXPECT_EQ(number.readString(), "x" + bom) << "only a mark at the start is passed over";
    EXPECT_EQ(faultOf([&] { DataReader(bom).readString(); }), "Input past end of file");
    EXPECT_TRUE(DataReader(bom + "\r\n").atEnd());

    // Files from an editor that writes the mark load as they would without it.
    Folder f;
    f.dir.write("FURN30.DAT", bom + shippedFile("FURN30.DAT"));
    f.dir.write("DNAME.DAT", bom + "\"Quiet Offices\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"\r\n");
    f.dir.write("A.DSG", bom + someDesignFile());
    Integer furniture = 1, owner = 1, design = 1;
    std::string title;
    LoadFurnitureDB(f.p->databases, f.dir.path(), furniture);
    LoadOwnerData(*f.p, f.dir.path(), owner);
    LoadDesignFile(*f.p, f.dir.file("A.DSG"), title, design);
    EXPECT_EQ(furniture, 0);
    EXPECT_EQ(f.p->databases.FurnitureDB.FurnDBMaker(1), readFurnitureDB(shippedFile("FURN30.DAT")).FurnDBMaker(1));
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(f.p->OwnerInfo(1), "Quiet Offices");
    EXPECT_EQ(design, 0);
    EXPECT_EQ(f.p->design.ClientInfo(1), "client 1");
    EXPECT_EQ(readClientHeader(bom + someDesignFile())(1), "client 1");
}

// The formats have no end marker: a file cut inside its last number still loads with what it
// holds.
TEST(DataLoaders, AFileCutInsideItsLastNumberStillLoads) {
    Folder f;
    f.dir.write("FURN30.DAT", "\"Maker A\",\"Panel\",\"25\",.75\r\n\"Maker B\",\"Panel\",\"30\",.65");
    f.dir.write("FURN30.DAT", f.dir.read("FURN30.DAT").substr(0, f.dir.read("FURN30.DAT").size() - 1));
    Integer status = 1;
    LoadFurnitureDB(f.p->databases, f.dir.path(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f.p->databases.FurnitureDB.FurnDBCount, 2);
    EXPECT_FLOAT_EQ(f.p->databases.FurnitureDB.FurnDBNRC(2), 0.6f);
}

TEST(AtomicWrite, RefusesATargetMarkedReadOnlyAndKeepsIt) {
    Folder f;
    f.dir.write("A.DAT", "old");
    ASSERT_EQ(::chmod(f.dir.file("A.DAT").c_str(), 0444), 0);
    EXPECT_EQ(faultOf([&] { writeFileAtomically(f.dir.file("A.DAT"), "new"); }), "Permission denied");
    EXPECT_EQ(f.dir.read("A.DAT"), "old");

    f.dir.write("B.DSG", "old design");
    ASSERT_EQ(::chmod(f.dir.file("B.DSG").c_str(), 0444), 0);
    std::string title = "KEEP";
    EXPECT_FALSE(SaveDesignFile(*f.p, f.dir.file("B.DSG"), title));
    EXPECT_EQ(title, "KEEP");
    EXPECT_EQ(f.dir.read("B.DSG"), "old design");
    ASSERT_EQ(f.msgs.shown.size(), 1u);
    EXPECT_EQ(f.msgs.shown[0].text, "Permission denied occurred. File " + f.dir.file("B.DSG") + " was not saved.");
    EXPECT_EQ(f.msgs.shown[0].title, "File Error");

    // The attenuation store is replaced by a rename of its own.
    f.dir.write("TLDATA.DAT", tlRecord());
    ASSERT_EQ(::chmod(f.dir.file("TLDATA.DAT").c_str(), 0444), 0);
    f.p->tlFile.TLFileCount = 2;
    SaveTLTemp(*f.p);
    EXPECT_EQ(faultOf([&] { ReplaceTLData(*f.p); }), "Permission denied");
    EXPECT_EQ(f.dir.read("TLDATA.DAT"), tlRecord());
    std::remove(f.dir.file("TLTEMP.DAT").c_str());

    // A file the user may write is replaced and keeps its permissions; no temporary is left.
    f.dir.write("C.DAT", "old");
    ASSERT_EQ(::chmod(f.dir.file("C.DAT").c_str(), 0640), 0);
    writeFileAtomically(f.dir.file("C.DAT"), "new");
    EXPECT_EQ(f.dir.read("C.DAT"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(f.dir.file("C.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    for (const auto &e : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary was left: " << e.path();
}

TEST(AtomicWrite, RemovesOnlyTheTemporariesOfItsTargetThatNoSaveHolds) {
    test::TempFolder dir;
    dir.write("A.DAT", "old");
    struct Entry {
        const char *name;
        bool folder;
        bool stays;
    } entries[] = {
        {".A.DAT.k3Xq9Z", false, false},     // left by a save that was killed
        {".A.DAT.000000", false, false},     // the same
        {".A.DAT.Live01", false, true},      // a save writing it now (locked below)
        {".B.DAT.k3Xq9Z", false, true},      // another target's
        {".A.DAT.k3Xq9Z1", false, true},     // not a temporary name of A.DAT
        {"A.DAT.k3Xq9Z", false, true},       // the same
        {".A.DAT.dir123", true, true},       // a folder, whatever its name
    };
    for (const auto &e : entries) {
        if (e.folder) std::filesystem::create_directory(dir.file(e.name));
        else dir.write(e.name, std::string(1000, 'x'));
    }
    const int live = ::open(dir.file(".A.DAT.Live01").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    writeFileAtomically(dir.file("A.DAT"), "new");
    ::close(live);
    EXPECT_EQ(dir.read("A.DAT"), "new");
    for (const auto &e : entries) EXPECT_EQ(dir.exists(e.name), e.stays) << e.name;
}

TEST(AtomicWrite, FlushesTheFolderAfterTheRename) {
    test::TempFolder dir;
    dir.write("A.DAT", "old");
    test::FileWatch watch(dir.path());
    ASSERT_TRUE(watch.ok());
    writeFileAtomically(dir.file("A.DAT"), "new");
    bool renamed = false, openedAfter = false;
    for (const auto &e : watch.events()) {
        if ((e.mask & IN_MOVED_TO) && e.name == "A.DAT") renamed = true;
        // The folder itself opened (to be flushed) once the new name is in it.
        if (renamed && (e.mask & IN_OPEN) && (e.mask & IN_ISDIR) && e.name.empty()) openedAfter = true;
    }
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(openedAfter);
}

// With a file-size limit smaller than the file, the write fails with its message instead of
// the signal ending the program; the old file stays and no temporary is left.
TEST(AtomicWrite, AFileSizeLimitFailsTheSaveWithoutEndingTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(writePastTheFileSizeLimit()), ::testing::ExitedWithCode(0), "");
}

// Tests run with assert() on: an index out of range stops them where it happens.
TEST(Assertions, AnIndexOutOfRangeStopsTheTestRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            BandSpectrum s;
            volatile int band = kFirstBand - 1;
            s(band) = 1.0f;
        },
        "Assertion");
}
