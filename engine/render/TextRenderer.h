// Lays out and rasterises text with SDL_ttf: multi-line, word wrap,
// alignment, and the styles our "bitmap" fonts use (gradient fill,
// outline, drop shadow). Layout happens in design units at the nominal size
// so a label's size does not depend on the resolution it is drawn at.
#pragma once
#include <string>
#include <vector>

#include "base/Types.h"

struct SDL_Surface;

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontName;     // see FontCache::resolveFontPath
    float fontSize = 24;      // design units
    Color4B fill{255, 255, 255, 255};
    bool gradient = false;    // vertical fill from gradientTop to gradientBottom
    Color4B gradientTop{255, 255, 255, 255}, gradientBottom{255, 255, 255, 255};
    float outlineWidth = 0;   // design units
    Color4B outlineColor{0, 0, 0, 255};
    bool shadow = false;
    Vec2 shadowOffset{2, -2};  // design units, y up
    Color4B shadowColor{0, 0, 0, 160};
    float lineSpacing = 0;    // extra design units between lines
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;  // per line, design units, without style margins
    float lineHeight = 0;       // design units
    Size textSize;              // lines only, plus style margins
    bool valid = false;
};

namespace text {
// Wraps at maxWidth when > 0 (design units). False when no font is available.
bool layout(const std::string& utf8, const TextStyle& style, float maxWidth, TextLayout& out);
// Rasterises into a new ARGB surface of ceil(box * scale) pixels; the text is
// aligned inside box (design units). Caller frees the surface. Null when
// nothing can be drawn (no font, empty box).
SDL_Surface* render(const TextLayout& layout, const TextStyle& style, Size box, TextHAlign h, TextVAlign v,
                    float scale);
// Extra room the style needs around the glyphs (outline and shadow), design units.
void styleMargins(const TextStyle& style, float& left, float& right, float& top, float& bottom);
}  // namespace text

}  // namespace eng
