// Shows part of a sprite according to a percentage. Bar type only: the
// visible part grows out of the midpoint along the axes whose change rate
// is 1 (rate 0 keeps that axis whole; values in between blend).
//   midpoint (0, 0), rate (1, 0): fills left to right
//   midpoint (0, 0), rate (0, 1): fills bottom to top
//   midpoint (0.5, 0.5), rate (1, 1): grows out of the centre
// Reverse mirrors the midpoint, so the bar fills from the other end.
#pragma once
#include "scene/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    ProgressTimer();
    ~ProgressTimer() override;
    // Null sprite gives an empty timer that draws nothing.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);
    const char* getClassName() const override { return "ProgressTimer"; }

    Type getType() const { return m_type; }
    void setType(Type t) { m_type = t; }
    // 0..100, clamped.
    float getPercentage() const { return m_percentage; }
    void setPercentage(float p);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setMidpoint(const Vec2& m);
    const Vec2& getBarChangeRate() const { return m_rate; }
    void setBarChangeRate(const Vec2& r);
    bool isReverseDirection() const { return m_reverse; }
    void setReverseDirection(bool v) { m_reverse = v; }
    void setReverseProgress(bool v) { m_reverse = v; }

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);

    // The visible part as fractions (0..1) of the sprite's box, x from the
    // left and y from the bottom; empty when nothing shows.
    Rect visibleFraction() const;

    void draw(Renderer& r, const DrawState& state) override;

private:
    Sprite* m_sprite = nullptr;  // retained, not a child
    Type m_type = Type::Bar;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    bool m_reverse = false;
};

}  // namespace eng
