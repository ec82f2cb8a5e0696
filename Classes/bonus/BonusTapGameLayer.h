// What the coin flip, card deal and pairs board screens share: the bet and
// line count, the layout with its piece positions and amount labels, a
// targeted swallowing touch handler, the music, and the ending: the prize is
// stored the moment it is fixed, the result shows once and the game leaves
// once. Each game's model decides; the subclass shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bonus/BonusContext.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
class Scene;
}  // namespace eng

class BonusTapGameLayer : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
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
    // The "pressOK" handler and the result's end: leaves the game once.
    void onPressOK(eng::Ref* sender);

    int64_t bet() const { return m_bet; }
    int lineCount() const { return m_lines; }
    bool inputOpen() const { return m_input && !m_over; }
    bool isOver() const { return m_over; }
    bool hasLeft() const { return m_left; }
    int64_t prize() const { return m_prize; }
    const std::vector<eng::Vec2>& positions() const { return m_positions; }
    const char* getClassName() const override { return m_look.gameClass; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override {}
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

protected:
    BonusTapGameLayer(const Look& look, const BonusContext& services);
    bool init() override;
    // Initialises `layer` (deleted when that fails) and puts it in a new scene.
    static eng::Scene* wrap(BonusTapGameLayer* layer);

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
    void setLabel(eng::LabelBMFont* label, int64_t amount, bool scaled = false);
    void setLabelText(eng::LabelBMFont* label, const std::string& text);
    // A callback after `delay` seconds that a later call of the same key replaces.
    void after(const std::string& key, float delay, std::function<void()> fn);
    void record(const char* event, nlohmann::json fields) const;
    // "AddCoinParticle.ccbi" on `target`; nullptr (logged) when it is missing.
    eng::Node* coinBurst(eng::Node* target, float scaleX, float scaleY, int z);
    eng::Node* pieceParent() const { return m_parent; }
    eng::Node* root() const { return m_root; }
    eng::LayoutAnimationManager* animation() const { return m_anim; }
    const Look& look() const { return m_look; }

    BonusContext m_s;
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
    int64_t m_bet = 0;
    int m_lines = 0;
    int64_t m_prize = 0;
    bool m_input = false;
    bool m_over = false;
    bool m_resultShown = false;
    bool m_left = false;
};
