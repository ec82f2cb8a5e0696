// The card deals of Jungle and Zeus: what each type does (bomb ends, 1
// deals again, 2-5 pay), the sum an empty game pays, the deals keeping
// their rows (deal 0 never a bomb, the last only bombs), and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/CardDealGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Kind = CardDealGame::Kind;
using Row = CardDealGame::Row;

// Opens the card of `type` in the current deal (the first face-down one).
CardDealGame::Open openType(CardDealGame& g, int type) {
    // A type can occur more than once in a deal. Skipping open cards lets a sequence such as 2, 2
    // take a different card each time.
    for (int c = 0; c < CardDealGame::kCards; ++c)
        if (!g.isOpen(c) && g.cards()[static_cast<size_t>(c)] == type) return g.open(c);
    // If the type isn't there, the failure is recorded and an empty result returned, since gtest's
    // fatal macros don't work in a function with a return value.
    ADD_FAILURE() << "no face-down card of type " << type << " in deal " << g.dealNumber();
    return {};
}

// One game as a list of card types. The sum is that of the paying cards alone, so it is 0 for an
// empty game, and lastDeal counts from 0.
struct Reveal {
    const char* name;
    Kind kind;
    std::vector<int> types;  // in reveal order; the last one is the bomb
    int64_t sum;
    int lastDeal;
};

class CardDealRule : public ::testing::TestWithParam<Reveal> {};

TEST_P(CardDealRule, TheBombEndsAndTheSumIsPaidTimesTheBet) {
    const Reveal& c = GetParam();
    CardDealGame g(c.kind);
    // The seed makes the shuffles repeatable. The sequence itself doesn't depend on them, because
    // each card is looked up by its type.
    RandomSource::useSeed(3);
    g.start();
    for (size_t i = 0; i < c.types.size(); ++i) {
        ASSERT_FALSE(g.ended()) << "ended before reveal " << i + 1;
        const CardDealGame::Open o = openType(g, c.types[i]);
        const CardDealGame::Status want = c.types[i] == CardDealGame::kBomb       ? CardDealGame::Status::Ended
                                          : c.types[i] == CardDealGame::kNextDeal ? CardDealGame::Status::NextDeal
                                                                                  : CardDealGame::Status::Continue;
        ASSERT_EQ(o.status, want) << "reveal " << i + 1;
    }
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(g.dealNumber(), c.lastDeal);
    EXPECT_EQ(g.sum(), c.sum);
    // The static sum over the types must agree with the one the game built up card by card.
    EXPECT_EQ(CardDealGame::sumFor(c.kind, c.types), c.sum);
    // An empty game pays the line count in place of a sum: 20 x 50 = 1000. Otherwise lines play no
    // part, so a sum of 210 pays 210 x 50 = 10500.
    const int64_t paid = c.sum == 0 ? 20 : c.sum;
    EXPECT_EQ(g.prize(20, 50), paid * 50);
    RandomSource::useSystem();
}

// Jungle's 2, 3 and 4 are worth 30, 60 and 90; Zeus's 4 and 5 are worth 75 and 125. Each 1 moves
// on by one deal, so the five in JungleToTheLastDeal lead from deal 0 to deal 5, where the bomb
// ends a sum of 360.
INSTANTIATE_TEST_SUITE_P(
    Games, CardDealRule,
    ::testing::Values(
        // Deal 0 has no bomb: the quickest end is a 1, then the bomb of deal 1.
        Reveal{"JungleEmptyPaysTheLineCount", Kind::Jungle, {1, 0}, 0, 1},
        Reveal{"JungleWholeFirstDeal", Kind::Jungle, {2, 2, 3, 4, 1, 0}, 30 + 30 + 60 + 90, 1},
        Reveal{"JungleToTheLastDeal", Kind::Jungle, {4, 1, 4, 1, 4, 1, 3, 1, 2, 1, 0}, 90 * 3 + 60 + 30, 5},
        Reveal{"ZeusTopCardsEachDeal", Kind::Zeus, {5, 1, 5, 1, 4, 0}, 125 + 125 + 75, 2},
        Reveal{"ZeusEmptyPaysTheLineCount", Kind::Zeus, {1, 1, 0}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardDealGame, EveryDealHoldsItsRowSoDealZeroHasNoBombAndTheLastOnlyBombs) {
    for (Kind kind : {Kind::Jungle, Kind::Zeus}) {
        const CardDealGame::Tables& t = CardDealGame::tables(kind);
        EXPECT_EQ(std::count(t.deals[0].begin(), t.deals[0].end(), 0), 0);
        EXPECT_EQ(std::count(t.deals[5].begin(), t.deals[5].end(), 0), 6);
        RandomSource::useSeed(11);
        for (int n = 0; n < 300; ++n) {
            CardDealGame g(kind);
            g.start();
            int deal = 0;
            // Both rows are sorted before comparing, as the shuffle may change the order of the
            // cards but not which ones are there.
            Row want = t.deals[0], got = g.cards();
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, want);
            while (!g.ended()) {
                // Always takes the leftmost face-down card. The shuffle supplies the variety, so
                // 300 games still reach different deals.
                int c = 0;
                while (g.isOpen(c)) ++c;
                const CardDealGame::Open o = g.open(c);
                ASSERT_FALSE(o.deal == 0 && o.type == CardDealGame::kBomb);
                if (o.status == CardDealGame::Status::NextDeal) {
                    // When a 1 has been opened, the deal number and the cards have already changed
                    // by the time the call returns, so the new row can be checked at once.
                    ASSERT_EQ(g.dealNumber(), ++deal);
                    want = t.deals[static_cast<size_t>(deal)];
                    got = g.cards();
                    std::sort(want.begin(), want.end());
                    std::sort(got.begin(), got.end());
                    ASSERT_EQ(got, want) << "deal " << deal;
                }
            }
            ASSERT_LE(g.dealNumber(), 5);
        }
    }
    RandomSource::useSystem();
}

TEST(CardDealGame, TheLastDealsFirstTapIsABomb) {
    CardDealGame g(Kind::Zeus);
    g.startFixed({1, 1, 2, 3, 4, 5});
    // Sets the layout of the deal that follows. It has to come before the 1 is opened, because
    // that call lays out the new cards.
    g.setNextDeal({0, 1, 2, 3, 4, 5});
    ASSERT_EQ(g.open(0).status, CardDealGame::Status::NextDeal);
    // These rows become deals 2, 3 and 4. The 1 is searched for in the current deal each time,
    // since it sits in a different column: column 1 in deal 1, then 0, then 3.
    for (const Row& r : {Row{1, 0, 0, 2, 3, 4}, Row{0, 0, 0, 1, 2, 3}, Row{0, 0, 0, 0, 1, 2}}) {
        const int one = static_cast<int>(std::find(g.cards().begin(), g.cards().end(), 1) - g.cards().begin());
        g.setNextDeal(r);
        ASSERT_EQ(g.open(one).status, CardDealGame::Status::NextDeal);
    }
    // Deal 4 has its 1 in column 4. No layout is set for deal 5, which holds six bombs, so
    // whichever card is tapped there ends the game.
    const int one = static_cast<int>(std::find(g.cards().begin(), g.cards().end(), 1) - g.cards().begin());
    ASSERT_EQ(g.open(one).status, CardDealGame::Status::NextDeal);
    EXPECT_EQ(g.dealNumber(), 5);
    EXPECT_EQ(g.open(3).status, CardDealGame::Status::Ended);
    // Only 1s and a bomb were opened, so the sum is empty and the line count is paid: 20 x 7 =
    // 140.
    EXPECT_EQ(g.prize(20, 7), 20 * 7);
}

TEST(CardDealGame, BadDealsAndTapsAreLoggedAndCountForNothing) {
    test_support::LogCapture log;
    CardDealGame g(Kind::Jungle);
    g.startFixed({0, 0, 0, 0, 0, 0});  // not deal 0's row: shuffled instead
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    // Deal 0 has no bombs, so a count of zero shows that the rejected layout was not used.
    EXPECT_EQ(std::count(g.cards().begin(), g.cards().end(), 0), 0);
    const Row first = g.cards();
    const int two = static_cast<int>(std::find(first.begin(), first.end(), 2) - first.begin());
    ASSERT_EQ(g.open(two).status, CardDealGame::Status::Continue);
    EXPECT_EQ(g.open(two).status, CardDealGame::Status::Ignored);
    // The cards are numbered 0 to 5; 6 and -1 are the nearest numbers outside.
    EXPECT_EQ(g.open(6).status, CardDealGame::Status::Ignored);
    EXPECT_EQ(g.open(-1).status, CardDealGame::Status::Ignored);
    // One 2 is worth 30. The repeated tap on it did not add a second 30.
    EXPECT_EQ(g.sum(), 30);
}

TEST(CardDealGame, PrizeIsSixtyFourBitAndSaturates) {
    CardDealGame g(Kind::Jungle);
    g.startFixed({4, 2, 2, 3, 1, 1});
    g.open(0);
    // The opened 4 is worth 90, and 90 x 100,000,000 is beyond 32 bits. The 40 lines do not enter,
    // as the sum isn't empty.
    EXPECT_EQ(g.prize(40, 100'000'000), 9'000'000'000LL);
    // Nine times the largest 64-bit value, so the prize is held at that limit.
    EXPECT_EQ(g.prize(40, INT64_MAX / 10), INT64_MAX);
    EXPECT_EQ(g.prize(40, 0), 0);
}

TEST(CardDealGame, TheSimulatorPlaysBothTablesWithoutTheLineFactor) {
    RandomSource::useSeed(21);
    for (const char* theme : {"Jungle", "Zeus"}) {
        BonusRandomPlayer p(theme);
        ASSERT_TRUE(p.simulated()) << theme;
        for (int n = 0; n < 200; ++n) {
            // At 40 lines and a bet of 10, an empty game pays 40 x 10 = 400. Any other prize is
            // the sum x 10, hence a multiple of 50, and the bound of 250 stands for a sum of 25.
            const int64_t prize = p.play(40, 10);
            // A non-empty sum is a multiple of 5 coins; an empty one the line count.
            ASSERT_TRUE(prize == 400 || (prize % 50 == 0 && prize >= 250)) << theme << " " << prize;
        }
    }
    RandomSource::useSystem();
}

}  // namespace
