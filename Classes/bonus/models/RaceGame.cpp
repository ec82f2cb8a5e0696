/*
 * Runs a race bonus as a small state machine: dealing fixes each runner's schedule and time,
 * ranking turns times into places, and judging turns the backed runner's place into winnings. The
 * caller repeats deal, back and judge until judging ends the game. Penguins can be backed only
 * after the deal, kangaroos in race 1 before or after it. The draws are taken in a fixed order, so
 * moving one changes what a seed replays.
 */
#include "bonus/models/RaceGame.h"

#include <algorithm>
#include <numeric>

#include "base/Log.h"
#include "outcome/RandomSource.h"

namespace {

// Place values in line units, races 1-4.
constexpr float kPenguinValues[RaceGame::kRaces][6] = {
    {3.5f, 3.0f, 2.5f, 2.0f, 1.5f, 1.0f},
    {4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 1.5f},
    {4.5f, 4.0f, 3.5f, 3.0f, 2.5f, 2.0f},
    {6.0f, 5.0f, 4.5f, 4.0f, 3.5f, 3.0f},
};
constexpr float kKangarooValues[RaceGame::kRaces][5] = {
    {3.0f, 2.5f, 2.0f, 1.5f, 1.0f},
    {3.5f, 3.0f, 2.5f, 2.0f, 1.5f},
    {4.0f, 3.5f, 3.0f, 2.5f, 2.0f},
    {4.5f, 4.0f, 3.5f, 3.0f, 2.5f},
};

}  // namespace

RaceGame::RaceGame(Kind kind, int lineCount) : m_kind(kind), m_lines(std::max(0, lineCount)) {}

void RaceGame::setCourses(const std::vector<double>& lengths) { m_courses = lengths; }

int64_t RaceGame::placeValue(Kind kind, int race, int place, int lineCount) {
    if (race < 1 || race > kRaces || place < 1 || place > runnerCount(kind) || lineCount <= 0) return 0;
    const float f = kind == Kind::Penguin ? kPenguinValues[race - 1][place - 1] : kKangarooValues[race - 1][place - 1];
    // The fraction is dropped: a 3.5 place with 25 lines is 87.5 and counts as 87.
    return static_cast<int64_t>(f * static_cast<float>(lineCount));
}

std::vector<WayPointInfo> RaceGame::penguinCourse(int lane) {
    std::vector<WayPointInfo> steps;
    lane = std::clamp(lane, 0, kLanes - 1);
    int row = 0;
    while (row < kGridRows - 1) {
        const uint32_t r = RandomSource::below(3);
        int direction = 0;
        // At an edge the draw turns inward, so in lane 0 both 1 and 2 lead to lane 1 and the
        // course stays on the grid.
        if (r == 1) direction = lane == 0 ? 1 : -1;
        if (r == 2) direction = lane == kLanes - 1 ? -1 : 1;
        bool sideways = direction != 0;
        if (sideways && steps.size() >= 3) {
            // Three sideways hops in a row: this one goes forward (keeping its
            // drawn direction, so the next drawn sideways hop does too).
            const bool noForward = std::none_of(steps.end() - 3, steps.end(),
                                                [](const WayPointInfo& w) { return w.direction == 0; });
            if (noForward) sideways = false;
        }
        if (sideways)
            lane += direction;
        else
            ++row;
        // Stores the position after the hop. A forced forward hop keeps a nonzero direction, so
        // only the lane tells whether the penguin really moved sideways.
        steps.push_back(WayPointInfo{row, lane, direction});
    }
    return steps;
}

void RaceGame::dealRace() {
    // A second call before judging is ignored, otherwise it would redraw a schedule already being
    // played.
    if (m_ended || m_dealt) return;
    if (m_kind == Kind::Penguin)
        dealPenguins();
    else
        dealKangaroos();
    rank();
    m_dealt = true;
    m_judged = false;
}

void RaceGame::dealPenguins() {
    m_runners.assign(6, Runner{});
    m_backed = -1;
    bool taken[kLanes] = {};
    for (Runner& p : m_runners) {
        // Redraws until a lane is free. Six penguins share six lanes, so each gets its own and a
        // free one is always left to find.
        int lane = static_cast<int>(RandomSource::below(kLanes));
        while (taken[lane]) lane = static_cast<int>(RandomSource::below(kLanes));
        taken[lane] = true;
        p.lane = lane;
        p.steps = penguinCourse(lane);
        int ms = 0;
        for (size_t i = 0; i < p.steps.size(); ++i) {
            ms += kCrouchMs + kHopMs;
            // No pause is drawn after the last hop, so pauses is one shorter than steps. The
            // shortest course, four hops without a pause, takes 4 x 1100 = 4400 ms.
            if (i + 1 < p.steps.size()) {
                const bool pause = RandomSource::below(3) == 0;
                p.pauses.push_back(pause);
                if (pause) ms += kPauseMs;
            }
        }
        p.finishMs = ms;
    }
}

void RaceGame::dealKangaroos() {
    const int n = runnerCount(Kind::Kangaroo);
    if (m_runners.size() != static_cast<size_t>(n)) m_runners.assign(static_cast<size_t>(n), Runner{});
    for (int i = 0; i < n; ++i) {
        Runner& k = m_runners[static_cast<size_t>(i)];
        k.lane = i;
        k.leaps.clear();
        double course = static_cast<size_t>(i) < m_courses.size() ? m_courses[static_cast<size_t>(i)] : 0.0;
        // The negated test also sends NaN to the default course, where a plain "<= 0" would let it
        // through.
        if (!(course > 0)) course = kDefaultCourse;
        double x = 0;
        double ms = 0;
        while (true) {
            Leap l;
            l.distance = 300.0 - 100.0 * RandomSource::uniform01();
            l.moveMs = static_cast<int>((1.1 - 0.4 * RandomSource::uniform01()) * 1000.0);
            ms += kLeapLeadMs;
            if (x + l.distance >= course) {
                // Only the part of the last jump up to the line costs time: from 1700 on a course
                // of 1800, a 250 point jump of 900 ms adds 900 x 100 / 250 = 360 ms. The leap is
                // still stored whole, so it can land past the line.
                ms += l.moveMs * (course - x) / l.distance;
                k.leaps.push_back(l);
                break;
            }
            x += l.distance;
            ms += l.moveMs;
            l.rest = RandomSource::below(3) == 0;
            if (l.rest) ms += kRestMs;
            k.leaps.push_back(l);
        }
        k.finishMs = static_cast<int>(ms);
    }
}

void RaceGame::rank() {
    const std::vector<int> o = order();
    for (size_t i = 0; i < o.size(); ++i) m_runners[static_cast<size_t>(o[i])].place = static_cast<int>(i) + 1;
}

std::vector<int> RaceGame::order() const {
    std::vector<int> o(m_runners.size());
    std::iota(o.begin(), o.end(), 0);
    // Equal times: the runner first in the list gets there first.
    std::stable_sort(o.begin(), o.end(), [this](int a, int b) {
        return m_runners[static_cast<size_t>(a)].finishMs < m_runners[static_cast<size_t>(b)].finishMs;
    });
    return o;
}

bool RaceGame::pickOpen() const {
    if (m_ended || m_judged) return false;
    if (m_kind == Kind::Kangaroo) return m_backed < 0 && m_race == 1;
    return m_dealt && m_backed < 0;
}

bool RaceGame::back(int runner) {
    if (!pickOpen() || runner < 0 || runner >= runnerCount(m_kind)) {
        eng::log::warning("RaceGame: backing runner %d ignored", runner + 1);
        return false;
    }
    m_backed = runner;
    return true;
}

int RaceGame::backedPlace() const {
    // A kangaroo may be backed before the first deal, when there are no runners to index yet.
    if (!m_dealt || m_backed < 0 || static_cast<size_t>(m_backed) >= m_runners.size()) return 0;
    return m_runners[static_cast<size_t>(m_backed)].place;
}

RaceGame::Outcome RaceGame::judge() {
    if (m_ended || !m_dealt || m_judged || m_backed < 0) return Outcome::None;
    m_judged = true;
    // Place and value must be read before the race number advances and m_dealt is cleared, because
    // both depend on them.
    const int place = backedPlace();
    const int64_t v = placeValue(m_kind, m_race, place, m_lines);
    m_earned.push_back(v);
    m_total = v > INT64_MAX - m_total ? INT64_MAX : m_total + v;
    if (place > threshold()) {
        m_ended = true;
        return Outcome::Lost;
    }
    if (m_race == kRaces) {
        m_ended = true;
        m_won = true;
        return Outcome::Won;
    }
    ++m_race;
    // From here backedPlace() gives 0 and threshold() is the next race's, so a caller needing the
    // old ones reads them before judging.
    m_dealt = false;
    m_judged = false;
    if (m_kind == Kind::Penguin) m_backed = -1;
    return Outcome::NextRace;
}

int64_t RaceGame::prize(int64_t bet) const {
    if (m_total <= 0 || bet <= 0) return 0;
    // Dividing first tests for overflow without causing it; both values are positive here.
    return m_total > INT64_MAX / bet ? INT64_MAX : m_total * bet;
}

int64_t RaceGame::playRandom() {
    const int n = runnerCount(m_kind);
    while (!m_ended) {
        dealRace();
        // Kangaroos pass this only in race 1, and a pick made earlier is kept. The game continues
        // from its current state rather than restarting.
        if (pickOpen()) back(static_cast<int>(RandomSource::below(static_cast<uint32_t>(n))));
        if (judge() == Outcome::None) break;
    }
    return m_total;
}
