// A seeded session of Submarine's fish climb through --bonus: the player
// catches a fish in each row as it opens; each catch shows what the dealt
// row holds there, the climb ends where the rule says, the prize is the
// rule applied to the logged catches, and the balance rises by it once.
#include <sstream>
#include <string>
#include <vector>

#include "support/BonusSessionSupport.h"

namespace {

using namespace bonus_session;

// Where the fish swim on a 16:9 window (design units): rows from the
// bottom, seven columns 150 apart round the middle.
constexpr int kRowY[4] = {186, 307, 428, 549};
int columnX(int column) { return 683 + 150 * (column - 3); }

// What a climb pays per line and bet for the values caught, bottom row
// first: an empty first fish pays 1, a later one what was caught before it.
long long ruleSum(const std::vector<int>& caught) {
    long long sum = 0;
    for (size_t i = 0; i < caught.size(); ++i) {
        if (caught[i] == 0) return i == 0 ? 1 : sum;
        sum += caught[i];
    }
    return sum;
}

class FishSession : public BonusSessionTest {};

TEST_F(FishSession, TheClimbPaysTheRuleOnTheLoggedCatchesAndTheBalanceRisesByItOnce) {
    // One fish a row, each tap after the row has opened (a catch opens the
    // next row 3.5 s later). Seed 3 deals good fish under the third column of
    // the first rows: a climb of more than one catch.
    const int column = 2;
    std::ostringstream script;
    for (int r = 0; r < 4; ++r) script << "at " << 3 + 4.5 * r << " tap " << columnX(column) << " " << kRowY[r] << "\n";
    script << "at 2.5 screenshot " << (dir / "sea.png").string() << "\n"
           << "at 5.2 screenshot " << (dir / "catch.png").string() << "\n"
           << "at 32 quit\n";
    ASSERT_EQ(run("--bonus Submarine --seed 3 --step 0.05", script.str()), 0) << err();

    const std::vector<json> dealt = record.events("bonus_dealt");
    ASSERT_EQ(dealt.size(), 1u);
    ASSERT_EQ(dealt[0]["rows"].size(), 4u);
    const std::vector<json> picks = record.events("bonus_pick");
    ASSERT_FALSE(picks.empty());
    std::vector<int> caught;
    for (size_t i = 0; i < picks.size(); ++i) {
        SCOPED_TRACE(i);
        // Row by row from the bottom; each shows what was dealt there.
        EXPECT_EQ(picks[i]["row"], static_cast<int>(i) + 1);
        EXPECT_EQ(picks[i]["column"], column + 1);
        EXPECT_EQ(picks[i]["value"], dealt[0]["rows"][i][column]);
        caught.push_back(picks[i]["value"]);
        const bool last = i + 1 == picks.size();
        EXPECT_EQ(picks[i]["ended"], last);
        if (!last) {
            EXPECT_NE(caught.back(), 0);
        }
    }
    EXPECT_TRUE(caught.back() == 0 || caught.size() == 4u);
    EXPECT_GE(picks.size(), 2u);

    const std::vector<json> over = record.events("bonus_over");
    ASSERT_EQ(over.size(), 1u);
    const long long lines_ = dealt[0]["lines"], bet = dealt[0]["bet"];
    const long long prize = ruleSum(caught) * lines_ * bet;
    EXPECT_EQ(over[0]["multiplier"], ruleSum(caught));
    EXPECT_EQ(over[0]["prize"], prize);
    EXPECT_GT(prize, 0);

    // The balance once before and once after the return, never a second rise.
    expectPaidOnce(prize, "BonusFishGame");

    // The game's music plays while it is up and stops when it is left.
    bool musicOn = false, musicStopped = false;
    for (const json& l : record.lines) {
        const std::string type = l.value("type", "");
        if (type == "music" && l.value("name", "") == "sound_fish_bgm2.mp3") musicOn = true;
        if (musicOn && type == "stop_music") musicStopped = true;
    }
    EXPECT_TRUE(musicOn);
    EXPECT_TRUE(musicStopped);

    expectNoErrors();
    EXPECT_GT(fs::file_size(dir / "sea.png"), 0u);
    EXPECT_GT(fs::file_size(dir / "catch.png"), 0u);
}

}  // namespace
