// The Submarine bonus game: the deep-sea catch. Four rows of seven fish
// stand where the layout's "fish_parent_node" markers are; one fish a row
// is caught from the bottom up (FishClimbGame decides what each holds).
// A good catch opens the next row a little later; an empty fish, or the
// catch in the top row, ends the climb and the result counts the prize up.
// Its touches answer ahead of the usual bonus screens (and its menu ahead
// of the fish); the rest of the frame is BonusGameLayer's.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameLayer.h"
#include "bonus/models/FishClimbGame.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
class Menu;
class Scene;
}  // namespace eng
class BonusFishNode;

class BonusFishGame : public BonusGameLayer {
public:
    static constexpr const char* kTheme = "Submarine";
    static constexpr const char* kLayout = "BonusFishGame.ccbi";
    static constexpr const char* kMusic = "sound_fish_bgm2.mp3";
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuPriority = -141;
    static constexpr int kFishZ = 100;
    static constexpr float kNextRowDelay = 3.5f;
    static constexpr float kShadeDelay = 2.0f;
    static constexpr float kInputDelay = 2.0f;
    static constexpr float kOverDelay = 4.0f;
    static constexpr const char* kShades[FishClimbGame::kRows] = {"shadeOne", "shadeTwo", "shadeThr", "shadeFou"};

    static eng::Scene* scene(const BonusContext& services);

    // A tap at a design point, as the touch handler passes it on: the first
    // enabled fish there is caught. False when it counts for nothing.
    bool tapAt(eng::Vec2 point);
    // Catches the fish of this tag (888-915) as a tap on it would; false
    // when it counts for nothing (input closed, fish not enabled).
    bool catchFish(int tag);
    const FishClimbGame& game() const { return m_game; }
    FishClimbGame& gameForTests() { return m_game; }
    // Deals these rows to the fish (tests); false once a fish is caught.
    bool dealForTests(const std::array<FishClimbGame::Row, FishClimbGame::kRows>& rows);
    BonusFishNode* fish(int row, int column) const;
    int64_t prize() const { return m_prize; }
    bool inputOpen() const { return m_input && m_running; }
    bool isRunning() const { return m_running; }
    eng::Menu* menu() const { return m_menu; }

    void onEnter() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    // Return is the result's OK once the game is over.
    void keyPressed(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

private:
    explicit BonusFishGame(const BonusContext& services);
    bool init() override;
    void leaving() override { m_input = false; }
    bool addFishNode();
    void setFishReward();
    void enableRow(int row, bool on);
    void showOtherFish(BonusFishNode* from);
    void updateFishLable();
    void gameOver();
    void showResult();
    void report(const char* event) const;

    FishClimbGame m_game;
    eng::Node* m_root = nullptr;
    eng::Node* m_fishParent = nullptr;
    eng::Node* m_nodeOver = nullptr;
    eng::Menu* m_menu = nullptr;
    eng::LabelBMFont* m_winNum = nullptr;
    eng::LabelBMFont* m_betNum = nullptr;
    eng::LabelBMFont* m_totalNum = nullptr;
    eng::LabelBMFont* m_getCoin = nullptr;
    eng::LayoutAnimationManager* m_anim = nullptr;
    std::vector<eng::Vec2> m_places;
    int64_t m_prize = 0;
    int m_pickedRow = -1;
    bool m_rowShown = true;  // the rest of the picked row is revealed
    bool m_input = false;
    bool m_running = false;
};
