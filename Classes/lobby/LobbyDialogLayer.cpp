/*
 * Gives the map's dialogs their modal behaviour and a fallback look. A dialog read from a layout
 * binds its menu, raises that menu's touch priority and then runs the subclass hook. One without a
 * usable layout gets its panel from code instead, filled with the subclass's title, lines and
 * buttons.
 */
#include "lobby/LobbyDialogLayer.h"

#include "frame/SoundEffectControl.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "scene/Director.h"

bool LobbyDialogLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void LobbyDialogLayer::onEnter() {
    eng::Layer::onEnter();
    // The wheel delegate is registered only while the dialog is on stage; onExit() must undo it,
    // or the dispatcher would keep a pointer to a dialog that may be gone.
    eng::Director::getInstance()->getWheelDispatcher()->addDelegate(this, kTouchPriority);
}

void LobbyDialogLayer::onExit() {
    eng::Director::getInstance()->getWheelDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
}

bool LobbyDialogLayer::keyClaimed(eng::KeyCode) {
    // Modal: no key reaches the map or the overlay beneath.
    return true;
}

void LobbyDialogLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter) onReturn();
}

bool LobbyDialogLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("menu_btn", eng::Menu, m_menu);
    return assignMember(memberName, node);
}

eng::MenuSelector LobbyDialogLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    return resolveSelector(selectorName);
}

void LobbyDialogLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Only the dialog's own turn counts; by then its members are bound and the menu can be tested.
    if (node != this) return;
    if (m_menu) {
        m_menu->setTouchPriority(kMenuPriority);
    } else {
        eng::log::error("%s: the layout has no \"menu_btn\"; its buttons cannot be pressed", getClassName());
    }
    finishLoad();
}

void LobbyDialogLayer::close() {
    if (getParent()) removeFromParent();
}

void LobbyDialogLayer::playClick() const {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
}

void LobbyDialogLayer::buildPlain() {
    // The hook runs before m_menu exists on this path, so a subclass must cope with getMenu()
    // being null in finishLoad().
    finishLoad();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(12, 4, 20, 200)));
    auto* panel = eng::LayerColor::create(eng::Color4B(58, 26, 90, 255), 640, 420);
    panel->setPosition({win.width / 2 - 320, win.height / 2 - 210});
    // Its colour is the panel's own, not its text's.
    panel->setCascadeColorEnabled(false);
    addChild(panel);
    auto* title = eng::LabelTTF::create(plainTitle(), "DejaVuSans-Bold.ttf", 34);
    title->setPosition({320, 370});
    panel->addChild(title);
    // Lines step down by 40 from y 300. Six lines end at y 100; a seventh would land on the
    // buttons at y 60.
    float y = 300;
    for (const std::string& line : plainLines()) {
        auto* label = eng::LabelTTF::create(line, "DejaVuSans-Bold.ttf", 24);
        label->setPosition({320, y});
        panel->addChild(label);
        y -= 40;
    }
    std::vector<eng::MenuItem*> items;
    for (PlainButton& b : plainButtons()) {
        auto* item = eng::MenuItemLabel::create(eng::LabelTTF::create(b.text, "DejaVuSans-Bold.ttf", 30), b.press);
        item->setTag(b.tag);
        items.push_back(item);
    }
    m_menu = eng::Menu::createWithArray(items);
    m_menu->alignItemsHorizontallyWithPadding(60);
    m_menu->setPosition({320, 60});
    // One step ahead of the dialog's own priority, since the layer claims each touch that reaches
    // it.
    m_menu->setTouchPriority(kMenuPriority);
    panel->addChild(m_menu);
}
