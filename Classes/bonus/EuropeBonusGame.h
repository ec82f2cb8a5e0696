// The Europe bonus game: barrels on boards of 3, 4 and 5 rows, each value
// hidden in pairs. A pair of empty barrels clears the board for the next;
// any other pair pays its value times the line count times the bet
// (PairsBoardGame decides).
#pragma once
#include "bonus/BonusTapGameLayer.h"
#include "bonus/models/PairsBoardGame.h"

class EuropePoker;

class EuropeBonusGame : public BonusTapGameLayer {
public:
    static constexpr int kFirstTag = 333;
    static constexpr float kPayDelay = 2.0f;
    static constexpr float kClearDelay = 1.0f;
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

    const PairsBoardGame& game() const { return m_game; }
    EuropePoker* barrel(int i) const;
    const char* getClassName() const override { return "EuropeBonusGame"; }
    void onEnter() override;

private:
    explicit EuropeBonusGame(const BonusContext& services) : BonusTapGameLayer(look(), services) {}
    bool build() override;
    bool tapPiece(eng::Vec2 point) override;
    // The pair's value multiplies the bet times the lines.
    int64_t stakeShown() const override { return bet() * lineCount(); }
    void addCoin();
    void getCoinType(EuropePoker* barrel);
    void pokerFadeOut();

    PairsBoardGame m_game;
};
