// The classic lobby's scroll view: the page follows the finger and, on
// release, snaps to one of its ends. A drag of a quarter of the page's
// width or more moves one step that way; a shorter one snaps back to where
// the touch began. The snap closes 40 % of the way left each frame.
#pragma once
#include "lobby/DDScrollViewLayer.h"
#include "scene/Layer.h"

class CDDScrollViewLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kOverscroll = 100.0f;
    static constexpr float kSnapShare = 0.4f;
    static constexpr float kSnapKeep = 0.6f;
    static constexpr float kSnapDone = 0.1f;
    static constexpr int kLastPage = 3;

    static CDDScrollViewLayer* create() { return eng::createAutoreleased<CDDScrollViewLayer>(); }
    bool init() override;
    const char* getClassName() const override { return "CDDScrollViewLayer"; }

    void setContainer(eng::Node* node, TAG_Direction direction);
    eng::Node* getContainer() const { return m_container; }
    // Limits below zero (a page narrower than the window) count as zero.
    void setScrollLayerWidth(float w);
    void setScrollLayerHeight(float h);
    void setTouchScale(float s) { m_touchScale = s; }
    void setContainerPos(const eng::Vec2& p);
    eng::Vec2 getScrollLimit() const { return m_limit; }
    int getPageIndex() const { return m_page; }
    // No snap is running.
    bool isIdle() const { return m_idle; }
    // Snaps to the start (page 0) or the far end.
    void snapToEnd(bool farEnd);

    void registerWithTouchDispatcher() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void ccTouchCancelled(eng::Touch* touch) override { ccTouchEnded(touch); }

    // Where the release sends the page, from where the touch began.
    void scrollEndAdjust();
    void snap(float dt);

private:
    void startSnap(eng::Vec2 target);

    eng::Node* m_container = nullptr;
    TAG_Direction m_direction = TAG_Direction_Horizontal;
    eng::Vec2 m_limit;
    float m_touchScale = 1.0f;
    int m_page = 0;
    eng::Vec2 m_startPos;
    eng::Vec2 m_endPos;
    eng::Vec2 m_offset;
    eng::Vec2 m_lastPoint;
    eng::Vec2 m_velocity;
    bool m_idle = true;
};
