// The lobby's drag container: the map follows the finger (scaled for the
// parallax background), may overshoot by 100 points while dragging, glides
// on with decaying speed after release and snaps back inside its limits.
// A touch that moves further than a tap turns into a drag: the menus on the
// map let go of it, so no machine opens under a sliding finger.
// The mouse wheel and the map's keys move it too, smoothly and never past
// its edges; a parallax partner (the background) follows those moves at its
// own touch scale, as it follows a finger.
#pragma once
#include "scene/Layer.h"
#include "scene/MouseWheel.h"

enum TAG_Direction : int32_t {
    TAG_Direction_Horizontal = 0,
    TAG_Direction_Vertical = 1,
};

class DDScrollViewLayer : public eng::Layer, public eng::WheelDelegate {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kOverscroll = 100.0f;
    static constexpr float kGlideDecay = 0.8f;
    // The glide ends below this speed, in points a frame.
    static constexpr float kGlideStopSpeed = 0.5f;
    // Finger distance of one wheel step.
    static constexpr float kWheelStep = 120.0f;
    // Share of the way left that a smooth move covers each frame.
    static constexpr float kSmoothShare = 0.25f;
    // Points a touch moves before it is a drag.
    static constexpr float kDragThreshold = 12.0f;

    static DDScrollViewLayer* create();
    bool init() override;
    const char* getClassName() const override { return "DDScrollViewLayer"; }

    void setContainer(eng::Node* node, TAG_Direction direction);
    eng::Node* getContainer() const { return m_container; }
    // Limits below zero (content smaller than the window) count as zero.
    void setScrollLayerWidth(float w);
    void setScrollLayerHeight(float h);
    void setTouchScale(float s) { m_touchScale = s; }
    float getTouchScale() const { return m_touchScale; }
    void setContainerPos(const eng::Vec2& p);
    eng::Vec2 getScrollLimit() const { return m_limit; }
    eng::Vec2 getVelocity() const { return m_velocity; }
    bool isTouching() const { return m_touching; }
    // The glide or a smooth move is under way.
    bool isMoving() const { return m_gliding || m_smooth; }
    void setParallaxPartner(DDScrollViewLayer* partner);

    // Smooth moves: by a finger distance along the direction, or to a
    // container offset; both stay within the edges.
    void scrollByFinger(float distance);
    void scrollTo(float offset);
    // The same at once.
    void jumpTo(float offset);
    // Where a smooth move ends (the offset itself when none runs).
    float getTargetOffset() const;

    void registerWithTouchDispatcher() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void ccTouchCancelled(eng::Touch* touch) override { ccTouchEnded(touch); }
    // Every view over the map moves with the wheel, so none takes it.
    bool wheelScrolled(eng::Vec2 location, float dx, float dy) override;

    void glide(float dt);

private:
    float offset() const;
    void setOffset(float v);
    float limit() const;
    void smoothStep(float dt);
    void stopSmooth();
    void jumpByFinger(float distance);

    eng::Node* m_container = nullptr;
    TAG_Direction m_direction = TAG_Direction_Horizontal;
    eng::Vec2 m_limit;
    float m_touchScale = 1.0f;
    eng::Vec2 m_lastPoint;
    eng::Vec2 m_startPoint;
    bool m_dragging = false;
    eng::Vec2 m_velocity;
    bool m_touching = false;
    bool m_gliding = false;
    bool m_smooth = false;
    float m_target = 0;
    DDScrollViewLayer* m_partner = nullptr;  // not retained: a sibling in the same scene
    bool m_followsAnother = false;
};
