// A stand-in for a dialog or screen the play screen opens that is not built
// yet (treasure offer, options, rating prompt, pay table, bonus game, rotary
// table): the shared placeholder panel (PlaceholderLayer) with the target's
// title and a line of text. It swallows every touch beneath it, logs its
// opening and records a "stub_opened" event. OK, close, Return and Escape
// close it; a stand-in for a pushed screen also closes by itself.
#pragma once
#include <functional>
#include <string>

#include "frame/PlaceholderLayer.h"

class PlayStubLayer : public PlaceholderLayer {
public:
    enum class Kind { CoinStore, TreasureOffer, Options, RatingPrompt, PayTable, BonusGame, RotaryTable };

    // Before the menus (-128) and the dialogs' shields (-180): nothing
    // beneath the panel is reachable, its own buttons are.
    static constexpr int kShieldPriority = -190;
    static constexpr int kMenuPriority = -191;
    static constexpr float kSelfCloseSeconds = 1.5f;
    static constexpr int kOkTag = PlaceholderLayer::kDefaultTag;
    static constexpr int kCloseTag = PlaceholderLayer::kCloseTag;

    // `page` is the store page (-1: a screen without pages; 0 in events). `onClose` runs once, after the
    // layer has left its parent.
    static PlayStubLayer* create(Kind kind, int page, std::function<void()> onClose);
    PlayStubLayer(Kind kind, int page, std::function<void()> onClose);
    bool init() override;
    const char* getClassName() const override { return "PlayStubLayer"; }

    // The name in logs and events: "store", "treasure_offer", ...
    static const char* nameOf(Kind kind);
    static std::string titleOf(Kind kind);
    Kind getKind() const { return m_kind; }
    int getPage() const { return m_page; }
    // Closes after `seconds` unless closed before (pushed screens).
    void closeBySelfAfter(float seconds);
    // The default button: closes.
    void close();

private:
    Kind m_kind;
    int m_page;
    std::function<void()> m_onClose;
};
