// The China bonus game: twelve coins to turn, gold (+50) or stone (+25).
// Two stones in a row or the twelfth coin end it; the sum times the bet is
// paid (CoinFlipGame decides).
#pragma once
#include <vector>

#include "bonus/BonusTapGameLayer.h"
#include "bonus/models/CoinFlipGame.h"

class TurnCoinNode;

class TurnCoinLayer : public BonusTapGameLayer {
public:
    static constexpr int kFirstTag = 333;
    static constexpr float kEndDelay = 1.0f;
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

    const CoinFlipGame& game() const { return m_game; }
    TurnCoinNode* coin(int i) const;
    const char* getClassName() const override { return "TurnCoinLayer"; }
    void onEnter() override;

private:
    explicit TurnCoinLayer(const BonusContext& services) : BonusTapGameLayer(look(), services) {}
    bool build() override;
    bool tapPiece(eng::Vec2 point) override;
    void turned(int coin);
    void getCoinType();

    CoinFlipGame m_game;
    std::vector<TurnCoinNode*> m_opened;
};
