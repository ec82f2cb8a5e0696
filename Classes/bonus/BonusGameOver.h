// The result layer every bonus game shows at its end: the prize counted up
// from 0 over a celebration. Its timeline's "Grow_Num" starts the count;
// when the timeline completes, the owner's handler leaves the game.
#pragma once
#include <cstdint>
#include <functional>

#include "bonus/models/PrizeCounter.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
}  // namespace eng

class BonusGameOver : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    static constexpr const char* kLayout = "BonusGameOver.ccbi";
    static constexpr float kTick = 0.05f;

    // `prize` is counted up to; `onDone` runs when the result is over.
    static BonusGameOver* create(int64_t prize, std::function<void()> onDone);
    const char* getClassName() const override { return "BonusGameOver"; }

    // Starts the count (the timeline's "Grow_Num"; more calls change nothing).
    void animationCallBack(eng::Node* sender);
    const PrizeCounter& counter() const { return m_counter; }
    eng::LabelAtlas* counterLabel() const { return m_counterLabel; }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    eng::TimelineCallback onResolveTimelineCallback(eng::Ref* target, const std::string& callbackName) override;
    bool ccTouchBegan(eng::Touch* touch) override;

private:
    bool initWith(int64_t prize, std::function<void()> onDone);
    void tick(float dt);
    void done();

    PrizeCounter m_counter;
    std::function<void()> m_onDone;
    eng::LabelBMFont* m_winNum = nullptr;
    eng::Node* m_labNode = nullptr;
    eng::Node* m_particles = nullptr;
    eng::LabelAtlas* m_counterLabel = nullptr;
    bool m_counting = false;
    bool m_done = false;
};
