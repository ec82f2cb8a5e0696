/*
 * Shows a placeholder panel as a scene of its own and returns to the scene below when the panel
 * closes. init lays the machine's backdrop, adds the panel and starts its timer; the panel's close
 * callback leads to finish, which stores the bonus prize if there is one and pops the scene. The
 * prize comes from a process-wide override or, without one, from the environment.
 */
#include "play/PlayStubScene.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "nodes/Sprite.h"
#include "scene/Director.h"

namespace {
// -1 means no override; 0 is a real prize and wins over the environment.
int& prizeOverride() {
    static int coins = -1;
    return coins;
}

// Digits only, at most INT_MAX (the store's field is an int).
int parsePrize(const char* text) {
    if (!text || !*text) return 0;
    long long v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') {
            eng::log::error("%s=\"%s\" is not a whole number of coins; the bonus pays 0", PlayStubScene::kBonusPrizeEnv,
                            text);
            return 0;
        }
        // Checked after each digit, so v cannot overflow: 2147483648 passes INT_MAX on its tenth
        // digit and returns INT_MAX.
        v = v * 10 + (*p - '0');
        if (v > INT_MAX) {
            eng::log::error("%s=\"%s\" is too large; the bonus pays %d", PlayStubScene::kBonusPrizeEnv, text, INT_MAX);
            return INT_MAX;
        }
    }
    return static_cast<int>(v);
}
}  // namespace

int PlayStubScene::bonusPrize() {
    if (prizeOverride() >= 0) return prizeOverride();
    return parsePrize(std::getenv(kBonusPrizeEnv));
}

void PlayStubScene::setBonusPrize(int coins) { prizeOverride() = coins < 0 ? -1 : coins; }

PlayStubScene* PlayStubScene::create(PlayStubLayer::Kind kind, DataCenter& data) {
    auto* scene = new PlayStubScene(kind, data);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

PlayStubScene::PlayStubScene(PlayStubLayer::Kind kind, DataCenter& data) : m_kind(kind), m_data(data) {}

bool PlayStubScene::init() {
    if (!eng::Scene::init()) return false;
    // The machine's own backdrop under the panel's dimming.
    const std::string theme = m_data.getCurrLevelStrName();
    if (!theme.empty())
        if (eng::Sprite* bg = eng::Sprite::create("game_bg_" + theme + ".png")) {
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            bg->setPosition(win.width / 2, win.height / 2);
            const eng::Size size = bg->getContentSize();
            // The larger ratio makes the picture cover the window: 1000x500 in a 1500x1000 window
            // gives 1.5 and 2, so scale 2 and 2000x1000. The size test keeps a zero out of the
            // division.
            if (size.width > 0 && size.height > 0)
                bg->setScale(std::max(win.width / size.width, win.height / size.height));
            addChild(bg, -1);
        }
    m_stub = PlayStubLayer::create(m_kind, -1, [this] { finish(); });
    if (!m_stub) return false;
    m_stub->closeBySelfAfter(PlayStubLayer::kSelfCloseSeconds);
    addChild(m_stub);
    return true;
}

void PlayStubScene::finish() {
    // Only the first call may pop; a second one would take the scene below off the stack too.
    if (m_finished) return;
    m_finished = true;
    m_stub = nullptr;
    if (m_kind == PlayStubLayer::Kind::BonusGame) {
        // Written before the pop, so the prize is in the store when the play screen comes back.
        m_data.m_iBonusGameWin = bonusPrize();
        eng::log::info("bonus_game stand-in pays %lld", static_cast<long long>(m_data.m_iBonusGameWin));
    }
    // The rotary table stand-in leaves the staked win as it was: the play
    // screen adds it back when it returns.
    eng::Director::getInstance()->popScene();
}
