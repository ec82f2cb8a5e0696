// One segment of a winning payline, drawn as a textured strip: the left
// half of the picture is the cap at the first point, its middle column is
// stretched along the segment, its right half is the cap at the second
// point. A soft-edged round picture thus gives a smooth line with round
// ends that joins up with the next segment.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "nodes/BlendFunc.h"
#include "scene/Node.h"

namespace eng {
class Texture;
}

// The strip's geometry: vertices of x, y, z and texture u, v, and 16-bit
// indices, three per triangle.
struct StickFigure {
    struct Vertex {
        float x, y, z, u, v;
    };
    static_assert(sizeof(Vertex) == 20, "five packed floats");

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return vertices.empty(); }
    // Smallest rectangle holding every vertex (empty rect when none).
    eng::Rect bounds() const;
};

class AaLines : public eng::Node {
public:
    static constexpr int kLineColorCount = 8;
    // Payline picture for a line colour number, taken modulo 8.
    static const char* pictureForLineColor(int colorNum);

    // A missing picture is reported by the texture cache; the strip then
    // draws nothing.
    static AaLines* create(const std::string& picture);
    static AaLines* createWithTexture(eng::Texture* texture);
    bool init(const std::string& picture);
    bool initWithTexture(eng::Texture* texture);
    const char* getClassName() const override { return "AaLines"; }

    // Replaces the strip with the segment p1-p2 at half-width w (node space):
    // 2w wide, reaching w beyond each end. A zero-length segment is drawn as
    // a dot (the two caps, lying along x).
    void extrudeLine(eng::Vec2 p1, eng::Vec2 p2, float w);
    const StickFigure& getStickFigure() const { return m_figure; }
    eng::Texture* getTexture() const { return m_texture.get(); }
    const eng::BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(eng::Renderer& r, const eng::DrawState& state) override;

private:
    eng::RefPtr<eng::Texture> m_texture;
    StickFigure m_figure;
    // Premultiplied pair: source one, destination one minus source alpha.
    eng::BlendFunc m_blend = eng::BlendFunc::premultiplied();
    std::vector<eng::Vertex> m_scratch;  // world-space copy for the renderer
    std::vector<int> m_scratchIndices;
};
