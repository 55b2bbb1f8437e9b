// Every path pair on one design of each office type 1 to 12: each pair that the analysis would
// compute gives finite values of at most 70 dB, leaves the other bands and descriptions alone,
// and words its paths as its description table allows. The results are kept as reference
// files (tests/pathmodel/reference/pathAABB.txt), so that a change to the model shows up as
// a diff; see tests/pathmodel/reference/README.md for how to re-bless them.

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pathmodel/Designs.h"
#include "pathmodel/Kernel.h"
#include "pathmodel/PairHarness.h"

using namespace calyx;
using namespace calyx::test;

namespace {

// Placed in every description before a run, so that a text the pair left alone can be told from
// one it cleared to an empty string.
const char *const kUntouchedText = "<untouched>";
// A whole number that a float holds exactly, so an unwritten band can be compared with EXPECT_EQ.
constexpr float kUntouchedBand = -12345.0f;

// The forms a description may take, by path number; a path not listed is not checked here.
const std::map<int, std::regex> &descriptionForms() {
    // Built on the first call and then shared, so the expressions are compiled once for all
    // parameters of the suite.
    static const std::map<int, std::regex> forms = [] {
        const std::string E1 = "(through furniture panel|through clear panel|through the wall)";
        const std::string E2 =
            "(diffraction over the furniture panel|diffraction over the clear panel|directly above the "
            "panel|directly to listener)";
        // The same choices as E2 with a capital, for descriptions that open with the crossing. A
        // wording added to one belongs in the other as well.
        const std::string OE2 =
            "(Diffraction over the furniture panel|Diffraction over the clear panel|Directly above the "
            "panel|Directly to listener)";
        const std::string W = "(furniture panel|clear panel|wall)";
        const std::string K = "(ceiling light fixture|suspended ceiling|structural ceiling)";
        // The two alternatives differ in where the side reflection happens: after the crossing on
        // the listener's side, or before it on the talker's side.
        auto wing = [&](const std::string &side, const std::string &through) {
            return "Reflection from rear talker " + W + "(, then " + through + ", then reflection from " +
                   side + " listener side " + W + "| and reflection from " + side + " talker side " + W +
                   ", then " + through + ")";
        };
        // The double and triple spaces are part of the wording and must match. The form of path 41
        // asks for the end of the text before its start, which no written description can satisfy,
        // so path 41 may only have an empty one.
        std::map<int, std::string> f = {
            {23, "Reflection from rear talker " + W + ", then transmission " + E1},
            {24, "Reflection from rear talker " + W + ", then " + E2},
            {25, "Reflection from rear talker " + W + ", then (transmission " + E1 + ", then reflection from " + K +
                     "|reflection from " + K + ", then transmission " + E1 + ")"},
            {26, "Reflection from  rear talker " + W + ", then (" + E2 + ", then reflection from " + K +
                     "|reflection from " + K + ", then " + E2 + ")"},
            {27, "Reflection from rear talker " + W + ", then (transmission " + E1 +
                     ", then reflection from floor|reflection from floor, then transmission " + E1 + ")"},
            {28, "Reflection from  rear talker " + W + ", then (" + E2 +
                     ", then reflection from floor|reflection from floor, then " + E2 + ")"},
            {29, wing("left", "transmission " + E1)},
            {30, wing("left", E2)},
            {31, wing("right", "transmission " + E1)},
            {32, wing("right", E2)},
            {33, "Transmission " + E1 + " then reflection from  " + W},
            {34, OE2 + " then reflection from  " + W},
            {35, "(Reflection from " + K + ", then transmission " + E1 + "|Transmission " + E1 +
                     ", then reflection from " + K + "), then reflection from  " + W},
            {36, "(Reflection from " + K + ", then " + E2 + "|" + OE2 + ", then reflection from " + K +
                     "), then reflection from   " + W},
            {37, "(Reflection from floor, then transmission " + E1 + "|Transmission " + E1 +
                     ", then reflection from floor), then reflection from  " + W},
            {38, "(Reflection from floor, then " + E2 + "|" + OE2 +
                     ", then reflection from floor), then reflection from   " + W},
            {39, "(Reflection from left talker " + W +
                     " then direct through left side gap of separating panel|Direct through left side gap of "
                     "separating panel, then reflection from left listener " + W + ")"},
            {40, "Diffraction around (gap in )?left side of separating panel"},
            {41, "$^"},
            {42, "Diffraction around right side of separating panel"},
            {43, "Reflection from hall wall through two open doors"},
            {44, "Diffraction around (open talker door and office wall|office wall and open listener "
                 "door|two open doors) through hallway"},
            {45, "Transmission through (suspended ceiling twice|one suspended ceiling and one return air "
                 "grille)"},
            {46, "Diffraction through two return air grilles in suspended ceiling"},
        };
        std::map<int, std::regex> out;
        for (const auto &[path, form] : f) out.emplace(path, std::regex(form));
        return out;
    }();
    return forms;
}

// Paths that leave their description as it was when they are blocked.
bool keepsTextWhenBlocked(int path) { return path == 43 || path == 44 || path == 46; }

// Exact comparison works because a blocked path is set to 70 and larger sums are capped to the
// same 70. A path whose sums all reach the cap therefore counts as blocked too, while one band at
// 69.9 makes it pass sound.
bool blocked(const BandSpectrum &s) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        if (s(n) != 70.0f) return false;
    return true;
}

// Gives the four digits used in module and reference file names: 1 becomes "0102" and 45 becomes
// "4546".
std::string pairName(int odd) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d", odd, odd + 1);
    return buf;
}

bool notBuilt(const std::string &error) {
    // The length test must come first: with fewer than 9 characters the subtraction would wrap
    // around and compare would throw.
    return error.size() >= 9 && error.compare(error.size() - 9, 9, "not built") == 0;
}

// The result means something only when computed is true; otherwise it is still as constructed.
struct TypeRun {
    bool computed = false;
    PairResult result;
};

// Runs pair pairIndex, 0 to 22, which holds paths 2 * pairIndex + 1 and the next. The design is
// made afresh each time, so flags that a pair sets in it do not carry over to another run.
TypeRun runOnType(int pairIndex, int type) {
    const int odd = 2 * pairIndex + 1;
    DesignRecord d = officeTypeDesign(type);
    TypeRun run;
    run.computed = pairIsComputed(d, odd);
    if (!run.computed) return run;
    PairResult &r = run.result;
    // Every band is marked, not just the analysed ones, so that a write outside the analysis range
    // shows up.
    r.first.fill(kUntouchedBand);
    r.second.fill(kUntouchedBand);
    for (int p = 1; p <= 46; ++p) r.text(p) = kUntouchedText;
    const PathEnv env = makePathEnv(d, fixtureDefaults(), fixtureConstants());
    kPathPairs[pairIndex](env, r.first, r.second, r.error, r.text);
    return run;
}

// Writes one line of bands and one line of text per path. The type and path number open both, so a
// differing line in a reference file identifies itself.
std::string formatPath(int type, int path, const BandSpectrum &s, const std::string &text) {
    std::ostringstream out;
    char buf[32];
    out << "type " << type << " path " << path << ":";
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        std::snprintf(buf, sizeof buf, " %.3f", static_cast<double>(s(n)));
        out << buf;
    }
    out << "\ntype " << type << " text " << path << ": \"" << text << "\"\n";
    return out.str();
}

std::filesystem::path referenceDir() {
    return std::filesystem::path(calyx::test::sourceFolder()) / "tests" / "pathmodel" / "reference";
}

// A final newline adds no empty line, so texts that differ only in that newline give the same
// list.
std::vector<std::string> lines(const std::string &s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Compares two reference texts: words that are numbers within 0.001, everything else exactly.
// Returns the first difference, or an empty string.
std::string firstDifference(const std::string &want, const std::string &got) {
    const auto a = lines(want), b = lines(got);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter text is padded with a marker, so lines missing from or added to the end are
        // reported as differences.
        const std::string la = i < a.size() ? a[i] : "<end of file>";
        const std::string lb = i < b.size() ? b[i] : "<end of file>";
        if (la == lb) continue;
        // Lines that are not identical are compared word by word. Splitting at white space means
        // that a change in spacing alone is not reported here; for the paths listed in
        // descriptionForms the spacing is held by the expressions.
        std::istringstream sa(la), sb(lb);
        std::string wa, wb;
        bool same = true;
        while (true) {
            // Both words are read before either end is judged, so the lines agree only if they run
            // out together.
            const bool ea = !(sa >> wa), eb = !(sb >> wb);
            if (ea || eb) {
                same = ea && eb;
                break;
            }
            if (wa == wb) continue;
            char *enda = nullptr, *endb = nullptr;
            const double va = std::strtod(wa.c_str(), &enda), vb = std::strtod(wb.c_str(), &endb);
            // A word counts as a number only if strtod consumed all of it. "wall" stops at its
            // first letter, so any change to it is a difference, while 12.345 against 12.347 is
            // one because 0.002 exceeds the tolerance.
            if (*enda != '\0' || *endb != '\0' || std::fabs(va - vb) > 0.001) {
                same = false;
                break;
            }
        }
        if (!same) return "line " + std::to_string(i + 1) + "\n  reference: " + la + "\n  now:       " + lb;
    }
    return "";
}

// The parameter is the index into kPathPairs, not a path number.
class EveryOfficeType : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryOfficeType, ComputedPairsGiveFiniteCappedValuesAndTheirOwnWording) {
    const int pairIndex = GetParam();
    const int odd = 2 * pairIndex + 1;
    int built = 0;
    for (int type = 1; type <= 12; ++type) {
        const TypeRun run = runOnType(pairIndex, type);
        if (!run.computed) continue;
        const PairResult &r = run.result;
        // The skip leaves the whole test, so the remaining office types are not tried either.
        if (notBuilt(r.error)) GTEST_SKIP() << "PathLoss" << pairName(odd) << " is not built yet";
        ++built;
        const std::string where = "PathLoss" + pairName(odd) + ", office type " + std::to_string(type);
        ASSERT_EQ(r.error, "") << where;
        for (int k = 0; k < 2; ++k) {
            const int path = odd + k;
            const BandSpectrum &s = k == 0 ? r.first : r.second;
            // On types 1 to 6 path 44 is expected to write nothing at all, so even its analysed
            // bands must still hold the marker.
            const bool untouchedByDesign = path == 44 && type <= 6;
            for (int n = kFirstBand; n <= kLastBand; ++n) {
                const bool analysed = n >= kFirstAnalysisBand && n <= kLastAnalysisBand;
                if (!analysed || untouchedByDesign) {
                    EXPECT_EQ(s(n), kUntouchedBand) << where << ", path " << path << ", band " << n;
                } else {
                    EXPECT_TRUE(std::isfinite(s(n))) << where << ", path " << path << ", band " << n;
                    EXPECT_LE(s(n), 70.0f) << where << ", path " << path << ", band " << n;
                }
            }
            const std::string &text = r.text(path);
            if (text == kUntouchedText) {
                // An unwritten text is accepted for paths 43, 44 and 46 when they are blocked.
                // Path 44 on types 1 to 6 needs its own condition, because its bands still hold
                // -12345 and blocked() is false for them.
                EXPECT_TRUE(keepsTextWhenBlocked(path) && (blocked(s) || untouchedByDesign))
                    << where << ": path " << path << " left its description unwritten";
                continue;
            }
            if (text.empty()) {
                // An empty description is the sign of a blocked path, so it may not stand beside a
                // band other than 70.
                EXPECT_TRUE(blocked(s)) << where << ": path " << path << " has no description but passes sound";
                continue;
            }
            const auto form = descriptionForms().find(path);
            if (form != descriptionForms().end()) {
                EXPECT_TRUE(std::regex_match(text, form->second))
                    << where << ": path " << path << " worded \"" << text << "\"";
            }
        }
        for (int p = 1; p <= 46; ++p) {
            if (p == odd || p == odd + 1) continue;
            EXPECT_EQ(r.text(p), kUntouchedText) << where << ", text " << p;
        }
    }
    // Without this a pair that no type computes would be reported as passed although nothing was
    // checked.
    if (built == 0) GTEST_SKIP() << "no office type computes PathLoss" << pairName(odd);
}

TEST_P(EveryOfficeType, ResultsMatchTheReferenceFile) {
    const int pairIndex = GetParam();
    const int odd = 2 * pairIndex + 1;
    std::string actual;
    for (int type = 1; type <= 12; ++type) {
        const TypeRun run = runOnType(pairIndex, type);
        if (!run.computed) {
            // Uncomputed pairs get a line of their own, so a change in which types compute the
            // pair also appears as a difference.
            actual += "type " + std::to_string(type) + " paths " + std::to_string(odd) + " " +
                      std::to_string(odd + 1) + ": not computed\n";
            continue;
        }
        if (notBuilt(run.result.error)) GTEST_SKIP() << "PathLoss" << pairName(odd) << " is not built yet";
        ASSERT_EQ(run.result.error, "") << "office type " << type;
        actual += formatPath(type, odd, run.result.first, run.result.text(odd));
        actual += formatPath(type, odd + 1, run.result.second, run.result.text(odd + 1));
    }
    const std::string name = "path" + pairName(odd) + ".txt";
    const std::filesystem::path file = referenceDir() / name;
    // Only the first character is looked at. Blessing ends in a skip, so a run that rewrote its
    // reference is not counted as one that matched it.
    if (const char *bless = std::getenv("CALYX_BLESS_PATH_REFERENCE"); bless && *bless == '1') {
        std::filesystem::create_directories(referenceDir());
        std::ofstream(file, std::ios::binary) << actual;
        GTEST_SKIP() << "blessed " << file.string();
    }
    // Keep what this run computed beside the test binary, for a diff against the reference.
    std::filesystem::create_directories("pathmodel-reference");
    // Written before the reference is opened, so the results are there even when no reference
    // exists. Binary mode keeps the line ends the same on every platform.
    std::ofstream(std::filesystem::path("pathmodel-reference") / name, std::ios::binary) << actual;
    std::ifstream in(file, std::ios::binary);
    if (!in) GTEST_SKIP() << "no reference file " << file.string() << " yet; see the README there";
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string diff = firstDifference(want, actual);
    EXPECT_EQ(diff, "") << "PathLoss" << pairName(odd) << " differs from " << file.string()
                        << " at " << diff << "\nThis run's results: "
                        << (std::filesystem::current_path() / "pathmodel-reference" / name).string();
}

INSTANTIATE_TEST_SUITE_P(AllPairs, EveryOfficeType, ::testing::Range(0, 23),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // Test names may hold only letters, digits and underscores; this
                             // gives names such as PathLoss0102 to filter by.
                             return "PathLoss" + pairName(2 * info.param + 1);
                         });

TEST(OfficeTypeFixtures, EveryPairOfTheRearGapDoorAndPlenumPathsPassesSoundInSomeType) {
    // The fixtures are meant to exercise each pair: at least one office type must compute it
    // with a path that is not blocked.
    for (int pairIndex = 11; pairIndex < 23; ++pairIndex) {
        // Indexes 11 to 22 are the pairs from 2324 to 4546.
        const int odd = 2 * pairIndex + 1;
        bool passes = false;
        for (int type = 1; type <= 12 && !passes; ++type) {
            const TypeRun run = runOnType(pairIndex, type);
            if (!run.computed || !run.result.error.empty()) continue;
            // Path 41 is not accepted as proof, so pair 4142 has to pass through path 42. Path 44
            // on types 1 to 6 is left out because its untouched bands are not 70 and would look
            // like sound passing.
            passes = (odd != 41 && !blocked(run.result.first)) ||
                     (!blocked(run.result.second) && !(odd == 43 && type <= 6));
        }
        EXPECT_TRUE(passes) << "PathLoss" << pairName(odd);
    }
}
