// The screen of a third-of-a-kind collection (ThirdOfAKindGame): fifteen
// spinning coins from the layout's "ccb_layer" markers and fifteen
// collection slots from "level_layer" (three per symbol). A tap turns a
// coin, its symbol is drawn as it turns, and the first symbol to fill its
// three slots wins. BonusWolfGame and IndiaBonusGame are its two looks.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusContext.h"
#include "bonus/BonusPiece.h"
#include "bonus/models/ThirdOfAKindGame.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelBMFont;
class Scene;
class Sprite;
}  // namespace eng

class BonusCollectLayer : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    struct Look {
        const char* theme;
        const char* gameClass;
        const char* layout;
        const char* music;
        const char* coinLayout;
        const char* symbolPicture;  // "%d" of the symbol
        BonusPiece::Factory makeCoin;
    };
    static constexpr int kFirstTag = 333;
    static constexpr float kTurnDelay = 0.5f;  // the "disappear" timeline
    static constexpr float kFadeIn = 0.8f;
    static constexpr float kOverDelay = 1.0f;
    static constexpr const char* kNotification = "get_level_type";

    // Tap on coin `index` (0-14): false when it counts for nothing.
    bool pickCoin(int index);
    void onPressOK(eng::Ref* sender);

    const ThirdOfAKindGame& game() const { return m_game; }
    BonusPiece* coin(int index) const;
    eng::Sprite* slot(int index) const;
    int64_t bet() const { return m_bet; }
    int lineCount() const { return m_lines; }
    int64_t totalPrize() const { return m_total; }
    bool isInputOpen() const { return m_inputOpen && !m_over; }
    bool isOver() const { return m_over; }
    bool hasLeft() const { return m_left; }
    const char* getClassName() const override { return m_look.gameClass; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override {}
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

protected:
    BonusCollectLayer(const Look& look, const BonusContext& services);
    bool init() override;
    static eng::Scene* wrap(BonusCollectLayer* layer);

private:
    void buildCoins();
    void turnCoin(int index);
    void getCoinType(BonusPiece* coin);
    void gameOver();
    std::string pictureOf(int symbol) const;
    void setLabel(eng::LabelBMFont* label, int64_t coins, bool scaled = false);
    void report(const char* event) const;

    Look m_look;
    BonusContext m_s;
    ThirdOfAKindGame m_game;
    std::vector<BonusPiece*> m_coins;
    std::vector<eng::Sprite*> m_slots;
    eng::Node* m_root = nullptr;
    eng::Node* m_coinLayer = nullptr;
    eng::Node* m_levelLayer = nullptr;
    std::array<eng::LabelBMFont*, ThirdOfAKindGame::kSymbols> m_levelLabels{};
    eng::Sprite* m_level = nullptr;
    eng::LabelBMFont* m_winNum = nullptr;
    eng::LabelBMFont* m_betNum = nullptr;
    eng::LabelBMFont* m_totalNum = nullptr;
    eng::LabelBMFont* m_getCoin = nullptr;
    int64_t m_bet = 0;
    int m_lines = 0;
    int64_t m_total = 0;
    int m_pending = -1;
    bool m_inputOpen = false;
    bool m_over = false;
    bool m_resultShown = false;
    bool m_left = false;
};
