// The screen of a pick-a-prize climb (PickPrizeGame): four rows of seven
// covered tiles from the theme's layout, one pick a row from the bottom up.
// The model decides; this layer shows the picks, the running prize and the
// result, stores the prize the moment it is fixed and leaves once.
// BonusTamboroGame, BonusEgptyGame and BonusJapanGame are its three looks.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "bonus/BonusGameLayer.h"
#include "bonus/models/PickPrizeGame.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
class Menu;
class Scene;
class Sprite;
}  // namespace eng
class BounsCoinTypeNode;

class BonusPickGameLayer : public BonusGameLayer {
public:
    struct Look {
        const char* theme;
        const char* layout;
        const char* music;
        const char* emptyPicture;
        const char* ordinaryPicture;
        const char* topPicture;
        bool ownEnding;  // its layout's "gameOver" timeline ends the game, not the result layer
    };
    static constexpr float kRowOpenDelay = 1.5f;
    static constexpr float kRevealDelay = 0.4f;
    static constexpr float kBurstDelay = 1.0f;
    static constexpr float kResultDelay = 2.0f;
    static constexpr const char* kRowTimelines[PickPrizeGame::kRows] = {"spriteOne", "spriteTwo", "spriteThr",
                                                                        "spriteFou"};

    // A scene holding the game of this look, over the services' player.
    static eng::Scene* scene(const Look& look, const BonusContext& services);

    // What a tap on the tile of this tag (row x 10 + column, 11-47) does;
    // false when it counts for nothing (row not open, game over).
    bool pickTag(int tag);

    const PickPrizeGame& game() const { return m_game; }
    PickPrizeGame& gameForTests() { return m_game; }
    int64_t totalPrize() const { return m_total; }
    bool isRowOpen(int row) const;
    BounsCoinTypeNode* cell(int row, int column) const {
        return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    // Return is the result's OK once the game is over.
    void keyPressed(eng::KeyCode key) override;

protected:
    BonusPickGameLayer(const Look& look, const BonusContext& services);
    bool init() override;
    void leaving() override { closeRows(); }

private:
    void onPressButton(eng::Ref* sender);
    void buildCells();
    void closeRows();
    void openRow(int row);
    void spriteScale(float delay, BounsCoinTypeNode* cell, bool fail);
    void showRow(int row);
    void coinBurst(int row, int column);
    void updateLabels();
    void gameOver();
    void showResult();
    void report(const char* event) const;

    Look m_look;
    PickPrizeGame m_game;
    std::array<eng::Menu*, PickPrizeGame::kRows> m_menus{};
    std::array<eng::Sprite*, PickPrizeGame::kRows> m_covers{};
    std::array<std::array<BounsCoinTypeNode*, PickPrizeGame::kColumns>, PickPrizeGame::kRows> m_cells{};
    eng::LabelBMFont* m_winNum = nullptr;
    eng::LabelBMFont* m_betNum = nullptr;
    eng::LabelBMFont* m_totalNum = nullptr;
    eng::LabelBMFont* m_getCoin = nullptr;
    eng::Node* m_nodeOver = nullptr;
    eng::Node* m_particle = nullptr;
    eng::Node* m_root = nullptr;
    eng::LayoutAnimationManager* m_anim = nullptr;
    int64_t m_linePrize = 0;
    int64_t m_total = 0;
    int m_openRow = -1;  // -1: no row takes a pick
};
