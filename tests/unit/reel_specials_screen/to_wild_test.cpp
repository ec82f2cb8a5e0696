// Reels turning wild on the play screen: the reels the round turned wild
// show the wild once the theme's delay is over (a reel-high one on Arab, one
// in each cell elsewhere), the sprite grid points the lines at it, and the
// other reels keep what they landed on.
#include <set>

#include "play/SymbolSpriteUnit.h"
#include "unit/play_screen/PlayScreenTestSupport.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

struct ToWildCase {
    const char* machine;
    int rows;
    bool reelHigh;  // one wild as tall as the reel, held by row 0's symbol
};

void PrintTo(const ToWildCase& c, std::ostream* os) { *os << c.machine; }

class ReelsToWild : public PlayScreenTest, public ::testing::WithParamInterface<ToWildCase> {};

SymbolSpriteUnit* cell(int reel, int row) {
    return dynamic_cast<SymbolSpriteUnit*>(SlotServices::shared().data().getSprite(reel, row));
}

TEST_P(ReelsToWild, TheChangedReelsShowTheWildAndTheOthersKeepTheirSymbols) {
    const ToWildCase& c = GetParam();
    usePack("specials-every-spin");
    open(c.machine);
    ASSERT_EQ(services().config().getReelRowNum(), c.rows);
    test_support::LogCapture log;
    press(eng::KeyCode::Up);  // wraps to the lowest bet: no level-up on the way
    press(eng::KeyCode::Space);
    // Until the change is presented.
    for (int i = 0; i < 300 && events("effect").empty(); ++i) frames(1);
    const std::vector<nlohmann::json> shown = events("effect");
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown[0]["name"], "change_to_wild");
    const std::vector<int> reels = services().lines().getCurrChangeWildReelIdx();
    ASSERT_EQ(reels.size(), 3u);
    const std::set<int> changed(reels.begin(), reels.end());
    auto allWild = [&](int reel) {
        for (int row = 0; row < c.rows; ++row)
            if (!cell(reel, row) || cell(reel, row)->getSymbolType() != SYMBOL_TYPE_WILD) return false;
        return true;
    };
    // While the theme's animation runs the reels still show what they landed on.
    for (int reel : changed) EXPECT_FALSE(allWild(reel)) << "reel " << reel << " changed before its animation";
    std::vector<int> before[kReelCols];
    for (int reel = 0; reel < kReelCols; ++reel)
        for (int row = 0; row < c.rows; ++row) before[reel].push_back(cell(reel, row)->getSymbolType());

    // The next effect (or the end) comes 1 s after the reels changed.
    for (int i = 0; i < 30 * 8 && events("effect").size() < 2 && events("effects_done").empty(); ++i) frames(1);
    ASSERT_TRUE(events("effect").size() >= 2 || !events("effects_done").empty()) << "the change never ended";
    for (int reel = 0; reel < kReelCols; ++reel) {
        SCOPED_TRACE("reel " + std::to_string(reel));
        if (!changed.count(reel)) {
            for (int row = 0; row < c.rows; ++row)
                EXPECT_EQ(cell(reel, row)->getSymbolType(), before[reel][static_cast<size_t>(row)]);
            continue;
        }
        EXPECT_TRUE(allWild(reel));
        const std::set<SymbolSpriteUnit*> held = {cell(reel, 0), cell(reel, 1), cell(reel, 2)};
        EXPECT_EQ(held.size(), c.reelHigh ? 1u : 3u) << "one symbol for every row, or one each";
        for (SymbolSpriteUnit* s : held) EXPECT_TRUE(s->isVisible());
    }
    EXPECT_EQ(log.errors(), 0) << log.first(eng::LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(Machines, ReelsToWild,
                         ::testing::Values(ToWildCase{"Arab", 3, true}, ToWildCase{"Wolf", 3, false},
                                           ToWildCase{"Jungle", 4, false}),
                         [](const ::testing::TestParamInfo<ToWildCase>& i) { return std::string(i.param.machine); });

}  // namespace
