// Loaders for the colour layers: LayerColor (colour with alpha, size) and
// LayerGradient (start and end colours, direction).
#pragma once
#include "layout/LayerLoader.h"

namespace eng {

class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* create();
    const char* getClassName() const override { return "LayerColor"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

class LayerGradientLoader : public LayerColorLoader {
public:
    static LayerGradientLoader* create();
    const char* getClassName() const override { return "LayerGradient"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

}  // namespace eng
