// A loader makes the node for one class name of a layout file and applies
// the properties that class understands. Loaders of derived classes extend
// their base loader: each handles its own keys and passes the rest up, so a
// game layer's loader only overrides createNode.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "base/Ref.h"
#include "layout/AnimatedValue.h"
#include "layout/LoadContext.h"

namespace eng {

class Node;

class NodeLoader : public Ref {
public:
    using json = nlohmann::json;

    static NodeLoader* create();

    // The engine class this loader stands for ("Node", "Sprite", ...);
    // also what the node-loaded notification reports.
    virtual const char* getClassName() const { return "Node"; }

    // Makes an autoreleased node; null means the class could not be made
    // (the reader logs it and puts a plain node in its place).
    virtual Node* createNode(Node* parent, LoadContext& ctx);

    // Applies one property. Returns false when the key means nothing to
    // this class (the reader logs a warning). A known key with a bad value
    // logs an error through ctx and still returns true.
    virtual bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx);

    // Properties are applied in this order (lower first, then by key), so
    // that, say, a sprite's picture is set before an explicit size.
    virtual int propertyOrder(const std::string& key) const;

    // After every property is applied, before the children load.
    virtual void onPropertiesApplied(Node* /*node*/, LoadContext& /*ctx*/) {}

    // How a child from the layout joins its parent (a scroll view puts it
    // in its container).
    virtual void addLoadedChild(Node* parent, Node* child);

    // Timeline values. The defaults cover what every node has; a sprite
    // loader adds sprite frames. Return false when the node cannot take it.
    virtual bool applyAnimatedValue(Node* node, AnimatedProperty prop, const AnimatedValue& value);
    virtual AnimatedValue readAnimatedValue(Node* node, AnimatedProperty prop);

    // Parses a keyframe value for prop. The base knows every property;
    // sprite frames are a frame name or {"file": picture}.
    virtual bool parseAnimatedValue(AnimatedProperty prop, const json& v, LoadContext& ctx, AnimatedValue& out);

protected:
    NodeLoader() = default;
};

// A loader for a class made by T::create() that takes the properties of the
// loader Base: new ClassNodeLoader<GameMainLayer, LayerLoader>().
template <class T, class Base>
class ClassNodeLoader : public Base {
public:
    static ClassNodeLoader* create() {
        auto* l = new ClassNodeLoader();
        l->autorelease();
        return l;
    }
    Node* createNode(Node* /*parent*/, LoadContext& /*ctx*/) override { return T::create(); }
};

}  // namespace eng
