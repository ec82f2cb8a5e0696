/*
 * Builds a text label from a font name, a size and an optional box. The style setters share one
 * pattern: copy the current style, change the copy and hand it to the base class through
 * setTextStyle(), so that the base class sees every change as a whole new style. Initialising
 * instead writes the text and style fields directly and finishes with the box.
 */
#include "nodes/LabelTTF.h"

#include <algorithm>

namespace eng {

LabelTTF* LabelTTF::create() { return createAutoreleased<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlign::Center, TextVAlign::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlign hAlign) {
    return create(text, fontName, fontSize, dimensions, hAlign, TextVAlign::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    // The label comes back autoreleased, so the caller must retain it or give it to an owner to
    // keep it.
    auto* l = new LabelTTF();
    l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign);
    l->autorelease();
    return l;
}

bool LabelTTF::init() { return initWithString("", "", 12); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    m_text = text;
    // Starts from a fresh style, so initialising again also drops an earlier stroke, shadow or
    // fill colour.
    m_style = TextStyle{};
    m_style.fontName = fontName;
    // Zero, negative and NaN sizes all fail the comparison and become 12.
    m_style.fontSize = fontSize > 0 ? fontSize : 12;
    setBox(dimensions, hAlign, vAlign);
    return true;
}

void LabelTTF::setFontName(const std::string& name) {
    TextStyle s = m_style;
    s.fontName = name;
    setTextStyle(s);
}

void LabelTTF::setFontSize(float size) {
    // Unlike initialising, a size that isn't positive leaves the current one in place.
    if (!(size > 0)) return;
    TextStyle s = m_style;
    s.fontSize = size;
    setTextStyle(s);
}

void LabelTTF::setFontFillColor(const Color3B& c) {
    TextStyle s = m_style;
    s.fill = Color4B(c, 255);
    setTextStyle(s);
}

void LabelTTF::enableStroke(const Color3B& color, float width) {
    TextStyle s = m_style;
    s.outlineColor = Color4B(color, 255);
    // A negative width counts as 0, the same value disableStroke() sets.
    s.outlineWidth = std::max(0.f, width);
    setTextStyle(s);
}

void LabelTTF::disableStroke() {
    TextStyle s = m_style;
    s.outlineWidth = 0;
    setTextStyle(s);
}

void LabelTTF::enableShadow(const Vec2& offset, float opacity) {
    TextStyle s = m_style;
    s.shadow = true;
    s.shadowOffset = offset;
    // Clamped before the cast, as converting an out-of-range float to uint8_t is undefined. An
    // opacity of 0.5 gives 127.
    s.shadowColor = Color4B(0, 0, 0, static_cast<uint8_t>(std::clamp(opacity, 0.f, 1.f) * 255.f));
    setTextStyle(s);
}

void LabelTTF::disableShadow() {
    TextStyle s = m_style;
    // Only the flag is cleared; the offset and colour stay in the style until enableShadow()
    // replaces them.
    s.shadow = false;
    setTextStyle(s);
}

}  // namespace eng
