// Objects handed out autoreleased (split pieces, grouped coin text) are
// released after each test, as the frame loop would do.
#include <gtest/gtest.h>

#include "base/Ref.h"

namespace {

class DrainAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::instance().drain(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainAfterEachTest);
    return true;
}();

}  // namespace
