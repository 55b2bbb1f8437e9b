// A stand-in for the desktop's opener or a word processor that writes down how it was started,
// to "<its one argument>.started": the signals it ignores and those it blocks (as the kernel
// lists them), the descriptors open in it, and whether it leads a session of its own. Written
// under a temporary name and then renamed, so that a test never reads it half written.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    std::string report;
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigIgn:", 0) == 0 || line.rfind("SigBlk:", 0) == 0) report += line + "\n";
    }
    // The listing's own descriptor is left out.
    DIR *listing = ::opendir("/proc/self/fd");
    if (!listing) return 3;
    std::vector<int> descriptors;
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != ::dirfd(listing)) descriptors.push_back(fd);
    }
    ::closedir(listing);
    std::sort(descriptors.begin(), descriptors.end());
    report += "descriptors:";
    for (const int fd : descriptors) report += " " + std::to_string(fd);
    report += "\nleads its session: ";
    report += ::getsid(0) == ::getpid() ? "yes\n" : "no\n";

    const std::string path = std::string(argv[1]) + ".started";
    {
        std::ofstream out(path + ".part", std::ios::binary);
        out << report;
        if (!out.flush()) return 4;
    }
    return std::rename((path + ".part").c_str(), path.c_str()) == 0 ? 0 : 5;
}
