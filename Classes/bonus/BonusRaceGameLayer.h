// The screen of a race game (RaceGame): the runners on their courses, the
// place values, the running total and the result. The model fixes every
// course and the finishing order when a race is dealt; this layer plays
// that schedule, stores the prize the moment it is fixed and leaves once.
// IceBonusGame (penguins) and KangarooGameLayer (kangaroos) are its looks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameLayer.h"
#include "bonus/models/RaceGame.h"

namespace eng {
class LabelBMFont;
}  // namespace eng
class RaceRunnerNode;

class BonusRaceGameLayer : public BonusGameLayer {
public:
    struct Look {
        const char* theme;
        const char* gameClass;
        const char* layout;  // background, title and counters
        RaceGame::Kind kind;
        const char* music;
        const char* background;
        const char* runnerPicture;
        const char* title;
    };
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kJudgeDelay = 1.5f;
    static constexpr float kNextDelay = 1.5f;
    static constexpr float kResultDelay = 1.5f;

    // Backs the runner under this point (design coordinates); false when it
    // counts for nothing.
    bool tapAt(const eng::Vec2& point);
    bool backRunner(int runner);

    const RaceGame& game() const { return m_game; }
    int64_t totalPrize() const { return m_prize; }
    eng::Vec2 runnerPosition(int i) const;

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    // Return (or Space) backs the middle runner while a pick is open, and
    // closes the result.
    void keyPressed(eng::KeyCode key) override;

protected:
    BonusRaceGameLayer(const Look& look, const BonusContext& services);
    bool init() override;

private:
    void buildBoard();
    void placeRunners();
    void showValues();
    void startRace();
    void runPenguin(int i);
    void runKangaroo(int i);
    void judgeRace();
    void afterJudge(RaceGame::Outcome outcome);
    void nextRace();
    void gameOver();
    void updateLabels();
    eng::Vec2 gridPoint(int row, int lane) const;
    eng::Vec2 finishSpot(int place) const;
    eng::Vec2 kangarooStart(int i) const;
    float finishLineX() const;
    void report(const char* event, int place = 0, RaceGame::Outcome outcome = RaceGame::Outcome::None) const;

    Look m_look;
    RaceGame m_game;
    std::vector<RaceRunnerNode*> m_runners;
    std::vector<eng::LabelBMFont*> m_valueLabels;
    std::vector<eng::Node*> m_raceMarks;
    eng::LabelBMFont* m_total = nullptr;
    eng::LabelBMFont* m_betLabel = nullptr;
    eng::LabelBMFont* m_guide = nullptr;
    eng::LabelBMFont* m_words = nullptr;
    eng::Size m_win;
    int64_t m_prize = 0;
    bool m_pickOpen = false;
};
