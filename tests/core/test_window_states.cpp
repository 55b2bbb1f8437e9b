// What windows keep across their closings: one state per type, made on first use, dropped
// at New Design.

#include <gtest/gtest.h>

#include <string>

#include "core/Program.h"
#include "core/Reset.h"
#include "core/WindowStates.h"

using namespace calyx;

namespace {
struct OfficeLikeState {
    int CeilingDataChoice = 0;
    std::string snapshot;
};
struct OtherState {
    bool chosen = false;
};
}  // namespace

TEST(WindowStates, OneStatePerTypeKeptUntilCleared) {
    WindowStates states;
    OfficeLikeState &office = states.get<OfficeLikeState>();
    EXPECT_EQ(office.CeilingDataChoice, 0);
    office.CeilingDataChoice = 2;
    office.snapshot = "taken";
    states.get<OtherState>().chosen = true;

    EXPECT_EQ(&states.get<OfficeLikeState>(), &office) << "the same state at the next opening";
    EXPECT_EQ(states.get<OfficeLikeState>().CeilingDataChoice, 2);
    EXPECT_TRUE(states.get<OtherState>().chosen);

    states.clear();
    EXPECT_EQ(states.get<OfficeLikeState>().CeilingDataChoice, 0);
    EXPECT_EQ(states.get<OfficeLikeState>().snapshot, "");
    EXPECT_FALSE(states.get<OtherState>().chosen);
}

TEST(WindowStates, NewDesignDropsWhatTheWindowsKept) {
    Program program;  // no data files: the reload of the default factors fails quietly
    program.windowStates.get<OfficeLikeState>().CeilingDataChoice = 3;
    NewDesign(program);
    EXPECT_EQ(program.windowStates.get<OfficeLikeState>().CeilingDataChoice, 0);
}
