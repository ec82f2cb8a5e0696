/*
 * Builds menus and menu items from layout properties. A loader makes an empty node in createNode()
 * and then receives its properties one at a time in onHandleProperty(), passing keys it does not
 * know to its base class. Returning true means the key was recognised, even when its value was
 * refused and logged. Text items work differently: their label properties are gathered per node in
 * m_pending, and onPropertiesApplied() builds the label from them, so it must be called after the
 * node's last property.
 */
#include "layout/MenuLoaders.h"

#include "layout/SpriteLoader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"

namespace eng {

// ---- Menu ------------------------------------------------------------------

MenuLoader* MenuLoader::create() {
    // The new loader is autoreleased, so whoever wants to keep it has to retain it.
    auto* l = new MenuLoader();
    l->autorelease();
    return l;
}

Node* MenuLoader::createNode(Node*, LoadContext&) {
    Menu* menu = Menu::create();
    // In a layout the menu sits where its position says, from the parent's origin.
    if (menu) menu->setPosition(0, 0);
    return menu;
}

bool MenuLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* menu = dynamic_cast<Menu*>(node);
    if (menu && key == "enabled") {
        bool b;
        // b has no value until readBool() succeeds, so the setter runs only then. The key is
        // reported as handled either way, and LayerLoader does not see it.
        if (ctx.readBool(key.c_str(), v, b)) menu->setEnabled(b);
        return true;
    }
    return LayerLoader::onHandleProperty(node, key, v, ctx);
}

// ---- MenuItem --------------------------------------------------------------

MenuItemLoader* MenuItemLoader::create() {
    auto* l = new MenuItemLoader();
    l->autorelease();
    return l;
}

Node* MenuItemLoader::createNode(Node*, LoadContext&) { return MenuItem::create(); }

// Handles the keys shared by the item classes; the image and label loaders end up here for keys
// they do not take themselves. A node that is not a MenuItem gets just the plain node properties.
bool MenuItemLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!item) return NodeLoader::onHandleProperty(node, key, v, ctx);
    if (key == "selector") {
        // "name", or {"name": "...", "target": "root" | "owner"}.
        std::string name;
        // The short string form has no target, and the object form may leave it out; both then
        // mean the root.
        LayoutTarget target = LayoutTarget::Root;
        if (v.is_object()) {
            auto n = v.find("name");
            if (n == v.end() || !ctx.readString("selector.name", *n, name)) {
                // readString() has already logged a name of the wrong type, so an error is added
                // here just for a missing one.
                if (n == v.end()) ctx.error("'selector' object needs a \"name\"");
                return true;
            }
            auto t = v.find("target");
            if (t != v.end()) target = ctx.readTarget("selector.target", *t);
        } else if (!ctx.readString("selector", v, name)) {
            return true;
        }
        if (name.empty()) {
            ctx.error("'selector' name is empty");
            return true;
        }
        // The lookup needs the context's root or owner to be set by now. An unresolved name has
        // been logged by the context and leaves the item's callback untouched.
        if (MenuSelector fn = ctx.resolveMenuSelector(name, target)) item->setCallback(std::move(fn));
        return true;
    }
    if (key == "enabled") {
        bool b;
        if (ctx.readBool(key.c_str(), v, b)) item->setEnabled(b);
        return true;
    }
    return NodeLoader::onHandleProperty(node, key, v, ctx);
}

// ---- MenuItemImage / MenuItemSprite -----------------------------------------

MenuItemImageLoader* MenuItemImageLoader::create() {
    auto* l = new MenuItemImageLoader();
    l->autorelease();
    return l;
}

Node* MenuItemImageLoader::createNode(Node*, LoadContext&) { return MenuItemImage::create(); }

// Pictures get 10, against the 50 and 60 that NodeLoader::propertyOrder() gives to other keys and
// to an explicit size.
int MenuItemImageLoader::propertyOrder(const std::string& key) const {
    // Pictures first: the normal one sets the item's size.
    if (key == "normal" || key == "selected" || key == "disabled") return 10;
    return MenuItemLoader::propertyOrder(key);
}

bool MenuItemImageLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    // The cast is to MenuItemSprite, not MenuItemImage, because MenuItemSpriteLoader inherits this
    // method and creates plain sprite items.
    auto* item = dynamic_cast<MenuItemSprite*>(node);
    if (!item || (key != "normal" && key != "selected" && key != "disabled"))
        return MenuItemLoader::onHandleProperty(node, key, v, ctx);
    std::string picture;
    // A value that is not a string keeps the picture the item has.
    if (!ctx.readString(key.c_str(), v, picture)) return true;
    Sprite* s = createLayoutSprite(picture, key.c_str(), ctx);
    // The test at the top let just these three keys through, so exactly one of the setters runs.
    if (key == "normal") item->setNormalImage(s);
    if (key == "selected") item->setSelectedImage(s);
    if (key == "disabled") item->setDisabledImage(s);
    return true;
}

MenuItemSpriteLoader* MenuItemSpriteLoader::create() {
    auto* l = new MenuItemSpriteLoader();
    l->autorelease();
    return l;
}

// Starts without pictures; they arrive later through the inherited onHandleProperty().
Node* MenuItemSpriteLoader::createNode(Node*, LoadContext&) { return MenuItemSprite::create(nullptr, nullptr); }

// ---- MenuItemLabel ---------------------------------------------------------

MenuItemLabelLoader* MenuItemLabelLoader::create() {
    auto* l = new MenuItemLabelLoader();
    l->autorelease();
    return l;
}

// The label made here is a placeholder. It is replaced in onPropertiesApplied() if a label
// property was seen, and otherwise stays.
Node* MenuItemLabelLoader::createNode(Node*, LoadContext&) { return MenuItemLabel::create(LabelTTF::create()); }

// "disabledColor" is applied at once, while the label keys are stored, because the kind of label
// is not known until it is clear whether "fntFile" is given.
bool MenuItemLabelLoader::onHandleProperty(Node* node, const std::string& key, const json& v, LoadContext& ctx) {
    auto* item = dynamic_cast<MenuItemLabel*>(node);
    if (!item) return MenuItemLoader::onHandleProperty(node, key, v, ctx);
    const char* k = key.c_str();
    bool labelKey = key == "text" || key == "font" || key == "fontName" || key == "fntFile" || key == "fontSize";
    if (!labelKey && key != "disabledColor") return MenuItemLoader::onHandleProperty(node, key, v, ctx);
    if (!labelKey) {
        Color3B c = item->getDisabledColor();
        if (ctx.readColor3(k, v, c)) item->setDisabledColor(c);
        return true;
    }
    // The entry is created by the first label key, even if its value is then refused. The label is
    // rebuilt in that case too, with the defaults: no text and a font size of 24.
    Pending& p = m_pending[node];
    if (key == "text") {
        // The result can be ignored: on failure the field keeps its earlier value.
        ctx.readString(k, v, p.text);
    } else if (key == "font" || key == "fontName") {
        // Both spellings write the same field, so if a layout has both, the one handled last wins.
        ctx.readString(k, v, p.font);
    } else if (key == "fntFile") {
        ctx.readString(k, v, p.fntFile);
    } else if (key == "fontSize") {
        float f;
        if (ctx.readFloat(k, v, f)) {
            // 0 is refused and 1000 is still accepted. A refused size leaves the stored one in
            // place.
            if (f <= 0 || f > 1000) {
                ctx.error("'fontSize' must be above 0 and at most 1000");
            } else {
                p.fontSize = f;
            }
        }
    }
    return true;
}

// Does nothing for a node that had no label keys. Otherwise it makes a new label from the gathered
// values and swaps it in.
void MenuItemLabelLoader::onPropertiesApplied(Node* node, LoadContext&) {
    auto it = m_pending.find(node);
    if (it == m_pending.end()) return;
    // Copied before the erase, which invalidates the iterator. The entry has to go because the map
    // is keyed by address, and a later node at the same address would inherit old values.
    Pending p = it->second;
    m_pending.erase(it);
    auto* item = dynamic_cast<MenuItemLabel*>(node);
    if (!item) return;
    // Saved and set again after setLabel(), so swapping the label cannot move the item from where
    // its "position" put it.
    Vec2 pos = item->getPosition();
    // A game font takes precedence: with "fntFile" set, "font" and "fontSize" have no effect.
    if (!p.fntFile.empty()) {
        item->setLabel(LabelBMFont::create(p.text, p.fntFile));
    } else {
        LabelTTF* label = LabelTTF::create();
        // Without a font name the label keeps the one LabelTTF::create() gave it.
        if (!p.font.empty()) label->setFontName(p.font);
        label->setFontSize(p.fontSize);
        label->setString(p.text);
        item->setLabel(label);
    }
    item->setPosition(pos);
}

}  // namespace eng
