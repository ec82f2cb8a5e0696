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

#include "bonus/BonusGameLayer.h"
#include "bonus/BonusPiece.h"
#include "bonus/models/ThirdOfAKindGame.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng

class BonusCollectLayer : public BonusGameLayer {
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

    const ThirdOfAKindGame& game() const { return m_game; }
    BonusPiece* coin(int index) const;
    eng::Sprite* slot(int index) const;
    int64_t totalPrize() const { return m_total; }
    bool isInputOpen() const { return m_inputOpen && !m_over; }

    void onEnter() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void keyPressed(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

protected:
    BonusCollectLayer(const Look& look, const BonusContext& services);
    bool init() override;
    void leaving() override { m_inputOpen = false; }

private:
    void buildCoins();
    void turnCoin(int index);
    void getCoinType(BonusPiece* coin);
    void gameOver();
    std::string pictureOf(int symbol) const;
    void report(const char* event) const;

    Look m_look;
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
    int64_t m_total = 0;
    int m_pending = -1;
    bool m_inputOpen = false;
};
