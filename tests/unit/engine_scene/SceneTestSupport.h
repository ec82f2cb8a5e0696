#pragma once
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "scene/Director.h"

// Resets the director around each test so scenes never leak between tests.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    void TearDown() override { eng::Director::reset(); }
    static constexpr float kStep = 1.f / 60;
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
};
