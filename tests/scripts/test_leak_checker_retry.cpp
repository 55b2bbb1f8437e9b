// scripts/leak_checker_retry.sh, through which scripts/sanitize.sh runs each desktop-group test
// under the sanitizers: a run that failed only because the leak checker itself failed runs once
// more; a run with a report of the program's own, a failed test or any other failure fails at
// once, and so does a second failure. The command is a stand-in that prints what each of its
// runs is given, notes its arguments and ends with the status given.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

// What the checker prints when its own thread that stops the program's threads takes a signal.
const std::string kCheckerFailed =
    "Tracer caught signal 11: addr=0x0 pc=0x7f3a2c1e5d10 sp=0x7f3a1f7fecc0\n"
    "==4711==LeakSanitizer has encountered a fatal error.\n"
    "==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n"
    "==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n";
const std::string kTestPassed = "[  PASSED  ] 1 test.\n";
const std::string kTestFailed = "[  FAILED  ] Stacking.MainWindowStaysBehind (812 ms)\n";
const std::string kLeak =
    "==4711==ERROR: LeakSanitizer: detected memory leaks\n\n"
    "Direct leak of 24 byte(s) in 1 object(s) allocated from:\n"
    "    #0 0x7f3a2d6b94c8 in operator new(unsigned long)\n\n"
    "SUMMARY: AddressSanitizer: 24 byte(s) leaked in 1 allocation(s).\n";
const std::string kMemoryError =
    "==4711==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000014\n";
const std::string kUndefinedBehaviour =
    "src/office/Office.cpp:120:9: runtime error: signed integer overflow: 2147483647 + 1 cannot be "
    "represented in type 'int'\n";

struct CommandRun {
    std::string output;
    int status;
};

struct Retried {
    int status = -1;
    std::string output;
    std::vector<std::string> arguments;  // as each run of the command saw them
};

std::string script() { return calyx::test::sourceFolder() + "/scripts/leak_checker_retry.sh"; }

// Runs the shell command line, its output kept in the stand-in's folder, and reads back what
// the stand-in noted of each of its runs.
Retried runScript(const calyx::test::TempFolder &standIn, const std::string &command) {
    Retried result;
    const int raw = std::system((command + " >'" + standIn.file("retried") + "' 2>&1").c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.output = standIn.read("retried");
    std::string line;
    for (char c : standIn.read("arguments")) {
        if (c != '\n') {
            line += c;
        } else {
            result.arguments.push_back(line);
            line.clear();
        }
    }
    return result;
}

// Runs the script on a stand-in command whose successive runs print and end as given.
Retried retry(const std::vector<CommandRun> &runs) {
    calyx::test::TempFolder standIn;
    for (size_t i = 0; i < runs.size(); ++i) {
        standIn.write("output." + std::to_string(i + 1), runs[i].output);
        standIn.write("status." + std::to_string(i + 1), std::to_string(runs[i].status));
    }
    standIn.write("command",
                  "#!/bin/sh\n"
                  "n=$(($(cat \"$STAND_IN/runs\" 2>/dev/null || echo 0) + 1))\n"
                  "echo $n >\"$STAND_IN/runs\"\n"
                  "printf '%s|' \"$@\" >>\"$STAND_IN/arguments\"; echo >>\"$STAND_IN/arguments\"\n"
                  "cat \"$STAND_IN/output.$n\" 2>/dev/null\n"
                  "exit $(cat \"$STAND_IN/status.$n\" 2>/dev/null || echo 99)\n");
    const std::string dir = standIn.path();
    return runScript(standIn, "chmod +x '" + dir + "/command' && STAND_IN='" + dir + "' bash '" + script() + "' '" +
                                  dir + "/command' 'one argument' second");
}

}  // namespace

TEST(LeakCheckerRetry, RunsAgainOnlyWhenTheCheckerItselfFailed) {
    const struct {
        const char *what;
        std::vector<CommandRun> runs;
        size_t runsMade;
        bool passes;
    } cases[] = {
        {"a clean run", {{kTestPassed, 0}}, 1, true},
        {"the checker failed, then a clean run", {{kTestPassed + kCheckerFailed, 1}, {kTestPassed, 0}}, 2, true},
        {"the checker failed twice", {{kTestPassed + kCheckerFailed, 1}, {kTestPassed + kCheckerFailed, 1}}, 2, false},
        {"the checker failed, then a leak", {{kTestPassed + kCheckerFailed, 1}, {kTestPassed + kLeak, 1}}, 2, false},
        {"a leak", {{kTestPassed + kLeak, 1}, {kTestPassed, 0}}, 1, false},
        {"a memory error", {{kMemoryError, 1}, {kTestPassed, 0}}, 1, false},
        {"undefined behaviour before the checker failed",
         {{kUndefinedBehaviour + kTestPassed + kCheckerFailed, 1}, {kTestPassed, 0}},
         1,
         false},
        {"a failed test before the checker failed", {{kTestFailed + kCheckerFailed, 1}, {kTestPassed, 0}}, 1, false},
        {"a failure with no report", {{"Segmentation fault\n", 139}, {kTestPassed, 0}}, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Retried r = retry(c.runs);
        EXPECT_EQ(r.arguments.size(), c.runsMade) << r.output;
        for (const std::string &arguments : r.arguments) EXPECT_EQ(arguments, "one argument|second|");
        if (c.passes) {
            EXPECT_EQ(r.status, 0) << r.output;
        } else {
            EXPECT_NE(r.status, 0) << r.output;
        }
        // Every run's output reaches the caller.
        for (size_t i = 0; i < c.runsMade; ++i) EXPECT_NE(r.output.find(c.runs[i].output), std::string::npos) << r.output;
    }
}

namespace {

// ctest's log of one test: its output between the lines ctest puts round it.
std::string logged(const std::string &name, const std::string &output, bool passed) {
    return "7/9 Testing: " + name + "\n7/9 Test: " + name + "\nCommand: \"/build/tests/test_x\"\nOutput:\n" +
           "----------------------------------------------------------\n" + output + "<end of output>\n" +
           "Test time =   0.81 sec\n----------------------------------------------------------\n" +
           (passed ? "Test Passed.\n" : "Test Failed.\n") + "\"" + name + "\" end time: Dec 18 11:52 UTC\n\n";
}

struct CtestRun {
    std::string log;     // the run's LastTest.log
    std::string failed;  // its LastTestsFailed.log; none when empty
    int status;
};

// Runs the script's ctest mode on a stand-in ctest whose successive runs log and end as given.
Retried retryCtest(const std::vector<CtestRun> &runs) {
    calyx::test::TempFolder standIn;
    for (size_t i = 0; i < runs.size(); ++i) {
        standIn.write("log." + std::to_string(i + 1), runs[i].log);
        if (!runs[i].failed.empty()) standIn.write("failed." + std::to_string(i + 1), runs[i].failed);
        standIn.write("status." + std::to_string(i + 1), std::to_string(runs[i].status));
    }
    standIn.write("ctest",
                  "#!/bin/sh\n"
                  "n=$(($(cat runs 2>/dev/null || echo 0) + 1))\n"
                  "echo $n >runs\n"
                  "printf '%s|' \"$@\" >>arguments; echo >>arguments\n"
                  "mkdir -p Testing/Temporary\n"
                  "cp log.$n Testing/Temporary/LastTest.log\n"
                  "rm -f Testing/Temporary/LastTestsFailed.log\n"
                  "[ -f failed.$n ] && cp failed.$n Testing/Temporary/LastTestsFailed.log\n"
                  "echo \"ctest run $n\"\n"
                  "exit $(cat status.$n 2>/dev/null || echo 99)\n");
    const std::string dir = standIn.path();
    return runScript(standIn, "cd '" + dir + "' && chmod +x ctest && CTEST='" + dir + "/ctest' bash '" + script() +
                                  "' --ctest -j8 -LE desktop");
}

}  // namespace

// Offscreen the whole suite runs in one ctest: only the tests whose own output shows the
// checker's failure and nothing else run once more, and only when every failed test is such.
TEST(LeakCheckerRetry, RunsOnceMoreOnlyTheTestsOfASuiteWhereTheCheckerItselfFailed) {
    const std::string checkerAlone = logged("Printing.Alike", kTestPassed + kCheckerFailed, false);
    const std::string alsoCheckerAlone = logged("Office.Tab+Shift", kTestPassed + kCheckerFailed, false);
    // A test whose name starts as the other's, and passed: its output is not the other's.
    const std::string neighbour = logged("Printing.AlikeAtScale", kTestPassed, true);
    const std::string all = "^(Printing\\.Alike|Office\\.Tab\\+Shift)$";
    const struct {
        const char *what;
        std::vector<CtestRun> runs;
        std::vector<std::string> arguments;  // of each run made
        bool passes;
    } cases[] = {
        {"every test passed", {{neighbour, "", 0}}, {"-j8|-LE|desktop|"}, true},
        {"the checker failed in two tests, which then pass",
         {{neighbour + checkerAlone + alsoCheckerAlone, "7:Printing.Alike\n8:Office.Tab+Shift\n", 8},
          {checkerAlone, "", 0}},
         {"-j8|-LE|desktop|", "-j8|-LE|desktop|-R|" + all + "|"},
         true},
        {"the checker failed again",
         {{checkerAlone + neighbour, "7:Printing.Alike\n", 8}, {checkerAlone, "7:Printing.Alike\n", 8}},
         {"-j8|-LE|desktop|", "-j8|-LE|desktop|-R|^(Printing\\.Alike)$|"},
         false},
        {"a leak in another test",
         {{checkerAlone + logged("Office.Leaks", kTestPassed + kLeak, false), "7:Printing.Alike\n8:Office.Leaks\n", 8},
          {"", "", 0}},
         {"-j8|-LE|desktop|"},
         false},
        {"a failed test where the checker failed too",
         {{logged("Printing.Alike", kTestFailed + kCheckerFailed, false), "7:Printing.Alike\n", 8}, {"", "", 0}},
         {"-j8|-LE|desktop|"},
         false},
        {"a failure ctest names no test of",
         {{neighbour, "", 8}, {"", "", 0}},
         {"-j8|-LE|desktop|"},
         false},
        {"a failed test ctest logged no output of",
         {{neighbour, "9:Printing.Missing\n", 8}, {"", "", 0}},
         {"-j8|-LE|desktop|"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Retried r = retryCtest(c.runs);
        EXPECT_EQ(r.arguments, c.arguments) << r.output;
        if (c.passes) {
            EXPECT_EQ(r.status, 0) << r.output;
        } else {
            EXPECT_NE(r.status, 0) << r.output;
        }
        for (size_t i = 0; i < c.arguments.size(); ++i)
            EXPECT_NE(r.output.find("ctest run " + std::to_string(i + 1)), std::string::npos) << r.output;
    }
}
