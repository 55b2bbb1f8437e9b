#pragma once
// Tests that need a process of their own: a file-size limit, a small file system that fills
// up, another user's rights, a kill at a chosen moment. What the child does cannot reach the
// test run.

#include <functional>
#include <vector>
#include <string>

namespace calyx::test {

// The code a child gives when this machine cannot make what its test needs.
constexpr int kNotOnThisMachine = 77;

// Runs f in a forked child process and gives its result, 128 + the signal's number when a
// signal ended it, or 99 when an exception left f (its text on standard error).
int inChildProcess(const std::function<int()> &f);

// Runs f in a child process in which folder is a file system of its own, `size` big ("64k",
// "1m"); gives f's result, or kNotOnThisMachine when no such file system can be made here.
int inASmallFileSystem(const std::string &folder, const std::string &size, const std::function<int()> &f);

// Fills the file system of path's folder to its last byte by writing path; false when it
// failed for another reason than a full disk.
bool fillFileSystem(const std::string &path);

// Switches the process to an ordinary user, when it runs as root, so that a folder's missing
// write permission holds for it. False when it cannot.
bool dropRootRights();

// Has the kernel kill this process (SIGSYS, which nothing can catch) the moment it makes any
// of the given system calls (SYS_fsync, ...), as a power cut or a kill at that moment would.
// False when the kernel cannot be asked to.
bool killAtSystemCalls(const std::vector<long> &calls);

// Makes the given system calls fail with the error err in this process, as on a file system
// or a kernel that lacks them. False when the kernel cannot be asked to.
bool refuseSystemCalls(const std::vector<long> &calls, int err);

// The system calls that give a file a name, those that give it a second name (a hard link),
// and those that make a written file safe on disk: a kill at the first of them catches a
// writer at that moment.
std::vector<long> namingSystemCalls();
std::vector<long> linkSystemCalls();
std::vector<long> syncSystemCalls();

}  // namespace calyx::test
