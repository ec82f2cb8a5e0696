/*
 * Creates plain layers and scenes and applies a layer's input switches. The layer loader takes the
 * touch and keypad keys and passes everything else, or a node that is not a layer, to the node
 * loader. Scenes add no keys of their own.
 */
#include "layout/LayerLoader.h"

#include "scene/Layer.h"
#include "scene/Scene.h"

namespace eng {

LayerLoader* LayerLoader::create() {
    auto* l = new LayerLoader();
    l->autorelease();
    return l;
}

Node* LayerLoader::createNode(Node*, LoadContext&) { return Layer::create(); }

bool LayerLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* layer = dynamic_cast<Layer*>(node);
    if (!layer) return NodeLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    // Neither variable has an initial value; each is used only after its read returned true.
    bool b;
    int i;
    if (key == "touchEnabled") {
        if (ctx.readBool(k, v, b)) layer->setTouchEnabled(b);
    } else if (key == "touchPriority") {
        if (ctx.readInt(k, v, i)) layer->setTouchPriority(i);
    } else if (key == "swallowTouches") {
        if (ctx.readBool(k, v, b)) layer->setSwallowsTouches(b);
    } else if (key == "targetedTouches") {
        if (ctx.readBool(k, v, b)) layer->setTouchMode(b);
    } else if (key == "keypadEnabled") {
        if (ctx.readBool(k, v, b)) layer->setKeypadEnabled(b);
    } else {
        return NodeLoader::onHandleProperty(node, key, v, ctx);
    }
    // A known key with an unreadable value also ends here, so it is not offered to the node
    // loader.
    return true;
}

SceneLoader* SceneLoader::create() {
    auto* l = new SceneLoader();
    l->autorelease();
    return l;
}

Node* SceneLoader::createNode(Node*, LoadContext&) { return Scene::create(); }

}  // namespace eng
