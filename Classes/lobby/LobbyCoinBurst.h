// Coins thrown up when the lobby pays out: fountains of gold coins from the
// bottom of the screen for a roll prize, a small spray at a balance that
// has just grown. Removes itself once its coins have fallen.
#pragma once
#include "scene/Node.h"

class LobbyCoinBurst : public eng::Node {
public:
    enum class Kind {
        Prize,    // five fountains along the bottom edge
        Balance,  // a spray around the node's own position
    };
    static constexpr const char* kCoinPicture = "coin_icon_gold.png";

    static LobbyCoinBurst* create(Kind kind);
    bool initWithKind(Kind kind);
    const char* getClassName() const override { return "LobbyCoinBurst"; }
    Kind getKind() const { return m_kind; }

    void update(float dt) override;

private:
    Kind m_kind = Kind::Prize;
    float m_age = 0;
};
