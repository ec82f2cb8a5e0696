// The end of a free-spin series: "FreespinOver.ccbi" counts the series'
// total (the last win) up from "Grow_Num" every 0.05 s with
// "sound_penguin_lastwin.mp3" and three particle systems, waits 2 s, runs
// its "disappear" timeline and hands back. No buttons, no touches.
#pragma once
#include <cstdint>

#include "base/Ref.h"
#include "play/WinCounter.h"
#include "play/WinOverlay.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
}  // namespace eng
class GameMainLayer;

class FreespinOver : public WinOverlay {
public:
    static constexpr const char* kLoaderName = "FreespinOver";
    static constexpr const char* kLayout = "FreespinOver.ccbi";
    static constexpr const char* kSound = "sound_penguin_lastwin.mp3";
    static constexpr const char* kTickSound = "sound_coin_win_rotation.mp3";
    static constexpr const char* kDisappear = "disappear";
    static constexpr float kStayAfterCount = 2.0f;
    static constexpr float kGrowFallback = 5.0f;

    static FreespinOver* create(GameMainLayer* owner);
    static FreespinOver* create();
    ~FreespinOver() override;
    const char* getClassName() const override { return "FreespinOver"; }

    bool onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) override;
    eng::TimelineCallback onResolveTimelineCallback(eng::Ref*, const std::string& callbackName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader*) override;
    void growNum(eng::Node* sender = nullptr);

    const WinCounter& getCounter() const { return m_counter; }
    eng::LabelAtlas* getCounterLabel() const { return m_label; }

private:
    void countTick(float dt);
    void disappear();

    GameMainLayer* m_owner = nullptr;
    WinCounter m_counter;
    eng::LabelAtlas* m_label = nullptr;
    eng::RefPtr<eng::LabelBMFont> m_winNum;
    eng::RefPtr<eng::Node> m_labNode;
    eng::RefPtr<eng::Node> m_coinParticle;
    bool m_counting = false;
};
