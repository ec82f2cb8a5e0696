/*
 * Builds sliders and scroll views from layout JSON. For each loader, createNode makes the node,
 * propertyOrder ranks the keys so that dependent values come late, and onHandleProperty turns one
 * key into a setter call. Keys that a loader doesn't know, and nodes of another class, go on to
 * LayerLoader. A value that can't be read leaves the node's setting alone, yet the key still
 * counts as handled.
 */
#include "layout/ControlLoaders.h"

#include "layout/SpriteLoader.h"
#include "nodes/ControlSlider.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"

namespace eng {

// ---- ControlSlider ---------------------------------------------------------

ControlSliderLoader* ControlSliderLoader::create() {
    auto* l = new ControlSliderLoader();
    l->autorelease();
    return l;
}

// Reads the three picture keys straight from the node's properties, ahead of the normal property
// pass. A picture that is absent or unreadable stays null in the call to ControlSlider::create.
Node* ControlSliderLoader::createNode(Node*, LoadContext& ctx) {
    // The slider lays itself out around its pictures, so they come first.
    Sprite* pictures[3] = {nullptr, nullptr, nullptr};
    const char* keys[3] = {"background", "progress", "thumb"};
    if (const json* props = ctx.nodeProperties()) {
        for (int i = 0; i < 3; ++i) {
            auto it = props->find(keys[i]);
            std::string picture;
            if (it != props->end() && ctx.readString(keys[i], *it, picture))
                pictures[i] = createLayoutSprite(picture, keys[i], ctx);
        }
    }
    return ControlSlider::create(pictures[0], pictures[1], pictures[2]);
}

int ControlSliderLoader::propertyOrder(const std::string& key) const {
    // The range before the value that must lie in it.
    if (key == "minimumValue" || key == "maximumValue") return 20;
    // The allowed limits rank between the full range and the value. With minimumValue,
    // maximumAllowedValue and value in one node, the ranks are 20, 21 and 22, whatever their order
    // in the JSON.
    if (key == "minimumAllowedValue" || key == "maximumAllowedValue") return 21;
    if (key == "value") return 22;
    return LayerLoader::propertyOrder(key);
}

bool ControlSliderLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* slider = dynamic_cast<ControlSlider*>(node);
    if (!slider) return LayerLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    float f;
    // The branch is empty on purpose: claiming these keys keeps them from reaching LayerLoader's
    // handler.
    if (key == "background" || key == "progress" || key == "thumb") {
        // Used when the slider was made.
    } else if (key == "value") {
        if (ctx.readFloat(k, v, f)) slider->setValue(f);
    } else if (key == "minimumValue") {
        if (ctx.readFloat(k, v, f)) slider->setMinimumValue(f);
    } else if (key == "maximumValue") {
        if (ctx.readFloat(k, v, f)) slider->setMaximumValue(f);
    } else if (key == "minimumAllowedValue") {
        if (ctx.readFloat(k, v, f)) slider->setMinimumAllowedValue(f);
    } else if (key == "maximumAllowedValue") {
        if (ctx.readFloat(k, v, f)) slider->setMaximumAllowedValue(f);
    } else if (key == "enabled") {
        bool b;
        if (ctx.readBool(k, v, b)) slider->setEnabled(b);
    } else if (key == "selector") {
        std::string name;
        LayoutTarget target = LayoutTarget::Root;
        // Two forms are accepted, a plain string with the method name or an object with "name" and
        // an optional "target". Without a target the name is looked up on LayoutTarget::Root.
        if (v.is_object()) {
            auto n = v.find("name");
            if (n == v.end()) {
                ctx.error("'selector' object needs a \"name\"");
                // True means the key was recognised, not that it worked; false would tell the
                // caller that nobody knows "selector".
                return true;
            }
            if (!ctx.readString("selector.name", *n, name)) return true;
            auto t = v.find("target");
            if (t != v.end()) target = ctx.readTarget("selector.target", *t);
        } else if (!ctx.readString(k, v, name)) {
            return true;
        }
        // The lambda adapts the slider's one-argument callback to a control selector, which also
        // takes an event. It holds its own copy of fn, and an unresolved name leaves the callback
        // unset.
        if (ControlSelector fn = ctx.resolveControlSelector(name, target))
            slider->setValueChangedCallback([fn](ControlSlider* s) { fn(s, kControlEventValueChanged); });
    } else {
        return LayerLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// ---- ScrollView ------------------------------------------------------------

ScrollViewLoader* ScrollViewLoader::create() {
    auto* l = new ScrollViewLoader();
    l->autorelease();
    return l;
}

Node* ScrollViewLoader::createNode(Node*, LoadContext&) { return ScrollView::create(Size(200, 200)); }

// The view size ranks before the container size, and the offset far behind both at 80, so the
// offset is applied to a view whose sizes are already set.
int ScrollViewLoader::propertyOrder(const std::string& key) const {
    if (key == "viewSize" || key == "size" || key == "contentSize") return 20;
    if (key == "containerSize") return 21;
    if (key == "contentOffset") return 80;
    return LayerLoader::propertyOrder(key);
}

bool ScrollViewLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* sv = dynamic_cast<ScrollView*>(node);
    if (!sv) return LayerLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    bool b;
    // Three names for one setting: "contentSize" here sets the visible window, while the scrolled
    // area is "containerSize".
    if (key == "viewSize" || key == "size" || key == "contentSize") {
        Size s;
        if (ctx.readSize(k, v, s)) sv->setViewSize(s);
    } else if (key == "containerSize") {
        Size s;
        if (ctx.readSize(k, v, s)) sv->setContainerSize(s);
    } else if (key == "contentOffset") {
        Vec2 o;
        if (ctx.readVec2(k, v, o)) sv->setContentOffset(o);
    } else if (key == "direction") {
        std::string s;
        if (ctx.readString(k, v, s)) {
            if (s == "none") sv->setDirection(ScrollViewDirection::None);
            else if (s == "horizontal") sv->setDirection(ScrollViewDirection::Horizontal);
            else if (s == "vertical") sv->setDirection(ScrollViewDirection::Vertical);
            else if (s == "both") sv->setDirection(ScrollViewDirection::Both);
            else ctx.error("'direction' must be none, horizontal, vertical or both");
        }
    } else if (key == "bounceable") {
        if (ctx.readBool(k, v, b)) sv->setBounceable(b);
    } else if (key == "clipToBounds") {
        if (ctx.readBool(k, v, b)) sv->setClippingToBounds(b);
    } else {
        return LayerLoader::onHandleProperty(node, key, v, ctx);
    }
    return true;
}

// Children go into the container so that they scroll with the content. If the parent is no
// ScrollView or has no container, the child is added to the parent itself. Its own z-order is
// passed on in either case.
void ScrollViewLoader::addLoadedChild(Node* parent, Node* child) {
    auto* sv = dynamic_cast<ScrollView*>(parent);
    Node* target = sv && sv->getContainer() ? sv->getContainer() : parent;
    target->addChild(child, child->getZOrder());
}

}  // namespace eng
