/*
 * Turns a font name and pixel size into an open SDL_ttf font. The name is first resolved to a
 * file, falling back to a DejaVu face of similar style, and the result is remembered in m_paths.
 * Open fonts sit in m_lru, most recently used first, with m_fonts pointing into that list by key.
 * m_reported holds what was already logged, so a repeated failure is logged once.
 */
#include "render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {
// Counts file and size pairs: one file open at three sizes takes three places.
constexpr size_t kMaxFonts = 48;

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values, which bytes of UTF-8 names
    // can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool fileExists(const std::string& path) { return FileUtils::getInstance().isFileExist(path); }
}  // namespace

FontCache& FontCache::getInstance() {
    static FontCache* instance = new FontCache();  // outlives static teardown
    return *instance;
}

FontCache::FontCache() : m_systemDir("/usr/share/fonts/truetype/dejavu/") {}

void FontCache::setSystemFontDirectory(const std::string& dir) {
    m_systemDir = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    // Remembered paths may point into the old directory. Open fonts are keyed by full path and
    // stay.
    m_paths.clear();
}

std::string FontCache::resolveFontPath(const std::string& name) {
    auto cached = m_paths.find(name);
    if (cached != m_paths.end()) return cached->second;

    auto& fu = FileUtils::getInstance();
    auto findFile = [&](const std::string& file) -> std::string {
        std::string p = fu.fullPathForFilename("fonts/" + file);
        if (!p.empty()) return p;
        if (fileExists(m_systemDir + file)) return m_systemDir + file;
        return {};
    };

    std::string lname = lower(name);
    std::string result;
    std::string stem = name;
    if (endsWith(lname, ".ttf") || endsWith(lname, ".otf") || endsWith(lname, ".ttc")) {
        result = fu.fullPathForFilename(name);
        size_t slash = name.find_last_of('/');
        std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        if (result.empty()) result = findFile(base);
        // All three suffixes are four characters long, so "fonts/Arial-Bold.ttf" leaves the stem
        // "Arial-Bold".
        stem = base.substr(0, base.size() - 4);
    }
    if (result.empty() && stem.compare(0, 6, "DejaVu") == 0) result = findFile(stem + ".ttf");
    if (result.empty()) {
        // Picks a face by words in the stem: "Arial-Bold" gives DejaVuSans-Bold, "Times Italic"
        // gives DejaVuSerif-Italic. Mono wins over serif, and "sans-serif" counts as sans.
        std::string l = lower(stem);
        bool bold = l.find("bold") != std::string::npos;
        bool italic = l.find("italic") != std::string::npos || l.find("oblique") != std::string::npos;
        bool mono = l.find("mono") != std::string::npos || l.find("courier") != std::string::npos;
        bool serif = !mono && ((l.find("serif") != std::string::npos && l.find("sans") == std::string::npos) ||
                               l.find("times") != std::string::npos || l.find("georgia") != std::string::npos);
        std::string file = serif ? "DejaVuSerif" : mono ? "DejaVuSansMono" : "DejaVuSans";
        const char* slant = serif ? "Italic" : "Oblique";
        if (bold && italic)
            file += std::string("-Bold") + slant;
        else if (bold)
            file += "-Bold";
        else if (italic)
            file += std::string("-") + slant;
        result = findFile(file + ".ttf");
        // If the exact style is missing, weight is kept before family and slant; the plain face
        // comes last.
        if (result.empty() && bold) result = findFile("DejaVuSans-Bold.ttf");
        if (result.empty()) result = findFile("DejaVuSans.ttf");
    }
    // A failed lookup is stored as "" too, so a file added later is not found until the paths are
    // cleared.
    m_paths[name] = result;
    return result;
}

// The cache owns the returned font. A later call may evict and close it, so callers should ask
// again rather than keep the pointer.
TTF_Font* FontCache::font(const std::string& name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (m_reported.insert("#init").second) log::error("FontCache: TTF_Init failed: %s", TTF_GetError());
        return nullptr;
    }
    std::string path = resolveFontPath(name);
    if (path.empty()) {
        if (m_reported.insert(name).second) log::error("FontCache: no font file for '%s'", name.c_str());
        return nullptr;
    }
    // Built from the path, so two names that resolve to the same file share one font per size.
    std::string key = path + "#" + std::to_string(pixelSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        // splice moves the node without invalidating iterators, so the one in m_fonts stays good.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return it->second->font;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        if (m_reported.insert(path).second) log::error("FontCache: cannot open '%s': %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    m_lru.push_front({key, f});
    m_fonts[key] = m_lru.begin();
    while (m_lru.size() > kMaxFonts) {
        TTF_CloseFont(m_lru.back().font);
        // The key is read from the list node, so the map entry must go before pop_back.
        m_fonts.erase(m_lru.back().key);
        m_lru.pop_back();
    }
    return f;
}

// Closes each open font, so pointers handed out earlier are dead afterwards. Failures will be
// logged anew.
void FontCache::clear() {
    for (auto& e : m_lru) TTF_CloseFont(e.font);
    m_lru.clear();
    m_fonts.clear();
    m_paths.clear();
    m_reported.clear();
}

}  // namespace eng
