#include "play/AaLines.h"

#include <algorithm>
#include <cmath>

#include "render/Renderer.h"
#include "render/Texture.h"

eng::Rect StickFigure::bounds() const {
    if (vertices.empty()) return {};
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

const char* AaLines::pictureForLineColor(int colorNum) {
    static const char* const kPictures[kLineColorCount] = {
        "line_color_green.png",      "line_color_lightblue.png",   "line_color_yellow.png",
        "line_color_darkred.png",    "line_color_lightpurple.png", "line_color_darkblue.png",
        "line_color_darkpurple.png", "line_red.png",
    };
    const int i = ((colorNum % kLineColorCount) + kLineColorCount) % kLineColorCount;
    return kPictures[i];
}

AaLines* AaLines::create(const std::string& picture) { return eng::createAutoreleased<AaLines>(picture); }

AaLines* AaLines::createWithTexture(eng::Texture* texture) {
    auto* line = new AaLines();
    line->initWithTexture(texture);
    line->autorelease();
    return line;
}

bool AaLines::init(const std::string& picture) {
    return initWithTexture(eng::TextureCache::getInstance().addImage(picture));
}

bool AaLines::initWithTexture(eng::Texture* texture) {
    m_texture = texture;
    return true;
}

void AaLines::extrudeLine(eng::Vec2 p1, eng::Vec2 p2, float w) {
    m_figure.clear();
    eng::Vec2 d = p2 - p1;
    const float len = d.length();
    d = len > 1e-6f ? d / len : eng::Vec2(1, 0);
    const eng::Vec2 a = d * w;
    const eng::Vec2 b = eng::Vec2(-d.y, d.x) * w;
    auto add = [&](eng::Vec2 p, float u, float v) { m_figure.vertices.push_back({p.x, p.y, 0.f, u, v}); };
    add(p1 - a - b, 0, 0);  // 0
    add(p1 - a + b, 0, 1);  // 1
    add(p1 - b, 0.5f, 0);   // 2
    add(p1 + b, 0.5f, 1);   // 3
    add(p2 - b, 0.5f, 0);   // 4
    add(p2 + b, 0.5f, 1);   // 5
    add(p2 + a - b, 1, 0);  // 6
    add(p2 + a + b, 1, 1);  // 7
    m_figure.indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7};
}

void AaLines::draw(eng::Renderer& r, const eng::DrawState& state) {
    if (m_figure.empty() || !m_texture) return;
    const eng::Color4B tint(state.color.r, state.color.g, state.color.b, state.opacity);
    m_scratch.resize(m_figure.vertices.size());
    for (size_t i = 0; i < m_figure.vertices.size(); ++i) {
        const StickFigure::Vertex& v = m_figure.vertices[i];
        m_scratch[i] = {state.world.apply({v.x, v.y}), {v.u, v.v}, tint};
    }
    m_scratchIndices.assign(m_figure.indices.begin(), m_figure.indices.end());

    // One raster for the whole strip, sized from the first cap triangle, which
    // covers a quarter of the picture.
    const eng::Vec2 e1 = m_scratch[1].pos - m_scratch[0].pos, e2 = m_scratch[2].pos - m_scratch[0].pos;
    const float area = 0.5f * std::fabs(e1.x * e2.y - e1.y * e2.x);
    const eng::Size& size = m_texture->getContentSize();
    const float pictureQuarter = 0.25f * size.width * size.height;
    const float rasterScale =
        area > 0 && pictureQuarter > 0 ? std::sqrt(area / pictureQuarter) * r.getDesignScale() : r.getDesignScale();

    // SDL's software renderer takes a call's triangle pairs that form an
    // upright rectangle for a texture copy. The body's texture rectangle is
    // one column of no width (u = 0.5 throughout), which comes out as a
    // white fill and upsets the triangles after it; drawn one triangle at a
    // time the body stays on the triangle path. The caps copy correctly.
    struct Part {
        int first, count;  // in indices
    };
    static constexpr Part kParts[] = {{0, 6}, {6, 3}, {9, 3}, {12, 6}};
    // Our textures hold straight alpha, so the engine maps the premultiplied
    // pair onto its ordinary alpha blending (see BlendFunc).
    const eng::BlendMode mode = m_blend.toMode();
    for (const Part& p : kParts)
        r.drawTriangles(m_texture.get(), m_scratch.data(), static_cast<int>(m_scratch.size()),
                        m_scratchIndices.data() + p.first, p.count, mode, rasterScale);
}
