/*
 * Turns a font name into a text style read from a JSON descriptor, and feeds it to a text label. A
 * lookup goes through a cache shared by all labels and keyed by the name as given; on a miss the
 * file is found, parsed and laid over a default style field by field. Failures never stop a label
 * from being made: they are logged and the default values stand. The file alias has to be
 * registered before the first path lookup, which the lookup itself takes care of.
 */
#include "nodes/LabelBMFont.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// The starting point for every descriptor, and the whole look when the font name is empty or its
// file can't be used.
TextStyle defaultStyle() {
    TextStyle s;
    s.fontName = "DejaVuSans-Bold.ttf";
    s.fontSize = 32;
    return s;
}

std::unordered_map<std::string, TextStyle>& styleCache() {
    // Allocated once and never deleted, so the map is still usable while other static objects are
    // being destroyed at exit.
    static auto* cache = new std::unordered_map<std::string, TextStyle>();
    return *cache;
}

// "#rgb", "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a].
bool parseColor(const Json& j, Color4B& out) {
    // out is written only on success. Callers rely on this to keep their default when parsing
    // fails.
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.empty() || s[0] != '#') return false;
        s = s.substr(1);
        // Doubles each digit: "f80" becomes "ff8800".
        if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
        if (s.size() != 6 && s.size() != 8) return false;
        // std::stoul would accept a sign or leading spaces and throws when it finds no digits, so
        // every character is checked first.
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        unsigned long v = std::stoul(s, nullptr, 16);
        // Six digits carry no alpha, so an opaque one is appended: ff8800 becomes ff8800ff. Both
        // forms can then be unpacked the same way.
        if (s.size() == 6) v = (v << 8) | 0xff;
        out = Color4B(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                      static_cast<uint8_t>(v));
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // The fourth entry is preset to 255, so an array of three gives an opaque colour.
        int c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer()) return false;
            c[i] = j[i].get<int>();
            if (c[i] < 0 || c[i] > 255) return false;
        }
        out = Color4B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                      static_cast<uint8_t>(c[3]));
        return true;
    }
    return false;
}

// Fills `s` from the descriptor; a bad field is reported and keeps its default.
void parseDescriptor(const Json& doc, const std::string& path, TextStyle& s) {
    // Reports the field and nothing more; parsing goes on, so one bad field doesn't cost the
    // others.
    auto bad = [&](const char* field) {
        log::error("LabelBMFont: font '%s': bad \"%s\", using the default", path.c_str(), field);
    };
    if (doc.contains("face")) {
        if (doc["face"].is_string() && !doc["face"].get<std::string>().empty())
            s.fontName = doc["face"].get<std::string>();
        else
            bad("face");
    }
    if (doc.contains("size")) {
        if (doc["size"].is_number() && doc["size"].get<float>() > 0 && doc["size"].get<float>() <= 512)
            s.fontSize = doc["size"].get<float>();
        else
            bad("size");
    }
    if (doc.contains("fill") && !parseColor(doc["fill"], s.fill)) bad("fill");
    if (doc.contains("gradient")) {
        const Json& g = doc["gradient"];
        // Both colours are parsed into temporaries, so a gradient with one bad colour leaves the
        // style untouched.
        Color4B top, bottom;
        if (g.is_array() && g.size() == 2 && parseColor(g[0], top) && parseColor(g[1], bottom)) {
            s.gradient = true;
            s.gradientTop = top;
            s.gradientBottom = bottom;
        } else {
            bad("gradient");
        }
    }
    if (doc.contains("outline")) {
        const Json& o = doc["outline"];
        // The colour is optional and falls back to the style's own, but the width is required.
        // Both are stored only once the whole object has passed.
        Color4B c = s.outlineColor;
        if (o.is_object() && o.contains("width") && o["width"].is_number() && o["width"].get<float>() >= 0 &&
            o["width"].get<float>() <= 64 && (!o.contains("color") || parseColor(o["color"], c))) {
            s.outlineWidth = o["width"].get<float>();
            s.outlineColor = c;
        } else {
            bad("outline");
        }
    }
    if (doc.contains("shadow")) {
        const Json& o = doc["shadow"];
        Color4B c = s.shadowColor;
        // An empty object is enough to switch the shadow on with the default offset and colour. A
        // wrong colour or offset rejects the shadow as a whole.
        bool ok = o.is_object() && (!o.contains("color") || parseColor(o["color"], c));
        Vec2 off = s.shadowOffset;
        if (ok && o.contains("offset")) {
            const Json& v = o["offset"];
            ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
            if (ok) off = Vec2(v[0].get<float>(), v[1].get<float>());
        }
        if (ok) {
            s.shadow = true;
            s.shadowOffset = off;
            s.shadowColor = c;
        } else {
            bad("shadow");
        }
    }
    if (doc.contains("lineSpacing")) {
        if (doc["lineSpacing"].is_number())
            s.lineSpacing = doc["lineSpacing"].get<float>();
        else
            bad("lineSpacing");
    }
}

void registerFontAlias() {
    static bool done = false;
    if (done) return;
    done = true;
    FileUtils::getInstance().addExtensionAlias(".fnt", {".font.json"});
}

}  // namespace

// Returns a copy, so callers can alter their style without touching the cached one.
TextStyle LabelBMFont::styleForFont(const std::string& fntFile) {
    registerFontAlias();
    auto& cache = styleCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    TextStyle style = defaultStyle();
    auto& fu = FileUtils::getInstance();
    std::string path = fu.fullPathForFilename(fntFile);
    if (path.empty()) {
        log::error("LabelBMFont: font '%s' not found, using the default look", fntFile.c_str());
    } else {
        auto data = fu.getFileData(path);
        // The false argument makes the parser return a discarded value instead of throwing on
        // malformed text.
        Json doc = data ? Json::parse(*data, nullptr, false) : Json();
        if (!data || doc.is_discarded() || !doc.is_object())
            log::error("LabelBMFont: font '%s' is not a JSON object, using the default look", path.c_str());
        else
            parseDescriptor(doc, path, style);
    }
    // Failed lookups are cached as well, so a missing font is searched for and logged once, not
    // for every label that uses it.
    cache.emplace(fntFile, style);
    return style;
}

// Labels that already exist keep the style they copied; later lookups read the descriptors again.
void LabelBMFont::purgeCachedData() { styleCache().clear(); }

LabelBMFont* LabelBMFont::create() { return createAutoreleased<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0, TextHAlign::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlign alignment) {
    auto* l = new LabelBMFont();
    l->initWithString(text, fntFile, width, alignment);
    l->autorelease();
    return l;
}

bool LabelBMFont::init() { return initWithString("", "", 0, TextHAlign::Left); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlign alignment) {
    m_text = text;
    m_fntFile = fntFile;
    // An empty name means the default look was wanted, so it skips the lookup and logs no error.
    m_style = fntFile.empty() ? defaultStyle() : styleForFont(fntFile);
    // A negative width is treated as 0, which means no wrapping. The height of 0 is not a limit
    // set by the caller.
    setBox(Size(std::max(0.f, width), 0), alignment, TextVAlign::Top);
    return true;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    // Naming the current font again does nothing, even after purgeCachedData(), so it can't be
    // used to reload a changed descriptor.
    if (fntFile == m_fntFile) return;
    m_fntFile = fntFile;
    setTextStyle(styleForFont(fntFile));
}

}  // namespace eng
