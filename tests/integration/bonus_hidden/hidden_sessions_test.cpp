// Seeded sessions of the bomb picks and the collections through --bonus: a
// player taps every piece in turn; each reveal shows what was dealt (bomb
// picks) or draws a symbol, the game ends where the rule says, the prize is
// the rule applied to the logged values, and the balance rises by it once.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/BonusSessionSupport.h"

using namespace bonus_session;

namespace {

// Where the pieces stand on a 16:9 window (design units): the bomb picks'
// two rows round (683, 407), the collection's 5 x 3 coins left of centre.
std::vector<std::pair<int, int>> bombPlaces(int count) {
    std::vector<std::pair<int, int>> out;
    const int top = (count + 1) / 2;
    const int rows[2][2] = {{top, 507}, {count - top, 297}};
    for (const auto& r : rows) {
        const double step = r[0] <= 4 ? 230 : 205;
        for (int i = 0; i < r[0]; ++i) out.emplace_back(683 + static_cast<int>((i - (r[0] - 1) / 2.0) * step), r[1]);
    }
    return out;
}
// The pandas stand in depth instead: three at the back, two halfway, three
// in front.
std::vector<std::pair<int, int>> pandaPlaces() {
    return {{513, 597}, {683, 597}, {853, 597}, {568, 467}, {798, 467}, {413, 277}, {683, 277}, {953, 277}};
}
std::vector<std::pair<int, int>> coinPlaces() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 15; ++i) out.emplace_back(483 + (i % 5 - 2) * 150, 418 + (1 - i / 5) * 150);
    return out;
}

// The sum a bomb pick pays for values revealed in this order.
long long bombSum(const std::vector<int>& values, int lines) {
    long long sum = 0;
    int empties = 0;
    for (int v : values) {
        if (empties == 2) break;
        sum += v;
        empties += v == 0;
    }
    return sum == 0 ? lines : sum;
}

class HiddenSession : public BonusSessionTest {
protected:
    // Each game starts on a new player.
    int play(const std::string& args, const std::string& script) {
        freshPlayer();
        return run(args, script);
    }

    static std::string taps(const std::vector<std::pair<int, int>>& at, double first, double every, double quit,
                            const std::string& extra = "") {
        std::ostringstream s;
        for (size_t i = 0; i < at.size(); ++i)
            s << "at " << first + every * i << " tap " << at[i].first << " " << at[i].second << "\n";
        s << extra << "at " << quit - 1 << " key enter\nat " << quit << " quit\n";
        return s.str();
    }
};

TEST_F(HiddenSession, BombPicksEndOnTheSecondEmptyAndPayTheRule) {
    const struct {
        const char* theme;
        const char* scene;
        int pieces;
    } kGames[] = {{"Cat", "CatGameLayer", 10},
                  {"War", "BonusWarGame", 10},
                  {"Pirates", "ShipGameLayer", 9},
                  {"Panda", "PandaGameLayer", 8},
                  {"Arab", "BonusArabGame", 8}};
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.theme);
        const std::string shot = "at 2.5 screenshot " + (dir / (std::string(g.theme) + ".png")).string() + "\n";
        ASSERT_EQ(play(std::string("--bonus ") + g.theme + " --seed 4 --step 0.05",
                       taps(std::string(g.theme) == "Panda" ? pandaPlaces() : bombPlaces(g.pieces), 3, 2.6, 36, shot)),
                  0)
            << err();
        const std::vector<json> dealt = record.events("bonus_dealt");
        ASSERT_EQ(dealt.size(), 1u);
        const std::vector<int> values = dealt[0]["values"];
        ASSERT_EQ(static_cast<int>(values.size()), g.pieces);
        const std::vector<json> picks = record.events("bonus_pick");
        ASSERT_FALSE(picks.empty());
        std::vector<int> shown;
        int empties = 0;
        for (size_t i = 0; i < picks.size(); ++i) {
            const int piece = picks[i]["piece"];
            EXPECT_EQ(picks[i]["value"], values[static_cast<size_t>(piece - 1)]);
            shown.push_back(picks[i]["value"]);
            empties += shown.back() == 0;
            // Only the second empty piece ends the game; nothing is taken after it.
            EXPECT_EQ(picks[i]["ended"], empties == 2) << "pick " << i + 1;
        }
        EXPECT_EQ(empties, 2);
        const std::vector<json> over = record.events("bonus_over");
        ASSERT_EQ(over.size(), 1u);
        const int lines = dealt[0]["lines"];
        const long long bet = dealt[0]["bet"];
        const long long prize = bombSum(shown, lines) * bet;
        EXPECT_EQ(over[0]["paid_sum"], bombSum(shown, lines));
        EXPECT_EQ(over[0]["prize"], prize);
        expectPaidOnce(prize, g.scene);
        expectNoErrors();
        EXPECT_GT(fs::file_size(dir / (std::string(g.theme) + ".png")), 0u);
    }
}

TEST_F(HiddenSession, CollectionsEndOnTheFirstTripleAndPayItsMultiplier) {
    const int kMultiplier[] = {0, 2, 4, 6, 7, 10};
    for (const auto& g : {std::pair<const char*, const char*>{"Wolf", "BonusWolfGame"},
                          std::pair<const char*, const char*>{"India", "IndiaBonusGame"}}) {
        SCOPED_TRACE(g.first);
        const std::string shot = "at 2.5 screenshot " + (dir / (std::string(g.first) + ".png")).string() + "\n";
        ASSERT_EQ(
            play(std::string("--bonus ") + g.first + " --seed 2 --step 0.05", taps(coinPlaces(), 3, 1.8, 30, shot)), 0)
            << err();
        const std::vector<json> dealt = record.events("bonus_dealt");
        ASSERT_EQ(dealt.size(), 1u);
        const std::vector<json> picks = record.events("bonus_pick");
        ASSERT_GE(picks.size(), 3u);
        EXPECT_LE(picks.size(), 11u);
        std::map<int, int> seen;
        int winner = 0;
        for (size_t i = 0; i < picks.size(); ++i) {
            const int s = picks[i]["symbol"];
            ASSERT_TRUE(s >= 1 && s <= 5) << s;
            EXPECT_EQ(picks[i]["coin"], static_cast<int>(i) + 1);  // each coin tapped once, in order
            EXPECT_EQ(picks[i]["seen"], ++seen[s]);
            if (seen[s] == 3 && !winner) winner = s;
            EXPECT_EQ(picks[i]["ended"], winner != 0) << "pick " << i + 1;
        }
        ASSERT_NE(winner, 0);
        const std::vector<json> over = record.events("bonus_over");
        ASSERT_EQ(over.size(), 1u);
        const int lines = dealt[0]["lines"];
        const long long bet = dealt[0]["bet"];
        const long long prize = static_cast<long long>(kMultiplier[winner]) * lines * bet;
        EXPECT_EQ(over[0]["symbol"], winner);
        EXPECT_EQ(over[0]["prize"], prize);
        expectPaidOnce(prize, g.second);
        expectNoErrors();
        EXPECT_GT(fs::file_size(dir / (std::string(g.first) + ".png")), 0u);
    }
}

TEST_F(HiddenSession, TheSameSeedReplaysTheSameGame) {
    const std::string script = taps(bombPlaces(10), 3, 2.6, 36);
    ASSERT_EQ(play("--bonus War --seed 11 --step 0.05", script), 0) << err();
    const json first = record.events("bonus_over").at(0)["prize"];
    const json firstDeal = record.events("bonus_dealt").at(0)["values"];
    ASSERT_EQ(play("--bonus War --seed 11 --step 0.05", script), 0) << err();
    EXPECT_EQ(record.events("bonus_dealt").at(0)["values"], firstDeal);
    EXPECT_EQ(record.events("bonus_over").at(0)["prize"], first);
}

}  // namespace
