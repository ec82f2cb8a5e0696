// Loaders for the scene-graph classes of engine/scene: Layer and Scene.
#pragma once
#include "layout/NodeLoader.h"

namespace eng {

// Base for loaders of layer kinds: a subclass handles its own keys first and forwards the others
// here.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* create();
    const char* getClassName() const override { return "Layer"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

// Overrides only creation, so a scene's properties go through the node loader unchanged.
class SceneLoader : public NodeLoader {
public:
    static SceneLoader* create();
    const char* getClassName() const override { return "Scene"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
};

}  // namespace eng
