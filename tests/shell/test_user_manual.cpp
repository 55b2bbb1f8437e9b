// The user manual (data/CALYX30.DOC) against the program: the menu commands it names are the
// main window's, its table of the status bar's step names covers every step the status bar can
// ask for and gives a command the menus offer at that point, and its list of the program folder
// names every shipped file and the files Calyx writes there.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/MenuModel.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

std::string manualRtf() {
    std::ifstream in(calyx::test::shippedDataFolder() + "/CALYX30.DOC", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of a piece of Rich Text: escapes undone, control words dropped, a paragraph or a
// table row ends a line, a table cell a tab.
std::string manualPlainText(const std::string &rtf) {
    std::string out;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < rtf.size() && std::string("\\{}").find(rtf[i + 1]) != std::string::npos) {
            out += rtf[++i];
            continue;
        }
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const std::string word = rtf.substr(i + 1, j - i - 1);
        while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) ++j;
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        if (word == "u" && j < rtf.size() && rtf[j] == '?') ++j;  // the stand-in after a \uN
        if (word == "par" || word == "row") out += '\n';
        if (word == "cell") out += '\t';
        if (word == "tab") out += ' ';
        i = j - 1;
    }
    return out;
}

// The menu commands a piece of the manual names: they are printed in bold as "{\b Menu / Item}".
std::vector<std::string> manualMenuCommands(const std::string &rtf) {
    static const std::regex bold(R"(\{\\b ([^{}\\]*)\})");
    std::vector<std::string> commands;
    for (std::sregex_iterator it(rtf.begin(), rtf.end(), bold), end; it != end; ++it)
        commands.push_back((*it)[1]);
    return commands;
}

// The rows of the manual's tables, each as its cells' Rich Text.
std::vector<std::vector<std::string>> manualTableRows(const std::string &rtf) {
    static const std::regex cellEnd(R"(\\cell(?![a-z]))");
    std::vector<std::vector<std::string>> rows;
    std::size_t from = 0;
    for (std::size_t at; (at = rtf.find("\\row", from)) != std::string::npos; from = at + 4) {
        const std::size_t start = rtf.rfind("\\intbl", at);
        if (start == std::string::npos || start < from) continue;
        const std::string body = rtf.substr(start + 6, at - start - 6);
        std::vector<std::string> cells;
        for (std::sregex_token_iterator it(body.begin(), body.end(), cellEnd, -1), end; it != end; ++it)
            cells.push_back(*it);
        if (!cells.empty() && manualPlainText(cells.back()).find_first_not_of(' ') == std::string::npos)
            cells.pop_back();
        rows.push_back(cells);
    }
    return rows;
}

std::string manualCaption(const char *caption) {
    std::string s(caption);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The names of the menus and the item a path "Menu / Item" walks through, outermost first;
// empty when the main window has no such command.
std::vector<std::string> manualMenuEntries(const std::string &path) {
    std::vector<std::string> names;
    const char *parent = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t to = path.find(" / ", from);
        if (to == std::string::npos) to = path.size();
        const std::string caption = path.substr(from, to - from);
        const MenuEntry *found = nullptr;
        for (const MenuEntry &e : kMainMenuTree) {
            const bool sameParent = parent == nullptr ? e.parent == nullptr
                                                      : e.parent != nullptr && std::string(e.parent) == parent;
            if (sameParent && manualCaption(e.caption) == caption) found = &e;
        }
        if (!found) return {};
        names.push_back(found->name);
        parent = found->name;
        from = to + 3;
    }
    return names;
}

// Every state of the four workflow steps, for an open-plan and a closed office pair. A closed
// pair has no benefit/cost and radius steps (modeling steps 5 and 6).
std::vector<MenuInputs> manualWorkflowStates() {
    std::vector<MenuInputs> states;
    for (int officeType : {1, 9})
        for (int modeling = 0; modeling <= 9; ++modeling)
            for (int measurement = 0; measurement <= 3 && !(officeType == 9 && (modeling == 5 || modeling == 6));
                 ++measurement)
                for (int equalization = 0; equalization <= 3; ++equalization)
                    for (int nic = 0; nic <= 2; ++nic) {
                        MenuInputs in;
                        in.ModelingStep = static_cast<Integer>(modeling);
                        in.MeasurementStep = static_cast<Integer>(measurement);
                        in.EqualizationStep = static_cast<Integer>(equalization);
                        in.NICStep = static_cast<Integer>(nic);
                        in.OfficeType = static_cast<Integer>(officeType);
                        in.OfficeClass = static_cast<Integer>(officeType == 1 ? 1 : 6);
                        in.fixedSpectrumName = "OFFICE";
                        states.push_back(in);
                    }
    return states;
}

// The steps a status text names, "Part/Step" ("Privacy Modeling/Office Design"), a plain name
// ending the sentence after "Do" ("Do Client Data.") or the paging that "can be set"; with
// nextOnly, only those it asks for next (after its "Do"), not those it reports done.
std::vector<std::string> manualSteps(const std::string &text, bool nextOnly) {
    static const std::regex doWord(R"(\b[Dd]o )");
    static const std::regex slashed(R"(([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*)/ ?([A-Z][A-Za-z-]*(?: (?:of|[A-Z][A-Za-z-]*))*))");
    static const std::regex plain(R"(Do ([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*)\.)");
    std::vector<std::string> steps;
    std::smatch m;
    const bool asks = std::regex_search(text, m, doWord);
    const std::string rest = !nextOnly ? text : asks ? text.substr(static_cast<std::size_t>(m.position(0))) : "";
    for (std::sregex_iterator it(rest.begin(), rest.end(), slashed), end; it != end; ++it) {
        std::string name = (*it)[0];
        if (name.rfind("Do ", 0) == 0) name.erase(0, 3);
        steps.push_back(name);
    }
    if (std::regex_search(rest, m, plain) && m[1].str().find('/') == std::string::npos) steps.push_back(m[1]);
    if (text.find("Paging spectrum can be set") != std::string::npos) steps.push_back("Paging spectrum can be set");
    return steps;
}

std::vector<std::string> manualStatusTexts(const MenuState &m) {
    std::vector<std::string> texts;
    if (m.bar1Visible) texts.push_back(m.bar1Text);
    if (m.bar2Visible)
        for (int panel = 1; panel <= 3; ++panel)
            if (m.panelVisible[panel]) texts.push_back(m.panelText[panel]);
    return texts;
}

}  // namespace

TEST(UserManual, EveryMenuCommandItNamesIsOneOfTheMainWindowsMenus) {
    const std::string rtf = manualRtf();
    ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << "the manual is not a Rich Text document";
    const std::vector<std::string> commands = manualMenuCommands(rtf);
    ASSERT_FALSE(commands.empty());
    for (const std::string &command : commands)
        EXPECT_FALSE(manualMenuEntries(command).empty()) << "the manual names \"" << command
                                                          << "\", which is no command of the main window";
    // The command that opens the manual, and the MODELING menu, not an older name for it.
    const std::set<std::string> named(commands.begin(), commands.end());
    EXPECT_TRUE(named.count("Information / Documents / User Manual"));
    EXPECT_TRUE(named.count("MODELING / Office Design"));
    EXPECT_TRUE(named.count("File / Review"));
}

TEST(UserManual, MenuPathsResolveOnlyThroughTheirOwnMenus) {
    // The resolver the other tests lean on: captions are matched whole, in their own menu only.
    const struct {
        const char *path;
        std::vector<std::string> entries;
    } cases[] = {
        {"Information / Documents / User Manual", {"DoInfo", "DoDocs", "PickUserManual"}},
        {"MEASUREMENTS / Office Received", {"DoMeasure", "PickReceived"}},
        {"Client Data", {"PickClient"}},
        {"Reports / Print / Complete Report", {"DoReports", "DoPrint", "PIckPrtAll"}},
        {"Help / User Manual", {}},
        {"Design / Office Design", {}},
        {"MODELING / User Manual", {}},
        {"MODELING / Office", {}},
        {"File / Review / Done", {}},
    };
    for (const auto &c : cases) EXPECT_EQ(manualMenuEntries(c.path), c.entries) << c.path;
}

TEST(UserManual, ItsStatusBarTableGivesForEveryNextStepACommandTheMenusOffer) {
    const std::string rtf = manualRtf();
    std::map<std::string, std::vector<std::string>> tableCommands;  // step name -> menu commands
    for (const std::vector<std::string> &row : manualTableRows(rtf)) {
        if (row.size() != 2) continue;
        tableCommands[manualPlainText(row[0])] = manualMenuCommands(row[1]);
    }
    ASSERT_TRUE(tableCommands.count("Status bar")) << "the manual has no table of the status bar's steps";

    const auto rowFor = [&](const std::string &step) -> const std::vector<std::string> * {
        for (const auto &[name, listed] : tableCommands)
            if (name == step || name.rfind(step + " (", 0) == 0 || name.find("(also " + step + ")") != std::string::npos)
                return &listed;
        return nullptr;
    };
    std::set<std::string> stepsSeen;
    for (const MenuInputs &in : manualWorkflowStates()) {
        MenuState m;
        SetMenus(m, in);
        for (const std::string &text : manualStatusTexts(m)) {
            for (const std::string &step : manualSteps(text, false)) {
                stepsSeen.insert(step);
                EXPECT_NE(rowFor(step), nullptr) << "the status bar says \"" << text
                                                 << "\"; the manual's table has no row for \"" << step << "\"";
            }
            for (const std::string &step : manualSteps(text, true)) {
                const std::vector<std::string> *commands = rowFor(step);
                ASSERT_NE(commands, nullptr) << step;
                ASSERT_FALSE(commands->empty()) << step;
                bool offered = false;
                for (const std::string &command : *commands) {
                    const std::vector<std::string> entries = manualMenuEntries(command);
                    ASSERT_FALSE(entries.empty()) << "\"" << command << "\" is no command of the main window";
                    bool allOn = true;
                    for (const std::string &entry : entries) allOn = allOn && m.isEnabled(entry);
                    offered = offered || allOn;
                }
                EXPECT_TRUE(offered) << "the status bar says \"" << text << "\", but the manual's command for \"" << step
                                     << "\" is not offered then (modeling step " << in.ModelingStep << ", measurement "
                                     << in.MeasurementStep << ", equalization " << in.EqualizationStep << ", NIC "
                                     << in.NICStep << ", office type " << in.OfficeType << ")";
            }
        }
    }
    // The names the table exists for are among those the status bar shows.
    for (const char *step : {"Client Data", "Privacy Modeling/Office Design", "Measurements/STC Test Source",
                             "Equalize/To Fixed Spectrum", "Design Analysis/ Options", "Reports/Print",
                             "Equalize/To Measurement Spectrum", "Paging spectrum can be set"})
        EXPECT_TRUE(stepsSeen.count(step)) << step;
}

TEST(UserManual, ItsFileListNamesEveryShippedFileAndEveryFileCalyxWritesInTheProgramFolder) {
    const std::string plain = manualPlainText(manualRtf());
    const std::size_t at = plain.find("Files of the program folder\n");
    ASSERT_NE(at, std::string::npos);
    const std::string list = plain.substr(at);
    for (const auto &entry : std::filesystem::directory_iterator(calyx::test::shippedDataFolder())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(list.find(name), std::string::npos) << "the program folder ships " << name
                                                      << ", which the manual's list leaves out";
    }
    for (const char *written : {"TLDATA.DAT", "TLTEMP.DAT", "SOURCE.DAT", "*.DSG", "*.EQ", "COVER01.DOC",
                                "Printouts", "Exports", "COM1", "TEST.DAT"})
        EXPECT_NE(list.find(written), std::string::npos) << written;
}
