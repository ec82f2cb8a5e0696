// The lobby's drag container: the map follows the finger (scaled for the
// parallax background), may overshoot by 100 points while dragging, glides
// on with decaying speed after release and snaps back inside its limits.
#pragma once
#include "scene/Layer.h"

enum TAG_Direction : int32_t {
    TAG_Direction_Horizontal = 0,
    TAG_Direction_Vertical = 1,
};

class DDScrollViewLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kOverscroll = 100.0f;
    static constexpr float kGlideDecay = 0.8f;

    static DDScrollViewLayer* create();
    bool init() override;
    const char* getClassName() const override { return "DDScrollViewLayer"; }

    void setContainer(eng::Node* node, TAG_Direction direction);
    eng::Node* getContainer() const { return m_container; }
    void setScrollLayerWidth(float w);
    void setScrollLayerHeight(float h);
    void setTouchScale(float s) { m_touchScale = s; }
    float getTouchScale() const { return m_touchScale; }
    void setContainerPos(const eng::Vec2& p);
    eng::Vec2 getScrollLimit() const { return m_limit; }
    eng::Vec2 getVelocity() const { return m_velocity; }
    bool isTouching() const { return m_touching; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void ccTouchCancelled(eng::Touch* touch) override { ccTouchEnded(touch); }

    void glide(float dt);

private:
    eng::Node* m_container = nullptr;
    TAG_Direction m_direction = TAG_Direction_Horizontal;
    eng::Vec2 m_limit;
    float m_touchScale = 1.0f;
    eng::Vec2 m_lastPoint;
    eng::Vec2 m_velocity;
    bool m_touching = false;
};
