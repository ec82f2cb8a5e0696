// The double-or-nothing card wheel the play screen offers after a win: the
// last win becomes the stake, bet on a colour (x2) or a suit (x4) until the
// player collects or loses; after the first loss of a visit the lost stake
// may be bought back once with diamonds.
//
// Screen-free: every draw comes from RandomSource, and each bet is decided
// (and saved) the moment it is placed, so the wheel only shows a result that
// is already safe. The stake at risk lives in the store next to the balance
// (kStakeKey): a visit writes balance, diamonds and stake in one commit at
// entry and after every bet, buy-back and decline, and a start-up after a
// kill credits whatever stake was recorded. The play screen credits the
// final stake (left in the last win) and clears the key when it returns.
#pragma once
#include <cstdint>
#include <string>

class DataCenter;

class RotaryTable {
public:
    // Suits in wheel order; each covers 30 degrees, repeating every 120.
    enum class Suit { Spade = 0, Diamond = 1, Club = 2, Heart = 3 };
    static bool isRed(Suit s) { return s == Suit::Diamond || s == Suit::Heart; }
    // The suit under the pointer at a sector position 0-119 (any angle is
    // taken modulo 120).
    static Suit suitAt(int angle);
    static const char* suitName(Suit s);

    // Chance in percent that a colour bet wins, whatever the wheel shows.
    static constexpr int kColourWinPercent = 48;
    static constexpr const char* kStakeKey = "rotary_stake";

    // One turn of the wheel, from a draw 0-359.
    struct Spin {
        int draw = 0;
        float seconds = 2.0f;  // 2.0 <= t < 2.67
        int angle = 1080;      // total rotation, nudged off a sector border
        int sector = 0;        // angle % 360 % 120 before the nudge
        Suit suit = Suit::Spade;
    };
    static Spin spinFor(int draw);
    static Spin drawSpin();
    // Moves a stop within 5 degrees of a sector border 10 degrees inside.
    static int nudgeOffBorder(int angle);

    // max(1, floor(stake / 200000)) in diamonds (1 up to five digits).
    static long long buyBackPrice(const std::string& lostStake);

    // A count of the stake label from `from` to `to` in ten equal steps:
    // the label starts at `start` and moves by `step` each tick.
    struct Count {
        std::string start = "0";
        std::string step = "0";
    };
    static Count countUp(const std::string& from, const std::string& to);
    static Count countDown(const std::string& from);

    enum class Outcome {
        Won,        // stake multiplied; bet again or collect
        FirstLoss,  // the buy-back is offered
        FinalLoss,  // the visit ends with nothing
    };
    struct Bet {
        Spin spin;
        bool colourBet = false;
        bool won = false;
        // A colour bet settled apart from the wheel turns it one more sector
        // when it stopped on the colour that does not match the outcome.
        bool extraTurn = false;
        Suit shown = Suit::Spade;  // suit under the pointer at the end
        std::string stakeBefore, stakeAfter;
        Outcome outcome = Outcome::Won;
    };

    enum class BuyBack { Bought, TooFewDiamonds, NotOffered };

    // Starts a visit over the play screen's last win (already taken off
    // the balance): stake = last win, saved with the balance.
    explicit RotaryTable(DataCenter& data);
    void enter();

    const std::string& stake() const { return m_stake; }
    const std::string& lostStake() const { return m_lostStake; }
    bool lost() const { return m_lost; }
    bool offerShown() const { return m_offerShown; }
    bool buyBackUsed() const { return m_buyBackUsed; }
    bool restoring() const { return m_restore; }
    bool finished() const { return m_finished; }
    // May the player bet now? (a stake to bet, no loss pending, not left)
    bool canBet() const;
    long long price() const { return buyBackPrice(m_lostStake); }

    // Bets the whole stake. Only when canBet(); otherwise the Bet's
    // stakeAfter equals stakeBefore and nothing is drawn.
    Bet betColour(bool red);
    Bet betSuit(Suit suit);

    // The offer after a first loss.
    BuyBack buyBack();
    void decline();

    // Leaves: the last win holds what goes home (a bought-back stake that
    // was never bet again included). Idempotent.
    const std::string& finish();

    // The play screen's return: credits the last win, clears the stake key,
    // one commit.
    static void creditOnReturn(DataCenter& data);
    // Start-up: a stake a killed visit left in the store goes to the
    // balance. Returns the amount credited ("0" when none).
    static std::string creditRecordedStake(DataCenter& data);

private:
    Bet settle(Bet bet, bool won, int multiple);
    void save();

    DataCenter& m_data;
    std::string m_stake = "0";
    std::string m_lostStake = "0";
    bool m_lost = false;
    bool m_offerShown = false;
    bool m_buyBackUsed = false;
    bool m_restore = false;
    bool m_finished = false;
};
