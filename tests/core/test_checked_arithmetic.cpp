// The checked helpers that the path procedures and the analysis share: 32-bit whole-number
// arithmetic that raises "Overflow" instead of wrapping, and quotients worked in double.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/Fault.h"

using namespace calyx;

namespace {
std::string outcome(const std::function<double()> &f) {
    try {
        return std::to_string(f());
    } catch (const Fault &fault) {
        return fault.description();
    }
}
}  // namespace

TEST(CheckedArithmetic, ThirtyTwoBitResultsOrOverflow) {
    constexpr long long kMax = std::numeric_limits<int32_t>::max();
    constexpr long long kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char *what;
        std::function<double()> f;
        std::string expected;
    } cases[] = {
        {"add", [] { return add32(40000, 40000); }, std::to_string(80000.0)},
        {"add at the top", [] { return add32(kMax - 1, 1); }, std::to_string(double(kMax))},
        {"add past the top", [] { return add32(kMax, 1); }, "Overflow"},
        {"sub at the bottom", [] { return sub32(kMin + 1, 1); }, std::to_string(double(kMin))},
        {"sub past the bottom", [] { return sub32(kMin, 1); }, "Overflow"},
        {"twice", [] { return mul32(2, -30000); }, std::to_string(-60000.0)},
        {"product past the top", [] { return mul32(65536, 32768); }, "Overflow"},
    };
    for (const auto &c : cases) EXPECT_EQ(outcome(c.f), c.expected) << c.what;
}

TEST(CheckedArithmetic, QuotientsWorkInDoubleAndStoreSinglesChecked) {
    // Float operands are divided in double: the single result is the double one rounded once.
    const float a = 1.0f, b = 3.0f;
    EXPECT_EQ(quotient(a, b), 1.0 / 3.0);
    EXPECT_EQ(singleQuotient(a, b), static_cast<float>(1.0 / 3.0));
    EXPECT_EQ(outcome([] { return quotient(1, 0); }), "Division by zero");
    EXPECT_EQ(outcome([] { return singleQuotient(1, 0); }), "Division by zero");
    EXPECT_EQ(outcome([] { return singleQuotient(1e300, 1e-10); }), "Overflow");
    EXPECT_EQ(outcome([] { return singleQuotient(1e39, 1); }), "Overflow") << "beyond the Single range";
}
