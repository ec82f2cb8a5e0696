// The two race games without a screen: the penguin race (six penguins, a new
// pick every race) and the kangaroo race (five kangaroos, one pick for all
// races). Up to four races; race k needs place 5 - k or better to go on.
// Every place earned, won or lost, adds its value; the prize is that total
// times the bet. All draws (lanes, courses, pauses, jumps) come from the
// game's random source when a race is dealt, so the scene only plays the
// schedule the model has fixed and a seed replays the race exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "bonus/models/WayPointInfo.h"

class RaceGame {
public:
    enum class Kind { Penguin, Kangaroo };
    static constexpr int kRaces = 4;
    static constexpr int kGridRows = 5;  // row 0 is the start line
    static constexpr int kLanes = 6;
    // Penguin timing (ms): a crouch before each hop, the hop, a pause.
    static constexpr int kCrouchMs = 300;
    static constexpr int kHopMs = 800;
    static constexpr int kPauseMs = 500;
    // Kangaroo timing (ms): the crouch before a jump, the rest after one.
    static constexpr int kLeapLeadMs = 200;
    static constexpr int kRestMs = 1000;
    // The kangaroos' course when the layout gives none (points).
    static constexpr double kDefaultCourse = 1800.0;

    struct Leap {
        double distance = 0;  // points forward
        int moveMs = 0;       // time in the air
        bool rest = false;    // idles after landing
    };
    struct Runner {
        int lane = 0;                     // penguins: the lane; kangaroos: the start index
        std::vector<WayPointInfo> steps;  // penguins: the hops over the grid
        std::vector<bool> pauses;         // penguins: a pause after hop i (none after the last)
        std::vector<Leap> leaps;          // kangaroos: the jumps up to the finish line
        int finishMs = 0;                 // reaches the last grid row / the finish line
        int place = 0;                    // 1 = first to finish
    };
    enum class Outcome { None, NextRace, Won, Lost };

    RaceGame(Kind kind, int lineCount);
    // The kangaroos' course length per start position (points); the default
    // course is used for a missing or non-positive entry.
    void setCourses(const std::vector<double>& lengths);

    static int runnerCount(Kind kind) { return kind == Kind::Penguin ? 6 : 5; }
    // f[race][place] x lines in single precision, truncated; 0 outside the
    // table.
    static int64_t placeValue(Kind kind, int race, int place, int lineCount);
    // A penguin course from `lane` (0-5): ends on row 4, never more than
    // three lane changes in a row.
    static std::vector<WayPointInfo> penguinCourse(int lane);

    // Draws the race about to run (the penguins' lanes and courses, every
    // pause and jump) and fixes the finishing order. Once per race.
    void dealRace();
    // Backs runner `i`: penguins before every race, kangaroos once for all.
    // False when no pick is open (race not dealt, already picked, over).
    bool back(int runner);
    // The backed runner's place counts: its value is added and the game
    // goes on, is won (fourth race) or is lost. Once per dealt race.
    Outcome judge();

    Kind kind() const { return m_kind; }
    int race() const { return m_race; }               // 1-4
    int threshold() const { return kRaces + 1 - m_race; }  // place needed
    bool dealt() const { return m_dealt; }
    bool pickOpen() const;
    bool ended() const { return m_ended; }
    bool won() const { return m_won; }
    int backed() const { return m_backed; }
    int backedPlace() const;
    int lineCount() const { return m_lines; }
    const std::vector<Runner>& runners() const { return m_runners; }
    // Runner indices in finishing order.
    std::vector<int> order() const;
    const std::vector<int64_t>& earned() const { return m_earned; }
    int64_t total() const { return m_total; }
    // total x bet, saturating; never negative.
    int64_t prize(int64_t bet) const;

    // A whole game with a player who picks at random; returns the total.
    int64_t playRandom();

private:
    void dealPenguins();
    void dealKangaroos();
    void rank();

    Kind m_kind;
    int m_lines;
    std::vector<double> m_courses;
    std::vector<Runner> m_runners;
    std::vector<int64_t> m_earned;
    int m_race = 1;
    int m_backed = -1;
    int64_t m_total = 0;
    bool m_dealt = false;
    bool m_judged = false;
    bool m_ended = false;
    bool m_won = false;
};
