// Loaders for the effect and drawing nodes: particle systems, the bar
// progress timer, rectangular clipping and draw nodes.
#pragma once
#include "layout/NodeLoader.h"

namespace eng {

// "file" names our particle parameter file; single parameters may follow.
class ParticleSystemLoader : public NodeLoader {
public:
    static ParticleSystemLoader* create();
    const char* getClassName() const override { return "ParticleSystem"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
};

class ProgressTimerLoader : public NodeLoader {
public:
    static ProgressTimerLoader* create();
    const char* getClassName() const override { return "ProgressTimer"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
};

class ClippingRectangleNodeLoader : public NodeLoader {
public:
    static ClippingRectangleNodeLoader* create();
    const char* getClassName() const override { return "ClippingRectangleNode"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

// Shapes drawn once at load: "dots", "segments", "polygons", "polylines".
class DrawNodeLoader : public NodeLoader {
public:
    static DrawNodeLoader* create();
    const char* getClassName() const override { return "DrawNode"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

}  // namespace eng
