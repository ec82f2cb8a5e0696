// Buttons for Menu. An item has a tag, an enabled flag and one callback
// that gets the item as sender; the menu selects it while a finger is on it
// and activates it on release.
#pragma once
#include <functional>
#include <string>

#include "scene/Node.h"

namespace eng {

class SpriteFrame;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    MenuItem();
    static MenuItem* create();
    static MenuItem* create(Callback callback);
    bool init() override { return true; }
    bool initWithCallback(Callback callback);
    const char* getClassName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(m_callback); }

    // Runs the callback when enabled. The item stays alive through it even
    // if the callback removes it.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool v) { m_enabled = v; }
    bool isEnabled() const { return m_enabled; }

    // Box in the parent's space.
    Rect rect() const { return boundingBox(); }
    // True when the world point lies on the item's content box.
    bool containsWorldPoint(const Vec2& world) const;

protected:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// Shows one of three pictures (any nodes): normal, selected (falls back to
// normal) and disabled (falls back to normal). The item takes the normal
// picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);
    const char* getClassName() const override { return "MenuItemSprite"; }

    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);

    void selected() override;
    void unselected() override;
    void setEnabled(bool v) override;

protected:
    void replaceImage(Node*& slot, Node* n, int z);
    void updateImagesVisibility();
    Node* m_normal = nullptr;  // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// MenuItemSprite from picture names: image files or sprite frame names.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback = {});
    bool init() override { return true; }
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              Callback callback);
    const char* getClassName() const override { return "MenuItemImage"; }

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

// A label (any node) as a button: grows a little while selected and turns
// grey while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x0c0c5002;
    static MenuItemLabel* create(Node* label, Callback callback = {});
    bool init(Node* label, Callback callback);
    const char* getClassName() const override { return "MenuItemLabel"; }

    Node* getLabel() const { return m_label; }
    void setLabel(Node* label);
    const Color3B& getDisabledColor() const { return m_disabledColor; }
    void setDisabledColor(const Color3B& c) { m_disabledColor = c; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool v) override;

protected:
    Node* m_label = nullptr;  // child
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup = Color3B::white();
    float m_originalScale = 1;
};

}  // namespace eng
