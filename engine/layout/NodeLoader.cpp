/*
 * Applies the properties common to all nodes and gives timelines access to the animatable ones.
 * Layout values are converted by the LoadContext readers, and a setter is called only if the
 * reader accepted the value. For animation, parseAnimatedValue() turns JSON into an AnimatedValue,
 * applyAnimatedValue() writes one to a node and readAnimatedValue() takes the current state back
 * out. These three must agree on which field of AnimatedValue belongs to which property. Sprite
 * frames can be parsed here but not applied, which is left to loaders of nodes that show one.
 */
#include "layout/NodeLoader.h"

#include <cmath>

#include "scene/Node.h"

namespace eng {

NodeLoader* NodeLoader::create() {
    auto* l = new NodeLoader();
    l->autorelease();
    return l;
}

Node* NodeLoader::createNode(Node* /*parent*/, LoadContext& /*ctx*/) { return Node::create(); }

// Ranks a property for the order of application. With lower numbers going first, a menu item's
// pictures at 10 are set before an explicit size at 60, which then replaces the size they brought.
int NodeLoader::propertyOrder(const std::string& key) const {
    // The node's own size first: class-specific pictures may have set one,
    // and an explicit size wins over it.
    if (key == "size" || key == "contentSize") return 60;
    return 50;
}

// True means the key is known, even if its value was refused, since the reader has already logged
// that. The locals without a start value are read only after their reader returned true.
bool NodeLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    const char* k = key.c_str();
    if (key == "position") {
        Vec2 p;
        // Percent units and corners resolve against the context's parent size, so that must belong
        // to this node's parent by now.
        if (ctx.readPosition(k, v, p)) node->setPosition(p);
    } else if (key == "anchor" || key == "anchorPoint") {
        Vec2 a;
        if (ctx.readVec2(k, v, a)) node->setAnchorPoint(a);
    } else if (key == "size" || key == "contentSize") {
        Size s;
        if (ctx.readSize(k, v, s)) node->setContentSize(s);
    } else if (key == "scale") {
        Vec2 s;
        // One value sets both axes: 2 scales x and y by 2, [1, 3] sets them separately.
        if (ctx.readScale(k, v, s)) {
            node->setScaleX(s.x);
            node->setScaleY(s.y);
        }
    } else if (key == "scaleX") {
        float s;
        if (ctx.readFloat(k, v, s)) node->setScaleX(s);
    } else if (key == "scaleY") {
        float s;
        if (ctx.readFloat(k, v, s)) node->setScaleY(s);
    } else if (key == "rotation") {
        float r;
        if (ctx.readFloat(k, v, r)) node->setRotation(r);
    } else if (key == "visible") {
        bool b;
        if (ctx.readBool(k, v, b)) node->setVisible(b);
    } else if (key == "opacity") {
        uint8_t o;
        if (ctx.readByte(k, v, o)) node->setOpacity(o);
    } else if (key == "color" || key == "colour") {
        // readColor3() takes the old colour as input but uses none of it on success, so the file's
        // colour replaces it whole.
        Color3B c = node->getColor();
        if (ctx.readColor3(k, v, c)) node->setColor(c);
    } else if (key == "tag") {
        int t;
        if (ctx.readInt(k, v, t)) node->setTag(t);
    } else if (key == "z" || key == "zOrder") {
        int z;
        // Stored on the node here and read again by addLoadedChild() when the node joins its
        // parent.
        if (ctx.readInt(k, v, z)) node->setZOrder(z);
    } else if (key == "ignoreAnchor") {
        bool b;
        if (ctx.readBool(k, v, b)) node->ignoreAnchorPointForPosition(b);
    } else if (key == "cascadeOpacity") {
        bool b;
        if (ctx.readBool(k, v, b)) node->setCascadeOpacityEnabled(b);
    } else if (key == "cascadeColor") {
        bool b;
        if (ctx.readBool(k, v, b)) node->setCascadeColorEnabled(b);
    } else {
        // Tells the subclass or caller that nobody took the key; nothing is logged here.
        return false;
    }
    return true;
}

// Passes on the child's own z order, so "z" from the layout counts in the parent's ordering. That
// property therefore has to be applied before this call.
void NodeLoader::addLoadedChild(Node* parent, Node* child) { parent->addChild(child, child->getZOrder()); }

// Reads just the field that belongs to prop: vec for position and scale, number for rotation and
// opacity, color or flag for the rest. The value must have been filled for the same property.
// False means the node was not changed.
bool NodeLoader::applyAnimatedValue(Node* node, AnimatedProperty prop, const AnimatedValue& v) {
    switch (prop) {
        case AnimatedProperty::Position:
            node->setPosition(v.vec);
            return true;
        case AnimatedProperty::Scale:
            node->setScaleX(v.vec.x);
            node->setScaleY(v.vec.y);
            return true;
        case AnimatedProperty::Rotation:
            node->setRotation(v.number);
            return true;
        case AnimatedProperty::Opacity: {
            // Values between keyframes can be fractions, so they are rounded first: 127.6 gives
            // 128. The clamp then turns 260 into 255 and -3 into 0, as casting a float outside
            // 0..255 to uint8_t is undefined.
            float o = std::round(v.number);
            node->setOpacity(static_cast<uint8_t>(o < 0 ? 0 : o > 255 ? 255 : o));
            return true;
        }
        case AnimatedProperty::Color:
            node->setColor(v.color);
            return true;
        case AnimatedProperty::Visible:
            node->setVisible(v.flag);
            return true;
        // A plain node has no picture to change.
        case AnimatedProperty::SpriteFrame:
            return false;
    }
    return false;
}

// Mirror of applyAnimatedValue(): the result can be given back to it with the same property to
// restore the node.
AnimatedValue NodeLoader::readAnimatedValue(Node* node, AnimatedProperty prop) {
    AnimatedValue v;
    switch (prop) {
        case AnimatedProperty::Position:
            v.vec = node->getPosition();
            break;
        case AnimatedProperty::Scale:
            v.vec = {node->getScaleX(), node->getScaleY()};
            break;
        case AnimatedProperty::Rotation:
            v.number = node->getRotation();
            break;
        case AnimatedProperty::Opacity:
            v.number = node->getOpacity();
            break;
        case AnimatedProperty::Color:
            v.color = node->getColor();
            break;
        case AnimatedProperty::Visible:
            v.flag = node->isVisible();
            break;
        // There is nothing to read from a plain node, so v stays as constructed.
        case AnimatedProperty::SpriteFrame:
            break;
    }
    return v;
}

// Uses the same readers as onHandleProperty(), so keyframes accept the same forms and limits as
// properties; a scale of 2 is stored as (2, 2). Percent positions are resolved here, once, against
// the parent size the context has at this moment.
bool NodeLoader::parseAnimatedValue(AnimatedProperty prop, const json& v, LoadContext& ctx, AnimatedValue& out) {
    const char* k = animatedPropertyName(prop);
    switch (prop) {
        case AnimatedProperty::Position:
            return ctx.readPosition(k, v, out.vec);
        case AnimatedProperty::Scale:
            return ctx.readScale(k, v, out.vec);
        case AnimatedProperty::Rotation:
            return ctx.readFloat(k, v, out.number);
        case AnimatedProperty::Opacity: {
            // readByte() needs a byte, while the value is kept as a number so that it can take
            // fractions later. Keyframes themselves are thus whole numbers from 0 to 255.
            uint8_t o;
            if (!ctx.readByte(k, v, o)) return false;
            out.number = o;
            return true;
        }
        case AnimatedProperty::Color:
            return ctx.readColor3(k, v, out.color);
        case AnimatedProperty::Visible:
            return ctx.readBool(k, v, out.flag);
        case AnimatedProperty::SpriteFrame:
            if (v.is_string()) {
                out.frame = v.get<std::string>();
                // The comma expression logs the error and then yields false, so an empty name is
                // refused in the same statement.
                return !out.frame.empty() || (ctx.error("'spriteFrame' must not be empty"), false);
            }
            // A picture file goes into out.file, a frame name into out.frame; one call fills just
            // one of them. contains() has made sure that find() gives a valid element.
            if (v.is_object() && v.contains("file")) return ctx.readString("spriteFrame.file", *v.find("file"), out.file);
            ctx.error("'spriteFrame' expects a frame name or {\"file\": picture}, got %s", LoadContext::typeName(v));
            return false;
    }
    return false;
}

}  // namespace eng
