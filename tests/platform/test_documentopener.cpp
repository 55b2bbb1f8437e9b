// Opening a document in the word processor of the configured folder, or through the
// desktop's opener, which is watched until it ends.

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "core/DataFile.h"
#include "platform/DocumentOpener.h"
#include "support/TempFolder.h"

using namespace calyx;
namespace fs = std::filesystem;

namespace {
// A stand-in word processor that writes the arguments it was started with to a file.
std::string fakeWordProcessor(const test::TempFolder &folder, const std::string &name) {
    folder.write("Word/" + name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + folder.file("args.txt") +
                                     ".part\"\nmv \"" + folder.file("args.txt") + ".part\" \"" +
                                     folder.file("args.txt") + "\"\n");
    fs::permissions(folder.file("Word/" + name), fs::perms::owner_all);
    return folder.file("Word/" + name);
}
}  // namespace

TEST(DocumentOpener, FindsTheWordProcessorOfTheFolder) {
    test::TempFolder folder;
    EXPECT_EQ(wordProcessorIn(""), "");
    EXPECT_EQ(wordProcessorIn(folder.file("Nowhere")), "");
    folder.write("Word/readme.txt", "not a program");
    EXPECT_EQ(wordProcessorIn(folder.file("Word")), "");
    const std::string program = fakeWordProcessor(folder, "soffice");
    EXPECT_EQ(wordProcessorIn(folder.file("Word")), program);
}

TEST(DocumentOpener, StartsTheWordProcessorWithThePathAsItsOneArgument) {
    test::TempFolder folder;
    fakeWordProcessor(folder, "soffice");
    // A name with blanks and a shell character stays one argument: no shell is involved.
    folder.write("My Manual;x.DOC", "{\\rtf1 }");
    QtDocumentOpener opener;
    ASSERT_TRUE(opener.openDocument(folder.file("My Manual;x.DOC"), folder.file("Word"), nullptr));
    QElapsedTimer timer;
    timer.start();
    while (!folder.exists("args.txt") && timer.elapsed() < 10000) QTest::qWait(20);
    ASSERT_TRUE(folder.exists("args.txt"));
    EXPECT_EQ(folder.read("args.txt"), folder.file("My Manual;x.DOC") + "\n");
}

TEST(DocumentOpener, AMissingDocumentIsNotOpened) {
    test::TempFolder folder;
    fakeWordProcessor(folder, "soffice");
    QtDocumentOpener opener;
    EXPECT_FALSE(opener.openDocument(folder.file("CALYX30.DOC"), folder.file("Word"), nullptr));
    QTest::qWait(100);
    EXPECT_FALSE(folder.exists("args.txt"));
}

namespace {

// A stand-in desktop opener: writes its process id to "pid" and the arguments it was started
// with to "opener-args.txt", waits until the test writes "go", then ends as `ending` says (a
// shell command: "exit 4", "kill -9 $$", ...). Before it ends it writes its process id to
// "ended". Every file is written whole under a temporary name and then renamed, so that a test
// never reads one half written.
std::string fakeDesktopOpener(const test::TempFolder &folder, const std::string &ending) {
    const std::string pid = folder.file("pid"), args = folder.file("opener-args.txt"), go = folder.file("go"),
                      ended = folder.file("ended");
    folder.write("xdg-open", "#!/bin/sh\n"
                             "echo $$ > \"" + pid + ".part\"; mv \"" + pid + ".part\" \"" + pid + "\"\n" +
                             "for a in \"$@\"; do echo \"$a\"; done > \"" + args + ".part\"\n" +
                             "mv \"" + args + ".part\" \"" + args + "\"\n" +
                             "while [ ! -e \"" + go + "\" ]; do sleep 0.01; done\n" +
                             "echo $$ > \"" + ended + ".part\"; mv \"" + ended + ".part\" \"" + ended + "\"\n" +
                             ending + "\n");
    fs::permissions(folder.file("xdg-open"), fs::perms::owner_all);
    return folder.file("xdg-open");
}

// Waits, taking events, until the condition holds or ten seconds have passed.
template <typename Condition>
bool takeEventsUntil(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000) QTest::qWait(10);
    return condition();
}

// The process id a stand-in wrote to a file of the folder; 0 when there is none yet.
pid_t pidIn(const test::TempFolder &folder, const std::string &name) {
    return folder.exists(name) ? static_cast<pid_t>(std::stol(folder.read(name))) : 0;
}

// The process of the id written to "ended" has ended and been collected.
bool openerGone(const test::TempFolder &folder) {
    const pid_t pid = pidIn(folder, "ended");
    return pid > 0 && !fs::exists("/proc/" + std::to_string(pid));
}

// The process runs: it is there and has not ended (a process that has ended and was not
// collected yet is still listed, in state Z).
bool stillRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// The stand-in that writes down how it was started (signals, descriptors, session), built
// beside this test.
std::string openerProbe() {
    return QFile::encodeName(QCoreApplication::applicationDirPath() + "/calyx_opener_probe").toStdString();
}

// What the program changes in its own process that a program it starts must not inherit, made
// here for as long as it lives: signals ignored (the file-size signal, as the program ignores
// it, and a hang-up, as under nohup), a signal blocked in the thread that starts the program,
// and a descriptor open without close-on-exec, as one the program was given by whoever started
// it.
// The set of signals a line of the stand-in's report gives ("SigIgn:\t0000000000001000"), one
// bit for each, signal 1 the lowest; all bits set when the report has no such line.
std::uint64_t signalsIn(const std::string &report, const std::string &name) {
    const auto at = report.find(name + ":\t");
    if (at == std::string::npos) return ~std::uint64_t{0};
    return std::stoull(report.substr(at + name.size() + 2, 16), nullptr, 16);
}

// The signals the C library keeps for itself, from 32 to below the first real-time signal
// programs may use. Its posix_spawn sets them to ignored in every child it starts, and they
// stay so across the exec; no program sees them (the C library in the program installs its
// own handler when it needs one), so they are no part of what the program changed.
std::uint64_t cLibrarySignals() {
    std::uint64_t reserved = 0;
    for (int signal = 32; signal < SIGRTMIN; ++signal) reserved |= std::uint64_t{1} << (signal - 1);
    return reserved;
}

class ChangedProcessState {
public:
    ChangedProcessState() {
        ::sigaction(SIGXFSZ, nullptr, &fileSize_);
        ::sigaction(SIGHUP, nullptr, &hangUp_);
        ignoreFileSizeSignal();
        std::signal(SIGHUP, SIG_IGN);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR2);
        ::pthread_sigmask(SIG_BLOCK, &blocked, &mask_);
        descriptor_ = ::open("/dev/null", O_RDONLY);
    }
    ~ChangedProcessState() {
        ::close(descriptor_);
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
        ::sigaction(SIGHUP, &hangUp_, nullptr);
        ::sigaction(SIGXFSZ, &fileSize_, nullptr);
    }
    ChangedProcessState(const ChangedProcessState &) = delete;
    ChangedProcessState &operator=(const ChangedProcessState &) = delete;
    int descriptor() const { return descriptor_; }

private:
    struct sigaction fileSize_ {}, hangUp_ {};
    sigset_t mask_{};
    int descriptor_ = -1;
};

}  // namespace

// The opener ends with a failure status well after openDocument said it was started: the
// caller is told then, once; the document is the opener's one argument.
TEST(DocumentOpener, AnOpenerThatFailsAfterItStartedIsToldWhenItEnds) {
    struct Case {
        const char *what;
        const char *ending;
    } cases[] = {
        {"failure status", "exit 4"},
        {"killed by a signal", "kill -9 $$"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.write("Exports/Sheet; 1.xlsx", "PK");
        QtDocumentOpener opener(fakeDesktopOpener(folder, c.ending));
        int told = 0;
        ASSERT_TRUE(opener.openDocument(folder.file("Exports/Sheet; 1.xlsx"), "", [&told] { ++told; }));
        ASSERT_TRUE(takeEventsUntil([&] { return folder.exists("opener-args.txt"); }));
        EXPECT_EQ(folder.read("opener-args.txt"), folder.file("Exports/Sheet; 1.xlsx") + "\n");
        QCoreApplication::processEvents();
        EXPECT_EQ(told, 0) << "nothing is said while the opener runs";
        folder.write("go", "");
        EXPECT_TRUE(takeEventsUntil([&] { return told > 0; }));
        EXPECT_EQ(told, 1);
    }
}

// An opener that succeeds says nothing; a failing one started after it had ended is told, so
// the first one's end was seen by then.
TEST(DocumentOpener, AnOpenerThatSucceedsSaysNothing) {
    test::TempFolder folder, second;
    folder.write("a.xlsx", "PK");
    QtDocumentOpener opener(fakeDesktopOpener(folder, "exit 0"));
    int toldFirst = 0, toldSecond = 0;
    ASSERT_TRUE(opener.openDocument(folder.file("a.xlsx"), "", [&toldFirst] { ++toldFirst; }));
    folder.write("go", "");
    ASSERT_TRUE(takeEventsUntil([&] { return openerGone(folder); }));

    QtDocumentOpener failing(fakeDesktopOpener(second, "exit 4"));
    second.write("go", "");
    ASSERT_TRUE(failing.openDocument(folder.file("a.xlsx"), "", [&toldSecond] { ++toldSecond; }));
    EXPECT_TRUE(takeEventsUntil([&] { return toldSecond > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(toldFirst, 0);
}

// An opener that cannot be started is a failure at once, and nobody is told later.
TEST(DocumentOpener, AnOpenerThatCannotStartFailsAtOnce) {
    test::TempFolder folder;
    folder.write("a.xlsx", "PK");
    int told = 0;
    {
        QtDocumentOpener opener(folder.file("no-such-opener"));
        EXPECT_FALSE(opener.openDocument(folder.file("a.xlsx"), "", [&told] { ++told; }));
        folder.write("not-a-program", "plain text");
        QtDocumentOpener notAProgram(folder.file("not-a-program"));
        EXPECT_FALSE(notAProgram.openDocument(folder.file("a.xlsx"), "", [&told] { ++told; }));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
}

// An opener still running when the program's opener goes (the program ends) is let go: it is
// not ended, then or a moment later, it goes on with the application it started, and nobody
// is told how it ends. When it ends it is still collected: no zombie stays behind.
TEST(DocumentOpener, AnOpenerStillRunningWhenTheProgramEndsGoesOnAndIsCollected) {
    test::TempFolder folder;
    folder.write("a.xlsx", "PK");
    int told = 0;
    auto opener = std::make_unique<QtDocumentOpener>(fakeDesktopOpener(folder, "exit 4"));
    ASSERT_TRUE(opener->openDocument(folder.file("a.xlsx"), "", [&told] { ++told; }));
    ASSERT_TRUE(takeEventsUntil([&] { return folder.exists("opener-args.txt"); }));
    const pid_t pid = pidIn(folder, "pid");
    ASSERT_GT(pid, 0);
    opener.reset();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300) {
        ASSERT_TRUE(stillRunning(pid)) << "the opener was ended " << timer.elapsed()
                                       << " ms after the program's opener went";
        QTest::qWait(10);
    }

    // It ends (with a failure status): it is collected, and nobody is told.
    folder.write("go", "");
    EXPECT_TRUE(takeEventsUntil([&] { return openerGone(folder); }))
        << "the opener that ended is left a zombie: " << (stillRunning(pid) ? "still running" : "not collected");
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
}

// The program started for the user, the desktop's opener as the word processor, starts clean
// of what the program changed in its own process: no signal ignored or blocked, no descriptor
// but the standard three; and it leads a session of its own, so that it and what it starts
// outlive the program's terminal.
TEST(DocumentOpener, TheProgramStartsCleanInASessionOfItsOwn) {
    const std::string probe = openerProbe();
    ASSERT_TRUE(fs::exists(probe)) << probe;
    struct Case {
        const char *what;
        bool wordProcessor;
    } cases[] = {
        {"desktop opener", false},
        {"word processor", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.write("CALYX30.DOC", "{\\rtf1 }");
        fs::create_directories(folder.file("Word"));
        if (c.wordProcessor) fs::create_symlink(probe, folder.file("Word/soffice"));
        QtDocumentOpener opener(probe);
        {
            ChangedProcessState changed;
            ASSERT_GE(changed.descriptor(), 0);
            ASSERT_TRUE(opener.openDocument(folder.file("CALYX30.DOC"), c.wordProcessor ? folder.file("Word") : "",
                                            nullptr));
        }
        ASSERT_TRUE(takeEventsUntil([&] { return folder.exists("CALYX30.DOC.started"); }));
        const std::string started = folder.read("CALYX30.DOC.started");
        EXPECT_EQ(signalsIn(started, "SigIgn") & ~cLibrarySignals(), 0u) << started;
        EXPECT_EQ(signalsIn(started, "SigBlk"), 0u) << started;
        EXPECT_NE(started.find("\ndescriptors: 0 1 2\n"), std::string::npos) << started;
        EXPECT_NE(started.find("\nleads its session: yes\n"), std::string::npos) << started;
    }
}

// A path whose folder name is not UTF-8 (Latin-1 bytes) reaches the program that opens it as
// the same bytes, whichever of the two opens it.
TEST(DocumentOpener, APathThatIsNotUtf8ReachesTheProgramAsItsBytes) {
    struct Case {
        const char *what;
        bool wordProcessor;
        const char *argsFile;
    } cases[] = {
        {"desktop opener", false, "opener-args.txt"},
        {"word processor", true, "args.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        if (c.wordProcessor) fakeWordProcessor(folder, "soffice");
        const std::string name = "Caf\xe9 Docs/CALYX30.DOC";  // "Café" in Latin-1
        folder.write(name, "{\\rtf1 }");
        QtDocumentOpener opener(fakeDesktopOpener(folder, "exit 0"));
        folder.write("go", "");
        int told = 0;
        ASSERT_TRUE(opener.openDocument(folder.file(name), c.wordProcessor ? folder.file("Word") : "",
                                        [&told] { ++told; }));
        ASSERT_TRUE(takeEventsUntil([&] { return folder.exists(c.argsFile); }));
        EXPECT_EQ(folder.read(c.argsFile), folder.file(name) + "\n");
        if (!c.wordProcessor) {
            EXPECT_TRUE(takeEventsUntil([&] { return openerGone(folder); }));
        }
        EXPECT_EQ(told, 0);
    }
}

// The word processor of the folder is started as before, without the desktop's opener.
TEST(DocumentOpener, TheWordProcessorOfTheFolderGoesBeforeTheDesktopOpener) {
    test::TempFolder folder;
    fakeWordProcessor(folder, "soffice");
    folder.write("CALYX30.DOC", "{\\rtf1 }");
    QtDocumentOpener opener(fakeDesktopOpener(folder, "exit 4"));
    int told = 0;
    ASSERT_TRUE(opener.openDocument(folder.file("CALYX30.DOC"), folder.file("Word"), [&told] { ++told; }));
    ASSERT_TRUE(takeEventsUntil([&] { return folder.exists("args.txt"); }));
    EXPECT_EQ(folder.read("args.txt"), folder.file("CALYX30.DOC") + "\n");
    EXPECT_FALSE(folder.exists("opener-args.txt"));
    EXPECT_EQ(told, 0);
}
