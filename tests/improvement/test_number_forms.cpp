// The NRC form of the texts and the reading of a stored value text.

#include <gtest/gtest.h>

#include "improvement/NumberForms.h"

namespace calyx::forms {
namespace {

TEST(NumberForms, NrcTextsRoundAnExactHalfToEven) {
    EXPECT_EQ(nrcText(0.125), "0.12");
    EXPECT_EQ(nrcText(0.135), "0.14");
    EXPECT_EQ(nrcText(0.55f), "0.55");
    EXPECT_EQ(nrcText(0.7875f), "0.79");
    EXPECT_EQ(nrcText(0.8), "0.80");
}

TEST(NumberForms, ValueTextsReadAsNumbers) {
    EXPECT_DOUBLE_EQ(textValue(".55"), 0.55);
    EXPECT_DOUBLE_EQ(textValue(" 132"), 132.0);
    EXPECT_DOUBLE_EQ(textValue(""), 0.0);
    EXPECT_DOUBLE_EQ(textValue("x"), 0.0);
}

}  // namespace
}  // namespace calyx::forms
