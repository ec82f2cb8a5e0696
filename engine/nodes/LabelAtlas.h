// Character-map label: each character is a cell of a glyph sheet, cells of
// equal size in one row or a grid (left to right, then top to bottom),
// starting at `startChar`. Characters outside the sheet leave a gap.
#pragma once
#include <string>
#include <vector>

#include "nodes/BlendFunc.h"
#include "nodes/LabelProtocol.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace eng {

class Texture;

class LabelAtlas : public Node, public LabelProtocol {
public:
    LabelAtlas();
    ~LabelAtlas() override;
    static LabelAtlas* create();
    // itemWidth/itemHeight in the sheet's own units (PNG pixels, SVG units).
    // A missing sheet is logged; the label keeps its size but draws nothing.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);
    bool initWithString(const std::string& text, Texture* texture, int itemWidth, int itemHeight, int startChar);
    const char* getClassName() const override { return "LabelAtlas"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_text; }
    std::string getDisplayedText() const override { return m_text; }

    Texture* getTexture() const { return m_texture; }
    int getItemWidth() const { return m_itemW; }
    int getItemHeight() const { return m_itemH; }
    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& r, const DrawState& state) override;

private:
    void rebuild();

    std::string m_text;
    Texture* m_texture = nullptr;  // retained
    int m_itemW = 0, m_itemH = 0, m_startChar = 0;
    int m_columns = 0, m_rows = 0;
    BlendFunc m_blend;
    // Per drawn glyph: node-space x of its left edge and uv rect.
    struct Glyph {
        float x;
        float u0, v0, u1, v1;
    };
    std::vector<Glyph> m_glyphs;
};

}  // namespace eng
