// The two escape games without a screen: a chest gives a starting value V,
// then three stages each offer routes with hidden percentages; the chosen
// route's p turns V into V x (100 + p) / 100 (integers, truncated). The prize
// is the final V times the bet. Sparta: six chests, then 3, 6 and 10 doors;
// Vampire: three chests, then three stages of five ways.
#pragma once
#include <cstdint>
#include <vector>

class EscapeGame {
public:
    enum class Kind { Sparta, Vampire };
    static constexpr int kStages = 3;

    explicit EscapeGame(Kind kind);

    static const std::vector<int>& chestValues(Kind kind);
    // The percentages of stage 1-3 (empty outside).
    static const std::vector<int>& routes(Kind kind, int stage);
    static int64_t apply(int64_t value, int percent);
    // The value a path of chest value and three percentages ends on.
    static int64_t pathValue(int chest, int p1, int p2, int p3);

    // Deals the chest values to the chests without repeats.
    void deal();
    // Opens chest i: V becomes its value and the first stage's routes are
    // dealt. False when no chest may be opened.
    bool openChest(int chest);
    // Takes route i of the open stage: V changes by its percentage; the
    // next stage is dealt, or the game ends after the third.
    bool chooseRoute(int route);

    Kind kind() const { return m_kind; }
    bool dealt() const { return m_dealt; }
    bool chestOpen() const { return m_dealt && m_chest < 0; }  // a chest may be picked
    bool routeOpen() const { return m_chest >= 0 && !m_ended; }
    bool ended() const { return m_ended; }
    int chest() const { return m_chest; }
    int stage() const { return m_stage; }  // routes taken so far (0-3)
    const std::vector<int>& chests() const { return m_chests; }
    const std::vector<int>& stageRoutes() const { return m_routes; }  // of the open (or last) stage
    const std::vector<int>& taken() const { return m_taken; }          // percentages chosen
    int64_t value() const { return m_value; }
    // V x bet, saturating; never negative.
    int64_t prize(int64_t bet) const;

    // A whole game with a player who picks at random; returns V.
    int64_t playRandom();

private:
    // values in the order of draws of k = random mod n, redrawn on repeats.
    static std::vector<int> dealWithoutRepeats(const std::vector<int>& values);

    Kind m_kind;
    std::vector<int> m_chests;
    std::vector<int> m_routes;
    std::vector<int> m_taken;
    int m_chest = -1;
    int m_stage = 0;
    int64_t m_value = 0;
    bool m_dealt = false;
    bool m_ended = false;
};
