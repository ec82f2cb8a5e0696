// The card deal screen that Jungle (ManiaGameLayer) and Zeus
// (CardGameLayer) share: six card slots, up to six deals. A bomb ends the
// game; a 1 turns the open cards back, gathers them, shuffles and deals the
// next six (CardDealGame decides what each card is).
#pragma once
#include <array>

#include "bonus/BonusTapGameLayer.h"
#include "bonus/models/CardDealGame.h"

class BonusCardNode;

class CardDealLayer : public BonusTapGameLayer {
public:
    static constexpr int kFirstTag = 333;
    static constexpr int kStackSlot = 4;  // the slot the deck gathers on
    static constexpr const char* kNotification = "get_card_type";
    static constexpr float kMove = 0.8f;
    static constexpr float kShuffleStep = 0.2f;
    static constexpr float kEndDelay = 1.0f;

    const CardDealGame& game() const { return m_game; }
    BonusCardNode* card(int i) const;
    // Where card `i` of the current deal lies when dealt.
    eng::Vec2 slot(int i) const { return positions()[static_cast<size_t>(i)]; }
    bool isDealing() const { return m_dealing; }

    void onEnter() override;

protected:
    CardDealLayer(const Look& look, CardDealGame::Kind kind, const BonusContext& services);
    virtual BonusCardNode* makeCard() = 0;

private:
    bool build() override;
    bool tapPiece(eng::Vec2 point) override;
    void addCoin();
    void trunOver(int i);
    void getCoinType(int type);
    void cardMove();
    void shuffleCard();
    void dealCard();
    void dealOver();
    void cardSound();

    CardDealGame m_game;
    bool m_dealing = false;
};
