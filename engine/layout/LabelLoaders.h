// Loaders for the three label kinds: system-font (LabelTTF), game-font
// (LabelBMFont) and character-map (LabelAtlas).
#pragma once
#include <map>

#include "layout/NodeLoader.h"

namespace eng {

class LabelTTFLoader : public NodeLoader {
public:
    static LabelTTFLoader* create();
    const char* getClassName() const override { return "LabelTTF"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
};

class LabelBMFontLoader : public NodeLoader {
public:
    static LabelBMFontLoader* create();
    const char* getClassName() const override { return "LabelBMFont"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    int propertyOrder(const std::string& key) const override;
};

// A character map needs its sheet, glyph size and first character at once;
// they are gathered while the properties are read and applied together.
class LabelAtlasLoader : public NodeLoader {
public:
    static LabelAtlasLoader* create();
    const char* getClassName() const override { return "LabelAtlas"; }
    Node* createNode(Node* parent, LoadContext& ctx) override;
    bool onHandleProperty(Node* node, const std::string& key, const json& value, LoadContext& ctx) override;
    void onPropertiesApplied(Node* node, LoadContext& ctx) override;

private:
    struct Pending {
        std::string text, charMap;
        int itemWidth = 0, itemHeight = 0, startChar = '0';
        bool any = false;
    };
    std::map<Node*, Pending> m_pending;
};

}  // namespace eng
