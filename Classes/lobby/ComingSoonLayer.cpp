/*
 * Lets the layout's button, the plain OK button, Return and Escape all end in one handler, which
 * plays the click and then closes the dialog.
 */
#include "lobby/ComingSoonLayer.h"

ComingSoonLayer* ComingSoonLayer::create(eng::Ref* owner) { return load<ComingSoonLayer>(kLayout, kLoaderName, owner); }

eng::MenuSelector ComingSoonLayer::resolveSelector(const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button", ComingSoonLayer::button);
    return {};
}

std::vector<LobbyDialogLayer::PlainButton> ComingSoonLayer::plainButtons() {
    return {{"OK", 1, [this](eng::Ref* s) { button(s); }}};
}

void ComingSoonLayer::button(eng::Ref*) {
    playClick();
    close();
}
