// The bet on entering a machine, the bet buttons and keys, what a spin
// charges and what a balance below the bet opens.
#include "PlayScreenTestSupport.h"
#include "rewards/CoinStoreLayer.h"
#include "rewards/GoTreasureLayer.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

class BetsAndCoins : public PlayScreenTest {};

// A copy of a packaged machine file with one key changed, in front of the
// packaged one.
void writeMachineVariant(const std::string& dir, const std::string& machine, const std::string& key,
                         const std::string& value) {
    std::ifstream in(std::string(TAMBORO_ASSET_DIR) + "/data/Cvs_Config_" + machine + ".csv");
    std::ofstream out(dir + "Cvs_Config_" + machine + ".csv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ",", 0) == 0) line = key + "," + value;
        out << line << "\n";
    }
}

TEST_F(BetsAndCoins, EnteringPicksTheHighestBetTheBalanceAffords) {
    // Zeus plays 20 lines on the ladder 100;200;300;500;1000 of level 1.
    struct Case {
        const char* balance;
        int index;
        const char* totalBet;
    };
    const Case cases[] = {
        {"15000", 3, "10,000"},   // 150 > 20 x 5, not > 20 x 10
        {"10000", 2, "6,000"},    // 100 is not above 20 x 5
        {"99", 0, "2,000"},       // under three digits
        {"500000", 4, "20,000"},  // the top of the ladder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        setBalance(c.balance);
        open("Zeus");
        EXPECT_EQ(data().getLastBetValueIdx(), c.index);
        EXPECT_EQ(play->getTotalBetLabel()->getString(), c.totalBet);
        // The coin label counts up to the balance.
        seconds(1);
        EXPECT_EQ(play->getCoinLabel()->getString(), DataCenter::groupDigits(c.balance, false));
        closeScreens();
    }
}

TEST_F(BetsAndCoins, BetButtonsWrapAndTheTotalBetCountsThePlayedLines) {
    // 40 lines asked of a 3-row machine: its map has 30, and 30 are charged.
    test_support::TempDir dir("tamboro-play-lines");
    writeMachineVariant(dir.path(), "Wolf", "line_num", "40");
    eng::addSearchTree(dir.path(), eng::SearchTier::Override);
    open("Wolf");
    ASSERT_EQ(services().config().getGameLineNum(), 30);
    const std::vector<int> ladder = services().config().getBetCoinNum();
    ASSERT_EQ(ladder.size(), 5u);
    auto label = [&](int idx) { return DataCenter::groupDigits(std::to_string(ladder[idx] * 30), false); };

    struct Step {
        const char* what;
        eng::KeyCode key;
        int from, to;
    };
    const Step steps[] = {
        {"up from the last wraps to the first", eng::KeyCode::Up, 4, 0},
        {"down from the first wraps to the last", eng::KeyCode::Down, 0, 4},
        {"up", eng::KeyCode::Up, 1, 2},
        {"down", eng::KeyCode::Down, 3, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        data().setLastBetValueIdx(s.from);
        press(s.key);
        EXPECT_EQ(data().getLastBetValueIdx(), s.to);
        EXPECT_EQ(play->getTotalBetLabel()->getString(), label(s.to));
    }
    // The buttons do as the keys, with their sounds.
    eng::Audio::getInstance().clearRequests();
    data().setLastBetValueIdx(4);
    tapAt(worldCentre(find(running(), "bet_up")));
    EXPECT_EQ(data().getLastBetValueIdx(), 0);
    tapAt(worldCentre(find(running(), "bet_down")));
    EXPECT_EQ(data().getLastBetValueIdx(), 4);
    std::vector<std::string> sounds;
    for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
        if (r.kind == eng::AudioRequest::Kind::Effect) sounds.push_back(r.name);
    EXPECT_EQ(sounds, (std::vector<std::string>{"increase_bet.mp3", "decrease_bet.mp3"}));

    // A spin is charged the played lines.
    const long long before = balance();
    press(eng::KeyCode::Space);
    const std::vector<nlohmann::json> starts = events("spin_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["lines"], 30);
    EXPECT_EQ(coins(starts[0]["total_bet"]), ladder[4] * 30LL);
    EXPECT_EQ(coins(starts[0]["balance_after"]), before - ladder[4] * 30LL);
}

TEST_F(BetsAndCoins, TheBetMovesOnlyBetweenSpins) {
    open("Wolf");
    data().setLastBetValueIdx(1);
    press(eng::KeyCode::Space);
    ASSERT_TRUE(play->hasShield());
    press(eng::KeyCode::Up);
    press(eng::KeyCode::Down);
    press(eng::KeyCode::Down);
    EXPECT_EQ(data().getLastBetValueIdx(), 1);
    ASSERT_TRUE(untilIdle());
    press(eng::KeyCode::Up);
    EXPECT_EQ(data().getLastBetValueIdx(), 2);
}

TEST_F(BetsAndCoins, ABalanceBelowTheBetSpinsNothingAndOffersCoins) {
    struct Case {
        const char* what;
        long diamonds;
        bool offerShownBefore;
        const char* stub;
        int page;
    };
    const Case cases[] = {
        {"more than one diamond, the first time: the treasure offer", 2, false, "treasure_offer", 0},
        {"more than one diamond, offered before: the store", 2, true, "store", 0},
        {"one diamond: the store", 1, false, "store", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool toStore = std::string(c.stub) == "store";
        const char* event = toStore ? "store_opened" : "treasure_offer_shown";
        const size_t stubsBefore = events(event).size();
        data().subTotalDiamondNum(data().getTotalDiamondNum());
        data().addTotalDiamondNum(c.diamonds);
        services().store().setBoolForKey("show_goturntable", c.offerShownBefore);
        setBalance("1999");  // Zeus: 2000 at the lowest bet
        open("Zeus");
        press(eng::KeyCode::Space);
        EXPECT_EQ(data().getTotalCoinNum(), "1999");
        EXPECT_TRUE(idle());
        EXPECT_TRUE(events("spin_start").empty());
        const std::vector<nlohmann::json> stubs = events(event);
        ASSERT_EQ(stubs.size(), stubsBefore + 1);
        if (toStore) {
            EXPECT_EQ(stubs.back()["page"], c.page);
        }
        // The offer is made once.
        EXPECT_EQ(services().store().getBoolForKey("show_goturntable"),
                  c.offerShownBefore || std::string(c.stub) == "treasure_offer");
        // The dialog takes the keys: Space spins nothing; Escape closes the
        // offer and the store.
        press(eng::KeyCode::Space);
        EXPECT_EQ(events(event).size(), stubsBefore + 1);
        if (toStore) {
            ASSERT_NE(CoinStoreLayer::current(), nullptr);
            press(eng::KeyCode::Back);
            EXPECT_EQ(CoinStoreLayer::current(), nullptr);
        } else {
            ASSERT_NE(findKind<GoTreasureLayer>(running()), nullptr);
            press(eng::KeyCode::Back);
            EXPECT_EQ(findKind<GoTreasureLayer>(running()), nullptr);
        }
        closeScreens();
    }
    // A balance of exactly the bet plays and leaves nothing.
    setBalance("2000");
    open("Zeus");
    data().setLastBetValueIdx(0);
    press(eng::KeyCode::Space);
    const std::vector<nlohmann::json> starts = events("spin_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["balance_after"], "0");
}

}  // namespace
