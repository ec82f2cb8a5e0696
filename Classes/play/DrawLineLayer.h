// One winning payline on the play layer: four textured strips through the
// centres of its five cells, 10 units wide, in the colour of the line's
// colour number (taken modulo 8).
#pragma once
#include <array>

#include "scene/Layer.h"
#include "symbols/SymbolTypes.h"

class AaLines;

class DrawLineLayer : public eng::Layer {
public:
    static constexpr float kHalfWidth = 5.0f;
    static constexpr int kSegments = kReelCols - 1;

    static DrawLineLayer* create(const LineInfoTag& line, int colorNum);
    const char* getClassName() const override { return "DrawLineLayer"; }

    SymbolLinkTypeTag getEffectType() const { return m_effect; }
    int getColorNum() const { return m_color; }
    const std::array<eng::Vec2, kReelCols>& getPoints() const { return m_points; }
    AaLines* getSegment(int i) const { return m_segments[static_cast<size_t>(i)]; }

private:
    bool build(const LineInfoTag& line, int colorNum);

    std::array<eng::Vec2, kReelCols> m_points{};
    std::array<AaLines*, kSegments> m_segments{};  // children
    SymbolLinkTypeTag m_effect = EFFECT_IDLE;
    int m_color = 0;
};
