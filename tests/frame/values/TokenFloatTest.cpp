/*
 * Checks a number formed as a default multiplied by one factor per owner. The fixture records each
 * raised value, so the tests can compare both the product and the history of changes. The factors
 * are mostly powers of two, which floats hold exactly, so the histories can be compared with plain
 * equality.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/values/TokenFloat.h"

namespace {

using namespace Shared;

class FrameTokenFloat : public ::testing::Test {
protected:
    void SetUp() override {
        token.OnChange.Subscribe(this, [this](float value) { changes.push_back(value); });
    }

    TokenFloat token{1.0f};
    VoteToken a;
    VoteToken b;
    std::vector<float> changes;
};

TEST_F(FrameTokenFloat, IsTheDefaultTimesEveryFactor) {
    EXPECT_FLOAT_EQ(token.Value(), 1.0f);
    token.SetValue(0.5f, a);
    token.SetValue(0.5f, b);
    EXPECT_FLOAT_EQ(token.Value(), 0.25f);
    // Taking out one factor of 0.5 leaves 1 * 0.5, and the removal raises the change just as
    // setting a factor does.
    token.RemoveValue(a);
    EXPECT_FLOAT_EQ(token.Value(), 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.25f, 0.5f}));
}

TEST_F(FrameTokenFloat, AnOwnerReplacesItsFactor) {
    TokenFloat scaled(2.0f);
    scaled.SetValue(3.0f, a);
    // Replacing gives 2 * 0.25 = 0.5, where adding a second factor would give 2 * 3 * 0.25 = 1.5.
    scaled.SetValue(0.25f, a);
    EXPECT_FLOAT_EQ(scaled.Value(), 0.5f);
}

TEST_F(FrameTokenFloat, RaisesNothingWhenTheValueStaysTheSame) {
    token.SetValue(0.5f, a);
    token.SetValue(0.5f, a);
    // A factor of 1 leaves the product at 0.5, so neither adding nor removing it is a change.
    token.SetValue(1.0f, b);
    token.RemoveValue(b);
    VoteToken stranger;
    // Removing an owner that never set a factor is allowed and does nothing.
    token.RemoveValue(stranger);
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
}

TEST_F(FrameTokenFloat, ResetRestoresTheDefaultSilently) {
    token.SetValue(0.5f, a);
    token.Reset();
    EXPECT_FLOAT_EQ(token.Value(), 1.0f);
    // The value went from 0.5 back to 1 without a notice, unlike the reset of TokenBool, so
    // subscribers must read it again themselves.
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    token.SetValue(0.5f, b);
    EXPECT_FLOAT_EQ(token.Value(), 0.5f) << "a's factor must be gone after the reset";
}

}  // namespace
