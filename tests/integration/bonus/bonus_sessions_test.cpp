// Seeded sessions of the built game through --bonus: the Tamboro climb ends
// on the prize the rule gives for the values it dealt and the player picked,
// and the balance rises by it exactly once; every theme's game (built or
// the stand-in) opens and comes back to the play screen; a prize fixed
// before the run ends is paid at the next start, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/BonusSessionSupport.h"

using namespace bonus_session;

namespace {

// Row y of the climb's tiles (design units, bottom row first) and the
// middle column's x on a 16:9 window.
constexpr int kRowY[4] = {186, 307, 428, 549};
constexpr int kMiddleX = 683;

// The sum the climb pays for the values picked, bottom row first: an empty
// first pick pays 1, a later empty pick what was gathered before it.
int ruleSum(const std::vector<int>& picked) {
    int sum = 0;
    for (size_t i = 0; i < picked.size(); ++i) {
        if (picked[i] == 0) return i == 0 ? 1 : sum;
        sum += picked[i];
    }
    return sum;
}

class BonusSession : public BonusSessionTest {
protected:
    // A tap on tile `column` (0-6) of each row as it opens, Return for an OK.
    static std::string climb(double quit, const std::string& extra = "", int column = 3) {
        std::ostringstream s;
        const int x = kMiddleX + 150 * (column - 3);
        for (int r = 0; r < 4; ++r) s << "at " << 4 + 2 * r << " tap " << x << " " << kRowY[r] << "\n";
        s << "at 15 key enter\n" << extra << "at " << quit << " quit\n";
        return s.str();
    }
};

TEST_F(BonusSession, TamborosPicksEndOnTheRulesPrizeAndTheBalanceRisesByItOnce) {
    const std::string shots = "at 5 screenshot " + (dir / "row.png").string() + "\nat 13.8 screenshot " +
                              (dir / "result.png").string() + "\n";
    // Seed 1 deals a six under the fifth tile of the first row: a climb
    // of more than one pick.
    ASSERT_EQ(run("--bonus Tamboro --seed 1 --step 0.05", climb(22, shots, 4)), 0) << err();
    const std::vector<json> dealt = record.events("bonus_dealt");
    ASSERT_EQ(dealt.size(), 1u);
    const std::vector<json> picks = record.events("bonus_pick");
    ASSERT_FALSE(picks.empty());
    // Each pick shows what the dealt row holds at that column.
    std::vector<int> values;
    for (const json& p : picks) {
        const int row = p["row"], column = p["column"];
        EXPECT_EQ(p["value"], dealt[0]["rows"][row - 1][column - 1]);
        values.push_back(p["value"]);
    }
    EXPECT_EQ(picks.back()["ended"], true);
    EXPECT_GE(picks.size(), 2u);
    const std::vector<json> over = record.events("bonus_over");
    ASSERT_EQ(over.size(), 1u);
    const long long lines = dealt[0]["lines"], bet = dealt[0]["bet"];
    const long long prize = ruleSum(values) * lines * bet;
    EXPECT_EQ(over[0]["multiplier"], ruleSum(values));
    EXPECT_EQ(over[0]["prize"], prize);

    // The balance rises by the prize once; the pending prize is fixed,
    // then cleared with the credit.
    expectPaidOnce(prize, "BonusTamboroGame");
    EXPECT_GT(fs::file_size(dir / "row.png"), 0u);
    EXPECT_GT(fs::file_size(dir / "result.png"), 0u);
}

TEST_F(BonusSession, EveryThemesGameOpensAndComesBack) {
    // How a session drives the game: the climb's taps; Return every two
    // seconds (the multi-stage games: start, the middle piece, the result's
    // OK) until `until`; or nothing, for the games played by taps on pieces
    // of their own, which only open here (their own sessions play them out).
    enum class Drive { Climb, Return, OpenOnly };
    const struct {
        const char* theme;
        const char* scene;
        Drive drive;
        int until;  // seconds of game time by which the game is over and closed, with room to spare
    } kThemes[] = {
        // The other games play to their end in their own sessions.
        {"Tamboro", "BonusTamboroGame", Drive::Climb, 20},  {"Japan", "BonusJapanGame", Drive::Climb, 20},
        {"Egpyt", "BonusEgptyGame", Drive::Climb, 20},      {"Submarine", "BonusFishGame", Drive::OpenOnly, 5},
        {"Jungle", "ManiaGameLayer", Drive::OpenOnly, 5},   {"Europe", "EuropeBonusGame", Drive::OpenOnly, 5},
        {"Zeus", "CardGameLayer", Drive::OpenOnly, 5},      {"China", "TurnCoinLayer", Drive::OpenOnly, 5},
        {"Vampire", "VampireBonusGame", Drive::Return, 36}, {"Sparta", "BonusSpartaGame", Drive::Return, 36},
        {"Eskimo", "IceBonusGame", Drive::Return, 36},      {"Australia", "KangarooGameLayer", Drive::Return, 62},
    };
    for (const auto& t : kThemes) {
        SCOPED_TRACE(t.theme);
        freshPlayer();
        std::string script;
        if (t.drive == Drive::Climb) {
            script = climb(t.until);
        } else {
            if (t.drive == Drive::Return)
                for (int s = 3; s < t.until; s += 2) script += "at " + std::to_string(s) + " key enter\n";
            script += "at " + std::to_string(t.until) + " quit\n";
        }
        ASSERT_EQ(run(std::string("--bonus ") + t.theme + " --seed 5 --step 0.1", script), 0) << err();
        const std::vector<std::string> scenes = record.scenes();
        if (t.drive == Drive::OpenOnly) {
            EXPECT_NE(std::find(scenes.begin(), scenes.end(), t.scene), scenes.end());
            continue;
        }
        ASSERT_GE(scenes.size(), 2u);
        EXPECT_EQ(scenes[scenes.size() - 2], t.scene);
        EXPECT_EQ(scenes.back(), "GameScene");
        const std::vector<json> over = record.events("bonus_over");
        ASSERT_EQ(over.size(), 1u);
        // Nothing goes wrong on the way.
        expectNoErrors("drop mode");
    }
}

TEST_F(BonusSession, APrizeFixedBeforeTheRunEndsIsPaidAtTheNextStartOnce) {
    // The run ends after the prize is fixed (the first pick ends the game)
    // and before the play screen pays it.
    ASSERT_EQ(run("--bonus Tamboro --seed 1 --step 0.05", "at 4 tap 683 186\nat 5 quit\n"), 0) << err();
    const std::vector<json> over = record.events("bonus_over");
    ASSERT_EQ(over.size(), 1u);
    const long long prize = over[0]["prize"];
    ASSERT_GT(prize, 0);
    const std::vector<std::string> balance = record.stored("coinNum");
    ASSERT_FALSE(balance.empty());
    const long long before = std::stoll(balance.back());
    ASSERT_EQ(record.stored("pending_bonus_prize"), std::vector<std::string>{std::to_string(prize)});

    ASSERT_EQ(run("--seed 1 --step 0.1", "at 2 quit\n"), 0) << err();
    ASSERT_FALSE(record.stored("coinNum").empty());
    EXPECT_EQ(std::stoll(record.stored("coinNum").back()), before + prize);
    EXPECT_EQ(record.stored("pending_bonus_prize"), std::vector<std::string>{""});

    ASSERT_EQ(run("--seed 1 --step 0.1", "at 2 quit\n"), 0) << err();
    EXPECT_TRUE(record.stored("pending_bonus_prize").empty());
    const std::vector<std::string> again = record.stored("coinNum");
    if (!again.empty()) {
        EXPECT_EQ(std::stoll(again.back()), before + prize);
    }
}

}  // namespace
