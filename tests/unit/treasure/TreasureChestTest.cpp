// The treasure chests without a screen: the scripted first six openings
// whatever the draws, the free draws' tables, the milestones, what the store
// holds after each opening (one commit: a restart sees all of it or none),
// an unpaid full bar on load, and the first-log-in and video rewards.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "outcome/RandomSource.h"
#include "rewards/models/SocialReward.h"
#include "rewards/models/TreasureChest.h"
#include "unit/data/DataTestSupport.h"

namespace {

using data_test::Env;
using data_test::seed;
using Kind = TreasureChest::Kind;

// Draws from a list, then a fixed value.
class Draws {
public:
    // Installs itself as the random source, and the callback keeps a pointer to this object. It
    // must therefore stay in scope for as long as something draws, with one alive at a time, since
    // any destructor brings the system source back.
    explicit Draws(uint32_t rest = 0) : m_rest(rest) {
        RandomSource::useCustom([this] {
            if (m_list.empty()) return m_rest;
            const uint32_t v = m_list.front();
            m_list.pop_front();
            return v;
        });
    }
    ~Draws() { RandomSource::useSystem(); }
    void push(std::vector<uint32_t> v) { m_list.insert(m_list.end(), v.begin(), v.end()); }

private:
    std::deque<uint32_t> m_list;
    uint32_t m_rest;
};

class TreasureChestTest : public ::testing::Test {
protected:
    // Writes the star and script counts straight into the store, then reopens so that the data is
    // loaded from there. The seed of 1 coin given to reopen must lose to the stored 1000; the coin
    // checks would show it otherwise.
    void start(long diamonds, int stars = 0, int scripted = 0) {
        env = std::make_unique<Env>(seed("1000", 1, 0, diamonds));
        env->store->setIntegerForKey("starNum", stars);
        env->store->setIntegerForKey(TreasureChest::kScriptKey, scripted);
        env->store->flush();
        env->reopen(seed("1"));
    }
    // The default of -1 keeps a missing key apart from a stored 0.
    int stored(const char* key) { return env->store->getIntegerForKey(key, -1); }
    std::string coins() { return env->store->getStringForKey("coinNum"); }
    int64_t diamonds() { return env->store->getInt64ForKey("diamondNum", -1); }

    std::unique_ptr<Env> env;
};

// Each opening builds a new chest, so its place in the script has to come from stored data. Four
// very different draws must give the same kinds; only the number of diamonds, 2 to 10, may vary.
TEST_F(TreasureChestTest, TheFirstSixOpeningsFollowTheScriptWhateverTheDraws) {
    for (uint32_t draw : {0u, 7u, 499u, 0xffffffffu}) {
        SCOPED_TRACE("every draw " + std::to_string(draw));
        Draws d(draw);
        start(20);
        const Kind want[] = {Kind::Diamonds, Kind::Star, Kind::Coins, Kind::Coins, Kind::Star, Kind::Diamonds};
        long long coinsWon = 0;
        long diamondsWon = 0;
        for (int i = 0; i < TreasureChest::kScriptLength; ++i) {
            TreasureChest chest(*env->data);
            const auto o = chest.open();
            ASSERT_TRUE(o) << "opening " << i;
            EXPECT_EQ(o->kind, want[i]) << "opening " << i;
            EXPECT_TRUE(o->scripted);
            if (i == 2) {
                EXPECT_EQ(o->coins, 1000000);
            }
            if (i == 3) {
                EXPECT_EQ(o->coins, 500000);
            }
            if (o->kind == Kind::Diamonds) {
                EXPECT_GE(o->diamonds, 2);
                EXPECT_LE(o->diamonds, 10);
            }
            coinsWon += o->coins;
            diamondsWon += o->diamonds;
            EXPECT_EQ(stored(TreasureChest::kScriptKey), i + 1);
        }
        EXPECT_EQ(stored("starNum"), 2);
        EXPECT_EQ(coins(), std::to_string(1000 + coinsWon));
        // Six openings at 2 diamonds each cost 12. The two stars reach no milestone, so nothing
        // else is added.
        EXPECT_EQ(diamonds(), 20 - 12 + diamondsWon);
        // The seventh is free: a draw of 0 is a star, 499 and above coins.
        TreasureChest chest(*env->data);
        const auto seventh = chest.open();
        ASSERT_TRUE(seventh);
        EXPECT_FALSE(seventh->scripted);
        // The counter stops at the script's length and does not count free openings.
        EXPECT_EQ(stored(TreasureChest::kScriptKey), 6);
    }
}

TEST_F(TreasureChestTest, FreeDrawsFollowTheTables) {
    struct Case {
        uint32_t r;
        int stars;
        Kind kind;
    };
    // Both sides of the limits. Up to three stars, a draw below 30 is a star and one below 40
    // diamonds; from four stars on the limits drop to 5 and 15. The rest is coins.
    const Case kinds[] = {
        {0, 0, Kind::Star},      {29, 3, Kind::Star},     {30, 3, Kind::Diamonds}, {39, 3, Kind::Diamonds},
        {40, 3, Kind::Coins},    {99, 3, Kind::Coins},    {4, 4, Kind::Star},      {5, 4, Kind::Diamonds},
        {14, 4, Kind::Diamonds}, {15, 4, Kind::Coins},    {29, 19, Kind::Coins},
    };
    for (const Case& c : kinds) EXPECT_EQ(TreasureChest::freeKindFor(c.r, c.stars), c.kind) << c.r << " at " << c.stars;

    struct Coins {
        uint32_t a, b;
        long long coins;
        const char* sound;
    };
    // The first draw picks the band and, below 10, the amount as well: {2, 4} pays 2,000,000
    // whatever the second draw. From 10 on the second draw chooses between 200,000 and 10,000,
    // while the sound stays the same.
    const Coins table[] = {
        {0, 0, 5000000, "sound_last_win_7.mp3"},   {1, 0, 2000000, "sound_last_win_6.mp3"},
        {2, 4, 2000000, "sound_last_win_6.mp3"},   {3, 0, 1000000, "sound_last_win_5.mp3"},
        {4, 0, 1000000, "sound_last_win_5.mp3"},   {5, 0, 500000, "sound_last_win_4.mp3"},
        {9, 0, 500000, "sound_last_win_4.mp3"},    {10, 0, 200000, "sound_last_win_3.mp3"},
        {10, 1, 100000, "sound_last_win_3.mp3"},   {300, 2, 50000, "sound_last_win_3.mp3"},
        {499, 3, 20000, "sound_last_win_3.mp3"},   {499, 4, 10000, "sound_last_win_3.mp3"},
    };
    for (const Coins& c : table) {
        EXPECT_EQ(TreasureChest::coinsFor(c.a, c.b), c.coins) << c.a << "/" << c.b;
        EXPECT_STREQ(TreasureChest::coinSoundFor(c.a), c.sound) << c.a;
        EXPECT_EQ(c.coins % 50, 0) << "the count-up steps by a fiftieth";
    }

    // Through an opening: the kind draw, then the coin draws.
    Draws d;
    start(10, 0, TreasureChest::kScriptLength);
    // 50 lies in the coin range for a chest without stars, and 0 is the top prize. Any further
    // draw gets the fixed 0.
    d.push({50, 0});  // coins, 5,000,000
    TreasureChest chest(*env->data);
    const auto o = chest.open();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, Kind::Coins);
    EXPECT_EQ(o->coins, 5000000);
    EXPECT_EQ(o->sound, "sound_last_win_7.mp3");
    EXPECT_EQ(coins(), "5001000");
    EXPECT_EQ(diamonds(), 8);
}

TEST_F(TreasureChestTest, StarsPayTheirMilestonesInTheSameCommit) {
    struct Case {
        int starsBefore;
        long long coins;   // paid on top of the star
        long diamonds;
        int starsAfter;
    };
    // Milestones lie at 4, 8, 12, 16 and 20 stars. The last one pays 500 diamonds and empties the
    // bar, so 19 goes to 0 and not to 20.
    const Case cases[] = {
        {2, 0, 0, 3},       {3, 250000, 0, 4},  {7, 500000, 0, 8},  {11, 1500000, 0, 12},
        {15, 5000000, 0, 16}, {18, 0, 0, 19},   {19, 0, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.starsBefore) + " stars");
        Draws d;  // a free draw of 0: a star
        start(2, c.starsBefore, TreasureChest::kScriptLength);
        {
            TreasureChest chest(*env->data);
            const auto o = chest.open();
            ASSERT_TRUE(o);
            EXPECT_EQ(o->kind, Kind::Star);
            // starsReached is the count before the bar is emptied, stars the count after: 20 and 0
            // at the last milestone.
            EXPECT_EQ(o->starsReached, c.starsBefore + 1);
            EXPECT_EQ(o->stars, c.starsAfter);
            EXPECT_EQ(o->milestoneCoins, c.coins);
            EXPECT_EQ(o->milestoneDiamonds, c.diamonds);
        }
        // A restart right after the opening sees all of it.
        env->reopen(seed("1"));
        EXPECT_EQ(stored("starNum"), c.starsAfter);
        EXPECT_EQ(coins(), std::to_string(1000 + c.coins));
        // The 2 diamonds at the start pay for the opening, so what remains is the milestone alone.
        EXPECT_EQ(diamonds(), c.diamonds);
        EXPECT_EQ(env->data->getTotalDiamondNum(), c.diamonds);
    }
}

TEST_F(TreasureChestTest, TooFewDiamondsOpenNothing) {
    for (long have : {0L, 1L}) {
        start(have);
        TreasureChest chest(*env->data);
        EXPECT_FALSE(chest.canOpen());
        // A refused opening changes nothing: diamonds, script position and stars all stay.
        EXPECT_FALSE(chest.open());
        EXPECT_EQ(diamonds(), have);
        EXPECT_EQ(stored(TreasureChest::kScriptKey), 0);
        EXPECT_EQ(stored("starNum"), 0);
    }
    // Exactly two: one opening, then none.
    start(2, 0, TreasureChest::kScriptLength);
    // A draw of 99 means coins. Diamonds won here could pay for the second opening and spoil the
    // check.
    Draws d(99);
    TreasureChest chest(*env->data);
    EXPECT_TRUE(chest.open());
    EXPECT_FALSE(chest.open());
}

// Building the chest is what pays a bar stored at 20 or more. 57 pays 500 once, just as 20 does,
// and the surplus is dropped; 19 is left alone.
TEST_F(TreasureChestTest, AStoredFullBarIsPaidOnceAndEmptied) {
    struct Case {
        int stored;
        int starsAfter;
        long diamondsAfter;
    };
    const Case cases[] = {{20, 0, 503}, {57, 0, 503}, {19, 19, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        start(3, c.stored);
        { TreasureChest chest(*env->data); EXPECT_EQ(chest.stars(), c.starsAfter); }
        // Loading the data again and building a second chest shows that the emptied bar was stored
        // along with the diamonds.
        env->reopen(seed("1"));
        EXPECT_EQ(stored("starNum"), c.starsAfter);
        EXPECT_EQ(diamonds(), c.diamondsAfter);
        { TreasureChest again(*env->data); }
        EXPECT_EQ(diamonds(), c.diamondsAfter) << "paid once";
    }
}

// The flag is kept for each service separately. After the reopen only the store can know about the
// first payment, so a refused second one shows that the flag was read back.
TEST(SocialRewardTest, AFirstLogInPaysOnceWithItsFlag) {
    for (auto service : {SocialReward::Service::Facebook, SocialReward::Service::Google}) {
        Env env(seed("1000"));
        const auto first = SocialReward::payFirstLogin(*env.data, service);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->coins, 30000);
        // Flag and coins are in the store before any dialog is closed.
        env.reopen(seed("1"));
        EXPECT_TRUE(env.store->getBoolForKey(SocialReward::flagKey(service), false));
        EXPECT_EQ(env.store->getStringForKey("coinNum"), "31000");
        EXPECT_FALSE(SocialReward::payFirstLogin(*env.data, service)) << "a second log-in pays nothing";
        EXPECT_EQ(env.data->getTotalCoinNum(), "31000");
        // The other service is still owed.
        const auto other = service == SocialReward::Service::Facebook ? SocialReward::Service::Google
                                                                       : SocialReward::Service::Facebook;
        EXPECT_FALSE(SocialReward::loggedInBefore(*env.data, other));
    }
}

// No flag here: two videos pay 10,000 each on top of the 5 coins.
TEST(SocialRewardTest, EachWatchedVideoPays) {
    Env env(seed("5"));
    SocialReward::payVideo(*env.data);
    SocialReward::payVideo(*env.data);
    env.reopen(seed("1"));
    EXPECT_EQ(env.store->getStringForKey("coinNum"), "20005");
}

}  // namespace
