/*
 * Builds the three label kinds from layout JSON. The TTF and bitmap font loaders apply each key to
 * the label as it arrives, with labelOrder placing fonts first, then the box, then the text. The
 * atlas loader can't work that way, because its label takes text, map and cell size in one init
 * call. It gathers its keys per node in m_pending, and onPropertiesApplied, which must run after
 * the node's last key, builds the label from them.
 */
#include "layout/LabelLoaders.h"

#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"

namespace eng {
namespace {
// On false, out is untouched. Callers pass an uninitialised variable and use it only after true.
bool readHAlign(LoadContext& ctx, const char* key, const nlohmann::json& v, TextHAlign& out) {
    std::string s;
    if (!ctx.readString(key, v, s)) return false;
    if (s == "left") out = TextHAlign::Left;
    else if (s == "center") out = TextHAlign::Center;
    else if (s == "right") out = TextHAlign::Right;
    else {
        ctx.error("'%s' must be left, center or right", key);
        return false;
    }
    return true;
}

bool readVAlign(LoadContext& ctx, const char* key, const nlohmann::json& v, TextVAlign& out) {
    std::string s;
    if (!ctx.readString(key, v, s)) return false;
    if (s == "top") out = TextVAlign::Top;
    else if (s == "center") out = TextVAlign::Center;
    else if (s == "bottom") out = TextVAlign::Bottom;
    else {
        ctx.error("'%s' must be top, center or bottom", key);
        return false;
    }
    return true;
}

// Text may be a string or, for counters, a number.
bool readText(LoadContext& ctx, const char* key, const nlohmann::json& v, std::string& out) {
    // Only integers are turned into text here, so 1200 becomes "1200". A fraction such as 1.5 goes
    // to readString like any other value.
    if (v.is_number_integer()) {
        out = v.dump();
        return true;
    }
    return ctx.readString(key, v, out);
}

// The text comes after the font and box it is laid out with.
int labelOrder(const std::string& key, int fallback) {
    if (key == "font" || key == "fontName" || key == "fontSize" || key == "fntFile") return 10;
    if (key == "dimensions" || key == "hAlign" || key == "vAlign" || key == "width" || key == "alignment") return 12;
    if (key == "text") return 14;
    return fallback;
}
}  // namespace

// ---- LabelTTF --------------------------------------------------------------

LabelTTFLoader* LabelTTFLoader::create() {
    auto* l = new LabelTTFLoader();
    l->autorelease();
    return l;
}

Node* LabelTTFLoader::createNode(Node*, LoadContext&) { return LabelTTF::create(); }

int LabelTTFLoader::propertyOrder(const std::string& key) const {
    return labelOrder(key, NodeLoader::propertyOrder(key));
}

bool LabelTTFLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (!label) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    if (key == "text") {
        std::string s;
        if (readText(ctx, k, v, s)) label->setString(s);
    } else if (key == "font" || key == "fontName") {
        std::string s;
        if (ctx.readString(k, v, s)) label->setFontName(s);
    } else if (key == "fontSize") {
        float f;
        if (ctx.readFloat(k, v, f)) {
            // Zero is refused as well as negative sizes, and the label then keeps its earlier
            // size.
            if (f <= 0 || f > 1000) {
                ctx.error("'fontSize' must be above 0 and at most 1000");
            } else {
                label->setFontSize(f);
            }
        }
    } else if (key == "dimensions") {
        Size s;
        if (ctx.readSize(k, v, s)) label->setDimensions(s);
    } else if (key == "hAlign") {
        TextHAlign h;
        if (readHAlign(ctx, k, v, h)) label->setHorizontalAlignment(h);
    } else if (key == "vAlign") {
        TextVAlign a;
        if (readVAlign(ctx, k, v, a)) label->setVerticalAlignment(a);
    } else if (key == "stroke") {
        // {"color": [r, g, b], "width": 2}
        Color3B c = Color3B::black();
        float w = 1;
        // Null stands for an absent member, which keeps its default: {"width": 3} gives a black
        // stroke of width 3, and {} a black one of width 1. A member that is present but
        // unreadable means no stroke at all.
        const json* cj = v.is_object() && v.contains("color") ? &*v.find("color") : nullptr;
        const json* wj = v.is_object() && v.contains("width") ? &*v.find("width") : nullptr;
        if (!v.is_object()) {
            ctx.error("'stroke' expects {\"color\", \"width\"}");
        } else if ((!cj || ctx.readColor3("stroke.color", *cj, c)) && (!wj || ctx.readFloat("stroke.width", *wj, w))) {
            label->enableStroke(c, w);
        }
    } else if (key == "shadow") {
        // {"offset": [x, y], "opacity": 0..1}
        Vec2 off{2, -2};
        float op = 0.5f;
        const json* oj = v.is_object() && v.contains("offset") ? &*v.find("offset") : nullptr;
        const json* aj = v.is_object() && v.contains("opacity") ? &*v.find("opacity") : nullptr;
        // Works like the stroke: absent members fall back to offset (2, -2) and opacity 0.5, while
        // an unreadable one leaves the shadow off.
        if (!v.is_object()) {
            ctx.error("'shadow' expects {\"offset\", \"opacity\"}");
        } else if ((!oj || ctx.readVec2("shadow.offset", *oj, off)) && (!aj || ctx.readFloat("shadow.opacity", *aj, op))) {
            label->enableShadow(off, op);
        }
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// ---- LabelBMFont -----------------------------------------------------------

LabelBMFontLoader* LabelBMFontLoader::create() {
    auto* l = new LabelBMFontLoader();
    l->autorelease();
    return l;
}

Node* LabelBMFontLoader::createNode(Node*, LoadContext&) { return LabelBMFont::create(); }

int LabelBMFontLoader::propertyOrder(const std::string& key) const {
    return labelOrder(key, NodeLoader::propertyOrder(key));
}

// Bitmap labels take "font" as another name for "fntFile" and "hAlign" for "alignment". If a node
// gives both names, each one calls the same setter, and the later call sets the final value.
bool LabelBMFontLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* label = dynamic_cast<LabelBMFont*>(node);
    if (!label) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    if (key == "text") {
        std::string s;
        if (readText(ctx, k, v, s)) label->setString(s);
    } else if (key == "fntFile" || key == "font") {
        std::string s;
        if (ctx.readString(k, v, s)) label->setFntFile(s);
    } else if (key == "width") {
        float w;
        if (ctx.readFloat(k, v, w)) label->setWidth(w);
    } else if (key == "alignment" || key == "hAlign") {
        TextHAlign h;
        if (readHAlign(ctx, k, v, h)) label->setAlignment(h);
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// ---- LabelAtlas ------------------------------------------------------------

LabelAtlasLoader* LabelAtlasLoader::create() {
    auto* l = new LabelAtlasLoader();
    l->autorelease();
    return l;
}

Node* LabelAtlasLoader::createNode(Node*, LoadContext&) { return LabelAtlas::create(); }

bool LabelAtlasLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    if (!dynamic_cast<LabelAtlas*>(node)) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    // Foreign keys leave before m_pending is touched, so a node with none of these five keys gets
    // no entry and is not initialised later.
    if (key != "text" && key != "charMap" && key != "itemWidth" && key != "itemHeight" && key != "startChar")
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    // The first atlas key of a node creates its entry, and later keys add to the same one.
    Pending& p = m_pending[node];
    if (key == "text") {
        // The |= keeps an earlier success: one readable key is enough to set any, and a later bad
        // one can't clear it.
        p.any |= readText(ctx, k, v, p.text);
    } else if (key == "charMap") {
        p.any |= ctx.readString(k, v, p.charMap);
    } else if (key == "itemWidth" || key == "itemHeight") {
        int n;
        if (ctx.readInt(k, v, n)) {
            if (n <= 0 || n > 4096) {
                ctx.error("'%s' must be from 1 to 4096", k);
            } else {
                (key == "itemWidth" ? p.itemWidth : p.itemHeight) = n;
                p.any = true;
            }
        }
    } else if (key == "startChar") {
        // A string of exactly one byte stands for its character code, so "0" gives 48. The
        // unsigned cast keeps bytes above 127 positive. Anything else, a longer string included,
        // must pass readInt and lie within 0 to 255.
        if (v.is_string() && v.get_ref<const std::string&>().size() == 1) {
            p.startChar = static_cast<unsigned char>(v.get_ref<const std::string&>()[0]);
            p.any = true;
        } else {
            int n;
            if (ctx.readInt(k, v, n)) {
                if (n < 0 || n > 255) {
                    ctx.error("'startChar' must be one character or a code from 0 to 255");
                } else {
                    p.startChar = n;
                    p.any = true;
                }
            }
        }
    }
    return true;
}

void LabelAtlasLoader::onPropertiesApplied(Node* node, LoadContext& ctx) {
    auto it = m_pending.find(node);
    if (it == m_pending.end()) return;
    // The copy is needed because erase destroys the entry. Erasing before the checks below drops
    // it on every path; the map is keyed by node address, so a leftover could be picked up by a
    // later node at the same address.
    Pending p = it->second;
    m_pending.erase(it);
    auto* label = dynamic_cast<LabelAtlas*>(node);
    if (!label || !p.any) return;
    // Text and startChar may be left out, but the map and both cell sizes may not. A node that
    // gives only "text" ends here with the error and an uninitialised label.
    if (p.charMap.empty() || p.itemWidth <= 0 || p.itemHeight <= 0) {
        ctx.error("a LabelAtlas needs charMap, itemWidth and itemHeight");
        return;
    }
    // Keep what the other properties set; init resets the node's geometry.
    Vec2 pos = label->getPosition(), anchor = label->getAnchorPoint();
    // A failed load is only reported; the position and anchor are put back either way.
    if (!label->initWithString(p.text, p.charMap, p.itemWidth, p.itemHeight, p.startChar))
        ctx.error("character map '%s' could not be loaded", p.charMap.c_str());
    label->setPosition(pos);
    label->setAnchorPoint(anchor);
}

}  // namespace eng
