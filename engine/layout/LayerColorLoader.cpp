/*
 * Builds colour and gradient layers from layout data and sets their own properties. Each property
 * passes down the chain gradient, colour, layer: a loader takes the keys it knows and hands the
 * rest to its base. A key that is taken counts as handled even when its value cannot be read, and
 * the node then keeps what it had.
 */
#include "layout/LayerColorLoader.h"

#include "nodes/LayerColor.h"

namespace eng {

LayerColorLoader* LayerColorLoader::create() {
    auto* l = new LayerColorLoader();
    l->autorelease();
    return l;
}

Node* LayerColorLoader::createNode(Node*, LoadContext&) { return LayerColor::create(); }

bool LayerColorLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* layer = dynamic_cast<LayerColor*>(node);
    // Both spellings set the same property, so if a layout gives both, the one handled later wins.
    if (layer && (key == "color" || key == "colour")) {
        // The colour of a colour layer may carry its alpha: [r, g, b, a].
        Color4B c(layer->getColor(), layer->getOpacity());
        // The current colour and opacity are the starting values, so a component the read leaves
        // untouched keeps the node's own.
        if (ctx.readColor4(key.c_str(), v, c)) {
            layer->setColor({c.r, c.g, c.b});
            layer->setOpacity(c.a);
        }
        return true;
    }
    if (layer && key == "additive") {
        bool b;
        // False is applied too: it puts plain alpha blending back instead of leaving the blend
        // function alone.
        if (ctx.readBool(key.c_str(), v, b)) layer->setBlendFunc(b ? BlendFunc::additive() : BlendFunc::alpha());
        return true;
    }
    return LayerLoader::onHandleProperty(node, key, v, ctx);
}

LayerGradientLoader* LayerGradientLoader::create() {
    auto* l = new LayerGradientLoader();
    l->autorelease();
    return l;
}

Node* LayerGradientLoader::createNode(Node*, LoadContext&) { return LayerGradient::create(); }

bool LayerGradientLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* g = dynamic_cast<LayerGradient*>(node);
    // The cast fails for a node of another kind, which then gets only the base handling.
    if (!g) return LayerColorLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    if (key == "startColor") {
        Color4B c(g->getStartColor(), g->getStartOpacity());
        if (ctx.readColor4(k, v, c)) {
            g->setStartColor({c.r, c.g, c.b});
            g->setStartOpacity(c.a);
        }
    } else if (key == "endColor") {
        Color4B c(g->getEndColor(), g->getEndOpacity());
        if (ctx.readColor4(k, v, c)) {
            g->setEndColor({c.r, c.g, c.b});
            g->setEndOpacity(c.a);
        }
    } else if (key == "vector") {
        Vec2 d;
        if (ctx.readVec2(k, v, d)) g->setVector(d);
    } else {
        return LayerColorLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

}  // namespace eng
