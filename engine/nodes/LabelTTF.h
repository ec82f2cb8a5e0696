// System-font label: a font name ("Arial", "Helvetica-Bold", a .ttf file;
// mapped onto DejaVu by the font cache), a size in design units, an
// optional fixed box with alignment and wrapping. The text is drawn white
// (or in the fill colour) and tinted by the node colour.
#pragma once
#include "nodes/TextLabel.h"

namespace eng {

class LabelTTF : public TextLabel {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlign hAlign);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlign hAlign = TextHAlign::Center,
                        TextVAlign vAlign = TextVAlign::Top);
    const char* getClassName() const override { return "LabelTTF"; }

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(const Size& d) { setBox(d, m_hAlign, m_vAlign); }
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlign h) { setBox(m_dimensions, h, m_vAlign); }
    TextHAlign getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlign v) { setBox(m_dimensions, m_hAlign, v); }
    TextVAlign getVerticalAlignment() const { return m_vAlign; }

    // Baked into the raster (the node colour still tints on top).
    void setFontFillColor(const Color3B& c);
    void enableStroke(const Color3B& color, float width);
    void disableStroke();
    void enableShadow(const Vec2& offset, float opacity);
    void disableShadow();
};

}  // namespace eng
