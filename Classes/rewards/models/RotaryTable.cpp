/*
 * Runs one visit to the betting wheel, from taking the last win as stake to handing back what is
 * left. enter() must come first; the bets then draw a spin and pass through settle(), which
 * multiplies or clears the stake, rewrites the last win and saves. A first loss opens buyBack() or
 * decline(), and finish() closes the visit to further bets. The flags m_lost, m_offerShown,
 * m_buyBackUsed and m_restore decide which of these calls still act. The stored stake key outlives
 * the visit until one of the two static credit functions deletes it.
 */
#include "rewards/models/RotaryTable.h"

#include <algorithm>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "outcome/RandomSource.h"
#include "platform/KeyValueStore.h"

namespace {

const NumAddAndSub& num() { return *NumAddAndSub::SharedNumAddAndSub(); }

// a - b, never below "0".
std::string minus(const std::string& a, const std::string& b) {
    std::string d = num().subNumber(a, b);
    return d == NumAddAndSub::kCoinNull ? "0" : d;
}

bool positive(const std::string& a) { return NumAddAndSub::compare(a, "0") > 0; }

// a / 10, truncated; "0" below ten.
std::string tenth(const std::string& a) {
    std::string t = num().divideTenNum(a);
    return t.empty() ? "0" : t;
}

}  // namespace

// C++ keeps the sign of a remainder, so a negative angle is lifted by 120 first: -10 becomes 110,
// which is Heart.
RotaryTable::Suit RotaryTable::suitAt(int angle) {
    int p = angle % 120;
    if (p < 0) p += 120;
    return static_cast<Suit>(p / 30);
}

const char* RotaryTable::suitName(Suit s) {
    switch (s) {
        case Suit::Spade:
            return "spade";
        case Suit::Diamond:
            return "diamond";
        case Suit::Club:
            return "club";
        case Suit::Heart:
            return "heart";
    }
    return "?";
}

// Both shifts stay within the same 30-degree sector (0-4 becomes 10-14, 25-29 becomes 15-19), so
// the suit does not change.
int RotaryTable::nudgeOffBorder(int angle) {
    const int within = angle % 360 % 30;
    if (within <= 4) return angle + 10;
    if (within >= 25) return angle - 10;
    return angle;
}

// The angle is the turning time at 540 degrees a second, so each spin makes at least three full
// turns. Draw 0 gives 2.0 seconds, a raw angle of 1080, sector 0 and Spade, with the final angle
// nudged to 1090.
RotaryTable::Spin RotaryTable::spinFor(int draw) {
    Spin s;
    s.draw = std::clamp(draw, 0, 359);
    s.seconds = 2.0f + static_cast<float>(s.draw) / 540.0f;
    const int raw = static_cast<int>(s.seconds * 540.0f);
    s.sector = raw % 360 % 120;
    s.angle = nudgeOffBorder(raw);
    s.suit = suitAt(s.sector);
    return s;
}

RotaryTable::Spin RotaryTable::drawSpin() { return spinFor(static_cast<int>(RandomSource::below(360))); }

long long RotaryTable::buyBackPrice(const std::string& lostStake) {
    const std::string s = NumAddAndSub::canonicalCoin(lostStake, "buy-back stake");
    if (s.size() <= 5) return 1;
    // Dropping five digits divides by 100,000 and the halving below completes the 200,000:
    // 1,000,000 leaves "10" and costs 5, while 100,000 leaves "1", halves to 0 and is raised to 1.
    const std::string head = s.substr(0, s.size() - 5);
    // Beyond 18 digits the price no longer fits; nobody holds that many
    // diamonds anyway.
    if (head.size() > 18) return static_cast<long long>(9e17);
    return std::max(1LL, std::stoll(head) / 2);
}

RotaryTable::Count RotaryTable::countUp(const std::string& from, const std::string& to) {
    Count c;
    // The remainder goes into the start, so ten steps land exactly on the target. From 1234 to
    // 2468, floor10 is 1230, the step 123 and the start 2468 - 1230 = 1238.
    const std::string floor10 = num().multiplyNum(tenth(from), 10);
    c.step = tenth(minus(to, floor10));
    c.start = minus(to, num().multiplyNum(c.step, 10));
    return c;
}

RotaryTable::Count RotaryTable::countDown(const std::string& from) {
    Count c;
    c.start = from;
    // Rounding the step down keeps ten ticks from passing zero: 1234 moves by 123, 1230 in all.
    c.step = tenth(from);
    return c;
}

RotaryTable::RotaryTable(DataCenter& data) : m_data(data) {}

void RotaryTable::enter() {
    m_stake = NumAddAndSub::canonicalCoin(m_data.getLastWin(), "rotary table stake");
    m_lostStake = "0";
    m_lost = m_offerShown = m_buyBackUsed = m_restore = m_finished = false;
    save();
    eng::log::info("rotary table: a visit starts with %s coins", m_stake.c_str());
}

void RotaryTable::save() {
    m_data.user().store().setStringForKey(kStakeKey, m_stake);
    // Balance and diamonds flush with the stake in one commit.
    m_data.saveAllToXml();
}

bool RotaryTable::canBet() const { return !m_finished && !m_lost && positive(m_stake); }

RotaryTable::Bet RotaryTable::betColour(bool red) {
    Bet bet;
    bet.colourBet = true;
    bet.stakeBefore = bet.stakeAfter = m_stake;
    if (!canBet()) return bet;
    bet.spin = drawSpin();
    bet.shown = bet.spin.suit;
    const bool won = static_cast<int>(RandomSource::below(100)) < kColourWinPercent;
    // The wheel follows the outcome: one more sector shows the other colour.
    if ((isRed(bet.spin.suit) == red) != won) {
        bet.extraTurn = true;
        // Red and black alternate in the enum, so the next suit has the other colour, with Heart
        // wrapping to Spade. A winning red bet that stopped on Club ends on Heart.
        bet.shown = static_cast<Suit>((static_cast<int>(bet.spin.suit) + 1) % 4);
    }
    return settle(bet, won, 2);
}

RotaryTable::Bet RotaryTable::betSuit(Suit suit) {
    Bet bet;
    bet.stakeBefore = bet.stakeAfter = m_stake;
    if (!canBet()) return bet;
    bet.spin = drawSpin();
    bet.shown = bet.spin.suit;
    // Unlike a colour bet, the wheel itself decides here, so no extra turn is needed.
    return settle(bet, bet.spin.suit == suit, 4);
}

RotaryTable::Bet RotaryTable::settle(Bet bet, bool won, int multiple) {
    // From this bet on, the last win is rewritten below, so finish() must not add a bought-back
    // stake a second time.
    if (m_offerShown) m_restore = false;
    bet.won = won;
    if (won) {
        m_stake = num().multiplyNum(m_stake, multiple);
        bet.outcome = Outcome::Won;
    } else {
        m_lost = true;
        m_lostStake = m_stake;
        m_stake = "0";
        // Read before m_offerShown is set on the next line; the other order would make a first
        // loss final.
        bet.outcome = m_offerShown ? Outcome::FinalLoss : Outcome::FirstLoss;
        m_offerShown = true;
    }
    bet.stakeAfter = m_stake;
    m_data.cleanLastWin();
    m_data.addLastWin(m_stake);
    save();
    eng::log::info("rotary table: %s bet %s: %s -> %s", bet.colourBet ? "colour" : "suit", won ? "won" : "lost",
                   bet.stakeBefore.c_str(), m_stake.c_str());
    return bet;
}

RotaryTable::BuyBack RotaryTable::buyBack() {
    if (m_finished || !m_offerShown || m_buyBackUsed || !m_lost) return BuyBack::NotOffered;
    const long long cost = price();
    if (m_data.getTotalDiamondNum() < cost) return BuyBack::TooFewDiamonds;
    m_data.subTotalDiamondNum(static_cast<long>(cost));
    m_buyBackUsed = true;
    // The loss left the last win at zero and it is not refilled here, so this flag tells finish()
    // to add the stake if no further bet is placed.
    m_restore = true;
    m_lost = false;
    m_stake = m_lostStake;
    save();
    eng::log::info("rotary table: %s coins bought back for %lld diamonds", m_stake.c_str(), cost);
    return BuyBack::Bought;
}

void RotaryTable::decline() {
    if (m_finished) return;
    m_stake = "0";
    m_data.cleanLastWin();
    save();
}

const std::string& RotaryTable::finish() {
    if (!m_finished) {
        m_finished = true;
        if (m_restore) {
            m_data.addLastWin(m_stake);
            m_restore = false;
        }
    }
    return m_data.getLastWin();
}

void RotaryTable::creditOnReturn(DataCenter& data) {
    data.addTotalCoinNum(data.getLastWin());
    // The key goes before the commit, so the credit and its removal are saved together; a key left
    // behind would be paid again by creditRecordedStake().
    data.user().store().deleteValueForKey(kStakeKey);
    data.saveAllToXml();
}

std::string RotaryTable::creditRecordedStake(DataCenter& data) {
    eng::KeyValueStore& kv = data.user().store();
    if (!kv.hasKey(kStakeKey)) return "0";
    const std::string stake = NumAddAndSub::canonicalCoin(kv.getStringForKey(kStakeKey), kStakeKey);
    data.addTotalCoinNum(stake);
    kv.deleteValueForKey(kStakeKey);
    data.saveAllToXml();
    if (positive(stake))
        eng::log::info("rotary table: the stake of an unfinished visit, %s coins, is credited", stake.c_str());
    return stake;
}
