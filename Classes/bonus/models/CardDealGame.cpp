/*
 * Runs a card game as a chain of deals. start resets the round and lays out deal 0; open turns a
 * card, adds its value and then ends the round, lays out the next deal or goes on. Cards are held
 * as types, not coins, and the coins come from the kind's value table. dealRow is the one place
 * that fills m_cards and closes all six cards, whether the row is shuffled or given.
 */
#include "bonus/models/CardDealGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

const CardDealGame::Tables& CardDealGame::tables(Kind kind) {
    // The values by type come first, then one row of types per deal. Every row but the last holds
    // a 1, and every row but the first holds a 0.
    static const Tables jungle = {{0, 0, 30, 60, 90, 150},
                                  {{{1, 1, 2, 2, 3, 4},
                                    {0, 1, 2, 2, 3, 4},
                                    {0, 0, 1, 2, 3, 4},
                                    {0, 0, 0, 1, 2, 3},
                                    {0, 0, 0, 0, 1, 2},
                                    {0, 0, 0, 0, 0, 0}}}};
    static const Tables zeus = {{0, 0, 25, 50, 75, 125},
                                {{{1, 1, 2, 3, 4, 5},
                                  {0, 1, 2, 3, 4, 5},
                                  {0, 0, 1, 2, 3, 4},
                                  {0, 0, 0, 1, 2, 3},
                                  {0, 0, 0, 0, 1, 2},
                                  {0, 0, 0, 0, 0, 0}}}};
    return kind == Kind::Jungle ? jungle : zeus;
}

void CardDealGame::start() {
    m_deal = 0;
    m_sum = 0;
    m_ended = false;
    m_started = true;
    dealRow();
}

bool CardDealGame::holdsRow(const Row& cards, int deal) const {
    Row a = cards, b = tables(m_kind).deals[static_cast<size_t>(deal)];
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

void CardDealGame::startFixed(const Row& cards) {
    if (!holdsRow(cards, 0)) {
        eng::log::error("CardDealGame: the first deal given does not hold its row's cards; shuffled instead");
        start();
        return;
    }
    // The row has to be stored first, because start deals at once and takes it up there.
    setNextDeal(cards);
    start();
}

void CardDealGame::dealRow() {
    m_open = {};
    if (m_hasFixedNext) {
        // Cleared even when the row is then refused, so a given row is tried for one deal only.
        m_hasFixedNext = false;
        if (holdsRow(m_fixedNext, m_deal)) {
            m_cards = m_fixedNext;
            return;
        }
        eng::log::error("CardDealGame: deal %d given does not hold its row's cards; shuffled instead", m_deal);
    }
    // Six distinct row indexes, drawn again on a repeat.
    const Row& row = tables(m_kind).deals[static_cast<size_t>(m_deal)];
    std::array<bool, kCards> used{};
    for (int i = 0; i < kCards; ++i) {
        int k;
        do k = static_cast<int>(RandomSource::below(kCards));
        while (used[static_cast<size_t>(k)]);
        used[static_cast<size_t>(k)] = true;
        m_cards[static_cast<size_t>(i)] = row[static_cast<size_t>(k)];
    }
}

CardDealGame::Open CardDealGame::open(int card) {
    if (!m_started) start();
    Open o;
    o.deal = m_deal;
    o.card = card;
    if (m_ended || card < 0 || card >= kCards || isOpen(card)) {
        eng::log::warning("CardDealGame: card %d ignored (%s)", card + 1,
                          m_ended ? "the game is over" : "no such card or turned already");
        return o;
    }
    m_open[static_cast<size_t>(card)] = true;
    o.type = m_cards[static_cast<size_t>(card)];
    o.value = tables(m_kind).value[static_cast<size_t>(o.type)];
    m_sum += o.value;
    if (o.type == kBomb) {
        m_ended = true;
        o.status = Status::Ended;
    } else if (o.type == kNextDeal && m_deal + 1 < kDeals) {
        // Type 1 is worth 0, so the sum stays as it was. The result keeps the old deal's number
        // and card, having been filled in before this step.
        ++m_deal;
        dealRow();
        o.status = Status::NextDeal;
    } else {
        o.status = Status::Continue;
    }
    return o;
}

int64_t CardDealGame::paidSum(int lineCount) const { return m_sum == 0 ? std::max(0, lineCount) : m_sum; }

int64_t CardDealGame::prize(int lineCount, int64_t bet) const {
    const int64_t s = paidSum(lineCount);
    if (s <= 0 || bet <= 0) return 0;
    return s > INT64_MAX / bet ? INT64_MAX : s * bet;
}

// Unlike paidSum, this leaves a sum of 0 as it is. Jungle types 2, 1, 3, 0, 5 give 30 + 0 + 60 + 0
// = 90; the 5 comes after the bomb.
int64_t CardDealGame::sumFor(Kind kind, const std::vector<int>& types) {
    int64_t sum = 0;
    for (int t : types) {
        if (t < 0 || t >= kCards) continue;
        sum += tables(kind).value[static_cast<size_t>(t)];
        if (t == kBomb) break;
    }
    return sum;
}

int64_t CardDealGame::playRandom(int lineCount, int64_t bet) {
    start();
    while (!m_ended) {
        int left = 0;
        for (bool o : m_open) left += o ? 0 : 1;
        // There is always a closed card left: every deal holds a 0 or a 1, so turning all six
        // would already have ended the game or brought the next deal.
        int pick = static_cast<int>(RandomSource::below(static_cast<uint32_t>(left)));
        // Counts down over closed cards only. With cards 0 and 2 open and pick at 1, card 1 lowers
        // it to 0 and card 3 is opened.
        for (int c = 0; c < kCards; ++c)
            if (!m_open[static_cast<size_t>(c)] && pick-- == 0) {
                open(c);
                break;
            }
    }
    return prize(lineCount, bet);
}
