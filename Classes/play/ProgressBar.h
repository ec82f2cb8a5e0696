// The experience bar of the play screens: turns each paid spin's cost into
// experience (through the player store, which owns the rule and the
// level-up), then fills in ten steps and sends a star spinning to where the
// fill ends. After a level-up the bar keeps its old range until the screen
// asks for the new one, so the level-up overlay can show first.
#pragma once
#include "base/Types.h"
#include "scene/Node.h"

class DataCenter;
namespace eng {
class ControlSlider;
}

class ProgressBar : public eng::Node {
public:
    static constexpr int kStarTag = 7896;
    static constexpr int kTicks = 10;
    static constexpr float kTickInterval = 0.05f;
    static constexpr float kStarDelay = 0.7f;
    static constexpr const char* kTrackPicture = "dikuang.png";
    static constexpr const char* kFillPicture = "jindutiao.png";
    static constexpr const char* kThumbPicture = "touming.png";
    static constexpr const char* kStarPicture = "star.png";

    // Filled from the player's experience and the current level's need.
    // `data` null: the shared player store (tests bind their own).
    static ProgressBar* create(DataCenter* data = nullptr);
    bool init(DataCenter* data);
    const char* getClassName() const override { return "ProgressBar"; }

    // Horizontal scale of the inner bar (the screen fits the bar in its top bar).
    void setProScale(float s);
    float getProScale() const { return m_scale; }
    // The inner bar's size before scaling.
    eng::Size getproBarSize() const;

    // Adds the experience of a spin costing `cost` coins; true when it
    // completed a level. Replaces the state of a running animation.
    bool updateProgress(int cost);
    // The same when the round code has already added the experience of a
    // spin costing `cost` (and raised the level when `levelled`): the bar
    // only takes the new state for its animation.
    void noteProgress(int cost, bool levelled);
    // Animates the last gain: ten ticks of 0.05 s, the star after 0.7 s.
    void showProgressBarEffect();
    // The new level's range, once the level-up has been shown.
    void updataLeveUpProgBar();

    void playProgMoveAnima(float dt);
    void addPorgStar(float dt);

    eng::ControlSlider* getInnerBar() const { return m_bar; }
    long long getExperience() const { return m_experience; }
    long long getExperienceBefore() const { return m_experienceBefore; }
    long long getNeed() const { return m_need; }
    int getTickStep() const { return m_tickStep; }
    int getTickCount() const { return m_tickCount; }
    bool isLevelled() const { return m_levelled; }

private:
    DataCenter& data() const;
    // The one call that turns a cost into experience; the store applies the
    // gain, the level-up and the surplus.
    bool gainExperience(int cost);
    long long levelNeed() const;
    void showValue(long long v);

    DataCenter* m_data = nullptr;
    eng::ControlSlider* m_bar = nullptr;  // child
    float m_scale = 1.f;
    long long m_experience = 0;
    long long m_experienceBefore = 0;
    long long m_need = 0;
    int m_tickStep = 0;
    int m_tickCount = 0;
    bool m_levelled = false;
};
