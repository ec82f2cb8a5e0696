/*
 * Implements the buttons that a menu highlights and fires. The base item holds the callback and
 * the hit test; the variants override selected(), unselected() and setEnabled() to show the state,
 * first or last passing the call to the base, which keeps the flags. Picture items switch the
 * visibility of up to three child nodes, while label items run a tagged zoom action and swap the
 * label's colour. Pictures and labels become children of the item, so a node that already has a
 * parent is refused.
 */
#include "nodes/MenuItem.h"

#include "base/Log.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"

namespace eng {

// ---- MenuItem ---------------------------------------------------------------

MenuItem::MenuItem() { m_anchor = {0.5f, 0.5f}; }

MenuItem* MenuItem::create() { return createAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    item->initWithCallback(std::move(callback));
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    RefPtr<MenuItem> keep(this);
    Callback cb = m_callback;  // the callback may replace itself
    cb(this);
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    // Testing in the item's own space makes the hit area follow its scale, rotation and ancestors;
    // the box there runs from (0, 0) to the content size.
    Vec2 local = convertToNodeSpace(world);
    return Rect(Vec2(), m_contentSize).containsPoint(local);
}

// ---- MenuItemSprite -------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Puts n into the slot and the child list together, so that a non-null slot refers to a child of
// this item. A null n just empties the slot; a refused n leaves the old picture in place.
void MenuItemSprite::replaceImage(Node*& slot, Node* n, int z) {
    // Must come before the parent test: the current picture has this item as its parent and would
    // be reported as an error.
    if (n == slot) return;
    if (n && n->getParent()) {
        log::error("MenuItemSprite: the picture already has a parent; not used");
        return;
    }
    if (slot) removeChild(slot, true);
    slot = n;
    if (n) {
        addChild(n, z);
        // With its anchor at the lower left corner, a picture at (0, 0) covers the item's content
        // box from that corner.
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
    }
}

void MenuItemSprite::setNormalImage(Node* n) {
    replaceImage(m_normal, n, 0);
    // Only the normal picture sets the size, and so the touch area; clearing it keeps the last
    // size.
    if (m_normal) setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    replaceImage(m_selectedImage, n, 0);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    replaceImage(m_disabled, n, 0);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool v) {
    MenuItem::setEnabled(v);
    updateImagesVisibility();
}

// Derives visibility from the flags and slots alone, so it can be called after any change to
// either. Disabled wins over selected: a disabled item without a disabled picture shows the normal
// one even if m_selected is still set.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!m_enabled) {
        if (m_disabled) shown = m_disabled;
    } else if (m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* n : {m_normal, m_selectedImage, m_disabled})
        if (n) n->setVisible(n == shown);
}

// ---- MenuItemImage --------------------------------------------------------

MenuItemImage* MenuItemImage::create() { return createAutoreleased<MenuItemImage>(); }

// The empty third name becomes a null picture in init(), so the disabled state falls back to the
// normal picture.
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = create();
    item->init(normal, selected, disabled, std::move(callback));
    return item;
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    // Sprite::create takes files and frame names alike and logs what is missing.
    Node* n = normal.empty() ? nullptr : Sprite::create(normal);
    Node* s = selected.empty() ? nullptr : Sprite::create(selected);
    Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return MenuItemSprite::init(n, s, d, std::move(callback));
}

// A null frame is ignored and keeps the current picture; clearing one takes
// setNormalImage(nullptr).
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// ---- MenuItemLabel --------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback) {
    initWithCallback(std::move(callback));
    m_originalScale = 1;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label && label->getParent()) {
        log::error("MenuItemLabel: the label already has a parent; not used");
        return;
    }
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (label) {
        addChild(label);
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        setContentSize(label->getContentSize());
        // Remembered as the colour to return to when the item is enabled again.
        m_colorBackup = label->getColor();
    }
}

void MenuItemLabel::activate() {
    if (!m_enabled) return;
    // The menu calls unselected() just before this, which starts a shrink. Ending it here and
    // restoring the scale lets the callback see the item at its resting size.
    stopActionByTag(kZoomActionTag);
    setScale(m_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    MenuItem::selected();
    // The resting scale is read only when no zoom is running. If a press interrupts the shrink at
    // 1.1, the target stays 1 * 1.2 = 1.2; taking 1.1 as the resting scale would give 1.32 and let
    // the item grow with repeated presses.
    if (Action* running = getActionByTag(kZoomActionTag)) stopAction(running);
    else m_originalScale = getScale();
    Action* zoom = ScaleTo::create(0.1f, m_originalScale * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.1f, m_originalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool v) {
    // Acts only on a real change: a second setEnabled(false) would otherwise save the disabled
    // colour as the one to restore.
    if (m_enabled != v && m_label) {
        if (!v) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    // Comes last because the comparison above needs the old flag.
    MenuItem::setEnabled(v);
}

}  // namespace eng
