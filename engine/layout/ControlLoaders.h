// Loaders for the interactive widgets: the slider control and the scroll
// view (whose layout children go into its container).
#pragma once
#include "layout/LayerLoader.h"

namespace eng {

// Pictures "background", "progress", "thumb" are read when the slider is
// made; "selector" binds a control selector called on value changes.
class ControlSliderLoader : public LayerLoader {
public:
    static ControlSliderLoader* create();
    const char* getClassName() const override { return "ControlSlider"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
};

class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* create();
    const char* getClassName() const override { return "ScrollView"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
    void addLoadedChild(Node* parent, Node* child) override;
};

}  // namespace eng
