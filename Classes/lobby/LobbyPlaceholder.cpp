/*
 * Sets up the placeholder panel with a readable title and its page, and holds the mouse wheel for
 * as long as it is on stage.
 */
#include "lobby/LobbyPlaceholder.h"

#include "scene/Director.h"

LobbyPlaceholder* LobbyPlaceholder::create(const std::string& what, int page) {
    auto* p = new LobbyPlaceholder();
    // The map's route writes the opening's event itself.
    p->setReportOnEnter(false);
    if (!p->initWith(what, titleOf(what, page), {{"page", page}})) {
        delete p;
        return nullptr;
    }
    p->m_page = page;
    p->autorelease();
    return p;
}

std::string LobbyPlaceholder::titleOf(const std::string& what, int page) {
    // Only the store's title depends on the page. Other names get a capital first letter: "news"
    // becomes "News", and an empty name stays empty.
    if (what == "store") return page == 1 ? "Diamond store" : "Coin store";
    if (what == "download") return "Download";
    std::string t = what;
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

void LobbyPlaceholder::onEnter() {
    PlaceholderLayer::onEnter();
    eng::Director::getInstance()->getWheelDispatcher()->addDelegate(this, kTouchPriority);
}

void LobbyPlaceholder::onExit() {
    eng::Director::getInstance()->getWheelDispatcher()->removeDelegate(this);
    PlaceholderLayer::onExit();
}
