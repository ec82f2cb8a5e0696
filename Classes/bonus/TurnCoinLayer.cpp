/*
 * Runs the China coin game from the first tap to the payout, with m_game holding the rules and the
 * coins living as tagged child nodes. A tap closes input and starts a coin turning; turned() then
 * flips the coin in the model and shows its kind. The coin's notification leads to getCoinType,
 * which updates the totals and either reopens input or ends the game. turned() has to come before
 * getCoinType, because the totals are read from the model it changes.
 */
#include "bonus/TurnCoinLayer.h"

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/TurnCoinNode.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

const BonusTapGameLayer::Look& TurnCoinLayer::look() {
    static const Look l = {"China", "TurnCoinLayer", "BonusGameTurnCoin.ccbi", "sound_china_bgm.mp3", "coin_parent"};
    return l;
}

eng::Scene* TurnCoinLayer::scene(const BonusContext& services) { return wrap(new TurnCoinLayer(services)); }

bool TurnCoinLayer::build() {
    // The loop below indexes positions() without a bounds check, so a layout with too few places
    // is refused first.
    if (static_cast<int>(positions().size()) < CoinFlipGame::kCoins) {
        eng::log::error("China bonus game: \"coin_parent\" marks %zu coin places, not %d", positions().size(),
                        CoinFlipGame::kCoins);
        return false;
    }
    for (int i = 0; i < CoinFlipGame::kCoins; ++i) {
        TurnCoinNode* c = TurnCoinNode::create();
        c->setPosition(positions()[static_cast<size_t>(i)]);
        // The tag is how coin() finds this node again from its index.
        c->setTag(kFirstTag + i);
        pieceParent()->addChild(c, 100);
    }
    eng::log::info("China bonus game: bet %lld, 12 coins", static_cast<long long>(bet()));
    record("bonus_dealt", {{"coins", CoinFlipGame::kCoins}});
    return true;
}

TurnCoinNode* TurnCoinLayer::coin(int i) const {
    return pieceParent() ? dynamic_cast<TurnCoinNode*>(pieceParent()->getChildByTag(kFirstTag + i)) : nullptr;
}

void TurnCoinLayer::onEnter() {
    BonusTapGameLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, TurnCoinNode::kNotification, [this](eng::Ref* o) {
        if (dynamic_cast<TurnCoinNode*>(o)) getCoinType();
    });
}

bool TurnCoinLayer::tapPiece(eng::Vec2 point) {
    for (int i = 0; i < CoinFlipGame::kCoins; ++i) {
        TurnCoinNode* c = coin(i);
        if (!c || !c->checkPoint(point)) continue;
        // Input stays closed until getCoinType reopens it, so a second coin cannot be tapped while
        // this one turns.
        closeInput();
        // Raised over the other coins while it turns; turned() puts it back to 100.
        c->setZOrder(9999);
        {
            eng::LayoutReader reader;
            // The flying coins are decoration: if the layout cannot be read, the coin turns
            // without them.
            if (eng::Node* fly = reader.readNodeGraphFromFile("ParticleFlyCoin.ccbi")) c->addChild(fly, 20);
        }
        sound().playEffectMusic("sound_coin_throwup.mp3");
        sound().playEffectMusic("sound_coin_add.mp3");
        // Kept in tapping order, because the ending picks its two coins from the back of this
        // list.
        m_opened.push_back(c);
        c->turn([this, i] { turned(i); });
        return true;
    }
    return false;
}

void TurnCoinLayer::turned(int i) {
    TurnCoinNode* c = coin(i);
    const CoinFlipGame::Flip f = m_game.flip(i);
    if (!c || f.status == CoinFlipGame::Status::Ignored) return;
    record("bonus_pick", {{"coin", i + 1}, {"kind", f.kind}, {"ended", f.status == CoinFlipGame::Status::Ended}});
    eng::log::info("China bonus game: coin %d is %s", i + 1, f.kind == CoinFlipGame::kGold ? "gold" : "stone");
    if (f.kind == CoinFlipGame::kGold) coinBurst(c, 0.6f, 0.6f, 30);
    c->reveal(f.kind);
    c->setZOrder(100);
}

void TurnCoinLayer::getCoinType() {
    if (isOver()) return;
    // Worked out after every coin, so the labels show a running total before the game ends.
    const int64_t total = m_game.prize(bet());
    setLabel(m_winNum, m_game.sum());
    setLabel(m_totalNum, total);
    if (!m_game.ended()) {
        openInput();
        return;
    }
    // An end with coins still unturned is taken as the two-stone end, which gets the burst; a
    // fully turned board goes straight to the result.
    const bool twoStones = m_game.turned() < CoinFlipGame::kCoins;
    record("bonus_over", {{"sum", m_game.sum()}, {"prize", total}, {"kinds", m_game.kinds()}});
    eng::log::info("China bonus game over: %d x bet %lld = %lld", m_game.sum(), static_cast<long long>(bet()),
                   static_cast<long long>(total));
    if (!twoStones) {
        finish(total, kEndDelay);
        return;
    }
    // The last two stones burst; the result follows them.
    finish(total, TurnCoinNode::kBreakSeconds + 0.4f);
    // Needs at least two opened coins, as n is unsigned. With n = 5 the loop takes k = 3 and 4 and
    // passes 1 and 0, so the two coins get different arguments.
    const size_t n = m_opened.size();
    for (size_t k = n - 2; k < n; ++k) m_opened[k]->breakApart(static_cast<int>(k % 2), [] {});
    after("bomb", 0.5f, [] { sound().playEffectMusic("sound_slots_bomb.mp3"); });
}
