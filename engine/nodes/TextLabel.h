// Common part of the TrueType-based labels: text laid out in design units,
// rasterised into a texture at the resolution it is drawn at (in the same
// power-of-1.25 buckets as SVG textures) and re-rasterised only when the
// text, the style or that bucket changes.
#pragma once
#include <string>

#include "base/Ref.h"
#include "nodes/BlendFunc.h"
#include "nodes/LabelProtocol.h"
#include "render/TextRenderer.h"
#include "scene/Node.h"

namespace eng {

class Texture;

class TextLabel : public Node, public LabelProtocol {
public:
    TextLabel();
    ~TextLabel() override;

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_text; }
    std::string getDisplayedText() const override { return m_text; }

    const TextStyle& getTextStyle() const { return m_style; }
    // Lines as laid out (after wrapping).
    const TextLayout& getTextLayout() const { return m_layout; }

    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& r, const DrawState& state) override;
    // The raster for that many pixels per design unit, made if needed
    // (null when there is nothing to draw). Exposed for tests and warm-up.
    Texture* rasterFor(float pixelsPerUnit);
    unsigned rasterisations() const { return m_rasterisations; }

protected:
    // Subclasses call these; each re-lays out the text.
    void setTextStyle(const TextStyle& style);
    // Fixed box (0 = fit the text in that direction); text wraps at a fixed width.
    void setBox(const Size& dimensions, TextHAlign h, TextVAlign v);
    void relayout();

    std::string m_text;
    TextStyle m_style;
    Size m_dimensions;
    TextHAlign m_hAlign = TextHAlign::Left;
    TextVAlign m_vAlign = TextVAlign::Top;
    TextLayout m_layout;
    BlendFunc m_blend;

private:
    Texture* m_raster = nullptr;  // retained
    int m_rasterBucket = 0;
    bool m_rasterDirty = true;
    unsigned m_rasterisations = 0;
};

}  // namespace eng
