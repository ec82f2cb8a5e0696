/*
 * Runs a game of one chest and three route picks in a fixed order: deal, openChest, then
 * chooseRoute three times. openChest and chooseRoute check the state the step before left, and
 * return false without changing anything when called out of turn or with a bad index. Each chosen
 * percentage is applied at once to m_value, which prize multiplies by the bet.
 */
#include "bonus/models/EscapeGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

EscapeGame::EscapeGame(Kind kind) : m_kind(kind) {}

const std::vector<int>& EscapeGame::chestValues(Kind kind) {
    static const std::vector<int> sparta = {100, 200, 300, 400, 500, 600};
    static const std::vector<int> vampire = {200, 400, 600};
    return kind == Kind::Sparta ? sparta : vampire;
}

const std::vector<int>& EscapeGame::routes(Kind kind, int stage) {
    static const std::vector<int> sparta[kStages] = {
        {20, 0, -20}, {40, 20, 0, -20, -40, -50}, {30, 20, 10, 0, -10, -20, -30, -40, -50, -60}};
    static const std::vector<int> vampire[kStages] = {
        {20, 0, -20, -40, -60}, {30, 5, -20, -45, -70}, {40, 10, -20, -50, -80}};
    static const std::vector<int> none;
    // Stages count from 1, hence the - 1 below. The empty list is static too, so the returned
    // reference stays valid after the call.
    if (stage < 1 || stage > kStages) return none;
    return (kind == Kind::Sparta ? sparta : vampire)[stage - 1];
}

int64_t EscapeGame::apply(int64_t value, int percent) {
    // Integers: V x (1 + p/100) in floats would miss 1008 x 1.3 = 1310.
    const int64_t f = std::max<int64_t>(0, 100 + percent);
    return value * f / 100;
}

// Each step truncates before the next one starts: 200 with 20, 5 and 10 goes to 240, 252 and 277
// (from 277.2).
int64_t EscapeGame::pathValue(int chest, int p1, int p2, int p3) { return apply(apply(apply(chest, p1), p2), p3); }

std::vector<int> EscapeGame::dealWithoutRepeats(const std::vector<int>& values) {
    const uint32_t n = static_cast<uint32_t>(values.size());
    std::vector<int> out;
    // Marks positions, not values, so equal values in a list would each still be dealt once. A
    // repeat is redrawn over the full range, so the number of draws varies; an empty list draws
    // nothing.
    std::vector<bool> drawn(values.size(), false);
    out.reserve(values.size());
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t k = RandomSource::below(n);
        while (drawn[k]) k = RandomSource::below(n);
        drawn[k] = true;
        out.push_back(values[k]);
    }
    return out;
}

void EscapeGame::deal() {
    m_chests = dealWithoutRepeats(chestValues(m_kind));
    m_routes.clear();
    m_taken.clear();
    m_chest = -1;
    m_stage = 0;
    m_value = 0;
    m_ended = false;
    m_dealt = true;
}

bool EscapeGame::openChest(int chest) {
    if (!chestOpen() || chest < 0 || static_cast<size_t>(chest) >= m_chests.size()) {
        eng::log::warning("EscapeGame: chest %d ignored", chest + 1);
        return false;
    }
    m_chest = chest;
    m_value = m_chests[static_cast<size_t>(chest)];
    m_routes = dealWithoutRepeats(routes(m_kind, 1));
    return true;
}

bool EscapeGame::chooseRoute(int route) {
    if (!routeOpen() || route < 0 || static_cast<size_t>(route) >= m_routes.size()) {
        eng::log::warning("EscapeGame: route %d ignored", route + 1);
        return false;
    }
    // Has to be read before m_routes is replaced by the next stage's deal.
    const int p = m_routes[static_cast<size_t>(route)];
    m_taken.push_back(p);
    m_value = apply(m_value, p);
    ++m_stage;
    // m_stage counts routes taken: after the first pick it is 1, and stage 2 is dealt. After the
    // third pick m_routes keeps the last stage's percentages.
    if (m_stage >= kStages)
        m_ended = true;
    else
        m_routes = dealWithoutRepeats(routes(m_kind, m_stage + 1));
    return true;
}

int64_t EscapeGame::prize(int64_t bet) const {
    if (m_value <= 0 || bet <= 0) return 0;
    // Dividing first finds an overflow without causing one; bet is above 0 here, so the division
    // is defined.
    return m_value > INT64_MAX / bet ? INT64_MAX : m_value * bet;
}

int64_t EscapeGame::playRandom() {
    deal();
    openChest(static_cast<int>(RandomSource::below(static_cast<uint32_t>(m_chests.size()))));
    while (!m_ended) chooseRoute(static_cast<int>(RandomSource::below(static_cast<uint32_t>(m_routes.size()))));
    return m_value;
}
