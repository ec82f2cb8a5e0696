/*
 * Applies sprite properties from a layout and moves sprite pictures in and out of timeline values.
 * Each method deals with its own keys or property first and hands everything else, including nodes
 * that are not sprites, to NodeLoader. Layout loading goes through createNode and then
 * onHandleProperty in the order propertyOrder gives, while timelines use the read and apply pair.
 */
#include "layout/SpriteLoader.h"

#include "nodes/Sprite.h"
#include "nodes/SpriteFrame.h"
#include "nodes/SpriteFrameCache.h"

namespace eng {

Sprite* createLayoutSprite(const std::string& picture, const char* key, LoadContext& ctx) {
    Sprite* s = Sprite::create(picture);
    if (!s) s = Sprite::create();
    // Testing hasPicture rather than the first result covers both a failed create and a sprite
    // that was made without a picture.
    if (!s->hasPicture()) ctx.error("'%s': picture '%s' not found", key, picture.c_str());
    return s;
}

SpriteLoader* SpriteLoader::create() {
    auto* l = new SpriteLoader();
    l->autorelease();
    return l;
}

Node* SpriteLoader::createNode(Node*, LoadContext&) { return Sprite::create(); }

int SpriteLoader::propertyOrder(const std::string& key) const {
    // The picture sets the size; an explicit size or rect comes after it.
    if (key == "file" || key == "frame" || key == "spriteFrame") return 10;
    // Runs after the picture keys at 10, so loading the picture cannot overwrite the rect given in
    // the layout.
    if (key == "rect") return 15;
    return NodeLoader::propertyOrder(key);
}

bool SpriteLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    if (key == "file") {
        std::string file;
        // The load is tried only when readString succeeds, so a value of the wrong type does not
        // also report a missing picture. In both cases the key counts as handled and the method
        // returns true.
        if (ctx.readString(k, v, file) && (!sprite->initWithFile(file) || !sprite->hasPicture()))
            ctx.error("'file': picture '%s' not found", file.c_str());
    } else if (key == "frame" || key == "spriteFrame") {
        std::string frame;
        if (ctx.readString(k, v, frame) && (!sprite->initWithSpriteFrameName(frame) || !sprite->hasPicture()))
            ctx.error("'%s': no sprite frame '%s' (is its sheet loaded?)", k, frame.c_str());
    } else if (key == "rect") {
        Rect r;
        if (ctx.readRect(k, v, r)) sprite->setTextureRect(r);
    } else if (key == "flipX") {
        bool b;
        if (ctx.readBool(k, v, b)) sprite->setFlipX(b);
    } else if (key == "flipY") {
        bool b;
        if (ctx.readBool(k, v, b)) sprite->setFlipY(b);
    } else if (key == "additive") {
        bool b;
        if (ctx.readBool(k, v, b)) sprite->setAdditive(b);
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// Tries the sources in a fixed order: a SpriteFrame object, then a frame name, then a picture
// file. A value with none of them leaves the sprite as it is and still returns true, since the
// property itself is supported.
bool SpriteLoader::applyAnimatedValue(Node* node, AnimatedProperty prop, const AnimatedValue& v) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (prop != AnimatedProperty::SpriteFrame || !sprite) return NodeLoader::applyAnimatedValue(node, prop, v);
    if (auto* frame = dynamic_cast<SpriteFrame*>(v.object.get())) {
        sprite->setSpriteFrame(frame);
    } else if (!v.frame.empty()) {
        // A missing frame is logged once by the cache; the sprite keeps its picture.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(v.frame))
            sprite->setSpriteFrame(frame);
    } else if (!v.file.empty()) {
        sprite->setTexture(v.file);
    }
    return true;
}

// Captures the current picture as an object value, the form that applyAnimatedValue tries first,
// so the result can be applied again later. A sprite with neither frame nor texture gives an empty
// value, which changes nothing when applied.
AnimatedValue SpriteLoader::readAnimatedValue(Node* node, AnimatedProperty prop) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (prop != AnimatedProperty::SpriteFrame || !sprite) return NodeLoader::readAnimatedValue(node, prop);
    AnimatedValue v;
    if (SpriteFrame* frame = sprite->getSpriteFrame()) {
        v.object = frame;
    } else if (sprite->getTexture()) {
        // With no frame set, the texture and its current rect are wrapped in a new frame, so a cut
        // made through the rect is kept.
        v.object = SpriteFrame::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
    }
    return v;
}

}  // namespace eng
