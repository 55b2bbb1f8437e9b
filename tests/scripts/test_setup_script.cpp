// scripts/setup.sh, which scripts/run.sh and scripts/test.sh run first, on machines that hold
// different LibreOffice packages: with what the README has a user install for the documents,
// and with what the script installs itself, it installs nothing and removes nothing; a missing
// spreadsheet program is installed in the build that removes nothing the user has. The script
// runs with stand-ins for dpkg-query (the packages the machine holds), apt-get (which notes its
// calls and changes nothing) and id (root or not) first on its PATH.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

// The packages the README's desktop-applications step installs: the words after
// "apt-get install" on its command line.
Names readmePackages() {
    std::ifstream readme(calyx::test::sourceFolder() + "/README.md");
    std::string line;
    const std::regex command(R"(^\s*apt-get install\s+(.*\S)\s*$)");
    std::smatch found;
    while (std::getline(readme, line)) {
        if (!std::regex_match(line, found, command)) continue;
        Names names;
        std::istringstream words(found[1].str());
        for (std::string word; words >> word;) names.push_back(word);
        return names;
    }
    return {};
}

struct SetupRun {
    int status = -1;
    std::string output;
    Names aptGet;  // each call's arguments
};

// Runs the setup script on a machine that holds every package it asks for whose name does not
// begin with "libreoffice", and of those that do only the ones named.
SetupRun runSetup(const Names &libreOffice, bool root) {
    calyx::test::TempFolder standIns;
    std::string present;
    for (const std::string &name : libreOffice) present += name + "\n";
    standIns.write("present", present);
    standIns.write("dpkg-query",
                   "#!/bin/sh\n"
                   "for name; do :; done\n"
                   "case \"$name\" in\n"
                   "  libreoffice*) grep -qx -- \"$name\" \"$STAND_INS/present\" || { echo \"unknown ok not-installed\"; exit 0; } ;;\n"
                   "esac\n"
                   "echo \"install ok installed\"\n");
    standIns.write("apt-get", "#!/bin/sh\necho \"$*\" >>\"$STAND_INS/apt-get.log\"\n");
    standIns.write("id", "#!/bin/sh\nif [ \"$1\" = -u ]; then echo \"$STAND_IN_UID\"; else exec /usr/bin/id \"$@\"; fi\n");
    const std::string dir = standIns.path();
    const std::string command = "chmod +x '" + dir + "/dpkg-query' '" + dir + "/apt-get' '" + dir + "/id' && " +
                                "STAND_INS='" + dir + "' STAND_IN_UID=" + (root ? "0" : "1000") + " PATH='" + dir +
                                "':\"$PATH\" bash '" + calyx::test::sourceFolder() + "/scripts/setup.sh' >'" + dir +
                                "/output' 2>&1";
    SetupRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = standIns.read("output");
    if (standIns.exists("apt-get.log")) {
        std::istringstream calls(standIns.read("apt-get.log"));
        for (std::string call; std::getline(calls, call);) run.aptGet.push_back(call);
    }
    return run;
}

}  // namespace

TEST(SetupScript, InstallsNothingAndRemovesNothingWhereASpreadsheetProgramIsPresent) {
    Names readme = readmePackages();
    ASSERT_FALSE(readme.empty()) << "the README names no packages to install";
    ASSERT_NE(std::find(readme.begin(), readme.end(), "libreoffice-calc"), readme.end());
    // The README's packages bring the full LibreOffice's core with them.
    Names followedTheReadme = readme;
    followedTheReadme.push_back("libreoffice-core");
    const struct {
        const char *what;
        Names present;
    } cases[] = {
        {"the README's packages installed", followedTheReadme},
        {"what the script installs itself", {"libreoffice-core-nogui", "libreoffice-calc-nogui"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SetupRun run = runSetup(c.present, true);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.aptGet, Names{}) << run.output;
        EXPECT_EQ(run.output, "setup: all packages present\n");
    }
}

// A missing spreadsheet program is installed in the build that goes with the LibreOffice the
// machine holds: beside the full word processor the full spreadsheet program (the smaller
// build would remove the word processor), else the build without a desktop. Without root the
// script names what is missing and installs nothing.
TEST(SetupScript, InstallsAMissingSpreadsheetProgramThatRemovesNothing) {
    const struct {
        const char *what;
        Names present;
        bool root;
        int status;
        Names aptGet;
        std::string output;
    } cases[] = {
        {"the full word processor alone",
         {"libreoffice-core", "libreoffice-writer"},
         true,
         0,
         {"update -qq", "install -y -qq --no-install-recommends libreoffice-calc"},
         "setup: installing libreoffice-calc\nsetup: all packages present\n"},
        {"no LibreOffice",
         {},
         true,
         0,
         {"update -qq", "install -y -qq --no-install-recommends libreoffice-calc-nogui"},
         "setup: installing libreoffice-calc-nogui\nsetup: all packages present\n"},
        {"no LibreOffice, not as root",
         {},
         false,
         1,
         {},
         "setup: missing packages (run as root): libreoffice-calc-nogui\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SetupRun run = runSetup(c.present, c.root);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_EQ(run.aptGet, c.aptGet);
        EXPECT_EQ(run.output, c.output);
    }
}
