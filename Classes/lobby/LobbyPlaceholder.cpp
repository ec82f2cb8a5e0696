#include "lobby/LobbyPlaceholder.h"

LobbyPlaceholder* LobbyPlaceholder::create(const std::string& what, int page) {
    LobbyPlaceholder* p = create();
    if (!p) return nullptr;
    p->m_what = what;
    p->m_page = page;
    p->buildPlain();
    return p;
}

std::string LobbyPlaceholder::plainTitle() const {
    if (m_what == "store") return m_page == 1 ? "Diamond store" : "Coin store";
    if (m_what == "download") return "Download";
    std::string t = m_what;
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

std::vector<std::string> LobbyPlaceholder::plainLines() const {
    return {"Coming in a later version.", "(" + m_what + ", page " + std::to_string(m_page) + ")"};
}

std::vector<LobbyDialogLayer::PlainButton> LobbyPlaceholder::plainButtons() {
    return {{"Close", 1, [this](eng::Ref*) {
                 playClick();
                 close();
             }}};
}
