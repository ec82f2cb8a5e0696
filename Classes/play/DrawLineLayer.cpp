/*
 * Draws a payline as separate textured strips, each a child joining the cell centres of two
 * neighbouring reels; create returns the layer only when every strip was made.
 */
#include "play/DrawLineLayer.h"

#include "play/AaLines.h"

DrawLineLayer* DrawLineLayer::create(const LineInfoTag& line, int colorNum) {
    auto* layer = new DrawLineLayer();
    if (!layer->init() || !layer->build(line, colorNum)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DrawLineLayer::build(const LineInfoTag& line, int colorNum) {
    m_points = line.vecLinePoint;
    m_effect = line.iEffectType;
    m_color = colorNum;
    const char* picture = AaLines::pictureForLineColor(colorNum);
    // Five points give four strips: strip 0 joins points 0 and 1, strip 3 joins points 3 and 4.
    for (int i = 0; i < kSegments; ++i) {
        AaLines* strip = AaLines::create(picture);
        if (!strip) return false;
        strip->extrudeLine(m_points[static_cast<size_t>(i)], m_points[static_cast<size_t>(i + 1)], kHalfWidth);
        addChild(strip);
        m_segments[static_cast<size_t>(i)] = strip;
    }
    return true;
}
