// A stand-in for a dialog or screen the play screen opens that is not built
// yet (coin store, treasure offer, options, rating prompt, pay table, bonus
// game, rotary table): a dimmed backdrop, a panel with a title, a line of
// text, an OK and a close button. It swallows every touch beneath it, logs
// its opening and records a "stub_opened" event. OK, close, Return and
// Escape close it; a stand-in for a pushed screen also closes by itself.
#pragma once
#include <functional>
#include <string>

#include "scene/Layer.h"

namespace eng {
class Menu;
}

class PlayStubLayer : public eng::Layer {
public:
    enum class Kind { CoinStore, TreasureOffer, Options, RatingPrompt, PayTable, BonusGame, RotaryTable };

    // Before the menus (-128) and the dialogs' shields (-180): nothing
    // beneath the panel is reachable, its own buttons are.
    static constexpr int kShieldPriority = -190;
    static constexpr int kMenuPriority = -191;
    static constexpr float kSelfCloseSeconds = 1.5f;
    static constexpr int kOkTag = 1;
    static constexpr int kCloseTag = 2;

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
    bool isClosed() const { return m_closed; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    bool keyClaimed(eng::KeyCode key) override;
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override;
    void onEnter() override;

private:
    void build();

    Kind m_kind;
    int m_page;
    std::function<void()> m_onClose;
    bool m_closed = false;
    bool m_announced = false;
};
