// Seeded sessions of the race and escape games through --bonus: each ends
// on the prize its rule gives for the values it logs, and the balance rises
// by that prize exactly once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/BonusSessionSupport.h"

using namespace bonus_session;

namespace {

// Both helpers work on what the fixture base gives them: play runs one whole session and leaves
// its log in record, and expectCreditedOnce judges that log, so it must come after play.
class RaceEscapeSession : public BonusSessionTest {
protected:
    // Plays the theme's game with Return (start, the middle piece, the
    // result's OK) every two seconds, plus any extra script lines.
    int play(const std::string& theme, int seed, const std::string& extra = "") {
        std::ostringstream s;
        s << extra;
        // Presses fall at 3, 5 and so on up to 119, and the quit at 126 leaves seven seconds after
        // the last one for the game to hand back.
        for (int t = 3; t <= 120; t += 2) s << "at " << t << " key enter\n";
        s << "at 126 quit\n";
        return run("--bonus " + theme + " --seed " + std::to_string(seed) + " --step 0.1", s.str());
    }

    // The balance rises by the prize once and the game's scene hands back.
    void expectCreditedOnce(long long prize, const std::string& gameClass) {
        expectPaidOnce(prize, gameClass);
        expectNoErrors("drop mode");
    }
};

TEST_F(RaceEscapeSession, RacesPayTheSumOfThePlacesTheyLog) {
    // The runner count bounds the place and fixes the length of the logged order.
    const struct {
        const char* theme;
        const char* gameClass;
        int runners;
    } kGames[] = {{"Eskimo", "IceBonusGame", 6}, {"Australia", "KangarooGameLayer", 5}};
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.theme);
        // Clears the data directory so that the second theme does not start on what the first one
        // saved.
        fs::remove_all(dir / "data");
        ASSERT_EQ(play(g.theme, 4), 0) << err();
        const std::vector<json> dealt = record.events("bonus_dealt");
        const std::vector<json> races = record.events("bonus_race");
        const std::vector<json> over = record.events("bonus_over");
        ASSERT_FALSE(races.empty());
        ASSERT_EQ(over.size(), 1u);
        // One deal per race is the least allowed, because dealt[i] is read below for every logged
        // race.
        ASSERT_GE(dealt.size(), races.size());
        long long total = 0;
        for (size_t i = 0; i < races.size(); ++i) {
            const json& r = races[i];
            const int race = r["race"], place = r["place"];
            EXPECT_EQ(race, static_cast<int>(i) + 1);
            // A hard stop, since the place is used as an index next: place 2 reads values[1], and
            // place 0 would read before the start.
            ASSERT_TRUE(place >= 1 && place <= g.runners);
            EXPECT_EQ(r["order"].size(), static_cast<size_t>(g.runners));
            EXPECT_EQ(r["value"], dealt[i]["values"][place - 1]);
            // A lost race's value counts towards the total as well.
            total += r["value"].get<long long>();
            // On only while the place meets the race's threshold.
            const bool passes = place <= 5 - race;
            // The threshold tightens by one place a race: race 1 needs place 4 or better, race 2
            // place 3, race 3 place 2 and race 4 place 1. Place 3 therefore gives next in race 2
            // but lost in race 3.
            const std::string want = !passes ? "lost" : race == 4 ? "won" : "next";
            EXPECT_EQ(r["outcome"], want);
            // A race followed by another must have been passed, so lost or won can stand only on
            // the last one logged.
            if (i + 1 < races.size()) {
                EXPECT_EQ(want, "next");
            }
        }
        EXPECT_EQ(over[0]["total"], total);
        const long long bet = dealt[0]["bet"];
        // With a bet of 0 the prize check below would hold for any total.
        EXPECT_GT(bet, 0);
        // Only the bet multiplies the total; the lines are not applied here.
        EXPECT_EQ(over[0]["prize"], total * bet);
        expectCreditedOnce(total * bet, g.gameClass);
    }
}

TEST_F(RaceEscapeSession, PenguinRaceOffersItsFirstRaceValuesAtTheMachinesLines) {
    ASSERT_EQ(play("Eskimo", 9), 0) << err();
    const std::vector<json> dealt = record.events("bonus_dealt");
    ASSERT_FALSE(dealt.empty());
    const int lines = dealt[0]["lines"];
    ASSERT_GT(lines, 0);
    // Factors from first place to sixth. The cast drops the fraction: at 25 lines, first place
    // offers 3.5 x 25 = 87.5, logged as 87.
    const double f[] = {3.5, 3, 2.5, 2, 1.5, 1};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(dealt[0]["values"][p], static_cast<long long>(f[p] * lines)) << p + 1;
}

TEST_F(RaceEscapeSession, EscapesPayTheChestValueChangedByEveryRouteTaken) {
    const struct {
        const char* theme;
        const char* gameClass;
        std::vector<int> chests;
    } kGames[] = {{"Sparta", "BonusSpartaGame", {100, 200, 300, 400, 500, 600}},
                  {"Vampire", "VampireBonusGame", {200, 400, 600}}};
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.theme);
        fs::remove_all(dir / "data");
        ASSERT_EQ(play(g.theme, 6), 0) << err();
        const std::vector<json> dealt = record.events("bonus_dealt");
        const std::vector<json> picks = record.events("bonus_pick");
        const std::vector<json> routes = record.events("bonus_route");
        const std::vector<json> over = record.events("bonus_over");
        ASSERT_EQ(dealt.size(), 1u);
        ASSERT_EQ(picks.size(), 1u);
        ASSERT_EQ(routes.size(), 3u);
        ASSERT_EQ(over.size(), 1u);
        // A copy, because it is sorted further down. The picked piece has to be looked up first,
        // while the chests are still in dealt order.
        std::vector<int> chests = dealt[0]["chests"];
        const int piece = picks[0]["piece"];
        EXPECT_EQ(picks[0]["value"], chests[static_cast<size_t>(piece - 1)]);
        // Sorting takes the deal's order out of the comparison, so the chests must hold exactly
        // the listed values, each once.
        std::sort(chests.begin(), chests.end());
        EXPECT_EQ(chests, g.chests);
        long long v = picks[0]["value"];
        for (size_t s = 0; s < routes.size(); ++s) {
            const json& r = routes[s];
            EXPECT_EQ(r["stage"], static_cast<int>(s) + 1);
            const int p = r["percent"];
            const int route = r["route"];
            EXPECT_EQ(r["routes"][route - 1], p);
            // Multiplies before dividing and drops the fraction at every stage, carrying the cut
            // value on. With 25 percent twice, 100 becomes 125 and then 15625 / 100 = 156.
            v = v * (100 + p) / 100;
            EXPECT_EQ(r["value"], v);
        }
        EXPECT_EQ(over[0]["value"], v);
        const long long bet = dealt[0]["bet"];
        EXPECT_EQ(over[0]["prize"], v * bet);
        expectCreditedOnce(v * bet, g.gameClass);
    }
}

}  // namespace
