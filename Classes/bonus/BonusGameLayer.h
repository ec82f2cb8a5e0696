// What every tap-driven bonus screen shares, whatever its family: the bet
// and line count it plays at, the layout it is read from, the touch handler
// (targeted, swallowing, priority 1 unless the game asks for another) and the music while it is on stage, and
// the hand-over at the end: the prize is stored the moment it is fixed, the
// shared result layer shows once, and the game's own scene leaves once.
#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "bonus/BonusContext.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
class Scene;
}  // namespace eng

class BonusGameLayer : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    struct Frame {
        const char* theme;
        const char* gameClass;
        const char* music;
        bool keepsMusic = false;   // the music plays on after the game
        bool takesTouches = true;  // false: its menus take the taps
        int touchPriority = 1;     // lower answers first
    };

    // The "pressOK" handler and the result's end: leaves the game once it
    // is over, and only once.
    void onPressOK(eng::Ref* sender = nullptr);

    int64_t bet() const { return m_bet; }
    int lineCount() const { return m_lines; }
    bool isOver() const { return m_over; }
    bool hasLeft() const { return m_left; }
    const char* getClassName() const override { return m_frame.gameClass; }

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override {}
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

protected:
    BonusGameLayer(const Frame& frame, const BonusContext& services);
    // The layer's own set-up (name, keys, bet and lines); subclasses call it first.
    bool init() override;
    // Initialises `layer` (deleted when that fails) and puts it in a new scene.
    static eng::Scene* wrap(BonusGameLayer* layer);

    // The layout file read with this layer as its owner; `anim` receives its
    // timelines. nullptr when it cannot be read.
    eng::Node* readLayout(const char* file, eng::LayoutAnimationManager** anim = nullptr);
    // A layout that cannot hold the game: nothing is paid and the game
    // leaves half a second later.
    void leaveUnplayed();
    // The prize is fixed: the play screen credits it on return, and a run
    // that dies before then credits it at its next start.
    void fixPrize(int64_t prize);
    // The shared result layer over the game; its end leaves the game.
    void showResultLayer(int64_t prize);
    // Called once as the game starts to leave: the subclass closes its input.
    virtual void leaving() {}

    void setLabel(eng::LabelBMFont* label, int64_t amount, bool scaled = false);
    void setLabelText(eng::LabelBMFont* label, const std::string& text);
    // A callback after `delay` seconds that a later call of the same key replaces.
    void after(const std::string& key, float delay, std::function<void()> fn);
    // A recorded event with the theme, bet and lines added.
    void record(const char* event, nlohmann::json fields) const;
    const char* theme() const { return m_frame.theme; }

    BonusContext m_s;
    int64_t m_bet = 0;
    int m_lines = 0;
    bool m_over = false;
    bool m_resultShown = false;
    bool m_left = false;

private:
    Frame m_frame;
};
