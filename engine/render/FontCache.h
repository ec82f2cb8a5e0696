// Opened TrueType fonts by (file, pixel size). Font names from content
// ("Arial", "Helvetica-Bold", "" ...) map onto the DejaVu families we ship
// with; a name ending in .ttf/.otf is a file used as it is.
#pragma once
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontCache {
public:
    static FontCache& getInstance();

    // Full path of the font file for a name; "" when none can be found.
    std::string resolveFontPath(const std::string& name);
    // Cached font at that pixel size; null (reported once) when unavailable.
    // The pointer stays valid until clear() or until it falls out of the
    // cache (a few dozen fonts), so use it right away.
    TTF_Font* font(const std::string& name, int pixelSize);
    void clear();

    // Directory of the system fonts (default: Debian's DejaVu directory).
    // Packaged "fonts/<file>" found through FileUtils always win.
    void setSystemFontDirectory(const std::string& dir);

private:
    FontCache();
    struct Entry {
        std::string key;
        TTF_Font* font;
    };
    std::string m_systemDir;
    std::list<Entry> m_lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_fonts;
    std::unordered_map<std::string, std::string> m_paths;
    std::unordered_set<std::string> m_reported;
};

}  // namespace eng
