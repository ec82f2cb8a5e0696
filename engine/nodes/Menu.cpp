/*
 * Turns a touch into at most one button press. A touch that begins on a usable item takes the menu
 * from Waiting to TrackingTouch; each move repeats the hit test and shifts the highlight, possibly
 * to no item. The end of the touch returns the menu to Waiting and activates the highlighted item
 * if the finger is still on it. Cancelling and leaving the stage share one reset that activates
 * nothing. The align methods stand apart from touch and only place the children around the origin.
 */
#include "nodes/Menu.h"

#include "nodes/ScrollView.h"
#include "scene/Director.h"

namespace eng {

Menu::Menu() {
    m_targeted = true;
    m_swallows = true;
    m_touchPriority = kMenuHandlerPriority;
}

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = create();
    m->initWithArray(items);
    return m;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    // Like a full-screen layer whose origin is the screen centre: items at
    // (0, 0) sit in the middle.
    Size win = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    // Null entries use up no z value; later items get a higher z, so they lie on top and the align
    // methods meet them in list order.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    m_state = State::Waiting;
    setTouchEnabled(true);
    return true;
}

bool Menu::isTouchable() const {
    if (!m_enabled || !m_running) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    Vec2 world = touch->getLocation();
    // Items scrolled out of a clipping view's window cannot be pressed.
    if (!ScrollView::isWorldPointVisible(this, world)) return nullptr;
    sortChildrenIfNeeded();
    for (size_t i = m_children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(m_children[i]);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item) item->selected();
}

bool Menu::ccTouchBegan(Touch* touch) {
    if (m_state != State::Waiting || !isTouchable()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_state = State::TrackingTouch;
    // Emptied first so that select() cannot take its early return and skip selected() on the item.
    m_selectedItem = nullptr;
    select(item);
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    if (m_state != State::TrackingTouch) return;
    select(itemForTouch(touch));
}

void Menu::ccTouchEnded(Touch* touch) {
    if (m_state != State::TrackingTouch) return;
    // State and selection are reset before activate(), so a callback that reaches back into the
    // menu finds it waiting. The local RefPtr holds the item once the member lets go.
    m_state = State::Waiting;
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem = nullptr;
    if (!item) return;
    item->unselected();
    // Only a release over the item that is still ours counts.
    if (item->getParent() == this && itemForTouch(touch) == item.get()) item->activate();
}

void Menu::ccTouchCancelled(Touch*) { cancelTracking(); }

void Menu::cancelTracking() {
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = State::Waiting;
}

void Menu::onExit() {
    cancelTracking();
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortChildrenIfNeeded();
    // Starting at -padding cancels the one gap too many. Heights 40 and 20 with padding 5 give 65,
    // so the centres land at y = 12.5 and -22.5.
    float height = -padding;
    for (Node* c : m_children) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : m_children) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortChildrenIfNeeded();
    float width = -padding;
    for (Node* c : m_children) width += c->getContentSize().width * c->getScaleX() + padding;
    // x is the left edge of the next item, running rightwards, while y above is a top edge running
    // down.
    float x = -width / 2;
    for (Node* c : m_children) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng
