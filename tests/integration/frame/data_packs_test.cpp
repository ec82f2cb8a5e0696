// The data packs of tests/data/packs, each put in front of the packaged
// assets as --assets does and read by the game's own readers: the machines
// through HeadlessSlot, the experience table through CsvUtil, the settings
// file through XMLParser and the player record it seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "data/XMLParser.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/MemoryLedger.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace fs = std::filesystem;

namespace {

std::string packDir(const std::string& name) { return std::string(TAMBORO_ASSET_DIR) + "/../tests/data/packs/" + name; }

// One pack in front of the packaged assets, as `--assets <pack>` puts it;
// the search order as it was afterwards.
class PackTest : public ::testing::Test {
protected:
    void usePack(const std::string& name) {
        ASSERT_GT(eng::addSearchTree(packDir(name), eng::SearchTier::Override), 0) << name;
    }
    void SetUp() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        m_searchPaths = files.getSearchPaths();
        m_order = files.getSearchOrder();
        m_writable = files.getWritablePath();
        if (m_searchPaths.empty()) {
            // Run alone: the packaged assets, as the game has them.
            eng::addSearchTree(TAMBORO_ASSET_DIR);
            m_searchPaths = files.getSearchPaths();
        }
    }
    void TearDown() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(m_writable);
        files.clearOverridePaths();
        files.setSearchPaths(m_searchPaths);
        for (const std::string& dir : m_order) {
            if (std::find(m_searchPaths.begin(), m_searchPaths.end(), dir) != m_searchPaths.end()) continue;
            if (dir == m_writable)
                files.putWritablePathFirst();
            else
                files.addOverridePath(dir);
        }
    }
    RandomSource::Scope m_random;

private:
    std::vector<std::string> m_searchPaths, m_order;
    std::string m_writable;
};

// The result a spin is about to show, row by row from the bottom.
std::vector<int> preparedKinds(HeadlessSlot& slot) {
    std::vector<int> kinds;
    for (int row = 0; row < slot.config().getReelRowNum(); ++row)
        for (int reel = 0; reel < kReelCols; ++reel) kinds.push_back(slot.config().kindGrid()[row][reel]);
    return kinds;
}

TEST_F(PackTest, MonoPacksPayEveryLineAtTheirRateOnEverySpin) {
    struct Case {
        const char* pack;
        int rate;  // per line, in bets per line
    };
    for (const Case c : {Case{"mono-rate0", 0}, Case{"mono-rate5", 5}}) {
        SCOPED_TRACE(c.pack);
        usePack(c.pack);
        for (uint64_t seed : {1u, 77u}) {
            RandomSource::useSeed(seed);
            HeadlessSlot slot;
            std::string why;
            test_support::LogCapture log;  // the lobby would refuse a machine it logs as unplayable
            ASSERT_TRUE(slot.open("Tamboro", &why)) << why;
            ASSERT_EQ(log.count(eng::LogLevel::Error), 0) << log.first(eng::LogLevel::Error);
            ASSERT_EQ(slot.config().getGameLineNum(), 15);
            for (int bet : {0, 3}) {
                ASSERT_TRUE(slot.setBetIndex(bet));
                SpinRound& round = slot.round();
                const int64_t total = round.totalBet();
                ASSERT_GT(total, 0);
                for (int spin = 0; spin < 60; ++spin) {
                    // Reels 1 to 3 hold the one symbol, reels 4 and 5 only
                    // ordinary symbols, which cannot change the pay.
                    const std::vector<int> kinds = preparedKinds(slot);
                    for (size_t i = 0; i < kinds.size(); ++i) {
                        if (i % kReelCols < 3)
                            ASSERT_EQ(kinds[i], SYMBOL_TYPE_0) << "cell " << i;
                        else
                            ASSERT_TRUE(kinds[i] >= SYMBOL_TYPE_1 && kinds[i] <= SYMBOL_TYPE_8) << "cell " << i;
                    }
                    const int64_t before = slot.memoryLedger()->coins();
                    const SpinRound::RoundOutcome r = round.playRound();
                    ASSERT_TRUE(r.bPlayed);
                    EXPECT_EQ(r.lBet, total);
                    EXPECT_EQ(r.lBaseWin, c.rate * total) << "spin " << spin;
                    EXPECT_EQ(r.iFreeSpins, 0);
                    EXPECT_EQ(r.iBonusTriggers, 0);
                    EXPECT_EQ(slot.memoryLedger()->coins(), before - total + c.rate * total);
                }
            }
        }
        eng::FileUtils::getInstance().clearOverridePaths();
    }
}

// What tests/data/packs/quota/README.txt promises for this seed.
constexpr uint64_t kQuotaReadmeSeed = 34;
const std::vector<int> kQuotaReadmeFreeSpins = {5, 15, 22};
const std::vector<int> kQuotaReadmeBonus = {3, 19, 25};

// Which results (1-based, paid and free spins alike, counted from the
// machine's opening) award free spins and trigger the bonus game.
struct Schedule {
    std::vector<int> freeSpins, bonus;
};

Schedule playQuota(HeadlessSlot& slot, int results) {
    Schedule s;
    SpinRound& round = slot.round();
    for (int i = 1; i <= results; ++i) {
        EXPECT_TRUE(round.beginSpin().bPlayed) << "result " << i;
        const SpinRound::SpinResult o = round.settle();
        for (SymbolLinkTypeTag e = round.nextEffect(); e != EFFECT_IDLE; e = round.nextEffect())
            round.effectPresented(e);
        if (o.iFreeSpinsAwarded > 0) {
            EXPECT_EQ(o.iFreeSpinsAwarded, 5) << "three scatters on a line";
            s.freeSpins.push_back(i);
        }
        if (o.bBonus) s.bonus.push_back(i);
    }
    return s;
}

TEST_F(PackTest, QuotaPackAwardsFreeSpinsAndTheBonusOnceInEveryTenResults) {
    usePack("quota");
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 1000u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomSource::useSeed(seed);
        HeadlessSlot slot;
        test_support::LogCapture log;
        ASSERT_TRUE(slot.open("Vampire"));
        ASSERT_EQ(log.count(eng::LogLevel::Error), 0) << log.first(eng::LogLevel::Error);
        const Schedule s = playQuota(slot, 40);
        for (int block = 0; block < 4; ++block) {
            auto in = [&](const std::vector<int>& v) {
                return std::count_if(v.begin(), v.end(), [&](int i) { return (i - 1) / 10 == block; });
            };
            EXPECT_EQ(in(s.freeSpins), 1) << "results " << block * 10 + 1 << " to " << block * 10 + 10;
            EXPECT_EQ(in(s.bonus), 1) << "results " << block * 10 + 1 << " to " << block * 10 + 10;
        }
    }
    // The spins its README names for a machine opened on a fresh seed.
    RandomSource::useSeed(kQuotaReadmeSeed);
    HeadlessSlot slot;
    ASSERT_TRUE(slot.open("Vampire"));
    const Schedule s = playQuota(slot, 30);
    EXPECT_EQ(s.freeSpins, kQuotaReadmeFreeSpins);
    EXPECT_EQ(s.bonus, kQuotaReadmeBonus);
}

TEST_F(PackTest, TinyLevelsPackHasTinyNeedsAndASecondLadder) {
    usePack("tiny-levels");
    test_support::LogCapture log;
    CsvUtil csv;
    const int levels = DataCenter::mapTotalLevelNum();
    const std::vector<EachLevelInfo> rows = csv.getVecLevelExperienceValue(levels);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << log.first(eng::LogLevel::Error);
    ASSERT_EQ(rows.size(), static_cast<size_t>(levels));
    EXPECT_EQ(rows[0].lNeedExperience, 1);
    EXPECT_EQ(rows[1].lNeedExperience, 3);
    EXPECT_EQ(rows[0].vecBetCoin, (std::vector<int>{100, 200, 300, 500, 1000}));
    EXPECT_EQ(rows[1].vecBetCoin, (std::vector<int>{150, 300, 600, 1200, 2400, 4800}));

    // A machine's bet list follows the player's row.
    HeadlessSlot slot;
    ASSERT_TRUE(slot.open("Wolf"));
    slot.setPlayerLevel(1);
    EXPECT_EQ(slot.betList(), rows[0].vecBetCoin);
    slot.setPlayerLevel(2);
    EXPECT_EQ(slot.betList(), rows[1].vecBetCoin);
}

TEST_F(PackTest, RichPlayerPackSeedsANewPlayer) {
    usePack("rich-player");
    test_support::TempDir home("tamboro-rich");
    eng::FileUtils::getInstance().setWritablePath(home.path());
    eng::KeyValueStore store(home / eng::KeyValueStore::kFileName);
    UserDataCenter user(&store, [] {
        XMLParser xml;
        return UserDataCenter::seedValuesFrom(xml);
    });
    EXPECT_EQ(user.getCoinNum(), "1234567");
    EXPECT_EQ(user.getDiamond(), 25);
    EXPECT_EQ(user.getCurrLevelNum(), 1);
    EXPECT_EQ(store.getStringForKey(user_keys::kCoinNum), "1234567");
    // The copy a later start reads is the pack's file.
    EXPECT_EQ(eng::FileUtils::getInstance().getStringFromFile(home / XMLParser::kFileName),
              eng::FileUtils::getInstance().getStringFromFile(packDir("rich-player") + "/" + XMLParser::kFileName));
}

}  // namespace
