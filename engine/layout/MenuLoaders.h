// Loaders for menus and their items. An item's "selector" is resolved by
// name through the root or the owner; all items of a layer usually share
// one selector and are told apart by their tag.
#pragma once
#include <map>

#include "layout/LayerLoader.h"
#include "layout/NodeLoader.h"

namespace eng {

class MenuLoader : public LayerLoader {
public:
    static MenuLoader* create();
    const char* getClassName() const override { return "Menu"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

// "selector" and "enabled".
class MenuItemLoader : public NodeLoader {
public:
    static MenuItemLoader* create();
    const char* getClassName() const override { return "MenuItem"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
};

// Pictures "normal", "selected", "disabled" (file or frame names).
class MenuItemImageLoader : public MenuItemLoader {
public:
    static MenuItemImageLoader* create();
    const char* getClassName() const override { return "MenuItemImage"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
};

class MenuItemSpriteLoader : public MenuItemImageLoader {
public:
    static MenuItemSpriteLoader* create();
    const char* getClassName() const override { return "MenuItemSprite"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
};

// A text item: the label is made from "text" with "font"/"fontSize" (system
// font) or "fntFile" (game font) once all properties are read.
class MenuItemLabelLoader : public MenuItemLoader {
public:
    static MenuItemLabelLoader* create();
    const char* getClassName() const override { return "MenuItemLabel"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    void onPropertiesApplied(Node* node, LoadContext& ctx) override;

private:
    struct Pending {
        std::string text, font, fntFile;
        float fontSize = 24;
    };
    std::map<Node*, Pending> m_pending;
};

}  // namespace eng
