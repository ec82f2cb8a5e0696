// Seeded sessions of the coin flip (China), the card deals (Jungle, Zeus)
// and the pairs board (Europe) through --bonus: each game reaches its end,
// the prize equals the rule applied to the values it logged in reveal
// order, and the balance rises by it exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/BonusSessionSupport.h"

using namespace bonus_session;

namespace {

// Design points (1366 x 768, origin bottom left) of each game's pieces.
std::vector<std::pair<int, int>> coinPoints() {
    std::vector<std::pair<int, int>> p;
    for (int y : {499, 319})
        for (int c = 0; c < 6; ++c) p.push_back({308 + 150 * c, y});
    return p;
}
std::vector<std::pair<int, int>> cardPoints() {
    std::vector<std::pair<int, int>> p;
    for (int i = 0; i < 6; ++i) p.push_back({183 + 200 * i, 394});
    return p;
}
std::vector<std::pair<int, int>> barrelPoints() {
    std::vector<std::pair<int, int>> p;
    for (int rows = 3; rows <= 5; ++rows)
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < 4; ++j) p.push_back({413 + 180 * j, 170 + i * 480 / rows});
    return p;
}

// Taps the points in turn every `every` seconds from 3 s until `until`.
std::string taps(const std::vector<std::pair<int, int>>& points, double every, double until, double quit) {
    std::ostringstream s;
    size_t k = 0;
    for (double t = 3; t < until; t += every, ++k) {
        const auto& p = points[k % points.size()];
        s << "at " << t << " tap " << p.first << " " << p.second << "\n";
    }
    s << "at " << quit << " quit\n";
    return s.str();
}

class FlipDealSession : public BonusSessionTest {
protected:
    // The game ended once on `prize`, left to the play screen, and the
    // balance rose by the prize once.
    void expectEndedAndPaid(const char* scene, long long prize) {
        const std::vector<json> over = record.events("bonus_over");
        ASSERT_EQ(over.size(), 1u);
        EXPECT_EQ(over[0]["prize"], prize);
        expectPaidOnce(prize, scene);
        expectNoErrors("drop mode");
    }
};

TEST_F(FlipDealSession, ChinasCoinsPayTheSumOfTheSidesShownTimesTheBet) {
    ASSERT_EQ(run("--bonus China --seed 3 --step 0.05", taps(coinPoints(), 1.5, 22, 34)), 0) << err();
    const std::vector<json> picks = record.events("bonus_pick");
    ASSERT_FALSE(picks.empty());
    int sum = 0, prev = 0;
    bool ended = false;
    for (const json& p : picks) {
        ASSERT_FALSE(ended) << "a coin turned after the end";
        const int kind = p["kind"];
        sum += kind == 1 ? 50 : 25;
        ended = (prev == 2 && kind == 2) || &p == &picks.back();
        prev = kind;
    }
    EXPECT_TRUE(picks.back()["ended"]);
    EXPECT_TRUE(picks.size() == 12u || (prev == 2 && picks[picks.size() - 2]["kind"] == 2));
    const long long bet = record.events("bonus_dealt").at(0)["bet"];
    expectEndedAndPaid("TurnCoinLayer", sum * bet);
}

TEST_F(FlipDealSession, CardDealsPayTheCardsBeforeTheBombOrTheLineCount) {
    const struct {
        const char* theme;
        const char* scene;
        int values[6];
        const char* extra;
    } kGames[] = {
        {"Jungle", "ManiaGameLayer", {0, 0, 30, 60, 90, 150}, ""},
        // Zeus ends on its own panel: Return stands for its OK button.
        {"Zeus", "CardGameLayer", {0, 0, 25, 50, 75, 125}, "key enter"},
    };
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.theme);
        freshPlayer();
        std::string script = taps(cardPoints(), 0.9, 60, 80);
        if (*g.extra)
            for (int t = 62; t < 78; t += 3) script += "at " + std::to_string(t) + " " + g.extra + "\n";
        ASSERT_EQ(run(std::string("--bonus ") + g.theme + " --seed 8 --step 0.05", script), 0) << err();
        const std::vector<json> dealt = record.events("bonus_dealt");
        ASSERT_FALSE(dealt.empty());
        for (const json& d : dealt) {
            // The first deal never holds a bomb.
            if (d["deal"] != 0) continue;
            for (int type : d["cards"]) EXPECT_NE(type, 0);
        }
        const std::vector<json> picks = record.events("bonus_pick");
        ASSERT_FALSE(picks.empty());
        long long sum = 0;
        for (const json& p : picks) {
            const int deal = p["deal"], card = p["card"];
            const int type = dealt.at(static_cast<size_t>(deal))["cards"][card - 1];
            EXPECT_EQ(p["card_type"], type);
            sum += g.values[type];
        }
        EXPECT_EQ(picks.back()["card_type"], 0);
        const long long bet = dealt[0]["bet"], lines = dealt[0]["lines"];
        expectEndedAndPaid(g.scene, (sum == 0 ? lines : sum) * bet);
    }
}

TEST_F(FlipDealSession, EuropesFirstNonZeroPairPaysItsValueTimesLinesTimesBet) {
    ASSERT_EQ(run("--bonus Europe --seed 2 --step 0.05", taps(barrelPoints(), 0.8, 90, 100)), 0) << err();
    const std::vector<json> dealt = record.events("bonus_dealt");
    const std::vector<json> picks = record.events("bonus_pick");
    ASSERT_FALSE(picks.empty());
    // Replays the rule over the logged reveals, board by board.
    std::vector<int> seen;
    int board = 0, pair = 0;
    for (const json& p : picks) {
        ASSERT_EQ(pair, 0) << "a barrel opened after the paying pair";
        ASSERT_EQ(p["board"], board);
        const int v = p["value"];
        EXPECT_EQ(v, dealt.at(static_cast<size_t>(board))["values"][p["barrel"].get<int>() - 1]);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) {
            seen.push_back(v);
        } else if (v == 0) {
            ++board;
            seen.clear();
        } else {
            pair = v;
        }
    }
    ASSERT_NE(pair, 0);
    EXPECT_EQ(dealt.size(), static_cast<size_t>(board + 1));
    const long long bet = dealt[0]["bet"], lines = dealt[0]["lines"];
    expectEndedAndPaid("EuropeBonusGame", pair * lines * bet);
}

}  // namespace
