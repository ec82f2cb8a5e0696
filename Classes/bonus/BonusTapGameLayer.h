// What the coin flip, card deal and pairs board screens share: the bet and
// line count, the layout with its piece positions and amount labels, a
// targeted swallowing touch handler, the music, and the ending: the prize is
// stored the moment it is fixed, the result shows once and the game leaves
// once. Each game's model decides; the subclass shows it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameLayer.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
}  // namespace eng

class BonusTapGameLayer : public BonusGameLayer {
public:
    struct Look {
        const char* theme;
        const char* gameClass;
        const char* layout;
        const char* music;
        const char* pieceParent;  // the node whose children mark the piece positions
    };

    // A tap at a design point, as the touch handler passes it on; false when
    // it counts for nothing (input closed, no piece there).
    bool tapAt(eng::Vec2 point);

    bool inputOpen() const { return m_input && !m_over; }
    int64_t prize() const { return m_prize; }
    const std::vector<eng::Vec2>& positions() const { return m_positions; }

    bool ccTouchBegan(eng::Touch* touch) override;
    void keyPressed(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

protected:
    BonusTapGameLayer(const Look& look, const BonusContext& services);
    bool init() override;
    void leaving() override { closeInput(); }

    // Lays out the first pieces (the positions are read); false when the
    // layout cannot hold the game.
    virtual bool build() = 0;
    // The piece at this design point takes the tap; false when none does.
    virtual bool tapPiece(eng::Vec2 point) = 0;
    // Its own ending instead of the result layer (Zeus); false: the result layer.
    virtual bool ownEnding() { return false; }
    // What the bet label shows.
    virtual int64_t stakeShown() const { return m_bet; }

    void openInput() { m_input = true; }
    void closeInput() { m_input = false; }
    // Fixes the prize: stored at once (credited on return, or at the next
    // start if the run dies first); the result follows after `delay` seconds.
    // Only the first call counts.
    void finish(int64_t prize, float delay);
    // "AddCoinParticle.ccbi" on `target`; nullptr (logged) when it is missing.
    eng::Node* coinBurst(eng::Node* target, float scaleX, float scaleY, int z);
    eng::Node* pieceParent() const { return m_parent; }
    eng::Node* root() const { return m_root; }
    eng::LayoutAnimationManager* animation() const { return m_anim; }
    const Look& look() const { return m_look; }

    eng::LabelBMFont* m_number = nullptr;
    eng::LabelBMFont* m_winNum = nullptr;
    eng::LabelBMFont* m_betNum = nullptr;
    eng::LabelBMFont* m_totalNum = nullptr;
    eng::LabelBMFont* m_getCoin = nullptr;
    eng::Node* m_particle = nullptr;

private:
    void showResult();

    Look m_look;
    eng::Node* m_root = nullptr;
    eng::Node* m_parent = nullptr;
    eng::LayoutAnimationManager* m_anim = nullptr;
    std::vector<eng::Vec2> m_positions;
    int64_t m_prize = 0;
    bool m_input = false;
};
