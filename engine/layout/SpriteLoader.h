// Loader for Sprite: a picture from a file or the frame cache, flips,
// blending, and sprite-frame keys in timelines.
#pragma once
#include "layout/NodeLoader.h"

namespace eng {

class Sprite;

class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* create();
    const char* getClassName() const override { return "Sprite"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
    bool applyAnimatedValue(Node* node, AnimatedProperty prop, const AnimatedValue& value) override;
    AnimatedValue readAnimatedValue(Node* node, AnimatedProperty prop) override;
};

// Shared by the loaders that show pictures (menu items, progress bars):
// a file name or a frame-cache name ("#name" forces a frame). Logs through
// ctx and returns an empty sprite when the picture is missing.
Sprite* createLayoutSprite(const std::string& picture, const char* key, LoadContext& ctx);

}  // namespace eng
