/*
 * Fills the shared placeholder panel with a name, title and line of text chosen by kind. create
 * constructs the layer and runs init, which hands all of this to the panel together with the touch
 * priorities and the close callback. A button or the timer ends in close, and the panel then runs
 * the callback.
 */
#include "play/PlayStubLayer.h"

#include <algorithm>

namespace {

const eng::ScheduleKey kSelfCloseKey("play_stub.self_close");

std::string bodyOf(PlayStubLayer::Kind kind, int page) {
    using Kind = PlayStubLayer::Kind;
    switch (kind) {
        case Kind::CoinStore:
            // Page 1 is the diamond page; every other value, -1 included, gets the coin text.
            return page == 1 ? "Diamond packages are on their way." : "Coin packages are on their way.";
        case Kind::TreasureOffer:
            return "Out of coins? Your diamonds open treasure chests full of coins.";
        case Kind::Options:
            return "Music and sound switches are on their way.";
        case Kind::RatingPrompt:
            return "Enjoying the game? Rating comes soon.";
        case Kind::PayTable:
            return "The pays of this machine are on their way.";
        case Kind::BonusGame:
            return "The bonus game is on its way.";
        case Kind::RotaryTable:
            return "Double or nothing is on its way.";
    }
    return {};
}

}  // namespace

PlayStubLayer* PlayStubLayer::create(Kind kind, int page, std::function<void()> onClose) {
    auto* layer = new PlayStubLayer(kind, page, std::move(onClose));
    // The shared panel's layout is read here, not in the constructor.
    if (!layer->init()) {
        // Not yet autoreleased at this point, so a layer that failed to set up is deleted
        // directly.
        delete layer;
        return nullptr;
    }
    // From here the caller must add the layer to a parent or retain it, or the pool releases it.
    layer->autorelease();
    return layer;
}

PlayStubLayer::PlayStubLayer(Kind kind, int page, std::function<void()> onClose)
    : m_kind(kind), m_page(page), m_onClose(std::move(onClose)) {}

const char* PlayStubLayer::nameOf(Kind kind) {
    switch (kind) {
        case Kind::CoinStore:
            return "store";
        case Kind::TreasureOffer:
            return "treasure_offer";
        case Kind::Options:
            return "options";
        case Kind::RatingPrompt:
            return "rating_prompt";
        case Kind::PayTable:
            return "pay_table";
        case Kind::BonusGame:
            return "bonus_game";
        case Kind::RotaryTable:
            return "rotary_table";
    }
    return "stub";
}

std::string PlayStubLayer::titleOf(Kind kind) {
    switch (kind) {
        case Kind::CoinStore:
            return "STORE";
        case Kind::TreasureOffer:
            return "TREASURE";
        case Kind::Options:
            return "OPTIONS";
        case Kind::RatingPrompt:
            return "RATE US";
        case Kind::PayTable:
            return "PAYS";
        case Kind::BonusGame:
            return "BONUS";
        case Kind::RotaryTable:
            return "DOUBLE";
    }
    return {};
}

// The callback is moved out of m_onClose, so init can pass it on only once. A page of -1 is
// recorded as 0, while the body text is chosen from the unchanged m_page.
bool PlayStubLayer::init() {
    // Events name the page; a screen without pages opens on 0.
    if (!initWith(nameOf(m_kind), titleOf(m_kind), {{"page", std::max(0, m_page)}})) return false;
    setDetailsText(bodyOf(m_kind, m_page));
    setPriorities(kShieldPriority, kMenuPriority);
    // Runs after the panel has left (its schedules with it).
    setOnClose([done = std::move(m_onClose)] {
        // Callers may pass an empty function, and calling one would throw.
        if (done) done();
    });
    return true;
}

// The timer goes through the same close as the buttons, so the callback runs on either way out.
void PlayStubLayer::closeBySelfAfter(float seconds) {
    scheduleOnce(
        kSelfCloseKey, [this](float) { close(); }, seconds);
}

void PlayStubLayer::close() {
    // A second request, such as a tap just before the timer fires, ends here.
    if (isClosed()) return;
    // Kept alive until the follow-up is done: it may replace the scene.
    eng::RefPtr<PlayStubLayer> self(this);
    PlaceholderLayer::close();
}
