/*
 * Builds particle systems, progress bars, clipping rectangles and draw nodes from layout JSON. The
 * first three map each key to a setter, while the draw node turns arrays of shape objects into
 * draw calls. Each handler checks the node's class first and hands foreign nodes and unknown keys
 * to NodeLoader. Bad input is skipped, and a recognised key returns true even when its value was
 * rejected. The helpers at the top carry the shape parsing, where a missing optional member keeps
 * its default but a malformed one drops the shape.
 */
#include "layout/EffectLoaders.h"

#include "layout/SpriteLoader.h"
#include "nodes/ClippingRectangleNode.h"
#include "nodes/DrawNode.h"
#include "nodes/ParticleSystem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

namespace eng {
namespace {
// Shared body of the create() functions; the new loader is autoreleased, so whoever keeps it must
// retain it.
template <class T>
T* make() {
    auto* l = new T();
    l->autorelease();
    return l;
}

// Null means the key is absent. Otherwise the pointer leads into obj itself and is good only while
// obj lives unchanged.
const nlohmann::json* field(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Layout colours are bytes and draw colours are floats from 0 to 1, so 51 becomes 0.2. On failure
// out keeps the caller's default.
bool readColor4F(LoadContext& ctx, const char* key, const nlohmann::json& v, Color4F& out) {
    Color4B c(255, 255, 255, 255);
    if (!ctx.readColor4(key, v, c)) return false;
    out = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    return true;
}

// Points are appended to out, so it should come in empty. One bad point fails the whole list and
// leaves the earlier ones in out; the caller must then discard it.
bool readPoints(LoadContext& ctx, const char* key, const nlohmann::json& v, std::vector<Vec2>& out) {
    if (!v.is_array() || v.size() < 2) {
        ctx.error("'%s' expects an array of at least two [x, y] points", key);
        return false;
    }
    for (const auto& p : v) {
        Vec2 pt;
        if (!ctx.readVec2(key, p, pt)) return false;
        out.push_back(pt);
    }
    return true;
}

// Optional member of a shape object; absent keeps the default.
template <class Fn>
bool optional(const nlohmann::json& obj, const char* key, Fn read) {
    // False only when the member is present and its reader fails, so calls can be chained with &&
    // and stop at the first bad member.
    const nlohmann::json* f = field(obj, key);
    return !f || read(*f);
}
}  // namespace

// ---- ParticleSystem --------------------------------------------------------

ParticleSystemLoader* ParticleSystemLoader::create() { return make<ParticleSystemLoader>(); }

Node* ParticleSystemLoader::createNode(Node*, LoadContext&) { return ParticleSystemQuad::create(); }

int ParticleSystemLoader::propertyOrder(const std::string& key) const {
    // The file ranks at 10 so that single parameters in the layout, such as "duration", are
    // applied on top of what it loaded.
    return key == "file" ? 10 : NodeLoader::propertyOrder(key);
}

bool ParticleSystemLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* ps = dynamic_cast<ParticleSystem*>(node);
    if (!ps) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    float f;
    bool b;
    if (key == "file") {
        std::string file;
        if (ctx.readString(k, v, file) && !ps->initWithFile(file))
            ctx.error("particle file '%s' could not be loaded", file.c_str());
    } else if (key == "autoRemoveOnFinish") {
        if (ctx.readBool(k, v, b)) ps->setAutoRemoveOnFinish(b);
    } else if (key == "duration") {
        if (ctx.readFloat(k, v, f)) ps->setDuration(f);
    } else if (key == "emissionRate") {
        if (ctx.readFloat(k, v, f)) ps->setEmissionRate(f);
    } else if (key == "totalParticles") {
        int n;
        if (ctx.readInt(k, v, n)) {
            // The count is checked before the setter sees it; outside the limit the system keeps
            // the count it had, for instance the one from the file.
            if (n < 0 || n > ParticleSystem::kMaxParticlesLimit) {
                ctx.error("'totalParticles' must be from 0 to %d", ParticleSystem::kMaxParticlesLimit);
            } else {
                ps->setTotalParticles(n);
            }
        }
    } else if (key == "positionType") {
        std::string s;
        if (ctx.readString(k, v, s)) {
            if (s == "free") ps->setPositionType(ParticlePositionType::Free);
            else if (s == "relative") ps->setPositionType(ParticlePositionType::Relative);
            else if (s == "grouped") ps->setPositionType(ParticlePositionType::Grouped);
            else ctx.error("'positionType' must be free, relative or grouped");
        }
    } else if (key == "additive") {
        if (ctx.readBool(k, v, b)) ps->setBlendAdditive(b);
    } else if (key == "active") {
        // Only false does anything here: it stops the system. True is accepted and changes
        // nothing.
        if (ctx.readBool(k, v, b) && !b) ps->stopSystem();
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// ---- ProgressTimer ---------------------------------------------------------

ProgressTimerLoader* ProgressTimerLoader::create() { return make<ProgressTimerLoader>(); }

// The timer starts without a picture; the "sprite" key supplies it later, which is why
// propertyOrder ranks that key at 10.
Node* ProgressTimerLoader::createNode(Node*, LoadContext&) { return ProgressTimer::create(nullptr); }

int ProgressTimerLoader::propertyOrder(const std::string& key) const {
    return key == "sprite" ? 10 : NodeLoader::propertyOrder(key);
}

bool ProgressTimerLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* pt = dynamic_cast<ProgressTimer*>(node);
    if (!pt) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    if (key == "sprite") {
        std::string picture;
        if (ctx.readString(k, v, picture)) pt->setSprite(createLayoutSprite(picture, k, ctx));
    } else if (key == "type") {
        std::string s;
        if (ctx.readString(k, v, s)) {
            // "bar" is the single type accepted; any other string reports an error and leaves the
            // type as it was.
            if (s == "bar") {
                pt->setType(ProgressTimer::Type::Bar);
            } else {
                ctx.error("'type' must be \"bar\"");
            }
        }
    } else if (key == "midpoint") {
        Vec2 p;
        if (ctx.readVec2(k, v, p)) pt->setMidpoint(p);
    } else if (key == "barChangeRate") {
        Vec2 p;
        if (ctx.readVec2(k, v, p)) pt->setBarChangeRate(p);
    } else if (key == "percentage") {
        float f;
        if (ctx.readFloat(k, v, f)) pt->setPercentage(f);
    } else if (key == "reverse") {
        bool b;
        if (ctx.readBool(k, v, b)) pt->setReverseDirection(b);
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// ---- ClippingRectangleNode -------------------------------------------------

ClippingRectangleNodeLoader* ClippingRectangleNodeLoader::create() { return make<ClippingRectangleNodeLoader>(); }

Node* ClippingRectangleNodeLoader::createNode(Node*, LoadContext&) { return ClippingRectangleNode::create(); }

bool ClippingRectangleNodeLoader::onHandleProperty(Node* node, const std::string& key, const json& v,
                                                   LoadContext& ctx) {
    auto* clip = dynamic_cast<ClippingRectangleNode*>(node);
    if (!clip) return NodeLoader::onHandleProperty(node, key, v, ctx);
    if (key == "clippingRegion") {
        Rect r;
        if (ctx.readRect(key.c_str(), v, r)) clip->setClippingRegion(r);
    } else if (key == "clippingEnabled") {
        bool b;
        if (ctx.readBool(key.c_str(), v, b)) clip->setClippingEnabled(b);
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// ---- DrawNode --------------------------------------------------------------

DrawNodeLoader* DrawNodeLoader::create() { return make<DrawNodeLoader>(); }

Node* DrawNodeLoader::createNode(Node*, LoadContext&) { return DrawNode::create(); }

// Handles the four shape lists and draws each entry as it is read. A faulty entry is skipped on
// its own, so the shapes before and after it still appear. Shapes are added in list order within
// one key.
bool DrawNodeLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* dn = dynamic_cast<DrawNode*>(node);
    if (!dn || (key != "dots" && key != "segments" && key != "polygons" && key != "polylines"))
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    if (!v.is_array()) {
        ctx.error("'%s' expects an array of shapes", k);
        return true;
    }
    for (const json& s : v) {
        if (!s.is_object()) {
            ctx.error("a shape of '%s' must be an object; skipped", k);
            continue;
        }
        // Colour and radius are common to all four kinds, so they are read before the kinds part
        // ways. A shape with neither gets opaque white and radius 1.
        Color4F color{1, 1, 1, 1};
        float radius = 1;
        bool ok = optional(s, "color", [&](const json& j) { return readColor4F(ctx, "color", j, color); }) &&
                  optional(s, "radius", [&](const json& j) { return ctx.readFloat("radius", j, radius); });
        if (!ok) continue;
        // This check runs for polygons too, although their drawing takes borderWidth instead; a
        // polygon with radius -1 is skipped.
        if (radius < 0 || radius > 10000) {
            ctx.error("'radius' must be from 0 to 10000");
            continue;
        }
        if (key == "dots") {
            Vec2 c;
            const json* cj = field(s, "center");
            // "center" has no default, so a dot without one is dropped without a message from this
            // function.
            if (!cj || !ctx.readVec2("center", *cj, c)) continue;
            dn->drawDot(c, radius, color);
        } else if (key == "segments") {
            Vec2 a, b;
            const json* fj = field(s, "from");
            const json* tj = field(s, "to");
            if (!fj || !tj || !ctx.readVec2("from", *fj, a) || !ctx.readVec2("to", *tj, b)) continue;
            dn->drawSegment(a, b, radius, color);
        } else {
            std::vector<Vec2> pts;
            const json* pj = field(s, "points");
            if (!pj || !readPoints(ctx, "points", *pj, pts)) continue;
            if (key == "polylines") {
                bool closed = false;
                if (!optional(s, "closed", [&](const json& j) { return ctx.readBool("closed", j, closed); })) continue;
                dn->drawPolyline(pts, closed, radius, color);
            } else {
                // The fill falls back to the common colour, and the border is transparent with
                // width 0. A polygon with just "color" and "points" is therefore filled in that
                // colour with no visible border.
                Color4F fill = color, border{0, 0, 0, 0};
                float borderWidth = 0;
                if (!optional(s, "fill", [&](const json& j) { return readColor4F(ctx, "fill", j, fill); }) ||
                    !optional(s, "borderColor", [&](const json& j) { return readColor4F(ctx, "borderColor", j, border); }) ||
                    !optional(s, "borderWidth", [&](const json& j) { return ctx.readFloat("borderWidth", j, borderWidth); }))
                    continue;
                // readPoints accepts two points because a polyline needs no more; a polygon of two
                // has no area and is refused here.
                if (pts.size() < 3) {
                    ctx.error("a polygon needs at least three points");
                    continue;
                }
                dn->drawPolygon(pts, fill, borderWidth, border);
            }
        }
    }
    return true;
}

}  // namespace eng
